/*
 * Starts the built program as a separate process, using a path derived from where the test
 * executable lives. Tests can then wait for its exit code or its main window. The destructor ends
 * a process that is still running and closes both handles that CreateProcessW returned.
 */
#include "RealProgram.h"

#include <cwchar>

#include "CApplication.h"
#include "WaitUntil.h"

namespace {

struct Search {
  DWORD pid;
  HWND found;
};

// EnumWindows callback: skips windows of other processes or of another class, and stops the
// enumeration by returning FALSE at the first window whose title starts with the program's
// six-character name.
BOOL CALLBACK TakeTitledWindow(HWND wnd, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(wnd, &pid);
  wchar_t cls[64] = {};
  GetClassNameW(wnd, cls, 64);
  if (pid != search->pid || wcscmp(cls, CApplication::kHostClassName) != 0) return TRUE;
  // Its tooltip shares the class; the main window's title is the program's name.
  wchar_t title[64] = {};
  GetWindowTextW(wnd, title, 64);
  if (wcsncmp(title, L"Tevaro", 6) != 0) return TRUE;
  search->found = wnd;
  return FALSE;
}

}  // namespace

std::wstring RealProgram::Exe() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring exe = path;
  // Each pass cuts the last backslash and everything after it, so <build>\tests\program\x.exe
  // becomes <build>.
  for (int i = 0; i < 3; ++i) exe.erase(exe.rfind(L'\\'));
  return exe + L"\\app\\tevaro.exe";
}

RealProgram::RealProgram(const std::wstring& arguments) {
  std::wstring commandLine = L"\"" + Exe() + L"\" " + arguments;
  STARTUPINFOW si = {};
  si.cb = sizeof(si);
  // CreateProcessW may write into the command line, so it gets the string's own mutable buffer.
  started_ = CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &si, &info_) != FALSE;
}

RealProgram::~RealProgram() {
  if (!started_) return;
  // A zero timeout only tests whether the process has already ended.
  if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
    TerminateProcess(info_.hProcess, 9);
    WaitForSingleObject(info_.hProcess, 10000);
  }
  CloseHandle(info_.hThread);
  CloseHandle(info_.hProcess);
}

DWORD RealProgram::WaitExit(DWORD ms) const {
  DWORD code = STILL_ACTIVE;
  if (started_ && WaitForSingleObject(info_.hProcess, ms) == WAIT_OBJECT_0) {
    GetExitCodeProcess(info_.hProcess, &code);
  }
  return code;
}

HWND RealProgram::WaitForMainWindow(DWORD ms) const {
  Search search = {info_.dwProcessId, nullptr};
  if (!started_) return nullptr;
  WaitUntil(
      [&] {
        EnumWindows(TakeTitledWindow, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
      },
      ms);
  return search.found;
}
