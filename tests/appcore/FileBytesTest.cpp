// Files from outside: read whole only when they are ordinary files within their limit, with the
// reason when not (another program's hold told apart); reserved device names recognised in any
// form. Files replaced whole through a temporary file nothing can block, and the leftovers of
// replacements cut off removed, never a replacement's that runs.
#include <doctest/doctest.h>
#include <windows.h>

#include <cwchar>
#include <functional>
#include <set>
#include <string>

#include "FileBytes.h"
#include "IndependentReading.h"

TEST_CASE("a small file is read whole; anything else is refused unread, with its reason") {
  TestFolder folder;
  const std::wstring file = folder.Write(L"ten.txt", "0123456789");
  REQUIRE(folder.MakeFolder(L"sub"));
  HANDLE held = CreateFileW(folder.Write(L"held.txt", "x").c_str(), GENERIC_READ | GENERIC_WRITE,
                            0, nullptr, OPEN_EXISTING, 0, nullptr);
  REQUIRE(held != INVALID_HANDLE_VALUE);
  // As editors and sync tools hold a file: open for writing, shared every way.
  HANDLE shared = CreateFileW(folder.Write(L"shared.txt", "0123456789").c_str(),
                              GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  REQUIRE(shared != INVALID_HANDLE_VALUE);
  const struct {
    const char* what;
    std::wstring path;
    size_t limit;
    FileReadError error;
  } cases[] = {
      {"within its limit", file, 10, FileReadError::kNone},
      {"over its limit", file, 9, FileReadError::kTooLarge},
      {"missing", folder.Sub(L"none.txt"), 10, FileReadError::kMissing},
      {"in a missing folder", folder.Sub(L"none\\x.txt"), 10, FileReadError::kMissing},
      {"a folder", folder.Sub(L"sub"), 10, FileReadError::kNotAFile},
      {"a device", L"CON", 10, FileReadError::kNotAFile},
      {"held by another, shared with no one", folder.Sub(L"held.txt"), 10, FileReadError::kHeld},
      {"held by another for writing, shared", folder.Sub(L"shared.txt"), 10, FileReadError::kNone},
  };
  for (const auto& c : cases) {
    CAPTURE(c.what);
    std::string bytes = "before";
    FileReadError error = FileReadError::kNone;
    CHECK(ReadSmallFile(c.path, c.limit, &bytes, &error) == (c.error == FileReadError::kNone));
    CHECK(error == c.error);
    CHECK(bytes == (c.error == FileReadError::kNone ? "0123456789" : "before"));
    CHECK(IsSmallDiskFile(c.path, c.limit) == (c.error == FileReadError::kNone));
  }
  CloseHandle(shared);
  CloseHandle(held);
}

TEST_CASE("reserved device names in any case, with an extension or blanks, at the end of a path") {
  const wchar_t* const devices[] = {L"CON",    L"nul",    L"Aux.txt",           L"com1",
                                    L"LPT9.orv", L"con .x", L"C:\\modes\\prn.orm", L"COM\u00B9",
                                    L"conin$"};
  for (size_t i = 0; i < sizeof devices / sizeof devices[0]; ++i) {
    CAPTURE(i);
    CHECK(IsDeviceName(devices[i]));
  }
  const wchar_t* const files[] = {L"CONSOLE", L"com10", L"x.con", L"C:\\con\\a.orm", L"lpt", L""};
  for (size_t i = 0; i < sizeof files / sizeof files[0]; ++i) {
    CAPTURE(i);
    CHECK_FALSE(IsDeviceName(files[i]));
  }
}

TEST_CASE("a replacement cut off leaves its temporary file; the next replacement of that file "
          "takes it over, and leaves no other file's") {
  TestFolder folder;
  const std::wstring path = folder.Write(L"config.ini", "whole");
  // As the program killed while writing leaves it: part of the new bytes beside the old file.
  const std::wstring left = folder.Write(L"config.ini.tvr.tmp", "par");
  CHECK(ReplacementPath(path) == left);
  // Files of the user's and of another target's cut-off replacement are not this one's.
  folder.Write(L"notes.tmp", "mine");
  folder.Write(L"other.ini.tvr.tmp", "other");
  REQUIRE(ReplaceFileWith(path, "replaced"));
  CHECK(ReadBytes(path) == "replaced");
  CHECK(folder.Names() ==
        std::set<std::wstring>{L"config.ini", L"notes.tmp", L"other.ini.tvr.tmp"});

  // Cut off again, and this time the replacement fails: the old file and no temporary one.
  folder.Write(L"config.ini.tvr.tmp", "par");
  HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            0, nullptr);
  REQUIRE(held != INVALID_HANDLE_VALUE);
  CHECK_FALSE(ReplaceFileWith(path, "lost"));
  CloseHandle(held);
  CHECK(ReadBytes(path) == "replaced");
  CHECK(folder.Names() ==
        std::set<std::wstring>{L"config.ini", L"notes.tmp", L"other.ini.tvr.tmp"});
}

namespace {

// A file held open as another program holds it: shared with no one, or shared every way (as a
// replacement running holds its temporary file).
HANDLE Hold(const std::wstring& path, bool shareAll) {
  const DWORD share = shareAll ? FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE : 0;
  return CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, share, nullptr, OPEN_EXISTING, 0,
                     nullptr);
}

}  // namespace

