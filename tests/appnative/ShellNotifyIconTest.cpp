// The tray icon's record and the shell calls it makes, through a stand-in for the shell.
#include <doctest/doctest.h>
#include <windows.h>

#include <tlhelp32.h>

#include <set>
#include <string>
#include <vector>

#include "SShellNotifyIcon.h"

namespace {

// One recorded shell call: the message and the record copied by value at the moment of the call,
// so later changes to the icon's record cannot change what the checks compare.
struct Call {
  DWORD message;
  NOTIFYICONDATAW data;
};

// What the stand-in was asked and what it answers.
std::vector<Call> g_calls;
// StandIn returns this for every call. Tests set it to FALSE to have the shell refuse, and the
// fixture's constructor puts TRUE back for each case.
BOOL g_answer = TRUE;
// When set, a removal signals `entered` and then waits for `release`, as a slow shell keeps its
// caller waiting (the test reads g_calls only once the removal's thread let go).
HANDLE g_entered = nullptr;
// Only the removal-without-waiting case creates these events, and it resets both to null at its
// end. Elsewhere they stay null, so removals in StandIn return at once.
HANDLE g_release = nullptr;
// The thread that asked for the last removal.
DWORD g_removingThread = 0;

// Installed by the fixture in place of the shell call. It records every call, notes which thread
// asked for each removal, and holds a removal until the test signals g_release whenever that event
// exists.
BOOL WINAPI StandIn(DWORD message, PNOTIFYICONDATAW data) {
  g_calls.push_back(Call{message, *data});
  // The thread id is taken before any wait, so the thread checks can look it up while that thread
  // may still be blocked.
  if (message == NIM_DELETE) g_removingThread = GetCurrentThreadId();
  if (message == NIM_DELETE && g_release != nullptr) {
    SetEvent(g_entered);
    // The 30-second limit keeps a broken case from hanging the run. The answer is returned whether
    // or not the event came.
    WaitForSingleObject(g_release, 30000);
  }
  return g_answer;
}

// Each case's test body runs before this destructor unbinds StandIn. An icon destroyed inside the
// body therefore still has its removal recorded.
struct ShellStandIn {
  ShellStandIn() {
    g_calls.clear();
    g_answer = TRUE;
    SShellNotifyIcon::BindShellNotifyIcon(StandIn);
  }
  ~ShellStandIn() { SShellNotifyIcon::BindShellNotifyIcon(nullptr); }

  // Only compared with the hWnd of the recorded records.
  HWND owner = reinterpret_cast<HWND>(0x1234);
  HICON icon = LoadIconW(nullptr, IDI_APPLICATION);
};

// Copies the tip up to its first null character, so a cut tip compares by its length.
std::wstring Tip(const NOTIFYICONDATAW& data) { return data.szTip; }

// Gathers the ids of this process's threads from a toolhelp snapshot, or returns an empty set when
// the snapshot cannot be taken.
std::set<DWORD> ThreadsOfThisProcess() {
  std::set<DWORD> ids;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return ids;
  THREADENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  // The snapshot lists threads of every process, so each entry is kept only when its owner is this
  // process.
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ids.insert(entry.th32ThreadID);
  }
  CloseHandle(snapshot);
  return ids;
}

}  // namespace

TEST_CASE_FIXTURE(ShellStandIn, "the icon is added with the record the shell expects") {
  SShellNotifyIcon tray;
  tray.Create(owner, icon, L"Tevaro");
  // Create alone sends nothing; the shell is first called by Show.
  CHECK(g_calls.empty());
  CHECK_FALSE(tray.IsVisible());
  REQUIRE(tray.Show());
  REQUIRE(g_calls.size() == 1);
  const NOTIFYICONDATAW& sent = g_calls[0].data;
  CHECK(g_calls[0].message == NIM_ADD);
  // The exact record handed to the shell with NIM_ADD: record size, id, flags, callback message,
  // owner, icon and tip.
  CHECK(sent.cbSize == SShellNotifyIcon::kRecordSize);
  CHECK(sent.uID == 100);
  CHECK(sent.uFlags == 7);
  CHECK(sent.uCallbackMessage == 2125);
  CHECK(sent.hWnd == owner);
  CHECK(sent.hIcon == icon);
  CHECK(Tip(sent) == L"Tevaro");
  CHECK(tray.IsVisible());
}

