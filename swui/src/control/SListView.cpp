// SListView: the adapter, the locator, the visible rows and their panels, selection, scrolling
// and painting. Input (mouse, wheel, keys, focus, cursor, tooltip) is in SListViewInput.cpp.
#include "control/SListView.h"

#include <algorithm>

#include "control/EventLVSelChanged.h"
#include "control/EventLVSelChanging.h"
#include "control/SControlSkin.h"
#include "control/SListViewItemLocatorFix.h"
#include "control/SListViewItemLocatorFlex.h"
#include "core/SAttrParse.h"
#include "res.mgr/SNamedValueGetters.h"
#include "res.mgr/SXmlNoCase.h"

namespace SWUI {

namespace {

// Row height the flexible locator gets when the template has neither a positive itemHeight nor a
// defHeight.
const SLayoutSize kDefItemHeight(30.0f, dp);

// The row a panel shows (its item index holds a position).
int RowOf(const SItemPanel* panel) { return static_cast<int>(panel->GetItemIndex()); }

}  // namespace

SListView::SListView() {
  // The observer is registered with each adapter in SetAdapter and unregistered when the adapter
  // is replaced, released or the view is destroyed.
  m_observer.Attach(new SListViewDataSetObserver(this));
  // Handlers subscribe to these two events to hear of selection changes raised by SetSel and
  // FireSelChanged.
  GetEventSet()->AddEvent<EventLVSelChanging>();
  GetEventSet()->AddEvent<EventLVSelChanged>();
}

SListView::~SListView() {
  m_observer->Detach();
  // Released without WM_DESTROY: the panels go without telling anyone.
  GetEventSet()->SetMute(true);
  if (m_adapter != nullptr) m_adapter->UnregisterObserver(m_observer);
  // Panels are destroyed only after the adapter has stopped calling back into this view.
  DestroyAllPanels();
}

// ---- attributes and the template ---------------------------------------------------------

HRESULT SListView::HandleAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                   BOOL bLoading) {
  using P = SAttrParse;
  HRESULT hr;
  if (P::IsName(strAttribName, L"dividerSkin")) {
    // The skin is looked up at the current scale; an unknown name fails with E_FAIL and the
    // previous divider skin stays.
    ISkinObj* skin = SControlSkin::Find(strValue, GetScale());
    if (skin == nullptr) return E_FAIL;
    m_pSkinDivider = skin;
    hr = S_OK;
  } else if (P::IsName(strAttribName, L"dividerSize")) {
    const SLayoutSize size = GetNamedDimension(strValue);
    if (!size.IsSpecifiedSize()) return E_FAIL;  // a negative gap would overlap the rows
    m_nDividerSize = size;
    hr = S_OK;
  } else {
    return SAdapterViewBase::HandleAttribute(strAttribName, strValue, bLoading);
  }
  return AfterAttribute(strAttribName, strValue, bLoading, hr);
}

BOOL SListView::CreateChildren(pugi::xml_node xmlNode) {
  // Without a template no locator is made here, so until SetItemLocator is called CanTakeAdapter
  // refuses every adapter.
  const pugi::xml_node tpl = CopyTemplate(xmlNode);
  if (!tpl) return TRUE;
  const pugi::xml_attribute itemHeight = SXmlNoCase::Attribute(tpl, L"itemHeight");
  const SLayoutSize height = GetNamedDimension(SStringW(itemHeight.value()));
  SAutoRefPtr<IListViewItemLocator> locator;
  // Example: itemHeight="40dp" gives the fixed locator; an absent, empty or zero itemHeight gives
  // the flexible one, sized by defHeight or else 30dp.
  if (height.IsSpecifiedSize() && height.toPixelSize(GetScale()) > 0) {
    locator.Attach(new SListViewItemLocatorFix(height, m_nDividerSize));
  } else {
    const pugi::xml_attribute defHeight = SXmlNoCase::Attribute(tpl, L"defHeight");
    const SLayoutSize def = defHeight ? GetNamedDimension(SStringW(defHeight.value()))
                                      : kDefItemHeight;
    locator.Attach(new SListViewItemLocatorFlex(def, m_nDividerSize));
  }
  // SetItemLocator also hands the locator the current adapter and scale and runs OnDataSetChanged.
  SetItemLocator(locator);
  return TRUE;
}

