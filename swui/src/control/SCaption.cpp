/*
 * Turns a caption control into a drag and maximize handle for the native window that hosts it. A
 * press asks the host to run its system move loop, and a double click maximizes or restores the
 * host. A press on an already maximized host only sets m_bIsMaxDown. OnMouseMove then starts the
 * move, but only on a version 6 workstation. Both system calls go through replaceable function
 * pointers, which the Bind methods swap in.
 */
#include "control/SCaption.h"

#include <cwchar>

namespace SWUI {

namespace {

// Both pointers start at the system functions. Every call below goes through them, so a bound
// replacement sees all the messages and version queries.
SCaption::SendMessageFn g_sendMessage = SendMessageW;
SCaption::GetVersionExFn g_getVersionEx = GetVersionExW;

// System commands with HTCAPTION in their low bits, as a caption click sends them.
constexpr WPARAM kMoveByCaption = SC_MOVE | HTCAPTION;          // 0xF012
constexpr WPARAM kMaximizeByCaption = SC_MAXIMIZE | HTCAPTION;  // 0xF032
constexpr WPARAM kRestoreByCaption = SC_RESTORE | HTCAPTION;    // 0xF122

}  // namespace

BYTE SCaption::HoldableParts() const { return HoldableAs(SCaption::ClassName(), kHeldWhole); }

// Passing nullptr restores SendMessageW, so the pointer is never left null.
void SCaption::BindSendMessage(SendMessageFn fn) {
  g_sendMessage = fn != nullptr ? fn : SendMessageW;
}

// Passing nullptr restores GetVersionExW.
void SCaption::BindGetVersionEx(GetVersionExFn fn) {
  g_getVersionEx = fn != nullptr ? fn : GetVersionExW;
}

// Without a container there is no host, and every handler below then returns at once.
HWND SCaption::HostHwnd() const {
  return m_pContainer != nullptr ? m_pContainer->GetHostHwnd() : nullptr;
}

// The EX structure is passed through the plain pointer type with its own size set, so wProductType
// is filled too. A failed query counts as "not version 6 workstation".
bool SCaption::IsVersion6Workstation() {
  OSVERSIONINFOEXW info = {};
  info.dwOSVersionInfoSize = sizeof(info);
  if (!g_getVersionEx(reinterpret_cast<LPOSVERSIONINFOW>(&info))) return false;
  return info.dwMajorVersion == 6 && info.wProductType == VER_NT_WORKSTATION;
}

// On a maximized host the move is not started here; it waits for the first mouse move while the
// host is still zoomed.
void SCaption::OnLButtonDown(UINT nFlags, POINT pt) {
  if (IsFocusable()) SetFocus();
  HWND host = HostHwnd();
  if (host == nullptr) return;
  if (IsZoomed(host)) {
    m_bIsMaxDown = TRUE;
    return;
  }
  // The move loop swallows the button's release: the host is given one afterwards.
  g_sendMessage(host, WM_SYSCOMMAND, kMoveByCaption, 0);
  g_sendMessage(host, WM_LBUTTONUP, nFlags, MAKELPARAM(pt.x, pt.y));
}

// Hosts lacking a sizing frame or a maximize box ignore the double click. Otherwise it toggles: a
// zoomed host is restored, any other one maximized.
void SCaption::OnLButtonDblClk(UINT, POINT) {
  HWND host = HostHwnd();
  if (host == nullptr) return;
  const LONG style = GetWindowLongW(host, GWL_STYLE);
  if (!(style & WS_THICKFRAME) || !(style & WS_MAXIMIZEBOX)) return;
  g_sendMessage(host, WM_SYSCOMMAND, IsZoomed(host) ? kRestoreByCaption : kMaximizeByCaption, 0);
}

// All four checks must pass. The flag is cleared only after the move has been sent, so a move that
// fails any check leaves it set for the next one.
void SCaption::OnMouseMove(UINT, POINT) {
  HWND host = HostHwnd();
  if (host == nullptr || !m_bIsMaxDown || !IsZoomed(host) || !IsVersion6Workstation()) return;
  g_sendMessage(host, WM_SYSCOMMAND, kMoveByCaption, 0);
  m_bIsMaxDown = FALSE;
}

}  // namespace SWUI
