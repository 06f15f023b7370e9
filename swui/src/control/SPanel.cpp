// SPanel: attributes, scroll information, bar geometry, the scroll step and painting. The
// mouse, wheel and timer handling is in SPanelInput.cpp.
#include "control/SPanel.h"

#include <algorithm>
#include <climits>
#include <cwchar>

#include "base/PixelMath.h"
#include "control/SControlSkin.h"
#include "core/SAttrParse.h"
#include "res.mgr/SNamedValueGetters.h"

namespace SWUI {

namespace {

constexpr int kBuiltinScrollbarSkin = 5;

SCROLLINFO EmptyInfo() {
  SCROLLINFO si = {};
  si.cbSize = sizeof(si);
  // A track position of -1 means no thumb is being tracked; CalcBarSpans and EndDrag read it that
  // way.
  si.nTrackPos = -1;
  return si;
}

// An unset size counts as 0 pixels.
int PixelsOf(const SLayoutSize& size, int scale) {
  return size.IsSpecifiedSize() ? size.toPixelSize(scale) : 0;
}

}  // namespace

SPanel::SPanel() : m_siVer(EmptyInfo()), m_siHoz(EmptyInfo()) {
  // The built-in skin is kept only if it is a scroll-bar skin; otherwise the panel starts with
  // none and DrawBar draws nothing.
  ISkinObj* skin = SControlSkin::Builtin(kBuiltinScrollbarSkin);
  if (skin != nullptr && skin->IsClass(SSkinScrollbar::ClassName())) m_pSkinSb = skin;
  // Invalid sizes make the width and arrow size fall back to the skin's ideal size.
  m_nSbArrowSize.SetInvalid();
  m_nSbWid.SetInvalid();
}

// ---- attributes --------------------------------------------------------------------------

HRESULT SPanel::HandleAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                BOOL bLoading) {
  using P = SAttrParse;
  const SStringW& name = strAttribName;
  HRESULT hr = E_NOTIMPL;
  if (P::IsName(name, L"sbSkin")) {
    ISkinObj* skin = SControlSkin::Find(strValue, GetScale());
    // Anything but a scroll-bar skin (no skin at all included) leaves the bars as they are.
    if (skin == nullptr || !skin->IsClass(SSkinScrollbar::ClassName())) return E_FAIL;
    m_pSkinSb = skin;
    // After loading, the client rect is recomputed at once for the new skin's bar width.
    if (!bLoading) SSendMessage(WM_NCCALCSIZE);
    hr = S_OK;
  } else if (P::IsName(name, L"sbArrowSize")) {
    m_nSbArrowSize = GetNamedDimension(strValue);
    hr = S_FALSE;
  } else if (P::IsName(name, L"sbWid")) {
    m_nSbWid = GetNamedDimension(strValue);
    if (!bLoading) SSendMessage(WM_NCCALCSIZE);
    hr = S_OK;
  } else if (P::IsName(name, L"sbEnable")) {
    // Bits outside SSB_BOTH are dropped.
    m_wBarEnable = P::Int(strValue) & SSB_BOTH;
    hr = S_OK;
  } else if (P::IsName(name, L"updateInterval")) {
    m_nUpdateInterval = P::Int(strValue);
    hr = S_FALSE;
  } else if (P::IsName(name, L"scrollSpeed")) {
    m_nScrollSpeed = P::Int(strValue);
    hr = S_FALSE;
  } else {
    struct Margin {
      LPCWSTR name;
      SLayoutSize SPanel::*field;
    };
    // The four bar margins share one parse path through member pointers. A name not among them
    // leaves hr at E_NOTIMPL, so the base class handles it.
    static const Margin kMargins[] = {{L"sbLeft", &SPanel::m_nSbLeft},
                                      {L"sbRight", &SPanel::m_nSbRight},
                                      {L"sbTop", &SPanel::m_nSbTop},
                                      {L"sbBottom", &SPanel::m_nSbBottom}};
    for (const Margin& margin : kMargins) {
      if (!P::IsName(name, margin.name)) continue;
      this->*margin.field = GetNamedDimension(strValue);
      hr = S_OK;
      break;
    }
  }
  if (hr == E_NOTIMPL) return SWindow::HandleAttribute(strAttribName, strValue, bLoading);
  return AfterAttribute(strAttribName, strValue, bLoading, hr);
}

