/*
 * Turns a slider bar into a dial by keeping the value, the sweep angle and the dot position in
 * step. TurnToValue derives the sweep and dot from the value. It must run after anything that
 * moves the centre, range, value, included angle or dot radius. Mouse input goes the other way:
 * AimAt turns a point into a sweep and a dot, ValueOfSweep turns the sweep into a clamped value,
 * and TakeAim stores both. Painting draws the optional arc, then the background skin, then the dot
 * or slash pointer from the stored sweep.
 */
#include "controls/ZuRotaryKnob.h"

#include <cmath>

#include "control/SControlSkin.h"
#include "controls/SliderSteps.h"
#include "core/SApplication.h"
#include "core/SAttrParse.h"
#include "core/SMatrix2D.h"
#include "res.mgr/SNamedValueGetters.h"

using namespace SWUI;

namespace {

// The code the knob's own changes are notified with (not carried by the event).
constexpr UINT kNotifyCode = 2;

// Degrees to radians with the class's kPi, the same constant AimAt uses to convert back. 180
// degrees gives kPi.
double Radians(double degrees) { return degrees * ZuRotaryKnob::kPi / 180.0; }

}  // namespace

// ---- attributes and value ----------------------------------------------------------------

HRESULT ZuRotaryKnob::HandleAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                      BOOL bLoading) {
  using P = SAttrParse;
  HRESULT hr = E_NOTIMPL;
  if (P::IsName(strAttribName, L"includedAngle")) {
    float degrees = 0.0f;
    // The gap of the dial: 360 degrees or more would leave no dial to turn over.
    if (!P::Float(strValue, &degrees, P::kWholeText) || !(degrees >= 0.0f && degrees < 360.0f)) {
      return E_FAIL;
    }
    m_fIncludedAngle = degrees;
    // The start is the gap's left end, with 90 degrees pointing straight down. An included angle
    // of 60 puts the start at 120, and the dial runs 300 degrees clockwise to 420, which is 60,
    // the gap's right end.
    m_fStartAngle = 90.0f + m_fIncludedAngle / 2.0f;
    // The start and the span changed, so the pointer is recomputed for the same value.
    TurnToValue();
    hr = S_OK;
  } else if (P::IsName(strAttribName, L"dotSkin")) {
    // A refused skin returns E_FAIL and keeps the previous one.
    if (!SControlSkin::Assign(m_pDotSkin, strValue, GetScale())) return E_FAIL;
    hr = S_OK;
  } else if (P::IsName(strAttribName, L"slashSkin")) {
    if (strValue.IsEmpty()) {
      // Without an image PaintSlash draws nothing.
      m_pSlashImage.Reset();
    } else {
      SApplication* app = SApplication::getSingletonPtr();
      IBitmap* image = app != nullptr ? app->LoadImageByRef(strValue) : nullptr;
      // An unknown reference, or no application, refuses the attribute and keeps the old image.
      if (image == nullptr) return E_FAIL;
      m_pSlashImage.Attach(image);
    }
    hr = S_OK;
  } else if (P::IsName(strAttribName, L"dotRadius")) {
    m_nDotRadius = P::Int(strValue);
    TurnToValue();
    hr = S_OK;
  } else if (P::IsName(strAttribName, L"fgRadius")) {
    // Only PaintArc reads the arc radius, at paint time, so no recompute is needed.
    m_nArcRadius = P::Int(strValue);
    hr = S_OK;
  } else if (P::IsName(strAttribName, L"fgPaintArc")) {
    m_nPaintArc = P::Int(strValue);
    hr = S_OK;
  } else if (P::IsName(strAttribName, L"colorCircle")) {
    m_crCircle = GetNamedColor(strValue);
    hr = S_OK;
  } else if (P::IsName(strAttribName, L"pointertype")) {
    if (strValue == L"pterDot") {
      m_nPointerType = kPointerDot;
    } else if (strValue == L"pterSlash") {
      m_nPointerType = kPointerSlash;
    } else {
      return E_FAIL;
    }
    hr = S_OK;
  }
  // The knob's own attributes end here; only other names reach the slider bar.
  if (hr != E_NOTIMPL) return AfterAttribute(strAttribName, strValue, bLoading, hr);
  hr = SSliderBar::HandleAttribute(strAttribName, strValue, bLoading);
  // The range or the value changed at run time: the pointer follows.
  if (!bLoading && SUCCEEDED(hr)) TurnToValue();
  return hr;
}

