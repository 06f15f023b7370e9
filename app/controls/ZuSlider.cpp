/*
 * A slider bar with skinned rail, selection and thumb, a value tip, and a one-step click mode.
 * GetPartRect derives each part's rectangle from the client size, the thumb skin and the value
 * through CalcPartSpan; painting, hover redraws and the tip all use it. A press on the rail jumps,
 * or with slowlyChangeValue steps by one. A drag sets the value from the pointer's offset from the
 * press. One SSimpleToolTip instance is shared by all sliders, and s_tipOwner records which slider
 * shows it.
 */
#include "controls/ZuSlider.h"

#include "control/SControlSkin.h"
#include "controls/SSimpleToolTip.h"
#include "controls/SliderSteps.h"
#include "core/SAttrParse.h"

using namespace SWUI;

namespace {

// The code the slider's own changes are notified with (not carried by the event).
constexpr UINT kNotifyCode = 2;

}  // namespace

// The handle of the slider now showing the shared tip; 0 when none.
SwndHandle ZuSlider::s_tipOwner = 0;

// Drops the tip reference even if OnDestroy never ran. ReleaseValueTip returns at once on a second
// call, because it clears the pointer.
ZuSlider::~ZuSlider() { ReleaseValueTip(); }

HRESULT ZuSlider::HandleAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                  BOOL bLoading) {
  if (SAttrParse::IsName(strAttribName, L"slowlyChangeValue")) {
    // A nonzero value makes a rail press move one step toward the point instead of jumping.
    m_nSlowlyChangeValue = SAttrParse::Int(strValue);
    return AfterAttribute(strAttribName, strValue, bLoading, S_FALSE);
  }
  return SSliderBar::HandleAttribute(strAttribName, strValue, bLoading);
}

// ---- geometry ----------------------------------------------------------------------------

RECT ZuSlider::GetPartRect(int part) const {
  const RECT client = GetClientRect();
  const SIZE thumb = SControlSkin::SizeOf(m_pSkinThumb);
  const bool vertical = m_bVertical != FALSE;
  const int along = vertical ? client.bottom - client.top : client.right - client.left;
  const int across = vertical ? client.right - client.left : client.bottom - client.top;
  // The span gives start and end offsets along the bar, measured from the left, or from the bottom
  // when vertical.
  const PartSpan span = CalcPartSpan(along, vertical ? thumb.cy : thumb.cx, m_bThumbInRail,
                                     m_nMinValue, m_nMaxValue, m_nValue, part);
  ISkinObj* skin = m_pSkinBkgnd;
  if (part == kPartThumb) {
    skin = m_pSkinThumb;
  } else if (part == kPartSel) {
    skin = m_pSkinPos;
  }
  const SIZE size = SControlSkin::SizeOf(skin);
  int thickness = vertical ? size.cx : size.cy;
  if (thickness <= 0) thickness = across;  // no skin (or one without a size): the whole client
  // Centres the part across the bar. A 40-pixel-high horizontal client and a 10-pixel skin give
  // side 15.
  const int side = (across - thickness) / 2;
  if (vertical) {
    // Vertical offsets count up from the bottom, so they are subtracted from client.bottom.
    return RECT{client.left + side, client.bottom - span.end, client.left + side + thickness,
                client.bottom - span.start};
  }
  return RECT{client.left + span.start, client.top + side, client.left + span.end,
              client.top + side + thickness};
}

int ZuSlider::RailOffset(const RECT& rail, POINT pt) const {
  return m_bVertical ? rail.bottom - pt.y : pt.x - rail.left;
}

int ZuSlider::RailLength(const RECT& rail) const {
  return m_bVertical ? rail.bottom - rail.top : rail.right - rail.left;
}

// ---- painting ----------------------------------------------------------------------------

int ZuSlider::SkinState(int states, bool disabled, bool pressed, bool hovered) {
  // Maps the skin's state count to an index. With 2 states, hover and press share state 1. With 3,
  // pressed is 2. With 4, disabled is 3 and takes precedence. Any other count draws state 0. A
  // 4-state skin on a disabled, hovered slider draws state 3.
  switch (states) {
    case 2:
      return pressed || hovered ? 1 : 0;
    case 4:
      if (disabled) return 3;
      [[fallthrough]];
    case 3:
      if (pressed) return 2;
      return hovered ? 1 : 0;
    default:
      return 0;
  }
}

