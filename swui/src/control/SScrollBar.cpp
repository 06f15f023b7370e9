/*
 * Implements a scroll bar control that keeps its range, page, committed position and drag position
 * in one SCROLLINFO, lays out five parts (two arrows, two page areas and the thumb) along one
 * axis, paints them from a skin and turns mouse input into EventScroll notifications for its
 * owner. Measure derives every length from the window rect and that info, and GetPartRect, HitTest
 * and painting all go through it, so any change to the info moves the parts at once. A thumb press
 * sets m_bDrag and tracks nTrackPos until button-up or loss of capture copies it into nPos and
 * fires SB_THUMBPOSITION. Range, page and position arrive through attributes, SetPos or the
 * set-scroll-info message, and the position is clamped into [nMin, MaxPos()] by each of them, for
 * attributes once loading has finished.
 */
#include "control/SScrollBar.h"

#include <algorithm>

#include "control/EventScroll.h"
#include "control/SControlSkin.h"
#include "core/SAttrParse.h"
#include "core/SLog.h"
#include "core/SSkinScrollbar.h"

namespace SWUI {

namespace {

// Index of the built-in skin the bar starts with; a skin attribute replaces it.
constexpr int kSkinScrollbar = 5;
// A thumb is never shorter than this, and a rail shorter than this has no thumb.
constexpr int kMinThumb = 18;
// Cells per row of a scroll-bar skin's image: the arrow is one cell long.
constexpr int kSkinColumns = 9;
// State numbers passed with a part to SSkinScrollbar::MakeState to choose what the skin draws.
constexpr int kStateNormal = 0;
constexpr int kStateHover = 1;
constexpr int kStatePushed = 2;
constexpr int kStateDisabled = 3;
// The parts in painting order.
constexpr int kPaintOrder[] = {SB_LINEUP, SB_PAGEUP, SB_THUMBTRACK, SB_PAGEDOWN, SB_LINEDOWN};
// The parts in hit-testing order.
constexpr int kHitOrder[] = {SB_LINEUP, SB_LINEDOWN, SB_THUMBTRACK, SB_PAGEUP, SB_PAGEDOWN};

bool IsArrow(int part) { return part == SB_LINEUP || part == SB_LINEDOWN; }

// Clamps in 64 bits so values built from int products are limited before narrowing; if lo exceeds
// hi the result is lo.
int ClampPos(long long pos, int lo, int hi) {
  return static_cast<int>(std::max<long long>(lo, std::min<long long>(pos, hi)));
}

}  // namespace

SScrollBar::SScrollBar() : m_pSkin(SControlSkin::Builtin(kSkinScrollbar)) {
  m_si = SCROLLINFO{};
  m_si.cbSize = sizeof(SCROLLINFO);
  // A track position of -1 means no drag is in progress; OnGetScrollInfo reports it as is.
  m_si.nTrackPos = -1;
  m_evtSet.AddEvent<EventScroll>();
}

// A negative m_nArrowSize means unset, and the arrow is one skin cell wide; OnInitFinished stores
// that value after loading.
int SScrollBar::ArrowSize() const {
  if (m_nArrowSize >= 0) return m_nArrowSize;
  return SControlSkin::SizeOf(m_pSkin).cx / kSkinColumns;
}

// Example: min 0, max 99, page 10 gives 90; page 0 counts as 1 and gives 99; a page larger than
// the range gives min.
int SScrollBar::MaxPos() const {
  // A bar without a page still stops at max.
  const long long page = std::max<long long>(m_si.nPage, 1);
  const long long last = static_cast<long long>(m_si.nMax) - page + 1;
  return static_cast<int>(std::max<long long>(m_si.nMin, last));
}

// Example: length 200, arrow 16 gives rail 168; min 0, max 99, page 10 gives thumb 10*168/100 =
// 16, raised to 18, free 150; position 45 over travel 90 gives offset 150*45/90 = 75.
SScrollBar::Geometry SScrollBar::Measure() const {
  Geometry g;
  g.length = m_bVertical ? m_rcWindow.bottom - m_rcWindow.top : m_rcWindow.right - m_rcWindow.left;
  g.arrow = ArrowSize();
  const long long nMin = m_si.nMin;
  const long long nMax = m_si.nMax;
  const long long nPage = m_si.nPage;
  // top is the last value the range or the page reaches; when the page reaches past nMax the thumb
  // fills the rail.
  const long long top = std::max(nMax, nMin + nPage - 1);
  const int rail = std::max(g.length - 2 * g.arrow, 0);
  if (top == nMin + nPage - 1) {
    g.thumb = rail;  // the page covers the whole range
  } else {
    g.thumb = static_cast<int>(nPage * rail / (top - nMin + 1));
  }
  if (g.thumb < kMinThumb) g.thumb = kMinThumb;
  // A rail too short for a minimum thumb shows none, and its whole length is free.
  if (rail < kMinThumb) g.thumb = 0;
  g.free = rail - g.thumb;
  // With no rail at all, the two arrows share the length equally.
  if (rail == 0) g.arrow = g.length / 2;
  // Positions are counted from min; a bar with one position centres the thumb.
  const long long travel = static_cast<long long>(MaxPos()) - nMin;
  const long long pos = m_bDrag ? m_si.nTrackPos : m_si.nPos;
  if (travel <= 0) {
    g.offset = g.free / 2;
  } else {
    // Clamping keeps the thumb inside the rail even if the position lies outside the range.
    g.offset = ClampPos(g.free * (pos - nMin) / travel, 0, g.free);
  }
  return g;
}

// Parts lie end to end along the axis and span the whole window across it; a page area is empty
// when the thumb touches its arrow, and an unknown part gives an empty rect.
RECT SScrollBar::GetPartRect(int part) const {
  const Geometry g = Measure();
  const int thumbStart = g.arrow + g.offset;
  int start = 0;
  int end = 0;
  switch (part) {
    case SB_LINEUP:
      start = 0;
      end = g.arrow;
      break;
    case SB_PAGEUP:
      start = g.arrow;
      end = thumbStart;
      break;
    case SB_THUMBTRACK:
      start = thumbStart;
      end = thumbStart + g.thumb;
      break;
    case SB_PAGEDOWN:
      start = thumbStart + g.thumb;
      end = g.length - g.arrow;
      break;
    case SB_LINEDOWN:
      start = g.length - g.arrow;
      end = g.length;
      break;
    default:
      return RECT{0, 0, 0, 0};
  }
  RECT rc = m_rcWindow;
  if (m_bVertical) {
    rc.top = m_rcWindow.top + start;
    rc.bottom = m_rcWindow.top + end;
  } else {
    rc.left = m_rcWindow.left + start;
    rc.right = m_rcWindow.left + end;
  }
  return rc;
}

// Arrows and thumb are tested before the page areas; PtInRect excludes the right and bottom edges,
// so a point on a shared border matches only the later part.
int SScrollBar::HitTest(POINT pt) const {
  for (int part : kHitOrder) {
    const RECT rc = GetPartRect(part);
    if (PtInRect(&rc, pt)) return part;
  }
  return kPartNone;
}

// Returns the clamped position and fires no event.
int SScrollBar::SetPos(int nPos) {
  nPos = ClampPos(nPos, m_si.nMin, MaxPos());
  if (nPos == m_si.nPos) return nPos;
  if (m_bDrag) {
    m_si.nPos = nPos;  // the thumb shows the drag until it ends
    return nPos;
  }
  // The old and new thumb rects are joined so the old place is erased and the new one drawn in one
  // invalidation.
  RECT rc = GetPartRect(SB_THUMBTRACK);
  m_si.nPos = nPos;
  const RECT now = GetPartRect(SB_THUMBTRACK);
  UnionRect(&rc, &rc, &now);
  // A setter only asks: the thumb is painted with what its owner scrolled.
  InvalidateRect(rc);
  return nPos;
}

void SScrollBar::FireScroll(int nSbCode, int nPos) {
  EventScroll evt(this);
  evt.nSbCode = nSbCode;
  evt.nPos = nPos;
  evt.bVertical = m_bVertical;
  FireEvent(evt);
}

void SScrollBar::ScrollAndRedraw(const RECT& rc, int nSbCode, int nPos) {
  // What the owner scrolls in answer is painted in the same paint as the bar.
  InvalidateRect(rc);
  FireScroll(nSbCode, nPos);
  // A hidden bar skips the immediate paint.
  if (IsVisible(TRUE)) UpdateWindow();
}

// ---- attributes --------------------------------------------------------------------------

HRESULT SScrollBar::HandleAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                    BOOL bLoading) {
  using P = SAttrParse;
  // E_NOTIMPL marks names not handled here; they go to SWindow.
  HRESULT hr = E_NOTIMPL;
  if (P::IsName(strAttribName, L"skin")) {
    hr = SControlSkin::Assign(m_pSkin, strValue, GetScale()) ? S_OK : E_FAIL;
  } else if (P::IsName(strAttribName, L"arrowSize")) {
    m_nArrowSize = P::Int(strValue);
    hr = S_OK;
  } else if (P::IsName(strAttribName, L"min") || P::IsName(strAttribName, L"max")) {
    const bool isMin = P::IsName(strAttribName, L"min");
    const int bound = P::Int(strValue);
    // During loading, the range before the first min or max is saved so OnInitFinished can restore
    // it, and loaded bounds are not checked against each other, since min may arrive before max.
    if (bLoading && !m_bLoadingRange) {
      m_nLoadMin = m_si.nMin;
      m_nLoadMax = m_si.nMax;
      m_bLoadingRange = true;
    }
    // After loading, a min above max or a max below min is refused and the range stays unchanged.
    if (!bLoading && (isMin ? bound > m_si.nMax : bound < m_si.nMin)) {
      hr = E_FAIL;  // no position would be left
    } else {
      (isMin ? m_si.nMin : m_si.nMax) = bound;
      // While loading, the position is left unclamped; OnInitFinished clamps it once all values
      // are in.
      if (!bLoading) m_si.nPos = ClampPos(m_si.nPos, m_si.nMin, MaxPos());
      hr = S_OK;
    }
  } else if (P::IsName(strAttribName, L"value")) {
    m_si.nPos = P::Int(strValue);
    if (!bLoading) m_si.nPos = ClampPos(m_si.nPos, m_si.nMin, MaxPos());
    hr = S_OK;
  } else if (P::IsName(strAttribName, L"page")) {
    // A negative page is stored as 0, which MaxPos then treats as a page of 1.
    m_si.nPage = static_cast<UINT>(std::max(P::Int(strValue), 0));
    if (!bLoading) m_si.nPos = ClampPos(m_si.nPos, m_si.nMin, MaxPos());
    hr = S_OK;
  } else if (P::IsName(strAttribName, L"vertical")) {
    m_bVertical = P::NonZero(strValue);
    hr = S_OK;
  }
  if (hr == E_NOTIMPL) return SWindow::HandleAttribute(strAttribName, strValue, bLoading);
  return AfterAttribute(strAttribName, strValue, bLoading, hr);
}