void ZuRotaryKnob::OnInitFinished(pugi::xml_node xmlNode) {
  SSliderBar::OnInitFinished(xmlNode);  // the range and the value are settled here
  // Puts the pointer on the settled value.
  TurnToValue();
}

void ZuRotaryKnob::OnColorize(COLORREF cr) {
  SSliderBar::OnColorize(cr);
  if (m_pDotSkin != nullptr) m_pDotSkin->OnColorize(cr);
}

BOOL ZuRotaryKnob::SetValue(int nValue) {
  // Sends no notification, unlike the mouse handlers.
  SProgress::SetValue(nValue);
  TurnToValue();
  return TRUE;
}

int ZuRotaryKnob::SetValueFromPoint(POINT pt) {
  Aim aim;
  // When AimAt rejects the centre, nothing is stored and the old value is returned.
  if (AimAt(pt, &aim)) TakeAim(aim, ValueOfSweep(aim.sweep));
  return m_nValue;
}

// ---- geometry ----------------------------------------------------------------------------

double ZuRotaryKnob::Factor() const {
  // Value per degree. A range of 0..100 over a 300-degree dial gives 1/3.
  return (static_cast<double>(m_nMaxValue) - m_nMinValue) / DialSpan();
}

void ZuRotaryKnob::TurnToValue() {
  // Sweep in degrees from the start. Value 50 in 0..100 with Factor 1/3 gives 150.
  m_fSweepAngle = static_cast<float>((static_cast<double>(m_nValue) - m_nMinValue) / Factor());
  const double angle = Radians(m_fStartAngle + m_fSweepAngle);
  // The dot lies at start plus sweep. Start 120 and sweep 150 give 270, straight up, since y grows
  // downward.
  m_ptDot = DotAt(std::cos(angle), std::sin(angle));
}

POINT ZuRotaryKnob::DotAt(double cosine, double sine) const {
  return POINT{static_cast<LONG>(m_ptCenter.x + cosine * m_nDotRadius),
               static_cast<LONG>(m_ptCenter.y + sine * m_nDotRadius)};
}

bool ZuRotaryKnob::AimAt(POINT pt, Aim* aim) const {
  const int dx = pt.x - m_ptCenter.x;
  const int dy = pt.y - m_ptCenter.y;
  // The centre has no direction, so callers leave the value and pointer unchanged.
  if (dx == 0 && dy == 0) return false;
  const float half = m_fIncludedAngle / 2.0f;
  aim->dot = m_ptDot;
  // Points on an axis are handled on their own. With half 30, a point straight left (180 degrees)
  // gives sweep 60, and straight right gives 240.
  if (dy == 0) {
    aim->dot = DotAt(dx < 0 ? -1.0 : 1.0, 0.0);
    aim->sweep = (dx < 0 ? 90.0f : 270.0f) - half;
    return true;
  }
  if (dx == 0) {
    if (dy < 0) aim->dot = DotAt(0.0, -1.0);  // straight below the dot stays where it was
    aim->sweep = (dy < 0 ? 180.0f : 360.0f) - half;
    return true;
  }
  // atan2 returns -180..180 degrees. Because y grows downward, angles grow clockwise, as the dial
  // does.
  const double t = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
  const double degrees = t * 180.0 / kPi;
  const bool lowerLeft = dx < 0 && dy > 0;
  // The sweep is the point's angle minus the start, wrapped by 360 outside the lower-left
  // quadrant. With half 30 (start 120), a point at 150 gives 30 and one at 45 gives 285. Points in
  // the gap give a sweep below 0 (100 gives -20) or above the span (70 gives 310).
  aim->sweep = static_cast<float>(lowerLeft ? degrees - 90.0 - half : degrees + 270.0 - half);
  if (dx > 0 && dy > 0) {
    // The dot is placed dotRadius out along the direction of the point.
    aim->dot = DotAt(std::cos(t), std::sin(t));
  } else {
    aim->dot = DotAt(-std::cos(kPi - t), std::sin(kPi - t));
  }
  return true;
}

