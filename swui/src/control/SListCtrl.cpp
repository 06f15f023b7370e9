// SListCtrl: attributes, the header, columns, rows and cells, geometry, scroll bars and
// painting. The mouse and the selection are in SListCtrlInput.cpp.
#include "control/SListCtrl.h"

#include <algorithm>
#include <climits>
#include <cwchar>

#include "control/EventHeaderItemChanging.h"
#include "control/EventHeaderItemSwap.h"
#include "control/EventHeaderItemsChanged.h"
#include "control/EventLCDbClick.h"
#include "control/EventLCItemDeleted.h"
#include "control/EventLCSelChanged.h"
#include "control/EventLCSelChanging.h"
#include "control/SControlSkin.h"
#include "control/SHeaderCtrl.h"
#include "core/EventSwndDestroy.h"
#include "core/MemberFunctionSlot.h"
#include "core/SAttrParse.h"
#include "res.mgr/SNamedValueGetters.h"

namespace SWUI {

namespace {

// The rows indent their cells by this much from the list's left edge; the check box stands 3
// further in.
constexpr int kRowIndent = 4;
// With kRowIndent at 4 the box begins 7 pixels in from the list's left edge, before the horizontal
// scroll offset is taken off.
static_assert(SListCtrl::kCheckBoxLeft == kRowIndent + 3, "the check box hit matches its drawing");

// An origin within [0, content - page].
LONG PullBack(LONG origin, int content, UINT page) {
  // The LONG casts keep the subtraction signed. For example, origin 500, content 400 and page 100
  // give last 300, and 300 is returned. When the content is shorter than the page, last is
  // negative and the result is 0.
  const LONG last = static_cast<LONG>(content) - static_cast<LONG>(page);
  return std::max<LONG>(std::min(origin, last), 0);
}

}  // namespace

// Both heights are dp sizes, so their pixel values follow the scale. Check marks use a built-in
// skin until a checkSkin attribute replaces it.
SListCtrl::SListCtrl()
    : m_nHeaderHeight(20.0f, dp),
      m_nItemHeight(20.0f, dp),
      m_look(0xFFFFFFFF, 0xFFE2E2E2, 0xFFD19139, 0x80D19139, 0xFF000000, 0xFF00FFFF),
      m_pCheckSkin(SControlSkin::Builtin(kBuiltinCheckSkin)) {
  m_dwFlags |= SWF_CLIPCLIENT | SWF_FOCUSABLE;
  // The selection, deletion and double-click events are registered here so that subscribers can
  // attach to them. NotifySelChange, DeleteAllItems and OnLButtonDbClick fire them.
  GetEventSet()->AddEvent<EventLCSelChanging>();
  GetEventSet()->AddEvent<EventLCSelChanged>();
  GetEventSet()->AddEvent<EventLCItemDeleted>();
  GetEventSet()->AddEvent<EventLCDbClick>();
}

// The list unsubscribes from its header so that a header still alive afterwards never calls into a
// destroyed list.
SListCtrl::~SListCtrl() { ReleaseHeader(); }

// ---- attributes and the header -----------------------------------------------------------

HRESULT SListCtrl::HandleAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                   BOOL bLoading) {
  using P = SAttrParse;
  const SStringW& name = strAttribName;
  HRESULT hr = E_NOTIMPL;
  // itemHeight must come to at least 1 pixel at the current scale, while headerHeight may be 0.
  // Anything unspecified or smaller is rejected with E_FAIL and leaves the old size in place.
  if (P::IsName(name, L"itemHeight") || P::IsName(name, L"headerHeight")) {
    const bool rows = P::IsName(name, L"itemHeight");
    const SLayoutSize size = GetNamedDimension(strValue);
    // Every row computation divides by the row height.
    if (!size.IsSpecifiedSize() || size.toPixelSize(GetScale()) < (rows ? 1 : 0)) return E_FAIL;
    (rows ? m_nItemHeight : m_nHeaderHeight) = size;
    // While loading, CreateChildren does the scroll and header layout once the header exists. At
    // run time the change takes effect immediately.
    if (!bLoading) {
      UpdateScrollBar();
      UpdateHeaderCtrl();
    }
    hr = S_FALSE;
  } else if (P::IsName(name, L"itemSkin") || P::IsName(name, L"iconSkin") ||
             P::IsName(name, L"checkSkin")) {
    // The attribute name picks which of the three skin members Assign writes into.
    SAutoRefPtr<ISkinObj>& skin = P::IsName(name, L"itemSkin")   ? m_pItemSkin
                                  : P::IsName(name, L"iconSkin") ? m_pIconSkin
                                                                 : m_pCheckSkin;
    if (!SControlSkin::Assign(skin, strValue, GetScale())) return E_FAIL;
    hr = S_OK;
  } else if (P::IsName(name, L"checkBox")) {
    m_bCheckBox = P::Int(strValue) != 0;
    hr = S_OK;
  } else if (P::IsName(name, L"multiSelection")) {
    m_bMultiSelection = P::Int(strValue) != 0;
    hr = S_OK;
  } else if (P::IsName(name, L"hotTrack")) {
    m_bHotTrack = P::Int(strValue) != 0;
    hr = S_FALSE;
  } else {
    // Any other name is offered to the row colours. If they do not know it either, hr stays
    // E_NOTIMPL and the name falls through to the panel.
    hr = m_look.SetAttribute(name, strValue);
    if (hr == E_FAIL) return E_FAIL;
  }
  // Only names that no branch handled reach the panel's own handler. Handled names go on to
  // AfterAttribute with the branch's result.
  if (hr == E_NOTIMPL) return SPanel::HandleAttribute(strAttribName, strValue, bLoading);
  return AfterAttribute(strAttribName, strValue, bLoading, hr);
}

