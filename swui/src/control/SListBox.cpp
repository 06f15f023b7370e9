/*
 * A scrolling list of text rows with optional icons, all sharing one row height. Items live in
 * m_arrItems as owned Item objects. m_iSelItem and m_iHoverItem are indices into it, with -1 for
 * none, and each insert or delete shifts them so they stay on the same items. Row geometry comes
 * from the row height and the vertical scroll origin; the view size is recomputed when the count,
 * height or size changes. Mouse and key selection go through NotifySelChange, which fires a
 * cancellable changing event before the changed event; SetCurSel fires neither.
 */
#include "control/SListBox.h"

#include <algorithm>
#include <climits>

#include "control/SControlSkin.h"
#include "core/EventLBDbClick.h"
#include "core/EventLBSelChanged.h"
#include "core/EventLBSelChanging.h"
#include "core/SAttrParse.h"
#include "res.mgr/SNamedValueGetters.h"
#include "res.mgr/SXmlNoCase.h"

namespace SWUI {

namespace {

// Default backgrounds for the selected and hot rows, handed to m_look; attributes that m_look
// handles can replace them.
constexpr COLORREF kSelBkgnd = 0xFFD19139;
constexpr COLORREF kHotBkgnd = 0x80D19139;

}  // namespace

// The row height defaults to 20 dp and is converted to pixels at the window's scale whenever it is
// read.
SListBox::SListBox()
    : m_itemHeight(20.0f, dp),
      m_look(CR_INVALID, CR_INVALID, kSelBkgnd, kHotBkgnd, CR_INVALID, CR_INVALID) {
  m_dwFlags |= SWF_FOCUSABLE;
  GetEventSet()->AddEvent<EventLBSelChanging>();
  GetEventSet()->AddEvent<EventLBSelChanged>();
  GetEventSet()->AddEvent<EventLBDbClick>();
}

SListBox::~SListBox() = default;

// ---- attributes and items from XML -------------------------------------------------------

HRESULT SListBox::HandleAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                  BOOL bLoading) {
  using P = SAttrParse;
  const SStringW& name = strAttribName;
  HRESULT hr = E_NOTIMPL;
  if (P::IsName(name, L"itemHeight")) {
    const SLayoutSize height = GetNamedDimension(strValue);
    // Every row computation divides by the height.
    if (!height.IsSpecifiedSize() || height.toPixelSize(GetScale()) < 1) return E_FAIL;
    m_itemHeight = height;
    // While loading, OnSize computes the view size later; a change made afterwards resizes the
    // view at once.
    if (!bLoading) UpdateViewSize();
    hr = S_FALSE;
  } else if (P::IsName(name, L"itemSkin") || P::IsName(name, L"iconSkin")) {
    // Both skin attributes use the same lookup; an unknown skin fails and keeps the current one.
    ISkinObj* skin = SControlSkin::Find(strValue, GetScale());
    if (skin == nullptr) return E_FAIL;
    (P::IsName(name, L"itemSkin") ? m_pItemSkin : m_pIconSkin) = skin;
    hr = S_OK;
  } else if (P::IsName(name, L"hotTrack")) {
    m_bHotTrack = P::NonZero(strValue);
    hr = S_FALSE;
  } else {
    // Any other name is offered to the row look. E_NOTIMPL passes it on to SScrollView, while
    // E_FAIL stops here.
    hr = m_look.SetAttribute(name, strValue);
    if (hr == E_FAIL) return E_FAIL;
  }
  if (hr == E_NOTIMPL) return SScrollView::HandleAttribute(strAttribName, strValue, bLoading);
  return AfterAttribute(strAttribName, strValue, bLoading, hr);
}

