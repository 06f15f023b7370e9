/*
 * Checkbox control built on SCheckableWnd, with the check image at the left, vertically centred,
 * and the text after it. A press released inside the window toggles the check. The space key
 * toggles it and also fires the command.
 */
#include "control/SCheckBox.h"

#include "base/PixelMath.h"
#include "control/SControlSkin.h"

namespace SWUI {

namespace {

constexpr int kCheckSkin = 0;
constexpr int kFocusCheckSkin = 2;

}  // namespace

// Builtin skin indices 0 and 2 give the box image and its focus image.
SCheckBox::SCheckBox() : SCheckableWnd(kCheckSkin, kFocusCheckSkin) {}

// Example: a client rect 20 high with a 16-high skin puts the icon 2 pixels down, at the client's
// left edge.
RECT SCheckBox::GetIconRect() const {
  const RECT client = GetClientRect();
  const SIZE skin = SControlSkin::SizeOf(m_pSkin);
  const LONG top = client.top + (client.bottom - client.top - skin.cy) / 2;
  return RECT{client.left, top, client.left + skin.cx, top + skin.cy};
}

// The text rect loses, on its left, the skin's width combined with kIconGap, so the text never
// runs under the icon.
void SCheckBox::GetTextRect(LPRECT prect) const {
  GetClientRect(prect);
  const LONG icon = AddInsets(SControlSkin::SizeOf(m_pSkin).cx, kIconGap, 0);
  *prect = ShrinkRect(*prect, RECT{icon, 0, 0, 0});
}

// A focus skin is drawn over the icon. Only when there is none does the base focus drawing apply.
void SCheckBox::DrawFocus(IRenderTarget* pRT) {
  if (m_pFocusSkin != nullptr) {
    DrawFocusSkin(pRT);
  } else {
    SWindow::DrawFocus(pRT);
  }
}

void SCheckBox::OnLButtonUp(UINT nFlags, POINT pt) {
  // Only a press that started on this control and ends inside m_rcWindow toggles. The base handler
  // runs either way.
  if ((m_dwState & WndState_PushDown) && PtInRect(&m_rcWindow, pt)) Toggle();
  SWindow::OnLButtonUp(nFlags, pt);
}

// Keys other than space are dropped without being passed on.
void SCheckBox::OnKeyDown(UINT nChar, UINT, UINT) {
  if (nChar != VK_SPACE) return;
  Toggle();
  FireCommand();
}

}  // namespace SWUI
