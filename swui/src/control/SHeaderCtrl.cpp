// SHeaderCtrl: items, attributes, hit testing and painting. The mouse, the drags and the drag
// picture are in SHeaderCtrlDrag.cpp.
#include "control/SHeaderCtrl.h"

#include <algorithm>

#include "control/EventHeaderClick.h"
#include "control/EventHeaderItemChanged.h"
#include "control/EventHeaderItemChanging.h"
#include "control/EventHeaderItemSwap.h"
#include "control/EventHeaderItemsChanged.h"
#include "control/SControlSkin.h"
#include "core/SAttrParse.h"
#include "core/SLog.h"
#include "res.mgr/SNamedValueGetters.h"
#include "res.mgr/SXmlNoCase.h"

namespace SWUI {

// Starts with the builtin item skin and no sort skin. The five header events are registered here
// so handlers can subscribe before any item exists.
SHeaderCtrl::SHeaderCtrl() : m_pSkinItem(SControlSkin::Builtin(kBuiltinSkin)) {
  m_dwFlags |= SWF_CLIPCLIENT;
  GetEventSet()->AddEvent<EventHeaderClick>();
  GetEventSet()->AddEvent<EventHeaderItemChanging>();
  GetEventSet()->AddEvent<EventHeaderItemChanged>();
  GetEventSet()->AddEvent<EventHeaderItemSwap>();
  GetEventSet()->AddEvent<EventHeaderItemsChanged>();
}

namespace {

// How far beyond the client a caption is still painted whole.
constexpr int kPaintSlack = 1 << 14;

}  // namespace

SHeaderCtrl::~SHeaderCtrl() {
  // Frees a drag picture that is still held if the header goes away during a drag.
  EndDragPicture();
}

// ---- attributes and XML ------------------------------------------------------------------

HRESULT SHeaderCtrl::HandleAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                     BOOL bLoading) {
  using P = SAttrParse;
  const SStringW& name = strAttribName;
  HRESULT hr = E_NOTIMPL;
  // Both skins share one path: the chosen pointer is replaced by the named skin at the current
  // scale. A value that cannot be assigned fails the attribute with E_FAIL.
  if (P::IsName(name, L"itemSkin") || P::IsName(name, L"sortSkin")) {
    SAutoRefPtr<ISkinObj>& skin = P::IsName(name, L"itemSkin") ? m_pSkinItem : m_pSkinSort;
    if (!SControlSkin::Assign(skin, strValue, GetScale())) return E_FAIL;
    hr = S_FALSE;
  } else if (P::IsName(name, L"fixWidth")) {
    m_bFixWidth = P::Int(strValue) != 0;
    hr = S_FALSE;
  } else if (P::IsName(name, L"itemSwapEnable")) {
    m_bItemSwapEnable = P::Int(strValue) != 0;
    hr = S_FALSE;
  } else if (P::IsName(name, L"sortHeader")) {
    m_bSortHeader = P::Int(strValue) != 0;
    hr = S_FALSE;
  }
  // Names not handled here fall through to the window's own attributes, and handled ones pass
  // S_FALSE to AfterAttribute.
  if (hr == E_NOTIMPL) return SWindow::HandleAttribute(strAttribName, strValue, bLoading);
  return AfterAttribute(strAttribName, strValue, bLoading, hr);
}