void SListBox::AddItemsFromXml(pugi::xml_node parent, int defaultIcon) {
  // Only element children named item (in any letter case) under an items child are read. A missing
  // icon uses defaultIcon, and missing data becomes 0.
  const pugi::xml_node items = SXmlNoCase::Child(parent, L"items");
  for (pugi::xml_node item = items.first_child(); item; item = item.next_sibling()) {
    if (item.type() != pugi::node_element || !SXmlNoCase::NameEquals(item.name(), L"item")) {
      continue;
    }
    const pugi::xml_attribute icon = SXmlNoCase::Attribute(item, L"icon");
    const pugi::xml_attribute data = SXmlNoCase::Attribute(item, L"data");
    const SStringW text = GetNamedString(SStringW(SXmlNoCase::Attribute(item, L"text").value()));
    const int image = icon ? SAttrParse::Int(SStringW(icon.value())) : defaultIcon;
    const int value = data ? SAttrParse::Int(SStringW(data.value())) : 0;
    // data goes through UINT, so -1 becomes 4294967295 rather than a negative LPARAM.
    AddString(text, image, static_cast<LPARAM>(static_cast<UINT>(value)));
  }
}

BOOL SListBox::CreateChildren(pugi::xml_node xmlNode) {
  if (!xmlNode) return TRUE;
  AddItemsFromXml(xmlNode, -1);
  const pugi::xml_attribute curSel = SXmlNoCase::Attribute(xmlNode, L"curSel");
  // A missing curSel means -1, no selection. SetCurSel fires no selection events while items are
  // built.
  SetCurSel(curSel ? SAttrParse::Int(SStringW(curSel.value())) : -1);
  return TRUE;
}

BOOL SListBox::OnLanguageChanged() {
  const BOOL result = SScrollView::OnLanguageChanged();
  // Each row's text is retranslated, then the whole list repaints.
  for (const std::unique_ptr<Item>& item : m_arrItems) item->text.TranslateText();
  Invalidate();
  return result;
}

// ---- items -------------------------------------------------------------------------------

int SListBox::AddString(LPCWSTR lpszItem, int nImage, LPARAM lParam) {
  return InsertString(-1, lpszItem, nImage, lParam);
}

int SListBox::InsertString(int nIndex, LPCWSTR lpszItem, int nImage, LPARAM lParam) {
  // Any out-of-range index, including the -1 from AddString, appends. For example, with 3 items,
  // InsertString(7, ...) inserts at 3 and returns 3.
  if (nIndex < 0 || nIndex > GetCount()) nIndex = GetCount();
  std::unique_ptr<Item> item(new Item(this));
  item->text.SetText(SStringW(lpszItem));
  item->nImage = nImage;
  item->lParam = lParam;
  m_arrItems.insert(m_arrItems.begin() + nIndex, std::move(item));
  // Indices at or after the insert point move down one, so they keep naming the same item. For
  // example, selection 2 becomes 3 after an insert at 0.
  if (m_iSelItem >= nIndex) ++m_iSelItem;
  if (m_iHoverItem >= nIndex) ++m_iHoverItem;
  UpdateViewSize();
  return nIndex;
}

BOOL SListBox::DeleteString(int nIndex) {
  if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
  m_arrItems.erase(m_arrItems.begin() + nIndex);
  // A selection or hover on the deleted row is cleared, and later ones move up. For example,
  // selection 4 becomes 3 after deleting 2, while selection 2 becomes -1.
  for (int* index : {&m_iSelItem, &m_iHoverItem}) {
    if (*index == nIndex) {
      *index = -1;
    } else if (*index > nIndex) {
      --*index;
    }
  }
  UpdateViewSize();
  Invalidate();
  return TRUE;
}

void SListBox::DeleteAll() {
  m_arrItems.clear();
  m_iSelItem = -1;
  m_iHoverItem = -1;
  SetViewSize(SIZE{0, 0});
  Invalidate();
}

BOOL SListBox::SetCurSel(int nIndex) {
  // Indices past the end are refused, negatives clear the selection, and choosing the current item
  // returns FALSE. No event fires in any case.
  if (nIndex >= GetCount()) return FALSE;
  if (nIndex < 0) nIndex = -1;
  if (nIndex == m_iSelItem) return FALSE;
  const int old = m_iSelItem;
  m_iSelItem = nIndex;
  // A setter only asks: the rows are painted with the rest of the change. A combo box selects
  // its item while its page is built, and a paint here would show the window half built.
  InvalidateItem(old);
  InvalidateItem(nIndex);
  return TRUE;
}