TEST_CASE_FIXTURE(ShellStandIn, "a tip of 200 characters keeps its first 127") {
  std::wstring long200;
  // Cycles 'a'..'z', so any cut point gives a distinct prefix. For example, index 127 would be
  // 'x', because 127 % 26 = 23.
  for (int i = 0; i < 200; ++i) long200 += static_cast<wchar_t>(L'a' + i % 26);
  SShellNotifyIcon tray;
  tray.Create(owner, icon, long200.c_str());
  // Create and SetTip both cut to the first 127 characters.
  CHECK(Tip(tray.GetData()) == long200.substr(0, 127));
  CHECK(tray.SetTip(long200.c_str()));
  CHECK(Tip(tray.GetData()) == long200.substr(0, 127));
  // A null tip is accepted and leaves the record's tip empty.
  CHECK(tray.SetTip(nullptr));
  CHECK(Tip(tray.GetData()).empty());
}

TEST_CASE_FIXTURE(ShellStandIn, "a tip set before showing changes only the record; a shown icon is updated") {
  SShellNotifyIcon tray;
  tray.Create(owner, icon, L"old");
  CHECK(tray.SetTip(L"new"));
  // While the icon is hidden, a tip change only updates the record and makes no call.
  CHECK(g_calls.empty());
  REQUIRE(tray.Show());
  // The NIM_ADD made by Show carries the tip that was set while the icon was hidden.
  CHECK(Tip(g_calls.back().data) == L"new");

  CHECK(tray.SetTip(L"newer"));
  REQUIRE(g_calls.size() == 2);
  CHECK(g_calls[1].message == NIM_MODIFY);
  CHECK(Tip(g_calls[1].data) == L"newer");
  // When the shell refuses a NIM_MODIFY, SetTip reports FALSE, but the icon still counts as shown.
  g_answer = FALSE;
  CHECK_FALSE(tray.SetTip(L"refused"));
  CHECK(tray.IsVisible());
}

TEST_CASE_FIXTURE(ShellStandIn, "hiding and destruction remove the icon only while it is shown") {
  {
    SShellNotifyIcon tray;
    tray.Create(owner, icon, L"tip");
    REQUIRE(tray.Show());
    g_answer = FALSE;
    // A refused removal leaves the icon shown, so the next Hide calls the shell again.
    CHECK_FALSE(tray.Hide());
    CHECK(tray.IsVisible());
    g_answer = TRUE;
    CHECK(tray.Hide());
    CHECK_FALSE(tray.IsVisible());
    CHECK(g_calls.back().message == NIM_DELETE);
    CHECK(g_calls.back().data.uID == 100);
    // Cleared so the check after the scope sees only what the destructor sent.
    g_calls.clear();
  }
  CHECK(g_calls.empty());  // hidden: nothing to remove
  {
    SShellNotifyIcon tray;
    tray.Create(owner, icon, L"tip");
    REQUIRE(tray.Show());
    g_calls.clear();
  }
  // A shown icon's destructor sends exactly one NIM_DELETE.
  REQUIRE(g_calls.size() == 1);
  CHECK(g_calls[0].message == NIM_DELETE);
}

