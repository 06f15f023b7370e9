/*
 * Shows an ItemTree's items as fixed-height rows, each indented by its level and made of optional
 * toggle, check box and icon parts followed by text. Each TreeItemInfo holds its level, shown and
 * collapsed flags, check value, part bits and measured content width. Insert, remove and expand
 * keep the shown-row count and the widest shown width current, and these two size the scroll view.
 * Shown items get row numbers in a cache that is rebuilt on demand after InvalidateRows. Mouse
 * handlers find the item and part under a point, keep hover and pressed bits and fire events;
 * because a handler may remove items, callers check StillHere afterwards.
 */
#include "control/STreeCtrl.h"

#include <algorithm>
#include <climits>

#include "control/EventTCCheckState.h"
#include "control/EventTCDbClick.h"
#include "control/EventTCExpand.h"
#include "control/EventTCSelChanged.h"
#include "control/EventTCSelChanging.h"
#include "control/SControlSkin.h"
#include "core/SApplication.h"
#include "core/SAttrParse.h"
#include "res.mgr/SNamedValueGetters.h"
#include "res.mgr/SXmlNoCase.h"

namespace SWUI {

namespace {

constexpr int kBuiltinToggleSkin = 8;  // "_skin.sys.tree.toggle"
constexpr int kBuiltinCheckSkin = 9;   // "_skin.sys.tree.checkbox"
constexpr COLORREF kItemBkgnd = 0xFFFFFFFF;
constexpr COLORREF kSelBkgnd = 0xFF880000;
constexpr COLORREF kItemText = 0xFF000000;
constexpr COLORREF kSelText = 0xFFFFFFFF;
// Skin states of a toggle or check box: three (normal, hover, pressed) per look.
constexpr int kStatesPerLook = 3;
// The four low bits of a text format place the text; measuring leaves them out.
constexpr UINT kAlignBits = 0xF;
// The largest row height, indent and margin: rows, indents and widths then stay within int.
constexpr int kMaxLength = 1 << 12;

// Keeps a value within -4096..4096: an indent of 10000 becomes 4096, and a margin of -9000 becomes
// -4096.
int ClampLength(int value) { return std::min(std::max(value, -kMaxLength), kMaxLength); }

// The skin state of a toggle's or check box's visual bits: pressed, else hover, else normal.
int BaseState(DWORD bits) {
  // Pressed wins over hover, so bits with both set give 2. DrawItem adds the look times
  // kStatesPerLook to this.
  if (bits & STreeCtrl::kBitPressed) return 2;
  return (bits & STreeCtrl::kBitHover) ? 1 : 0;
}

bool IsItemNode(const pugi::xml_node& node) {
  return node.type() == pugi::node_element && SXmlNoCase::NameEquals(node.name(), L"item");
}

// A part of a row placed at x, centred in a row of that height.
RECT PlacePart(int x, SIZE size, int rowHeight) {
  // A 16-high part in a 24-high row gets top 4 and bottom 20. A part taller than the row gets a
  // negative top and spills out evenly above and below.
  const int top = (rowHeight - size.cy) / 2;
  return RECT{x, top, x + size.cx, rowHeight - top};
}

}  // namespace

// Both built-in skins are set up front, so rows show a toggle, and a check box once checkBox is
// on, with no skin attributes. There is no icon part until iconSkin is given.
STreeCtrl::STreeCtrl()
    : m_pToggleSkin(SControlSkin::Builtin(kBuiltinToggleSkin)),
      m_pCheckSkin(SControlSkin::Builtin(kBuiltinCheckSkin)),
      m_crItemBg(kItemBkgnd),
      m_crItemSelBg(kSelBkgnd),
      m_crItemText(kItemText),
      m_crItemSelText(kSelText) {
  m_dwFlags |= SWF_CLIPCLIENT | SWF_FOCUSABLE;
  m_evtSet.AddEvent<EventTCSelChanging>();
  m_evtSet.AddEvent<EventTCSelChanged>();
  m_evtSet.AddEvent<EventTCExpand>();
  m_evtSet.AddEvent<EventTCCheckState>();
  m_evtSet.AddEvent<EventTCDbClick>();
  // Places the parts for the default row height, so items inserted before any attribute already
  // measure their widths against them.
  UpdateItemParts();
}

STreeCtrl::~STreeCtrl() = default;

// ---- attributes and items from XML -------------------------------------------------------

HRESULT STreeCtrl::HandleAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                   BOOL bLoading) {
  using P = SAttrParse;
  const SStringW& name = strAttribName;
  // E_NOTIMPL means no branch below claimed the name, which sends the attribute on to the scroll
  // view's handler.
  HRESULT hr = E_NOTIMPL;
  if (P::IsName(name, L"itemHeight")) {
    // Every row computation divides by the height.
    const int height = P::Int(strValue);
    if (height < 1) return E_FAIL;
    // The parts are placed again because they are centred in the row. While loading, the view size
    // is left for the items to set as they are inserted.
    m_nItemHei = std::min(height, kMaxLength);
    UpdateItemParts();
    if (!bLoading) UpdateViewSize();
    hr = S_OK;
  } else if (P::IsName(name, L"indent")) {
    m_nIndent = ClampLength(P::Int(strValue));
    if (!bLoading) UpdateViewSize();
    hr = S_OK;
  } else if (P::IsName(name, L"itemMargin") || P::IsName(name, L"checkBox")) {
    if (P::IsName(name, L"checkBox")) {
      m_bCheckBox = P::Int(strValue) != 0;
    } else {
      m_nItemMargin = ClampLength(P::Int(strValue));
    }
    UpdateItemParts();
    if (!bLoading) RefreshItemWidths();
    hr = S_OK;
  } else if (P::IsName(name, L"rightClickSel")) {
    m_bRightClickSel = P::Int(strValue) != 0;
    hr = S_OK;
  } else {
    // Tables of member pointers let one loop serve each skin and colour attribute by name.
    struct SkinAttr {
      LPCWSTR name;
      SAutoRefPtr<ISkinObj> STreeCtrl::*field;
      bool partOfRow;  // a toggle, check box or icon: the rows are measured again
    };
    static const SkinAttr kSkins[] = {
        {L"itemBkgndSkin", &STreeCtrl::m_pItemBgSkin, false},
        {L"itemSelSkin", &STreeCtrl::m_pItemSelSkin, false},
        {L"toggleSkin", &STreeCtrl::m_pToggleSkin, true},
        {L"iconSkin", &STreeCtrl::m_pIconSkin, true},
        {L"checkSkin", &STreeCtrl::m_pCheckSkin, true},
    };
    struct ColorAttr {
      LPCWSTR name;
      COLORREF STreeCtrl::*field;
    };
    static const ColorAttr kColors[] = {
        {L"colorItemBkgnd", &STreeCtrl::m_crItemBg},
        {L"colorItemSelBkgnd", &STreeCtrl::m_crItemSelBg},
        {L"colorItemText", &STreeCtrl::m_crItemText},
        {L"colorItemSelText", &STreeCtrl::m_crItemSelText},
    };
    for (const SkinAttr& skin : kSkins) {
      if (!P::IsName(name, skin.name)) continue;
      if (!SControlSkin::Assign(this->*skin.field, strValue, GetScale())) return E_FAIL;
      // Only skins that occupy part of a row change the parts width; background skins just paint.
      if (skin.partOfRow) {
        UpdateItemParts();
        if (!bLoading) RefreshItemWidths();
      }
      hr = S_OK;
    }
    for (const ColorAttr& color : kColors) {
      if (!P::IsName(name, color.name)) continue;
      // An empty colour value fails the attribute, and the field keeps its old colour.
      if (strValue.IsEmpty()) return E_FAIL;
      this->*color.field = GetNamedColor(strValue);
      // Colours report S_FALSE where skins report S_OK; both results skip the base handler.
      hr = S_FALSE;
    }
  }
  // A claimed name ends here, so only unclaimed names drop the measuring target.
  if (hr != E_NOTIMPL) return AfterAttribute(strAttribName, strValue, bLoading, hr);
  // The font may be among the style's attributes: texts are measured afresh.
  m_measureRT.Reset();
  return SScrollView::HandleAttribute(strAttribName, strValue, bLoading);
}

