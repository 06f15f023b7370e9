#include "ProgramProcess.h"

#include <cwchar>

#include "BenchClock.h"

namespace {

struct Finder {
  const wchar_t* cls;
  DWORD pid;
  HWND found;
};

BOOL CALLBACK TakeWindow(HWND wnd, LPARAM param) {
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
bool HasPainted(HWND wnd) {
  if (GetUpdateRect(wnd, nullptr, FALSE)) return false;
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(wnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result)) return false;
  return !GetUpdateRect(wnd, nullptr, FALSE);
}

}  // namespace

ProgramProcess::~ProgramProcess() { End(); }

bool ProgramProcess::Start(const std::wstring& exe) {
  End();
  std::wstring line = L"\"" + exe + L"\"";
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  return CreateProcessW(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi_) != FALSE;
}

bool ProgramProcess::Running() const {
  return pi_.hProcess != nullptr && WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT;
}

HWND ProgramProcess::WaitForWindow(const wchar_t* cls, double timeoutMs) {
  const double start = bench::NowMs();
  while (bench::NowMs() - start < timeoutMs && Running()) {
    Finder f = {cls, pi_.dwProcessId, nullptr};
    EnumWindows(TakeWindow, reinterpret_cast<LPARAM>(&f));
    if (f.found != nullptr && HasPainted(f.found)) return f.found;
    Sleep(5);
  }
  return nullptr;
}

void ProgramProcess::Settle(DWORD extraMs) {
  if (pi_.hProcess == nullptr) return;
  WaitForInputIdle(pi_.hProcess, 10000);
  Sleep(extraMs);
}

double ProgramProcess::CloseAndTime(HWND wnd) {
  const double start = bench::NowMs();
  if (!PostMessageW(wnd, WM_CLOSE, 0, 0)) return -1.0;
  if (WaitForSingleObject(pi_.hProcess, 15000) != WAIT_OBJECT_0) {
    End();
    return -1.0;
  }
  const double took = bench::NowMs() - start;
  End();
  return took;
}

void ProgramProcess::End() {
  if (pi_.hProcess == nullptr) return;
  if (WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT) {
    TerminateProcess(pi_.hProcess, 1);
    WaitForSingleObject(pi_.hProcess, 5000);
  }
  CloseHandle(pi_.hThread);
  CloseHandle(pi_.hProcess);
  pi_ = {};
}