// The close removes the icon this way: the window goes while the shell takes the icon away.
TEST_CASE_FIXTURE(ShellStandIn, "a removal without waiting: the caller goes on while the shell "
                                "works; nothing overtakes it, and the icon is gone before the "
                                "object") {
  // Manual-reset events stay signalled once set. After the release, every further removal passes
  // through StandIn without blocking. doctest reruns the whole case for each subcase, so each
  // subcase gets new events and a fresh fixture.
  g_entered = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  g_release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  REQUIRE(g_entered != nullptr);
  REQUIRE(g_release != nullptr);
  SUBCASE("shown again: the removal comes first") {
    SShellNotifyIcon tray;
    tray.Create(owner, icon, L"tip");
    REQUIRE(tray.Show());
    // Returns TRUE without waiting for the shell. The removal runs on another thread, which is
    // then blocked in StandIn on g_release.
    CHECK(tray.HideWithoutWaiting());
    // Back here while the shell still holds the removal.
    REQUIRE(WaitForSingleObject(g_entered, 30000) == WAIT_OBJECT_0);
    // The icon counts as hidden as soon as the removal has been handed off, while the shell still
    // holds it.
    CHECK_FALSE(tray.IsVisible());
    CHECK(tray.SetTip(L"later"));  // hidden: only the record
    // Released before Show, and the expected order has the pending NIM_DELETE at index 1, ahead of
    // Show's NIM_ADD at index 2.
    SetEvent(g_release);
    REQUIRE(tray.Show());
    // Three calls: the first add, the removal carrying the old tip, and the new add carrying the
    // tip set in between.
    REQUIRE(g_calls.size() == 3);
    CHECK(g_calls[1].message == NIM_DELETE);
    CHECK(g_calls[1].data.uID == 100);
    CHECK(Tip(g_calls[1].data) == L"tip");
    CHECK(g_calls[2].message == NIM_ADD);
    CHECK(Tip(g_calls[2].data) == L"later");
  }
  SUBCASE("the object goes: it waits for the removal, and makes no second one") {
    {
      SShellNotifyIcon tray;
      tray.Create(owner, icon, L"tip");
      REQUIRE(tray.Show());
      CHECK(tray.HideWithoutWaiting());
      REQUIRE(WaitForSingleObject(g_entered, 30000) == WAIT_OBJECT_0);
      // Released inside the scope so the destructor's wait for the pending removal can end.
      SetEvent(g_release);
    }
    // Only the removal from HideWithoutWaiting is recorded; the destructor adds no NIM_DELETE of
    // its own.
    REQUIRE(g_calls.size() == 2);
    CHECK(g_calls[1].message == NIM_DELETE);
  }
  SUBCASE("a removal the shell refused is made again when the object goes") {
    g_answer = FALSE;
    // Released up front, so the removal thread never blocks; g_entered still marks that the
    // removal reached StandIn.
    SetEvent(g_release);
    {
      SShellNotifyIcon tray;
      tray.Create(owner, icon, L"tip");
      g_answer = TRUE;
      REQUIRE(tray.Show());
      g_answer = FALSE;
      CHECK(tray.HideWithoutWaiting());
      REQUIRE(WaitForSingleObject(g_entered, 30000) == WAIT_OBJECT_0);
      // Known refused once the removal ended: shown again.
      CHECK_FALSE(tray.Hide());
      CHECK(tray.IsVisible());
      g_answer = TRUE;
    }
    // Four calls: the add, the refused removal made without waiting, the refused removal from
    // Hide, and the destructor's removal, which is accepted.
    REQUIRE(g_calls.size() == 4);
    CHECK(g_calls[1].message == NIM_DELETE);
    CHECK(g_calls[2].message == NIM_DELETE);
    CHECK(g_calls[3].message == NIM_DELETE);
  }
  SUBCASE("an icon not shown: nothing to remove") {
    SShellNotifyIcon tray;
    tray.Create(owner, icon, L"tip");
    // An icon that was never shown returns TRUE without any call.
    CHECK(tray.HideWithoutWaiting());
    CHECK(g_calls.empty());
  }
  CloseHandle(g_entered);
  CloseHandle(g_release);
  // Reset to null so removals in later cases return at once instead of waiting on closed handles.
  g_entered = nullptr;
  g_release = nullptr;
}

TEST_CASE_FIXTURE(ShellStandIn, "a removal without waiting is made by a thread that waits from "
                                "the icon's showing; an icon hidden otherwise leaves no thread") {
  SUBCASE("removed without waiting") {
    std::set<DWORD> shown;
    {
      SShellNotifyIcon tray;
      tray.Create(owner, icon, L"tip");
      REQUIRE(tray.Show());
      // Taken after Show and before the removal, so a thread already running once the icon is
      // shown is in this set.
      shown = ThreadsOfThisProcess();
      CHECK(tray.HideWithoutWaiting());
    }
    REQUIRE(g_calls.size() == 2);
    CHECK(g_calls[1].message == NIM_DELETE);
    // The thread that made the removal already existed when the icon was shown, and it has ended
    // once the object is gone.
    CHECK(shown.count(g_removingThread) == 1);
    CHECK(ThreadsOfThisProcess().count(g_removingThread) == 0);
  }
  SUBCASE("removed at once, or shown again") {
    const std::set<DWORD> before = ThreadsOfThisProcess();
    {
      SShellNotifyIcon tray;
      tray.Create(owner, icon, L"tip");
      REQUIRE(tray.Show());
      CHECK(tray.Hide());
      REQUIRE(tray.Show());
      REQUIRE(tray.Show());
    }
    // One call each for the three Shows, the Hide and the destructor.
    REQUIRE(g_calls.size() == 5);
    // The last removal, made by the destructor, ran on the test's own thread.
    CHECK(g_removingThread == GetCurrentThreadId());
    // Every waiting remover ended with its icon.
    for (DWORD id : ThreadsOfThisProcess()) CHECK(before.count(id) == 1);
  }
}

// No fixture here, so the call goes to the real shell, with a null owner window; the case expects
// a refusal.
TEST_CASE("the shell itself refuses the icon without a display") {
  SShellNotifyIcon tray;
  tray.Create(nullptr, LoadIconW(nullptr, IDI_APPLICATION), L"Tevaro");
  const BOOL shown = tray.Show();
  CHECK_FALSE(shown);
  CHECK_FALSE(tray.IsVisible());
  // Removes the icon if the shell accepted it after all, so no icon is left behind.
  if (shown) tray.Hide();
}