// ---- adapter and locator -----------------------------------------------------------------

BOOL SListView::SetAdapter(ILvAdapter* adapter) {
  // Refused while no locator exists; SMCListView adds its own conditions through the override.
  if (!CanTakeAdapter(adapter)) return FALSE;
  // The old adapter stops calling back and its panels are destroyed before the switch, so no panel
  // built by the old adapter is handed to the new one.
  if (m_adapter != nullptr) {
    m_adapter->UnregisterObserver(m_observer);
    DestroyAllPanels();
  }
  m_adapter = adapter;
  SetLocatorAdapter(adapter);
  // With no adapter the selection and first row are cleared and the bar is recomputed from the
  // locator, which now has no adapter either.
  if (m_adapter == nullptr) {
    m_iSelItem = -1;
    m_iFirstVisible = -1;
    UpdateScrollBar();
    return TRUE;
  }
  m_adapter->InitByTemplate(GetTemplate());
  m_adapter->RegisterObserver(m_observer);
  // One recycle list is kept per view type the adapter reports.
  ResetRecycleLists(m_adapter->GetViewTypeCount());
  OnDataSetChanged();
  return TRUE;
}

BOOL SListView::CanTakeAdapter(ILvAdapter*) const { return m_locator != nullptr; }

void SListView::SetLocatorAdapter(ILvAdapter* adapter) {
  if (m_locator != nullptr) m_locator->SetAdapter(adapter);
}

BOOL SListView::SetItemLocator(IListViewItemLocator* locator) {
  if (locator == nullptr) return FALSE;
  m_locator = locator;
  m_locator->SetAdapter(m_adapter);
  m_locator->SetScale(GetScale());
  OnDataSetChanged();
  return TRUE;
}

// ---- the observer's calls ----------------------------------------------------------------

void SListView::OnDataSetChanged() {
  if (m_adapter == nullptr) return;
  if (m_locator != nullptr) m_locator->OnDataSetChanged();
  // A selection past the new count is dropped: five items with row 7 selected leaves no selection.
  if (m_iSelItem >= m_adapter->GetCount()) m_iSelItem = -1;
  if (DeferRebuild()) return;
  // The bar is updated before the rows, so BuildVisibleItems reads the new scroll position and
  // page.
  WalkRows([this] {
    UpdateScrollBar();
    UpdateVisibleItems();
  });
}

void SListView::OnDataSetInvalidated() {
  if (m_adapter == nullptr) return;
  if (m_iSelItem >= m_adapter->GetCount()) m_iSelItem = -1;
  // A walk that is running stops and the rows are built after it.
  if (DeferRebuild()) return;
  // Rows past the new count go now, so that no row answers a position the data no longer has
  // until the paint builds them again.
  const int count = m_adapter->GetCount();
  // Example: first row 8, four rows shown, count now 10: 8 + 4 > 10, so the panels of rows 11 and
  // 10 are recycled, leaving 8 and 9.
  while (!m_visible.empty() && m_iFirstVisible + GetVisibleCount() > count) {
    const ItemInfo last = m_visible.back();
    m_visible.pop_back();
    RecyclePanel(last);
  }
  // If even the first row is gone, no row is first until the paint rebuilds.
  if (m_iFirstVisible >= count) m_iFirstVisible = -1;
  // The rebuild itself is left to the next OnPaint.
  m_bDataSetInvalidated = TRUE;
  Invalidate();
}

void SListView::OnItemDataChanged(int iItem) {
  if (m_adapter == nullptr) return;
  // The counted reference keeps the panel alive while the adapter's callbacks run.
  const SAutoRefPtr<SItemPanel> panel = GetItemPanel(iItem);
  // A row that is not on screen needs nothing now: it is filled when it next shows.
  if (panel == nullptr || DeferRebuild()) return;
  // Fixed-height rows are refilled in place; with variable heights the new data may change the
  // row's height, so the visible rows are rebuilt and measured again.
  if (m_locator != nullptr && m_locator->IsFixHeight()) {
    WalkRows([&] { m_adapter->GetView(iItem, panel->GetRoot(), GetTemplate()); });
  } else {
    UpdateVisibleItems();
  }
}