void ZuSlider::DrawPart(IRenderTarget* pRT, ISkinObj* skin, int part, bool pressed,
                        bool hovered) {
  if (skin == nullptr) return;
  const int state = SkinState(skin->GetStates(), IsDisabled(TRUE) != FALSE, pressed, hovered);
  SControlSkin::DrawState(skin, pRT, GetPartRect(part), state);
}

void ZuSlider::OnPaint(IRenderTarget* pRT) {
  SPainter painter;
  BeforePaint(pRT, painter);
  const bool pressed = (m_dwState & WndState_PushDown) != 0;
  const bool hovered = (m_dwState & WndState_Hover) != 0;
  DrawPart(pRT, m_pSkinBkgnd, kPartRailBkgnd, pressed, hovered);
  // No selection is drawn at the minimum.
  if (m_nValue != m_nMinValue) DrawPart(pRT, m_pSkinPos, kPartSel, pressed, hovered);
  // The thumb looks pressed only while dragging and hovered only while the pointer is over it. The
  // rail parts follow the element's state instead.
  DrawPart(pRT, m_pSkinThumb, kPartThumb, m_bDrag != FALSE, m_uHtPrev == kPartThumb);
  if (IsFocused()) DrawFocus(pRT);
  AfterPaint(pRT, painter);
}

// ---- mouse -------------------------------------------------------------------------------

void ZuSlider::OnLButtonDown(UINT nFlags, POINT pt) {
  // The element's own press (focus, capture, pushed look); the slider bar's would jump too.
  SWindow::OnLButtonDown(nFlags, pt);
  const bool onThumb = HitTest(pt) == kPartThumb;
  const RECT rail = GetPartRect(kPartRail);
  const int length = RailLength(rail);
  // A rail without length has no place to jump to: the press only starts a drag.
  const bool jumps = !onThumb && length > 0;
  if (jumps) {
    if (m_nSlowlyChangeValue != 0) {
      // One step toward the press, compared before any clamping.
      const long long range = static_cast<long long>(m_nMaxValue) - m_nMinValue + 1;
      const long long target = range * RailOffset(rail, pt) / length + m_nMinValue;
      // The direction comes from the unclamped target; a target equal to the value steps down.
      SetValue(SliderSteps::Step(m_nValue, target > m_nValue ? 1 : -1, m_nMinValue, m_nMaxValue));
    } else {
      SetValue(ValueAt(RailOffset(rail, pt), length, m_nMinValue));
    }
  }
  Invalidate();
  m_ptDrag = pt;
  // Later moves are measured from this value and press point, so a drag never jumps.
  m_nDragValue = m_nValue;
  m_bDrag = TRUE;
  // A press on the thumb, or on a rail with no length, changes nothing and sends no notification.
  if (jumps) NotifyPos(kNotifyCode, m_nValue);
}

void ZuSlider::OnMouseMove(UINT, POINT pt) {
  if (!m_bDrag) {
    TrackHover(pt);
    return;
  }
  const RECT rail = GetPartRect(kPartRail);
  const int length = RailLength(rail);
  if (length <= 0) return;
  // Up or right is positive; y grows downward, hence the reversed subtraction for vertical bars.
  const int delta = m_bVertical ? m_ptDrag.y - pt.y : pt.x - m_ptDrag.x;
  const int value = ValueAt(delta, length, m_nDragValue);
  // A move that lands on the same value neither redraws nor notifies.
  if (value == m_nValue) return;
  m_nValue = value;
  Invalidate();
  NotifyPos(kNotifyCode, m_nValue);
  ShowValueTip();
}

void ZuSlider::TrackHover(POINT pt) {
  const int part = HitTest(pt);
  // Only entering or leaving the thumb matters; moving between other parts needs no redraw.
  if (part == m_uHtPrev || (part != kPartThumb && m_uHtPrev != kPartThumb)) return;
  InvalidateRect(GetPartRect(kPartThumb));
  m_uHtPrev = part;
  if (part == kPartThumb) {
    ShowValueTip();
  } else {
    HideValueTip();
  }
}