// ---- bars and scroll information ---------------------------------------------------------

BOOL SPanel::ShowScrollBar(int wBar, BOOL bShow) {
  if (bShow) {
    // Showing is masked to SSB_BOTH, while hiding clears just the given bits. Either way the
    // client rect is recomputed and the whole window repainted.
    m_wBarVisible |= wBar & SSB_BOTH;
  } else {
    m_wBarVisible &= ~wBar;
  }
  SSendMessage(WM_NCCALCSIZE);
  InvalidateRect(m_rcWindow);
  return TRUE;
}

BOOL SPanel::EnableScrollBar(int wBar, BOOL bEnable) {
  if (bEnable) {
    m_wBarEnable |= wBar & SSB_BOTH;
  } else {
    m_wBarEnable &= ~wBar;
  }
  // Only the bars named in wBar are repainted.
  if (wBar & SSB_VERT) InvalidateRect(GetScrollBarRect(TRUE));
  if (wBar & SSB_HORZ) InvalidateRect(GetScrollBarRect(FALSE));
  return TRUE;
}

BOOL SPanel::IsScrollBarEnable(BOOL bVertical) const {
  return (m_wBarEnable & BarBit(bVertical)) != 0;
}

BOOL SPanel::HasScrollBar(BOOL bVertical) const {
  return (m_wBarVisible & BarBit(bVertical)) != 0;
}

int SPanel::MaxScrollPos(const SCROLLINFO& si) {
  // The largest position that still shows a full page, worked in 64 bits and clamped to int. For
  // example, nMin 0, nMax 99 and nPage 10 give 90.
  const long long last = static_cast<long long>(si.nMax) - si.nPage + 1;
  return static_cast<int>(std::min<long long>(std::max<long long>(last, INT_MIN), INT_MAX));
}

// The upper bound first, then the lower: a page wider than the range leaves the position at
// min, never below it.
int SPanel::ClampPos(const SCROLLINFO& si, int nPos) {
  return std::max(std::min(nPos, MaxScrollPos(si)), si.nMin);
}

BOOL SPanel::SetScrollInfo(const SCROLLINFO& si, BOOL bVertical) {
  // An inverted range rejects the whole call and leaves every field unchanged.
  if ((si.fMask & SIF_RANGE) && si.nMax < si.nMin) return FALSE;
  SCROLLINFO& info = InfoOf(bVertical);
  if (si.fMask & SIF_RANGE) {
    info.nMin = si.nMin;
    info.nMax = si.nMax;
  }
  if (si.fMask & SIF_PAGE) info.nPage = si.nPage;
  if (si.fMask & SIF_POS) info.nPos = si.nPos;
  if (si.fMask & SIF_TRACKPOS) info.nTrackPos = si.nTrackPos;
  // The page in force decides, so a call that sets only the position keeps it.
  info.nPos = info.nPage == 0 ? 0 : ClampPos(info, info.nPos);
  InvalidateRect(GetScrollBarRect(bVertical));  // the bars follow it
  return TRUE;
}

BOOL SPanel::SetScrollPos(BOOL bVertical, int nNewPos) {
  SCROLLINFO& info = InfoOf(bVertical);
  info.nPos = ClampPos(info, nNewPos);
  // m_bBarsQuiet holds back only the bar repaint; the scroll below still runs with the clamped
  // position.
  if (!m_bBarsQuiet) InvalidateRect(GetScrollBarRect(bVertical));
  OnScroll(bVertical, SB_THUMBPOSITION, info.nPos);
  return TRUE;
}

int SPanel::GetScrollPos(BOOL bVertical) const { return GetScrollInfo(bVertical).nPos; }