// Replaces every item with those in the XML. Parts are placed first so that the content width
// measured on each insert uses the current part sizes. It returns TRUE even when no item loads.
BOOL STreeCtrl::CreateChildren(pugi::xml_node xmlNode) {
  RemoveAllItems();
  UpdateItemParts();
  LoadBranch(STVI_ROOT, xmlNode);
  return TRUE;
}

// Depth first: each item is inserted, then its own item children. An insert that returns 0 skips
// that item's whole subtree.
void STreeCtrl::LoadBranch(HSTREEITEM hParent, pugi::xml_node xmlItem) {
  for (pugi::xml_node node = xmlItem.first_child(); node; node = node.next_sibling()) {
    if (!IsItemNode(node)) continue;
    TreeItemInfo item;
    LoadItemAttribute(node, &item);
    const HSTREEITEM hItem = InsertItem(std::move(item), hParent, STVI_LAST, FALSE);
    // InsertItem was passed FALSE for bEnsureVisible, so loading never scrolls or expands
    // ancestors.
    if (hItem != 0) LoadBranch(hItem, node);
  }
}

void STreeCtrl::LoadItemAttribute(pugi::xml_node xmlItem, TreeItemInfo* pItem) {
  // An absent attribute gives the fallback, so an item without img or selImg has -1 and draws no
  // icon.
  auto intOf = [&xmlItem](LPCWSTR name, int fallback) {
    const pugi::xml_attribute attr = SXmlNoCase::Attribute(xmlItem, name);
    return attr ? SAttrParse::Int(SStringW(attr.value())) : fallback;
  };
  pItem->strText = GetNamedString(SStringW(SXmlNoCase::Attribute(xmlItem, L"text").value()));
  pItem->nImage = intOf(L"img", -1);
  pItem->nSelectedImage = intOf(L"selImg", -1);
  // Passing through UINT keeps the value from being sign-extended: on a 64-bit build, data="-1"
  // gives 4294967295.
  pItem->lParam = static_cast<LPARAM>(static_cast<UINT>(intOf(L"data", 0)));
  // Collapsed before its children arrive, so they come in hidden and no event fires.
  const pugi::xml_attribute expand = SXmlNoCase::Attribute(xmlItem, L"expand");
  const bool hasItems = std::any_of(xmlItem.begin(), xmlItem.end(), IsItemNode);
  // Only an item that has item children and an expand attribute reading false starts collapsed;
  // with no expand attribute the item is expanded.
  pItem->bCollapsed = hasItems && expand && !SAttrParse::Bool(SStringW(expand.value()));
}

// ---- rows and their parts ----------------------------------------------------------------

void STreeCtrl::UpdateItemParts() {
  // Parts go left to right as toggle, check box, icon, each starting where the last ended, and an
  // absent skin takes no space. For example, a 16-wide toggle and a 16-wide icon with no check box
  // give toggle 0..16, icon 16..32 and a parts width of 32. m_uPartFlags records which parts were
  // placed, for drawing and hit testing.
  int x = 0;
  m_uPartFlags = 0;
  m_rcToggle = m_rcCheckBox = m_rcIcon = RECT{0, 0, 0, 0};
  if (m_pToggleSkin != nullptr) {
    m_rcToggle = PlacePart(x, m_pToggleSkin->GetSkinSize(), m_nItemHei);
    x = m_rcToggle.right;
    m_uPartFlags |= kPartFlagToggle;
  }
  if (m_bCheckBox && m_pCheckSkin != nullptr) {
    m_rcCheckBox = PlacePart(x, m_pCheckSkin->GetSkinSize(), m_nItemHei);
    x = m_rcCheckBox.right;
    m_uPartFlags |= kPartFlagCheckBox;
  }
  if (m_pIconSkin != nullptr) {
    m_rcIcon = PlacePart(x, m_pIconSkin->GetSkinSize(), m_nItemHei);
    x = m_rcIcon.right;
    m_uPartFlags |= kPartFlagIcon;
  }
  m_nPartsWidth = x;
}

// The target is cached until a non-row attribute or a scale change resets it. When there is no
// application or render factory it returns null, and texts then measure 0 wide.
IRenderTarget* STreeCtrl::MeasureTarget() {
  if (m_measureRT != nullptr) return m_measureRT;
  SApplication* app = SApplication::getSingletonPtr();
  if (app == nullptr || app->GetRenderFactory() == nullptr) return nullptr;
  IRenderTarget* made = nullptr;
  app->GetRenderFactory()->CreateRenderTarget(&made, 0, 0);
  m_measureRT.Attach(made);
  if (m_measureRT != nullptr) BeforePaintEx(m_measureRT);
  return m_measureRT;
}