// ---- geometry ----------------------------------------------------------------------------

RECT SListView::GetRowsRect() const { return GetClientRect(); }

// Example: fixed 30-pixel rows and a 1-pixel divider put row 3 at position 93; with the bar at 40
// its top is 53 below the rows rect's top and its bottom 83.
RECT SListView::ItemRectOf(int iItem) const {
  RECT rc = GetRowsRect();
  rc.top += m_locator->Item2Position(iItem) - GetScrollPos(TRUE);
  rc.bottom = rc.top + m_locator->GetItemHeight(iItem);
  return rc;
}

// A panel not among the visible rows, such as a recycled one, gets an empty rectangle and FALSE.
BOOL SListView::OnItemGetRect(const SItemPanel* pItem, RECT& rcItem) const {
  for (const ItemInfo& info : m_visible) {
    if (info.pItem != pItem) continue;
    rcItem = ItemRectOf(RowOf(pItem));
    return TRUE;
  }
  SetRectEmpty(&rcItem);
  return FALSE;
}

SItemPanel* SListView::GetRowPanel(int iItem) const {
  // Example: first row 10 with five rows shown: row 12 is m_visible[2], while row 15 or row 9
  // gives null.
  if (iItem < m_iFirstVisible || iItem - m_iFirstVisible >= GetVisibleCount()) return nullptr;
  return m_visible[static_cast<size_t>(iItem - m_iFirstVisible)].pItem;
}

SItemPanel* SListView::GetItemPanel(int iItem) const {
  if (m_adapter == nullptr || iItem < 0 || iItem >= m_adapter->GetCount()) return nullptr;
  return GetRowPanel(iItem);
}

void SListView::UpdateScrollBar() {
  const RECT rcClient = GetClientRect();
  const int page = std::max<int>(rcClient.bottom - rcClient.top, 0);
  const int total = GetContentHeight();
  SCROLLINFO si = {};
  si.cbSize = sizeof(si);
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  si.nPage = static_cast<UINT>(page);
  // Example: page 300 and content 900 show the bar with range 0..899 and the position clamped to
  // at most 600; content 200 hides it with range 0..299 and position 0.
  const bool bar = page < total;
  si.nMax = bar ? total - 1 : page - 1;
  si.nPos = bar ? std::min(GetScrollPos(TRUE), total - page) : 0;
  // A zero-height client area with no bar would otherwise give a maximum of -1.
  if (si.nMax < 0) si.nMax = 0;
  SetScrollInfo(si, TRUE);
  if (HasScrollBar(TRUE) != (bar ? TRUE : FALSE)) {
    ShowScrollBar(SSB_VERT, bar);  // recomputes the client area and invalidates
  } else {
    SSendMessage(WM_NCCALCSIZE);
    Invalidate();
  }
}

// ---- the visible rows --------------------------------------------------------------------

int SListView::GetContentHeight() {
  // With no locator the content has no height, so no bar shows.
  return m_locator != nullptr ? m_locator->GetTotalHeight() : 0;
}

void SListView::UpdateVisibleItems() {
  if (m_adapter == nullptr) return;
  WalkRows([this] {
    const int oldTotal = GetContentHeight();
    BuildVisibleItems();
    // Rows whose heights changed the total are built once more over the new bar: once per
    // call, since heights that follow the width could otherwise change for ever.
    if (RowsStale() || GetContentHeight() == oldTotal) return;
    // The second pass is built over the bar the new total needs.
    UpdateScrollBar();
    if (!RowsStale()) BuildVisibleItems();
  });
}

