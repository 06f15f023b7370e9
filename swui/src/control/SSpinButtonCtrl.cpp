/*
 * Implements a two-arrow spin control that holds an integer value, changes it by a fixed step and
 * writes it as text into a sibling window named as its buddy. A press picks the arrow under the
 * point, steps once and starts a repeat timer; each tick steps again in whichever direction the
 * cursor is over, until button up or loss of capture kills the timer. Every change of value goes
 * through OnValueChanged, which fires EventSpinValue2String so a handler can rewrite the text
 * before the buddy gets it. Painting splits the client area into two halves and gives the
 * control's state to the arrow being acted on.
 */
#include "control/SSpinButtonCtrl.h"

#include "control/EventSpinValue2String.h"
#include "control/SControlSkin.h"
#include "core/SAttrParse.h"
#include "res.mgr/SNamedValueGetters.h"

namespace SWUI {

namespace {

constexpr int kSkinSpinDown = 32;
constexpr int kSkinSpinUp = 33;
// One timer id shared by SetTimer, KillTimer and the check in OnTimer; ticks of any other id are
// passed on unhandled.
constexpr char kRepeatTimer = 1;
// Holding an arrow steps once on the press and then once per tick of this interval.
constexpr UINT kRepeatMs = 200;

// The other arrow shows a press as hover only.
int OtherArrowState(int state) { return state == SkinState_PushDown ? SkinState_Hover : state; }

}  // namespace

SSpinButtonCtrl::SSpinButtonCtrl()
    : m_pUpSkin(SControlSkin::Builtin(kSkinSpinUp)),
      m_pDownSkin(SControlSkin::Builtin(kSkinSpinDown)) {
  // Registered here so that the FireEvent in OnValueChanged reaches subscribers.
  m_evtSet.AddEvent<EventSpinValue2String>();
}

void SSpinButtonCtrl::SetValue(int nValue) {
  // There is no range check here: a value outside [min, max] is kept and shown until SetRange
  // clamps it, and Step only checks the limit it moves toward.
  m_nValue = nValue;
  OnValueChanged(false);
}

void SSpinButtonCtrl::SetRange(int nMin, int nMax) {
  m_nMin = nMin;
  m_nMax = nMax;
  // The minimum is applied before the maximum, so an inverted range ends at nMax: value 5 with
  // range (10, 3) goes 5 -> 10 -> 3.
  if (m_nValue < m_nMin) m_nValue = m_nMin;
  if (m_nValue > m_nMax) m_nValue = m_nMax;
  OnValueChanged(false);
}

void SSpinButtonCtrl::GetRange(int* pMin, int* pMax) const {
  if (pMin != nullptr) *pMin = m_nMin;
  if (pMax != nullptr) *pMax = m_nMax;
}

HRESULT SSpinButtonCtrl::HandleAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                         BOOL bLoading) {
  using P = SAttrParse;
  HRESULT hr = E_NOTIMPL;
  // Setting min or max here does not clamp the current value, unlike SetRange.
  if (P::IsName(strAttribName, L"max")) {
    m_nMax = P::Int(strValue);
    hr = S_FALSE;
  } else if (P::IsName(strAttribName, L"min")) {
    m_nMin = P::Int(strValue);
    hr = S_FALSE;
  } else if (P::IsName(strAttribName, L"value")) {
    m_nValue = P::Int(strValue);
    // While loading, the buddy is not told; OnCreate announces the value later with bInit set.
    if (!bLoading) OnValueChanged(false);
    hr = S_OK;
  } else if (P::IsName(strAttribName, L"step")) {
    m_nStep = P::Int(strValue);
    hr = S_FALSE;
  } else if (P::IsName(strAttribName, L"circle")) {
    m_bCircle = P::NonZero(strValue);
    hr = S_FALSE;
  } else if (P::IsName(strAttribName, L"buddy")) {
    m_strBuddy = GetNamedString(strValue);
    hr = S_FALSE;
  } else if (P::IsName(strAttribName, L"upskin")) {
    hr = SControlSkin::Assign(m_pUpSkin, strValue, GetScale()) ? S_OK : E_FAIL;
  } else if (P::IsName(strAttribName, L"downSkin")) {
    hr = SControlSkin::Assign(m_pDownSkin, strValue, GetScale()) ? S_OK : E_FAIL;
  }
  // Names none of the branches match fall to the base window; all matched names go through
  // AfterAttribute with their result.
  if (hr == E_NOTIMPL) return SWindow::HandleAttribute(strAttribName, strValue, bLoading);
  return AfterAttribute(strAttribName, strValue, bLoading, hr);
}

SIZE SSpinButtonCtrl::GetDesiredSize(LPCRECT pRcContainer) {
  // Width comes from the down-arrow skin and height fills the container when one is given; a size
  // fixed by the layout overrides either, converted to pixels at the current scale.
  SIZE size = {SControlSkin::SizeOf(m_pDownSkin).cx, kSizeUnknown};
  if (pRcContainer != nullptr) size.cy = pRcContainer->bottom - pRcContainer->top;
  if (m_pLayoutParam != nullptr) {
    const int scale = GetScale();
    if (m_pLayoutParam->IsSpecifiedSize(Horz)) {
      size.cx = m_pLayoutParam->GetSpecifiedSize(Horz).toPixelSize(scale);
    }
    if (m_pLayoutParam->IsSpecifiedSize(Vert)) {
      size.cy = m_pLayoutParam->GetSpecifiedSize(Vert).toPixelSize(scale);
    }
  }
  return size;
}