void STreeCtrl::CalcItemContentWidth(TreeItemInfo* pItem) {
  int textWidth = 0;
  // Empty text needs no target, so measuring it never creates one.
  IRenderTarget* rt = pItem->strText.IsEmpty() ? nullptr : MeasureTarget();
  if (rt != nullptr) {
    RECT rc = {0, 0, 0, 0};
    // The alignment bits are dropped and DT_CALCRECT is added, so DrawText only measures, writing
    // into rc, which starts empty.
    DrawText(rt, pItem->strText, pItem->strText.GetLength(), &rc,
             (GetTextAlign() & ~kAlignBits) | DT_CALCRECT);
    textWidth = rc.right - rc.left;
  }
  // Parts 32, margin 4 and text 50 give 32 + 8 + 50 = 90. The indent for the level is added later
  // by GetItemWidth.
  pItem->nContentWidth = m_nPartsWidth + 2 * m_nItemMargin + textWidth;
}

int STreeCtrl::GetItemWidth(HSTREEITEM hItem) const {
  const TreeItemInfo* info = Info(hItem);
  // An indent of 16 at level 2 with content 90 gives 122. An unknown handle gives 0.
  return info != nullptr ? m_nIndent * info->nLevel + info->nContentWidth : 0;
}

int STreeCtrl::GetMaxChildWidth(HSTREEITEM hItem) const {
  HSTREEITEM first = 0;
  // For the root, the walk covers every shown row. For an item, it covers only its shown
  // descendants, so a collapsed item yields 0, and the item's own width is never counted.
  if (hItem == STVI_ROOT) {
    first = ItemTree::GetRootItem(TRUE);
  } else if (const TreeItemInfo* info = Info(hItem)) {
    first = info->bCollapsed ? 0 : ItemTree::GetChildItem(hItem, TRUE);
  }
  int widest = 0;
  for (HSTREEITEM h = first; h != 0; h = NextBelow(h, hItem, true)) {
    widest = std::max(widest, GetItemWidth(h));
  }
  return widest;
}

int STreeCtrl::GetMaxItemWidth() const { return GetMaxChildWidth(STVI_ROOT); }

void STreeCtrl::ApplyViewSize() {
  // The height is multiplied in 64 bits and capped at INT_MAX: a height of 4096 times 600000 rows
  // exceeds int and is capped.
  const long long total = static_cast<long long>(m_nItemHei) * m_nVisibleItems;
  SetViewSize(SIZE{m_nMaxItemWidth, static_cast<int>(std::min<long long>(total, INT_MAX))});
}

void STreeCtrl::UpdateViewSize() {
  // A full rescan over the shown rows, used when the widest width may have shrunk or when widths
  // changed.
  m_nMaxItemWidth = GetMaxItemWidth();
  ApplyViewSize();
  Invalidate();
}

void STreeCtrl::RefreshItemWidths() {
  // Measures every item that GetNextItem reaches from the first root, whether shown or not,
  // because a hidden item's width is read once it shows.
  for (HSTREEITEM h = ItemTree::GetRootItem(TRUE); h != 0; h = ItemTree::GetNextItem(h)) {
    CalcItemContentWidth(Rec(h));
  }
  UpdateViewSize();
}

// The order matters. Scaled skins change the part sizes, the dropped target makes text measure at
// the new scale, and the widths need both the parts and the text.
void STreeCtrl::OnScaleChanged(int scale) {
  SScrollView::OnScaleChanged(scale);
  for (SAutoRefPtr<ISkinObj>* skin :
       {&m_pItemBgSkin, &m_pItemSelSkin, &m_pToggleSkin, &m_pIconSkin, &m_pCheckSkin}) {
    ScaleSkin(*skin, scale);
  }
  m_measureRT.Reset();
  UpdateItemParts();
  RefreshItemWidths();
}

// ---- walking the tree --------------------------------------------------------------------

TreeItemInfo* STreeCtrl::OwnInfo(HSTREEITEM hItem) {
  // Mutating methods use this, and getters use Info. The record is returned only when climbing to
  // the topmost ancestor and then to its first sibling lands on this control's first root item.
  TreeItemInfo* info = Info(hItem);
  if (info == nullptr) return nullptr;
  HSTREEITEM top = hItem;
  while (HSTREEITEM parent = ItemTree::GetParentItem(top)) top = parent;
  while (HSTREEITEM prev = ItemTree::GetPrevSiblingItem(top)) top = prev;
  return top == ItemTree::GetRootItem(TRUE) ? info : nullptr;
}

HSTREEITEM STreeCtrl::NextBelow(HSTREEITEM hItem, HSTREEITEM hTop, bool bShownOnly) const {
  // A pre-order step: descend to the first child unless only shown rows are wanted and the item is
  // collapsed.
  if (!bShownOnly || !Rec(hItem)->bCollapsed) {
    if (HSTREEITEM child = ItemTree::GetChildItem(hItem, TRUE)) return child;
  }
  // Otherwise take the next sibling of the item or of the nearest ancestor below hTop. Reaching
  // hTop returns 0, so a walk never leaves hTop's subtree.
  for (; hItem != 0 && hItem != hTop; hItem = ItemTree::GetParentItem(hItem)) {
    if (HSTREEITEM next = ItemTree::GetNextSiblingItem(hItem)) return next;
  }
  return 0;
}

// Const, but it fills the row cache and writes each record's nRow. Insertion, removal, expansion
// and sorting call InvalidateRows so that the next lookup rebuilds the cache.
void STreeCtrl::EnsureRows() const {
  if (m_bRowsValid) return;
  m_rows.clear();
  // m_nVisibleItems is clamped at 0 before the conversion, so a negative count reserves nothing.
  m_rows.reserve(static_cast<size_t>(std::max(m_nVisibleItems, 0)));
  for (HSTREEITEM h = ItemTree::GetRootItem(TRUE); h != 0; h = NextBelow(h, STVI_ROOT, true)) {
    Rec(h)->nRow = static_cast<int>(m_rows.size());
    m_rows.push_back(h);
  }
  m_bRowsValid = true;
}

HSTREEITEM STreeCtrl::ItemOfRow(int nRow) const {
  // Rows outside the shown count return 0 without rebuilding the cache.
  if (nRow < 0 || nRow >= m_nVisibleItems) return 0;
  EnsureRows();
  return nRow < static_cast<int>(m_rows.size()) ? m_rows[nRow] : 0;
}

