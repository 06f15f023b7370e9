// config.ini in the whole program: a damaged or unreadable file set aside before anything is
// written, the user told once and what could be read kept; a file held by another never
// written over, one held and shared read as it is; a file that cannot be written reported once,
// with the reason; saves no temporary file can block; a second start that touches nothing; a
// close that changes nothing writes nothing; the PC mode dialog's stored index read by the same
// rules.
#include <SimpleIni.h>
#include <doctest/doctest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CApplication.h"
#include "CCommonDlg.h"
#include "CDlgPCModeEventHandler.h"
#include "FileBytes.h"
#include "HidDevice/DefaultParamImages.h"
#include "HidDevice/ParamDesc.h"
#include "IndependentReading.h"
#include "PCModeFiles.h"
#include "ProgramImages.h"
#include "ProgramRig.h"
#include "SettingsFile.h"
#include "SettingsSweep.h"
#include "control/SComboBox.h"
#include "controls/CTipWnd.h"

namespace {

// Parses the bytes with CSimpleIniW in UTF-8 mode and returns the value, or the marker (none) when
// the section or key is absent, so checks can tell a missing key from an empty value.
std::wstring IniValue(const std::string& bytes, const wchar_t* section, const wchar_t* key) {
  CSimpleIniW ini(true);
  ini.LoadData(bytes);
  return ini.GetValue(section, key, L"(none)");
}

bool Contains(const std::wstring& text, const std::wstring& part) {
  return text.find(part) != std::wstring::npos;
}

// Writes the little-endian byte order mark, then each 16-bit unit low byte first; for example L'A'
// (0x0041) becomes 0x41 then 0x00.
std::string Utf16(const std::wstring& text) {
  std::string bytes = "\xFF\xFE";
  for (wchar_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

// A file of that size whose first bytes are settings (the rest zeros), as a sparse write.
void WriteLarge(const std::wstring& path, const std::string& head, LONGLONG size) {
  // CREATE_ALWAYS with share mode 0 replaces any earlier file and keeps others out while it is
  // written.
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  REQUIRE(h != INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(h, head.data(), static_cast<DWORD>(head.size()), &written, nullptr);
  LARGE_INTEGER end;
  end.QuadPart = size;
  // Moving the end past the written head grows the file to the requested size, and the bytes in
  // between read back as zeros.
  CHECK(SetFilePointerEx(h, end, nullptr, FILE_BEGIN));
  CHECK(SetEndOfFile(h));
  CloseHandle(h);
}

// Tests compare this time before and after a run to prove the run did not rewrite the file.
FILETIME LastWrite(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
  return data.ftLastWriteTime;
}

// Modes "a", "b" and "c" stored in the folder, all three of the default sound.
void SaveThreeModes(const ModeFolder& folder) {
  // A fresh list is used for every call, and each save must report a non-negative result or the
  // test stops.
  PCModeList list;
  const uint8_t* image = DefaultParamImages::Sing();
  for (const wchar_t* name : {L"a", L"b", L"c"}) {
    REQUIRE(SavePCMode(folder.ProgramFolder(), &list, name, image, image, image) >= 0);
  }
}

// Lang 1, colour index 3 and one tab name, the values each test looks for after a run to see what
// was kept.
const char kSettings[] = "[Config]\r\nLang = 1\r\ncolorIndex = 3\r\n[TabName]\r\n0 = Song\r\n";

}  // namespace

TEST_CASE("config.ini: a damaged or unreadable file is set aside whole, the user told once, and "
          "what could be read kept") {
  std::string garbage;
  // Deterministic bytes: (i*151+7) modulo 256, so i=0 gives 7 and i=1 gives 158.
  for (int i = 0; i < 300; ++i) garbage += static_cast<char>((i * 151 + 7) & 0xFF);
  // A one-character string holding NUL, which a plain literal would end at.
  const std::string nul(1, '\0');
  // Each case says how the file is damaged and which of Lang, the tab name and a folder the run is
  // expected to find.
  const struct Case {
    const char* what;
    std::function<void(ProgramRig&)> write;
    bool english;      // "Lang = 1" read
    bool songKept;     // "[TabName] 0 = Song" read
    bool folder;       // a folder set aside
  } cases[] = {
      {"a NUL between two sections",
       [&](ProgramRig& rig) {
         // The Lang line stands before the NUL and the tab name after it, so both are expected
         // kept.
         rig.WriteSettings("[Config]\r\nLang = 1\r\ncolorIndex = 3\r\n" + nul +
                           "\r\n[TabName]\r\n0 = Song\r\n");
       },
       true, true, false},
      {"300 bytes of garbage before the settings",
       [&](ProgramRig& rig) { rig.WriteSettings(garbage + "\r\n" + kSettings); }, true, true,
       false},
      {"bytes that are no text in a line",
       [&](ProgramRig& rig) {
         rig.WriteSettings("[Config]\r\nLang = 1\r\n\xff\xfe\x80junk\r\n[TabName]\r\n0 = Song\r\n");
       },
       true, true, false},
      {"larger than the limit",
       [&](ProgramRig& rig) {
         // Grown to one byte over SettingsFile::kMaxBytes, so the whole file is expected refused:
         // neither Lang nor the tab name is read.
         rig.WriteSettings("");
         WriteLarge(rig.SettingsPath(), kSettings, SettingsFile::kMaxBytes + 1);
       },
       false, false, false},
      {"a folder",
       [&](ProgramRig& rig) {
         rig.WriteSettings("");
         // The file is replaced by a directory of the same name.
         DeleteFileW(rig.SettingsPath().c_str());
         REQUIRE(CreateDirectoryW(rig.SettingsPath().c_str(), nullptr));
       },
       false, false, true},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    ProgramRig rig;
    c.write(rig);
    // A folder has no bytes to compare, so nothing is captured for it.
    const std::string before = c.folder ? std::string() : rig.ReadSettings();
    int language = -1;
    // Stays -1 if the step never ran.
    CHECK(rig.Run({Once([&] { language = ProgramRig::App().Language(); })}) == 0);
    CHECK((language == 1) == c.english);
    const std::wstring bad = rig.SettingsPath() + L".bad";
    // Exactly one box per case: the damage notice, which must name the .bad path the file was
    // moved to.
    REQUIRE(rig.boxes.size() == 1);
    CHECK(rig.boxes[0].framework);
    CHECK(rig.boxes[0].caption == L"prompt");
    CHECK(Contains(rig.boxes[0].text, bad));
    // Only a run that read Lang = 1 shows the English text.
    if (c.english) {
      CHECK(Contains(rig.boxes[0].text, L"The settings file was damaged."));
    }
    if (c.folder) {
      CHECK((GetFileAttributesW(bad.c_str()) & FILE_ATTRIBUTE_DIRECTORY) != 0);
    } else {
      CHECK(ReadBytes(bad) == before);
    }
    // What could be read is in the new file, which the close completed.
    const std::string after = rig.ReadSettings();
    // Keys that were not read come back as (none), an unread tab name becomes Music, and TabOrder
    // 6 = 6 shows that the close wrote the program's own values.
    CHECK(IniValue(after, L"Config", L"Lang") == (c.english ? L"1" : L"(none)"));
    CHECK(IniValue(after, L"TabName", L"0") == (c.songKept ? L"Song" : L"Music"));
    CHECK(IniValue(after, L"TabOrder", L"6") == L"6");
  }
}

TEST_CASE("config.ini in UTF-16 with its mark, as an editor writes it, is read and needs no word") {
  ProgramRig rig;
  // The tab name holds two characters outside ASCII, which survive the rewrite only if the file
  // was read as UTF-16.
  rig.WriteSettings(Utf16(L"[Config]\r\nLang = 1\r\n[TabName]\r\n0 = \u97f3\u4e50\r\n"));
  int language = -1;
  CHECK(rig.Run({Once([&] { language = ProgramRig::App().Language(); })}) == 0);
  CHECK(language == 1);
  // No box and no .bad file, so a file with a byte order mark is not treated as damage.
  CHECK(rig.boxes.empty());
  CHECK(GetFileAttributesW((rig.SettingsPath() + L".bad").c_str()) == INVALID_FILE_ATTRIBUTES);
  CHECK(IniValue(rig.ReadSettings(), L"TabName", L"0") == L"\u97f3\u4e50");
}

TEST_CASE("config.ini held by another is left as it is and never written; the user is told once") {
  ProgramRig rig;
  rig.WriteSettings(kSettings);
  // Share mode 0 means the program can neither read nor replace the file during the run.
  HANDLE held = CreateFileW(rig.SettingsPath().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  REQUIRE(held != INVALID_HANDLE_VALUE);
  CHECK(rig.Run({Once([] {
    // A setting changed: still not written.
    ProgramRig::Send(WM_COMMAND, 71 + 2);
  })}) == 0);
  CloseHandle(held);
  // The file is unchanged byte for byte, though a setting was changed.
  CHECK(rig.ReadSettings() == kSettings);
  REQUIRE(rig.boxes.size() == 1);
  CHECK(rig.boxes[0].caption == L"Error");
  CHECK(Contains(rig.boxes[0].text, rig.SettingsPath()));
}

TEST_CASE("config.ini held by another at start and let go: the PC mode dialog reads the stored "
          "index from it, and neither a stored index nor the close writes over it") {
  using PCModeDialog = CCommonDlg<CDlgPCModeEventHandler>;
  auto dialog = [] { return dynamic_cast<PCModeDialog*>(ProgramRig::OwnedDialog()); };
  auto element = [&](const wchar_t* name) {
    SWUI::SWindow* found = dialog()->GetRoot()->FindChildByName(name);
    REQUIRE(found != nullptr);
    return found;
  };
  ModeFolder folder;
  SaveThreeModes(folder);
  ProgramRig rig;
  const std::string users =
      "[Config]\r\nLang = 1\r\ncolorIndex = 3\r\nCurrentSelectPCModeIndex = 1\r\n"
      "[TabName]\r\n0 = Song\r\n";
  rig.WriteSettings(users);
  // A sync tool or an editor that shares it with nobody.
  HANDLE held = CreateFileW(rig.SettingsPath().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  REQUIRE(held != INVALID_HANDLE_VALUE);
  int selected = -1;
  // Steps run in order: release the hold, open the dialog through element 9003, wait for it, read
  // and recall an index, close the dialog, then wait for it to go.
  CHECK(rig.Run({Once([&] { CloseHandle(held); }),
                 Once([] { ProgramRig::Defer([] { ProgramRig::Element(9003)->FireCommand(); }); }),
                 Until([&] { return dialog() != nullptr; }), Once([&] {
                   // Index 1 shows that the dialog read the file after the hold was released,
                   // although the start could not read it.
                   selected = dynamic_cast<SWUI::SComboBox*>(element(L"devMode"))->GetCurSel();
                   // A recall stores its index and saves the settings.
                   dynamic_cast<SWUI::SComboBox*>(element(L"devMode"))->SetCurSel(2);
                   element(L"btnRecall")->FireCommand();
                 }),
                 Once([&] {
                   CTipWnd::HideTip();
                   element(L"btn_close")->FireCommand();
                 }),
                 Until([&] { return dialog() == nullptr; })}) == 0);
  CHECK(selected == 1);
  // Neither the recall's save nor the close replaced the user's bytes.
  CHECK(rig.ReadSettings() == users);
  CHECK(GetFileAttributesW((rig.SettingsPath() + L".bad").c_str()) == INVALID_FILE_ATTRIBUTES);
  // Only the start's notice: the file cannot be read, and settings are not saved.
  REQUIRE(rig.boxes.size() == 1);
  CHECK(rig.boxes[0].caption == L"Error");
  CHECK(Contains(rig.boxes[0].text, rig.SettingsPath()));
}

TEST_CASE("config.ini that cannot be written is reported once, however often it is saved") {
  ProgramRig rig;
  rig.WriteSettings(kSettings);
  HANDLE held = INVALID_HANDLE_VALUE;
  // The hold shares reading only, so the program can read the file but cannot replace it.
  CHECK(rig.Run({Once([&] {
    // Read at start; from now on another holds it, so it cannot be replaced.
    held = CreateFileW(rig.SettingsPath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                       OPEN_EXISTING, 0, nullptr);
    REQUIRE(held != INVALID_HANDLE_VALUE);
    // Two changes, so two saves, and the check below still expects a single report.
    ProgramRig::Send(WM_COMMAND, 71 + 2);
    ProgramRig::Send(WM_COMMAND, 71 + 4);
  })}) == 0);
  CloseHandle(held);
  REQUIRE(rig.boxes.size() == 1);
  // The file, then why: the system's word for what refused the write.
  const std::wstring named = L"The settings cannot be saved to " + rig.SettingsPath() + L". ";
  // The text starts with the fixed sentence naming the path; more than four further characters and
  // a final ')' carry the system's reason.
  CHECK(rig.boxes[0].text.compare(0, named.size(), named) == 0);
  CHECK(rig.boxes[0].text.size() > named.size() + 4);
  CHECK(rig.boxes[0].text.back() == L')');
  CHECK(rig.boxes[0].caption == L"Error");
  CHECK(rig.ReadSettings() == kSettings);
}

TEST_CASE("config.ini held open by another program that shares it, as editors and sync tools "
          "do: read as it is, never taken for damaged") {
  ProgramRig rig;
  rig.WriteSettings(kSettings);
  // Every kind of sharing is allowed, so the program must read the file normally and never set it
  // aside.
  HANDLE held = CreateFileW(rig.SettingsPath().c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  REQUIRE(held != INVALID_HANDLE_VALUE);
  int language = -1;
  long scheme = -1;
  CHECK(rig.Run({Once([&] {
    language = ProgramRig::App().Language();
    scheme = ProgramRig::App().Settings().GetLongValue(L"Config", L"colorIndex", -1);
  })}) == 0);
  CloseHandle(held);
  CHECK(language == 1);
  CHECK(scheme == 3);
  CHECK(GetFileAttributesW((rig.SettingsPath() + L".bad").c_str()) == INVALID_FILE_ATTRIBUTES);
  // Any box shown here may only be a save failure, never a damage notice.
  for (const ShownMessageBox& box : rig.boxes) {
    CAPTURE(box.text);
    CHECK(box.caption == L"Error");
    CHECK(Contains(box.text, L"The settings cannot be saved to"));
  }
  CHECK(IniValue(rig.ReadSettings(), L"Config", L"Lang") == L"1");
}

TEST_CASE("config.ini: a folder or a held file of its temporary name blocks no save") {
  for (const bool folderBlocks : {true, false}) {
    CAPTURE(folderBlocks);
    ProgramRig rig;
    rig.WriteSettings(kSettings);
    const std::wstring temporary = rig.SettingsPath() + L".tvr.tmp";
    HANDLE held = INVALID_HANDLE_VALUE;
    if (folderBlocks) {
      REQUIRE(CreateDirectoryW(temporary.c_str(), nullptr));
    } else {
      REQUIRE(WriteBytes(temporary, "theirs"));
      held = CreateFileW(temporary.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
      REQUIRE(held != INVALID_HANDLE_VALUE);
    }
    CHECK(rig.Run({Once([] { ProgramRig::Send(WM_COMMAND, 71 + 2); })}) == 0);
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    CHECK(rig.boxes.empty());
    // colorIndex 2 proves the save went through despite the blocker, which is still there
    // afterwards.
    CHECK(IniValue(rig.ReadSettings(), L"Config", L"colorIndex") == L"2");
    CHECK(IniValue(rig.ReadSettings(), L"Config", L"Lang") == L"1");
    const DWORD blocker = GetFileAttributesW(temporary.c_str());
    CHECK(blocker != INVALID_FILE_ATTRIBUTES);
    CHECK(((blocker & FILE_ATTRIBUTE_DIRECTORY) != 0) == folderBlocks);
  }
}

TEST_CASE("config.ini and a second start: the running program's files are left alone; a first "
          "start takes a whole save cut off beside a missing file") {
  const std::string finished = "[Config]\r\nLang = 1\r\ncolorIndex = 2\r\n";
  // The explicit length keeps the embedded NUL that makes this file damaged.
  const std::string damaged = std::string("[Config]\r\nLang = 1\r\n\0\r\n", 22);
  SUBCASE("a second start, while the first holds the instance lock") {
    ProgramRig rig;
    rig.WriteSettings(damaged);
    // The first instance's save, written, about to be renamed.
    const std::wstring temporary = rig.SettingsPath() + L".tvr.tmp";
    REQUIRE(WriteBytes(temporary, finished));
    // Created already owned under the program's mutex name, as a first instance would hold it.
    HANDLE first = CreateMutexW(nullptr, TRUE, CApplication::kMutexName);
    REQUIRE(first != nullptr);
    // Tells the rig that this run ends before the program's loop.
    rig.ExpectEarlyEnd();
    CHECK(rig.Run({}) == 0);
    ReleaseMutex(first);
    CloseHandle(first);
    // Nothing is touched: the pending save stays, the damaged file is not set aside, and no box is
    // shown.
    CHECK(ReadBytes(temporary) == finished);
    CHECK(rig.ReadSettings() == damaged);
    CHECK(GetFileAttributesW((rig.SettingsPath() + L".bad").c_str()) == INVALID_FILE_ATTRIBUTES);
    CHECK(rig.boxes.empty());
  }
  SUBCASE("a first start, config.ini missing") {
    ProgramRig rig;
    rig.WriteSettings("");
    // Written and then deleted, so config.ini is missing beside the finished save.
    DeleteFileW(rig.SettingsPath().c_str());
    const std::wstring temporary = rig.SettingsPath() + L".tvr.tmp";
    REQUIRE(WriteBytes(temporary, finished));
    int language = -1;
    CHECK(rig.Run({Once([&] { language = ProgramRig::App().Language(); })}) == 0);
    CHECK(language == 1);
    CHECK(rig.boxes.empty());
    // The pending save no longer exists; its colorIndex 2 is now config.ini's.
    CHECK(ReadBytes(temporary) == "<none>");
    CHECK(IniValue(rig.ReadSettings(), L"Config", L"colorIndex") == L"2");
  }
}

// The user's own sections, to stand before the program's as a save lays them out: 600,000 of
// them, 15.6 MB, near the largest file the program reads.
std::string ManySections() {
  std::string text;
  // 16 << 20 bytes (16 MiB) are reserved up front, so the string is not grown step by step.
  text.reserve(16 << 20);
  for (int i = 1; i < 600000; ++i) {
    char line[48];
    // The 48-byte buffer holds the longest entry, "[s599999]" and its key line, 24 characters.
    snprintf(line, sizeof line, "[s%d]\r\nk = v%06d\r\n", i, i);
    text += line;
  }
  return text;
}

TEST_CASE("config.ini: a close that changes no setting writes nothing, however large the file; "
          "a change writes it whole") {
  // One pass with no user sections and one with the large file.
  for (const std::string& others : {std::string(), ManySections()}) {
    CAPTURE(others.size());
    ProgramRig rig;
    rig.WriteSettings(others + kSettings);
    CHECK(rig.Run({}) == 0);
    const std::string first = rig.ReadSettings();
    const FILETIME written = LastWrite(rig.SettingsPath());
    // The first run adds the tabs, so the second run's file must match it byte for byte and keep
    // its last-write time.
    CHECK(first != others + kSettings);  // the first close added the tabs
    CHECK(rig.Run({}) == 0);
    CHECK(rig.ReadSettings() == first);
    const FILETIME again = LastWrite(rig.SettingsPath());
    CHECK(CompareFileTime(&written, &again) == 0);

    // A colour scheme chosen: the file is written again whole, the user's sections as they were,
    // through a replacement that leaves nothing behind.
    CHECK(rig.Run({Once([] { ProgramRig::Send(WM_COMMAND, 71 + 1); })}) == 0);
    const std::string changed = rig.ReadSettings();
    // The user's sections lead the new file unchanged.
    CHECK(changed.compare(0, others.size(), others) == 0);
    // std::min keeps substr in range if the file came out shorter than the user's part.
    const std::string own = changed.substr(std::min(others.size(), changed.size()));
    CHECK(IniValue(own, L"Config", L"colorIndex") == L"1");
    CHECK(IniValue(own, L"TabName", L"0") == L"Song");
    CHECK(changed.size() == first.size());  // "3" became "1"
    // ReplacementsOf must find nothing left beside config.ini.
    CHECK(ReplacementsOf(rig.SettingsPath()).empty());
  }
}

TEST_CASE("PC mode dialog: the stored index is read by config.ini's rules") {
  using PCModeDialog = CCommonDlg<CDlgPCModeEventHandler>;
  auto dialog = [] { return dynamic_cast<PCModeDialog*>(ProgramRig::OwnedDialog()); };
  auto selected = [&] {
    auto* modes = dynamic_cast<SWUI::SComboBox*>(dialog()->GetRoot()->FindChildByName(L"devMode"));
    REQUIRE(modes != nullptr);
    return modes->GetCurSel();
  };
  // Five steps: open, wait for the dialog, a placeholder at index 2, close, and wait for the
  // dialog to go; each run swaps the placeholder for a reading.
  std::vector<ProgramRig::Step> openAndClose = {
      Once([] { ProgramRig::Defer([] { ProgramRig::Element(9003)->FireCommand(); }); }),
      Until([&] { return dialog() != nullptr; }), Once([] {}),
      Once([&] { dialog()->GetRoot()->FindChildByName(L"btn_close")->FireCommand(); }),
      Until([&] { return dialog() == nullptr; })};
  ModeFolder folder;
  SaveThreeModes(folder);
  ProgramRig rig;
  // Stored index 2, in a UTF-16 file.
  rig.WriteSettings(Utf16(L"[Config]\r\nLang = 1\r\nCurrentSelectPCModeIndex = 2\r\n"));
  int firstSelection = -1;
  int secondSelection = -1;
  std::string damaged;
  std::vector<ProgramRig::Step> steps = openAndClose;
  steps[2] = Once([&] { firstSelection = selected(); });
  steps.push_back(Once([&] {
    // Damaged while the program runs: the dialog sets it aside too.
    damaged = std::string("[Config]\r\nCurrentSelectPCModeIndex = 1\r\n\0\r\n", 41);
    rig.WriteSettings(damaged);
  }));
  // The second open and close follow the damaging step; with 5+1+5 = 11 steps, steps.size()-3 is
  // 8, the second placeholder.
  for (ProgramRig::Step step : openAndClose) steps.push_back(step);
  steps[steps.size() - 3] = Once([&] { secondSelection = selected(); });
  CHECK(rig.Run(steps) == 0);
  CHECK(firstSelection == 2);
  // 1 comes from the damaged file: the line before the NUL was still read.
  CHECK(secondSelection == 1);
  REQUIRE(rig.boxes.size() == 1);
  CHECK(Contains(rig.boxes[0].text, L"The settings file was damaged."));
  // The damaged file was moved aside byte for byte.
  CHECK(ReadBytes(rig.SettingsPath() + L".bad") == damaged);
  // The program's own settings are the file again.
  CHECK(IniValue(rig.ReadSettings(), L"Config", L"CurrentSelectPCModeIndex") == L"2");
}

TEST_CASE("config.ini sweep: the program starts, keeps what no damage reached, keeps the damaged "
          "file aside whole and never writes over a file it could not read") {
  // The seed is printed so a failing sweep can be run again with the same cases.
  const unsigned seed = damaged::Seed();
  MESSAGE("config.ini sweep seed: " << seed);
  // The program's own file, with settings of every kind and a section of the user's.
  std::string own;
  {
    // A first run turns the hand-written file into the program's own layout, which is the base
    // every case is derived from.
    ProgramRig rig;
    rig.WriteSettings(
        "[Config]\r\nLang = 1\r\ncolorIndex = 3\r\nCurrentSelectPCModeIndex = 2\r\n"
        "[TabName]\r\n1 = Voice\r\n[User]\r\nnote = kept by hand\r\n");
    CHECK(rig.Run({}) == 0);
    own = rig.ReadSettings();
  }
  const settings_sweep::Fixture fixture = settings_sweep::FixtureOf(own);
  // Position of the Lang setting in the fixture; the test stops if it is absent.
  size_t lang = 0;
  while (lang < fixture.settings.size() && fixture.settings[lang].key != "Lang") ++lang;
  REQUIRE(lang < fixture.settings.size());
  // The middle case of each kind, the seeded mutations and a file over the limit: each is a
  // whole run of the program (the reader meets every case in the library's sweep).
  const std::vector<settings_sweep::Case> all =
      settings_sweep::Cases(fixture, {seed, 20, own.size() / 5});
  // Cases grouped by kind; std::map orders the kinds by name.
  std::map<std::string, std::vector<const settings_sweep::Case*>> kinds;
  for (const settings_sweep::Case& c : all) kinds[c.kind].push_back(&c);
  std::vector<settings_sweep::Case> cases;
  for (const auto& kind : kinds) {
    // Every seeded mutation is kept, whole-file cases are dropped, and each other kind gives its
    // middle case, index 2 of five.
    if (kind.first == "mutation") {
      for (const settings_sweep::Case* c : kind.second) cases.push_back(*c);
    } else if (kind.first != "whole") {
      cases.push_back(*kind.second[kind.second.size() / 2]);
    }
  }
  settings_sweep::Case large;
  large.what = "over the limit";
  // Padded with ';' to exactly kMaxBytes + 1 bytes; untouched is all false because nothing is
  // expected to be read.
  large.bytes = own + std::string(SettingsFile::kMaxBytes + 1 - own.size(), ';');
  large.untouched.assign(fixture.settings.size(), false);
  cases.push_back(large);
  damaged::Tally tally;
  for (const settings_sweep::Case& c : cases) {
    CAPTURE(c.what);
    ProgramRig rig;
    rig.WriteSettings(c.bytes);
    CSimpleIniW expected(true);
    // The expectation is computed apart from the program: a file over the limit or one that fails
    // to decode is damaged, so it needs one box and a .bad copy.
    const bool damagedFile =
        c.bytes.size() > SettingsFile::kMaxBytes || !DecodeSettings(c.bytes, &expected);
    int language = -1;
    CHECK(rig.Run({Once([&] { language = ProgramRig::App().Language(); })}) == 0);
    const std::wstring bad = rig.SettingsPath() + L".bad";
    CHECK(rig.boxes.size() == (damagedFile ? 1u : 0u));
    if (damagedFile) {
      CHECK(ReadBytes(bad) == c.bytes);
    } else {
      CHECK(GetFileAttributesW(bad.c_str()) == INVALID_FILE_ATTRIBUTES);
    }
    CSimpleIniW written(true);
    // Whatever the case, the file the close wrote must decode.
    CHECK(DecodeSettings(rig.ReadSettings(), &written));
    settings_sweep::CheckKept(c, fixture, written, &tally);
    // Only a case whose damage left Lang untouched must still give language 1.
    if (c.untouched[lang]) CHECK(language == 1);
  }
  MESSAGE("config.ini runs: " << cases.size());
  // Failures are gathered across all runs and reported together.
  CHECK_MESSAGE(tally.failures.empty(), tally.Report());
}
