// Start-up and shut-down of the whole program: the language and the settings file, the data
// folder the shell names (or does not), the framework's resources missing, the autorun value,
// the tray icon and the single instance across two real processes.
#include <SimpleIni.h>
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "CApplication.h"
#include "CMainDlg.h"
#include "ProgramRig.h"
#include "SShellNotifyIcon.h"
#include "controls/SChromeTab.h"
#include "controls/SChromeTabCtrl.h"

namespace {

// Expected main-window caption when the language setting comes out as zero; the default start-up
// also expects it as the tray tip.
const wchar_t kChineseTitle[] = L"Tevaro \u97f3\u6548\u5904\u7406\u5668";

// Reads at most 127 characters plus the terminator, so a longer caption comes back cut short; a
// failed read leaves the zero-filled buffer and gives an empty string.
std::wstring WindowTitle(HWND hwnd) {
  wchar_t text[128] = {};
  GetWindowTextW(hwnd, text, 128);
  return text;
}

// Probes the single-instance mutex by name with SYNCHRONIZE access only, and closes the handle at
// once so the probe itself never keeps the mutex alive.
bool InstanceLocked() {
  HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, CApplication::kMutexName);
  if (mutex == nullptr) return false;
  CloseHandle(mutex);
  return true;
}

// config.ini as a settings object reads it.
void ReadIni(const std::string& bytes, CSimpleIniW* ini) { ini->LoadData(bytes); }

// Looks the tab up by its position in the strip, not by page ordinal; a position with no tab gives
// an empty title.
std::wstring TabTitle(int position) {
  auto* strip = static_cast<SWUI::SChromeTabCtrl*>(ProgramRig::Element(L"orv_chromeTab"));
  SWUI::SChromeTab* tab = strip->GetTab(position);
  return tab != nullptr ? std::wstring(tab->GetWindowText().c_str()) : std::wstring();
}

}  // namespace

TEST_CASE("start-up: \"Lang\" of config.ini chooses the language, by SimpleIni's integer rule") {
  struct Case {
    const char* settings;
    bool english;
  };
  // Hex "0x1" and any non-zero value such as 5 select English; no file, 0, and "1a" with its
  // trailing letter all leave the Chinese default.
  const Case cases[] = {
      {"[Config]\r\nLang = 1\r\n", true},  {"[Config]\r\nLang = 0x1\r\n", true},
      {"[Config]\r\nLang = 5\r\n", true},  {"", false},
      {"[Config]\r\nLang = 0\r\n", false}, {"[Config]\r\nLang = 1a\r\n", false},
  };
  for (const Case& c : cases) {
    CAPTURE(c.settings);
    ProgramRig rig;
    // An empty row writes no config.ini at all, so it tests a missing file rather than an empty
    // one.
    if (c.settings[0] != '\0') rig.WriteSettings(c.settings);
    std::wstring title;
    int language = -1;
    CHECK(rig.Run({Once([&] {
      title = WindowTitle(ProgramRig::MainHwnd());
      language = ProgramRig::App().Language();
    })}) == 0);
    CHECK(title == (c.english ? L"Tevaro" : kChineseTitle));
    // Only zero against non-zero is compared, so a value of 5 need not be stored as 1.
    CHECK((language != 0) == c.english);
  }
}

TEST_CASE("start-up: a UTF-8 config.ini with Chinese tab names comes back as it was") {
  ProgramRig rig;
  // Music renamed, MIC and Effect swapped, the second tab selected.
  const std::string settings =
      "[Config]\r\nLang = 0\r\n"
      "[TabOrder]\r\n0 = 0\r\n1 = 2\r\n2 = 1\r\n3 = 3\r\n4 = 4\r\n5 = 5\r\n6 = 6\r\n"
      "[TabName]\r\n0 = \xe9\x9f\xb3\xe4\xb9\x90\xe5\x8e\x85\r\n1 = \xe8\xaf\x9d\xe7\xad\x92"
      "A\r\n"
      "[TabSel]\r\nindex = 1\r\n";
  rig.WriteSettings(settings);
  std::vector<std::wstring> titles;
  CHECK(rig.Run({Once([&] {
    // TabOrder puts page 2 at position 1 and page 1 at position 2, so position 2 shows the name
    // stored under key 1.
    for (int i = 0; i < 3; ++i) titles.push_back(TabTitle(i));
  })}) == 0);
  REQUIRE(titles.size() == 3);
  CHECK(titles[0] == L"\u97f3\u4e50\u5385");
  CHECK(titles[2] == L"\u8bdd\u7b52A");
  // Both objects are in UTF-8 mode, so the written and the read-back settings are decoded the same
  // way before being compared key by key.
  CSimpleIniW before(true);
  CSimpleIniW after(true);
  ReadIni(settings, &before);
  ReadIni(rig.ReadSettings(), &after);
  // Only keys in the original are compared, so keys the program adds on save, such as names for
  // pages 3 to 6, cannot fail the check.
  for (const wchar_t* section : {L"TabOrder", L"TabName", L"TabSel"}) {
    CSimpleIniW::TNamesDepend keys;
    before.GetAllKeys(section, keys);
    for (const auto& key : keys) {
      CAPTURE(std::string(key.pItem, key.pItem + wcslen(key.pItem)));
      CHECK(std::wstring(after.GetValue(section, key.pItem, L"")) ==
            before.GetValue(section, key.pItem, L""));
    }
  }
  // Titles never renamed are written back as they are (untranslated).
  CHECK(std::wstring(after.GetValue(L"TabName", L"3", L"")) == L"Main output");
  // UTF-8 without a signature.
  CHECK(rig.ReadSettings().compare(0, 3, "\xef\xbb\xbf") != 0);
}