int STreeCtrl::RowOfItem(HSTREEITEM hItem) const {
  const TreeItemInfo* info = Info(hItem);
  // A hidden item has no row; -1 also covers unknown handles.
  if (info == nullptr || !info->bVisible) return -1;
  EnsureRows();
  // An item of another tree may carry any row: the index must name this very item.
  const int row = info->nRow;
  return row >= 0 && row < static_cast<int>(m_rows.size()) && m_rows[row] == hItem ? row : -1;
}

// Walks the descendants reachable through expanded items, sets bVisible on each and counts the
// ones that changed. If A has children B (collapsed, with 2 children) and C, expanding A visits
// only B and C and returns 2.
int STreeCtrl::SetChildrenVisible(HSTREEITEM hItem, BOOL bVisible) {
  int changed = 0;
  for (HSTREEITEM h = ItemTree::GetChildItem(hItem, TRUE); h != 0; h = NextBelow(h, hItem, true)) {
    TreeItemInfo* info = Rec(h);
    if (info->bVisible == bVisible) continue;
    info->bVisible = bVisible;
    ++changed;
  }
  return changed;
}

BOOL STreeCtrl::IsInSubtree(HSTREEITEM hItem, HSTREEITEM hTop) const {
  // An item counts as in its own subtree, and a handle of 0 gives FALSE.
  for (; hItem != 0; hItem = ItemTree::GetParentItem(hItem)) {
    if (hItem == hTop) return TRUE;
  }
  return FALSE;
}

// The mark records the item's insertion serial and the current removal count.
STreeCtrl::ItemMark STreeCtrl::MarkItem(HSTREEITEM hItem) const {
  return ItemMark{hItem, Rec(hItem)->nSerial, m_uRemovals};
}

BOOL STreeCtrl::StillHere(const ItemMark& mark) const {
  // If nothing has been removed since the mark, the item surely still exists.
  if (m_uRemovals == mark.removals) return TRUE;
  // Handles are compared, never followed, until found: the item may be gone.
  for (HSTREEITEM h = ItemTree::GetRootItem(TRUE); h != 0; h = ItemTree::GetNextItem(h)) {
    // A handle that a newer insert has reused is told apart by its serial.
    if (h == mark.hItem) return Rec(h)->nSerial == mark.serial;
  }
  return FALSE;
}

// ---- items -------------------------------------------------------------------------------

HSTREEITEM STreeCtrl::InsertItem(LPCWSTR pszText, int nImage, int nSelectedImage, LPARAM lParam,
                                 HSTREEITEM hParent, HSTREEITEM hInsertAfter,
                                 BOOL bEnsureVisible) {
  TreeItemInfo item;
  item.strText = pszText;
  item.nImage = nImage;
  item.nSelectedImage = nSelectedImage;
  item.lParam = lParam;
  return InsertItem(std::move(item), hParent, hInsertAfter, bEnsureVisible);
}

HSTREEITEM STreeCtrl::InsertItem(LPCWSTR pszText, HSTREEITEM hParent, HSTREEITEM hInsertAfter,
                                 BOOL bEnsureVisible) {
  // Both images are -1, so the row draws no icon until SetItemImage.
  return InsertItem(pszText, -1, -1, 0, hParent, hInsertAfter, bEnsureVisible);
}

HSTREEITEM STreeCtrl::InsertItem(LPCWSTR pszText, int nImage, int nSelectedImage,
                                 HSTREEITEM hParent, HSTREEITEM hInsertAfter,
                                 BOOL bEnsureVisible) {
  return InsertItem(pszText, nImage, nSelectedImage, 0, hParent, hInsertAfter, bEnsureVisible);
}

HSTREEITEM STreeCtrl::InsertItem(TreeItemInfo item, HSTREEITEM hParent,
                                 HSTREEITEM hInsertAfter, BOOL bEnsureVisible) {
  // A parent of 0 means a top-level item.
  if (hParent == 0) hParent = STVI_ROOT;
  TreeItemInfo* parent = hParent == STVI_ROOT ? nullptr : OwnInfo(hParent);
  // A handle that does not belong to this control fails the insert.
  if (hParent != STVI_ROOT && parent == nullptr) return 0;
  item.nLevel = parent != nullptr ? parent->nLevel + 1 : 0;
  // The item is shown only when its parent is shown and expanded. Under a collapsed parent it is
  // hidden and not counted in the rows.
  item.bVisible = parent == nullptr || (parent->bVisible && !parent->bCollapsed);
  // Measured before the move into the tree, so the stored record already has its width.
  CalcItemContentWidth(&item);
  const HSTREEITEM hItem = ItemTree::InsertItem(std::move(item), hParent, hInsertAfter);
  if (hItem == 0) return 0;
  TreeItemInfo* rec = Rec(hItem);
  rec->hItem = hItem;
  // A running serial, so that StillHere can tell this item from a later one given the same handle.
  rec->nSerial = ++m_nInsertions;
  // The parent now draws a toggle and can expand.
  if (parent != nullptr) parent->bHasChildren = TRUE;
  if (rec->bVisible) {
    ++m_nVisibleItems;
    InvalidateRows();
    // Adding an item can only grow the widest width, so no rescan is needed.
    m_nMaxItemWidth = std::max(m_nMaxItemWidth, GetItemWidth(hItem));
    ApplyViewSize();
    Invalidate();
  }
  // What runs from here may remove the item (an override, or a handler of the expansion
  // that making it visible fires): a removed item is never handed out.
  const ItemMark mark = MarkItem(hItem);
  OnInsertItem(hItem);
  if (bEnsureVisible && StillHere(mark)) EnsureVisible(hItem);
  return StillHere(mark) ? hItem : 0;
}

void STreeCtrl::OnInsertItem(HSTREEITEM) {}

