/*
 * Makes a check box or radio box (both instantiated at the end) show a text, tooltip and text
 * colour that follow its check state. Each pair keeps one value for unchecked (1) and one for
 * checked (2), and a multi flag turns the pair on. ApplyCheckState writes the current state's
 * values into the window. It runs when the check bit changes and when an attribute that affects
 * the shown state is set.
 */
#include "controls/ZuCheckable.h"

#include "control/SCheckBox.h"
#include "control/SControlSkin.h"
#include "control/SRadioBox.h"
#include "core/SAttrParse.h"
#include "res.mgr/SNamedValueGetters.h"

using namespace SWUI;

template <class Base>
ZuCheckable<Base>::ZuCheckable()
    : m_strText1(this), m_strText2(this), m_strTip1(this), m_strTip2(this) {
  this->m_style.SetAttribute(L"align", L"center", TRUE);
  this->m_dwFlags |= SWF_FOCUSABLE;
  // The bases' built-in focus skins are drawn to fit their check icon: stretched over a whole
  // button they made a dark smudge that vanished on dark and chosen fills. Without a focus
  // skin of the layout's own, the button shows the framework's focus frame.
  this->m_pFocusSkin = nullptr;
}

template <class Base>
HRESULT ZuCheckable<Base>::HandleAttribute(const SStringW& name, const SStringW& value,
                                           BOOL bLoading) {
  using P = SAttrParse;
  // Values for the state that is not shown are only stored; they appear at the next change of the
  // check state.
  const BOOL checked = this->IsChecked();
  struct Flag {
    LPCWSTR name;
    int ZuCheckable::*field;
  };
  static const Flag kFlags[] = {{L"autoCheck", &ZuCheckable::m_nAutoCheck},
                                {L"multitext", &ZuCheckable::m_nMultiText},
                                {L"multitip", &ZuCheckable::m_nMultiTip},
                                {L"multicolor", &ZuCheckable::m_nMultiColor}};
  for (const Flag& flag : kFlags) {
    if (!P::IsName(name, flag.name)) continue;
    this->*flag.field = P::Bool(value);
    // Setting a multi flag applies the current state at once; autoCheck changes no shown value.
    if (flag.field != &ZuCheckable::m_nAutoCheck) ApplyCheckState(checked);
    return this->AfterAttribute(name, value, bLoading, S_FALSE);
  }
  struct Text {
    LPCWSTR name;
    STrText ZuCheckable::*field;
    BOOL checked;
    bool tip;
  };
  static const Text kTexts[] = {{L"text1", &ZuCheckable::m_strText1, FALSE, false},
                                {L"text2", &ZuCheckable::m_strText2, TRUE, false},
                                {L"tip1", &ZuCheckable::m_strTip1, FALSE, true},
                                {L"tip2", &ZuCheckable::m_strTip2, TRUE, true}};
  for (const Text& text : kTexts) {
    if (!P::IsName(name, text.name)) continue;
    (this->*text.field).SetText(GetNamedString(value));
    const int multi = text.tip ? m_nMultiTip : m_nMultiText;
    // The ! on both sides compares them as booleans, since checked may be any non-zero BOOL: text1
    // and tip1 show when unchecked, text2 and tip2 when checked.
    if (multi != 0 && !text.checked == !checked) {
      const SStringW raw = (this->*text.field).GetText(TRUE);
      if (text.tip) {
        this->SetToolTipText(raw);
      } else {
        this->SetWindowText(raw);
      }
    }
    return this->AfterAttribute(name, value, bLoading, S_FALSE);
  }
  const bool isColor1 = P::IsName(name, L"colortext1");
  if (isColor1 || P::IsName(name, L"colortext2")) {
    (isColor1 ? m_crText1 : m_crText2) = GetNamedColor(value);
    // colortext1 belongs to the unchecked state and colortext2 to the checked one. Only the shown
    // colour updates the style and answers S_OK; any other answers S_FALSE.
    const bool shown = m_nMultiColor != 0 && isColor1 == !checked;
    if (shown) ApplyCheckState(checked);
    return this->AfterAttribute(name, value, bLoading, shown ? S_OK : S_FALSE);
  }
  return Base::HandleAttribute(name, value, bLoading);
}

template <class Base>
SStringW ZuCheckable<Base>::GetStateText(BOOL checked, BOOL bRaw) const {
  return (checked ? m_strText2 : m_strText1).GetText(bRaw);
}

template <class Base>
SStringW ZuCheckable<Base>::GetStateTip(BOOL checked, BOOL bRaw) const {
  return (checked ? m_strTip2 : m_strTip1).GetText(bRaw);
}

template <class Base>
void ZuCheckable<Base>::ApplyCheckState(BOOL checked) {
  if (m_nMultiText != 0) this->SetWindowText(GetStateText(checked, TRUE));
  if (m_nMultiTip != 0) this->SetToolTipText(GetStateTip(checked, TRUE));
  if (m_nMultiColor != 0) {
    this->m_style.SetTextColor(SwndStyle::kStateNormal, checked ? m_crText2 : m_crText1);
    this->Invalidate();
  }
}

template <class Base>
void ZuCheckable<Base>::OnStateChanged(DWORD dwOldState, DWORD dwNewState) {
  Base::OnStateChanged(dwOldState, dwNewState);
  if ((dwOldState ^ dwNewState) & WndState_Check) {
    ApplyCheckState((dwNewState & WndState_Check) != 0);
  }
}

template <class Base>
void ZuCheckable<Base>::GetTextRect(LPRECT prect) const {
  // Uses SWindow's text rectangle, bypassing the one Base computes.
  SWindow::GetTextRect(prect);
}

template <class Base>
void ZuCheckable<Base>::DrawFocus(IRenderTarget* pRT) {
  // With no focus skin, since the constructor clears the built-in one, the framework's focus frame
  // is drawn. Otherwise the skin is stretched over the client rectangle in state 0.
  if (this->GetFocusSkin() == nullptr) {
    SWindow::DrawFocus(pRT);
    return;
  }
  SControlSkin::DrawState(this->GetFocusSkin(), pRT, this->GetClientRect(), 0);
}

template <class Base>
SIZE ZuCheckable<Base>::GetDesiredSize(LPCRECT pRcContainer) {
  const SIZE skin = SControlSkin::SizeOf(this->GetIconSkin());
  // A skin with zero width or height falls back to Base's sizing; otherwise SWindow's content size
  // is wrapped around the skin's size.
  if (skin.cx == 0 || skin.cy == 0) return Base::GetDesiredSize(pRcContainer);
  return SControlSkin::WrapContent(this, SWindow::GetDesiredSize(pRcContainer), skin);
}

template <class Base>
BOOL ZuCheckable<Base>::OnLanguageChanged() {
  // All four state strings are translated again before Base handles its own texts.
  for (STrText* text : {&m_strText1, &m_strText2, &m_strTip1, &m_strTip2}) text->TranslateText();
  return Base::OnLanguageChanged();
}

template <class Base>
void ZuCheckable<Base>::OnPaint(IRenderTarget* pRT) {
  // The icon skin fills the client rectangle in the current draw state, beneath SWindow's painting
  // rather than Base's.
  SControlSkin::DrawState(this->GetIconSkin(), pRT, this->GetClientRect(), this->GetDrawState());
  SWindow::OnPaint(pRT);
}

template class ZuCheckable<SCheckBox>;
template class ZuCheckable<SRadioBox>;