BOOL SListCtrl::CreateChildren(pugi::xml_node xmlNode) {
  SPanel::CreateChildren(xmlNode);
  // The header is looked for only after the panel has created the children. Without one, creation
  // reports FALSE and the list has no columns.
  m_pHeader = SHeaderCtrl::FindListHeader(this, GetHeaderHeight());
  if (m_pHeader == nullptr) return FALSE;
  // The list subscribes before the first layout, so column edits made from now on reach the rows
  // and the scroll range.
  FollowHeader(true);
  UpdateScrollBar();
  UpdateHeaderCtrl();
  return TRUE;
}

bool SListCtrl::OnHeaderSizeChanging(EventHeaderItemChanging*) {
  // A width change alters the content width, so the horizontal range is recomputed before the rows
  // are repainted.
  UpdateScrollBar();
  InvalidateRect(GetListRect());
  return false;
}

bool SListCtrl::OnHeaderSwap(EventHeaderItemSwap*) {
  // A swap changes only where a data column is shown, not the cells it owns, so a repaint is
  // enough.
  InvalidateRect(GetListRect());
  return false;
}

bool SListCtrl::OnHeaderDestroy(EventSwndDestroy*) {
  // Once the header is gone, GetColumnCount and GetItemCount report 0 and InsertColumn fails.
  ReleaseHeader();
  return false;
}

// The same four handlers are subscribed when follow is true and removed when it is false, so both
// calls must name the same set. m_pHeader must be non-null.
void SListCtrl::FollowHeader(bool follow) {
  SEventSet* events = m_pHeader->GetEventSet();
  events->SetSubscription(EventHeaderItemChanging::EventID,
                          Subscriber(&SListCtrl::OnHeaderSizeChanging, this), follow);
  events->SetSubscription(EventHeaderItemSwap::EventID,
                          Subscriber(&SListCtrl::OnHeaderSwap, this), follow);
  events->SetSubscription(EventHeaderItemsChanged::EventID,
                          Subscriber(&SListCtrl::OnHeaderItemsChanged, this), follow);
  events->SetSubscription(EventSwndDestroy::EventID,
                          Subscriber(&SListCtrl::OnHeaderDestroy, this), follow);
}

