/*
 * Shared base for controls that show a state skin beside their text, such as the checkbox. It
 * holds a state skin and a focus skin, which start as builtin skins chosen by index and can be
 * replaced by the "skin" and "focusSkin" attributes. Paint, colorize, rescale and desired size all
 * run the base SWindow step and then apply it to the skins. The subclass supplies GetIconRect,
 * which places the icon.
 */
#include "control/SCheckableWnd.h"

#include <algorithm>

#include "control/SControlSkin.h"
#include "core/SAttrParse.h"

namespace SWUI {

// Both skins start from the builtin table, so a control shows an image before any attribute
// arrives.
SCheckableWnd::SCheckableWnd(int skinIndex, int focusSkinIndex)
    : m_pSkin(SControlSkin::Builtin(skinIndex)),
      m_pFocusSkin(SControlSkin::Builtin(focusSkinIndex)) {
  // Left alignment is only the default. The third argument is passed as TRUE here, as for every
  // default style set in these files.
  m_style.SetAttribute(L"align", L"left", TRUE);
  m_dwFlags |= SWF_FOCUSABLE;
}

HRESULT SCheckableWnd::HandleAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  const bool isSkin = SAttrParse::IsName(name, L"skin");
  // "skin" and "focusSkin" share one path, which picks the member to write. A value that can't be
  // assigned gives E_FAIL without calling AfterAttribute.
  if (isSkin || SAttrParse::IsName(name, L"focusSkin")) {
    SAutoRefPtr<ISkinObj>& skin = isSkin ? m_pSkin : m_pFocusSkin;
    if (!SControlSkin::Assign(skin, value, GetScale())) return E_FAIL;
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  if (SAttrParse::IsName(name, L"checked")) {
    // "checked" goes through SetCheck rather than setting state bits directly.
    SetCheck(SAttrParse::Bool(value));
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  // Any other name goes to SWindow unchanged.
  return SWindow::HandleAttribute(name, value, bLoading);
}

int SCheckableWnd::GetDrawState() const {
  // -1 signals "no skin", and DrawState is handed it from OnPaint.
  return m_pSkin != nullptr ? SControlSkin::CheckState(m_dwState) : -1;
}

void SCheckableWnd::OnColorize(COLORREF cr) {
  SWindow::OnColorize(cr);
  SControlSkin::Colorize(m_pFocusSkin, cr);
  SControlSkin::Colorize(m_pSkin, cr);
}

// Base first, then both skins at the new scale.
void SCheckableWnd::OnScaleChanged(int scale) {
  SWindow::OnScaleChanged(scale);
  ScaleSkin(m_pFocusSkin, scale);
  ScaleSkin(m_pSkin, scale);
}

// The desired width adds the skin width and kIconGap to the text width, and the height is the
// taller of text and skin. Example: text 50x14 with a 16x16 skin gives (66 + kIconGap) by 16. Both
// the base size and this content size go to WrapContent.
SIZE SCheckableWnd::GetDesiredSize(LPCRECT pRcContainer) {
  const SIZE size = SWindow::GetDesiredSize(pRcContainer);
  const SIZE skin = SControlSkin::SizeOf(m_pSkin);
  const SIZE content = {size.cx + skin.cx + kIconGap, std::max(size.cy, skin.cy)};
  return SControlSkin::WrapContent(this, size, content);
}

// The icon is painted before the base paint draws the text.
void SCheckableWnd::OnPaint(IRenderTarget* pRT) {
  SControlSkin::DrawState(m_pSkin, pRT, GetIconRect(), GetDrawState());
  SWindow::OnPaint(pRT);
}

// The focus skin is drawn in state 0 over the same rect as the check image.
void SCheckableWnd::DrawFocusSkin(IRenderTarget* pRT) {
  SControlSkin::DrawState(m_pFocusSkin, pRT, GetIconRect(), 0);
}

}  // namespace SWUI