// Example: min 10 and max 5 loaded together are logged and replaced by the range held before the
// first of them was read; the position is clamped last, after the range is final.
void SScrollBar::OnInitFinished(pugi::xml_node xmlNode) {
  SWindow::OnInitFinished(xmlNode);
  if (m_nArrowSize < 0) m_nArrowSize = SControlSkin::SizeOf(m_pSkin).cx / kSkinColumns;
  if (m_bLoadingRange && m_si.nMax < m_si.nMin) {
    SLog::Printf(LOG_LEVEL_WARN, "swui", __FILE__, __LINE__, "SWUI::SScrollBar::OnInitFinished",
                 "empty range %d..%d refused, %d..%d kept", m_si.nMin, m_si.nMax, m_nLoadMin,
                 m_nLoadMax);
    m_si.nMin = m_nLoadMin;
    m_si.nMax = m_nLoadMax;
  }
  m_bLoadingRange = false;
  m_si.nPos = ClampPos(m_si.nPos, m_si.nMin, MaxPos());
}

// ---- painting ----------------------------------------------------------------------------

int SScrollBar::PartState(int part) const {
  // Disabled wins over everything; a dragged thumb shows hover even when the cursor has left it;
  // only arrows show pushed.
  if (IsDisabled(TRUE)) return kStateDisabled;
  if (part == m_iClickPart && IsArrow(part)) return kStatePushed;
  if (part == SB_THUMBTRACK && m_bDrag) return kStateHover;
  return part == m_iHitPart ? kStateHover : kStateNormal;
}

