/*
 * Lays out a list view's items as a grid of equal tiles and hands all geometry to a tile item
 * locator. The locator is built from the template's itemWidth and itemHeight and the marginSize
 * attribute. Before an adapter is set and on each scroll-bar update, the locator's view width is
 * brought to the client width so the column count follows the client area. Visible items are
 * rebuilt row by row from the vertical scroll position, and arrow keys move the selection by one
 * tile or one row.
 */
#include "control/STileView.h"

#include <algorithm>

#include "core/SAttrParse.h"
#include "core/SLog.h"
#include "res.mgr/SNamedValueGetters.h"
#include "res.mgr/SXmlNoCase.h"

namespace SWUI {

namespace {

// Used for itemWidth or itemHeight when the template lacks the attribute.
const SLayoutSize kDefTileSize(10.0f, dp);

// Looks the name up without regard to case and resolves named dimensions, so a missing attribute
// gives 10 dp.
SLayoutSize TileSize(pugi::xml_node tpl, LPCWSTR name) {
  const pugi::xml_attribute attr = SXmlNoCase::Attribute(tpl, name);
  return attr ? GetNamedDimension(SStringW(attr.value())) : kDefTileSize;
}

}  // namespace

// ---- attributes, the template and the locator --------------------------------------------

HRESULT STileView::HandleAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                   BOOL bLoading) {
  if (!SAttrParse::IsName(strAttribName, L"marginSize")) {
    // The list view's divider is none of the tiles'.
    return SAdapterViewBase::HandleAttribute(strAttribName, strValue, bLoading);
  }
  const SLayoutSize margin = GetNamedDimension(strValue);
  // An unspecified size is refused and the old margin stays.
  if (!margin.IsSpecifiedSize()) return E_FAIL;
  if (STileViewItemLocator* tiles = GetTileLocator()) {
    // Tiles that would come to less than a pixel keep the old margin.
    if (!tiles->FitsMargin(margin)) return E_FAIL;
    tiles->SetMargin(margin);
  }
  // Kept on the view as well, so a locator made later in CreateChildren starts with it; while
  // loading, no data-set refresh is run.
  m_nMarginSize = margin;
  if (!bLoading) OnDataSetChanged();
  return AfterAttribute(strAttribName, strValue, bLoading, S_OK);
}

BOOL STileView::CreateChildren(pugi::xml_node xmlNode) {
  const pugi::xml_node tpl = CopyTemplate(xmlNode);
  // Without a template no locator is made, yet creation still succeeds.
  if (!tpl) return TRUE;
  const SLayoutSize width = TileSize(tpl, L"itemWidth");
  const SLayoutSize height = TileSize(tpl, L"itemHeight");
  // Checked at the view's scale, so a tile of 0 dp with a 0 dp margin is refused here rather than
  // shown as a zero-sized grid.
  if (!STileViewItemLocator::Fits(width, height, m_nMarginSize, GetScale())) {
    SLog::Printf(LOG_LEVEL_WARN, "swui", __FILE__, __LINE__, "SWUI::STileView::CreateChildren",
                 "tileview \"%ls\": tiles with their margin under one pixel; it shows no items",
                 GetName() != nullptr ? GetName() : L"");
    return TRUE;
  }
  SAutoRefPtr<STileViewItemLocator> locator;
  // Attach adopts the reference that new returns instead of adding a second one.
  locator.Attach(new STileViewItemLocator(width, height, m_nMarginSize));
  SetItemLocator(locator);
  return TRUE;
}

BOOL STileView::SetItemLocator(IListViewItemLocator* locator) {
  STileViewItemLocator* tiles = dynamic_cast<STileViewItemLocator*>(locator);
  // Refusing every other locator is what lets GetTileLocator cast statically.
  if (tiles == nullptr) return FALSE;
  tiles->SetViewWidth(ClientWidth());
  return SListView::SetItemLocator(tiles);
}

STileViewItemLocator* STileView::GetTileLocator() const {
  // Only tile locators are taken.
  return static_cast<STileViewItemLocator*>(m_locator.Get());
}

void STileView::SetLocatorAdapter(ILvAdapter* adapter) {
  FitLocatorToClient();
  SListView::SetLocatorAdapter(adapter);
}

int STileView::ClientWidth() const {
  const RECT rc = GetClientRect();
  // A client rectangle inverted while collapsing gives width 0 rather than a negative width.
  return std::max<int>(rc.right - rc.left, 0);
}