BOOL SPanel::SetScrollRange(BOOL bVertical, int nMinPos, int nMaxPos) {
  if (nMaxPos < nMinPos) return FALSE;
  SCROLLINFO& info = InfoOf(bVertical);
  info.nMin = nMinPos;
  info.nMax = nMaxPos;
  // A new range re-clamps the current position against the page in force.
  info.nPos = ClampPos(info, info.nPos);
  InvalidateRect(GetScrollBarRect(bVertical));
  return TRUE;
}

BOOL SPanel::GetScrollRange(BOOL bVertical, LPINT lpMinPos, LPINT lpMaxPos) const {
  const SCROLLINFO& info = GetScrollInfo(bVertical);
  if (lpMinPos != nullptr) *lpMinPos = info.nMin;
  if (lpMaxPos != nullptr) *lpMaxPos = info.nMax;
  return TRUE;
}

// The line step is the scrollSpeed attribute, the same for both bars.
int SPanel::GetScrollLineSize(BOOL) { return m_nScrollSpeed; }

BOOL SPanel::OnScroll(BOOL bVertical, UINT uCode, int nPos) {
  SCROLLINFO& info = InfoOf(bVertical);
  int newPos = info.nPos;
  switch (uCode) {
    case SB_LINEUP: newPos -= GetScrollLineSize(bVertical); break;
    case SB_LINEDOWN: newPos += GetScrollLineSize(bVertical); break;
    case SB_PAGEUP: newPos -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: newPos += static_cast<int>(info.nPage); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: newPos = nPos; break;
    case SB_TOP: newPos = info.nMin; break;
    case SB_BOTTOM: newPos = MaxScrollPos(info); break;
    default: break;
  }
  // A zero page pins the position at 0. Otherwise the position is clamped, so a line step past the
  // end stops at MaxScrollPos.
  newPos = info.nPage == 0 ? 0 : ClampPos(info, newPos);
  // No movement returns FALSE and repaints nothing; the wheel handler uses this to pass leftover
  // steps to the parent.
  if (newPos == info.nPos) return FALSE;
  info.nPos = newPos;
  // Any scroll other than tracking ends tracking.
  if (uCode != SB_THUMBTRACK) info.nTrackPos = -1;
  // Asked for, not painted: a subclass moves its content after this, and the bar and the
  // content show together in the caller's paint.
  if (uCode != SB_THUMBTRACK && IsScrollBarEnable(bVertical)) InvalidateBar(bVertical);
  Invalidate();
  return TRUE;
}

// ---- geometry ----------------------------------------------------------------------------

int SPanel::GetSbWidth() const {
  if (m_nSbWid.IsSpecifiedSize()) return m_nSbWid.toPixelSize(GetScale());
  SSkinScrollbar* skin = GetSbSkin();
  // Without a width attribute or a skin, the bars take no room.
  return skin != nullptr ? skin->GetIdealSize() : 0;
}

int SPanel::GetSbArrowSize() const {
  if (m_nSbArrowSize.IsSpecifiedSize()) return m_nSbArrowSize.toPixelSize(GetScale());
  SSkinScrollbar* skin = GetSbSkin();
  // A skin without arrows gives zero-sized arrows, leaving the whole length to the track.
  return skin != nullptr && skin->HasArrows() ? skin->GetIdealSize() : 0;
}

SSkinScrollbar* SPanel::GetSbSkin() const { return dynamic_cast<SSkinScrollbar*>(m_pSkinSb.Get()); }

