/*
 * A focusable control that records the key combination typed while it has focus and shows it as
 * text, with a caret after it. A key-down starts a recording session (m_bInSetting). It resets the
 * accelerator to the default modifiers, keeps any named key, and then recomputes the modifiers
 * from the keys being held. A key-up ends the session once the main key is released, or once
 * nothing is held. UpdateModifier replaces a held modifier set that the rule marks invalid with
 * the default modifiers and fires EventSetHotKey. Every visible change goes through ShowChange,
 * which moves the caret while focused and repaints.
 */
#include "control/SHotKeyCtrl.h"

#include "../core/RenderFactoryUtil.h"
#include "control/EventSetHotKey.h"
#include "core/SAttrParse.h"

namespace SWUI {

namespace {

// The combination flag of each modifier word (index: 1 Alt | 2 Ctrl | 4 Shift).
constexpr WORD kCombOfModifiers[8] = {
    SHotKeyCtrl::kCombNone,      SHotKeyCtrl::kCombAlt,          SHotKeyCtrl::kCombCtrl,
    SHotKeyCtrl::kCombCtrlAlt,   SHotKeyCtrl::kCombShift,        SHotKeyCtrl::kCombShiftAlt,
    SHotKeyCtrl::kCombCtrlShift, SHotKeyCtrl::kCombCtrlShiftAlt,
};

// Text is drawn on one line and centred vertically in the text rectangle; PlaceCaret centres the
// caret vertically in the same rectangle.
constexpr UINT kTextFormat = DT_SINGLELINE | DT_VCENTER;

}  // namespace

SHotKeyCtrl::SHotKeyCtrl() {
  // The control must take focus to receive key messages, and EventSetHotKey is registered so that
  // UpdateModifier's FireEvent has an event to raise.
  m_dwFlags |= SWF_FOCUSABLE;
  m_evtSet.AddEvent<EventSetHotKey>();
}

void SHotKeyCtrl::SetHotKey(WORD wKey, WORD wModifiers) {
  // The key goes in the low word and the modifiers in the high word of the value given to
  // CAccelerator.
  m_accel = CAccelerator(MAKELONG(wKey, wModifiers));
  ShowChange();
}

void SHotKeyCtrl::GetHotKey(WORD& wKey, WORD& wModifiers) const {
  wKey = m_accel.GetKey();
  wModifiers = m_accel.GetModifier();
}

// wInvalidComb is a mask of kComb flags. UpdateModifier replaces any held modifier set whose flag
// is in the mask with wDefaultModifiers. For example, with kCombShift in the mask, holding Shift
// alone records the default modifiers instead.
void SHotKeyCtrl::SetRule(WORD wInvalidComb, WORD wDefaultModifiers) {
  m_wInvalidComb = wInvalidComb;
  m_wInvalidModifier = wDefaultModifiers;
}

HRESULT SHotKeyCtrl::HandleAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                     BOOL bLoading) {
  using P = SAttrParse;
  // Every value is parsed as an integer up front, even for names passed on to SWindow; only the
  // branches below use it.
  const WORD value = static_cast<WORD>(P::Int(strValue));
  HRESULT hr = E_NOTIMPL;
  if (P::IsName(strAttribName, L"hotKey")) {
    // hotKey replaces only the key and combKey only the modifiers, so the two attributes combine
    // in either order. Both return S_OK, the rule attributes S_FALSE, and E_NOTIMPL marks a name
    // this control does not handle.
    m_accel = CAccelerator(MAKELONG(value, m_accel.GetModifier()));
    hr = S_OK;
  } else if (P::IsName(strAttribName, L"combKey")) {
    m_accel = CAccelerator(MAKELONG(m_accel.GetKey(), value));
    hr = S_OK;
  } else if (P::IsName(strAttribName, L"invalidComb")) {
    m_wInvalidComb = value;
    hr = S_FALSE;
  } else if (P::IsName(strAttribName, L"defCombKey")) {
    m_wInvalidModifier = value;
    hr = S_FALSE;
  }
  if (hr == E_NOTIMPL) return SWindow::HandleAttribute(strAttribName, strValue, bLoading);
  return AfterAttribute(strAttribName, strValue, bLoading, hr);
}

int SHotKeyCtrl::OnCreate(LPVOID lpCreateParam) {
  const int result = SWindow::OnCreate(lpCreateParam);
  if (result != 0) return result;
  // Measuring uses a scratch 0 by 0 render target. BeforePaintEx selects this control's font into
  // it, and that font is kept in m_curFont so MeasureText sizes text in the same font.
  SAutoRefPtr<IRenderTarget> rt = RenderFactoryUtil::NewRenderTarget(0, 0);
  // Without a render target the control is still created; m_curFont stays unset.
  if (rt == nullptr) return 0;
  BeforePaintEx(rt);
  IRenderObj* font = rt->GetCurrentObject(OT_FONT);
  if (font != nullptr && font->ObjectType() == OT_FONT) m_curFont = static_cast<IFont*>(font);
  return 0;
}

SIZE SHotKeyCtrl::MeasureText(const SStringW& text) const {
  SIZE size = {0, 0};
  SAutoRefPtr<IRenderTarget> rt = RenderFactoryUtil::NewRenderTarget(0, 0);
  if (rt == nullptr) return size;
  if (m_curFont != nullptr) rt->SelectObject(m_curFont, nullptr);
  rt->MeasureText(text, text.GetLength(), &size);
  return size;
}

