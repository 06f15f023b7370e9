// Runs of another process's window: from CreateProcess to the first paint of its top-level
// window of a class, and from WM_CLOSE posted to that window to the end of the process; and the
// median the figures are given as.
#pragma once
#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "BenchClock.h"

namespace bench {

struct RunTimes {
  double firstPaint = -1.0;  // CreateProcess to the first paint
  double close = -1.0;       // WM_CLOSE posted to the end of the process
};

namespace detail {

struct Finder {
  const wchar_t* cls;
  DWORD pid;
  HWND found;
};

inline BOOL CALLBACK TakeWindow(HWND wnd, LPARAM param) {
  auto* f = reinterpret_cast<Finder*>(param);
  wchar_t cls[64] = {};
  GetClassNameW(wnd, cls, 64);
  DWORD pid = 0;
  GetWindowThreadProcessId(wnd, &pid);
  if (pid != f->pid || wcscmp(cls, f->cls) != 0 || !IsWindowVisible(wnd)) return TRUE;
  if (GetWindow(wnd, GW_OWNER) != nullptr) return TRUE;
  f->found = wnd;
  return FALSE;
}

// Painted once: no update region, also after a round trip through the window's thread.
inline bool HasPainted(HWND wnd) {
  if (GetUpdateRect(wnd, nullptr, FALSE)) return false;
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(wnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result)) return false;
  return !GetUpdateRect(wnd, nullptr, FALSE);
}

}  // namespace detail

// The process's shown top-level window of the class once it has painted, or null.
inline HWND PaintedWindow(DWORD pid, const wchar_t* cls) {
  detail::Finder f = {cls, pid, nullptr};
  EnumWindows(detail::TakeWindow, reinterpret_cast<LPARAM>(&f));
  return f.found != nullptr && detail::HasPainted(f.found) ? f.found : nullptr;
}

// The times of one run of the process, whose window of the class is closed once it painted;
// negative when it did not paint within 60 s or did not end within 15 s of WM_CLOSE.
inline RunTimes StartPaintClose(const std::wstring& exe, const std::wstring& args,
                                const wchar_t* cls) {
  RunTimes times;
  std::wstring line = L"\"" + exe + L"\" " + args;
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  const double start = NowMs();
  if (!CreateProcessW(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi)) {
    return times;
  }
  HWND wnd = nullptr;
  while (NowMs() - start < 60000.0) {
    wnd = PaintedWindow(pi.dwProcessId, cls);
    if (wnd != nullptr) {
      times.firstPaint = NowMs() - start;
      break;
    }
    if (WaitForSingleObject(pi.hProcess, 1) == WAIT_OBJECT_0) break;
  }
  const double closing = NowMs();
  if (wnd != nullptr) PostMessageW(wnd, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(pi.hProcess, 15000) == WAIT_OBJECT_0) {
    if (wnd != nullptr) times.close = NowMs() - closing;
  } else {
    TerminateProcess(pi.hProcess, 1);
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return times;
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// False when any run failed (a negative time).
inline bool AllRan(const std::vector<double>& times) {
  return !times.empty() && *std::min_element(times.begin(), times.end()) >= 0;
}

}  // namespace bench
