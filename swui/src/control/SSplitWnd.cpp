/*
 * Lays out SSplitPane children in a row or column with separator bars of one fixed size between
 * them, and lets a drag on a bar resize the panes on its two sides. Panes are held by reference in
 * m_panes and followed through their destroy and visibility events, so the list and layout stay
 * current. A layout takes the placed lengths in priority order, clamps each to its limits, lets
 * AdjustSizes hand out or take back the gap to the client length, and then PlacePanes packs the
 * panes in list order. m_iDragSep, the index of the pane before the dragged bar, goes back to -1
 * whenever the list or layout changes under a drag.
 */
#include "control/SSplitWnd.h"

#include <algorithm>
#include <climits>
#include <numeric>

#include "base/PixelMath.h"
#include "control/SControlSkin.h"
#include "core/EventSwndDestroy.h"
#include "core/EventSwndVisibleChanged.h"
#include "core/MemberFunctionSlot.h"
#include "core/SAttrParse.h"
#include "res.mgr/SXmlNoCase.h"
#include "base/SXmlMark.h"

namespace SWUI {

namespace {

// Negative lengths, as from an inverted rectangle, count as 0.
int ClampLength(int length) { return std::min(std::max(length, 0), SSplitWnd::kMaxLength); }

// Within int, and never INT_MIN, whose negation would not be.
int ClampToInt(long long value) { return std::max(SaturateToInt(value), -INT_MAX); }

}  // namespace

SSplitWnd::SSplitWnd() = default;

SSplitWnd::~SSplitWnd() = default;

// ---- attributes and panes ----------------------------------------------------------------

HRESULT SSplitWnd::HandleAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                   BOOL bLoading) {
  using P = SAttrParse;
  const SStringW& name = strAttribName;
  if (P::IsName(name, L"sepSkin")) {
    // A skin that cannot be assigned fails the attribute without reaching AfterAttribute.
    if (!SControlSkin::Assign(m_pSepSkin, strValue, GetScale())) return E_FAIL;
  } else if (P::IsName(name, L"adjustable")) {
    m_bAdjustable = P::Int(strValue) != 0;
  } else if (P::IsName(name, L"sepSize") || P::IsName(name, L"vertical")) {
    if (P::IsName(name, L"vertical")) {
      m_bVertical = P::Int(strValue) != 0;
    } else {
      const int size = P::Int(strValue);
      // Panes would overlap.
      if (size < 0) return E_FAIL;
      // Sizes above kMaxLength are cut to it rather than refused.
      m_nSepSize = ClampLength(size);
    }
    // Only a change after loading lays the panes out again here.
    if (!bLoading) UpdateChildrenPosition();
  } else {
    return SWindow::HandleAttribute(strAttribName, strValue, bLoading);
  }
  return AfterAttribute(strAttribName, strValue, bLoading, S_OK);
}

BOOL SSplitWnd::CreateChildren(pugi::xml_node xmlNode) {
  for (pugi::xml_node node = xmlNode.first_child(); node; node = node.next_sibling()) {
    // Only unmarked element nodes named pane, compared case-insensitively, become panes; every
    // other child is skipped.
    if (node.type() != pugi::node_element || SXmlMark::IsMarked(node) ||
        !SXmlNoCase::NameEquals(node.name(), L"pane")) {
      continue;
    }
    auto* pane = new SSplitPane();
    // The new reference goes to the tree; this one outlives a pane that refuses its creation
    // and destroys itself.
    SAutoRefPtr<SSplitPane> hold(pane);
    // The pane joins the window tree before InitFromXml; only one whose init succeeds joins
    // m_panes.
    InsertChild(pane);
    if (pane->InitFromXml(node)) InsertPane(pane, -1);
  }
  return TRUE;
}

int SSplitWnd::InsertPane(SSplitPane* pane, int index) {
  // Refuses null, a pane that is not a child of this window, and a pane already listed; any index
  // outside 0..count appends, so index 7 with 3 panes becomes 3.
  if (pane == nullptr || pane->GetParent() != this || PaneIndex(pane) != -1) return -1;
  const int count = GetPaneCount();
  if (index < 0 || index > count) index = count;
  m_panes.insert(m_panes.begin() + index, SAutoRefPtr<SSplitPane>(pane));
  // From here the pane's destruction and visibility changes reach this window.
  FollowPane(pane, true);
  // Indexes shift, so a drag in progress would name the wrong bar.
  m_iDragSep = -1;
  const RECT rc = GetClientRect();
  if (!IsRectEmpty(&rc)) {
    std::vector<PaneSize> sizes = BuildSizes(PriorityOrder());
    for (PaneSize& rec : sizes) {
      // The new pane starts at its ideal size rather than the length of its rectangle; the others
      // keep their placed lengths, and Layout takes the difference from them.
      if (rec.index == index && IsShown(index)) rec.size = pane->GetIdealSize();
    }
    Layout(sizes);
  }
  return index;
}