BOOL STreeCtrl::RemoveItem(HSTREEITEM hItem) {
  TreeItemInfo* info = OwnInfo(hItem);
  if (info == nullptr) return FALSE;
  const HSTREEITEM hParent = ItemTree::GetParentItem(hItem);
  int rowsGone = 0;
  int widestGone = 0;
  if (info->bVisible) {
    // The widest of the item and its shown descendants is taken before deletion, to decide
    // afterwards whether the maximum must be rescanned.
    widestGone = std::max(GetItemWidth(hItem), GetMaxChildWidth(hItem));
    // The rows lost are the item plus the descendants that SetChildrenVisible hides. A collapsed
    // item's descendants are already hidden, so only its own row goes.
    rowsGone = 1 + (info->bCollapsed ? 0 : SetChildrenVisible(hItem, FALSE));
  }
  // Selection, hover and capture are cleared when they point at the item or a descendant, so no
  // handle to a deleted item stays held.
  for (HSTREEITEM* held : {&m_hSelItem, &m_hHoverItem, &m_hCaptureItem}) {
    if (IsInSubtree(*held, hItem)) *held = 0;
  }
  if (m_hHoverItem == 0) m_nItemHoverBtn = kPartNone;
  if (m_hCaptureItem == 0) m_nItemPushDownBtn = kPartNone;
  ItemTree::DeleteItem(hItem);
  // Bumping the count makes every older mark search the tree in StillHere.
  ++m_uRemovals;
  InvalidateRows();

  if (TreeItemInfo* parent = Info(hParent)) {
    // With its last child gone, the parent loses its toggle and is set expanded, so a child
    // inserted later shows at once.
    if (!ItemTree::ItemHasChildren(hParent)) {
      parent->bHasChildren = FALSE;
      parent->bCollapsed = FALSE;
    } else if (m_bCheckBox) {
      // The parent follows the children left: with the one unchecked child gone, a parent of
      // checked children is checked, not partly.
      UpdateAncestorsCheck(hParent);
    }
  }
  m_nVisibleItems -= rowsGone;
  // A rescan happens only when the removed rows could have been the widest. With a maximum of 200
  // and a removed widest of 150, 200 stays.
  if (widestGone >= m_nMaxItemWidth) m_nMaxItemWidth = GetMaxItemWidth();
  ApplyViewSize();
  Invalidate();
  return TRUE;
}

void STreeCtrl::RemoveAllItems() {
  ItemTree::DeleteAllItems();
  ++m_uRemovals;
  InvalidateRows();
  m_hSelItem = m_hHoverItem = m_hCaptureItem = 0;
  m_nItemHoverBtn = m_nItemPushDownBtn = kPartNone;
  m_nVisibleItems = 0;
  m_nMaxItemWidth = 0;
  SetViewSize(SIZE{0, 0});
  SetViewOrigin(POINT{0, 0});
  Invalidate();
}

BOOL STreeCtrl::Expand(HSTREEITEM hItem, UINT nCode) {
  TreeItemInfo* info = OwnInfo(hItem);
  // Unknown handles and items without children can neither expand nor collapse.
  if (info == nullptr || !info->bHasChildren) return FALSE;
  BOOL collapse;
  switch (nCode) {
    case TVE_COLLAPSE:
      collapse = TRUE;
      break;
    case TVE_EXPAND:
      collapse = FALSE;
      break;
    case TVE_TOGGLE:
      collapse = !info->bCollapsed;
      break;
    default:
      return FALSE;
  }
  // Asking for the state the item already has changes nothing and fires no event.
  if (collapse == info->bCollapsed) return FALSE;
  info->bCollapsed = collapse;
  // A hidden item only records the flag. Its children become shown later, when the expansion of an
  // ancestor walks through it.
  if (info->bVisible) {
    const int changed = SetChildrenVisible(hItem, !collapse);
    m_nVisibleItems += collapse ? -changed : changed;
    InvalidateRows();
  }
  UpdateViewSize();
  // The event fires after the rows and view size are updated, so handlers see the new state.
  EventTCExpand evt(this);
  evt.hItem = hItem;
  evt.bCollapsed = collapse;
  FireEvent(evt);
  return TRUE;
}

BOOL STreeCtrl::EnsureVisible(HSTREEITEM hItem) {
  if (OwnInfo(hItem) == nullptr) return FALSE;
  const ItemMark mark = MarkItem(hItem);
  // Ancestors are expanded from the nearest one up. A lower one expanded while hidden only records
  // the flag, and the higher expansion then shows the whole path.
  for (HSTREEITEM h = ItemTree::GetParentItem(hItem); h != 0; h = ItemTree::GetParentItem(h)) {
    Expand(h, TVE_EXPAND);
    if (!StillHere(mark)) return FALSE;  // an expand handler removed it
  }
  const int row = RowOfItem(hItem);
  if (row < 0) return FALSE;
  const RECT rc = GetClientRect();
  const int clientHeight = rc.bottom - rc.top;
  const long long y = static_cast<long long>(row) * m_nItemHei;
  long long pos;
  // With row height 20, row 10 (y 200), origin 0 and client height 150, the row bottom 220 is past
  // 150, so the origin becomes 70 and the row sits at the bottom edge. A row above the origin is
  // scrolled to the top, and a row already in view causes no scroll.
  if (y + m_nItemHei > m_ptOrigin.y + clientHeight) {
    pos = y + m_nItemHei - clientHeight;
  } else if (y < m_ptOrigin.y) {
    pos = y;
  } else {
    return TRUE;
  }
  OnScroll(TRUE, SB_THUMBPOSITION, static_cast<int>(std::min<long long>(pos, INT_MAX)));
  return TRUE;
}

BOOL STreeCtrl::SelectItem(HSTREEITEM hItem, BOOL bEnsureVisible) {
  if (OwnInfo(hItem) == nullptr) return FALSE;
  const ItemMark mark = MarkItem(hItem);
  EventTCSelChanging changing(this);
  changing.hOldSel = m_hSelItem;
  changing.hNewSel = hItem;
  FireEvent(changing);
  // A handler can veto the change with bCancel or remove the item, and either one stops the
  // selection.
  if (changing.bCancel || !StillHere(mark)) return FALSE;
  // If EnsureVisible fails, the old selection stays.
  if (bEnsureVisible && !EnsureVisible(hItem)) return FALSE;
  const HSTREEITEM old = m_hSelItem;
  // Stored before the event, so that a handler sees the new selection and may change it.
  m_hSelItem = hItem;
  InvalidateItem(old);
  InvalidateItem(hItem);
  EventTCSelChanged changed(this);
  changed.hOldSel = old;
  changed.hNewSel = hItem;
  FireEvent(changed);
  return TRUE;
}

BOOL STreeCtrl::GetItemText(HSTREEITEM hItem, SStringW& strText) const {
  const TreeItemInfo* info = Info(hItem);
  if (info == nullptr) return FALSE;
  strText = info->strText;
  return TRUE;
}

BOOL STreeCtrl::SetItemText(HSTREEITEM hItem, LPCWSTR pszText) {
  TreeItemInfo* info = OwnInfo(hItem);
  if (info == nullptr) return FALSE;
  info->strText = pszText;
  CalcItemContentWidth(info);
  // Only a shown item affects the view width.
  if (info->bVisible) UpdateViewSize();
  return TRUE;
}