void SListCtrl::ReleaseHeader() {
  if (m_pHeader == nullptr) return;
  // A header taken out of the list may outlive it: it must not call back.
  FollowHeader(false);
  m_pHeader = nullptr;
}

bool SListCtrl::OnHeaderItemsChanged(EventHeaderItemsChanged* evt) {
  const int order = evt->iOrder;
  const bool inserted = evt->bInserted;
  for (const RowPtr& row : m_arrItems) {
    std::vector<ListCell>& cells = row->cells;
    // A negative order drops the cells of every row, matching a header that lost all its columns.
    if (order < 0) {
      cells.clear();
      continue;
    }
    // The order is clamped to the row's length. Inserting at order 5 in a row of 3 cells appends
    // at 3, and deleting past the end leaves the row alone.
    const size_t at = std::min<size_t>(static_cast<size_t>(order), cells.size());
    if (inserted) {
      // The new column's data sits at its order; the data of the columns after it moves on.
      cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(at), ListCell());
    } else if (at < cells.size()) {
      cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(at));
    }
  }
  UpdateScrollBar();
  return false;
}

ListCell* SListCtrl::CellOf(int nItem, int nSubItem) const {
  // Null comes back for a bad row, a bad column, or a row with fewer cells than the header has
  // columns. Rows are held through pointers, so a const list can still hand out a writable cell.
  if (!IsRow(nItem) || !IsColumn(nSubItem)) return nullptr;
  std::vector<ListCell>& cells = m_arrItems[nItem]->cells;
  return static_cast<size_t>(nSubItem) < cells.size() ? &cells[nSubItem] : nullptr;
}

void SListCtrl::OnColorize(COLORREF cr) {
  // The same colour twice does nothing. Otherwise the panel is colourised first, then each of the
  // three skins.
  if (cr == GetColorizeColor()) return;
  SPanel::OnColorize(cr);
  for (ISkinObj* skin : {m_pItemSkin.Get(), m_pIconSkin.Get(), m_pCheckSkin.Get()}) {
    SControlSkin::Colorize(skin, cr);
  }
}

// The pixel heights derive from dp sizes, so after the skins are rescaled the scroll range and the
// header rectangle are rebuilt.
void SListCtrl::OnScaleChanged(int scale) {
  SPanel::OnScaleChanged(scale);
  ScaleSkin(m_pItemSkin, scale);
  ScaleSkin(m_pIconSkin, scale);
  ScaleSkin(m_pCheckSkin, scale);
  UpdateScrollBar();
  UpdateHeaderCtrl();
}

// ---- columns and rows --------------------------------------------------------------------

int SListCtrl::GetColumnCount() const {
  return m_pHeader != nullptr ? m_pHeader->GetItemCount() : 0;
}

int SListCtrl::InsertColumn(int nIndex, LPCWSTR pszText, int nWidth, LPARAM lParam) {
  if (m_pHeader == nullptr) return -1;
  // The rows follow through the header's EventHeaderItemsChanged.
  return m_pHeader->InsertItem(nIndex, pszText, nWidth, 0, lParam);
}

int SListCtrl::InsertItem(int nItem, LPCWSTR pszText, int nImage) {
  const int columns = GetColumnCount();
  // A row needs at least one cell for its text, so nothing is inserted while there are no columns.
  if (columns == 0) return -1;
  const int count = static_cast<int>(m_arrItems.size());
  // An out-of-range index appends. With 5 rows, nItem 9 or -1 becomes 5. The text and image go to
  // the first data column, and every other cell starts empty.
  if (nItem < 0 || nItem > count) nItem = count;
  RowPtr row(new ListRowInfo());
  row->cells.resize(static_cast<size_t>(columns));
  row->cells[0].text = SStringW(pszText);
  row->cells[0].nImage = nImage;
  m_arrItems.insert(m_arrItems.begin() + nItem, std::move(row));
  // The selection and the hover row stay on their rows.
  for (int* index : {&m_nSelectItem, &m_nHoverItem}) {
    // A selection at 3 moves to 4 after an insert at 2 or at 3. A value of -1 stays -1, because
    // nItem is never negative here.
    if (*index >= nItem) ++*index;
  }
  UpdateScrollBar();
  return nItem;
}