TEST_CASE(
    "start-up: without a data folder from the shell the defaults hold and nothing is written") {
  ProgramRig rig;
  rig.NoShellFolder();
  // Looks for config.ini at the root of the current drive; the final check runs only if none was
  // there before, so an old file is not blamed on the program.
  const bool rootHadOne = GetFileAttributesW(L"\\config.ini") != INVALID_FILE_ATTRIBUTES;
  int language = -1;
  CHECK(rig.Run({Once([&] { language = ProgramRig::App().Language(); })}) == 0);
  CHECK(language == 0);
  CHECK_FALSE(rig.SettingsExist());
  if (!rootHadOne) CHECK(GetFileAttributesW(L"\\config.ini") == INVALID_FILE_ATTRIBUTES);
}

TEST_CASE("start-up: without the program's resources the system box says so and no window opens") {
  ProgramRig rig;
  // With no module instance the framework cannot load its resources, so start-up must stop before
  // any window or step runs.
  rig.UseInstance(nullptr);
  rig.ExpectEarlyEnd();
  bool ran = false;
  CHECK(rig.Run({Once([&] { ran = true; })}, 5000) == 0);
  CHECK_FALSE(ran);
  REQUIRE(rig.boxes.size() == 1);
  CHECK(rig.boxes[0].text == L"\u521d\u59cb\u5316\u754c\u9762\u8d44\u6e90\u5931\u8d25");
  CHECK(rig.boxes[0].caption == L"ERROR");
  CHECK(rig.boxes[0].type == MB_OK);
  CHECK_FALSE(rig.boxes[0].framework);
  // The mutex was given back.
  HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, CApplication::kMutexName);
  // A mutex left open is closed so it does not stay behind for later tests.
  CHECK(mutex == nullptr);
  if (mutex != nullptr) CloseHandle(mutex);
}

TEST_CASE("start-up: the tray icon is added with the program's record and deleted at close") {
  ProgramRig rig;
  HWND main = nullptr;
  CHECK(rig.Run({Once([&] { main = ProgramRig::MainHwnd(); })}) == 0);
  // Exactly two shell calls: the add at start-up and the delete at close, with nothing in between.
  REQUIRE(rig.trayCalls.size() == 2);
  const NOTIFYICONDATAW& added = rig.trayCalls[0].data;
  CHECK(rig.trayCalls[0].message == NIM_ADD);
  CHECK(added.cbSize == SShellNotifyIcon::kRecordSize);
  CHECK(added.uID == 100);
  // 7 is NIF_MESSAGE | NIF_ICON | NIF_TIP (1 + 2 + 4), matching the callback message, icon and tip
  // checked below.
  CHECK(added.uFlags == 7);
  CHECK(added.uCallbackMessage == 2125);
  CHECK(added.hWnd == main);
  CHECK(added.hIcon != nullptr);
  CHECK(std::wstring(added.szTip) == kChineseTitle);
  CHECK(rig.trayCalls[1].message == NIM_DELETE);
}

TEST_CASE("start-up: the tray icon's removal goes on while the program ends, which waits for it "
          "last") {
  ProgramRig rig;
  bool lockGoneFirst = false;
  bool removalDone = false;
  // The hook holds up the delete for up to 20 s, polling every 5 ms. The lock can only vanish
  // meanwhile if the tear-down goes on without waiting for the removal.
  rig.trayHook = [&](DWORD message) {
    if (message != NIM_DELETE) return;
    // A slow shell: the program's tear-down goes on meanwhile, past the release of the
    // instance lock after the main window's run.
    const DWORD start = GetTickCount();
    while (InstanceLocked() && GetTickCount() - start < 20000) Sleep(5);
    lockGoneFirst = !InstanceLocked();
    removalDone = true;
  };
  // No steps: the program just starts and closes.
  CHECK(rig.Run({}) == 0);
  REQUIRE(rig.trayCalls.size() == 2);
  CHECK(rig.trayCalls[1].message == NIM_DELETE);
  CHECK(lockGoneFirst);
  CHECK(removalDone);
}

TEST_CASE("start-up: the shell refuses the icon under the null driver, so none is deleted") {
  ProgramRig rig;
  // The real shell handles the add and refuses it. The icon then stays not visible and no
  // NIM_DELETE follows, so only one call is logged.
  rig.RealTray();
  bool visible = true;
  CHECK(rig.Run({Once([&] { visible = ProgramRig::Logic().TrayIcon().IsVisible(); })}) == 0);
  CHECK_FALSE(visible);
  REQUIRE(rig.trayCalls.size() == 1);
  CHECK(rig.trayCalls[0].message == NIM_ADD);
}

TEST_CASE("start-up: \"-hide\" anywhere in the command line leaves the window hidden") {
  ProgramRig rig;
  bool visible = true;
  // "x-hidey" holds "-hide" only inside a longer token, which shows the switch is found by a
  // substring search.
  CHECK(rig.Run(L"x-hidey", {Once([&] { visible = IsWindowVisible(ProgramRig::MainHwnd()); })}) ==
        0);
  CHECK_FALSE(visible);
}