RECT SPanel::GetScrollBarRect(BOOL bVertical) const {
  if (!HasScrollBar(bVertical)) return RECT{0, 0, 0, 0};
  RECT rc;
  SWindow::GetClientRect(&rc);
  const int wid = GetSbWidth();
  const int scale = GetScale();
  // Along its edge, wid thick, less the corner the other bar takes and the bar's own margins.
  const int corner = HasScrollBar(!bVertical) ? wid : 0;
  // For example, a 200x100 client with wid 16, both bars and no margins puts the vertical bar at x
  // 184..200, y 0..84.
  const RECT inset =
      bVertical ? RECT{SaturateToInt(static_cast<long long>(rc.right) - rc.left - wid),
                       PixelsOf(m_nSbTop, scale), 0,
                       AddInsets(PixelsOf(m_nSbBottom, scale), corner, 0)}
                : RECT{PixelsOf(m_nSbLeft, scale),
                       SaturateToInt(static_cast<long long>(rc.bottom) - rc.top - wid),
                       AddInsets(PixelsOf(m_nSbRight, scale), corner, 0), 0};
  return ShrinkRect(rc, inset);
}

SPanel::BarSpans SPanel::CalcBarSpans(const SCROLLINFO& si, int nLength, int nArrow) {
  // An inverted range or no length gives all-zero spans, so every part rect comes out empty.
  if (si.nMax < si.nMin || nLength <= 0) return BarSpans{0, 0, 0, 0, 0};
  int arrow = std::max(nArrow, 0);
  int track = std::max(nLength - 2 * arrow, 0);
  if (track == 0) {
    arrow = nLength / 2;  // no room for a track: the arrows share the bar
    track = nLength - 2 * arrow;
  }
  const long long page = si.nPage;
  const long long min = si.nMin;
  // The range counts as at least one page long, so a page bigger than the content gives a
  // full-length thumb.
  const long long maxUsed = std::max<long long>(si.nMax, min + page - 1);
  long long thumb = track;
  // The thumb length is the page's share of the track; page 10 of range 0..99 on a 200-pixel track
  // gives 20.
  if (maxUsed != min + page - 1) thumb = page * track / (maxUsed - min + 1);
  // A track shorter than kMinThumb gets no thumb; otherwise the thumb is never shorter than
  // kMinThumb.
  if (track < kMinThumb) {
    thumb = 0;
  } else if (thumb < kMinThumb) {
    thumb = kMinThumb;
  }
  const long long pos = si.nTrackPos != -1 ? si.nTrackPos : si.nPos;
  const long long steps = static_cast<long long>(si.nMax) - page - min + 1;
  long long start;
  if (steps <= 0) {
    // With nothing to scroll, the thumb sits centred in the track.
    start = arrow + (track - thumb) / 2;
  } else {
    // Measured from min, and kept on the rail for a position outside the range.
    const long long rel = std::min(std::max(pos - min, 0LL), steps);
    // For example, arrows 16, track 200, thumb 20 and position 45 of 90 steps give a start of 16 +
    // 180*45/90 = 106.
    start = arrow + (track - thumb) * rel / steps;
  }
  // The five boundaries tile the bar in order: near arrow, page before, thumb, page after, far
  // arrow.
  return BarSpans{arrow, static_cast<int>(start), static_cast<int>(start + thumb),
                  nLength - arrow, nLength};
}

// For a viewport w by h, content cx by cy and bar width s, decides which bars are needed and fills
// both scroll infos. The returned flags name the bars to show.
int SPanel::FitScrollBars(int w, int h, int cx, int cy, int s, SCROLLINFO& vert,
                          SCROLLINFO& horz) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  // A direction without a bar gets a range and a page equal to the viewport, with position 0.
  auto area = [](SCROLLINFO& si, int length) {
    si.nMin = 0;
    si.nMax = std::max(length - 1, 0);
    si.nPage = static_cast<UINT>(length);
    si.nPos = 0;
  };
  auto bar = [](SCROLLINFO& si, int content, int page) {
    si.nMin = 0;
    si.nMax = std::max(content - 1, 0);
    si.nPage = static_cast<UINT>(std::max(page, 0));
    // A position past the last page comes back to it.
    const int last = std::max(si.nMax + 1 - static_cast<int>(si.nPage), 0);
    si.nPos = std::max(std::min(si.nPos, last), 0);
  };
  vert.fMask = horz.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  // No vertical bar when the content fits the height, either with room left for a horizontal bar's
  // s or because it fits the width too.
  if (h >= cy && (h >= static_cast<long long>(cy) + s || w >= cx)) {
    area(vert, h);
    if (w >= cx) {
      area(horz, w);
      return SSB_NULL;
    }
    bar(horz, cx, w);
    return SSB_HORZ;
  }
  // Otherwise a vertical bar takes s of the width. If the content then overflows the width, both
  // bars show, each page reduced by s.
  if (w - s < cx) {
    bar(vert, cy, h - s);
    bar(horz, cx, w - s);
    return SSB_BOTH;
  }
  bar(vert, cy, h);
  area(horz, w);
  return SSB_VERT;
}