BOOL SListCtrl::SetItemCount(int nCount, int) {
  const int columns = GetColumnCount();
  // The count can only grow; a smaller count returns FALSE and keeps every row. The second
  // argument is ignored, and the rows added are blank, unchecked and appended after the existing
  // ones.
  if (columns == 0 || nCount < static_cast<int>(m_arrItems.size())) return FALSE;
  m_arrItems.reserve(static_cast<size_t>(nCount));
  while (static_cast<int>(m_arrItems.size()) < nCount) {
    RowPtr row(new ListRowInfo());
    row->cells.resize(static_cast<size_t>(columns));
    m_arrItems.push_back(std::move(row));
  }
  UpdateScrollBar();
  return TRUE;
}

int SListCtrl::GetItemCount() const {
  // Rows kept while the header is gone are not reported.
  return GetColumnCount() == 0 ? 0 : static_cast<int>(m_arrItems.size());
}

BOOL SListCtrl::SetItemData(int nItem, LPARAM lParam) {
  if (!IsRow(nItem)) return FALSE;
  m_arrItems[nItem]->lParam = lParam;
  return TRUE;
}

LPARAM SListCtrl::GetItemData(int nItem) const {
  return IsRow(nItem) ? m_arrItems[nItem]->lParam : 0;
}

BOOL SListCtrl::SetSubItem(int nItem, int nSubItem, const ListCellInfo* pCell) {
  ListCell* target = CellOf(nItem, nSubItem);
  if (target == nullptr || pCell == nullptr) return FALSE;
  ListCell& cell = *target;
  if (pCell->mask & SLVIF_TEXT) {
    if (pCell->strText == nullptr) {
      cell.text.Empty();
    } else {
      // A non-negative cchTextMax caps the read, so the text need not be terminated. A negative
      // cchTextMax reads up to the terminator. The length is capped at INT_MAX for SStringW's int
      // length.
      const size_t length = pCell->cchTextMax >= 0
                                ? wcsnlen(pCell->strText, static_cast<size_t>(pCell->cchTextMax))
                                : wcslen(pCell->strText);
      cell.text = SStringW(pCell->strText, static_cast<int>(std::min<size_t>(length, INT_MAX)));
    }
  }
  // Each mask bit is applied on its own. The row is repainted even when the mask sets nothing.
  if (pCell->mask & SLVIF_IMAGE) cell.nImage = pCell->nImage;
  if (pCell->mask & SLVIF_INDENT) cell.nIndent = pCell->nIndent;
  InvalidateItem(nItem);
  return TRUE;
}

BOOL SListCtrl::GetSubItem(int nItem, int nSubItem, ListCellInfo* pCell) const {
  const ListCell* source = CellOf(nItem, nSubItem);
  if (source == nullptr || pCell == nullptr) return FALSE;
  const ListCell& cell = *source;
  // At most cchTextMax - 1 characters are copied, plus the terminator. For example, "hello" into a
  // buffer of 4 becomes "hel". A null or zero-sized buffer skips the text, but the call still
  // returns TRUE.
  if ((pCell->mask & SLVIF_TEXT) && pCell->strText != nullptr && pCell->cchTextMax > 0) {
    const int length = std::min(cell.text.GetLength(), pCell->cchTextMax - 1);
    wmemcpy(pCell->strText, cell.text.c_str(), static_cast<size_t>(length));
    pCell->strText[length] = L'\0';
  }
  if (pCell->mask & SLVIF_IMAGE) pCell->nImage = cell.nImage;
  if (pCell->mask & SLVIF_INDENT) pCell->nIndent = cell.nIndent;
  return TRUE;
}