bool STileView::FitLocatorToClient() {
  STileViewItemLocator* tiles = GetTileLocator();
  // Returns true only when the width changed, which tells UpdateScrollBar whether a second pass is
  // needed.
  if (tiles == nullptr || ClientWidth() == tiles->GetViewWidth()) return false;
  tiles->SetViewWidth(ClientWidth());
  return true;
}

// ---- geometry ----------------------------------------------------------------------------

RECT STileView::ItemRectOf(int iItem) const {
  // Locator rectangles are measured from the top of the grid. Example: tile top 130, client top 5,
  // scroll 100 gives a client top of 35.
  RECT rc = GetTileLocator()->GetItemRect(iItem);
  const RECT rcClient = GetClientRect();
  OffsetRect(&rc, rcClient.left, rcClient.top - GetScrollPos(TRUE));
  return rc;
}

void STileView::UpdateScrollBar() {
  FitLocatorToClient();
  SListView::UpdateScrollBar();
  // A bar that came or went changed the width the tiles share (once: narrower tiles need
  // more rows, so a bar needed before is needed still).
  if (FitLocatorToClient()) SListView::UpdateScrollBar();
}

void STileView::BuildVisibleItems() {
  // Example: 4 tiles to a row, line height 110, scroll 200, page 300: bottom is 500, first is item
  // 4, lastRow is item 16, so items 4 to 19 are kept and the rest recycled.
  VisibleRebuild rebuild = BeginRebuild();
  STileViewItemLocator& grid = *GetTileLocator();
  const SCROLLINFO& si = GetScrollInfo(TRUE);
  const int bottom = si.nPos + static_cast<int>(si.nPage);
  const int count = m_adapter->GetCount();
  const int first = grid.Position2Item(si.nPos);
  const int lastRow = grid.Position2Item(std::max(bottom - 1, 0));
  RecycleOutside(rebuild, first, std::min(lastRow + grid.GetCountInRow() - 1, count - 1));
  const RECT rcTile = {0, 0, grid.GetItemWidth(), grid.GetItemHeight()};
  // y is the top of the current row; it grows by one line at each row's end, and the loop stops
  // once it reaches the bottom of the page.
  int y = first >= 0 ? grid.Item2Position(first) : 0;
  for (int iItem = first; iItem != -1 && iItem < count && y < bottom; ++iItem) {
    const ItemInfo info = ShowItem(rebuild, iItem, &rcTile);
    if (info.pItem == nullptr) break;
    info.pItem->GetRoot()->UpdateLayout();
    // After this item's layout, a stale row set sends the panel just shown back for reuse and ends
    // the rebuild early.
    if (RowsStale()) {
      RecyclePanel(info);
      break;
    }
    m_visible.push_back(info);
    if (grid.IsLastInRow(iItem)) y += grid.GetItemLineHeight();
  }
  // A position past the rows names no row.
  EndRebuild(rebuild, first < count ? first : -1);
}

void STileView::EnsureVisible(int iItem) {
  // Scrolls the least distance. Example: page 300 at position 0, tile 330 to 430 scrolls to 130 so
  // the tile's bottom meets the page's.
  if (m_adapter == nullptr || iItem < 0 || iItem >= m_adapter->GetCount()) return;
  const RECT rc = GetTileLocator()->GetItemRect(iItem);
  const int pos = GetScrollPos(TRUE);
  const int page = static_cast<int>(GetScrollInfo(TRUE).nPage);
  if (rc.top < pos) {
    OnScroll(TRUE, SB_THUMBPOSITION, rc.top);
  } else if (rc.bottom > pos + page) {
    OnScroll(TRUE, SB_THUMBPOSITION, rc.bottom - page);
  }
}

// ---- keys --------------------------------------------------------------------------------

BOOL STileView::HandleKey(UINT vk) {
  const int count = m_adapter->GetCount();
  const int sel = m_iSelItem;
  int to = -1;
  // Left and Right step through indices across row ends; Up and Down jump a row through the
  // locator. Example: 4 to a row, selection 5 moves Up to 1 and Down to 9.
  switch (vk) {
    case VK_RIGHT:
      if (sel < count - 1) to = sel + 1;
      break;
    case VK_LEFT:
      if (sel > 0) to = sel - 1;
      break;
    case VK_UP:
      if (sel > 0) to = GetTileLocator()->GetUpItem(sel);
      break;
    case VK_DOWN:
      // Nothing selected: the first tile, as Right does.
      if (sel < count - 1) to = sel < 0 ? 0 : GetTileLocator()->GetDownItem(sel);
      break;
    default:
      return SListView::HandleKey(vk);
  }
  // The four arrows are consumed even when they find no tile to move to.
  if (to >= 0) MoveSelTo(to);
  return TRUE;
}

}  // namespace SWUI
