/*
 * Keeps the strip's tabs in an array in position order: each tab holds its position (index) and a
 * creation ordinal, and both are kept dense. MakeTab adds tabs, and Forget takes them out again,
 * both for RemoveTab and for a tab destroyed by anyone else. UpdateChildrenPosition gives each tab
 * a slide toward its slot, and OnNextFrame advances those slides on the container's timeline.
 * OnCreate registers that timeline handler only after a successful create. OnDestroy unregisters
 * it and unsubscribes from every child before the children are destroyed.
 */
#include "controls/SChromeTabCtrl.h"

#include <cwchar>

#include "controls/EventChromeTabClose.h"
#include "controls/EventChromeTabNew.h"
#include "controls/EventChromeTabSelChanged.h"
#include "core/EventCmd.h"
#include "core/EventSwndDestroy.h"
#include "core/MemberFunctionSlot.h"
#include "core/SApplication.h"
#include "core/SAttrParse.h"
#include "res.mgr/SXmlNoCase.h"

namespace SWUI {

namespace {

constexpr wchar_t kTabStyle[] = L"tabStyle";
constexpr wchar_t kCloseBtnStyle[] = L"closeBtnStyle";

// A measured length that is not known (or negative) takes no room.
LONG KnownLength(LONG length) {
  return length < 0 || length >= SWindow::kSizeUnknown ? 0 : length;
}

}  // namespace

SChromeTabCtrl::SChromeTabCtrl() {
  SetFlag(SWF_CLIPCLIENT, TRUE);
  m_evtSet.AddEvent<EventChromeTabNew>();
  m_evtSet.AddEvent<EventChromeTabClose>();
  m_evtSet.AddEvent<EventChromeTabSelChanged>();
}

SChromeTabCtrl::~SChromeTabCtrl() = default;

// An empty std::function tests false, so without a source the slides read GetTickCount.
DWORD SChromeTabCtrl::Now() const { return m_tick ? m_tick() : GetTickCount(); }

// ---- tabs --------------------------------------------------------------------------------

SChromeTab* SChromeTabCtrl::MakeTab(pugi::xml_node node, LPCWSTR title, int pos) {
  auto* tab = new SChromeTab(this);
  SAutoRefPtr<SChromeTab> hold(tab);  // the tree's reference goes if the creation fails
  InsertChild(tab);
  if (pugi::xml_node style = SXmlNoCase::Child(m_styles, kTabStyle)) tab->ApplyStyle(style);
  if (title != nullptr) {
    tab->SetWindowText(title);
    tab->SetToolTipText(title);
  }
  tab->SubscribeEvent(EventCmd::EventID, Subscriber(&SChromeTabCtrl::OnTabClick, this));
  // The tab is not in m_tabs yet, so if it is destroyed during InitFromXml, OnChildDestroy finds
  // no position for it and changes nothing.
  Follow(tab);
  if (!tab->InitFromXml(node)) return nullptr;  // it destroyed itself

  // The count is taken before the insert, so the new tab gets the highest ordinal. With tabs of
  // ordinals 0..2, a tab inserted at position 0 gets ordinal 3, and Renumber shifts the others to
  // positions 1..3.
  const int count = GetTabCount();
  if (pos < 0 || pos > count) pos = count;
  m_tabs.InsertAt(static_cast<size_t>(pos), tab);
  tab->SetOrdinal(count);
  Renumber();
  return tab;
}

BYTE SChromeTabCtrl::HoldableParts() const { return HoldableAs(SChromeTabCtrl::ClassName(), kHeldWhole); }

void SChromeTabCtrl::Renumber() {
  for (size_t i = 0; i < m_tabs.GetCount(); ++i) m_tabs[i]->SetIndex(static_cast<int>(i));
}

void SChromeTabCtrl::Follow(SChromeTab* child) {
  child->SubscribeEvent(EventSwndDestroy::EventID,
                        Subscriber(&SChromeTabCtrl::OnChildDestroy, this));
}

void SChromeTabCtrl::Unfollow(SChromeTab* child) {
  child->GetEventSet()->UnsubscribeEvent(EventSwndDestroy::EventID,
                                         Subscriber(&SChromeTabCtrl::OnChildDestroy, this));
}

bool SChromeTabCtrl::OnChildDestroy(EventArgs* evt) {
  // The new-tab button is never in m_tabs, so it only needs its pointer dropped, with no layout.
  if (evt->sender == static_cast<IObject*>(m_pBtnNew)) {
    m_pBtnNew = nullptr;
    return false;
  }
  for (size_t i = 0; i < m_tabs.GetCount(); ++i) {
    if (evt->sender != static_cast<IObject*>(m_tabs[i])) continue;
    Forget(static_cast<int>(i));
    LayoutNow();
    break;
  }
  return false;
}

void SChromeTabCtrl::AddCloseButton(SChromeTab* tab) {
  pugi::xml_node style = SXmlNoCase::Child(m_styles, kCloseBtnStyle);
  SApplication* app = SApplication::getSingletonPtr();
  // m_styles holds "closeBtnStyle" only once CreateChildren has copied it, and CreateChildren then
  // calls this for every tab made before that point.
  if (!style || !tab->GetAllowClose() || app == nullptr) return;
  auto* button = SObjectFactoryMgr::TakeObjectAs<SWindow>(app->CreateWindowByName(L"imgbtn"));
  if (button == nullptr) return;
  tab->InsertChild(button);
  button->SubscribeEvent(EventCmd::EventID, Subscriber(&SChromeTabCtrl::OnCloseBtnClick, this));
  button->InitFromXml(style);
}

BOOL SChromeTabCtrl::InsertTab(LPCWSTR title, int pos) {
  SAutoRefPtr<SChromeTab> tab(MakeTab(pugi::xml_node(), title, pos));
  if (tab == nullptr) return FALSE;
  // This rereads the clamped position: pos -1 with three tabs becomes 3.
  pos = tab->GetIndex();

  // It appears right after the tab before it (at the strip's start for the first), at its
  // desired length, and slides from there.
  RECT start;
  // Worked example, horizontal: the previous tab at {0,0,200,30} with a desired size of 200 places
  // this one at {200,0,400,30}. The first tab starts from a zero-width rectangle at the client's
  // left edge.
  if (pos > 0) {
    start = m_tabs[static_cast<size_t>(pos - 1)]->GetWindowRect();
  } else {
    GetClientRect(&start);
    if (m_bVertical) {
      start.bottom = start.top;
    } else {
      start.right = start.left;
    }
  }
  const RECT placed =
      m_bVertical ? RECT{start.left, start.bottom, start.right, start.bottom + m_nDesiredSize}
                  : RECT{start.right, start.top, start.right + m_nDesiredSize, start.bottom};
  // MoveNow places the tab there at once, so the layout that follows slides it from beside its
  // neighbour into its slot.
  tab->MoveNow(placed);
  AddCloseButton(tab);
  LayoutNow();

  EventChromeTabNew evt(this);
  evt.pNewTab = tab;
  evt.iNewTab = pos;
  FireEvent(evt);
  return TRUE;
}

BOOL SChromeTabCtrl::RemoveTab(SChromeTab* tab) {
  const int pos = PositionOf(tab);
  if (pos < 0) return FALSE;
  // Forget runs before DestroyChild, so when the destroy event reaches OnChildDestroy the tab is
  // no longer found and is not forgotten twice.
  Forget(pos);
  DestroyChild(tab);
  LayoutNow();
  return TRUE;
}

void SChromeTabCtrl::Forget(int pos) {
  SChromeTab* tab = m_tabs[static_cast<size_t>(pos)];
  const int ordinal = tab->GetOrdinal();
  // The selection is dropped silently: no EventChromeTabSelChanged is raised here.
  if (m_pSelectedTab == tab) m_pSelectedTab = nullptr;
  m_tabs.RemoveAt(static_cast<size_t>(pos));
  Renumber();
  for (SChromeTab* other : m_tabs) {
    // Ordinals stay dense. With ordinals 0..3, removing ordinal 1 turns 2 and 3 into 1 and 2.
    if (other->GetOrdinal() > ordinal) other->SetOrdinal(other->GetOrdinal() - 1);
  }
}

BOOL SChromeTabCtrl::RemoveTab(int pos) {
  SChromeTab* tab = GetTab(pos);
  return tab != nullptr && RemoveTab(tab);
}

int SChromeTabCtrl::PositionOf(const SChromeTab* tab) const {
  if (tab == nullptr) return -1;
  for (size_t i = 0; i < m_tabs.GetCount(); ++i) {
    if (m_tabs[i] == tab) return static_cast<int>(i);
  }
  return -1;
}

void SChromeTabCtrl::SetCurSel(int i) {
  // Below -1 is no position: the settings file may hold anything.
  if (i < -1 || i >= GetTabCount()) return;
  const int old = GetCurSel();
  if (i == old) return;
  // The pointer is cleared before the state change, so anything that change reaches already sees
  // no selected tab.
  if (m_pSelectedTab != nullptr) {
    SChromeTab* was = m_pSelectedTab;
    m_pSelectedTab = nullptr;
    was->ModifyState(0, WndState_Check, TRUE);
  }
  if (i != -1) {
    m_pSelectedTab = m_tabs[static_cast<size_t>(i)];
    m_pSelectedTab->ModifyState(WndState_Check, 0, TRUE);
  }
  EventChromeTabSelChanged evt(this);
  // old was read before the change, because GetCurSel reads m_pSelectedTab.
  evt.iOldSel = old;
  evt.iNewSel = i;
  FireEvent(evt);
}

int SChromeTabCtrl::GetCurSel() const {
  return m_pSelectedTab != nullptr ? m_pSelectedTab->GetIndex() : -1;
}

SChromeTab* SChromeTabCtrl::GetTab(int i) const {
  if (i < 0 || i >= GetTabCount()) return nullptr;
  return m_tabs[static_cast<size_t>(i)];
}

int SChromeTabCtrl::GetTabOrdinal(int i) const {
  SChromeTab* tab = GetTab(i);
  return tab != nullptr ? tab->GetOrdinal() : -1;
}

int SChromeTabCtrl::FindTabByOrdinal(int ordinal) const {
  for (size_t i = 0; i < m_tabs.GetCount(); ++i) {
    if (m_tabs[i]->GetOrdinal() == ordinal) return static_cast<int>(i);
  }
  return -1;
}

BOOL SChromeTabCtrl::ChangeTabPos(SChromeTab* dragged, POINT pt) {
  if (PositionOf(dragged) < 0) return FALSE;
  // m_tabs is rewritten inside the loop. After a swap, the slot at i holds the dragged tab, which
  // the next check skips. Example, horizontal tabs 200 wide at x=0, 200 and 400, dragging the tab
  // at index 0: x=350 lies in [300,400] of the tab at index 1, so from=0, to=1 and step=-200. That
  // tab moves to 0..200, and the dragged tab takes index 1.
  for (size_t i = 0; i < m_tabs.GetCount(); ++i) {
    SChromeTab* other = m_tabs[i];
    if (other == dragged) continue;
    RECT rc = other->GetWindowRect();
    const bool passed = m_bVertical ? (rc.top + rc.bottom) / 2 <= pt.y && pt.y <= rc.bottom
                                    : (rc.left + rc.right) / 2 <= pt.x && pt.x <= rc.right;
    if (!passed) continue;
    // The other tab jumps by its own length to the side the dragged one came from.
    const int from = dragged->GetIndex();
    const int to = other->GetIndex();
    const LONG length = m_bVertical ? rc.bottom - rc.top : rc.right - rc.left;
    const LONG step = from > to ? length : -length;
    OffsetRect(&rc, m_bVertical ? 0 : step, m_bVertical ? step : 0);
    dragged->SetIndex(to);
    other->SetIndex(from);
    other->MoveNow(rc);
    m_tabs[static_cast<size_t>(to)] = dragged;
    m_tabs[static_cast<size_t>(from)] = other;
  }
  return TRUE;
}

// ---- layout and frames -------------------------------------------------------------------

void SChromeTabCtrl::UpdateChildrenPosition() {
  RECT rc;
  GetClientRect(&rc);
  SIZE button = {0, 0};
  if (m_pBtnNew != nullptr) {
    button = m_pBtnNew->GetDesiredSize(&rc);
    button.cx = KnownLength(button.cx);
    button.cy = KnownLength(button.cy);
  }
  const int count = GetTabCount();
  // The new-tab button's length is taken off first, so it always fits after the last tab when
  // there is room.
  LONG avail = m_bVertical ? rc.bottom - rc.top - button.cy : rc.right - rc.left - button.cx;
  if (avail < 0) avail = 0;
  // Tabs shrink evenly when they do not fit and never grow beyond the desired length.
  LONG size = m_nDesiredSize;
  // The product is widened so that a large desired size times the count cannot overflow. Example:
  // width 500, button 40, three tabs of 200. Then avail is 460, which is at most 600, so size
  // becomes 153. The slots start at 0, 153 and 306, and the button sits at 459..499.
  if (count > 0 && static_cast<long long>(avail) <= static_cast<long long>(size) * count) {
    size = avail / count;
  }
  RECT slot = m_bVertical ? RECT{rc.left, rc.top, rc.right, rc.top + size}
                          : RECT{rc.left, rc.top, rc.left + size, rc.bottom};
  // By index: a handler of what a move raises may remove tabs.
  for (size_t i = 0; i < m_tabs.GetCount(); ++i) {
    m_tabs[i]->MoveTo(slot);
    OffsetRect(&slot, m_bVertical ? 0 : size, m_bVertical ? size : 0);
  }
  if (m_pBtnNew != nullptr) {
    m_pBtnNew->MoveTo(
        RECT{slot.left, slot.top, slot.left + button.cx, slot.top + button.cy});
  }
}

void SChromeTabCtrl::LayoutNow() {
  UpdateChildrenPosition();
  SetLayoutDirty(0);
}

void SChromeTabCtrl::OnNextFrame() {
  const DWORD now = Now();
  // One clock reading serves every slide, so all tabs advance to the same moment in a frame.
  for (size_t i = 0; i < m_tabs.GetCount(); ++i) m_tabs[i]->Step(now);
  if (m_pBtnNew != nullptr) m_pBtnNew->Step(now);
}

// ---- handlers ----------------------------------------------------------------------------

bool SChromeTabCtrl::OnTabClick(EventArgs* evt) {
  // A sender that is not a tab casts to null, and PositionOf(null) is -1, so nothing is selected.
  const int pos = PositionOf(dynamic_cast<SChromeTab*>(evt->sender));
  if (pos >= 0) SetCurSel(pos);
  return true;
}

bool SChromeTabCtrl::OnNewBtnClick(EventArgs*) {
  InsertTab(nullptr, -1);
  return true;
}

bool SChromeTabCtrl::OnCloseBtnClick(EventArgs* evt) {
  auto* button = dynamic_cast<SWindow*>(evt->sender);
  // AddCloseButton inserts the button into its tab, so the button's parent is the tab to close.
  auto* found = button != nullptr ? dynamic_cast<SChromeTab*>(button->GetParent()) : nullptr;
  const int pos = PositionOf(found);
  if (pos < 0) return true;
  // The handlers may remove the tab themselves, or more.
  SAutoRefPtr<SChromeTabCtrl> self(this);
  SAutoRefPtr<SChromeTab> tab(found);
  EventChromeTabClose close(this);
  close.pCloseTab = tab;
  close.iCloseTab = pos;
  FireEvent(close);
  RemoveTab(tab);  // FALSE when it is no longer in the strip
  return true;
}

// ---- creation ----------------------------------------------------------------------------

BOOL SChromeTabCtrl::CreateChildren(pugi::xml_node xmlNode) {
  // The style is copied before the tabs are made, so each MakeTab in the loop below finds it.
  if (pugi::xml_node style = SXmlNoCase::Child(xmlNode, kTabStyle)) m_styles.append_copy(style);
  pugi::xml_node tabs = SXmlNoCase::Child(xmlNode, L"tabs");
  for (pugi::xml_node node = tabs.first_child(); node; node = node.next_sibling()) {
    if (node.type() != pugi::node_element ||
        !SXmlNoCase::NameEquals(node.name(), SChromeTab::ClassName())) {
      continue;
    }
    // A tab whose creation fails is skipped. The tabs after it still get dense positions and
    // ordinals.
    MakeTab(node, nullptr, -1);
  }
  if (pugi::xml_node node = SXmlNoCase::Child(xmlNode, L"newBtnStyle")) {
    // The button is an SChromeTab but never enters m_tabs. Its index stays -1, so SChromeTab's
    // drag handling ignores it.
    auto* button = new SChromeTab(this);
    SAutoRefPtr<SChromeTab> hold(button);
    InsertChild(button);
    button->SubscribeEvent(EventCmd::EventID, Subscriber(&SChromeTabCtrl::OnNewBtnClick, this));
    // Only a button that was created is kept and followed. A failed one is released by hold.
    if (button->InitFromXml(node)) {
      m_pBtnNew = button;
      Follow(button);
    }
  }
  if (pugi::xml_node style = SXmlNoCase::Child(xmlNode, kCloseBtnStyle)) {
    m_styles.append_copy(style);
    for (SChromeTab* tab : m_tabs) AddCloseButton(tab);
  }
  return TRUE;
}

int SChromeTabCtrl::OnCreate(LPVOID lpCreateParam) {
  const int result = SWindow::OnCreate(lpCreateParam);
  // The handler is registered only when creation returned 0, which matches the unconditional
  // unregister in OnDestroy only when the container is the same.
  if (result == 0 && m_pContainer != nullptr) m_pContainer->RegisterTimelineHandler(this);
  return result;
}

void SChromeTabCtrl::OnDestroy() {
  if (m_pContainer != nullptr) m_pContainer->UnregisterTimelineHandler(this);
  // The children go with the strip, not one by one; one taken out of the tree may outlive it.
  for (SChromeTab* tab : m_tabs) Unfollow(tab);
  if (m_pBtnNew != nullptr) Unfollow(m_pBtnNew);
  // The array only drops pointers. SWindow::OnDestroy destroys the children themselves.
  m_tabs.RemoveAll();
  m_pBtnNew = nullptr;
  m_pSelectedTab = nullptr;
  SWindow::OnDestroy();
}

// ---- attributes --------------------------------------------------------------------------

HRESULT SChromeTabCtrl::HandleAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                        BOOL bLoading) {
  using P = SAttrParse;
  // E_NOTIMPL marks a name this class does not handle, so the attribute passes to SWindow.
  HRESULT hr = E_NOTIMPL;
  if (P::IsName(strAttribName, L"tabDesiredSize")) {
    const int size = P::Int(strValue);
    // A negative size fails and keeps the old length.
    if (size < 0) return E_FAIL;
    m_nDesiredSize = size;
    hr = S_OK;
  } else if (P::IsName(strAttribName, L"enableDrag")) {
    m_nEnableDrag = P::Int(strValue);
    // Dragging is read on each mouse move, so enableDrag answers S_FALSE and triggers no layout.
    hr = S_FALSE;
  } else if (P::IsName(strAttribName, L"tabAlign")) {
    if (strValue == L"vertical") {
      m_bVertical = TRUE;
    } else if (strValue == L"horizontal") {
      m_bVertical = FALSE;
    } else {
      return E_FAIL;
    }
    hr = S_OK;
  }
  if (hr == E_NOTIMPL) return SWindow::HandleAttribute(strAttribName, strValue, bLoading);
  // Only size and alignment changes made after loading relayout at once. While loading, the first
  // layout picks them up.
  if (hr == S_OK && !bLoading) LayoutNow();
  return AfterAttribute(strAttribName, strValue, bLoading, hr);
}

}  // namespace SWUI