BOOL SListCtrl::SetSubItemText(int nItem, int nSubItem, LPCWSTR pszText) {
  ListCell* cell = CellOf(nItem, nSubItem);
  if (cell == nullptr) return FALSE;
  cell->text = SStringW(pszText);
  // Only the cell's own rectangle is repainted. It is empty when no shown column carries that
  // order.
  const RECT rc = GetItemRect(nItem, nSubItem);
  if (!IsRectEmpty(&rc)) InvalidateRect(rc);
  return TRUE;
}

SStringW SListCtrl::GetSubItemText(int nItem, int nSubItem) const {
  const ListCell* cell = CellOf(nItem, nSubItem);
  return cell != nullptr ? cell->text : SStringW();
}

void SListCtrl::DeleteAllItems() {
  m_nSelectItem = -1;
  m_nHoverItem = -1;
  // The rows leave first: a handler of the event may touch the list.
  std::vector<RowPtr> rows;
  // Handlers see an already empty list. Each one gets the row's old index and data, and that row
  // is freed right after its event.
  rows.swap(m_arrItems);
  for (size_t i = 0; i < rows.size(); ++i) {
    EventLCItemDeleted evt(this);
    evt.nItem = static_cast<int>(i);
    evt.dwData = rows[i]->lParam;
    FireEvent(evt);
    rows[i].reset();
  }
  UpdateScrollBar();
}

void SListCtrl::SortItems(PFNLVCOMPAREEX pfnCompare, void* pContext) {
  if (pfnCompare == nullptr) return;
  // Rows with equal keys keep their order, and a negative comparison puts a first. Check marks
  // travel with their rows.
  std::stable_sort(m_arrItems.begin(), m_arrItems.end(),
                   [pfnCompare, pContext](const RowPtr& a, const RowPtr& b) {
                     return pfnCompare(pContext, *a, *b) < 0;
                   });
  // Indices no longer name the same rows, so the selection and the hover row are dropped.
  m_nSelectItem = -1;
  m_nHoverItem = -1;
  InvalidateRect(GetListRect());
}

// ---- check marks -------------------------------------------------------------------------

BOOL SListCtrl::GetCheckState(int nItem) const {
  return IsRow(nItem) && m_arrItems[nItem]->bChecked;
}

BOOL SListCtrl::SetCheckState(int nItem, BOOL bCheck) {
  // This call refuses while check boxes are off, unlike SetChecked, which the selection code uses
  // in every mode and which repaints the row.
  if (!m_bCheckBox || !IsRow(nItem)) return FALSE;
  m_arrItems[nItem]->bChecked = bCheck != FALSE;
  return TRUE;
}

int SListCtrl::GetCheckedItemCount() const {
  return static_cast<int>(std::count_if(m_arrItems.begin(), m_arrItems.end(),
                                        [](const RowPtr& row) { return row->bChecked != FALSE; }));
}

int SListCtrl::GetFirstCheckedItem() const {
  for (int i = 0; i < static_cast<int>(m_arrItems.size()); ++i) {
    if (m_arrItems[i]->bChecked) return i;
  }
  return -1;
}

int SListCtrl::GetLastCheckedItem() const {
  for (int i = static_cast<int>(m_arrItems.size()) - 1; i >= 0; --i) {
    if (m_arrItems[i]->bChecked) return i;
  }
  return -1;
}

void SListCtrl::SetChecked(int nItem, BOOL bCheck) {
  if (!IsRow(nItem)) return;
  m_arrItems[nItem]->bChecked = bCheck;
  InvalidateItem(nItem);
}

// ---- geometry ----------------------------------------------------------------------------