RECT SPanel::GetSbPartRect(BOOL bVertical, int nPart) const {
  const RECT bar = GetScrollBarRect(bVertical);
  if (IsRectEmpty(&bar)) return RECT{0, 0, 0, 0};
  const int length = bVertical ? bar.bottom - bar.top : bar.right - bar.left;
  const BarSpans spans = CalcBarSpans(GetScrollInfo(bVertical), length, GetSbArrowSize());
  int from;
  int to;
  switch (nPart) {
    // The SB_ codes name the parts: near arrow, page area before the thumb, thumb, page area after
    // it, far arrow.
    case SB_LINEUP: from = 0; to = spans.arrowNear; break;
    case SB_PAGEUP: from = spans.arrowNear; to = spans.thumbStart; break;
    case SB_THUMBTRACK: from = spans.thumbStart; to = spans.thumbEnd; break;
    case SB_PAGEDOWN: from = spans.thumbEnd; to = spans.farArrow; break;
    case SB_LINEDOWN: from = spans.farArrow; to = spans.length; break;
    default: return RECT{0, 0, 0, 0};
  }
  // An empty span gives an empty rect, so HitTest and painting skip that part.
  if (to <= from) return RECT{0, 0, 0, 0};
  RECT rc = bar;
  if (bVertical) {
    rc.top = bar.top + from;
    rc.bottom = bar.top + to;
  } else {
    rc.left = bar.left + from;
    rc.right = bar.left + to;
  }
  return rc;
}

RECT SPanel::GetSbRailRect(BOOL bVertical) const {
  const RECT before = GetSbPartRect(bVertical, SB_LINEUP);
  const RECT after = GetSbPartRect(bVertical, SB_LINEDOWN);
  RECT rc = GetScrollBarRect(bVertical);
  if (IsRectEmpty(&rc)) return rc;
  if (bVertical) {
    // The rail runs between the arrows; with no arrows it is the whole bar.
    if (!IsRectEmpty(&before)) rc.top = before.bottom;
    if (!IsRectEmpty(&after)) rc.bottom = after.top;
  } else {
    if (!IsRectEmpty(&before)) rc.left = before.right;
    if (!IsRectEmpty(&after)) rc.right = after.left;
  }
  if (rc.right < rc.left || rc.bottom < rc.top) return RECT{0, 0, 0, 0};
  return rc;
}

RECT SPanel::ThumbRectAt(BOOL bVertical, int nPos) const {
  // The info changes only for this measure and is restored at once, which is why the const method
  // casts away const.
  SCROLLINFO& info = const_cast<SPanel*>(this)->InfoOf(bVertical);
  const SCROLLINFO saved = info;
  info.nPos = nPos;
  info.nTrackPos = -1;
  const RECT rc = GetSbPartRect(bVertical, SB_THUMBTRACK);
  info = saved;
  return rc;
}