void ZuSlider::OnLButtonUp(UINT nFlags, POINT pt) {
  if (m_bDrag) {
    m_bDrag = FALSE;
    Invalidate();
    HideValueTip();
  }
  // Updates the hover for where the button was released, which shows the tip again over the thumb.
  TrackHover(pt);
  // Releases the capture and drops the pushed look; the slider bar's would track again.
  SWindow::OnLButtonUp(nFlags, pt);
}

void ZuSlider::OnMouseLeave() {
  // A drag keeps its tip beside the thumb: the cursor may leave while it is captured.
  if (!m_bDrag) {
    if (m_uHtPrev == kPartThumb) {
      InvalidateRect(GetPartRect(kPartThumb));
      m_uHtPrev = kPartNone;
    }
    HideValueTip();
  }
  // The hover look of the rail parts ends with the element's hover state.
  SWindow::OnMouseLeave();
}

void ZuSlider::OnCaptureChanged(SWUI::SwndHandle swndNew) {
  SSliderBar::OnCaptureChanged(swndNew);
  // Losing capture, mid-drag or otherwise, hides this slider's tip.
  HideValueTip();
}

// ---- wheel and keys ----------------------------------------------------------------------

BOOL ZuSlider::OnMouseWheel(UINT, short zDelta, POINT) {
  SliderSteps::Wheel(this, zDelta);
  return TRUE;
}

void ZuSlider::OnKeyDown(UINT nChar, UINT, UINT) {
  if (!SliderSteps::Key(this, nChar)) SetMsgHandled(FALSE);
}

// ---- value tip ---------------------------------------------------------------------------

void ZuSlider::ShowValueTip() {
  // A slider without percent display never takes a reference on the tip.
  if (!m_bShowPercent) return;
  if (m_pValueTip == nullptr) {
    m_pValueTip = SSimpleToolTip::GetInstance();
    // One reference per slider on the shared instance, dropped in ReleaseValueTip.
    m_pValueTip->AddRef();
  }
  RECT thumb = GetPartRect(kPartThumb);
  ContainerFrameToHost(thumb);
  if (HWND host = ContainerHostHwnd()) {
    // Maps the thumb rectangle from host coordinates to screen coordinates.
    MapWindowPoints(host, HWND_DESKTOP, reinterpret_cast<POINT*>(&thumb), 2);
  }
  SStringW text;
  text.Format(L"%d", m_nValue);
  const int chars = text.GetLength();
  const int width = thumb.right - thumb.left;
  const int height = thumb.bottom - thumb.top;
  int x = 0;
  int y = 0;
  if (m_bVertical) {
    // The text width is estimated at 6 pixels per character. A vertical slider puts the tip left
    // of the thumb; a horizontal one centres it 10 pixels below. For "42" on a 20-pixel thumb at
    // left 100, x = 100 + (20-12-10)/2 = 99.
    x = thumb.left - 6 * chars - 15;
    y = thumb.top + height / 2 - 11;
  } else {
    x = thumb.left + (width - 6 * chars - 10) / 2;
    y = thumb.bottom + 10;
  }
  m_pValueTip->ShowAt(text, x, y);
  // Marks this slider as the owner, so only it can hide the tip.
  s_tipOwner = m_swnd;
}

void ZuSlider::HideValueTip() {
  // A slider that no longer owns the tip leaves it showing for the slider that took it over.
  if (m_pValueTip == nullptr || s_tipOwner != m_swnd) return;
  m_pValueTip->Show(FALSE);
  s_tipOwner = 0;
}

void ZuSlider::ReleaseValueTip() {
  if (m_pValueTip == nullptr) return;
  // The tip is shared: destroying its window would take it from every other slider.
  HideValueTip();
  m_pValueTip->Release();
  m_pValueTip = nullptr;
}

void ZuSlider::OnDestroy() {
  // Releases early, while the element still exists; the destructor's call then returns at once.
  ReleaseValueTip();
  SetMsgHandled(FALSE);  // on to the element's own destruction
}
