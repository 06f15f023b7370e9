/*
 * Turns wheel notches and the Up, Down and Return keys into EventEditValueChanging step requests
 * of +1, -1 or 0, while the base edit keeps its ordinary editing. Keys pass through the base
 * edit's handling first and the step follows; the wheel fires only the step. A focus skin,
 * rescaled with the element, is painted beneath the text while the edit has focus.
 */
#include "controls/SEdit2.h"

#include "control/SControlSkin.h"
#include "controls/EventEditValueChanging.h"
#include "core/SAttrParse.h"

using namespace SWUI;

SEdit2::SEdit2() {
  GetEventSet()->AddEvent<EventEditValueChanging>();
}

HRESULT SEdit2::HandleAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  if (SAttrParse::IsName(name, L"focusSkin")) {
    // A focusSkin value that Assign rejects fails the attribute with E_FAIL and skips
    // AfterAttribute.
    if (!SControlSkin::Assign(m_pFocusSkin, value, GetScale())) return E_FAIL;
    return AfterAttribute(name, value, bLoading, S_OK);
  }
  return SEdit::HandleAttribute(name, value, bLoading);
}

void SEdit2::OnScaleChanged(int scale) {
  SEdit::OnScaleChanged(scale);
  // The base edit rescales first, then the focus skin follows the same scale.
  ScaleSkin(m_pFocusSkin, scale);
}

void SEdit2::FireStep(int step) {
  EventEditValueChanging evt(this);
  evt.step = step;
  FireEvent(evt);
}

void SEdit2::OnPaint(IRenderTarget* pRT) {
  if (IsFocused()) {
    if (m_pFocusSkin != nullptr) {
      // Drawn before the base paint, so the text lands on top of the skin.
      SControlSkin::DrawState(m_pFocusSkin, pRT, GetClientRect(), 0);
    } else {
      DrawFocus(pRT);
    }
  }
  SEdit::OnPaint(pRT);
}

BOOL SEdit2::OnWheelMsg(WPARAM wParam, LRESULT& lResult) {
  // A delta of 0 counts as a step down. The step is all a notch does: the edit keeps the
  // wheel, so the view around it does not scroll as well.
  FireStep(GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? 1 : -1);
  lResult = 0;
  return TRUE;
}

BOOL SEdit2::OnKeyDownMsg(WPARAM wParam, LPARAM lParam, LRESULT& lResult) {
  // The caret and text have already changed when the step fires, and the base answer is returned
  // unchanged whatever the step does.
  const BOOL handled = SEdit::ProcessSwndMessage(WM_KEYDOWN, wParam, lParam, lResult);
  switch (wParam) {
    case VK_UP: FireStep(1); break;
    case VK_DOWN: FireStep(-1); break;
    case VK_RETURN:
      // With ES_WANTRETURN, Return belongs to the edit and asks for no step.
      if (!(GetStyleBits() & ES_WANTRETURN)) FireStep(0);
      break;
    default: break;
  }
  return handled;
}

// EM_SETSEL with 0 and -1 selects the whole text.
void SEdit2::OnLButtonDblClk(UINT, POINT) { SSendMessage(EM_SETSEL, 0, -1); }