SStringW SListBox::GetText(int nIndex, BOOL bRawText) const {
  if (nIndex < 0 || nIndex >= GetCount()) return SStringW();
  return m_arrItems[nIndex]->text.GetText(bRawText);
}

LPARAM SListBox::GetItemData(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return 0;
  return m_arrItems[nIndex]->lParam;
}

BOOL SListBox::SetItemData(int nIndex, LPARAM lParam) {
  if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
  m_arrItems[nIndex]->lParam = lParam;
  return TRUE;
}

int SListBox::FindString(int iFindAfter, LPCWSTR pszText) const {
  if (pszText == nullptr) return -1;
  // The search starts after iFindAfter and does not wrap, so -1 searches from the first item. Rows
  // are compared by their raw text.
  for (int i = std::max(iFindAfter + 1, 0); i < GetCount(); ++i) {
    if (m_arrItems[i]->text.GetText(TRUE) == pszText) return i;
  }
  return -1;
}

BOOL SListBox::SetTopIndex(int nIndex) {
  if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
  // Scrolls so that row nIndex is at the top; for example, row 5 at a 20 px height is scroll
  // position 100.
  OnScroll(TRUE, SB_THUMBPOSITION, nIndex * GetItemHeight());
  return TRUE;
}

BOOL SListBox::SetItemHeight(int nIndex, int nHeight) {
  // nIndex only has to name an item: the height applies to every row. It is stored in pixels, so
  // it no longer follows scale changes.
  if (nIndex < 0 || nIndex >= GetCount() || nHeight < 1) return FALSE;
  m_itemHeight.SetSize(static_cast<float>(nHeight), px);
  UpdateViewSize();
  Invalidate();
  return TRUE;
}

int SListBox::GetItemHeight() const {
  // At least 1, so the divisions by the row height never divide by zero.
  return std::max(m_itemHeight.toPixelSize(GetScale()), 1);
}

// ---- geometry ----------------------------------------------------------------------------

void SListBox::UpdateViewSize() {
  const RECT rc = GetClientRect();
  // Computed in 64 bits and capped at INT_MAX, so a huge count cannot overflow the view height.
  const long long total = static_cast<long long>(GetItemHeight()) * GetCount();
  const int height = static_cast<int>(std::min<long long>(total, INT_MAX));
  int width = rc.right - rc.left;
  // When the rows are taller than the client area, the scroll bar's width is taken off the view
  // width.
  if (height > rc.bottom - rc.top) width -= GetSbWidth();
  SetViewSize(SIZE{std::max(width, 0), height});
}

// The first row is the one under the scroll origin. The count covers the client height rounded up,
// plus one for a row partly cut at the top. For example, with height 20, origin 30 and client 100:
// first is 1, rows is (100 + 19) / 20 + 1 = 6.
void SListBox::GetPaintRows(int* pFirst, int* pRows) const {
  const int h = GetItemHeight();
  const RECT rc = GetClientRect();
  *pFirst = m_ptOrigin.y / h;
  *pRows = (rc.bottom - rc.top + h - 1) / h + 1;
}

RECT SListBox::GetItemRect(int iItem) const {
  const int h = GetItemHeight();
  const RECT rc = GetClientRect();
  // Rows are laid out from the client top and shifted up by the scroll origin; the result may lie
  // outside the client area.
  const int top = rc.top + iItem * h - m_ptOrigin.y;
  return RECT{rc.left, top, rc.right, top + h};
}

int SListBox::HitTest(POINT pt) const {
  const RECT rc = GetClientRect();
  if (!PtInRect(&rc, pt)) return -1;
  // For example, with client top 0, origin 30, height 20 and a click at y 15: (15 + 30) / 20 = 1.
  // Below the last row, the result is -1.
  const int index = (pt.y + m_ptOrigin.y - rc.top) / GetItemHeight();
  return index < GetCount() ? index : -1;
}