int SListCtrl::GetItemHeight() const {
  // The floor of 1 keeps every division by the row height defined, even if scaling rounds the size
  // down to 0.
  return std::max(m_nItemHeight.toPixelSize(GetScale()), 1);
}

int SListCtrl::GetHeaderHeight() const {
  return std::max(m_nHeaderHeight.toPixelSize(GetScale()), 0);
}

RECT SListCtrl::GetListRect() const {
  RECT rc = GetClientRect();
  // The top is clamped so the rectangle never turns inside out when the control is shorter than
  // its header.
  rc.top = std::min(rc.top + GetHeaderHeight(), rc.bottom);
  return rc;
}

int SListCtrl::GetCountPerPage(BOOL bPartial) const {
  const RECT rc = GetListRect();
  const int height = rc.bottom - rc.top;
  const int h = GetItemHeight();
  // With a height of 95 and rows of 20, there are 4 full rows and 5 partial ones. The floor of 1
  // also covers a list of height 0.
  int rows = height / h;
  if (bPartial && height % h != 0) ++rows;
  return std::max(rows, 1);
}

std::vector<SListCtrl::ColumnSpan> SListCtrl::ColumnSpans() const {
  std::vector<ColumnSpan> spans;
  if (m_pHeader == nullptr) return spans;
  int left = 0;
  // Spans follow the header's display positions, and each one records the data column (order)
  // shown there. For widths 100 and 50 the spans are [0,100) and [100,150). The sum is capped at
  // kMaxExtent, and spans past the cap are empty.
  for (int i = 0; i < m_pHeader->GetItemCount(); ++i) {
    HeaderItemInfo info;
    info.mask = SHDI_ORDER;
    m_pHeader->GetItem(i, &info);
    const long long end = static_cast<long long>(left) + m_pHeader->GetItemWidth(i);
    const int right = static_cast<int>(std::min<long long>(end, SHeaderCtrl::kMaxExtent));
    spans.push_back(ColumnSpan{info.order, left, right});
    left = right;
  }
  return spans;
}

RECT SListCtrl::GetItemRect(int nItem, int nSubItem) const {
  if (!IsRow(nItem) || !IsColumn(nSubItem)) return RECT{0, 0, 0, 0};
  const RECT list = GetListRect();
  const int h = GetItemHeight();
  for (const ColumnSpan& span : ColumnSpans()) {
    // The cell is found by its data column, so a dragged column's cell is located where it is
    // shown now.
    if (span.order != nSubItem) continue;
    const int left = list.left + span.left - m_ptOrigin.x;
    // For list.top 20, rows of 20, nItem 3 and origin.y 30, the top is 20 + 60 - 30 = 50.
    const int top = list.top + h * nItem - m_ptOrigin.y;
    return RECT{left, top, left + span.right - span.left, top + h};
  }
  return RECT{0, 0, 0, 0};
}

int SListCtrl::HitTest(POINT pt) const {
  const RECT list = GetListRect();
  if (!PtInRect(&list, pt)) return -1;
  // The scroll offset turns the point into content coordinates. With list.top 20, origin.y 30,
  // rows of 20 and pt.y 55, the row is (55 - 20 + 30) / 20 = 3.
  const int row = (pt.y - list.top + m_ptOrigin.y) / GetItemHeight();
  return row < GetItemCount() ? row : -1;
}

void SListCtrl::UpdateHeaderCtrl() {
  if (m_pHeader == nullptr) return;
  const RECT rc = GetClientRect();
  // The header shifts left with the horizontal scroll so its columns line up with the cells. It
  // stays at the top of the client area whatever the vertical scroll.
  const RECT rcHeader = {rc.left - m_ptOrigin.x, rc.top, rc.right, rc.top + GetHeaderHeight()};
  m_pHeader->Move(&rcHeader);
}

void SListCtrl::UpdateChildrenPosition() {
  SPanel::UpdateChildrenPosition();
  UpdateHeaderCtrl();
}