int SPanel::HitTest(POINT pt, BOOL* pbVertical) const {
  // Arrows and thumb are tested before the page areas, and the horizontal bar is tried first.
  static const int kOrder[] = {SB_LINEUP, SB_LINEDOWN, SB_THUMBTRACK, SB_PAGEUP, SB_PAGEDOWN};
  for (const BOOL vertical : {FALSE, TRUE}) {
    const RECT bar = GetScrollBarRect(vertical);
    if (!PtInRect(&bar, pt)) continue;
    for (const int part : kOrder) {
      const RECT rc = GetSbPartRect(vertical, part);
      if (!PtInRect(&rc, pt)) continue;
      if (pbVertical != nullptr) *pbVertical = vertical;
      return part;
    }
  }
  return kNoPart;
}

// Returns the area inside the bars, as OnNcCalcSize last computed it.
void SPanel::GetClientRect(LPRECT prect) const { *prect = m_rcClient; }

BOOL SPanel::OnNcHitTest(POINT pt) {
  // During a thumb drag, every point counts as non-client, so OnNcMouseMove keeps driving the
  // drag.
  if (m_nDragSb != SSB_NULL) return TRUE;
  return !PtInRect(&m_rcClient, pt);
}

LRESULT SPanel::OnNcCalcSize(UINT, WPARAM, LPARAM) {
  SWindow::GetClientRect(&m_rcClient);
  const int wid = GetSbWidth();
  // Each bar takes wid from its edge, and the client size never goes negative.
  if (HasScrollBar(TRUE)) m_rcClient.right = std::max(m_rcClient.left, m_rcClient.right - wid);
  if (HasScrollBar(FALSE)) m_rcClient.bottom = std::max(m_rcClient.top, m_rcClient.bottom - wid);
  // Bars that came or went, or took another width, change how the panel looks. A move or a
  // resize that leaves them as they were has asked for its repaint already and changes no
  // look: what was drawn of the panel where it lay stands for when it lies there again (a
  // page laid out anew whenever the area above the pages shows or hides).
  const RECT insets = {m_rcClient.left - m_rcWindow.left, m_rcClient.top - m_rcWindow.top,
                       m_rcWindow.right - m_rcClient.right, m_rcWindow.bottom - m_rcClient.bottom};
  // The first calculation always counts as a change.
  const bool sameBars = m_bInsetsKnown && EqualRect(&insets, &m_rcInsets);
  m_rcInsets = insets;
  m_bInsetsKnown = true;
  // Quiet mode records the insets but repaints nothing.
  if (m_bBarsQuiet) return 0;
  if (sameBars) {
    RepaintMoved();
  } else {
    InvalidateRect(m_rcWindow);
  }
  return 0;
}

// ---- skin, scale, colour -----------------------------------------------------------------

void SPanel::OnColorize(COLORREF cr) {
  // A repeated colour returns early and leaves the skin as it is.
  if (cr == GetColorizeColor()) return;
  SWindow::OnColorize(cr);
  SControlSkin::Colorize(m_pSkinSb, cr);
}

void SPanel::OnScaleChanged(int scale) {
  SWindow::OnScaleChanged(scale);
  ScaleSkin(m_pSkinSb, scale);
  // A new scale can change the bar width, so the client rect is recomputed.
  SSendMessage(WM_NCCALCSIZE);
}

// ---- painting ----------------------------------------------------------------------------

BYTE SPanel::HoldableParts() const {
  // The frame shows the bars, whose hover and press it draws at once.
  const bool bars = HasScrollBar(TRUE) || HasScrollBar(FALSE);
  return HoldableAs(SPanel::ClassName(), bars ? kHeldClient : kHeldWhole);
}

BOOL SPanel::IsBarDisabled(BOOL bVertical) const {
  // A disabled panel disables both bars, whatever their own enable flags say.
  return IsDisabled(TRUE) || !IsScrollBarEnable(bVertical);
}

RECT SPanel::SbPartRect(BOOL bVertical, const SbPartState& part, const RECT* prcThumb) const {
  if (part.rail) return GetSbRailRect(bVertical);
  // While dragging, the thumb is drawn where the cursor put it, not where the position would place
  // it.
  if (part.code == SB_THUMBTRACK && prcThumb != nullptr) return *prcThumb;
  return GetSbPartRect(bVertical, part.code);
}

