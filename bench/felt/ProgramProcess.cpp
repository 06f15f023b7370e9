/*
 * Starts one program, finds its window once painted, lets it settle, then times a WM_CLOSE until
 * the process ends. Start calls End first, so one object can run program after program. End kills
 * a process still running and clears pi_, which Running, Settle and a second End then read as no
 * process.
 */
#include "ProgramProcess.h"

#include "BenchClock.h"
#include "ProcessRun.h"

ProgramProcess::~ProgramProcess() { End(); }

bool ProgramProcess::Start(const std::wstring& exe) {
  End();
  // The path is quoted so that spaces do not split it, and kept in a string because CreateProcessW
  // may write into the command line.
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
  // Polls every 5 ms and gives up early once the process has exited.
  while (bench::NowMs() - start < timeoutMs && Running()) {
    if (HWND wnd = bench::PaintedWindow(pi_.dwProcessId, cls)) return wnd;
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
  // On a timeout, End terminates the process, so the next run never meets a leftover one.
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
