// SAdapterViewBase: the panels and their recycle lists, and the input the items get (mouse,
// wheel, keys, focus, cursor, tooltip, the capture the items ask for).
#include "control/SAdapterViewBase.h"

#include "control/EventItemPanelClick.h"
#include "control/SItemPanelRoot.h"
#include "core/MemberFunctionSlot.h"
#include "core/SAttrParse.h"
#include "core/SMuteEvents.h"
#include "res.mgr/SXmlNoCase.h"

namespace SWUI {

namespace {

// Presses and releases of the three mouse buttons decide when the base panel sees a mouse message
// (see OnMouseEvent).
bool IsButtonDown(UINT uMsg) {
  return uMsg == WM_LBUTTONDOWN || uMsg == WM_RBUTTONDOWN || uMsg == WM_MBUTTONDOWN;
}

bool IsButtonUp(UINT uMsg) {
  return uMsg == WM_LBUTTONUP || uMsg == WM_RBUTTONUP || uMsg == WM_MBUTTONUP;
}

LPARAM PointToLParam(POINT pt) {
  // Each coordinate keeps its low 16 bits, packed into the lParam layout of mouse messages.
  return MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
}

// Dialog-code bits of the element protocol beyond the system's DLGC_ names.
constexpr UINT kDlgCodeAllKeys = 0xFFFF;
// Used with DLGC_WANTARROWS by OnGetDlgCode when the view does not want tab.
constexpr UINT kDlgCodeSystemKeys = 0x80000000u;

}  // namespace

SAdapterViewBase::SAdapterViewBase() {
  SetFlag(SWF_FOCUSABLE, TRUE);
  // m_nUpdateInterval paces the throttled updates requested while the thumb is dragged (see
  // OnScroll).
  m_nUpdateInterval = kUpdateInterval;
}

HRESULT SAdapterViewBase::HandleAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                          BOOL bLoading) {
  if (!SAttrParse::IsName(strAttribName, L"wantTab")) {
    return SPanel::HandleAttribute(strAttribName, strValue, bLoading);
  }
  // Any value above zero turns tab handling on, so "0" and negative numbers turn it off.
  m_bWantTab = SAttrParse::Int(strValue) > 0;
  return AfterAttribute(strAttribName, strValue, bLoading, S_FALSE);
}

BOOL SAdapterViewBase::CreateChildren(pugi::xml_node xmlNode) {
  CopyTemplate(xmlNode);
  return TRUE;
}

pugi::xml_node SAdapterViewBase::CopyTemplate(pugi::xml_node xmlNode) {
  const pugi::xml_node tpl = SXmlNoCase::Child(xmlNode, L"template");
  if (!tpl) return pugi::xml_node();
  // A new template replaces the old one; a node without "template" leaves the stored copy
  // unchanged and returns an empty node.
  m_xmlTemplate.reset();
  return m_xmlTemplate.append_copy(tpl);
}

// ---- the panels --------------------------------------------------------------------------

int SAdapterViewBase::ClampViewType(int nType) const {
  // Any type outside the recycle lists falls back to 0: with 3 lists, 5 and -1 both give 0, and 2
  // stays 2.
  return nType >= 0 && nType < static_cast<int>(m_recycle.size()) ? nType : 0;
}

void SAdapterViewBase::ResetRecycleLists(int nTypeCount) {
  // At least one list is always kept, so a type count of 0 or less still gives type 0 a list.
  m_recycle.assign(static_cast<size_t>(nTypeCount > 1 ? nTypeCount : 1), {});
}

SAutoRefPtr<SItemPanel> SAdapterViewBase::TakeFreePanel(int nType) {
  // nType must index an existing list; ClampViewType gives such an index.
  std::deque<SAutoRefPtr<SItemPanel>>& free = m_recycle[static_cast<size_t>(nType)];
  SAutoRefPtr<SItemPanel> panel;
  if (!free.empty()) {
    // Free panels are taken from the front while RecyclePanel adds to the back, so the
    // longest-idle panel is reused first.
    panel = std::move(free.front());
    free.pop_front();
    return panel;
  }
  // A new panel subscribes its root's click event to OnItemClick and is then passed to
  // OnPanelCreated.
  panel.Attach(SItemPanel::Create(this, pugi::xml_node(), this));
  panel->GetRoot()->SubscribeEvent(EventItemPanelClick::EventID,
                                   Subscriber(&SAdapterViewBase::OnItemClick, this));
  OnPanelCreated(panel);
  return panel;
}