void SScrollBar::DrawPart(IRenderTarget* pRT, int part) {
  // Without a skin nothing is drawn.
  if (m_pSkin == nullptr) return;
  const RECT rc = GetPartRect(part);
  m_pSkin->Draw(pRT, &rc, SSkinScrollbar::MakeState(part, PartState(part), m_bVertical));
}

void SScrollBar::OnPaint(IRenderTarget* pRT) {
  for (int part : kPaintOrder) DrawPart(pRT, part);
}

// Hidden bars and empty rects cause no paint.
void SScrollBar::RedrawRect(const RECT& rc) {
  if (!IsVisible(TRUE) || IsRectEmpty(&rc)) return;
  // Hover, press and drag show at once: the area is painted now, as any repaint is.
  InvalidateRect(rc);
  UpdateWindow();
}

// Both the old and the new hot part are invalidated before one synchronous paint.
void SScrollBar::SetHotPart(int part) {
  if (part == m_iHitPart) return;
  const int old = m_iHitPart;
  m_iHitPart = part;
  // Both parts in one paint.
  if (old != kPartNone) InvalidateRect(GetPartRect(old));
  if (part != kPartNone) InvalidateRect(GetPartRect(part));
  UpdateWindow();
}

// ---- input -------------------------------------------------------------------------------