BOOL STreeCtrl::GetItemImage(HSTREEITEM hItem, int& nImage, int& nSelectedImage) const {
  const TreeItemInfo* info = Info(hItem);
  if (info == nullptr) return FALSE;
  nImage = info->nImage;
  nSelectedImage = info->nSelectedImage;
  return TRUE;
}

BOOL STreeCtrl::SetItemImage(HSTREEITEM hItem, int nImage, int nSelectedImage) {
  TreeItemInfo* info = OwnInfo(hItem);
  if (info == nullptr) return FALSE;
  info->nImage = nImage;
  info->nSelectedImage = nSelectedImage;
  // Images do not change the width, so only the row is repainted.
  InvalidateItem(hItem);
  return TRUE;
}

LPARAM STreeCtrl::GetItemData(HSTREEITEM hItem) const {
  const TreeItemInfo* info = Info(hItem);
  return info != nullptr ? info->lParam : 0;
}

BOOL STreeCtrl::SetItemData(HSTREEITEM hItem, LPARAM lParam) {
  TreeItemInfo* info = OwnInfo(hItem);
  if (info == nullptr) return FALSE;
  info->lParam = lParam;
  return TRUE;
}

BOOL STreeCtrl::ItemHasChildren(HSTREEITEM hItem) const {
  const TreeItemInfo* info = Info(hItem);
  return info != nullptr && info->bHasChildren;
}

// A childless item is never reported as expanded, even when bCollapsed is clear.
BOOL STreeCtrl::IsExpanded(HSTREEITEM hItem) const {
  const TreeItemInfo* info = Info(hItem);
  return info != nullptr && info->bHasChildren && !info->bCollapsed;
}

HSTREEITEM STreeCtrl::GetChildItem(HSTREEITEM hItem, BOOL bFirst) const {
  return ItemTree::GetChildItem(hItem, bFirst);
}

HSTREEITEM STreeCtrl::GetNextItem(HSTREEITEM hItem) const { return ItemTree::GetNextItem(hItem); }

int STreeCtrl::GetItemLevel(HSTREEITEM hItem) const {
  const TreeItemInfo* info = Info(hItem);
  return info != nullptr ? info->nLevel : -1;
}

// Returns the topmost ancestor of the item, not the control's first root. For a top-level item
// this is the item itself.
HSTREEITEM STreeCtrl::GetRootItem(HSTREEITEM hItem) const {
  if (Info(hItem) == nullptr) return 0;
  while (HSTREEITEM parent = ItemTree::GetParentItem(hItem)) hItem = parent;
  return hItem;
}

int STreeCtrl::GetChildrenCount(HSTREEITEM hItem) const {
  // STVI_ROOT counts the top-level items; only direct children are counted.
  if (hItem != STVI_ROOT && Info(hItem) == nullptr) return 0;
  int count = 0;
  for (HSTREEITEM h = ItemTree::GetChildItem(hItem, TRUE); h != 0;
       h = ItemTree::GetNextSiblingItem(h)) {
    ++count;
  }
  return count;
}

// ---- check boxes -------------------------------------------------------------------------

BOOL STreeCtrl::GetCheckState(HSTREEITEM hItem) const {
  const TreeItemInfo* info = Info(hItem);
  // FALSE whenever check boxes are off. A part-checked item counts as checked.
  return m_bCheckBox && info != nullptr && info->nCheckBoxValue != STVICheckBox_UnChecked;
}

int STreeCtrl::GetCheckValue(HSTREEITEM hItem) const {
  const TreeItemInfo* info = Info(hItem);
  return info != nullptr ? info->nCheckBoxValue : -1;
}

BOOL STreeCtrl::SetCheckState(HSTREEITEM hItem, BOOL bCheck) {
  if (!m_bCheckBox) return FALSE;
  TreeItemInfo* info = OwnInfo(hItem);
  if (info == nullptr) return FALSE;
  const int value = bCheck ? STVICheckBox_Checked : STVICheckBox_UnChecked;
  info->nCheckBoxValue = value;
  // Every descendant, shown or not, takes the same value before the ancestors are recomputed from
  // the bottom up.
  for (HSTREEITEM h = ItemTree::GetChildItem(hItem, TRUE); h != 0;
       h = NextBelow(h, hItem, false)) {
    Rec(h)->nCheckBoxValue = value;
  }
  UpdateAncestorsCheck(ItemTree::GetParentItem(hItem));
  Invalidate();
  return TRUE;
}

int STreeCtrl::ChildrenCheckValue(HSTREEITEM hItem) const {
  HSTREEITEM child = ItemTree::GetChildItem(hItem, TRUE);
  // A childless item keeps its own value.
  if (child == 0) return Rec(hItem)->nCheckBoxValue;
  // Children checked, checked, unchecked give part-checked; when all are checked, the result is
  // checked.
  const int first = Rec(child)->nCheckBoxValue;
  for (; child != 0; child = ItemTree::GetNextSiblingItem(child)) {
    if (Rec(child)->nCheckBoxValue != first) return STVICheckBox_PartChecked;
  }
  return first;
}

void STreeCtrl::UpdateAncestorsCheck(HSTREEITEM hParent) {
  // Bottom up, so each ancestor reads children that have already been updated.
  for (HSTREEITEM h = hParent; h != 0; h = ItemTree::GetParentItem(h)) {
    Rec(h)->nCheckBoxValue = ChildrenCheckValue(h);
  }
}

BOOL STreeCtrl::SortChildren(HSTREEITEM hItem, STreeCompareFunc compare, void* pCtx) {
  if (compare == nullptr || (hItem != STVI_ROOT && OwnInfo(hItem) == nullptr)) return FALSE;
  // Rows move under the cursor, so hover and pressed looks are dropped. Forgetting the capture
  // means a later release fires no check event.
  ClearHover();
  if (TreeItemInfo* pressed = Info(m_hCaptureItem)) {
    pressed->dwToggleState &= ~kBitPressed;
    pressed->dwCheckBoxState &= ~kBitPressed;
  }
  m_hCaptureItem = 0;
  m_nItemPushDownBtn = kPartNone;
  // Sorting changes only the order of rows, not which items show or their widths.
  ItemTree::SortChildren(hItem, compare, pCtx);
  InvalidateRows();
  Invalidate();
  return TRUE;
}

// ---- geometry ----------------------------------------------------------------------------