BOOL SHeaderCtrl::CreateChildren(pugi::xml_node xmlNode) {
  // Items come only from element children named item, matched case-insensitively, under an items
  // child. Without that child the call returns FALSE, and other nodes are skipped.
  const pugi::xml_node items = SXmlNoCase::Child(xmlNode, L"items");
  if (!items) return FALSE;
  for (pugi::xml_node node = items.first_child(); node; node = node.next_sibling()) {
    if (node.type() != pugi::node_element || !SXmlNoCase::NameEquals(node.name(), L"item")) {
      continue;
    }
    SStringW text(node.child_value());
    text.Trim();
    const pugi::xml_attribute width = SXmlNoCase::Attribute(node, L"width");
    // A missing width defaults to 50. A value that does not give a specified size becomes 0 px.
    SLayoutSize size = GetNamedDimension(SStringW(width ? width.value() : L"50"));
    if (!size.IsSpecifiedSize()) size.SetSize(0.0f, px);
    const pugi::xml_attribute data = SXmlNoCase::Attribute(node, L"userData");
    const pugi::xml_attribute sort = SXmlNoCase::Attribute(node, L"sortFlag");
    const pugi::xml_attribute visible = SXmlNoCase::Attribute(node, L"visible");
    // Each item is appended (-1) in document order, with its trimmed text looked up as a named
    // string. sortFlag and userData default to 0.
    const int index =
        InsertItem(-1, GetNamedString(text), size.fSize, size.unit,
                   sort ? static_cast<UINT>(SAttrParse::Int(SStringW(sort.value()))) : 0,
                   data ? SAttrParse::Int(SStringW(data.value())) : 0);
    // Visibility is applied after insertion, to the index InsertItem returned.
    if (visible) m_arrItems[index]->visible = SAttrParse::Int(SStringW(visible.value())) != 0;
  }
  return TRUE;
}

BOOL SHeaderCtrl::OnLanguageChanged() {
  SWindow::OnLanguageChanged();
  for (const ItemPtr& item : m_arrItems) item->text.TranslateText();
  return TRUE;
}

void SHeaderCtrl::OnColorize(COLORREF cr) {
  if (cr == GetColorizeColor()) return;
  SWindow::OnColorize(cr);
  SControlSkin::Colorize(m_pSkinItem, cr);
  SControlSkin::Colorize(m_pSkinSort, cr);
}

void SHeaderCtrl::OnScaleChanged(int scale) {
  SWindow::OnScaleChanged(scale);
  ScaleSkin(m_pSkinItem, scale);
  ScaleSkin(m_pSkinSort, scale);
}

// ---- items -------------------------------------------------------------------------------

int SHeaderCtrl::InsertItem(int iItem, LPCWSTR pszText, float width, SLayoutSizeUnit unit,
                            UINT sortFlag, LPARAM lParam) {
  // Any out-of-range index, including -1, appends at the end.
  if (iItem < 0 || iItem > GetItemCount()) iItem = GetItemCount();
  ItemPtr item(new HeaderItemInfo(this));
  // Negative widths are clamped to 0.
  item->width.SetSize(std::max(width, 0.0f), unit);
  item->text.SetText(SStringW(pszText));
  item->sortFlag = sortFlag;
  item->lParam = lParam;
  // Orders at or after the new one shift up, so starting from empty the orders stay a permutation
  // of 0..n-1. Example: inserting at 1 into orders 0,1,2 makes them 0,2,3, and the new item takes
  // 1.
  item->order = iItem;
  for (const ItemPtr& other : m_arrItems) {
    if (other->order >= iItem) ++other->order;
  }
  m_arrItems.insert(m_arrItems.begin() + iItem, std::move(item));
  Invalidate();
  FireItemsChanged(iItem, true);
  return iItem;
}

int SHeaderCtrl::InsertItem(int iItem, LPCWSTR pszText, int nWidth, UINT sortFlag, LPARAM lParam) {
  return InsertItem(iItem, pszText, static_cast<float>(nWidth), px, sortFlag, lParam);
}

BOOL SHeaderCtrl::GetItem(int iItem, HeaderItemInfo* pItem) const {
  // Only the fields whose SHDI bits are set in the caller's mask are copied.
  if (!IsIndex(iItem) || pItem == nullptr) return FALSE;
  const HeaderItemInfo& item = *m_arrItems[iItem];
  if (pItem->mask & SHDI_WIDTH) pItem->width = item.width;
  if (pItem->mask & SHDI_TEXT) pItem->text = item.text;
  if (pItem->mask & SHDI_SORTFLAG) pItem->sortFlag = item.sortFlag;
  if (pItem->mask & SHDI_LPARAM) pItem->lParam = item.lParam;
  if (pItem->mask & SHDI_ORDER) pItem->order = item.order;
  return TRUE;
}

