/*
 * Implements a scrolling panel whose children are laid out in a view of size m_szView, shifted by
 * m_ptOrigin, with the scroll bars' info fitted to the client whenever the view or client size
 * changes. The view size is either fixed by the viewSize attribute or, in automatic mode, measured
 * from the children's layout or stretched from leastViewSize to the client. RefreshView and
 * UpdateChildrenPosition recompute the automatic size, then UpdateScrollBar derives bar
 * visibility, ranges and pages, pulls the origin back within range and decides between
 * invalidating the whole window and RepaintMoved. Scrolling runs from OnScroll to SetViewOrigin to
 * OnViewOriginChanged, which repositions the children and fires the origin event; size changes
 * fire their own event.
 */
#include "control/SScrollView.h"

#include <algorithm>
#include <cwchar>

#include "base/PixelMath.h"
#include "control/EventScroll.h"
#include "core/EventScrollViewOriginChanged.h"
#include "core/EventScrollViewSizeChanged.h"
#include "core/SAttrParse.h"

namespace SWUI {

namespace {

bool SameSize(SIZE a, SIZE b) { return a.cx == b.cx && a.cy == b.cy; }
bool SamePoint(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

}  // namespace

BYTE SScrollView::HoldableParts() const { return HoldableAs(SScrollView::ClassName(), kHeldWhole); }

// Sets SWF_CLIPCLIENT and registers the three events this panel fires.
SScrollView::SScrollView() {
  m_dwFlags |= SWF_CLIPCLIENT;
  GetEventSet()->AddEvent<EventScrollViewOriginChanged>();
  GetEventSet()->AddEvent<EventScrollViewSizeChanged>();
  GetEventSet()->AddEvent<EventScroll>();
}

HRESULT SScrollView::HandleAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                     BOOL bLoading) {
  using P = SAttrParse;
  // Only the coordinate is stored; bars and children are not updated here.
  if (P::IsName(strAttribName, L"origin-x") || P::IsName(strAttribName, L"origin-y")) {
    const int value = P::Int(strValue);
    if (P::IsName(strAttribName, L"origin-x")) {
      m_ptOrigin.x = value;
    } else {
      m_ptOrigin.y = value;
    }
    return AfterAttribute(strAttribName, strValue, bLoading, S_FALSE);
  }
  // Exactly two numbers are required; a width or height below 1 switches to an automatic view
  // size, and while loading a fixed size is stored without refitting the bars or firing an event.
  if (P::IsName(strAttribName, L"viewSize")) {
    int size[2] = {0, 0};
    if (P::List(strValue, size, 2) != 2) return E_FAIL;
    const int width = size[0];
    const int height = size[1];
    if (width < 1 || height < 1) {
      m_bAutoViewSize = TRUE;
      if (!bLoading) RefreshView();
    } else {
      m_bAutoViewSize = FALSE;
      if (bLoading) {
        m_szView = SIZE{width, height};
      } else {
        SetViewSize(SIZE{width, height});
      }
    }
    return AfterAttribute(strAttribName, strValue, bLoading, S_FALSE);
  }
  // Negative values become 0; any positive value makes the automatic view stretch instead of
  // measuring the children.
  if (P::IsName(strAttribName, L"leastViewSize")) {
    int size[2] = {0, 0};
    if (P::List(strValue, size, 2) != 2) return E_FAIL;
    m_szLeast = SIZE{std::max(size[0], 0), std::max(size[1], 0)};
    if (!bLoading) {
      RefreshView();
      // The children are placed in the new view at the next layout.
      RequestRelayout(this, FALSE);
    }
    return AfterAttribute(strAttribName, strValue, bLoading, S_FALSE);
  }
  return SPanel::HandleAttribute(strAttribName, strValue, bLoading);
}

// Bars are refitted before the event fires, so handlers see the new bars.
void SScrollView::SetViewSize(SIZE szView) {
  if (SameSize(szView, m_szView)) return;
  const SIZE old = m_szView;
  m_szView = szView;
  UpdateScrollBar();
  OnViewSizeChanged(old, szView);
}

// Both bars are moved to the new origin before the children are repositioned and the panel
// invalidated.
void SScrollView::SetViewOrigin(POINT pt) {
  if (SamePoint(pt, m_ptOrigin)) return;
  const POINT old = m_ptOrigin;
  m_ptOrigin = pt;
  SetScrollPos(FALSE, pt.x);
  SetScrollPos(TRUE, pt.y);
  SetLayoutDirty(SWF_LAYOUT_SELF);
  OnViewOriginChanged(old, pt);
  Invalidate();
}

void SScrollView::OnViewSizeChanged(SIZE szOld, SIZE szNew) {
  EventScrollViewSizeChanged evt(this);
  evt.szOldViewSize = szOld;
  evt.szNewViewSize = szNew;
  FireEvent(evt);
}

// The self-dirty flag forces UpdateChildrenPosition to place the children under the new origin; it
// is cleared before the event fires.
void SScrollView::OnViewOriginChanged(POINT ptOld, POINT ptNew) {
  SetLayoutDirty(SWF_LAYOUT_SELF);
  UpdateChildrenPosition();
  SetLayoutDirty(0);
  EventScrollViewOriginChanged evt(this);
  evt.ptOldOrigin = ptOld;
  evt.ptNewOrigin = ptNew;
  FireEvent(evt);
}

// A scroll the base panel refuses changes nothing; otherwise the origin is taken from both bars'
// positions and the event is fired again from the view.
BOOL SScrollView::OnScroll(BOOL bVertical, UINT uCode, int nPos) {
  if (!SPanel::OnScroll(bVertical, uCode, nPos)) return FALSE;
  const int newPos = GetScrollPos(bVertical);
  SetViewOrigin(POINT{m_siHoz.nPos, m_siVer.nPos});
  if (uCode == SB_THUMBTRACK) ThrottledUpdate();
  EventScroll evt(this);
  evt.nSbCode = static_cast<int>(uCode);
  evt.nPos = newPos;
  evt.bVertical = bVertical;
  FireEvent(evt);
  return TRUE;
}

// Fits both bars to the client size w by h, view size W by H and bar width s.
void SScrollView::UpdateScrollBar() {
  RECT rc;
  SWindow::GetClientRect(&rc);
  const int w = std::max<int>(rc.right - rc.left, 0);
  const int h = std::max<int>(rc.bottom - rc.top, 0);
  const int W = m_szView.cx;
  const int H = m_szView.cy;
  const int s = GetSbWidth();
  const POINT oldOrigin = m_ptOrigin;
  const BarsLook before = CurrentBarsLook();
  // Fitted again for a new place or size of the view, its origin as it was: the bars follow
  // from that geometry alone, and so does an automatic view size (the children's measures and
  // the client; children that changed say so themselves, and lie elsewhere in the layout).
  const bool refitted = !EqualRect(&m_rcFitted, &m_rcWindow) &&
                        (m_bAutoViewSize || SameSize(m_szFitted, m_szView));
  m_rcFitted = m_rcWindow;
  m_szFitted = m_szView;
  m_wBarVisible = SSB_NULL;

  // No vertical bar is needed when the view's height fits and either room remains for a horizontal
  // bar (h >= H + s) or none is needed (w >= W); example: client 300x200, s 16, view 400x190 fails
  // both and takes the other branch.
  if (h >= H && (h >= H + s || w >= W)) {
    m_siVer.nMin = 0;
    m_siVer.nMax = h - 1;
    m_siVer.nPage = static_cast<UINT>(h);
    m_siVer.nPos = 0;
    m_ptOrigin.y = 0;
    m_siHoz.nPage = static_cast<UINT>(w);
    m_siHoz.nMin = 0;
    if (w >= W) {
      m_siHoz.nMax = w - 1;
    } else {
      m_wBarVisible |= SSB_HORZ;
      m_siHoz.nMax = W - 1;
    }
  } else {
    m_wBarVisible |= SSB_VERT;
    m_siVer.nMin = 0;
    m_siVer.nMax = H - 1;
    m_siVer.nPage = static_cast<UINT>(h);
    m_siHoz.nMin = 0;
    if (w >= W + s) {
      m_siHoz.nPage = static_cast<UINT>(w);
      m_siHoz.nMax = w - 1;
    } else {
      m_wBarVisible |= SSB_HORZ;
      m_siVer.nPage = static_cast<UINT>(std::max(h - s, 0));
      m_siHoz.nMax = W - 1;
      m_siHoz.nPage = static_cast<UINT>(std::max(w - s, 0));
    }
    // A view scrolled to its end stays at the end: the largest position a step may reach.
    const int last = std::max(m_siVer.nMax - static_cast<int>(m_siVer.nPage) + 1, 0);
    if (m_siVer.nPos > last) {
      m_siVer.nPos = last;
      m_ptOrigin.y = last;
    }
  }
  // Without a horizontal bar the horizontal position and origin return to 0.
  if (m_wBarVisible & SSB_HORZ) {
    const int last = std::max(m_siHoz.nMax - static_cast<int>(m_siHoz.nPage) + 1, 0);
    if (m_siHoz.nPos > last) {
      m_siHoz.nPos = last;
      m_ptOrigin.x = last;
    }
  } else {
    m_siHoz.nPos = 0;
    m_ptOrigin.x = 0;
  }

  m_bBarsQuiet = true;
  SetScrollPos(TRUE, m_siVer.nPos);
  SetScrollPos(FALSE, m_siHoz.nPos);
  SSendMessage(WM_NCCALCSIZE);
  m_bBarsQuiet = false;
  // The origin change is reported only after the bars and nonclient area are settled.
  if (!SamePoint(oldOrigin, m_ptOrigin)) OnViewOriginChanged(oldOrigin, m_ptOrigin);
  // Bars as they were, or fitted to a new place or size with the view's content and origin
  // unchanged (a page laid out again whenever the area above the pages shows or hides), change
  // no look: the area is repainted, and what was drawn of the view where it lay stands for
  // when the tree lies that way again, since the bars are again what they were there.
  const bool originKept = SamePoint(oldOrigin, m_ptOrigin);
  if (CurrentBarsLook() == before || (refitted && originKept)) {
    RepaintMoved();
  } else {
    InvalidateRect(m_rcWindow);
  }
}

// Unknown insets read as -1 on every side.
SScrollView::BarsLook SScrollView::CurrentBarsLook() const {
  BarsLook look;
  look.ver = {m_siVer.nMin, m_siVer.nMax, static_cast<int>(m_siVer.nPage), m_siVer.nPos};
  look.hoz = {m_siHoz.nMin, m_siHoz.nMax, static_cast<int>(m_siHoz.nPage), m_siHoz.nPos};
  look.visible = m_wBarVisible;
  look.origin = m_ptOrigin;
  look.insets = m_bInsetsKnown ? m_rcInsets : RECT{-1, -1, -1, -1};
  return look;
}

bool SScrollView::BarsLook::operator==(const BarsLook& other) const {
  return ver == other.ver && hoz == other.hoz && visible == other.visible &&
         SamePoint(origin, other.origin) && EqualRect(&insets, &other.insets);
}

// Example: origin (0, 120) moves the children's rect up by 120, and the rect is then sized to the
// view, not the client.
void SScrollView::GetChildrenLayoutRect(RECT* prc) const {
  SPanel::GetChildrenLayoutRect(prc);
  OffsetRect(prc, -m_ptOrigin.x, -m_ptOrigin.y);
  prc->right = prc->left + m_szView.cx;
  prc->bottom = prc->top + m_szView.cy;
}

// Children are measured within the client minus padding, and the padding is added back to the
// result.
SIZE SScrollView::MeasureView() {
  RECT client;
  SWindow::GetClientRect(&client);
  RECT padding;
  m_style.GetPadding(&padding);
  const RECT rc = ShrinkRect(client, padding);
  SIZE size = m_pLayout != nullptr
                  ? m_pLayout->MeasureChildren(this, rc.right - rc.left, rc.bottom - rc.top)
                  : SIZE{0, 0};
  size.cx = AddInsets(size.cx, padding.left, padding.right);
  size.cy = AddInsets(size.cy, padding.top, padding.bottom);
  return size;
}

// Example: client 300x200, s 16, least size 310x150: the width needs a horizontal bar, the height
// still fits in 200 - 16 = 184, so the view is 310x184.
SIZE SScrollView::StretchView() const {
  RECT rc;
  SWindow::GetClientRect(&rc);
  const int w = std::max<int>(rc.right - rc.left, 0);
  const int h = std::max<int>(rc.bottom - rc.top, 0);
  const int s = GetSbWidth();
  // One bar takes room from the other axis, which may then need its bar too.
  bool horz = m_szLeast.cx > w;
  bool vert = m_szLeast.cy > h;
  for (int pass = 0; pass < 2; ++pass) {
    horz = horz || m_szLeast.cx > w - (vert ? s : 0);
    vert = vert || m_szLeast.cy > h - (horz ? s : 0);
  }
  return SIZE{std::max<int>(m_szLeast.cx, w - (vert ? s : 0)),
              std::max<int>(m_szLeast.cy, h - (horz ? s : 0))};
}

SIZE SScrollView::AutoViewSize() {
  if (m_szLeast.cx > 0 || m_szLeast.cy > 0) return StretchView();
  return MeasureView();
}

// In automatic mode the view size is recomputed before the children are placed, so
// GetChildrenLayoutRect gives them the new view; bars follow, and the size event fires last, only
// on a change.
void SScrollView::UpdateChildrenPosition() {
  if (!m_bAutoViewSize) {
    SPanel::UpdateChildrenPosition();
    return;
  }
  const SIZE old = m_szView;
  m_szView = AutoViewSize();
  SPanel::UpdateChildrenPosition();
  UpdateScrollBar();
  if (!SameSize(old, m_szView)) OnViewSizeChanged(old, m_szView);
}

// The bars are refitted even when the view size is fixed.
void SScrollView::RefreshView() {
  if (m_bAutoViewSize) {
    const SIZE old = m_szView;
    m_szView = AutoViewSize();
    if (!SameSize(old, m_szView)) OnViewSizeChanged(old, m_szView);
  }
  UpdateScrollBar();
}

void SScrollView::OnSize(UINT nType, SIZE size) {
  SPanel::OnSize(nType, size);
  RefreshView();
}

}  // namespace SWUI