HSTREEITEM STreeCtrl::HitTest(POINT& pt) const {
  // Converts pt in place to item coordinates: x from the indented start of the item, y from the
  // row top. Points outside the client area or past the last row return 0.
  const RECT rc = GetClientRect();
  if (!PtInRect(&rc, pt)) return 0;
  const long long y = static_cast<long long>(pt.y) - rc.top + m_ptOrigin.y;
  // With client top 0, origin y 30, height 20 and pt.y 45, the content y is 75, the row is 3, and
  // pt.y becomes 45 - RowTop(3) = 15.
  const int row = static_cast<int>(std::min<long long>(y / m_nItemHei, INT_MAX));
  const HSTREEITEM hItem = ItemOfRow(row);
  if (hItem == 0) return 0;
  pt.x -= rc.left - m_ptOrigin.x + m_nIndent * Rec(hItem)->nLevel;
  pt.y -= RowTop(row);
  return hItem;
}

RECT STreeCtrl::GetItemRect(HSTREEITEM hItem) const {
  const int row = RowOfItem(hItem);
  // Hidden and unknown items get an empty rect.
  if (row < 0) return RECT{0, 0, 0, 0};
  const int left = GetClientRect().left - m_ptOrigin.x;
  const int top = RowTop(row);
  // The rect starts at the unindented left, so its width includes the indent.
  return RECT{left, top, left + GetItemWidth(hItem), top + m_nItemHei};
}

int STreeCtrl::RowTop(int nRow) const {
  const long long top = static_cast<long long>(GetClientRect().top) +
                        static_cast<long long>(nRow) * m_nItemHei - m_ptOrigin.y;
  // Half of int either way: a row's bottom stays within int as well.
  return static_cast<int>(std::min<long long>(std::max<long long>(top, INT_MIN / 2), INT_MAX / 2));
}

int STreeCtrl::PartOfPoint(HSTREEITEM hItem, POINT ptInItem) const {
  // The toggle counts only for items with children, matching what DrawItem shows. The icon and the
  // text give kPartNone.
  if ((m_uPartFlags & kPartFlagToggle) && Rec(hItem)->bHasChildren &&
      PtInRect(&m_rcToggle, ptInItem)) {
    return kPartToggle;
  }
  if ((m_uPartFlags & kPartFlagCheckBox) && PtInRect(&m_rcCheckBox, ptInItem)) {
    return kPartCheckBox;
  }
  return kPartNone;
}

// Repaints the full client width of the row, not only the item's rect.
void STreeCtrl::InvalidateItem(HSTREEITEM hItem) {
  const RECT row = GetItemRect(hItem);
  if (IsRectEmpty(&row)) return;
  const RECT rc = GetClientRect();
  InvalidateRect(RECT{rc.left, row.top, rc.right, row.bottom});
}

void STreeCtrl::InvalidatePart(HSTREEITEM hItem, int nPart) {
  const RECT row = GetItemRect(hItem);
  if (IsRectEmpty(&row)) return;
  RECT part = nPart == kPartToggle ? m_rcToggle : m_rcCheckBox;
  // The part rect is in row coordinates and is moved to the row's indented start, as DrawItem
  // offsets its viewport.
  OffsetRect(&part, row.left + m_nIndent * Rec(hItem)->nLevel, row.top);
  InvalidateRect(part);
}

// Unknown items and kPartNone are ignored, so callers may pass a stored part freely. The remove
// applies before the add, and repainting happens only on a real change.
void STreeCtrl::SetPartBits(HSTREEITEM hItem, int nPart, DWORD dwAdd, DWORD dwRemove) {
  TreeItemInfo* info = Info(hItem);
  if (info == nullptr || nPart == kPartNone) return;
  DWORD& bits = nPart == kPartToggle ? info->dwToggleState : info->dwCheckBoxState;
  const DWORD old = bits;
  bits = (bits & ~dwRemove) | dwAdd;
  if (bits != old) InvalidatePart(hItem, nPart);
}

// Must run before m_hHoverItem changes, since it clears the bits on the old item.
void STreeCtrl::ClearHover() {
  SetPartBits(m_hHoverItem, kPartToggle, 0, kBitHover);
  SetPartBits(m_hHoverItem, kPartCheckBox, 0, kBitHover);
  m_hHoverItem = 0;
  m_nItemHoverBtn = kPartNone;
}

// ---- painting ----------------------------------------------------------------------------

void STreeCtrl::OnPaint(IRenderTarget* pRT) {
  SPainter painter;
  BeforePaint(pRT, painter);
  const RECT rc = GetClientRect();
  // Starts at the row holding the origin's top. With height 20 and origin 45, row 2 is drawn from
  // top -5, and rows go on until one starts past the bottom.
  const int first = m_ptOrigin.y / m_nItemHei;
  int top = rc.top + first * m_nItemHei - m_ptOrigin.y;
  for (HSTREEITEM h = ItemOfRow(first); h != 0 && top < rc.bottom;
       h = NextBelow(h, STVI_ROOT, true)) {
    const int left = rc.left - m_ptOrigin.x;
    DrawItem(pRT, RECT{left, top, left + GetItemWidth(h), top + m_nItemHei}, h);
    top += m_nItemHei;
  }
  AfterPaint(pRT, painter);
}