int SSplitWnd::SenderIndex(const EventArgs* evt) const {
  for (int i = 0; i < GetPaneCount(); ++i) {
    if (evt->sender == static_cast<IObject*>(m_panes[i].Get())) return i;
  }
  return -1;
}

bool SSplitWnd::OnPaneVisibleChanged(EventArgs* evt) {
  const int index = SenderIndex(evt);
  // Senders no longer listed and visibility changes the pane did not make itself are ignored.
  if (index == -1 || !m_panes[index]->OwnVisibilityChanged()) return false;
  m_iDragSep = -1;
  UpdateChildrenPosition();
  Invalidate();
  return false;
}

bool SSplitWnd::OnPaneDestroy(EventArgs* evt) {
  const int index = SenderIndex(evt);
  if (index == -1) return false;
  m_panes.erase(m_panes.begin() + index);
  // The drag's index would name another bar.
  m_iDragSep = -1;
  return false;
}

void SSplitWnd::FollowPane(SSplitPane* pane, bool follow) {
  SEventSet* events = pane->GetEventSet();
  // The same member slots subscribe or unsubscribe both events, so passing false undoes what true
  // did.
  events->SetSubscription(EventSwndDestroy::EventID,
                          Subscriber(&SSplitWnd::OnPaneDestroy, this), follow);
  events->SetSubscription(EventSwndVisibleChanged::EventID,
                          Subscriber(&SSplitWnd::OnPaneVisibleChanged, this), follow);
}

SSplitPane* SSplitWnd::GetPane(int index) const {
  return index >= 0 && index < GetPaneCount() ? static_cast<SSplitPane*>(m_panes[index])
                                              : nullptr;
}

int SSplitWnd::PaneIndex(const SSplitPane* pane) const {
  for (int i = 0; i < GetPaneCount(); ++i) {
    if (m_panes[i] == pane) return i;
  }
  return -1;
}

int SSplitWnd::PaneIndex(const SStringW& name) const {
  for (int i = 0; i < GetPaneCount(); ++i) {
    // The first pane with that name wins.
    if (name == m_panes[i]->GetName()) return i;
  }
  return -1;
}

void SSplitWnd::OnDestroy() {
  SWindow::OnDestroy();
  // What is left was taken out of the split window and may outlive it.
  for (const SAutoRefPtr<SSplitPane>& pane : m_panes) FollowPane(pane, false);
  m_panes.clear();
  m_iDragSep = -1;
}

// ---- sizes -------------------------------------------------------------------------------

BOOL SSplitWnd::IsShown(int index) const { return m_panes[index]->IsVisible(FALSE); }

// Pane indexes by descending priority; the stable sort keeps equal priorities in list order, so
// priorities [1, 3, 1] give [1, 0, 2]. AdjustSizes serves the front of this order first toward
// ideals and takes its overflow from the back.
std::vector<int> SSplitWnd::PriorityOrder() const {
  std::vector<int> order(m_panes.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
    return m_panes[a]->GetPriority() > m_panes[b]->GetPriority();
  });
  return order;
}

std::vector<SSplitWnd::PaneSize> SSplitWnd::BuildSizes(const std::vector<int>& order) const {
  std::vector<PaneSize> sizes;
  sizes.reserve(order.size());
  for (int index : order) {
    const SSplitPane* pane = m_panes[index];
    // Hidden panes stay in the list with size and limits 0, so they take no length.
    PaneSize rec = {0, 0, 0, 0, index};
    if (IsShown(index)) {
      // The length as placed: a drag moves exactly that. The layout brings it within the
      // limits itself (a pane never laid out counts its minimum there).
      rec.size = ClampLength(Length(pane->GetWindowRect()));
      rec.ideal = pane->GetIdealSize();
      rec.min = pane->GetMinSize();
      rec.max = pane->GetMaxSize();
    }
    sizes.push_back(rec);
  }
  return sizes;
}

// Spreads remaining, positive to add and negative to take, in two passes and returns what is left
// over. The first pass moves each record toward its ideal in order; the second walks from the
// back, giving each as much as its Room allows. With sizes 100 and 100, ideals 150 and 100 and
// remaining 80, the first pass grows the first record by 50 and the second gives the last the
// other 30 if its Room allows.
int SSplitWnd::AdjustSizes(std::vector<PaneSize>& records, int remaining) {
  for (PaneSize& rec : records) {
    if (remaining == 0) break;
    // An ideal outside the limits would lead a pane past them.
    const int ideal = std::min(std::max(rec.ideal, rec.min), rec.max);
    if (remaining > 0 && rec.size < ideal) {
      const int grow = std::min(ideal - rec.size, remaining);
      rec.size += grow;
      remaining -= grow;
    } else if (remaining < 0 && rec.size > ideal) {
      const int shrink = std::min(rec.size - ideal, -remaining);
      rec.size -= shrink;
      remaining += shrink;
    }
  }
  for (auto it = records.rbegin(); it != records.rend() && remaining != 0; ++it) {
    const int change = std::min(it->Room(remaining > 0), std::abs(remaining));
    it->size += remaining > 0 ? change : -change;
    remaining += remaining > 0 ? -change : change;
  }
  return remaining;
}