void SAdapterViewBase::ShowPanel(SItemPanel* pItem, DWORD dwState) {
  SWindow* root = pItem->GetRoot();
  root->SetVisible(TRUE, FALSE);
  {
    SMuteEvents mute(root);
    // Hover and Check end up exactly as dwState says: with dwState = WndState_Check, Check is
    // added and Hover removed. The mute keeps these state changes from firing the root's events.
    pItem->ModifyItemState(dwState, (WndState_Hover | WndState_Check) & ~dwState);
  }
  if (dwState & WndState_Hover) m_pHoverItem = pItem;
}

void SAdapterViewBase::SelMoved(LPARAM oldKey, LPARAM newKey, BOOL bNotify) {
  SItemPanel* pOld = PanelOfKey(oldKey);
  SItemPanel* pNew = PanelOfKey(newKey);
  if (pOld != nullptr) {
    // The old panel loses its inner focus and check, and the new one is checked, before listeners
    // hear of the change.
    pOld->OnSetSwndFocus(0);
    pOld->ModifyItemState(0, WndState_Check);
    InvalidatePanel(pOld);
  }
  if (pNew != nullptr) {
    pNew->ModifyItemState(WndState_Check, 0);
    InvalidatePanel(pNew);
  }
  if (bNotify) FireSelChanged(oldKey, newKey);
}

bool SAdapterViewBase::OnItemClick(EventItemPanelClick* evt) {
  SItemPanel* panel = SItemPanelRoot::PanelOf(static_cast<SWindow*>(evt->sender));
  if (panel == nullptr) return false;
  const LPARAM key = panel->GetItemIndex();
  // A click on the already selected key selects nothing again.
  if (key != GetSelKey()) SelectKey(key);
  return true;
}

void SAdapterViewBase::RecyclePanel(const ItemInfo& info) {
  // The local reference keeps the panel alive while it is taken out of use.
  const SAutoRefPtr<SItemPanel> panel = info.pItem;
  SWindow* root = panel->GetRoot();
  // A hovered panel is told the mouse left, so the item shown in it next does not start hovered.
  if (root->GetState() & WndState_Hover) panel->DoFrameEvent(WM_MOUSELEAVE, 0, 0);
  ForgetPanel(panel);
  {
    SMuteEvents mute(root);
    panel->ModifyItemState(0, WndState_Check);
    panel->OnSetSwndFocus(0);
    root->SetVisible(FALSE, FALSE);
  }
  // Lists reset meanwhile (a new adapter) take no panel of the old one: it goes.
  const size_t type = static_cast<size_t>(info.nType);
  // The panel goes to the back of its type's free list, where TakeFreePanel takes from the front.
  if (type < m_recycle.size()) m_recycle[type].push_back(panel);
}

void SAdapterViewBase::ForgetPanel(SItemPanel* pItem) {
  if (m_pCapturedItem == pItem) {
    // A press in an item ends with it, so the item shown in the panel next gets no drag and no
    // click: the holder leaves, then loses the capture.
    if (SWindow* holder = SWindow::GetSwndFromHandle(pItem->OnGetSwndCapture())) {
      holder->SSendMessage(WM_MOUSELEAVE);
    }
    pItem->LoseSwndCapture();
  }
  // The hover pointer is cleared so no message is sent to a panel that now shows another item or
  // none.
  if (m_pHoverItem == pItem) m_pHoverItem = nullptr;
}

void SAdapterViewBase::DestroyAllPanels() {
  std::vector<SAutoRefPtr<SItemPanel>> panels;
  // References are gathered before the containers are cleared, so every panel lives until the end
  // of this method.
  for (const ItemInfo& info : m_visible) panels.push_back(info.pItem);
  for (const std::deque<SAutoRefPtr<SItemPanel>>& list : m_recycle) {
    panels.insert(panels.end(), list.begin(), list.end());
  }
  m_visible.clear();
  m_recycle.clear();
  for (const SAutoRefPtr<SItemPanel>& panel : panels) ForgetPanel(panel);
  m_pHoverItem = nullptr;
  m_pCapturedItem = nullptr;
  // The panels go when `panels` does: their destruction may reach the view, which holds none.
}