int SHeaderCtrl::PixelWidth(const HeaderItemInfo& item) const {
  // Hidden items count as 0 wide. Others are scaled to pixels and held within 0..kMaxExtent.
  if (!item.visible) return 0;
  return std::min(std::max(item.width.toPixelSize(GetScale()), 0), kMaxExtent);
}

int SHeaderCtrl::AddWidth(int sum, int width) {
  // The sum is formed in 64 bits and capped at kMaxExtent, so summing many widths cannot overflow
  // int.
  return static_cast<int>(std::min<long long>(static_cast<long long>(sum) + width, kMaxExtent));
}

int SHeaderCtrl::GetItemWidth(int iItem) const {
  // A bad index gives -1.
  return IsIndex(iItem) ? PixelWidth(*m_arrItems[iItem]) : -1;
}

int SHeaderCtrl::GetTotalWidth() const {
  int total = 0;
  for (const ItemPtr& item : m_arrItems) total = AddWidth(total, PixelWidth(*item));
  return total;
}

RECT SHeaderCtrl::GetItemRect(int iItem) const {
  if (!IsIndex(iItem)) return RECT{0, 0, 0, 0};
  RECT rc = GetClientRect();
  int left = 0;
  // The left edge is the capped sum of the widths of the items before this one, with hidden items
  // counting 0. Once that sum reaches kMaxExtent, the item gets zero width.
  for (int i = 0; i < iItem; ++i) left = AddWidth(left, GetItemWidth(i));
  rc.left += left;
  rc.right = rc.left + (AddWidth(left, GetItemWidth(iItem)) - left);
  return rc;
}

SHeaderCtrl* SHeaderCtrl::FindListHeader(SWindow* pList, int nHeight) {
  SHeaderCtrl* header = nullptr;
  for (SWindow* child = pList->GetWindow(GSW_FIRSTCHILD); child != nullptr && header == nullptr;
       child = child->GetWindow(GSW_NEXTSIBLING)) {
    // The first child whose class name matches this class is taken as the header.
    if (child->IsClass(ClassName())) header = dynamic_cast<SHeaderCtrl*>(child);
  }
  // Without a header, a warning naming the list's class and name is logged and null is returned.
  if (header == nullptr) {
    SLog::Printf(LOG_LEVEL_WARN, "swui", __FILE__, __LINE__, "SWUI::SHeaderCtrl::FindListHeader",
                 "%ls \"%ls\" has no header child: it holds no rows or columns",
                 pList->GetObjectClass(), pList->GetName() != nullptr ? pList->GetName() : L"");
    return nullptr;
  }
  SStringW pos;
  pos.Format(L"0,0,-0,%d", nHeight);
  // The found header is given a pos attribute with height nHeight, applied as if during loading.
  header->SetAttribute(SStringW(L"pos"), pos, TRUE);
  return header;
}

void SHeaderCtrl::SetItemSort(int iItem, UINT sortFlag) {
  // An unchanged flag causes no repaint, and a changed one repaints only that item.
  if (!IsIndex(iItem) || m_arrItems[iItem]->sortFlag == sortFlag) return;
  m_arrItems[iItem]->sortFlag = sortFlag;
  RedrawItem(iItem);
}

void SHeaderCtrl::SetItemVisible(int iItem, bool visible) {
  if (!IsIndex(iItem)) return;
  m_arrItems[iItem]->visible = visible;
  Invalidate();
  // The changed event carries the resulting width, which is 0 when the item is now hidden.
  EventHeaderItemChanged evt(this);
  evt.iItem = iItem;
  evt.nWidth = GetItemWidth(iItem);
  FireEvent(evt);
}

bool SHeaderCtrl::IsItemVisible(int iItem) const {
  return IsIndex(iItem) && m_arrItems[iItem]->visible;
}