int ZuRotaryKnob::ValueOfSweep(float sweep) const {
  // Truncates toward zero before clamping. Sweep 100 with Factor 1/3 gives 33. A gap sweep of -20
  // clamps to the minimum, and 310 clamps to the maximum.
  const double value = std::trunc(sweep * Factor()) + m_nMinValue;
  if (value <= m_nMinValue) return m_nMinValue;
  if (value >= m_nMaxValue) return m_nMaxValue;
  return static_cast<int>(value);
}

void ZuRotaryKnob::TakeAim(const Aim& aim, int value) {
  // The sweep is stored unclamped, so a gap point leaves it outside 0..span; each painter clamps
  // it.
  m_fSweepAngle = aim.sweep;
  m_ptDot = aim.dot;
  m_nValue = value;
}

void ZuRotaryKnob::OnSize(UINT, SIZE) {
  const RECT client = GetClientRect();
  m_ptCenter = POINT{client.left + (client.right - client.left) / 2,
                     client.top + (client.bottom - client.top) / 2};
  TurnToValue();
  // Passes the size message on so the slider bar handles it too.
  SetMsgHandled(FALSE);
}

// ---- painting ----------------------------------------------------------------------------

BOOL ZuRotaryKnob::OnEraseBkgnd(IRenderTarget* pRT) {
  // The skin is the knob's own paint, drawn over the arc; only a colour lies below.
  if (m_style.GetBkgndColor() != CR_INVALID) {
    const RECT client = GetClientRect();
    pRT->FillSolidRect(&client, m_style.GetBkgndColor());
  }
  return TRUE;
}

void ZuRotaryKnob::OnPaint(IRenderTarget* pRT) {
  SPainter painter;
  BeforePaint(pRT, painter);
  PaintArc(pRT);
  SControlSkin::DrawState(m_pBgSkin, pRT, m_rcWindow, 0);
  if (m_nPointerType == kPointerSlash) {
    PaintSlash(pRT);
  } else {
    // The pointer is drawn last so it stays above the skin and the arc.
    PaintDot(pRT);
  }
  AfterPaint(pRT, painter);
}

void ZuRotaryKnob::PaintArc(IRenderTarget* pRT) {
  // Nothing swept, or arc painting off: no pie.
  if (m_fSweepAngle <= 0.0f || m_nPaintArc == 0) return;
  // A sweep past the span is capped so the pie never enters the gap.
  const float sweep = m_fSweepAngle > DialSpan() ? DialSpan() : m_fSweepAngle;
  IBrush* made = nullptr;
  if (FAILED(pRT->CreateSolidColorBrush(m_crCircle, &made))) return;
  SAutoRefPtr<IBrush> brush;
  brush.Attach(made);
  IRenderObj* old = nullptr;
  pRT->SelectObject(brush, &old);
  const RECT square = {m_ptCenter.x - m_nArcRadius, m_ptCenter.y - m_nArcRadius,
                       m_ptCenter.x + m_nArcRadius, m_ptCenter.y + m_nArcRadius};
  pRT->FillArc(&square, m_fStartAngle, sweep);
  pRT->DrawArc(&square, m_fStartAngle, sweep, TRUE);
  // Restores the previous brush before its reference is dropped.
  pRT->SelectObject(old, nullptr);
  if (old != nullptr) old->Release();
}

void ZuRotaryKnob::PaintDot(IRenderTarget* pRT) {
  if (m_pDotSkin == nullptr) return;
  // Beyond the dial the dot rests at its ends.
  POINT dot = m_ptDot;
  // The gap's right end (90 - half) is the dial's maximum. The start is its mirror across the
  // vertical, hence the negated cosine for the minimum.
  const double end = Radians(90.0 - m_fIncludedAngle / 2.0);
  if (m_fSweepAngle <= 0.0f) {
    dot = DotAt(-std::cos(end), std::sin(end));
  } else if (m_fSweepAngle >= DialSpan()) {
    dot = DotAt(std::cos(end), std::sin(end));
  }
  const SIZE size = m_pDotSkin->GetSkinSize();
  // Centres the skin on the dot.
  const RECT rc = {dot.x - size.cx / 2, dot.y - size.cy / 2, dot.x - size.cx / 2 + size.cx,
                   dot.y - size.cy / 2 + size.cy};
  SControlSkin::DrawState(m_pDotSkin, pRT, rc, 0);
}

