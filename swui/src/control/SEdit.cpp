/*
 * Shows a cue text in its own color over an empty, unfocused edit. Attributes set the cue's text
 * and color, and a language change retranslates it. Painting draws the cue after the base control
 * has painted. A focus change repaints the box when a cue exists and there is no text, so the cue
 * appears or vanishes.
 */
#include "control/SEdit.h"

#include "base/PixelMath.h"
#include "core/SAttrParse.h"
#include "res.mgr/SNamedValueGetters.h"

namespace SWUI {

SEdit::SEdit() : m_strCue(this) {
  m_fFlags &= ~REF_RICH;
  m_fFlags |= REF_AUTOSEL;
}

HRESULT SEdit::HandleAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  if (SAttrParse::IsName(name, L"cueText")) {
    m_strCue.SetText(GetNamedString(value));
    return S_OK;
  }
  if (SAttrParse::IsName(name, L"cueColor")) {
    // An empty color value is refused with E_FAIL rather than read as a color.
    if (value.IsEmpty()) return E_FAIL;
    m_crCue = GetNamedColor(value);
    return S_OK;
  }
  return SRichEdit::HandleAttribute(name, value, bLoading);
}

BOOL SEdit::OnLanguageChanged() {
  const BOOL result = SRichEdit::OnLanguageChanged();
  m_strCue.TranslateText();
  return result;
}

BOOL SEdit::IsCueShown() {
  // The cue needs all three conditions: a non-empty cue, no focus and no text, so typing or
  // focusing hides it.
  return !m_strCue.GetText(FALSE).IsEmpty() && !IsFocused() && GetWindowTextLength() == 0;
}

void SEdit::OnPaint(IRenderTarget* pRT) {
  SRichEdit::OnPaint(pRT);
  if (!IsCueShown()) return;
  // The cue is drawn after the base paint so it lies over the empty content. It uses the client
  // rectangle shrunk by the scaled inset and is centred vertically on one line.
  RECT rc = ShrinkRect(GetClientRect(), ScaledInset());
  SPainter painter;
  BeforePaint(pRT, painter);
  const COLORREF oldColor = pRT->SetTextColor(m_crCue);
  const SStringW cue = m_strCue.GetText(FALSE);
  pRT->DrawText(cue, cue.GetLength(), &rc, DT_SINGLELINE | DT_VCENTER);
  pRT->SetTextColor(oldColor);
  AfterPaint(pRT, painter);
}

void SEdit::OnSetFocus(SwndHandle swndOld) {
  SRichEdit::OnSetFocus(swndOld);
  if (!m_strCue.GetText(FALSE).IsEmpty() && GetWindowTextLength() == 0) Invalidate();
}

void SEdit::OnKillFocus(SwndHandle swndNew) {
  SRichEdit::OnKillFocus(swndNew);
  if (!m_strCue.GetText(FALSE).IsEmpty() && GetWindowTextLength() == 0) Invalidate();
}

}  // namespace SWUI
