/*
 * A radio button built on the checkable window base, with the icon placed by keyword attributes
 * and checking kept exclusive among siblings of the same class under one parent. When a box goes
 * from unchecked to checked, OnStateChanging finds the sibling that is checked before the new
 * state is stored, and unchecks it with its events muted. A click or a focus gain (except a
 * restored focus) checks the box, and a click never unchecks it.
 */
#include "control/SRadioBox.h"

#include "base/PixelMath.h"
#include "control/SControlSkin.h"
#include "control/SKeyword.h"
#include "core/SAttrParse.h"
#include "core/SMuteEvents.h"

namespace SWUI {

namespace {

constexpr int kRadioSkin = 1;
constexpr int kFocusRadioSkin = 3;

using AlignWord = SKeyword<UINT>;

// The only words iconAlign accepts; any other word makes the attribute fail with E_FAIL.
constexpr AlignWord kAligns[] = {{L"left", SwndStyle::kAlignLeft},
                                 {L"center", SwndStyle::kAlignCenter},
                                 {L"right", SwndStyle::kAlignRight}};
constexpr AlignWord kVAligns[] = {{L"top", SwndStyle::kVAlignTop},
                                  {L"middle", SwndStyle::kVAlignMiddle},
                                  {L"bottom", SwndStyle::kVAlignBottom}};

}  // namespace

SRadioBox::SRadioBox() : SCheckableWnd(kRadioSkin, kFocusRadioSkin) {}

HRESULT SRadioBox::HandleAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  // A checked state read during loading is applied with the box's events muted, so loading fires
  // no check notifications.
  if (SAttrParse::IsName(name, L"checked") && bLoading) {
    SMuteEvents mute(this);
    return SCheckableWnd::HandleAttribute(name, value, bLoading);
  }
  const bool isAlign = SAttrParse::IsName(name, L"iconAlign");
  if (isAlign || SAttrParse::IsName(name, L"iconValign")) {
    const BOOL ok = isAlign ? AlignWord::Parse(kAligns, value, &m_uIconAlign)
                            : AlignWord::Parse(kVAligns, value, &m_uIconVAlign);
    if (!ok) return E_FAIL;
    return AfterAttribute(name, value, bLoading, S_OK);
  }
  return SCheckableWnd::HandleAttribute(name, value, bLoading);
}

SWindow* SRadioBox::GetSelectedSiblingInGroup() {
  if (m_pParent == nullptr) return nullptr;
  for (SWindow* sibling = m_pParent->GetWindow(GSW_FIRSTCHILD); sibling != nullptr;
       sibling = sibling->GetWindow(GSW_NEXTSIBLING)) {
    // The group is every sibling with this class name under the same parent; other checkable
    // classes are not part of it.
    if (sibling->IsClass(ClassName()) && sibling->IsChecked()) return sibling;
  }
  return nullptr;
}

RECT SRadioBox::GetIconRect() const {
  const RECT client = GetClientRect();
  const SIZE skin = SControlSkin::SizeOf(m_pSkin);
  // The icon starts at the left and top; any alignment other than center or right leaves that edge
  // in place.
  RECT rc = {client.left, client.top, 0, 0};
  if (m_uIconAlign == SwndStyle::kAlignCenter) {
    // For example, a client 100 pixels wide with a 16-pixel skin moves the icon right by 42.
    rc.left += (client.right - client.left - skin.cx) / 2;
  } else if (m_uIconAlign == SwndStyle::kAlignRight) {
    rc.left = client.right - skin.cx;
  }
  if (m_uIconVAlign == SwndStyle::kVAlignMiddle) {
    rc.top += (client.bottom - client.top - skin.cy) / 2;
  } else if (m_uIconVAlign == SwndStyle::kVAlignBottom) {
    rc.top = client.bottom - skin.cy;
  }
  rc.right = rc.left + skin.cx;
  rc.bottom = rc.top + skin.cy;
  return rc;
}

void SRadioBox::GetTextRect(LPRECT prect) const {
  GetClientRect(prect);
  const SIZE skin = SControlSkin::SizeOf(m_pSkin);
  // The text area gives up the icon size plus the gap only on the side the icon is anchored to;
  // centred or middle icons take nothing from it.
  const LONG across = AddInsets(skin.cx, kIconGap, 0);
  const LONG down = AddInsets(skin.cy, kIconGap, 0);
  *prect = ShrinkRect(*prect, RECT{m_uIconAlign == SwndStyle::kAlignLeft ? across : 0,
                                   m_uIconVAlign == SwndStyle::kVAlignTop ? down : 0,
                                   m_uIconAlign == SwndStyle::kAlignRight ? across : 0,
                                   m_uIconVAlign == SwndStyle::kVAlignBottom ? down : 0});
}

void SRadioBox::DrawFocus(IRenderTarget* pRT) {
  // The focus skin is used only when it exists, the focus-rect flag is set and the box is
  // focusable; otherwise the base focus drawing is used.
  if (m_pFocusSkin != nullptr && (m_dwFlags & SWF_DRAWFOCUSRECT) && IsFocusable()) {
    DrawFocusSkin(pRT);
  } else {
    SWindow::DrawFocus(pRT);
  }
}

void SRadioBox::OnStateChanging(DWORD dwOldState, DWORD dwNewState) {
  SCheckableWnd::OnStateChanging(dwOldState, dwNewState);
  // Acts only on an unchecked-to-checked change.
  if (!(dwNewState & WndState_Check) || (dwOldState & WndState_Check)) return;
  // Runs before the new state is stored, so the box cannot find itself.
  SWindow* checked = GetSelectedSiblingInGroup();
  if (checked == nullptr) return;
  // Muted so the sibling being unchecked raises no event of its own.
  SMuteEvents mute(checked);
  checked->SetCheck(FALSE);
}

void SRadioBox::OnLButtonUp(UINT nFlags, POINT pt) {
  SWindow::OnLButtonUp(nFlags, pt);
  if (!IsChecked()) SetCheck(TRUE);
}

void SRadioBox::OnSetFocus(UINT, WPARAM, LPARAM lParam) {
  // Focus that is restored (kFocusRestored) leaves the selection alone; any other focus gain
  // checks the box.
  if (lParam != kFocusRestored && !IsChecked()) SetCheck(TRUE);
  Invalidate();
}

}  // namespace SWUI