void SListCtrl::OnDestroy() {
  // The deletion events fire while the header is still attached; only then are its subscriptions
  // dropped.
  DeleteAllItems();
  ReleaseHeader();
  SPanel::OnDestroy();
}

void SListCtrl::OnSize(UINT nType, SIZE size) {
  SPanel::OnSize(nType, size);
  UpdateScrollBar();
}

void SListCtrl::UpdateScrollBar() {
  // The list area as it is with no bar shown: the bars' room is taken off below.
  RECT rc;
  SWindow::GetClientRect(&rc);
  const int width = std::max(static_cast<int>(rc.right - rc.left), 0);
  const int height = std::max(static_cast<int>(rc.bottom - rc.top) - GetHeaderHeight(), 0);
  const int h = GetItemHeight();
  const int contentWidth = m_pHeader != nullptr ? m_pHeader->GetTotalWidth() : 0;
  // The product is taken in 64 bits and capped, so a huge row count gives INT_MAX instead of
  // overflowing.
  const long long rows = static_cast<long long>(h) * GetItemCount();
  const int contentHeight = static_cast<int>(std::min<long long>(rows, INT_MAX));
  const int sb = GetSbWidth();

  SCROLLINFO vert = {};
  SCROLLINFO horz = {};
  vert.cbSize = horz.cbSize = sizeof(SCROLLINFO);
  vert.nPos = m_ptOrigin.y;
  horz.nPos = m_ptOrigin.x;
  const int visible = FitScrollBars(width, height, contentWidth, contentHeight, sb, vert, horz);
  // FitScrollBars' result is compared only with SSB_VERT here. A height of 95 with rows of 20
  // pages by 80, and the origin is then pulled back into the shorter range.
  if (visible == SSB_VERT) {
    // Alone, the vertical bar pages by whole rows.
    vert.nPage = static_cast<UINT>(std::max(height / h, 1) * h);
    vert.nPos = PullBack(m_ptOrigin.y, contentHeight, vert.nPage);
  }
  // The origin takes the positions settled above, so a shrunken content never leaves it past its
  // end.
  m_ptOrigin.y = vert.nPos;
  m_ptOrigin.x = horz.nPos;
  SetScrollInfo(vert, TRUE);
  SetScrollInfo(horz, FALSE);
  m_wBarVisible = visible;
  // The non-client size is recomputed so the client area makes room for the bars shown. The header
  // is then placed from the new horizontal origin.
  SSendMessage(WM_NCCALCSIZE);
  UpdateHeaderCtrl();
  Invalidate();
}

BOOL SListCtrl::OnScroll(BOOL bVertical, UINT uCode, int nPos) {
  // When the panel rejects the scroll, the origin stays as it was.
  if (!SPanel::OnScroll(bVertical, uCode, nPos)) return FALSE;
  if (bVertical) {
    m_ptOrigin.y = GetScrollPos(TRUE);
  } else {
    m_ptOrigin.x = GetScrollPos(FALSE);
    // Only a horizontal scroll moves the header, because the header never scrolls vertically.
    UpdateHeaderCtrl();
  }
  Invalidate();
  if (uCode == SB_THUMBTRACK) ThrottledUpdate();
  return TRUE;
}

// ---- painting ----------------------------------------------------------------------------

void SListCtrl::OnPaint(IRenderTarget* pRT) {
  SPainter painter;
  BeforePaint(pRT, painter);
  const int count = GetItemCount();
  if (count > 0) {
    const RECT list = GetListRect();
    const int h = GetItemHeight();
    // The clip keeps rows from painting over the header.
    pRT->PushClipRect(&list, RGN_AND);
    // With origin.y 45 and rows of 20, drawing starts at row 2, 5 pixels above the list's top. The
    // extra row in last covers the partial row that this shift uncovers at the bottom.
    const int first = m_ptOrigin.y / h;
    const int last = std::min(first + GetCountPerPage(TRUE) + 1, count);
    RECT rc = {list.left, list.top - m_ptOrigin.y % h, list.right, 0};
    for (int i = first; i < last; ++i) {
      rc.bottom = rc.top + h;
      DrawItem(pRT, rc, i);
      rc.top = rc.bottom;
    }
    pRT->PopClip();
  }
  AfterPaint(pRT, painter);
}

