/*
 * Holds the colours and icon and text offsets that one list row is drawn with, set from markup
 * attributes, and draws a row in two steps. A caller first asks ColorsOf for a row's background,
 * text colour and skin state, passes that result to DrawBackground, then draws the cell content
 * with DrawIconText. A colour equal to CR_INVALID, or an offset left invalid, makes the drawing
 * code fall back to the stripe colour, no fill, or a position worked out from the item height.
 */
#include "control/SListItemLook.h"

#include "control/SControlSkin.h"
#include "core/SAttrParse.h"
#include "core/SWindow.h"
#include "res.mgr/SNamedValueGetters.h"

namespace SWUI {

SListItemLook::SListItemLook(COLORREF crItemBg, COLORREF crItemBg2, COLORREF crSelBg,
                             COLORREF crHotBg, COLORREF crText, COLORREF crSelText)
    : m_crItemBg(crItemBg),
      m_crItemBg2(crItemBg2),
      m_crItemSelBg(crSelBg),
      m_crItemHotBg(crHotBg),
      m_crText(crText),
      m_crSelText(crSelText) {
  // All four offsets start invalid, so DrawIconText uses its item-height defaults until an icon-x,
  // icon-y, text-x or text-y attribute sets one.
  for (SLayoutSize* size : {&m_ptIcon[0], &m_ptIcon[1], &m_ptText[0], &m_ptText[1]}) {
    size->SetInvalid();
  }
}

HRESULT SListItemLook::SetAttribute(const SStringW& name, const SStringW& value) {
  using P = SAttrParse;
  struct ColorAttr {
    LPCWSTR name;
    // A pointer to member lets one table and one loop write whichever colour field the attribute
    // name matches.
    COLORREF SListItemLook::*field;
  };
  // The table can be static because member pointers do not depend on the object; the size table
  // below holds this object's field addresses and so is built on each call.
  static const ColorAttr kColors[] = {
      {L"colorItemBkgnd", &SListItemLook::m_crItemBg},
      {L"colorItemBkgnd2", &SListItemLook::m_crItemBg2},
      {L"colorItemSelBkgnd", &SListItemLook::m_crItemSelBg},
      {L"colorItemHotBkgnd", &SListItemLook::m_crItemHotBg},
      {L"colorText", &SListItemLook::m_crText},
      {L"colorSelText", &SListItemLook::m_crSelText},
  };
  for (const ColorAttr& color : kColors) {
    if (!P::IsName(name, color.name)) continue;
    // An empty colour value is refused with E_FAIL and the field keeps its colour; the size
    // attributes have no such check.
    if (value.IsEmpty()) return E_FAIL;
    this->*color.field = GetNamedColor(value);
    return S_OK;  // the rows look otherwise: a repaint
  }
  struct SizeAttr {
    LPCWSTR name;
    SLayoutSize* field;
  };
  const SizeAttr sizes[] = {{L"icon-x", &m_ptIcon[0]},
                            {L"icon-y", &m_ptIcon[1]},
                            {L"text-x", &m_ptText[0]},
                            {L"text-y", &m_ptText[1]}};
  for (const SizeAttr& size : sizes) {
    if (!P::IsName(name, size.name)) continue;
    *size.field = GetNamedDimension(value);
    return S_OK;  // the rows are laid out otherwise: a repaint
  }
  // E_NOTIMPL reports that the name is none of the ten attributes handled here.
  return E_NOTIMPL;
}

SListItemLook::RowColors SListItemLook::ColorsOf(int nRow, bool selected, bool hot,
                                                 bool hasItemSkin) const {
  // Skin state 0 is the plain row; it stays 0 unless the row is selected or hot and an item skin
  // exists.
  RowColors colors = {m_crItemBg, m_crText, 0};
  // Odd rows use the second background only when it is set, so rows 1, 3, 5 stripe while rows 0,
  // 2, 4 keep the first colour.
  if ((nRow & 1) && m_crItemBg2 != CR_INVALID) colors.bg = m_crItemBg2;
  if (!selected && !hot) return colors;
  const COLORREF crMark = selected ? m_crItemSelBg : m_crItemHotBg;
  // With an item skin, selection is skin state 2 and hover state 1, and the stripe colour stays;
  // without one, the selected or hot colour replaces it only when set.
  if (hasItemSkin) {
    colors.skinState = selected ? 2 : 1;
  } else if (crMark != CR_INVALID) {
    colors.bg = crMark;
  }
  // The selected text colour serves hot rows as well as selected ones.
  if (m_crSelText != CR_INVALID) colors.text = m_crSelText;
  return colors;
}

void SListItemLook::DrawBackground(IRenderTarget* pRT, const RECT& rc, const RowColors& colors,
                                   ISkinObj* itemSkin) const {
  // A CR_INVALID background means no fill, leaving only the skin to paint.
  if (colors.bg != CR_INVALID) pRT->FillSolidRect(&rc, colors.bg);
  SControlSkin::DrawState(itemSkin, pRT, rc, colors.skinState);
}

void SListItemLook::DrawIconText(SWindow* wnd, IRenderTarget* pRT, const RECT& rcCell,
                                 ISkinObj* iconSkin, int nImage, const SStringW& text,
                                 int nItemHeight) const {
  const int scale = wnd->GetScale();
  bool iconDrawn = false;
  RECT rcIcon = {0, 0, 0, 0};
  if (nImage != -1 && iconSkin != nullptr) {
    const SIZE size = iconSkin->GetSkinSize();
    // Example: item height 30 with no icon-x gives x = 5; a 16-pixel-tall icon with no icon-y
    // gives y = (30 - 16) / 2 = 7, centring it.
    const int x = m_ptIcon[0].IsSpecifiedSize() ? m_ptIcon[0].toPixelSize(scale) : nItemHeight / 6;
    const int y = m_ptIcon[1].IsSpecifiedSize() ? m_ptIcon[1].toPixelSize(scale)
                                                : (nItemHeight - size.cy) / 2;
    rcIcon =
        RECT{rcCell.left + x, rcCell.top + y, rcCell.left + x + size.cx, rcCell.top + y + size.cy};
    // Whether DrawState reports drawing decides below whether the text is pushed past the icon.
    iconDrawn = SControlSkin::DrawState(iconSkin, pRT, rcIcon, nImage) != FALSE;
  }
  RECT rcText = rcCell;
  if (m_ptText[0].IsSpecifiedSize()) {
    rcText.left = rcCell.left + m_ptText[0].toPixelSize(scale);
  } else if (iconDrawn) {
    // The text starts one sixth of the item height past the icon's right edge; with neither a
    // text-x nor a drawn icon it keeps the cell's left edge.
    rcText.left = rcIcon.right + nItemHeight / 6;
  }
  UINT format = DT_SINGLELINE | DT_VCENTER;
  if (m_ptText[1].IsSpecifiedSize()) {
    rcText.top = rcCell.top + m_ptText[1].toPixelSize(scale);
    // With a text-y offset DT_VCENTER is dropped, so the text's top sits at the offset instead of
    // being centred in the shortened rectangle.
    format = DT_SINGLELINE;
  }
  wnd->DrawText(pRT, text, text.GetLength(), &rcText, format);
}

}  // namespace SWUI
