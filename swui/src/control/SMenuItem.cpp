/*
 * A menu-bar button that opens a popup menu under itself and fires EventSelectMenu with the chosen
 * command. The owning bar's shared fields (shown flag, active item, closing item, host window)
 * coordinate its buttons. A press or the popup timer calls PopupMenu, which blocks in
 * TrackPopupMenu. Moving onto another button while a menu shows makes that button the active item,
 * calls SMenuEx::ExitPopupMenu and arms its timer. PressWaits marks a press that ended a button's
 * menu, so OnLButtonDown does not open that menu again.
 */
#include "control/SMenuItem.h"

#include "control/EventSelectMenu.h"
#include "control/SMenuBar.h"
#include "core/SAttrParse.h"
#include "res.mgr/SNamedValueGetters.h"

namespace SWUI {

SMenuItem::SMenuItem(SMenuBar* pMenuBar, LPCWSTR pszMenuName) : m_pMenuBar(pMenuBar) {
  SetAttribute(SStringW(L"drawFocusRect"), SStringW(L"0"), TRUE);
  SetAttribute(SStringW(L"menuName"), SStringW(pszMenuName), TRUE);
  // The menu is loaded once, from the name set just above; a later menuName attribute changes only
  // the stored name.
  m_bMenuLoaded = m_menu.LoadMenu(m_strMenuName, nullptr);
}

SMenuItem::~SMenuItem() = default;

HRESULT SMenuItem::HandleAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                   BOOL bLoading) {
  if (!SAttrParse::IsName(strAttribName, L"menuName")) {
    return SButton::HandleAttribute(strAttribName, strValue, bLoading);
  }
  m_strMenuName = GetNamedString(strValue);
  return AfterAttribute(strAttribName, strValue, bLoading, S_FALSE);
}

UINT SMenuItem::PopupMenu() {
  if (!m_bMenuLoaded || m_pMenuBar == nullptr) return 0;
  // The button and the bar live on through the menu's loop whatever its handlers do.
  SAutoRefPtr<SWindow> holdSelf(this);
  SAutoRefPtr<SWindow> holdBar(m_pMenuBar);
  SMenuBar* bar = m_pMenuBar;
  bar->m_bMenuShown = TRUE;
  bar->m_pActiveItem = this;
  // The menu takes the mouse from here: the press that opened it lets go.
  if (GetCapture() == m_swnd) ReleaseCapture();
  ModifyState(WndState_Check, WndState_PushDown, TRUE);

  RECT host = {0, 0, 0, 0};
  ::GetWindowRect(bar->m_hHost, &host);
  RECT rc = GetWindowRect();
  ContainerFrameToHost(rc);
  // The menu opens on screen at the button's left edge, two pixels below its bottom; TPM_RETURNCMD
  // makes the call return the chosen command.
  const int cmd = m_menu.TrackPopupMenu(TPM_RETURNCMD, host.left + rc.left,
                                        host.top + rc.bottom + 2, bar->m_hHost, 100);
  SetCheck(FALSE);
  bar->m_bMenuShown = FALSE;
  if (PressWaits()) bar->m_pClosingItem = this;
  // Both 0 and -1 mean nothing was chosen. The event fires only if no other button became the
  // active item while the menu was open.
  const bool chosen = cmd != 0 && cmd != -1;
  if (bar->m_pActiveItem == this && chosen) {
    bar->m_pActiveItem = nullptr;
    EventSelectMenu evt(bar);
    evt.uMenuId = static_cast<UINT>(cmd);
    evt.pMenu = &m_menu;
    FireEvent(evt);
  } else {
    bar->m_pActiveItem = nullptr;
  }
  return static_cast<UINT>(cmd);
}

bool SMenuItem::PressWaits() const {
  HWND host = m_pMenuBar->m_hHost;
  MSG msg;
  for (const UINT press : {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}) {
    if (!::PeekMessageW(&msg, host, press, press, PM_NOREMOVE | PM_NOYIELD)) continue;
    RECT rc = GetWindowRect();
    ContainerFrameToHost(rc);
    return PtInRect(&rc, PointFromLParam(msg.lParam)) != FALSE;
  }
  return false;
}

void SMenuItem::OnMouseMove(UINT, POINT) {
  SetMsgHandled(FALSE);
  SMenuBar* bar = m_pMenuBar;
  if (!bar->m_bMenuShown || bar->m_pActiveItem == this) return;
  bar->m_pActiveItem = this;
  // m_pActiveItem now names this button, so the other button's PopupMenu fires no event on return.
  // The timer keeps firing until the bar shows no menu, then opens this one.
  SMenuEx::ExitPopupMenu(0);
  SetTimer(kTimerPopup, kPopupDelay);
}

void SMenuItem::OnLButtonDown(UINT nFlags, POINT pt) {
  SWindow::OnLButtonDown(nFlags, pt);
  BringWindowToTop();
  SMenuBar* bar = m_pMenuBar;
  // The press that closed this button's own menu only closes it.
  const bool closing = bar->m_pClosingItem == this;
  bar->m_pClosingItem = nullptr;
  if (closing || !::IsWindow(bar->m_hHost)) return;
  PopupMenu();
}

void SMenuItem::OnTimer(char cTimerId) {
  if (cTimerId != kTimerPopup) {
    SetMsgHandled(FALSE);
    return;
  }
  if (m_pMenuBar->m_bMenuShown) return;
  KillTimer(kTimerPopup);
  if (::IsWindow(m_pMenuBar->m_hHost)) PopupMenu();
}

}  // namespace SWUI