int SAdapterViewBase::GetRecycledCount() const {
  size_t count = 0;
  // Sums the free panels over all type lists, for example 2 + 0 + 3 gives 5.
  for (const std::deque<SAutoRefPtr<SItemPanel>>& list : m_recycle) count += list.size();
  return static_cast<int>(count);
}

// ---- walks over the rows -----------------------------------------------------------------

bool SAdapterViewBase::DeferRebuild() {
  // Outside any walk (depth 0) the caller rebuilds at once. Inside one, the rows are only marked
  // stale and true is returned so the caller skips its rebuild.
  if (m_walkDepth == 0) return false;
  m_bRowsStale = true;
  return true;
}

void SAdapterViewBase::RebuildStaleRows() {
  // The rebuilds below are walks of their own: they come back here at depth 0, so the depth is
  // held while they run and the loop takes what they leave stale.
  ++m_walkDepth;
  // At most kMaxRebuilds passes run, each clearing the flag first so that only a rebuild made
  // stale again by its own handlers loops.
  for (int i = 0; i < kMaxRebuilds && m_bRowsStale; ++i) {
    m_bRowsStale = false;
    OnRowsStale();
    UpdateScrollBar();
    UpdateVisibleItems();
  }
  if (m_bRowsStale) {
    m_bRowsStale = false;
    // Rows still stale after the last pass are dropped rather than shown out of date.
    DropVisibleRows();
  }
  --m_walkDepth;
}

SItemPanel* SAdapterViewBase::HitTest(POINT& pt) const {
  for (const ItemInfo& info : m_visible) {
    RECT rc;
    // Only the first visible panel whose rect holds the point is taken, and panels without a rect
    // are skipped.
    if (!OnItemGetRect(info.pItem, rc) || !PtInRect(&rc, pt)) continue;
    // The point becomes item-local: for a rect at (10,40), the point (15,52) becomes (5,12).
    pt.x -= rc.left;
    pt.y -= rc.top;
    return info.pItem;
  }
  return nullptr;
}

void SAdapterViewBase::InvalidatePanel(SItemPanel* pItem) {
  RECT rc;
  if (OnItemGetRect(pItem, rc)) InvalidateRect(rc);
}

void SAdapterViewBase::OnSize(UINT nType, SIZE size) {
  SPanel::OnSize(nType, size);
  if (!HasAdapter()) return;
  UpdateScrollBar();
  UpdateVisibleItems();
}

void SAdapterViewBase::OnDestroy() {
  ReleaseAdapter();
  SPanel::OnDestroy();
}

void SAdapterViewBase::OnShowWindow(BOOL bShow, UINT nStatus) {
  SPanel::OnShowWindow(bShow, nStatus);
  // The items take frames only while the view shows them.
  for (const ItemInfo& info : m_visible) info.pItem->UpdateTimelineRegistration();
}

// ---- scrolling ---------------------------------------------------------------------------

BOOL SAdapterViewBase::OnScroll(BOOL bVertical, UINT uCode, int nPos) {
  const int old = GetScrollPos(bVertical);
  SPanel::OnScroll(bVertical, uCode, nPos);
  // An unchanged position reports FALSE and leaves the items as they were.
  if (GetScrollPos(bVertical) == old) return FALSE;
  if (bVertical) {
    UpdateVisibleItems();
    // Thumb dragging also requests a throttled update paced by m_nUpdateInterval.
    if (uCode == SB_THUMBTRACK) ThrottledUpdate();
  }
  return TRUE;
}

// ---- tree-wide messages ------------------------------------------------------------------

void SAdapterViewBase::DispatchToPanels(UINT uMsg, WPARAM wParam) {
  // Free panels get the message too, so a reused panel already carries the current colorize, scale
  // and language.
  for (const ItemInfo& info : m_visible) info.pItem->GetRoot()->SDispatchMessage(uMsg, wParam);
  for (const std::deque<SAutoRefPtr<SItemPanel>>& list : m_recycle) {
    for (const SAutoRefPtr<SItemPanel>& panel : list) {
      panel->GetRoot()->SDispatchMessage(uMsg, wParam);
    }
  }
}

void SAdapterViewBase::OnColorize(COLORREF cr) {
  SPanel::OnColorize(cr);
  DispatchToPanels(UM_SETCOLORIZE, cr);
}