void SScrollBar::OnLButtonDown(UINT, POINT pt) {
  // Capture is taken before hit-testing, so even a press outside every part holds capture until
  // button-up.
  SetCapture();
  const int part = HitTest(pt);
  if (part == kPartNone) return;
  // A thumb press only starts tracking from the committed position; no event fires until the thumb
  // moves.
  if (part == SB_THUMBTRACK) {
    m_bDrag = TRUE;
    m_ptDrag = pt;
    m_nDragPos = m_si.nTrackPos = m_si.nPos;
    return;
  }
  m_iClickPart = part;
  // Arrows and page areas fire their own code with the unchanged position, and the bar does not
  // move itself; only arrows are repainted, to show the pushed state.
  ScrollAndRedraw(IsArrow(part) ? GetPartRect(part) : RECT{0, 0, 0, 0}, part, m_si.nPos);
}

void SScrollBar::OnMouseMove(UINT, POINT pt) {
  if (!m_bDrag) {
    SetHotPart(HitTest(pt));
    return;
  }
  const Geometry g = Measure();
  // Example: free 150, travel 90 and a 30-pixel move give 30*90/150 = 18 positions added to the
  // position at press.
  const int delta = m_bVertical ? pt.y - m_ptDrag.y : pt.x - m_ptDrag.x;
  const long long travel = static_cast<long long>(MaxPos()) - m_si.nMin;
  long long pos = m_nDragPos;
  // With no free rail the thumb cannot move.
  if (g.free > 0) pos += delta * travel / g.free;
  const int newPos = ClampPos(pos, m_si.nMin, MaxPos());
  if (newPos == m_si.nTrackPos) return;
  RECT rc = GetPartRect(SB_THUMBTRACK);
  m_si.nTrackPos = newPos;
  const RECT now = GetPartRect(SB_THUMBTRACK);
  UnionRect(&rc, &rc, &now);
  ScrollAndRedraw(rc, SB_THUMBTRACK, newPos);
}