SAutoRefPtr<SItemPanel> SListView::TakePanel(int iItem, int nType, std::vector<ItemInfo>& old,
                                             int oldFirst) {
  // Example: old rows started at 5 with four panels, so row 7 looks at old[2]; the panel is moved
  // out, leaving null so EndRebuild does not recycle it.
  if (oldFirst >= 0 && iItem >= oldFirst && iItem - oldFirst < static_cast<int>(old.size())) {
    ItemInfo& info = old[static_cast<size_t>(iItem - oldFirst)];
    if (info.pItem != nullptr && info.nType == nType) return std::move(info.pItem);
  }
  // Otherwise a panel of the same type comes from the free list, or a new one if it is empty.
  return TakeFreePanel(nType);
}

void SListView::DropVisibleRows() {
  std::vector<ItemInfo> rows;
  rows.swap(m_visible);
  for (const ItemInfo& info : rows) RecyclePanel(info);
  m_iFirstVisible = -1;
}

// The last build's rows move into rebuild.old for reuse, and the hovered panel is remembered by
// row because the panel showing that row may change.
SListView::VisibleRebuild SListView::BeginRebuild() {
  VisibleRebuild rebuild;
  rebuild.old.swap(m_visible);
  rebuild.oldFirst = m_iFirstVisible;
  rebuild.hoverItem = m_pHoverItem != nullptr ? RowOf(m_pHoverItem) : -1;
  m_pHoverItem = nullptr;
  return rebuild;
}

// Example: old rows 5..9 and new rows 8..12 recycle rows 5, 6 and 7 now, keeping 8 and 9 for
// TakePanel; a first or last of -1 recycles every old row.
void SListView::RecycleOutside(VisibleRebuild& rebuild, int first, int last) {
  for (size_t i = 0; i < rebuild.old.size(); ++i) {
    const int iItem = rebuild.oldFirst + static_cast<int>(i);
    if (first >= 0 && last >= 0 && iItem >= first && iItem <= last) continue;
    if (rebuild.old[i].pItem == nullptr) continue;
    RecyclePanel(rebuild.old[i]);
    rebuild.old[i].pItem.Reset();
  }
}

SListView::ItemInfo SListView::ShowItem(VisibleRebuild& rebuild, int iItem,
                                        const RECT* prcPanel) {
  // The adapter chooses the view type from the row's hover and selection state, so a selected row
  // can use another template.
  DWORD state = 0;
  if (iItem == rebuild.hoverItem) state |= WndState_Hover;
  if (iItem == m_iSelItem) state |= WndState_Check;
  const int type = ClampViewType(m_adapter->GetItemViewType(iItem, state));
  // If the adapter's callback made the rows stale, the null panel ends the building loop.
  if (RowsStale()) return ItemInfo{nullptr, type};
  ItemInfo info{TakePanel(iItem, type, rebuild.old, rebuild.oldFirst), type};
  info.pItem->SetItemIndex(iItem);
  SWindow* root = info.pItem->GetRoot();
  ShowPanel(info.pItem, state);
  // Fixed rows are sized before GetView fills them; flexible rows are measured afterwards in
  // BuildVisibleItems.
  if (prcPanel != nullptr) root->Move(prcPanel);
  m_adapter->GetView(iItem, root, GetTemplate());
  // GetView may make the rows stale; the panel just taken goes back to the free list.
  if (RowsStale()) {
    RecyclePanel(info);
    return ItemInfo{nullptr, type};
  }
  root->DoColorize(GetColorizeColor());
  return info;
}

void SListView::EndRebuild(VisibleRebuild& rebuild, int first) {
  // Old panels not reused for the same row and type go back to the free lists.
  for (const ItemInfo& info : rebuild.old) {
    if (info.pItem != nullptr) RecyclePanel(info);
  }
  rebuild.old.clear();
  m_iFirstVisible = first;
}