SWindow* SSpinButtonCtrl::FindBuddy() const {
  if (m_pParent == nullptr || m_strBuddy.IsEmpty()) return nullptr;
  // The buddy is looked up again on each call, so a buddy created or renamed after this control is
  // still found; with no parent or no name there is none.
  return m_pParent->FindChildByName(m_strBuddy, -1);
}

void SSpinButtonCtrl::OnValueChanged(bool bInit) {
  SWindow* buddy = FindBuddy();
  if (buddy == nullptr) return;
  SAutoRefPtr<SWindow> hold(buddy);  // a handler may destroy it
  EventSpinValue2String evt(this);
  evt.bInit = bInit;
  evt.nValue = m_nValue;
  // The default text is the decimal value; whatever text a handler leaves in strValue is what the
  // buddy shows.
  evt.strValue.Format(L"%d", m_nValue);
  FireEvent(evt);
  buddy->SetWindowText(evt.strValue);
}

int SSpinButtonCtrl::OnCreate(LPVOID lpCreateParam) {
  const int result = SWindow::OnCreate(lpCreateParam);
  // The initial value reaches the buddy only when creation succeeded (0), flagged as the first
  // one.
  if (result == 0) OnValueChanged(true);
  return result;
}

int SSpinButtonCtrl::PartFromPoint(POINT pt) const {
  RECT rc;
  GetClientRect(&rc);
  if (!PtInRect(&rc, pt)) return kPartNone;
  // The midpoint row belongs to the up arrow: with top 0 and bottom 20, y 10 is up and y 11 is
  // down.
  return pt.y > rc.top + (rc.bottom - rc.top) / 2 ? kPartDown : kPartUp;
}

void SSpinButtonCtrl::Step() {
  // Widened so that value plus step cannot overflow int before the limit check.
  long long value = m_nValue;
  if (m_iActionPart != kPartDown) {
    value += m_nStep;
    // Wrapping jumps to the opposite limit rather than carrying the overshoot: range 0..10, step
    // 3, value 9 goes to 12, then to 0 with circle or to 10 without.
    if (value > m_nMax) value = m_bCircle ? m_nMin : m_nMax;
  } else {
    value -= m_nStep;
    if (value < m_nMin) value = m_bCircle ? m_nMax : m_nMin;
  }
  m_nValue = static_cast<int>(value);
  OnValueChanged(false);
}

void SSpinButtonCtrl::OnPaint(IRenderTarget* pRT) {
  RECT rcUp;
  GetClientRect(&rcUp);
  RECT rcDown = rcUp;
  // An odd height gives the extra row to the down arrow: height 21 splits into 10 and 11.
  rcUp.bottom = rcDown.top = rcUp.top + (rcUp.bottom - rcUp.top) / 2;
  const int state = GetStateIndex();
  int upState = IsDisabled(TRUE) ? SkinState_Disable : SkinState_Normal;
  int downState = upState;
  if (m_iActionPart == kPartUp) {
    upState = state;
    downState = OtherArrowState(state);
  } else if (m_iActionPart == kPartDown) {
    downState = state;
    upState = OtherArrowState(state);
  }
  SControlSkin::DrawOrNormal(m_pUpSkin, pRT, rcUp, upState);
  SControlSkin::DrawOrNormal(m_pDownSkin, pRT, rcDown, downState);
}

void SSpinButtonCtrl::OnLButtonDown(UINT nFlags, POINT pt) {
  SWindow::OnLButtonDown(nFlags, pt);
  m_iActionPart = PartFromPoint(pt);  // the press decides, not the last move
  Step();
  Invalidate();
  // The timer starts after the first step, so a click steps exactly once and only a held press
  // repeats.
  SetTimer(kRepeatTimer, kRepeatMs);
}

void SSpinButtonCtrl::OnLButtonUp(UINT nFlags, POINT pt) {
  SWindow::OnLButtonUp(nFlags, pt);
  // Both ways a press can end stop the timer, so stepping never outlives the press.
  KillTimer(kRepeatTimer);
  Invalidate();
}

void SSpinButtonCtrl::OnCaptureChanged(SwndHandle swndNew) {
  SWindow::OnCaptureChanged(swndNew);
  KillTimer(kRepeatTimer);
  Invalidate();
}

void SSpinButtonCtrl::OnMouseMove(UINT, POINT pt) {
  // Tracked during a press too: moving onto the other arrow reverses the repeat, and leaving the
  // control (kPartNone) pauses it, because OnTimer skips Step then.
  const int part = PartFromPoint(pt);
  if (part == m_iActionPart) return;
  m_iActionPart = part;
  Invalidate();
}

void SSpinButtonCtrl::OnTimer(char cTimerId) {
  if (cTimerId != kRepeatTimer) {
    // Other timers are left to other handlers.
    SetMsgHandled(FALSE);
    return;
  }
  if (m_iActionPart != kPartNone) Step();
}

}  // namespace SWUI
