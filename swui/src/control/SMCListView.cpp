/*
 * Shows a list whose rows are split into columns by a header control found among the view's
 * children. CreateChildren finds the header and subscribes to its column-change, swap, click and
 * destroy events, which relayout the cells, sort through the adapter, or forget the header;
 * OnDestroy drops those subscriptions. PlaceColumns moves each row's named cell children to the
 * header's column widths in header order, and the rows rectangle and the header both shift left
 * with the horizontal scroll position. Only adapters that are IMcAdapter are taken, and the
 * adapter decides which columns are visible.
 */
#include "control/SMCListView.h"

#include <algorithm>
#include <vector>

#include "base/SXmlMark.h"
#include "control/EventHeaderClick.h"
#include "control/EventHeaderItemChanging.h"
#include "control/EventHeaderItemSwap.h"
#include "control/SHeaderCtrl.h"
#include "core/EventSwndDestroy.h"
#include "core/MemberFunctionSlot.h"
#include "core/SAttrParse.h"
#include "core/SMuteEvents.h"
#include "res.mgr/SNamedValueGetters.h"
#include "res.mgr/SXmlNoCase.h"

namespace SWUI {

// The header defaults to 25dp; marking the data invalidated leaves the first build to OnPaint.
SMCListView::SMCListView() : m_nHeaderHeight(25.0f, dp) {
  SetFlag(SWF_CLIPCLIENT, TRUE);
  // The first paint builds the rows.
  m_bDataSetInvalidated = TRUE;
}

// ---- attributes, children and the header -------------------------------------------------

HRESULT SMCListView::HandleAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                     BOOL bLoading) {
  using P = SAttrParse;
  HRESULT hr;
  if (P::IsName(strAttribName, L"headerHeight")) {
    const SLayoutSize size = GetNamedDimension(strValue);
    if (!size.IsSpecifiedSize()) return E_FAIL;
    m_nHeaderHeight = size;
    // While loading, the bar and rows are left to the later steps that set them up.
    if (!bLoading) {
      UpdateScrollBar();
      UpdateVisibleItems();
    }
    hr = S_OK;
  } else if (P::IsName(strAttribName, L"hotTrack")) {
    // hotTrack is accepted with S_FALSE and nothing is stored.
    hr = S_FALSE;
  } else {
    return SListView::HandleAttribute(strAttribName, strValue, bLoading);
  }
  return AfterAttribute(strAttribName, strValue, bLoading, hr);
}

BOOL SMCListView::CreateChildren(pugi::xml_node xmlNode) {
  // The template is the view's own, not a child element.
  const pugi::xml_node tpl = SXmlNoCase::Child(xmlNode, L"template");
  if (tpl) SXmlMark::SetMark(tpl, 1);
  const BOOL made = SPanel::CreateChildren(xmlNode);
  if (tpl) SXmlMark::SetMark(tpl, 0);
  if (!made) return FALSE;
  // This builds the locator from the template; its result is not checked.
  SListView::CreateChildren(xmlNode);
  m_pHeader = SHeaderCtrl::FindListHeader(this, GetHeaderHeight());
  // Without a header the view cannot be created, and CanTakeAdapter would refuse every adapter
  // anyway.
  if (m_pHeader == nullptr) return FALSE;
  FollowHeader(true);
  UpdateScrollBar();
  return TRUE;
}

void SMCListView::FollowHeader(bool follow) {
  SEventSet* events = m_pHeader->GetEventSet();
  // One function both subscribes and unsubscribes, so OnDestroy undoes exactly what CreateChildren
  // set; item changes and swaps share one handler.
  events->SetSubscription(EventHeaderItemChanging::EventID,
                          Subscriber(&SMCListView::OnHeaderColumnsChanged, this), follow);
  events->SetSubscription(EventHeaderItemSwap::EventID,
                          Subscriber(&SMCListView::OnHeaderColumnsChanged, this), follow);
  events->SetSubscription(EventHeaderClick::EventID,
                          Subscriber(&SMCListView::OnHeaderClick, this), follow);
  events->SetSubscription(EventSwndDestroy::EventID,
                          Subscriber(&SMCListView::OnHeaderDestroy, this), follow);
}

bool SMCListView::OnHeaderDestroy(EventArgs*) {
  // Once the header is destroyed the pointer is cleared, and every method that checks m_pHeader
  // stops using it.
  m_pHeader = nullptr;
  return false;
}

void SMCListView::OnDestroy() {
  SListView::OnDestroy();
  // A header taken out of the view may outlive it: it must not call back.
  if (m_pHeader != nullptr) FollowHeader(false);
  m_pHeader = nullptr;
}

