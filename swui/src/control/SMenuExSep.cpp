/*
 * Draws a separator row in an extended menu. It is created with the disable flag and state set,
 * reports no size while hidden, and otherwise asks for the fixed width kWidth. Its height comes
 * from the layout's vertical size, or else the skin's height, plus top and bottom margins. It
 * paints only its skin.
 */
#include "control/SMenuExSep.h"

#include "base/PixelMath.h"

#include <algorithm>

namespace SWUI {

SMenuExSep::SMenuExSep(SMenuEx* pOwnerMenu, ISkinObj* pSepSkin)
    : SMenuExItem(pOwnerMenu, pSepSkin) {
  m_dwFlags |= SWF_DISABLE;
  m_dwState |= WndState_Disable;
}

SIZE SMenuExSep::GetDesiredSize(int, int) {
  if (!IsVisible(FALSE)) return SIZE{0, 0};
  ILayoutParam* param = GetLayoutParam();
  int height = 0;
  if (param != nullptr && param->IsSpecifiedSize(Vert)) {
    height = param->GetSpecifiedSize(Vert).toPixelSize(GetScale());
  } else if (m_pBgSkin != nullptr) {
    height = std::max(1, static_cast<int>(m_pBgSkin->GetSkinSize().cy));
  }
  RECT margin;
  m_style.GetMargin(&margin);
  return SIZE{kWidth, AddInsets(height, margin.top, margin.bottom)};
}

BOOL SMenuExSep::OnEraseBkgnd(IRenderTarget* pRT) {
  if (m_pBgSkin != nullptr) {
    const RECT rc = GetClientRect();
    m_pBgSkin->Draw(pRT, &rc, 0);
  }
  return TRUE;
}

}  // namespace SWUI