void SListCtrl::InvalidateItem(int nItem) {
  if (!IsVisible(TRUE) || !IsRow(nItem)) return;
  const int h = GetItemHeight();
  const int first = m_ptOrigin.y / h;
  // Rows above the first shown or beyond the page are not invalidated. The row's rectangle is
  // clipped to the list, so the header is never invalidated.
  if (nItem < first || nItem > first + GetCountPerPage(TRUE)) return;
  const RECT list = GetListRect();
  const RECT row = {list.left, list.top + nItem * h - m_ptOrigin.y, list.right,
                    list.top + (nItem + 1) * h - m_ptOrigin.y};
  RECT rc;
  if (IntersectRect(&rc, &row, &list)) InvalidateRect(rc);
}

void SListCtrl::DrawItem(IRenderTarget* pRT, const RECT& rc, int nItem) {
  if (!IsRow(nItem)) return;
  const ListRowInfo& row = *m_arrItems[nItem];
  // Check marks serve as the selection and are passed to the look as such. The hover colour
  // applies only to unchecked rows while hot tracking is on.
  const bool hot = !row.bChecked && m_bHotTrack && nItem == m_nHoverItem;
  const SListItemLook::RowColors colors =
      m_look.ColorsOf(nItem, row.bChecked != FALSE, hot, m_pItemSkin != nullptr);
  m_look.DrawBackground(pRT, rc, colors, m_pItemSkin);
  // The old colour is kept only when the look gives a text colour, and it is restored after the
  // cells.
  const COLORREF crOld = colors.text != CR_INVALID ? pRT->SetTextColor(colors.text) : CR_INVALID;
  const int h = GetItemHeight();
  const int left = rc.left + kRowIndent - m_ptOrigin.x;
  bool firstColumn = true;
  for (const ColumnSpan& span : ColumnSpans()) {
    RECT rcCol = {left + span.left, rc.top, left + span.right, rc.bottom};
    const bool meets = rcCol.right > rc.left && rcCol.left < rc.right && rcCol.right > rcCol.left;
    // The box goes in the first column as shown, whatever data column it holds. firstColumn is
    // cleared even when that column is skipped, so a skipped first column shows no box.
    const bool checkColumn = firstColumn && m_bCheckBox;
    firstColumn = false;
    if (!meets || span.order < 0 || span.order >= static_cast<int>(row.cells.size())) continue;
    if (checkColumn) {
      const SIZE size = SControlSkin::SizeOf(m_pCheckSkin);
      // rcCol.left already includes kRowIndent, so for a first column at 0 the box lands at
      // kCheckBoxLeft from the list edge, minus the scroll offset, where HitCheckBox looks for it.
      const int x = rcCol.left + SListCtrl::kCheckBoxLeft - kRowIndent;
      const int y = rc.top + (h - size.cy) / 2;
      const RECT rcCheck = {x, y, x + size.cx, y + size.cy};
      SControlSkin::DrawState(m_pCheckSkin, pRT, rcCheck, row.bChecked ? 4 : 0);
      // The text starts 6 pixels past the box.
      rcCol.left += size.cx + 6;
    }
    const ListCell& cell = row.cells[span.order];
    // A long text stays in its column.
    pRT->PushClipRect(&rcCol, RGN_AND);
    m_look.DrawIconText(this, pRT, rcCol, m_pIconSkin, cell.nImage, cell.text, h);
    pRT->PopClip();
  }
  if (crOld != CR_INVALID) pRT->SetTextColor(crOld);
}

}  // namespace SWUI
