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

SShellNotifyIcon::~SShellNotifyIcon() { FinishHiding(); }

void SShellNotifyIcon::FinishHiding() {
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
  // Without one the removal would start a thread when the window closes, which under a busy
  // system takes as long as the shell's own work.
  StartRemover();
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
  if (m_removing) FinishRemoval();
  if (m_visible == 0) return TRUE;
  if (m_remover == nullptr && !StartRemover()) return Hide();
  m_removed = m_data;
  m_removing = true;
  // The remover reads the record only once woken.
  if (!SetEvent(m_go)) {
    m_removing = false;
    return Hide();
  }
  m_visible = 0;
  return TRUE;
}

bool SShellNotifyIcon::StartRemover() {
  if (m_remover != nullptr) return true;
  m_go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (m_go == nullptr) return false;
  const uintptr_t thread =
      _beginthreadex(nullptr, 0, &SShellNotifyIcon::RemoverBody, this, 0, nullptr);
  if (thread == 0) {
    CloseHandle(m_go);
    m_go = nullptr;
    return false;
  }
  m_remover = reinterpret_cast<HANDLE>(thread);
  return true;
}

unsigned __stdcall SShellNotifyIcon::RemoverBody(void* self) {
  auto* icon = static_cast<SShellNotifyIcon*>(self);
  WaitForSingleObject(icon->m_go, INFINITE);
  if (!icon->m_removing) return 0;  // woken to end: nothing to remove
  return Call(NIM_DELETE, &icon->m_removed) ? 0 : 1;
}

void SShellNotifyIcon::FinishRemoval() {
  if (m_remover == nullptr) return;
  // A remover that waits for nothing more is woken to end.
  if (!m_removing) SetEvent(m_go);
  WaitForSingleObject(m_remover, INFINITE);
  DWORD result = 0;
  // An icon the shell did not take away is still shown: the object removes it when it goes.
  if (m_removing && (!GetExitCodeThread(m_remover, &result) || result != 0)) m_visible = 1;
  CloseHandle(m_remover);
  CloseHandle(m_go);
  m_remover = nullptr;
  m_go = nullptr;
  m_removing = false;
}

BOOL SShellNotifyIcon::Call(DWORD message, NOTIFYICONDATAW* data) {
  return g_shellNotifyIcon(message, data);
}
