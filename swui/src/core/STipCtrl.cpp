/*
 * Shows one tooltip for the element under the mouse, in an owner window or its children. The host
 * names the current element through UpdateTip or ClearTip, and PreTranslateMessage relays the
 * owner's mouse messages. Resting over the tip's rectangle starts a delay timer; when it ends, the
 * tip shows and an auto-pop timer starts. A button press hides the tip and keeps that element's
 * tip quiet until the mouse leaves its rectangle.
 */
#include "core/STipCtrl.h"

#include <windowsx.h>

namespace SWUI {

BOOL STipCtrl::Create(HWND hOwner) {
  m_hOwner = hOwner;
  return CreateTipWindow(L"swui tooltip") != nullptr;
}

BOOL STipCtrl::ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                    LRESULT& lResult, DWORD mapId) {
  // Every timer message of this window is handled here, whatever its id.
  if (mapId == 0 && msg == WM_TIMER) {
    if (wParam == kTimerDelay) {
      OnDelayElapsed();
    } else if (wParam == kTimerAutoPop) {
      Hide();
    }
    lResult = 0;
    return TRUE;
  }
  return STipWndBase::ProcessWindowMessage(hWnd, msg, wParam, lParam, lResult, mapId);
}

BOOL STipCtrl::PreTranslateMessage(MSG* msg) {
  if (msg != nullptr && m_hWnd != nullptr && IsWindow(m_hWnd)) RelayEvent(msg);
  // The message is only watched and never consumed.
  return FALSE;
}

void STipCtrl::UpdateTip(const TIPID& id, const RECT& rc, LPCWSTR tip, int scale) {
  // Naming the same element again changes nothing, so moves within it keep the running timers.
  if (id == m_id) return;
  m_id = id;
  m_rcTip = m_rcTool = rc;
  // A layout's line breaks became line feeds as it was read; the program's texts (a tab's
  // title) show as they are.
  m_strText = tip;
  if (scale != GetFontScale()) SetFontScale(scale);
  // A tip that is already showing is shown again with the new text and place.
  if (m_hWnd != nullptr && IsWindowVisible(m_hWnd)) ShowTip(kMonitorRect, 0);
}

void STipCtrl::ClearTip() {
  m_id = TIPID();
  SetRectEmpty(&m_rcTool);
  Hide();
}

void STipCtrl::RelayEvent(const MSG* msg) {
  if (msg == nullptr || m_hWnd == nullptr || !IsOwnersMessage(msg->hwnd)) return;
  switch (msg->message) {
    case WM_MOUSEMOVE: {
      POINT pt = {GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
      // The tip's rectangle is in the owner's client coordinates.
      if (msg->hwnd != m_hOwner) MapWindowPoints(msg->hwnd, m_hOwner, &pt, 1);
      if (!PtInRect(&m_rcQuiet, pt)) {
        m_quietId = TIPID();
        SetRectEmpty(&m_rcQuiet);
      }
      if (!PtInRect(&m_rcTip, pt)) {
        Hide();
      } else if (!IsWindowVisible(m_hWnd) && !m_strText.IsEmpty() && !(m_id == m_quietId)) {
        // Each move over the rectangle restarts the delay, so the tip appears only after the mouse
        // rests.
        KillTimer(kTimerDelay);
        SetTimer(kTimerDelay, kShowDelay);
        m_bTimersArmed = TRUE;
        ClientToScreen(m_hOwner, &pt);
        SetWindowPos(m_hWnd, nullptr, pt.x, pt.y + kCursorOffset, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOSENDCHANGING | SWP_NOACTIVATE);
      }
      break;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      if (!(m_id == TIPID())) {
        m_quietId = m_id;
        // m_rcTool outlives Hide, which empties m_rcTip, so the quiet area stays the element's
        // whole rectangle.
        m_rcQuiet = m_rcTool;
      }
      Hide();
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      Hide();
      break;
    default:
      break;
  }
}

void STipCtrl::OnDelayElapsed() {
  KillTimer(kTimerDelay);
  ShowTip(kMonitorRect, 0);
  SetTimer(kTimerAutoPop, kAutoPopTime);
  m_bTimersArmed = TRUE;
}

void STipCtrl::Hide() {
  // The host clears the tip on every move over an element without one: nothing that is not
  // running or shown costs a call to the system.
  if (m_bTimersArmed) {
    KillTimer(kTimerDelay);
    KillTimer(kTimerAutoPop);
    m_bTimersArmed = FALSE;
  }
  if (m_hWnd != nullptr && IsWindowVisible(m_hWnd)) HideTip();
  SetRectEmpty(&m_rcTip);
  m_strText.Empty();
}

bool STipCtrl::IsOwnersMessage(HWND hWnd) const {
  return m_hOwner != nullptr && hWnd != nullptr && (hWnd == m_hOwner || IsChild(m_hOwner, hWnd));
}

}  // namespace SWUI
