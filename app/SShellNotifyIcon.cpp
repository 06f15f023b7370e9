#include "SShellNotifyIcon.h"

#include <process.h>

#include <cstddef>
#include <cwchar>

// The record the shell reads ends with the GUID; newer fields are left out.
static_assert(offsetof(NOTIFYICONDATAW, guidItem) + sizeof(GUID) ==
                  SShellNotifyIcon::kRecordSize,
              "NOTIFYICONDATAW up to guidItem is 952 bytes (968 on 64-bit)");
static_assert(sizeof(NOTIFYICONDATAW::szTip) / sizeof(wchar_t) == SShellNotifyIcon::kMaxTipLength + 1,
              "the tip holds 127 characters and the terminator");

namespace {

SShellNotifyIcon::ShellNotifyIconFn g_shellNotifyIcon = Shell_NotifyIconW;

}  // namespace

void SShellNotifyIcon::BindShellNotifyIcon(ShellNotifyIconFn fn) {
  g_shellNotifyIcon = fn != nullptr ? fn : Shell_NotifyIconW;
}

SShellNotifyIcon::SShellNotifyIcon() : m_data(), m_removed() {}

SShellNotifyIcon::~SShellNotifyIcon() {
  FinishRemoval();
  if (m_visible != 0 && Call(NIM_DELETE, &m_data)) m_visible = 0;
}

void SShellNotifyIcon::Create(HWND owner, HICON icon, const wchar_t* tip) {
  m_data.cbSize = kRecordSize;
  m_data.hWnd = owner;
  m_data.uID = kIconId;
  m_data.uFlags = kFlags;
  m_data.uCallbackMessage = kCallbackMessage;
  m_data.hIcon = icon;
  SetTip(tip);
}

BOOL SShellNotifyIcon::Show() {
  FinishRemoval();
  if (!Call(NIM_ADD, &m_data)) return FALSE;
  m_visible = 1;
  return TRUE;
}

BOOL SShellNotifyIcon::SetTip(const wchar_t* tip) {
  wcsncpy(m_data.szTip, tip != nullptr ? tip : L"", kMaxTipLength);
  m_data.szTip[kMaxTipLength] = 0;
  if (m_visible == 0) return TRUE;
  return Call(NIM_MODIFY, &m_data);
}

BOOL SShellNotifyIcon::Hide() {
  FinishRemoval();
  const BOOL ok = Call(NIM_DELETE, &m_data);
  if (ok) m_visible = 0;
  return ok;
}

BOOL SShellNotifyIcon::HideWithoutWaiting() {
  FinishRemoval();
  if (m_visible == 0) return TRUE;
  m_removed = m_data;
  const uintptr_t thread =
      _beginthreadex(nullptr, 0, &SShellNotifyIcon::RemovalBody, &m_removed, 0, nullptr);
  if (thread == 0) return Hide();
  m_removal = reinterpret_cast<HANDLE>(thread);
  m_visible = 0;
  return TRUE;
}

unsigned __stdcall SShellNotifyIcon::RemovalBody(void* record) {
  return Call(NIM_DELETE, static_cast<NOTIFYICONDATAW*>(record)) ? 0 : 1;
}

void SShellNotifyIcon::FinishRemoval() {
  if (m_removal == nullptr) return;
  WaitForSingleObject(m_removal, INFINITE);
  DWORD result = 0;
  // An icon the shell did not take away is still shown: the object removes it when it goes.
  if (!GetExitCodeThread(m_removal, &result) || result != 0) m_visible = 1;
  CloseHandle(m_removal);
  m_removal = nullptr;
}

BOOL SShellNotifyIcon::Call(DWORD message, NOTIFYICONDATAW* data) {
  return g_shellNotifyIcon(message, data);
}
