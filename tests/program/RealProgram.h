// tevaro.exe of the same build started as a process of its own, as a user starts it (the
// program's real entry, not the test's run of it); a process still running when the object goes
// is terminated.
#pragma once
#include <windows.h>

#include <string>

class RealProgram {
 public:
  // <build>\app\tevaro.exe beside <build>\tests\program\.
  static std::wstring Exe();

  // Starts it with the arguments after its name.
  explicit RealProgram(const std::wstring& arguments);
  ~RealProgram();
  RealProgram(const RealProgram&) = delete;
  RealProgram& operator=(const RealProgram&) = delete;

  bool Started() const { return started_; }
  DWORD Id() const { return info_.dwProcessId; }
  // The exit code once it ended within the time, else STILL_ACTIVE.
  DWORD WaitExit(DWORD ms) const;
  // Its main window (the host window titled with the program's name) once it exists within the
  // time, else null.
  HWND WaitForMainWindow(DWORD ms) const;

 private:
  PROCESS_INFORMATION info_ = {};
  bool started_ = false;
};