BOOL SMCListView::CanTakeAdapter(ILvAdapter* adapter) const {
  if (m_pHeader == nullptr || !SListView::CanTakeAdapter(adapter)) return FALSE;
  // A null adapter is accepted so the view can be emptied; any other must be a multi-column
  // adapter.
  return adapter == nullptr || dynamic_cast<IMcAdapter*>(adapter) != nullptr;
}

IMcAdapter* SMCListView::GetMcAdapter() const {
  // Only multi-column adapters are taken.
  return static_cast<IMcAdapter*>(m_adapter.Get());
}

// ---- columns -----------------------------------------------------------------------------

int SMCListView::InsertColumn(int iIndex, LPCWSTR pszText, float width, SLayoutSizeUnit unit,
                              UINT sortFlag, LPARAM lParam) {
  if (m_pHeader == nullptr) return -1;
  // Returns -1 with no header, otherwise the header's index for the new column after the rows are
  // laid out again.
  const int index = m_pHeader->InsertItem(iIndex, pszText, width, unit, sortFlag, lParam);
  RelayoutColumns();
  return index;
}

BOOL SMCListView::DeleteColumn(int iIndex) {
  if (m_pHeader == nullptr || !m_pHeader->DeleteItem(iIndex)) return FALSE;
  RelayoutColumns();
  return TRUE;
}

void SMCListView::PlaceColumns(SItemPanel* pItem) {
  IMcAdapter* adapter = GetMcAdapter();
  if (adapter == nullptr || m_pHeader == nullptr) return;
  SWindow* root = pItem->GetRoot();
  const RECT rcRow = root->GetWindowRect();
  // Example: columns 80 wide, hidden, and 120 wide put the first cell at 0..80 from the row's
  // left, hide the second, and put the third at 80..200, since a hidden column takes no room.
  int left = rcRow.left;
  // GetColumnName may change the header (or let it go): it is read again at every column.
  for (int i = 0; m_pHeader != nullptr && i < m_pHeader->GetItemCount() && !RowsStale(); ++i) {
    const int count = m_pHeader->GetItemCount();
    HeaderItemInfo info;
    info.mask = SHDI_ORDER;
    if (!m_pHeader->GetItem(i, &info)) break;
    const bool shown = m_pHeader->IsItemVisible(i);
    const int width = shown ? m_pHeader->GetItemWidth(i) : 0;
    // An order that names no column, and a row without the column's child, keep the
    // column's room empty.
    const bool named = info.order >= 0 && info.order < count;
    // The cell is found by the adapter's name for the column at that order, not at caption
    // position i.
    if (SWindow* cell = named ? root->FindChildByName(adapter->GetColumnName(info.order))
                              : nullptr) {
      if (shown) {
        const RECT rc = {left, rcRow.top, left + width, rcRow.bottom};
        cell->Move(&rc);
      }
      // Visibility is changed only when it differs from what the header wants.
      if ((cell->IsVisible(FALSE) != FALSE) != shown) cell->SetVisible(shown, FALSE);
    }
    left += width;
  }
}

void SMCListView::RelayoutColumns() {
  // A copy is taken because UpdateScrollBar rewrites the scroll info.
  const SCROLLINFO old = GetScrollInfo(TRUE);
  UpdateScrollBar();
  const SCROLLINFO& now = GetScrollInfo(TRUE);
  if (now.nPos != old.nPos || now.nPage != old.nPage) {
    // Another horizontal bar changed the rows that show.
    UpdateVisibleItems();
  } else {
    // With the same rows showing, each row is widened to the header's total width and its cells
    // are placed again.
    const int width = m_pHeader != nullptr ? m_pHeader->GetTotalWidth() : 0;
    WalkRows([this, width] {
      for (const ItemInfo& info : m_visible) {
        if (RowsStale()) return;
        SWindow* root = info.pItem->GetRoot();
        RECT rc = root->GetWindowRect();
        rc.right = rc.left + width;
        root->Move(&rc);
        PlaceColumns(info.pItem);
      }
    });
  }
  // Only the list area below the header is invalidated.
  InvalidateRect(GetListRect());
}

bool SMCListView::OnHeaderColumnsChanged(EventArgs*) {
  RelayoutColumns();
  return false;
}