void SPanel::BarParts(BOOL bVertical, SbPartState parts[4]) const {
  const bool dragged = m_nDragSb == BarBit(bVertical);
  const bool hot = dragged || (m_nHotPart != kNoPart && m_bHotVertical == bVertical);
  // Bars the cursor is not on draw at rest; the hot bar's other parts draw normal.
  const int rest = hot ? kSbNormal : kSbRest;
  auto stateOf = [&](int code) {
    if (dragged) return code == SB_THUMBTRACK ? int{kSbPressed} : rest;
    if (!hot || code != m_nHotPart) return rest;
    return m_bPressed ? int{kSbPressed} : int{kSbHover};
  };
  parts[0] = SbPartState{SB_LINEUP, stateOf(SB_LINEUP), false};
  // The rail stands for both page areas and is drawn as one rect. It comes before the thumb, so
  // the thumb paints on top.
  parts[1] = SbPartState{SB_PAGEDOWN, hot ? int{kSbHover} : int{kSbRest}, true};
  parts[2] = SbPartState{SB_THUMBTRACK, stateOf(SB_THUMBTRACK), false};
  parts[3] = SbPartState{SB_LINEDOWN, stateOf(SB_LINEDOWN), false};
}

void SPanel::DrawBar(IRenderTarget* pRT, BOOL bVertical) {
  if (m_pSkinSb == nullptr) return;
  SbPartState parts[4];
  BarParts(bVertical, parts);
  const RECT* thumb = m_nDragSb == BarBit(bVertical) ? &m_rcDragThumb : nullptr;
  const bool disabled = IsBarDisabled(bVertical) != FALSE;
  for (const SbPartState& part : parts) {
    const RECT rc = SbPartRect(bVertical, part, thumb);
    if (IsRectEmpty(&rc)) continue;
    const int state = disabled ? kSbDisabled : part.state;
    // MakeState packs the part, its state and the direction into the skin's single state value.
    m_pSkinSb->Draw(pRT, &rc, SSkinScrollbar::MakeState(part.code, state, bVertical));
  }
}

void SPanel::InvalidateBar(BOOL bVertical) {
  // Nothing is invalidated without a skin, while hidden, or with the bar hidden.
  if (m_pSkinSb == nullptr || !IsVisible(TRUE) || !HasScrollBar(bVertical)) return;
  const RECT bar = GetScrollBarRect(bVertical);
  if (!IsRectEmpty(&bar)) InvalidateRect(bar);
}

void SPanel::RedrawBar(BOOL bVertical) {
  InvalidateBar(bVertical);
  // Hover, press and drag show at once: the bar is painted now, as any repaint is, with
  // whatever else the same input changed.
  UpdateWindow();
}

void SPanel::OnNcPaint(IRenderTarget* pRT) {
  SWindow::OnNcPaint(pRT);
  if (!IsVisible(TRUE) || m_pSkinSb == nullptr) return;
  for (const BOOL vertical : {FALSE, TRUE}) {
    if (HasScrollBar(vertical)) DrawBar(pRT, vertical);
  }
  if (HasScrollBar(TRUE) && HasScrollBar(FALSE)) {
    RECT rc;
    SWindow::GetClientRect(&rc);
    const int wid = GetSbWidth();
    // The corner square where the two bars meet, wid on a side, is painted on its own.
    rc.left = rc.right - wid;
    rc.top = rc.bottom - wid;
    m_pSkinSb->Draw(pRT, &rc, SSkinScrollbar::MakeState(SSkinScrollbar::kPartCorner, 0, TRUE));
  }
}

void SPanel::ThrottledUpdate() {
  const DWORD now = GetTickCount();
  // Unsigned subtraction keeps the interval right across tick-count wraparound.
  if (now - m_dwUpdateTime < static_cast<DWORD>(m_nUpdateInterval)) return;
  UpdateWindow();
  // The clock restarts only when a repaint actually happened.
  m_dwUpdateTime = now;
}

}  // namespace SWUI