void SHotKeyCtrl::PlaceCaret() {
  RECT rc;
  GetTextRect(&rc);
  const SIZE text = MeasureText(m_accel.FormatAccelKey());
  const int caretHeight = MeasureText(SStringW(L"A")).cy;
  // The caret x sits just past the formatted text, and y centres a caret as tall as "A". For
  // example, a rectangle from top 0 to bottom 24 with a glyph height of 16 gives y = 0 + (24 - 16)
  // / 2 = 4.
  SetCaretPos(rc.left + text.cx, rc.top + (rc.bottom - rc.top - caretHeight) / 2);
}

void SHotKeyCtrl::UpdateCaretPosition() {
  if (IsFocused()) PlaceCaret();
}

void SHotKeyCtrl::UpdateModifier() {
  // held indexes kCombOfModifiers, so it depends on the Alt, Ctrl and Shift flags lining up with
  // that table's 1, 2 and 4 index bits.
  const WORD held = static_cast<WORD>((IsKeyDown(VK_MENU) ? CAccelerator::kAlt : 0) |
                                      (IsKeyDown(VK_CONTROL) ? CAccelerator::kCtrl : 0) |
                                      (IsKeyDown(VK_SHIFT) ? CAccelerator::kShift : 0));
  // For example, holding Ctrl and Shift gives index 6, kCombCtrlShift. If that flag is in
  // m_wInvalidComb, the default modifiers are stored instead of the held ones.
  const WORD modifiers = (kCombOfModifiers[held] & m_wInvalidComb) ? m_wInvalidModifier : held;
  m_accel = CAccelerator(MAKELONG(m_accel.GetKey(), modifiers));
  EventSetHotKey evt(this);
  evt.vKey = m_accel.GetKey();
  // The event carries the stored modifiers, which may be the default set rather than what is
  // actually held.
  evt.wModifiers = modifiers;
  FireEvent(evt);
}

void SHotKeyCtrl::ShowChange() {
  UpdateCaretPosition();
  Invalidate();
}

// ---- painting and focus ------------------------------------------------------------------

void SHotKeyCtrl::OnPaint(IRenderTarget* pRT) {
  SPainter painter;
  BeforePaint(pRT, painter);
  RECT rc;
  GetTextRect(&rc);
  const SStringW text = m_accel.FormatAccelKey();
  DrawText(pRT, text, text.GetLength(), &rc, kTextFormat);
  AfterPaint(pRT, painter);
}

void SHotKeyCtrl::OnLButtonDown(UINT nFlags, POINT pt) {
  SWindow::OnLButtonDown(nFlags, pt);
  // A click asks the container to move focus to this control.
  if (m_pContainer != nullptr) m_pContainer->OnSetSwndFocus(m_swnd);
}

void SHotKeyCtrl::OnSetFocus(SwndHandle swndOld) {
  // The caret is 1 pixel wide and as tall as "A" in the measured font. Losing focus only hides it.
  CreateCaret(nullptr, 1, MeasureText(SStringW(L"A")).cy);
  PlaceCaret();
  ShowCaret(TRUE);
  SWindow::OnSetFocus(swndOld);
}

void SHotKeyCtrl::OnKillFocus(SwndHandle swndNew) {
  ShowCaret(FALSE);
  SWindow::OnKillFocus(swndNew);
}

// ---- keys --------------------------------------------------------------------------------

void SHotKeyCtrl::OnKeyDown(UINT nChar, UINT, UINT) {
  if (!m_bInSetting) {
    // The first key of a session clears the previous key and starts from the default modifiers, so
    // a new press replaces the old hotkey rather than adding to it.
    m_accel = CAccelerator(MAKELONG(0, m_wInvalidModifier));
    m_bInSetting = TRUE;
  }
  // Only keys with a name of their own are kept; Shift, Ctrl and Alt have none.
  const WORD key = static_cast<WORD>(nChar);
  if (!CAccelerator::FormatHotkey(key).IsEmpty()) {
    m_accel = CAccelerator(MAKELONG(key, m_accel.GetModifier()));
  }
  UpdateModifier();
  ShowChange();
}

void SHotKeyCtrl::OnKeyUp(UINT nChar, UINT, UINT) {
  if (!m_bInSetting) return;
  // Releasing the main key ends the session and leaves the combination shown as it stands.
  if (nChar == m_accel.GetKey()) {
    m_bInSetting = FALSE;
    return;
  }
  // With no main key yet and no modifier still held, the session ends and the modifiers are
  // recomputed. Otherwise, only the release of Shift, Ctrl or Alt updates the modifiers shown.
  const bool modifierHeld = IsKeyDown(VK_SHIFT) || IsKeyDown(VK_CONTROL) || IsKeyDown(VK_MENU);
  if (m_accel.GetKey() == 0 && !modifierHeld) {
    m_bInSetting = FALSE;
  } else if (nChar != VK_SHIFT && nChar != VK_CONTROL && nChar != VK_MENU) {
    return;
  }
  UpdateModifier();
  ShowChange();
}

LRESULT SHotKeyCtrl::OnSysKeyDown(UINT, WPARAM wParam, LPARAM) {
  // System key messages are handled only while Alt is down, so Alt combinations reach OnKeyDown;
  // others go on to default handling.
  if (!IsKeyDown(VK_MENU)) {
    SetMsgHandled(FALSE);
    return 0;
  }
  OnKeyDown(static_cast<UINT>(wParam), 0, 0);
  return 0;
}

LRESULT SHotKeyCtrl::OnSysKeyUp(UINT, WPARAM wParam, LPARAM) {
  // The release of Alt itself arrives after Alt is already up, so VK_MENU is let through to end or
  // update the session.
  if (wParam != VK_MENU && !IsKeyDown(VK_MENU)) {
    SetMsgHandled(FALSE);
    return 0;
  }
  OnKeyUp(static_cast<UINT>(wParam), 0, 0);
  return 0;
}

}  // namespace SWUI