void SScrollBar::OnLButtonUp(UINT, POINT pt) {
  ReleaseCapture();
  if (m_bDrag) {
    // The drag result is committed, hover is recomputed from the release point, and the whole bar
    // repaints.
    m_si.nPos = m_si.nTrackPos;
    m_si.nTrackPos = -1;
    m_bDrag = FALSE;
    m_iHitPart = HitTest(pt);
    ScrollAndRedraw(m_rcWindow, SB_THUMBPOSITION, m_si.nPos);
    return;
  }
  // Releasing an arrow repaints it in its normal state; a page area was never drawn pushed and
  // needs no repaint.
  const int pressed = m_iClickPart;
  m_iClickPart = kPartNone;
  if (IsArrow(pressed)) RedrawPart(pressed);
}

void SScrollBar::OnMouseLeave() {
  if (!m_bDrag) SetHotPart(kPartNone);
}

// A drag cut off by losing capture is committed like a release and announced with
// SB_THUMBPOSITION; press and hover state are dropped and the bar repainted.
void SScrollBar::OnCaptureChanged(SwndHandle swndNew) {
  SWindow::OnCaptureChanged(swndNew);
  const BOOL dragged = m_bDrag;
  if (dragged) m_si.nPos = m_si.nTrackPos;
  m_si.nTrackPos = -1;
  m_bDrag = FALSE;
  m_iClickPart = kPartNone;
  m_iHitPart = kPartNone;
  InvalidateRect(m_rcWindow);
  if (dragged) FireScroll(SB_THUMBPOSITION, m_si.nPos);
}

// ---- element messages --------------------------------------------------------------------

LRESULT SScrollBar::OnSetScrollInfo(UINT, WPARAM, LPARAM lParam) {
  const auto* si = reinterpret_cast<const SCROLLINFO*>(lParam);
  if (si == nullptr) return FALSE;
  // An inverted range rejects the whole message before any field changes.
  if ((si->fMask & SIF_RANGE) && si->nMax < si->nMin) return FALSE;
  if (si->fMask & SIF_PAGE) m_si.nPage = si->nPage;
  if (si->fMask & SIF_POS) m_si.nPos = si->nPos;
  if (si->fMask & SIF_RANGE) {
    m_si.nMin = si->nMin;
    m_si.nMax = si->nMax;
  }
  // The position is clamped even when only the range or page changed.
  m_si.nPos = ClampPos(m_si.nPos, m_si.nMin, MaxPos());
  // The system's redraw flag is not a way around the repaint: a thumb moved unseen would be
  // drawn back where it was by the next paint that copies the bar's old drawing.
  InvalidateRect(m_rcWindow);
  return TRUE;
}

// Only the fields named in fMask are written; nTrackPos is -1 outside a drag.
LRESULT SScrollBar::OnGetScrollInfo(UINT, WPARAM, LPARAM lParam) {
  auto* si = reinterpret_cast<SCROLLINFO*>(lParam);
  if (si == nullptr) return FALSE;
  if (si->fMask & SIF_RANGE) {
    si->nMin = m_si.nMin;
    si->nMax = m_si.nMax;
  }
  if (si->fMask & SIF_PAGE) si->nPage = m_si.nPage;
  if (si->fMask & SIF_POS) si->nPos = m_si.nPos;
  if (si->fMask & SIF_TRACKPOS) si->nTrackPos = m_si.nTrackPos;
  return TRUE;
}

}  // namespace SWUI