BOOL SHeaderCtrl::DeleteItem(int iItem) {
  if (!IsIndex(iItem)) return FALSE;
  // The order of the removed item is kept so higher orders can shift down to close the gap.
  const int order = m_arrItems[iItem]->order;
  m_arrItems.erase(m_arrItems.begin() + iItem);
  for (const ItemPtr& other : m_arrItems) {
    if (other->order > order) --other->order;
  }
  // Codes that named items by index mean nothing any more.
  m_dwHitTest = kHitNone;
  m_dwDragTo = kHitNone;
  Invalidate();
  FireItemsChanged(order, false);
  return TRUE;
}

void SHeaderCtrl::DeleteAllItems() {
  m_arrItems.clear();
  m_dwHitTest = kHitNone;
  m_dwDragTo = kHitNone;
  Invalidate();
  // An order of -1 tells listeners that every item went.
  FireItemsChanged(-1, false);
}

void SHeaderCtrl::FireItemsChanged(int order, bool inserted) {
  EventHeaderItemsChanged evt(this);
  evt.iOrder = order;
  evt.bInserted = inserted;
  FireEvent(evt);
}

// ---- hit testing -------------------------------------------------------------------------

DWORD SHeaderCtrl::HitTest(POINT pt) const {
  const RECT rc = GetClientRect();
  if (!PtInRect(&rc, pt)) return kHitNone;
  // Dividers are grabbed within 4 pixels of an edge when sorting is on, else within 2.
  const int margin = m_bSortHeader ? 4 : 2;
  const int count = GetItemCount();
  int left = rc.left;
  const int end = rc.left + kMaxExtent;
  // A divider's column is the last item walked, so a divider after hidden or empty items
  // resizes the column the user sees left of it.
  int walked = 0;
  // Zero-width items, hidden or empty, are skipped, and the walk stops kMaxExtent past the
  // client's left.
  for (int i = 0; i < count && left < end; ++i) {
    const int width = GetItemWidth(i);
    if (width <= 0) continue;
    const int right =
        static_cast<int>(std::min<long long>(static_cast<long long>(left) + width, end));
    // The result packs two indices, low word then high word. Example with margin 2 and two visible
    // 100-wide items from x=0: x=50 gives (0,0); x=99 gives (0,1) at item 0's right edge; x=101
    // also gives (0,1) at item 1's left edge; x=199 gives (1,0xFFFF) because item 1 is last.
    if (pt.x < left + margin) return MAKELONG(walked, i);
    if (pt.x < right - margin) return MAKELONG(i, i);
    if (pt.x < right) return MAKELONG(i, i == count - 1 ? 0xFFFF : i + 1);
    walked = i;
    left = right;
  }
  return kHitNone;
}

BOOL SHeaderCtrl::OnSetCursor(const POINT& pt) {
  if (!m_bFixWidth) {
    // During a drag, the code from the press decides the cursor, so the sizing arrow stays even
    // off the divider.
    const DWORD hit = m_bDragging ? m_dwHitTest : HitTest(pt);
    // Only divider codes get the east-west cursor, and only while widths may change.
    if (hit != kHitNone && !IsItemHover(hit)) {
      ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEWE));
      return TRUE;
    }
  }
  return SWindow::OnSetCursor(pt);
}

// ---- painting ----------------------------------------------------------------------------

void SHeaderCtrl::SetItemState(DWORD hit, UINT state) {
  // Only item codes whose low word is a valid index change state. Dividers and kHitNone are
  // ignored.
  if (!IsItemHover(hit) || !IsIndex(LOWORD(hit))) return;
  m_arrItems[LOWORD(hit)]->state = state;
  RedrawItem(LOWORD(hit));
}

void SHeaderCtrl::RedrawItem(int iItem) {
  const RECT rc = GetItemRect(iItem);
  if (!IsRectEmpty(&rc)) InvalidateRect(rc);
}