// Bars are counted only between shown panes: client 500, bar size 5 and three shown panes
// totalling 400 leave 500 - 10 - 400 = 90 to hand out.
void SSplitWnd::Layout(std::vector<PaneSize>& sizes) {
  long long shown = 0;
  long long total = 0;
  for (PaneSize& rec : sizes) {
    if (IsShown(rec.index)) ++shown;
    rec.size = std::min(std::max(rec.size, rec.min), rec.max);
    total += rec.size;
  }
  const long long bars = std::max(shown - 1, 0LL) * m_nSepSize;
  // The difference is formed in long long and brought into int; whatever AdjustSizes cannot place
  // is dropped, leaving the panes short of or past the far edge.
  AdjustSizes(sizes, ClampToInt(Length(GetClientRect()) - bars - total));
  PlacePanes(sizes);
}

void SSplitWnd::PlacePanes(const std::vector<PaneSize>& sizes) {
  std::vector<int> sizeOf(m_panes.size(), 0);
  // Sizes are looked up by pane index, since the records arrive in priority order while placing
  // follows list order.
  for (const PaneSize& rec : sizes) sizeOf[rec.index] = rec.size;
  const RECT client = GetClientRect();
  // Panes past the far edge get no further than this: out of sight, within int.
  const long long limit = static_cast<long long>(NearEdge(client)) + Length(client) + kMaxLength;
  long long pos = NearEdge(client);
  // Copies: a handler of the pane's event may change the panes.
  const std::vector<SAutoRefPtr<SSplitPane>> panes = m_panes;
  for (size_t i = 0; i < panes.size(); ++i) {
    // Visibility is read live here, not from the records.
    if (!panes[i]->IsVisible(FALSE)) continue;
    const int nearEnd = static_cast<int>(std::min(pos, limit));
    const int end = static_cast<int>(std::min(pos + sizeOf[i], limit));
    const RECT rc = m_bVertical ? RECT{nearEnd, client.top, end, client.bottom}
                                : RECT{client.left, nearEnd, client.right, end};
    panes[i]->Place(rc);
    // The next pane starts after the clipped end plus one bar, so once the limit is reached every
    // later pane sits at it.
    pos = static_cast<long long>(end) + m_nSepSize;
  }
}

void SSplitWnd::UpdateChildrenPosition() {
  if (m_panes.empty()) return;
  std::vector<PaneSize> sizes = BuildSizes(PriorityOrder());
  Layout(sizes);
}

// ---- painting and cursor -----------------------------------------------------------------

void SSplitWnd::OnPaint(IRenderTarget* pRT) {
  if (m_pSepSkin == nullptr) return;
  // Bars are drawn only after shown panes before the last shown one.
  int last = GetPaneCount() - 1;
  while (last >= 0 && !IsShown(last)) --last;
  const RECT client = GetClientRect();
  long long pos = NearEdge(client);
  const long long farEdge = pos + Length(client);
  for (int i = 0; i < last && pos < farEdge; ++i) {
    if (!IsShown(i)) continue;
    // Bar positions are rebuilt from the panes' lengths plus bar sizes, the same packing
    // PlacePanes uses.
    pos += Length(m_panes[i]->GetWindowRect());
    // Only the part inside the client is drawn.
    const int nearEnd = static_cast<int>(std::min(pos, farEdge));
    const int end = static_cast<int>(std::min(pos + m_nSepSize, farEdge));
    const RECT bar = m_bVertical ? RECT{nearEnd, client.top, end, client.bottom}
                                 : RECT{client.left, nearEnd, client.right, end};
    // A bar clipped away entirely is skipped.
    if (!IsRectEmpty(&bar)) m_pSepSkin->Draw(pRT, &bar, 0);
    pos += m_nSepSize;
  }
}

BOOL SSplitWnd::OnSetCursor(const POINT& pt) {
  if (!m_bAdjustable) return SWindow::OnSetCursor(pt);
  // Side-by-side panes get the west-east cursor, stacked ones north-south; the cursor is set
  // wherever this window is asked, not only over bars.
  HCURSOR cursor = ::LoadCursorW(nullptr, m_bVertical ? IDC_SIZEWE : IDC_SIZENS);
  if (cursor == nullptr) return SWindow::OnSetCursor(pt);
  ::SetCursor(cursor);
  return TRUE;
}

