// SPanel: the bars' non-client mouse handling, the repeat timers, the wheel and the scroll
// messages.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "control/SPanel.h"

namespace SWUI {

namespace {

LONG Along(const RECT& rc, BOOL bVertical) {
  return bVertical ? rc.bottom - rc.top : rc.right - rc.left;
}

}  // namespace

void SPanel::OnNcLButtonDown(UINT, POINT pt) {
  BOOL vertical = FALSE;
  const int part = HitTest(pt, &vertical);
  // A press that holds nothing shows the bars as the cursor over them would.
  if (part == kNoPart || !IsScrollBarEnable(vertical)) {
    NcMouseMove(pt);
    return;
  }
  // A press on the other bar than the one the cursor was last seen over puts that one to rest.
  if (m_nHotPart != kNoPart && m_bHotVertical != vertical) {
    InvalidateRect(GetScrollBarRect(m_bHotVertical));
  }
  m_nHotPart = part;
  m_bHotVertical = vertical;
  SetCapture();
  m_bPressed = TRUE;
  if (part == SB_THUMBTRACK) {
    m_nDragSb = BarBit(vertical);
    m_ptDragStart = pt;
    m_nDragPos = InfoOf(vertical).nPos;
    // The first repaint of the drag happens at once.
    m_dwUpdateTime = GetTickCount() - static_cast<DWORD>(m_nUpdateInterval);
    m_rcDragThumb = GetSbPartRect(vertical, SB_THUMBTRACK);
    RedrawBar(vertical);
    return;
  }
  // The press and the scroll it makes show in one paint.
  OnScroll(vertical, static_cast<UINT>(part), InfoOf(vertical).nPos);
  RedrawBar(vertical);
  SetTimer(kTimerDelay, kDelayMs);
}

void SPanel::OnNcMouseMove(UINT, POINT pt) {
  if (m_nDragSb != SSB_NULL) {
    DragThumbTo(pt);
  } else {
    NcMouseMove(pt);
  }
}

void SPanel::DragThumbTo(POINT pt) {
  const BOOL vertical = m_nDragSb == SSB_VERT;
  SCROLLINFO& info = InfoOf(vertical);
  const RECT rail = GetSbRailRect(vertical);
  RECT thumb = ThumbRectAt(vertical, m_nDragPos);
  const LONG travel = Along(rail, vertical) - Along(thumb, vertical);
  const LONG delta = vertical ? pt.y - m_ptDragStart.y : pt.x - m_ptDragStart.x;
  const long long steps = static_cast<long long>(info.nMax) - info.nPage - info.nMin + 1;
  long long moved = m_nDragPos;
  if (travel > 0) moved += steps * delta / travel;
  moved = std::min<long long>(std::max<long long>(moved, INT_MIN), INT_MAX);
  const int newPos = ClampPos(info, static_cast<int>(moved));

  // The thumb follows the cursor pixel by pixel, kept on the rail.
  LONG shift = delta;
  if (vertical) {
    shift = std::max(std::min(shift, rail.bottom - thumb.bottom), rail.top - thumb.top);
    OffsetRect(&thumb, 0, shift);
  } else {
    shift = std::max(std::min(shift, rail.right - thumb.right), rail.left - thumb.left);
    OffsetRect(&thumb, shift, 0);
  }
  m_rcDragThumb = thumb;
  InvalidateBar(vertical);
  if (newPos != info.nTrackPos) {
    info.nTrackPos = newPos;
    OnScroll(vertical, SB_THUMBTRACK, newPos);
  }
  // The thumb and what it scrolled show at once, in one paint.
  UpdateWindow();
}

void SPanel::NcMouseMove(POINT pt) {
  BOOL vertical = FALSE;
  const int part = HitTest(pt, &vertical);
  if (part == kNoPart) {
    LeaveBars();
    return;
  }
  if (part == m_nHotPart && vertical == m_bHotVertical) return;
  const int oldPart = m_nHotPart;
  const BOOL oldVertical = m_bHotVertical;
  m_nHotPart = part;
  m_bHotVertical = vertical;
  // The bar the cursor left goes back to rest, in the same paint.
  if (oldPart != kNoPart && oldVertical != vertical) {
    InvalidateRect(GetScrollBarRect(oldVertical));
  }
  RedrawBar(vertical);
}

void SPanel::LeaveBars() {
  if (m_nDragSb != SSB_NULL) return;
  const int hot = m_nHotPart;
  m_nHotPart = kNoPart;
  if (hot != kNoPart && IsScrollBarEnable(m_bHotVertical)) RedrawBar(m_bHotVertical);
}

void SPanel::OnNcLButtonUp(UINT, POINT pt) {
  EndPress();
  NcMouseMove(pt);
}

void SPanel::EndDrag() {
  const BOOL vertical = m_nDragSb == SSB_VERT;
  m_nDragSb = SSB_NULL;
  SCROLLINFO& info = InfoOf(vertical);
  if (info.nTrackPos != -1) OnScroll(vertical, SB_THUMBPOSITION, info.nTrackPos);
  info.nTrackPos = -1;
}

void SPanel::EndPress() {
  BOOL vertical = FALSE;
  // The bar shows what it shows at rest until the cursor is seen over it again.
  if (DropPress(&vertical)) RedrawBar(vertical);
}

bool SPanel::DropPress(BOOL* pbVertical) {
  const bool held = m_bPressed || m_nDragSb != SSB_NULL;
  *pbVertical = m_nDragSb != SSB_NULL ? m_nDragSb == SSB_VERT : m_bHotVertical;
  if (m_nDragSb != SSB_NULL) EndDrag();
  KillTimer(kTimerDelay);
  KillTimer(kTimerRepeat);
  // Only a capture this press took is given back.
  if (m_bPressed && GetCapture() == m_swnd) ReleaseCapture();
  m_bPressed = FALSE;
  m_nHotPart = kNoPart;
  return held;
}

void SPanel::OnNcMouseLeave() { LeaveBars(); }

void SPanel::OnCaptureChanged(SwndHandle swndNew) {
  SWindow::OnCaptureChanged(swndNew);
  BOOL vertical = FALSE;
  if (DropPress(&vertical)) InvalidateRect(GetScrollBarRect(vertical));
}

void SPanel::OnTimer(char cTimerId) {
  if (cTimerId == kTimerDelay) {
    KillTimer(kTimerDelay);
    SetTimer(kTimerRepeat, kRepeatMs);
    cTimerId = kTimerRepeat;
  }
  if (cTimerId != kTimerRepeat) {
    SetMsgHandled(FALSE);
    return;
  }
  if (m_bPressed && m_nHotPart < SB_THUMBPOSITION) {
    OnScroll(m_bHotVertical, static_cast<UINT>(m_nHotPart), 0);
    RedrawBar(m_bHotVertical);
  }
}

void SPanel::OnShowWindow(BOOL bShow, UINT nStatus) {
  SWindow::OnShowWindow(bShow, nStatus);
  if (!IsVisible(TRUE) && m_bPressed) EndPress();
}

LRESULT SPanel::OnMouseWheel(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  const int total = m_zDelta + static_cast<short>(HIWORD(wParam));
  const int steps = total / WHEEL_DELTA;
  m_zDelta = static_cast<short>(total % WHEEL_DELTA);
  const int count = std::abs(steps);
  // A panel that scrolls only sideways (a strip of columns) turns the wheel into sideways
  // steps, so the wheel over the strip moves it; otherwise the wheel scrolls up and down.
  const BOOL vertical = HasScrollBar(TRUE) || !HasScrollBar(FALSE);
  int done = 0;
  while (done < count && OnScroll(vertical, steps > 0 ? SB_LINEUP : SB_LINEDOWN, 0)) {
    ThrottledUpdate();
    ++done;
  }
  if (done < count) {
    // What this panel could not scroll goes on to its parent.
    int rest = (count - done) * WHEEL_DELTA;
    rest = std::min(rest, static_cast<int>(SHRT_MAX));
    if (steps < 0) rest = -rest;
    SWindow::OnMouseWheel(uMsg, MAKEWPARAM(LOWORD(wParam), static_cast<WORD>(rest)), lParam);
  }
  if (count > 0) {
    // The content moved under the cursor: hover and cursor follow it.
    if (HWND host = ContainerHostHwnd()) {
      ::SendMessageW(host, WM_MOUSEMOVE, 0, lParam);
      ::SendMessageW(host, WM_SETCURSOR, reinterpret_cast<WPARAM>(host),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    }
  }
  return 0;
}

LRESULT SPanel::OnScrollMsg(UINT uMsg, WPARAM wParam, LPARAM) {
  OnScroll(uMsg == WM_VSCROLL, LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
  return 0;
}

}  // namespace SWUI
