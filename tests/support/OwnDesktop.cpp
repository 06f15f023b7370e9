/*
 * Reruns this test program on a desktop of its own. Inside() reports whether the marker variable
 * is set, which it is for that run and for any program the run starts. RunAgain() creates a
 * desktop named after this process and sets the marker to that name. It then starts the same
 * command line, suspended, on that desktop with this process's standard handles, and puts it in a
 * job that ends it when this process ends. Finally it resumes the run, waits, and returns the
 * run's exit code.
 */
#include "OwnDesktop.h"

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

// The run on the new desktop finds the desktop's name here; so do the programs it starts.
constexpr const wchar_t* kMarker = L"TEVARO_TEST_DESKTOP";
// The exit code for any step that fails before the run itself can report one.
constexpr int kCouldNotRun = 125;

// Gives kCouldNotRun back so that each failing step can print and return in one statement.
int Refuse(const char* what) {
  std::fprintf(stderr, "test program: %s failed (error %lu)\n", what, GetLastError());
  return kCouldNotRun;
}

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (handle_ != nullptr) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

class Desktop {
 public:
  explicit Desktop(const wchar_t* name)
      : desk_(CreateDesktopW(name, nullptr, nullptr, 0, GENERIC_ALL, nullptr)) {}
  ~Desktop() {
    if (desk_ != nullptr) CloseDesktop(desk_);
  }
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;
  bool made() const { return desk_ != nullptr; }

 private:
  HDESK desk_;
};

// A job that ends the run when this program ends (a test runner's timeout kills this one).
HANDLE EndingJob() {
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (job == nullptr) return nullptr;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
  // When the job's last handle closes, even because this process was killed, every process in the
  // job is ended.
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof(limits))) {
    CloseHandle(job);
    return nullptr;
  }
  return job;
}

}  // namespace

bool OwnDesktop::Inside() { return GetEnvironmentVariableW(kMarker, nullptr, 0) != 0; }

int OwnDesktop::RunAgain() {
  wchar_t name[64];
  std::swprintf(name, 64, L"TevaroTest%lu", GetCurrentProcessId());
  Desktop desktop(name);
  if (!desktop.made()) return Refuse("CreateDesktopW");
  // Set before CreateProcessW: a null environment argument makes the child inherit this process's,
  // marker included.
  if (!SetEnvironmentVariableW(kMarker, name)) return Refuse("SetEnvironmentVariableW");
  Handle job(EndingJob());
  if (job.get() == nullptr) return Refuse("the job object");

  STARTUPINFOW si = {};
  si.cb = sizeof(si);
  si.lpDesktop = name;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  std::wstring commandLine = GetCommandLineW();
  PROCESS_INFORMATION run = {};
  // Started suspended so that it is in the job before it runs or starts anything. Inheriting
  // handles lets it use the standard handles passed in si.
  if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr,
                      nullptr, &si, &run)) {
    return Refuse("CreateProcessW");
  }
  Handle process(run.hProcess);
  Handle thread(run.hThread);
  if (!AssignProcessToJobObject(job.get(), process.get())) {
    TerminateProcess(process.get(), kCouldNotRun);
    return Refuse("AssignProcessToJobObject");
  }
  // ResumeThread signals failure with (DWORD)-1, not zero.
  if (ResumeThread(thread.get()) == static_cast<DWORD>(-1)) {
    TerminateProcess(process.get(), kCouldNotRun);
    return Refuse("ResumeThread");
  }
  DWORD code = kCouldNotRun;
  if (WaitForSingleObject(process.get(), INFINITE) != WAIT_OBJECT_0 ||
      !GetExitCodeProcess(process.get(), &code)) {
    return Refuse("waiting for the run");
  }
  return static_cast<int>(code);
}