TEST_CASE("a fixed temporary name that cannot be cleared blocks no replacement: a unique one in "
          "the same folder serves; a read-only leftover is cleared and removed") {
  // Each blocker made in the folder; a handle to close afterwards, or INVALID_HANDLE_VALUE.
  const struct {
    const char* what;
    std::function<HANDLE(const TestFolder&)> block;
    bool blockerStays;  // the blocking file or folder is still there afterwards
  } cases[] = {
      {"a folder of that name",
       [](const TestFolder& f) {
         REQUIRE(f.MakeFolder(L"config.ini.tvr.tmp"));
         return INVALID_HANDLE_VALUE;
       },
       true},
      {"a read-only leftover",
       [](const TestFolder& f) {
         const std::wstring left = f.Write(L"config.ini.tvr.tmp", "par");
         REQUIRE(SetFileAttributesW(left.c_str(), FILE_ATTRIBUTE_READONLY));
         return INVALID_HANDLE_VALUE;
       },
       false},
      {"a leftover another program holds",
       [](const TestFolder& f) {
         const HANDLE held = Hold(f.Write(L"config.ini.tvr.tmp", "theirs"), false);
         REQUIRE(held != INVALID_HANDLE_VALUE);
         return held;
       },
       true},
  };
  for (const auto& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    TestFolder folder;
    const std::wstring path = folder.Write(L"config.ini", "whole");
    const HANDLE held = c.block(folder);
    // Every save, not only the first: nothing of the blocker passes to the file it replaces.
    for (const char* bytes : {"replaced", "again"}) {
      unsigned long error = 1;
      CHECK(ReplaceFileWith(path, bytes, TemporaryName::kFixedFirst, &error));
      CHECK(error == 0);
      CHECK(ReadBytes(path) == bytes);
      CHECK((GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_READONLY) == 0);
    }
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    // Nothing of the replacement is left; only the blocker, when it could not be cleared.
    std::set<std::wstring> expected = {L"config.ini"};
    if (c.blockerStays) expected.insert(L"config.ini.tvr.tmp");
    CHECK(folder.Names() == expected);
    if (!c.blockerStays) continue;
    const DWORD attributes = GetFileAttributesW(folder.Sub(L"config.ini.tvr.tmp").c_str());
    CHECK(attributes != INVALID_FILE_ATTRIBUTES);
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      CHECK(ReadBytes(folder.Sub(L"config.ini.tvr.tmp")) == "theirs");
    }
  }
}

TEST_CASE("unique temporary names: every replacement its own, a failed one says why and leaves "
          "nothing") {
  TestFolder folder;
  const std::wstring path = folder.Write(L"mode.orm", "old");
  // Another replacement of the same file runs: its temporary file is held, whatever its name.
  const std::wstring running = folder.Write(L"mode.orm.0123abcd.tvr.tmp", "theirs");
  HANDLE held = Hold(running, true);
  REQUIRE(held != INVALID_HANDLE_VALUE);
  REQUIRE(ReplaceFileWith(path, "mine", TemporaryName::kUnique));
  CHECK(ReadBytes(path) == "mine");
  // Its file is not a leftover: neither a cleanup nor the replacement took it.
  CHECK_FALSE(RemoveLeftover(running));
  RemoveLeftoversOf(path);
  CHECK(folder.Names() == std::set<std::wstring>{L"mode.orm", L"mode.orm.0123abcd.tvr.tmp"});
  CloseHandle(held);
  CHECK(ReadBytes(running) == "theirs");

  // A target another program holds cannot be replaced: the reason comes back, the temporary file
  // goes, the target stays.
  HANDLE reader = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
  REQUIRE(reader != INVALID_HANDLE_VALUE);
  unsigned long error = 0;
  CHECK_FALSE(ReplaceFileWith(path, "lost", TemporaryName::kUnique, &error));
  CloseHandle(reader);
  CHECK(error != 0);
  CHECK(ReadBytes(path) == "mine");
  CHECK(folder.Names() == std::set<std::wstring>{L"mode.orm", L"mode.orm.0123abcd.tvr.tmp"});
  // No longer held: a leftover, removed.
  RemoveLeftoversOf(path);
  CHECK(folder.Names() == std::set<std::wstring>{L"mode.orm"});
}

TEST_CASE("the temporary names of a file's replacements, and only those") {
  const struct {
    const wchar_t* name;
    bool replacement;
  } cases[] = {
      {L"config.ini.tvr.tmp", true},       {L"CONFIG.INI.TVR.TMP", true},
      {L"config.ini.00ff12ab.tvr.tmp", true}, {L"config.ini.00FF12AB.tvr.tmp", true},
      {L"config.ini", false},              {L"config.ini.bad", false},
      {L"config.ini.bad.tvr.tmp", false},  {L"config.ini.00ff12a.tvr.tmp", false},
      {L"config.ini.00ff12ag.tvr.tmp", false}, {L"config.ini00ff12ab.tvr.tmp", false},
      {L"other.ini.tvr.tmp", false},       {L"tvr1234.tmp", false},
  };
  for (const auto& c : cases) {
    CAPTURE(std::string(c.name, c.name + wcslen(c.name)));
    CHECK(IsReplacementName(c.name, L"config.ini") == c.replacement);
  }
}