void SAdapterViewBase::OnScaleChanged(int scale) {
  SPanel::OnScaleChanged(scale);
  DispatchToPanels(UM_SETSCALE, static_cast<WPARAM>(scale));
  // The rows' sizes may follow the scale.
  if (HasAdapter()) {
    UpdateScrollBar();
    UpdateVisibleItems();
  }
}

BOOL SAdapterViewBase::OnLanguageChanged() {
  const BOOL result = SPanel::OnLanguageChanged();
  DispatchToPanels(UM_SETLANGUAGE, 0);
  return result;
}

// ---- capture -----------------------------------------------------------------------------

void SAdapterViewBase::OnItemSetCapture(SItemPanel* pItem, BOOL bCapture) {
  if (bCapture) {
    SetCapture();
    // The view takes the window capture for the item and remembers it, so mouse messages go to
    // that item until released.
    m_pCapturedItem = pItem;
  } else if (m_pCapturedItem != nullptr) {
    // Only a capture an item asked for is given back: the view's own press keeps its own.
    m_pCapturedItem = nullptr;
    ReleaseCapture();
  }
}

void SAdapterViewBase::OnCaptureChanged(SwndHandle swndNew) {
  SPanel::OnCaptureChanged(swndNew);
  SItemPanel* item = m_pCapturedItem;
  // The pointer is cleared before the item is told, so an OnItemSetCapture(FALSE) made from inside
  // LoseSwndCapture finds no item and releases nothing.
  m_pCapturedItem = nullptr;
  if (item != nullptr) item->LoseSwndCapture();
}

// ---- mouse -------------------------------------------------------------------------------

void SAdapterViewBase::SendMouseHover(SItemPanel* pItem, WPARAM wParam, POINT ptInItem) {
  pItem->DoFrameEvent(WM_MOUSEHOVER, wParam, PointToLParam(ptInItem));
}

LRESULT SAdapterViewBase::OnMouseEvent(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (!HasAdapter()) {
    SetMsgHandled(FALSE);
    return 0;
  }
  LRESULT lResult = 0;
  if (m_pCapturedItem != nullptr) {
    // While an item holds the capture, every mouse message goes to it in its own coordinates,
    // whether or not the pointer is over it.
    SendToPanel(m_pCapturedItem, uMsg, wParam, lParam);
  } else {
    // Focus and the view's own capture first.
    if (IsButtonDown(uMsg)) SPanel::ProcessSwndMessage(uMsg, wParam, lParam, lResult);
    POINT pt = PointFromLParam(lParam);
    // The local reference keeps the hit panel alive through the leave, hover and frame events
    // below.
    SAutoRefPtr<SItemPanel> hit(HitTest(pt));
    if (hit == nullptr && IsButtonDown(uMsg)) OnPressOverNoItem();
    // Moving between panels sends a leave to the old one and a hover to the new one, and repaints
    // both.
    if (hit != m_pHoverItem) {
      SAutoRefPtr<SItemPanel> old(m_pHoverItem);
      m_pHoverItem = hit;
      if (old != nullptr) {
        old->DoFrameEvent(WM_MOUSELEAVE, 0, 0);
        InvalidatePanel(old);
      }
      if (hit != nullptr) {
        SendMouseHover(hit, wParam, pt);
        InvalidatePanel(hit);
      }
    }
    // A handler may have replaced the items meanwhile.
    if (hit != nullptr && hit == m_pHoverItem) hit->DoFrameEvent(uMsg, wParam, PointToLParam(pt));
  }
  // Releases reach the base panel after the items, so the view's own press ends after the item has
  // seen the release. Every mouse message is marked handled and answers 0.
  if (IsButtonUp(uMsg)) SPanel::ProcessSwndMessage(uMsg, wParam, lParam, lResult);
  SetMsgHandled(TRUE);
  return 0;
}

void SAdapterViewBase::OnMouseLeave() {
  SPanel::OnMouseLeave();
  if (m_pHoverItem == nullptr) return;
  SAutoRefPtr<SItemPanel> hover(m_pHoverItem);
  // The pointer is cleared before the leave event so a handler sees no hovered panel.
  m_pHoverItem = nullptr;
  hover->DoFrameEvent(WM_MOUSELEAVE, 0, 0);
  InvalidatePanel(hover);
}

LRESULT SAdapterViewBase::OnMouseWheel(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (SItemPanel* sel = GetSelPanel()) {
    const LRESULT answer = SendToPanel(sel, uMsg, wParam, lParam);
    // A non-zero answer from the selected item ends the wheel; 0 lets the view scroll.
    if (answer != 0) return answer;
  }
  return SPanel::OnMouseWheel(uMsg, wParam, lParam);
}