void STreeCtrl::DrawItem(IRenderTarget* pRT, const RECT& rc, HSTREEITEM hItem) {
  const TreeItemInfo* info = Info(hItem);
  if (info == nullptr) return;
  const bool selected = hItem == m_hSelItem;
  POINT oldOrg = {0, 0};
  // Row-local coordinates from here on, shared with the part rects and HitTest.
  pRT->OffsetViewportOrg(rc.left + m_nIndent * info->nLevel, rc.top, &oldOrg);

  // The selection fill covers only this text area, not the parts or the indent.
  const RECT rcText = {m_nPartsWidth + m_nItemMargin, 0, info->nContentWidth, m_nItemHei};
  COLORREF crText = m_crItemText;
  if (selected) {
    if (m_pItemSelSkin != nullptr) {
      m_pItemSelSkin->Draw(pRT, &rcText, 0);
    } else if (m_crItemSelBg != CR_INVALID) {
      pRT->FillSolidRect(&rcText, m_crItemSelBg);
    }
    crText = m_crItemSelText;
  }
  if (info->bHasChildren && (m_uPartFlags & kPartFlagToggle)) {
    // Collapsed uses look 0 and expanded look 1, so a hovered expanded toggle draws state 1 + 3 =
    // 4.
    const int look = info->bCollapsed ? 0 : 1;
    SControlSkin::DrawState(m_pToggleSkin, pRT, m_rcToggle,
                            BaseState(info->dwToggleState) + look * kStatesPerLook);
  }
  if (m_uPartFlags & kPartFlagCheckBox) {
    // The check value chooses the look, and each look holds three states.
    SControlSkin::DrawState(m_pCheckSkin, pRT, m_rcCheckBox,
                            BaseState(info->dwCheckBoxState) +
                                info->nCheckBoxValue * kStatesPerLook);
  }
  if (m_uPartFlags & kPartFlagIcon) {
    // The selected image is used when one is set; -1 draws no icon.
    const int image =
        selected && info->nSelectedImage != -1 ? info->nSelectedImage : info->nImage;
    if (image != -1) SControlSkin::DrawState(m_pIconSkin, pRT, m_rcIcon, image);
  }

  // The text colour is set only when valid and is restored after drawing.
  const COLORREF crOld = crText != CR_INVALID ? pRT->SetTextColor(crText) : CR_INVALID;
  RECT rcDraw = rcText;
  OffsetRect(&rcDraw, m_nItemMargin, 0);
  DrawText(pRT, info->strText, info->strText.GetLength(), &rcDraw,
           DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  if (crOld != CR_INVALID) pRT->SetTextColor(crOld);
  pRT->SetViewportOrg(oldOrg);
}

// ---- mouse -------------------------------------------------------------------------------

void STreeCtrl::PressPart(HSTREEITEM hItem, int nPart) {
  // Both parts act on the press, not the release. A check box that is checked becomes unchecked,
  // and any other value becomes checked.
  SetPartBits(hItem, nPart, kBitPressed, 0);
  if (nPart == kPartToggle) {
    Expand(hItem, TVE_TOGGLE);
  } else if (nPart == kPartCheckBox) {
    SetCheckState(hItem, Rec(hItem)->nCheckBoxValue != STVICheckBox_Checked);
  }
}

void STreeCtrl::OnLButtonDown(UINT nFlags, POINT pt) {
  SWindow::OnLButtonDown(nFlags, pt);
  POINT ptInItem = pt;
  m_hHoverItem = HitTest(ptInItem);
  // The item is selected before the press, without scrolling.
  if (m_hHoverItem != 0 && m_hHoverItem != m_hSelItem) SelectItem(m_hHoverItem, FALSE);
  // A selection handler may have removed the item (the hover went with it).
  if (m_hHoverItem == 0) return;
  m_hCaptureItem = m_hHoverItem;
  // Outside the parts this is kPartNone, which PressPart ignores, yet the capture still holds the
  // item.
  m_nItemPushDownBtn = PartOfPoint(m_hCaptureItem, ptInItem);
  PressPart(m_hCaptureItem, m_nItemPushDownBtn);
}

void STreeCtrl::OnLButtonUp(UINT nFlags, POINT pt) {
  SWindow::OnLButtonUp(nFlags, pt);
  POINT ptInItem = pt;
  m_hHoverItem = HitTest(ptInItem);
  // Ends the press on the captured item when there is one, else on the item under the cursor, so
  // releasing off the item still clears its pressed look.
  EndItemPress(m_hCaptureItem != 0 ? m_hCaptureItem : m_hHoverItem);
}

void STreeCtrl::OnCaptureChanged(SwndHandle swndNew) {
  SPanel::OnCaptureChanged(swndNew);
  // Losing capture ends any press as a release would.
  EndItemPress(m_hCaptureItem);
}

void STreeCtrl::EndItemPress(HSTREEITEM hItem) {
  // The press is cleared before the event, so a handler sees no press in progress.
  const int part = m_nItemPushDownBtn;
  m_hCaptureItem = 0;
  m_nItemPushDownBtn = kPartNone;
  if (hItem == 0 || part == kPartNone) return;
  SetPartBits(hItem, part, 0, kBitPressed);
  // Only a check box press fires an event at release; a toggle has already acted on the press.
  if (part != kPartCheckBox) return;
  EventTCCheckState evt(this);
  evt.hItem = hItem;
  evt.uCheckState = Rec(hItem)->dwCheckBoxState;
  FireEvent(evt);
}

void STreeCtrl::OnLButtonDbClick(UINT, POINT pt) {
  POINT ptInItem = pt;
  m_hHoverItem = HitTest(ptInItem);
  const HSTREEITEM hItem = m_hHoverItem;
  if (hItem == 0) return;
  const ItemMark mark = MarkItem(hItem);
  // A double click on the check box presses it again, flipping its value as a click would.
  if (PartOfPoint(hItem, ptInItem) == kPartCheckBox) {
    m_hCaptureItem = hItem;
    m_nItemPushDownBtn = kPartCheckBox;
    PressPart(hItem, kPartCheckBox);
  }
  EventTCDbClick evt(this);
  evt.hItem = hItem;
  FireEvent(evt);
  // Expand returns FALSE for childless items, so double-clicking a leaf changes nothing.
  if (!evt.bCancel && StillHere(mark)) Expand(hItem, TVE_TOGGLE);
}

void STreeCtrl::OnRButtonDown(UINT nFlags, POINT pt) {
  // Without rightClickSel, a right click leaves the selection alone.
  if (m_bRightClickSel) {
    POINT ptInItem = pt;
    m_hHoverItem = HitTest(ptInItem);
    if (m_hHoverItem != 0 && m_hHoverItem != m_hSelItem) SelectItem(m_hHoverItem, FALSE);
  }
  SWindow::OnRButtonDown(nFlags, pt);
}

void STreeCtrl::OnMouseMove(UINT, POINT pt) {
  POINT ptInItem = pt;
  const HSTREEITEM hItem = HitTest(ptInItem);
  // Moving onto another item clears the old item's hover bits first.
  if (hItem != m_hHoverItem) {
    ClearHover();
    m_hHoverItem = hItem;
  }
  if (hItem == 0) return;
  const int part = PartOfPoint(hItem, ptInItem);
  if (part == m_nItemHoverBtn) return;
  // The old part loses hover and the new one gains it; kPartNone on either side is ignored.
  SetPartBits(hItem, m_nItemHoverBtn, 0, kBitHover);
  SetPartBits(hItem, part, kBitHover, 0);
  m_nItemHoverBtn = part;
}

void STreeCtrl::OnMouseLeave() {
  ClearHover();
  SWindow::OnMouseLeave();
}

void STreeCtrl::OnDestroy() {
  // Items and held handles are cleared before the window itself goes.
  RemoveAllItems();
  SWindow::OnDestroy();
}

}  // namespace SWUI