void SListBox::EnsureVisible(int nIndex) {
  if (nIndex < 0 || nIndex >= GetCount()) return;
  const int h = GetItemHeight();
  const RECT rc = GetClientRect();
  // top is the first fully shown row and rows the number of full rows that fit. An item outside
  // them is scrolled to become the first or last full row. For example, h 20, origin 30, client
  // 100 gives rows 2..6; index 9 gives d = (9 - 2 - 5 + 1) * 20 = 60.
  const int top = (m_ptOrigin.y + h - 1) / h;
  const int rows = (rc.bottom - rc.top) / h;
  if (nIndex >= top && nIndex <= top + rows - 1) return;
  const int d = nIndex < top ? (nIndex - top) * h : (nIndex - top - rows + 1) * h;
  OnScroll(TRUE, SB_THUMBPOSITION, GetScrollPos(TRUE) + d - d % h);
}

// ---- painting ----------------------------------------------------------------------------

void SListBox::OnPaint(IRenderTarget* pRT) {
  SPainter painter;
  BeforePaint(pRT, painter);
  int first = 0;
  int rows = 0;
  GetPaintRows(&first, &rows);
  // Only rows within both the paint range and the item count are drawn.
  for (int i = first; i < first + rows && i < GetCount(); ++i) DrawItem(pRT, GetItemRect(i), i);
  AfterPaint(pRT, painter);
}

void SListBox::DrawItem(IRenderTarget* pRT, const RECT& rc, int iItem) {
  if (iItem < 0 || iItem >= GetCount()) return;
  const Item& item = *m_arrItems[iItem];
  const bool selected = iItem == m_iSelItem;
  // The selected row never shows as hot, and a hot row needs hot tracking.
  const bool hot = !selected && iItem == m_iHoverItem && m_bHotTrack;
  const SListItemLook::RowColors colors =
      m_look.ColorsOf(iItem, selected, hot, m_pItemSkin != nullptr);
  m_look.DrawBackground(pRT, rc, colors, m_pItemSkin);
  // The text colour is set only when the look gives one, and is restored after the row.
  const COLORREF crOld = colors.text != CR_INVALID ? pRT->SetTextColor(colors.text) : CR_INVALID;
  m_look.DrawIconText(this, pRT, rc, m_pIconSkin, item.nImage, item.text.GetText(FALSE),
                      GetItemHeight());
  if (crOld != CR_INVALID) pRT->SetTextColor(crOld);
}

void SListBox::RedrawItems(int iItem, int iOther) {
  InvalidateItem(iItem);
  InvalidateItem(iOther);
  // The hover and the selection show at once: both rows in one paint, as any repaint is.
  UpdateWindow();
}

void SListBox::InvalidateItem(int iItem) {
  // Hidden windows, invalid indices and rows outside the paint range are ignored; a row is clipped
  // to the client area before invalidating.
  if (!IsVisible(TRUE) || iItem < 0 || iItem >= GetCount()) return;
  int first = 0;
  int rows = 0;
  GetPaintRows(&first, &rows);
  if (iItem < first || iItem >= first + rows) return;
  RECT rc = GetItemRect(iItem);
  const RECT client = GetClientRect();
  if (IntersectRect(&rc, &rc, &client)) InvalidateRect(rc);
}

// ---- selection, mouse and keys -----------------------------------------------------------

void SListBox::NotifySelChange(int nOldSel, int nNewSel) {
  // Equal indices fire nothing.
  if (nOldSel == nNewSel) return;
  EventLBSelChanging changing(this);
  changing.nNewSel = nNewSel;
  changing.nOldSel = nOldSel;
  changing.bCancel = FALSE;
  FireEvent(changing);
  // A handler that sets bCancel leaves the selection and rows as they were, and no changed event
  // fires.
  if (changing.bCancel) return;
  // A handler may have removed items meanwhile.
  m_iSelItem = nNewSel < GetCount() ? nNewSel : -1;
  // The old and new rows are painted together before the changed event fires.
  RedrawItems(nOldSel, m_iSelItem);
  EventLBSelChanged changed(this);
  changed.nNewSel = m_iSelItem;
  changed.nOldSel = nOldSel;
  FireEvent(changed);
}