LRESULT SAdapterViewBase::SendToPanel(SItemPanel* pItem, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  SAutoRefPtr<SItemPanel> hold(pItem);  // a handler may drop it
  RECT rc;
  OnItemGetRect(pItem, rc);
  const POINT pt = PointFromLParam(lParam);
  // The point is moved into the panel's coordinates, as HitTest does.
  return pItem->DoFrameEvent(uMsg, wParam, PointToLParam(POINT{pt.x - rc.left, pt.y - rc.top}));
}

// ---- keys --------------------------------------------------------------------------------

LRESULT SAdapterViewBase::OnKeyDown(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (!HasAdapter()) {
    SetMsgHandled(FALSE);
    return 0;
  }
  const UINT vk = static_cast<UINT>(wParam);
  SAutoRefPtr<SItemPanel> sel(GetSelPanel());
  // With tab wanted, the selected item sees every key first and keeps any it handles.
  if (m_bWantTab && sel != nullptr) {
    sel->DoFrameEvent(uMsg, wParam, lParam);
    if (sel->IsFrameMsgHandled()) return 0;
  }
  // Escape and Return go to the owner when one is set, and the view takes no other action on them.
  if (m_pOwner != nullptr && (vk == VK_ESCAPE || vk == VK_RETURN)) {
    m_pOwner->SSendMessage(WM_KEYDOWN, wParam, lParam);
    return 0;
  }
  if (HandleKey(vk)) return 0;
  // A key the view leaves goes to the selected item (unless it had it already).
  if (sel == nullptr || m_bWantTab) {
    SetMsgHandled(FALSE);
    return 0;
  }
  sel->DoFrameEvent(uMsg, wParam, lParam);
  SetMsgHandled(sel->IsFrameMsgHandled());
  return 0;
}

LRESULT SAdapterViewBase::OnKeyEvent(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // WM_KEYDOWN is never routed here: it stays unhandled, and other key messages go to the selected
  // item.
  SItemPanel* sel = uMsg != WM_KEYDOWN ? GetSelPanel() : nullptr;
  if (sel == nullptr) {
    SetMsgHandled(FALSE);
    return 0;
  }
  SAutoRefPtr<SItemPanel> hold(sel);
  sel->DoFrameEvent(uMsg, wParam, lParam);
  SetMsgHandled(sel->IsFrameMsgHandled());
  return 0;
}

UINT SAdapterViewBase::OnGetDlgCode() {
  // Wanting tab asks for all keys; otherwise only the system-key bit and the arrows are asked for.
  return m_bWantTab ? kDlgCodeAllKeys : kDlgCodeSystemKeys | DLGC_WANTARROWS;
}

// ---- focus, cursor, tooltip --------------------------------------------------------------

void SAdapterViewBase::OnSetFocus(SwndHandle swndOld) {
  SPanel::OnSetFocus(swndOld);
  // The selected item follows the view's focus, gaining or losing it in step with the view.
  if (SItemPanel* sel = GetSelPanel()) sel->DoFrameEvent(WM_SETFOCUS, 0, 0);
}

void SAdapterViewBase::OnKillFocus(SwndHandle swndNew) {
  SPanel::OnKillFocus(swndNew);
  if (SItemPanel* sel = GetSelPanel()) sel->DoFrameEvent(WM_KILLFOCUS, 0, 0);
}

BOOL SAdapterViewBase::OnSetCursor(const POINT& pt) {
  // The capturing item decides the cursor before the hovered one; with neither, the base panel
  // does.
  SItemPanel* item = m_pCapturedItem != nullptr ? m_pCapturedItem : m_pHoverItem;
  if (item == nullptr) return SPanel::OnSetCursor(pt);
  SendToPanel(item, WM_SETCURSOR, 0, PointToLParam(pt));
  return TRUE;
}

BOOL SAdapterViewBase::UpdateToolTip(POINT pt, SwndToolTipInfo& tipInfo) {
  if (m_pHoverItem == nullptr) return SPanel::UpdateToolTip(pt, tipInfo);
  // The hovered item's root answers the tooltip with the point unchanged.
  return m_pHoverItem->GetItemRoot()->UpdateToolTip(pt, tipInfo);
}

}  // namespace SWUI