void SListView::BuildVisibleItems() {
  VisibleRebuild rebuild = BeginRebuild();
  const RECT rcRows = GetRowsRect();
  const int width = std::max<int>(rcRows.right - rcRows.left, 0);
  const SCROLLINFO& si = GetScrollInfo(TRUE);
  // The bottom of the page in content coordinates, where building stops.
  const int bottom = si.nPos + static_cast<int>(si.nPage);
  const int count = m_adapter->GetCount();
  const bool fixed = m_locator->IsFixHeight() != FALSE;
  const int first = m_locator->Position2Item(si.nPos);
  int pos = first >= 0 ? m_locator->Item2Position(first) : 0;
  const int total = m_locator->GetTotalHeight();
  RecycleOutside(rebuild, first,
                 total > 0 ? m_locator->Position2Item(std::min(bottom, total) - 1) : -1);
  // Building stops at the item count, past the page's bottom, or at once when the locator finds no
  // first row.
  for (int iItem = first; iItem != -1 && iItem < count && pos < bottom; ++iItem) {
    // Flexible rows start at height 0 and take the adapter's desired height below.
    RECT rc = {0, 0, width, fixed ? m_locator->GetItemHeight(iItem) : 0};
    const ItemInfo info = ShowItem(rebuild, iItem, fixed ? &rc : nullptr);
    if (info.pItem == nullptr) break;
    SWindow* root = info.pItem->GetRoot();
    if (!fixed) {
      rc.bottom = GetDesiredSizeBottom();
      const SIZE size = m_adapter->GetViewDesiredSize(iItem, root, &rc);
      if (RowsStale()) {
        RecyclePanel(info);
        break;
      }
      // A negative desired height is clamped to 0, and the locator records the height so later
      // positions and the total use it.
      rc.bottom = std::max<int>(size.cy, 0);
      root->Move(&rc);
      m_locator->SetItemHeight(iItem, rc.bottom);
    }
    root->UpdateLayout();
    OnItemLaidOut(info.pItem);
    if (RowsStale()) {
      RecyclePanel(info);
      break;
    }
    m_visible.push_back(info);
    // Example: 30-pixel rows, a 1-pixel divider, bar at 0 and page 100 build rows at 0, 31, 62 and
    // 93, then stop with pos at 124.
    pos += rc.bottom + m_locator->GetDividerSize();
  }
  // A position past the rows names no row.
  EndRebuild(rebuild, first < count ? first : -1);
}

// ---- selection ---------------------------------------------------------------------------

void SListView::SetSel(int iItem, BOOL bNotify) {
  // A row past the count is ignored outright; any negative row means no selection.
  if (m_adapter == nullptr || iItem >= m_adapter->GetCount()) return;
  if (iItem < 0) iItem = -1;
  int oldSel = m_iSelItem;
  // The new selection is in place while the changing event fires, so handlers already see it.
  m_iSelItem = iItem;
  if (bNotify) {
    EventLVSelChanging evt(this);
    evt.iOldSel = oldSel;
    evt.iNewSel = iItem;
    FireEvent(evt);
    // A handler may have changed the data (or let the adapter go): both rows are held
    // against the count as it is now.
    const int count = m_adapter != nullptr ? m_adapter->GetCount() : 0;
    if (oldSel >= count) oldSel = -1;
    // A cancelled change puts back the old row, itself checked against the new count.
    if (evt.bCancel) {
      m_iSelItem = oldSel;
      return;
    }
    if (iItem >= count) iItem = -1;
  }
  m_iSelItem = iItem;
  // Only a real change reaches SelMoved, which gets bNotify as well.
  if (oldSel != iItem) SelMoved(oldSel, iItem, bNotify);
}

// A key here is a row index.
SItemPanel* SListView::PanelOfKey(LPARAM key) const {
  return GetItemPanel(static_cast<int>(key));
}

void SListView::FireSelChanged(LPARAM oldKey, LPARAM newKey) {
  EventLVSelChanged evt(this);
  evt.iOldSel = static_cast<int>(oldKey);
  evt.iNewSel = static_cast<int>(newKey);
  FireEvent(evt);
}

// ---- scrolling ---------------------------------------------------------------------------