void SListBox::OnLButtonDown(UINT nFlags, POINT pt) {
  SWindow::OnLButtonDown(nFlags, pt);
  // Without hot tracking the press selects. With it, the release does, so the hover follows the
  // mouse until then.
  if (m_bHotTrack) return;
  SetHoverItem(HitTest(pt));
  NotifySelChange(m_iSelItem, m_iHoverItem);
}

void SListBox::OnLButtonUp(UINT nFlags, POINT pt) {
  if (m_bHotTrack) {
    SetHoverItem(HitTest(pt));
    NotifySelChange(m_iSelItem, m_iHoverItem);
  }
  SWindow::OnLButtonUp(nFlags, pt);
}

void SListBox::OnLButtonDbClick(UINT, POINT pt) {
  const int hit = HitTest(pt);
  SetHoverItem(hit);
  // The double-click event fires with the hit index (-1 outside the rows) even when a handler
  // cancelled the selection change.
  NotifySelChange(m_iSelItem, hit);
  EventLBDbClick evt(this);
  evt.nCurSel = hit;
  FireEvent(evt);
}

void SListBox::OnMouseMove(UINT, POINT pt) { SetHoverItem(HitTest(pt)); }

void SListBox::SetHoverItem(int iItem) {
  const int old = m_iHoverItem;
  m_iHoverItem = iItem;
  // The hover index is always stored, but rows repaint only under hot tracking, because only then
  // is the hover drawn.
  if (!m_bHotTrack || old == iItem) return;
  RedrawItems(old, iItem);
}

void SListBox::OnKeyDown(UINT nChar, UINT, UINT) {
  // The step starts from the hot item under hot tracking, and is bounded by where it starts.
  const int from = m_bHotTrack && m_iHoverItem != -1 ? m_iHoverItem : m_iSelItem;
  int next;
  // Down stops at the last row and Up at the first. With no selection, Down goes to row 0 and Up
  // does nothing.
  if (nChar == VK_DOWN && from < GetCount() - 1) {
    next = from + 1;
  } else if (nChar == VK_UP && from > 0) {
    next = from - 1;
  } else {
    return;
  }
  const int oldHover = m_iHoverItem;
  const int oldSel = m_iSelItem;
  // Under hot tracking the hover is dropped, so only the keyboard selection is highlighted.
  if (m_bHotTrack) m_iHoverItem = -1;
  // The hover left behind goes in the selection's paint.
  if (oldHover != oldSel && oldHover != next) InvalidateItem(oldHover);
  EnsureVisible(next);
  NotifySelChange(oldSel, next);
  // Every row invalidated above, the old hover included, is painted in this one update.
  UpdateWindow();
}

void SListBox::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Typing in a drop-down list reaches its combo box.
  if (SWindow* owner = GetOwner()) owner->SSendMessage(WM_CHAR, nChar, MAKELPARAM(nRepCnt, nFlags));
}

void SListBox::OnShowWindow(BOOL bShow, UINT nStatus) {
  // A hidden list forgets its hover, so it shows no hot row when it appears again.
  if (!bShow) m_iHoverItem = -1;
  SScrollView::OnShowWindow(bShow, nStatus);
}

void SListBox::OnMouseLeave() {
  SWindow::OnMouseLeave();
  SetHoverItem(-1);
}

void SListBox::OnSize(UINT nType, SIZE size) {
  SScrollView::OnSize(nType, size);
  // A resize changes the client height, and with it whether the scroll bar takes width.
  UpdateViewSize();
}

void SListBox::OnDestroy() {
  // The items are freed before the base class destroys the window.
  DeleteAll();
  SWindow::OnDestroy();
}

}  // namespace SWUI