bool SMCListView::OnHeaderClick(EventHeaderClick* evt) {
  IMcAdapter* adapter = GetMcAdapter();
  if (adapter == nullptr || m_pHeader == nullptr) return true;
  // Example: caption 0 with order 1 and caption 1 with order 0 store caption 0's sort flag at
  // flags[1] with captions[1] = 0.
  const int count = m_pHeader->GetItemCount();
  // By order: each column's sort flag and the caption that shows it.
  std::vector<UINT> flags(static_cast<size_t>(count), 0);
  std::vector<int> captions(static_cast<size_t>(count), -1);
  int clicked = -1;
  for (int i = 0; i < count; ++i) {
    HeaderItemInfo info;
    info.mask = SHDI_ORDER | SHDI_SORTFLAG;
    m_pHeader->GetItem(i, &info);
    if (info.order < 0 || info.order >= count) continue;  // names no column of the array
    flags[static_cast<size_t>(info.order)] = info.sortFlag;
    captions[static_cast<size_t>(info.order)] = i;
    // The clicked column is given by order, and stays -1 if the clicked caption's order names no
    // column.
    if (i == evt->iItem) clicked = info.order;
  }
  // The adapter may rewrite the flags; if it declines, the captions are untouched and nothing is
  // rebuilt.
  if (!adapter->OnSort(clicked, flags.data(), count)) return true;
  for (size_t j = 0; j < flags.size(); ++j) {
    if (captions[j] >= 0) m_pHeader->SetItemSort(captions[j], flags[j]);
  }
  // The sorted data rebuilds the rows and reads the columns again.
  OnDataSetChanged();
  return true;
}

void SMCListView::OnDataSetChanged() {
  // Without a multi-column adapter the base's rebuild is skipped as well.
  if (GetMcAdapter() == nullptr) return;
  // Inside a walk the columns are read again with the rows, after it (OnRowsStale).
  if (!IsWalking()) WalkRows([this] { ShowAdapterColumns(); });
  SListView::OnDataSetChanged();
}

void SMCListView::OnRowsStale() { ShowAdapterColumns(); }

void SMCListView::ShowAdapterColumns() {
  IMcAdapter* adapter = GetMcAdapter();
  if (adapter == nullptr || m_pHeader == nullptr) return;
  // The header is held by an SMuteEvents guard until the function returns, and columns are set by
  // caption position i.
  SMuteEvents mute(m_pHeader);
  for (int i = 0; i < m_pHeader->GetItemCount() && !RowsStale(); ++i) {
    m_pHeader->SetItemVisible(i, adapter->IsColumnVisible(i));
  }
}

// ---- geometry and scrolling --------------------------------------------------------------

int SMCListView::GetHeaderHeight() const {
  return std::max(m_nHeaderHeight.toPixelSize(GetScale()), 0);
}

RECT SMCListView::GetListRect() const {
  RECT rc = GetClientRect();
  // A header taller than the client area clamps the list's top to its bottom, so the rectangle
  // never inverts.
  rc.top = std::min<LONG>(rc.top + GetHeaderHeight(), rc.bottom);
  return rc;
}

RECT SMCListView::GetRowsRect() const {
  RECT rc = GetListRect();
  // Example: a horizontal position of 50 and columns 600 wide in all give rows from -50 to 550.
  rc.left -= GetScrollPos(FALSE);
  rc.right = rc.left + (m_pHeader != nullptr ? m_pHeader->GetTotalWidth() : 0);
  return rc;
}

void SMCListView::PlaceHeader() {
  if (m_pHeader == nullptr) return;
  const RECT rc = GetClientRect();
  // The header's left follows the horizontal scroll while its right stays at the client area's
  // right.
  const RECT rcHeader = {rc.left - GetScrollPos(FALSE), rc.top, rc.right,
                         rc.top + GetHeaderHeight()};
  m_pHeader->Move(&rcHeader);
}

void SMCListView::UpdateChildrenPosition() {
  SListView::UpdateChildrenPosition();
  PlaceHeader();
}

void SMCListView::UpdateScrollBar() {
  // The list area as it is with no bar shown.
  RECT rc;
  // The base's client rectangle is read directly so the bars are fitted to the area with none
  // shown, with the header height taken from the height and the header width as the content width.
  SWindow::GetClientRect(&rc);
  SCROLLINFO vert = GetScrollInfo(TRUE);
  SCROLLINFO horz = GetScrollInfo(FALSE);
  m_wBarVisible =
      FitScrollBars(rc.right - rc.left, rc.bottom - rc.top - GetHeaderHeight(),
                    m_pHeader != nullptr ? m_pHeader->GetTotalWidth() : 0, GetContentHeight(),
                    GetSbWidth(), vert, horz);
  SetScrollInfo(vert, TRUE);
  SetScrollInfo(horz, FALSE);
  // The client area is recalculated for the new bars and the header is placed over it.
  SSendMessage(WM_NCCALCSIZE);
  PlaceHeader();
  Invalidate();
}

BOOL SMCListView::OnScroll(BOOL bVertical, UINT uCode, int nPos) {
  if (!SListView::OnScroll(bVertical, uCode, nPos)) return FALSE;
  if (!bVertical) {
    // The rows follow through their rectangles.
    PlaceHeader();
    // While the thumb is dragged a throttled update follows; other horizontal codes need only the
    // moved header.
    if (uCode == SB_THUMBTRACK) ThrottledUpdate();
  }
  return TRUE;
}

// ---- input -------------------------------------------------------------------------------

void SMCListView::OnPressOverNoItem() { SetSel(-1, TRUE); }

}  // namespace SWUI