void ZuRotaryKnob::PaintSlash(IRenderTarget* pRT) {
  if (m_pSlashImage == nullptr) return;
  float sweep = m_fSweepAngle;
  if (sweep < 0.0f) sweep = 0.0f;
  // Clamped to the dial, like the dot and the arc.
  if (sweep > DialSpan()) sweep = DialSpan();
  const SIZE size = m_pSlashImage->Size();
  const LONG left = m_ptCenter.x - size.cx / 2;
  const LONG top = m_ptCenter.y - size.cy / 2;
  const RECT rc = {left, top, left + size.cx, top + size.cy};
  float old[6];
  if (FAILED(pRT->GetTransform(old))) return;
  // Starts from the current transform, so any transform already set still applies.
  SMatrix2D turn(old[0], old[1], old[2], old[3], old[4], old[5]);
  const float cx = static_cast<float>(m_ptCenter.x);
  const float cy = static_cast<float>(m_ptCenter.y);
  // Turns the image about the knob centre by the pointer's absolute angle. Start 120 and sweep 150
  // turn it 270 degrees.
  turn.Translate(cx, cy).Rotate(m_fStartAngle + sweep).Translate(-cx, -cy);
  if (FAILED(pRT->SetTransform(turn.Data(), nullptr))) return;
  pRT->DrawBitmap(&rc, m_pSlashImage, 0, 0, 0xFF);
  // Restores the saved transform. The earlier returns happen before anything was changed.
  pRT->SetTransform(old, nullptr);
}

// ---- input -------------------------------------------------------------------------------

void ZuRotaryKnob::OnLButtonDown(UINT nFlags, POINT pt) {
  SWindow::OnLButtonDown(nFlags, pt);
  m_bDrag = TRUE;
  // A new press clears any end held by an earlier drag.
  m_hold = kHoldNone;
  // The press moves the pointer to the point at once, then notifies.
  SetValueFromPoint(pt);
  Invalidate();
  m_ptDrag = pt;
  NotifyPos(kNotifyCode, m_nValue);
}

void ZuRotaryKnob::OnMouseMove(UINT, POINT pt) {
  if (!m_bDrag) return;
  Aim aim;
  // The centre gives no direction, so the move is ignored.
  if (!AimAt(pt, &aim)) return;
  const int value = ValueOfSweep(aim.sweep);
  if (m_hold != kHoldNone) {
    // Held at an end until the point gives that end again.
    if (value != (m_hold == kHoldMax ? m_nMaxValue : m_nMinValue)) return;
    m_hold = kHoldNone;
  } else if (m_nValue == m_nMaxValue && value == m_nMinValue) {
    m_hold = kHoldMax;  // across the gap from the maximum: no jump to the minimum
    return;
  } else if (m_nValue == m_nMinValue && value == m_nMaxValue) {
    m_hold = kHoldMin;
    return;
  }
  const int old = m_nValue;
  TakeAim(aim, value);
  Invalidate();
  // Redraws even when the value stays the same, since the sweep and dot still move; only a real
  // change captures and notifies.
  if (m_nValue == old) return;
  SetCapture();
  NotifyPos(kNotifyCode, m_nValue);
}

void ZuRotaryKnob::OnLButtonUp(UINT nFlags, POINT pt) {
  m_bDrag = FALSE;
  // Ends the drag and drops any held end before the base handler ends the press.
  m_hold = kHoldNone;
  Invalidate();
  SWindow::OnLButtonUp(nFlags, pt);
}

BOOL ZuRotaryKnob::OnMouseWheel(UINT, short zDelta, POINT) {
  // The wheel and the keys share SliderSteps with the application slider.
  SliderSteps::Wheel(this, zDelta);
  return TRUE;
}

void ZuRotaryKnob::OnKeyDown(UINT nChar, UINT, UINT) {
  // Keys SliderSteps does not take go on to the next handler.
  if (!SliderSteps::Key(this, nChar)) SetMsgHandled(FALSE);
}
