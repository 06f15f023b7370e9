// One run of a window program started by the felt driver: started, its top-level window of a
// class found once it has painted, and closed by WM_CLOSE with the time to the process's end.
// A process still running when the object goes is ended.
#pragma once
#include <windows.h>

#include <string>

class ProgramProcess {
 public:
  ProgramProcess() = default;
  ~ProgramProcess();
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  bool Start(const std::wstring& exe);
  // The process's visible, unowned window of the class once it has painted; null when that
  // did not happen within the time or the process ended.
  HWND WaitForWindow(const wchar_t* cls, double timeoutMs);
  // After the first paint: until the program waits for input again, then a while for what it
  // does after its start (a device search, the tray icon) to end.
  void Settle(DWORD extraMs);
  // WM_CLOSE posted to wnd to the process's end, in milliseconds; negative when it did not
  // end within 15 s (it is ended then).
  double CloseAndTime(HWND wnd);
  bool Running() const;

 private:
  void End();

  PROCESS_INFORMATION pi_ = {};
};
