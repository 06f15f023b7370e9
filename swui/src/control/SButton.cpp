/*
 * A focusable push button with a built-in background skin that fires its command on an
 * accelerator, a keyboard click key or the base's input handling. The accelerator comes from the
 * accel attribute, or from a "(&X)" mnemonic at the end of the text. SetAccel swaps its
 * registration with the container's focus manager. When the state changes between plain and hover,
 * and animation is on, the button registers with the timeline. OnNextFrame then raises
 * m_byAlphaAni until the fade ends, and PaintSkin cross-fades the normal and hover skin states by
 * that value.
 */
#include "control/SButton.h"

#include "control/SControlSkin.h"
#include "core/IAcceleratorMgr.h"
#include "core/SAttrParse.h"

namespace SWUI {

namespace {

// The built-in skin of push buttons.
constexpr int kButtonSkin = 4;

// A missing container gives a null manager, and callers then skip registration.
IAcceleratorMgr* FocusManagerOf(ISwndContainer* container) {
  return container != nullptr ? container->GetFocusManager() : nullptr;
}

// The combination of a text; modifiers without a key (as "ctrl+" gives) are none.
DWORD AccelOf(const SStringW& text) {
  const DWORD acc = CAccelerator::TranslateAccelKey(text);
  return LOWORD(acc) != 0 ? acc : 0;
}

// "alt+X" for a text whose first '(' is followed by '&' and which ends with ')'; empty else.
SStringW MnemonicText(const SStringW& text) {
  const int len = text.GetLength();
  // Only the first '(' counts. For "Save(&S)" the length is 8, the last character is ')', '(' is
  // at 4 and '&' at 5, so the result is "alt+S".
  if (len == 0 || text[len - 1] != L')') return SStringW();
  const int open = text.Find(L'(');
  if (open < 0 || open + 2 >= len || text[open + 1] != L'&') return SStringW();
  SStringW accel(L"alt+");
  accel += text[open + 2];
  return accel;
}

}  // namespace

SButton::SButton() {
  m_pBgSkin = SControlSkin::Builtin(kButtonSkin);
  m_dwFlags |= SWF_FOCUSABLE;
}

HRESULT SButton::HandleAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  if (SAttrParse::IsName(name, L"accel")) {
    SetAccel(AccelOf(value));
    // S_OK is returned when an accelerator was taken, and S_FALSE when the value parsed to none.
    return AfterAttribute(name, value, bLoading, m_accel != 0 ? S_OK : S_FALSE);
  }
  if (SAttrParse::IsName(name, L"animate")) {
    m_bAnimate = SAttrParse::Int(value);
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  if (SAttrParse::IsName(name, L"animateStep")) {
    // Only the low byte is kept, so 300 becomes 44.
    m_byAniStep = static_cast<BYTE>(SAttrParse::Int(value) & 0xFF);
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  // A skin name no pool knows would leave the button without a skin, and so invisible: it is
  // refused and the skin kept. A known name and an empty value are the element's to apply.
  if (SAttrParse::IsName(name, L"skin") && !value.IsEmpty() &&
      SControlSkin::Find(value, GetScale()) == nullptr) {
    return E_FAIL;
  }
  return SWindow::HandleAttribute(name, value, bLoading);
}

BOOL SButton::InitFromXml(pugi::xml_node xmlNode) {
  if (!SWindow::InitFromXml(xmlNode)) return FALSE;
  // A mnemonic found in the text replaces any accelerator set during the base initialisation,
  // because SetAccel unregisters the previous one.
  const SStringW mnemonic = MnemonicText(GetWindowText(TRUE));
  if (!mnemonic.IsEmpty()) {
    const DWORD acc = AccelOf(mnemonic);
    if (acc != 0) SetAccel(acc);
  }
  return TRUE;
}

void SButton::SetAccel(DWORD acc) {
  IAcceleratorMgr* mgr = FocusManagerOf(m_pContainer);
  // The old combination is unregistered before it is replaced, so the manager keeps no entry for
  // it. Without a manager the value is still stored, but nothing is registered.
  if (m_accel != 0 && mgr != nullptr) mgr->UnregisterAccelerator(CAccelerator(m_accel), this);
  m_accel = acc;
  if (m_accel != 0 && mgr != nullptr) mgr->RegisterAccelerator(CAccelerator(m_accel), this);
}

BOOL SButton::OnAcceleratorPressed(const CAccelerator&) {
  // A disabled button reports the accelerator as not handled and fires nothing.
  if (IsDisabled(TRUE)) return FALSE;
  FireCommand();
  return TRUE;
}

// ---- the fade ------------------------------------------------------------------------------

void SButton::OnStateChanged(DWORD dwOldState, DWORD dwNewState) {
  SWindow::OnStateChanged(dwOldState, dwNewState);
  // Any state change cancels a running fade first.
  StopFade();
  // Only the exact changes between 0 and WndState_Hover fade; for example, Hover to Hover|PushDown
  // does not.
  const bool hoverChange = (dwOldState == 0 && dwNewState == WndState_Hover) ||
                           (dwOldState == WndState_Hover && dwNewState == 0);
  // A step of 0 would never reach the end: no fade.
  if (!hoverChange || !m_bAnimate || m_byAniStep == 0 || m_pContainer == nullptr) return;
  // While this button holds the capture, no fade starts.
  if (GetCapture() == m_swnd) return;
  m_byAlphaAni = kFadeStart;
  m_pContainer->RegisterTimelineHandler(this);
}

void SButton::OnNextFrame() {
  m_byAlphaAni = static_cast<WORD>(m_byAlphaAni + m_byAniStep);
  // Once the value passes 254, StopFade resets it to kNoFade, and the invalidate paints the plain
  // state.
  if (m_byAlphaAni > 254) StopFade();
  Invalidate();
}

void SButton::StopFade() {
  if (m_pContainer != nullptr) m_pContainer->UnregisterTimelineHandler(this);
  m_byAlphaAni = kNoFade;
}

// ---- messages ------------------------------------------------------------------------------

void SButton::OnPaint(IRenderTarget* pRT) {
  if (m_pBgSkin == nullptr) return;  // a button without a skin shows nothing, not even text
  RECT rc;
  GetClientRect(&rc);
  PaintSkin(pRT, rc);
  SWindow::OnPaint(pRT);
}

void SButton::PaintSkin(IRenderTarget* pRT, const RECT& rc) {
  if (m_byAlphaAni == kNoFade) {
    SControlSkin::DrawOrNormal(m_pBgSkin, pRT, rc, GetStateIndex());
    return;
  }
  const BYTE skinAlpha = m_pBgSkin->GetAlpha();
  // fade is skinAlpha scaled by m_byAlphaAni/256: with skinAlpha 255 and m_byAlphaAni 128 it is
  // 127. The hover layer is drawn over the normal one with 127 while entering hover, and with
  // 255-127=128 while leaving it, so it grows in or fades out.
  const BYTE fade = static_cast<BYTE>((skinAlpha * m_byAlphaAni) >> 8);
  m_pBgSkin->DrawWithAlpha(pRT, &rc, SkinState_Normal, skinAlpha);
  const BYTE hoverAlpha = (m_dwState & WndState_Hover) ? fade : static_cast<BYTE>(skinAlpha - fade);
  m_pBgSkin->DrawWithAlpha(pRT, &rc, SkinState_Hover, hoverAlpha);
}

void SButton::OnKeyDown(UINT nChar, UINT, UINT) {
  // Keys other than click keys stay unhandled, so they reach other handlers.
  if (!IsClickKey(nChar)) {
    SetMsgHandled(FALSE);
    return;
  }
  ModifyState(WndState_PushDown, 0, TRUE);
}

void SButton::OnKeyUp(UINT nChar, UINT, UINT) {
  if (!IsClickKey(nChar)) {
    SetMsgHandled(FALSE);
    return;
  }
  // A key-up without a matching key-down on this button fires nothing.
  if (!(m_dwState & WndState_PushDown)) return;
  ModifyState(0, WndState_PushDown, TRUE);
  FireCommand();
}

void SButton::OnDestroy() {
  // Every accelerator the manager holds for this button is dropped, not only m_accel.
  if (IAcceleratorMgr* mgr = FocusManagerOf(m_pContainer)) mgr->UnregisterAccelerators(this);
  m_accel = 0;
  StopFade();
  SWindow::OnDestroy();
}

void SButton::OnSize(UINT nType, SIZE size) {
  SWindow::OnSize(nType, size);
  // Resizing cancels a running fade.
  StopFade();
}

SIZE SButton::GetDesiredSize(LPCRECT pRcContainer) {
  const SIZE size = SWindow::GetDesiredSize(pRcContainer);
  const SIZE skin = SControlSkin::SizeOf(m_pBgSkin);
  // A skin with no width or height leaves the base size as it is.
  if (skin.cx == 0 || skin.cy == 0) return size;
  return SControlSkin::WrapContent(this, size, skin);
}

}  // namespace SWUI
