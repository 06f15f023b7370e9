// Files from outside: read whole only when they are ordinary files within their limit, with the
// reason when not; reserved device names recognised in any form. Files replaced whole, and the
// temporary file of a replacement cut off taken over by the next.
#include <doctest/doctest.h>
#include <windows.h>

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
      {"held by another", folder.Sub(L"held.txt"), 10, FileReadError::kUnreadable},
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

namespace {

std::set<std::wstring> Names(const TestFolder& folder) {
  std::set<std::wstring> names;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(folder.Sub(L"*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    if (wcscmp(data.cFileName, L".") != 0 && wcscmp(data.cFileName, L"..") != 0) {
      names.insert(data.cFileName);
    }
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return names;
}

}  // namespace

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
  CHECK(Names(folder) ==
        std::set<std::wstring>{L"config.ini", L"notes.tmp", L"other.ini.tvr.tmp"});

  // Cut off again, and this time the replacement fails: the old file and no temporary one.
  folder.Write(L"config.ini.tvr.tmp", "par");
  HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            0, nullptr);
  REQUIRE(held != INVALID_HANDLE_VALUE);
  CHECK_FALSE(ReplaceFileWith(path, "lost"));
  CloseHandle(held);
  CHECK(ReadBytes(path) == "replaced");
  CHECK(Names(folder) ==
        std::set<std::wstring>{L"config.ini", L"notes.tmp", L"other.ini.tvr.tmp"});
}