void SListView::EnsureVisible(int iItem) {
  if (m_adapter == nullptr || iItem < 0 || iItem >= m_adapter->GetCount()) return;
  // The last row shown, which may be only partly visible.
  const int last = m_iFirstVisible + GetVisibleCount() - 1;
  // Only rows strictly between the first and last shown are left alone, since those two may be
  // clipped.
  if (iItem > m_iFirstVisible && iItem < last) return;
  if (iItem <= m_iFirstVisible) {
    // A row at or above the first is scrolled to the top of the page.
    OnScroll(TRUE, SB_THUMBPOSITION, m_locator->Item2Position(iItem));
  } else if (iItem == m_adapter->GetCount() - 1) {
    // The last item scrolls to the bottom; Item2Position of the row past the end would not give
    // its bottom.
    OnScroll(TRUE, SB_BOTTOM, 0);
  } else {
    const int page = static_cast<int>(GetScrollInfo(TRUE).nPage);
    // Other rows are brought up until their bottom meets the page's: with 31-pixel lines, row 10
    // and a page of 200 this is 341 - 200 = 141.
    OnScroll(TRUE, SB_THUMBPOSITION, m_locator->Item2Position(iItem + 1) - page);
  }
}

int SListView::GetScrollLineSize(BOOL bVertical) {
  if (!bVertical || m_locator == nullptr) return SAdapterViewBase::GetScrollLineSize(bVertical);
  return m_locator->GetScrollLineSize();
}

// ---- painting and size -------------------------------------------------------------------

void SListView::OnPaint(IRenderTarget* pRT) {
  // Rows dropped by OnDataSetInvalidated are rebuilt here, before anything is drawn.
  if (m_bDataSetInvalidated) {
    UpdateVisibleItems();
    m_bDataSetInvalidated = FALSE;
  }
  SPainter painter;
  BeforePaint(pRT, painter);
  if (!m_visible.empty()) {
    const RECT rcClient = GetClientRect();
    const RECT rcRows = GetRowsRect();
    // The clip spans the client width but only the rows' vertical extent.
    const RECT rcList = {rcClient.left, rcRows.top, rcClient.right, rcRows.bottom};
    pRT->PushClipRect(&rcList, RGN_AND);
    RECT rcClip;
    pRT->GetClipBox(&rcClip);
    const int divider = m_locator != nullptr ? m_locator->GetDividerSize() : 0;
    for (const ItemInfo& info : m_visible) {
      const RECT rcItem = ItemRectOf(RowOf(info.pItem));
      RECT rcMeet;
      // Only rows meeting the clip are drawn, while a divider is drawn below every visible row,
      // the last one included.
      if (IntersectRect(&rcMeet, &rcItem, &rcClip)) info.pItem->Draw(pRT, rcItem);
      const RECT rcDivider = {rcItem.left, rcItem.bottom, rcItem.right, rcItem.bottom + divider};
      if (m_pSkinDivider != nullptr && divider > 0) m_pSkinDivider->Draw(pRT, &rcDivider, 0);
    }
    pRT->PopClip();
  }
  AfterPaint(pRT, painter);
}

void SListView::OnSize(UINT nType, SIZE size) {
  // The base handles the size first, so the bar is fitted to the new client area.
  SPanel::OnSize(nType, size);
  UpdateScrollBar();
  if (m_adapter == nullptr) return;
  WalkRows([this] {
    // Every visible row is resized to its new rectangle before the rebuild lays rows out again.
    for (const ItemInfo& info : m_visible) {
      if (RowsStale()) return;
      const RECT rcItem = ItemRectOf(RowOf(info.pItem));
      const RECT rc = {0, 0, rcItem.right - rcItem.left, rcItem.bottom - rcItem.top};
      info.pItem->GetRoot()->Move(&rc);
    }
    UpdateVisibleItems();
  });
}

// The selection and first row are left as they are, unlike SetAdapter with a null adapter.
void SListView::ReleaseAdapter() {
  if (m_adapter != nullptr) m_adapter->UnregisterObserver(m_observer);
  DestroyAllPanels();
  m_adapter = nullptr;
  SetLocatorAdapter(nullptr);
}

// ---- tree-wide messages ------------------------------------------------------------------

void SListView::OnScaleChanged(int scale) {
  // The locator gets the scale so its pixel heights follow it, and the divider skin is rescaled
  // with it.
  if (m_locator != nullptr) m_locator->SetScale(scale);
  ScaleSkin(m_pSkinDivider, scale);
  SAdapterViewBase::OnScaleChanged(scale);
}

}  // namespace SWUI
