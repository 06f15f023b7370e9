// The program's one icon in the notification area: made with its owner window, icon and tip,
// added by Show and removed by Hide, HideWithoutWaiting or when the object goes.
#pragma once
#include <windows.h>
#include <shellapi.h>

class SShellNotifyIcon {
 public:
  // The record the shell is given: NOTIFYICONDATAW up to and including guidItem. Its window
  // handle and icon grow with the pointer size, so the record is longer on 64-bit Windows.
#ifdef _WIN64
  static constexpr DWORD kRecordSize = 968;
#else
  static constexpr DWORD kRecordSize = 952;
#endif
  static const UINT kIconId = 100;
  static const UINT kFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  // The message the owner receives for mouse input on the icon.
  static const UINT kCallbackMessage = WM_USER + 1101;
  // Characters of the tip that are kept (the record holds them and the terminator).
  static const int kMaxTipLength = 127;

  // What the shell's Shell_NotifyIconW is reached through; tests bind a stand-in.
  using ShellNotifyIconFn = BOOL(WINAPI*)(DWORD message, PNOTIFYICONDATAW data);
  // Binds the function (null restores Shell_NotifyIconW).
  static void BindShellNotifyIcon(ShellNotifyIconFn fn);

  SShellNotifyIcon();
  // Removes the icon when it is shown; waits for a removal still under way.
  virtual ~SShellNotifyIcon();
  SShellNotifyIcon(const SShellNotifyIcon&) = delete;
  SShellNotifyIcon& operator=(const SShellNotifyIcon&) = delete;

  // Fills the record; shows nothing.
  void Create(HWND owner, HICON icon, const wchar_t* tip);
  // Adds the icon (NIM_ADD); TRUE when the shell took it.
  BOOL Show();
  // Stores the tip (its first 127 characters); a shown icon is updated (NIM_MODIFY). TRUE
  // unless that update fails.
  BOOL SetTip(const wchar_t* tip);
  // Removes the icon (NIM_DELETE); the shell's answer.
  BOOL Hide();
  // Removes a shown icon on a thread of its own, for a caller that need not wait for the shell
  // (a close: the shell takes tens of milliseconds to take an icon away). The thread was
  // started, waiting, when the icon was shown, so the removal begins at once. The icon counts as
  // hidden at once; the object waits for the removal before any later call to the shell and
  // before it goes, so the removal is never lost nor overtaken. Where no thread can be started
  // the icon is removed at once. TRUE when the removal was started or done.
  BOOL HideWithoutWaiting();
  // Waits until the icon is gone from the notification area: a removal under way ends, and an
  // icon still shown (or one the removal failed to take away) is removed. What the object's end
  // does, for a program that ends its process without ending its objects.
  void FinishHiding();

  BOOL IsVisible() const { return m_visible != 0; }
  const NOTIFYICONDATAW& GetData() const { return m_data; }

 private:
  static BOOL Call(DWORD message, NOTIFYICONDATAW* data);
  // Starts the remover, waiting until it is woken; true when it runs.
  bool StartRemover();
  static unsigned __stdcall RemoverBody(void* self);
  // Waits for the removal under way, if any, or ends a remover that waits; an icon the removal
  // failed to remove counts as shown again.
  void FinishRemoval();

  int m_visible = 0;
  NOTIFYICONDATAW m_data;
  // The remover: its thread, the event that wakes it, whether it was woken to remove, and the
  // record it hands the shell, which no later change of m_data reaches.
  HANDLE m_remover = nullptr;
  HANDLE m_go = nullptr;
  bool m_removing = false;
  NOTIFYICONDATAW m_removed;
};