// ---- dragging ----------------------------------------------------------------------------

void SSplitWnd::OnLButtonDown(UINT nFlags, POINT pt) {
  SWindow::OnLButtonDown(nFlags, pt);
  if (!m_bAdjustable) return;
  // The drag's starting point, from which the first move's distance is taken.
  m_ptDragPrev = pt;
  // The bar lies after the last shown pane that starts before the point; hidden panes keep
  // the rectangles they had when they were shown.
  int before = -1;
  for (int i = 0; i < GetPaneCount(); ++i) {
    if (!IsShown(i)) continue;
    if (NearEdge(m_panes[i]->GetWindowRect()) > AxisPos(pt)) {
      // With panes at 0, 105 and 210, 100 long with bars of 5, a press at 103 finds pane 1
      // starting past it and drags bar 0; a press past the start of every shown pane leaves
      // m_iDragSep unchanged.
      m_iDragSep = before;
      return;
    }
    before = i;
  }
}

void SSplitWnd::OnLButtonUp(UINT nFlags, POINT pt) {
  SWindow::OnLButtonUp(nFlags, pt);
  m_iDragSep = -1;
}

void SSplitWnd::OnCaptureChanged(SwndHandle swndNew) {
  SWindow::OnCaptureChanged(swndNew);
  m_iDragSep = -1;
}

void SSplitWnd::OnMouseMove(UINT, POINT pt) {
  if (m_iDragSep < 0) return;
  // Each move is measured from the previous one and the previous point moves on even when DragBar
  // cannot move, so motion beyond a limit is lost rather than saved up.
  const int delta = AxisPos(pt) - AxisPos(m_ptDragPrev);
  m_ptDragPrev = pt;
  if (delta != 0) DragBar(delta);
}

// The pane next to the bar takes the change first, up to its Room; the rest goes to the other
// panes of that side through AdjustSizes. A change of -40 where the neighbour has 25 to give
// shrinks it by 25 and the others by 15.
void SSplitWnd::ChangeNextToBar(std::vector<PaneSize>& group, size_t next, int change) {
  PaneSize& rec = group[next];
  const int own = std::min(rec.Room(change > 0), std::abs(change));
  rec.size += change > 0 ? own : -own;
  const int over = change > 0 ? change - own : change + own;
  if (over == 0) return;
  std::vector<PaneSize> others;
  for (size_t i = 0; i < group.size(); ++i) {
    if (i != next) others.push_back(group[i]);
  }
  AdjustSizes(others, over);
  // The adjusted records go back in the order they were taken out, skipping next.
  for (size_t i = 0, j = 0; i < group.size(); ++i) {
    if (i != next) group[i] = others[j++];
  }
}

void SSplitWnd::DragBar(int delta) {
  // The shown pane after the bar.
  int after = m_iDragSep + 1;
  while (after < GetPaneCount() && !IsShown(after)) ++after;
  // No shown pane after the bar: nothing to resize.
  if (after >= GetPaneCount()) return;

  std::vector<PaneSize> first;
  std::vector<PaneSize> second;
  // The groups split by list index at the bar, and each keeps priority order.
  for (const PaneSize& rec : BuildSizes(PriorityOrder())) {
    (rec.index <= m_iDragSep ? first : second).push_back(rec);
  }
  auto positionOf = [](const std::vector<PaneSize>& group, int index) {
    size_t i = 0;
    while (group[i].index != index) ++i;
    return i;
  };
  auto room = [](const std::vector<PaneSize>& group, bool toGrow) {
    long long sum = 0;
    for (const PaneSize& rec : group) sum += rec.Room(toGrow);
    // Summed in long long and cut to INT_MAX.
    return static_cast<int>(std::min<long long>(sum, INT_MAX));
  };
  // Left or up: the first group gives, the second takes; right or down the reverse. What one
  // side gives, the other takes, so the panes still end where they did.
  const bool firstGives = delta < 0;
  // d is what the growing side can take and the shrinking side can give: delta -30 where the first
  // group can give only 20 moves the bar by 20.
  const int d = std::min({std::abs(delta), room(first, !firstGives), room(second, firstGives)});
  if (d == 0) return;
  ChangeNextToBar(first, positionOf(first, m_iDragSep), firstGives ? -d : d);
  ChangeNextToBar(second, positionOf(second, after), firstGives ? d : -d);

  first.insert(first.end(), second.begin(), second.end());
  // Placed straight from the new sizes, without the clamp and adjust pass of Layout.
  PlacePanes(first);
  Invalidate();
  // Repaints at once, so the bars follow the drag.
  UpdateWindow();
}

}  // namespace SWUI