void SHeaderCtrl::OnPaint(IRenderTarget* pRT) {
  SPainter painter;
  BeforePaint(pRT, painter);
  const RECT rcClient = GetClientRect();
  // During a swap drag, the strip shows the captions in their would-be order instead of the stored
  // order.
  if (m_bDragging && IsSwapDrag()) {
    DrawDragStrip(pRT, rcClient);
  } else {
    RECT rcItem = {rcClient.left, rcClient.top, rcClient.left, rcClient.bottom};
    for (const ItemPtr& item : m_arrItems) {
      if (!item->visible) continue;
      rcItem.left = rcItem.right;
      // Each visible item's right edge is the capped running width. Painting stops once an item
      // reaches the client's right edge.
      rcItem.right = rcClient.left + AddWidth(rcItem.left - rcClient.left, PixelWidth(*item));
      DrawItem(pRT, PaintedPart(rcItem, rcClient), *item);
      if (rcItem.right >= rcClient.right) break;
    }
    // Space right of the last item is filled with the item skin's state 3.
    if (rcItem.right < rcClient.right) {
      const RECT rest = {rcItem.right, rcClient.top, rcClient.right, rcClient.bottom};
      SControlSkin::DrawState(m_pSkinItem, pRT, rest, 3);
    }
  }
  AfterPaint(pRT, painter);
}

void SHeaderCtrl::DrawDragStrip(IRenderTarget* pRT, const RECT& rcClient) {
  SControlSkin::DrawState(m_pSkinItem, pRT, rcClient, 0);
  // The dragged index is removed from the index list and reinserted at the target's low word,
  // clamped to the list's end. Example: dragging 0 to 2 among 0..3 gives 1,2,0,3.
  const int dragged = LOWORD(m_dwHitTest);
  std::vector<int> order;
  for (int i = 0; i < GetItemCount(); ++i) {
    if (i != dragged) order.push_back(i);
  }
  const size_t to = std::min<size_t>(LOWORD(m_dwDragTo), order.size());
  order.insert(order.begin() + static_cast<std::ptrdiff_t>(to), dragged);
  // The dragged caption's place stays open where it would land.
  RECT rcItem = {rcClient.left, rcClient.top, rcClient.left, rcClient.bottom};
  for (const int i : order) {
    rcItem.left = rcItem.right;
    rcItem.right = rcClient.left + AddWidth(rcItem.left - rcClient.left, GetItemWidth(i));
    if (i != dragged) DrawItem(pRT, PaintedPart(rcItem, rcClient), *m_arrItems[i]);
    if (rcItem.right >= rcClient.right) break;
  }
}

RECT SHeaderCtrl::PaintedPart(const RECT& rcItem, const RECT& rcClient) {
  RECT rc = rcItem;
  // Very wide items are cut to within kPaintSlack of the client on each side, which keeps the
  // rectangle passed to the skin bounded.
  rc.left = std::max<LONG>(rc.left, rcClient.left - kPaintSlack);
  rc.right = std::min<LONG>(rc.right, rcClient.right + kPaintSlack);
  return rc;
}

void SHeaderCtrl::DrawItem(IRenderTarget* pRT, const RECT& rc, const HeaderItemInfo& item) {
  if (!item.visible) return;
  // The skin state is the item's state as the mouse handlers set it: 0 normal, 1 hover, 2 pressed.
  SControlSkin::DrawOrNormal(m_pSkinItem, pRT, rc, static_cast<int>(item.state));
  const UINT align = GetTextAlign();
  const SStringW text = item.text.GetText(FALSE);
  RECT rcText = rc;
  DrawText(pRT, text, text.GetLength(), &rcText, align);
  if (item.sortFlag == 0 || m_pSkinSort == nullptr) return;
  const SIZE size = m_pSkinSort->GetSkinSize();
  // The sort arrow sits 2 pixels in from the side away from the text: the left edge for
  // right-aligned text, else the right edge. It is centred vertically. Flag 1 draws skin state 0,
  // and any other nonzero flag draws state 1.
  const int x = (align & DT_RIGHT) ? rc.left + 2 : rc.right - size.cx - 2;
  const int y = rc.top + (rc.bottom - rc.top - size.cy) / 2;
  const RECT rcArrow = {x, y, x + size.cx, y + size.cy};
  SControlSkin::DrawState(m_pSkinSort, pRT, rcArrow, item.sortFlag == 1 ? 0 : 1);
}

}  // namespace SWUI
