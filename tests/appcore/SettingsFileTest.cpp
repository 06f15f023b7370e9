// config.ini: the encodings it is read in, damaged lines left out and the rest read, damaged and
// unreadable files set aside (earlier ones kept), another program's hold never taken for damage,
// one deciding reading at start, the leftovers of saves cut off, and writes only of what changed.
#include <SimpleIni.h>
#include <doctest/doctest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "IndependentReading.h"
#include "SettingsFile.h"

namespace {

// "section/key" = "value" of what a reading holds; "(none)" for a missing key.
std::wstring Value(const CSimpleIniW& ini, const wchar_t* section, const wchar_t* key) {
  // GetValue returns the default when the section or key is missing, so "(none)" stands for an
  // absent setting in every comparison below.
  return ini.GetValue(section, key, L"(none)");
}

// Builds a UTF-16 file image: the byte-order mark first, then each wchar_t split into high and low
// byte in the chosen order. For example, L'A' (0x0041) gives 41 00 little end first and 00 41 big
// end first. Each wchar_t is written as one code unit, so a lone surrogate passes through
// unchanged.
std::string Utf16(const std::wstring& text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (wchar_t c : text) {
    const char hi = static_cast<char>(c >> 8);
    const char lo = static_cast<char>(c & 0xFF);
    bytes += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
  }
  return bytes;
}

// kSettingsText holds the same settings as wide text for the UTF-16 cases. Every encoding of them
// must decode to the same three values.
const char kSettings[] =
    "[Config]\r\nLang = 1\r\n\r\n[TabName]\r\n0 = \xe9\x9f\xb3\xe4\xb9\x90\r\n"
    "[TabSel]\r\nindex = 3\r\n";
const wchar_t kSettingsText[] =
    L"[Config]\r\nLang = 1\r\n\r\n[TabName]\r\n0 = \u97f3\u4e50\r\n[TabSel]\r\nindex = 3\r\n";

// The three values a reading should give for Config/Lang, TabName/0 and TabSel/index, with
// "(none)" where the key must be missing.
struct Expected {
  const wchar_t* lang;
  const wchar_t* name;
  const wchar_t* index;
};

// DecodeSettings reports whether every line could be read. A false result still leaves the
// readable settings in ini, so both the result and the values are checked.
void CheckReading(const std::string& bytes, bool clean, const Expected& expected) {
  CSimpleIniW ini(true);
  CHECK(DecodeSettings(bytes, &ini) == clean);
  CHECK(Value(ini, L"Config", L"Lang") == expected.lang);
  CHECK(Value(ini, L"TabName", L"0") == expected.name);
  CHECK(Value(ini, L"TabSel", L"index") == expected.index);
}

}  // namespace

TEST_CASE("config.ini is read as UTF-8 with or without a signature and as UTF-16 with a mark") {
  const Expected all = {L"1", L"\u97f3\u4e50", L"3"};
  std::string crOnly = kSettings;
  // Turns each CR LF into a lone CR by erasing the LF. The search resumes at the kept CR, so a
  // blank line (CR LF CR LF) first becomes CR CR LF and then CR CR.
  for (size_t at = crOnly.find("\r\n"); at != std::string::npos; at = crOnly.find("\r\n", at)) {
    crOnly.erase(at + 1, 1);
  }
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"UTF-8", kSettings},
      {"UTF-8 with its signature", std::string("\xEF\xBB\xBF") + kSettings},
      {"UTF-16, little end first", Utf16(kSettingsText, false)},
      {"UTF-16, big end first", Utf16(kSettingsText, true)},
      {"lines ended by CR alone", crOnly},
      {"comments and blanks",
       std::string("; mine\r\n  # too\r\n\t\r\n") + kSettings + "[X] ;x\r\n"},
  };
  for (const auto& c : cases) {
    CAPTURE(c.what);
    CheckReading(c.bytes, true, all);
  }
}

TEST_CASE("config.ini: damaged lines are left out, the rest is read") {
  std::string garbage;
  // A fixed byte pattern, the same on every run, so a failure can be repeated.
  for (int i = 0; i < 300; ++i) garbage += static_cast<char>((i * 73 + 11) & 0xFF);
  const std::string nul(1, '\0');
  // A damaged line is left out on its own, but damage on a section line loses that whole section.
  // Its settings stay missing until the next good section line. Garbage without brackets, by
  // contrast, costs only its own line.
  const struct {
    const char* what;
    std::string bytes;
    Expected expected;
  } cases[] = {
      {"a NUL between sections",
       "[Config]\r\nLang = 1\r\n" + nul + "\r\n[TabName]\r\n0 = a\r\n[TabSel]\r\nindex = 3\r\n",
       {L"1", L"a", L"3"}},
      {"a NUL in a value", "[Config]\r\nLang = 1" + nul + "2\r\n[TabSel]\r\nindex = 3\r\n",
       {L"(none)", L"(none)", L"3"}},
      {"300 bytes of garbage before the settings", garbage + "\r\n" + kSettings,
       {L"1", L"\u97f3\u4e50", L"3"}},
      {"garbage run into a section line: its settings go with it",
       "\x01\x02[Config]\r\nLang = 1\r\n[TabSel]\r\nindex = 3\r\n", {L"(none)", L"(none)", L"3"}},
      {"garbage without brackets keeps the section going",
       "[Config]\r\n\x7f\x05junk\r\nLang = 1\r\n", {L"1", L"(none)", L"(none)"}},
      {"bytes that are no UTF-8", "[Config]\r\nLang = 1\r\n[TabName]\r\n0 = \xe9\x9f\r\n",
       {L"1", L"(none)", L"(none)"}},
      {"a signature inside a line", "[Config]\r\nLang = 1\r\n\xEF\xBB\xBFx = 2\r\n",
       {L"1", L"(none)", L"(none)"}},
      {"a line that is no setting", "[Config]\r\nLang = 1\r\njunk\r\n",
       {L"1", L"(none)", L"(none)"}},
      {"a setting without a key", "[Config]\r\n = 4\r\nLang = 1\r\n", {L"1", L"(none)", L"(none)"}},
      {"a section without a name", "[ ]\r\nLang = 1\r\n[TabSel]\r\nindex = 3\r\n",
       {L"(none)", L"(none)", L"3"}},
      {"a section line with more after it", "[Config] x\r\nLang = 1\r\n[TabSel]\r\nindex = 3\r\n",
       {L"(none)", L"(none)", L"3"}},
      {"UTF-16 with a byte left over", Utf16(L"[Config]\r\nLang = 1\r\n", false) + "x",
       {L"1", L"(none)", L"(none)"}},
      {"UTF-16 with a lone surrogate",
       Utf16(std::wstring(L"[Config]\r\nLang = 1\r\n[TabName]\r\n0 = \xD800x\r\n"), false),
       {L"1", L"(none)", L"(none)"}},
  };
  // Every case must report that the reading was not clean, whatever it recovered.
  for (const auto& c : cases) {
    CAPTURE(c.what);
    CheckReading(c.bytes, false, c.expected);
  }
}

// SetFileAside renames the file and returns the new path, or an empty path when there is no file.
// Each new .bad pushes the older ones one number up. After three rounds, .bad holds the newest
// ("third") and .bad.2 the oldest.
TEST_CASE("a file set aside becomes config.ini.bad; earlier ones move on to .bad.1, .bad.2") {
  TestFolder folder;
  const std::wstring path = folder.Sub(L"config.ini");
  CHECK(SetFileAside(path).empty());  // nothing to set aside
  for (const char* bytes : {"first", "second", "third"}) {
    WriteBytes(path, bytes);
    CHECK(SetFileAside(path) == path + L".bad");
  }
  CHECK(ReadBytes(path) == "<none>");
  CHECK(ReadBytes(path + L".bad") == "third");
  CHECK(ReadBytes(path + L".bad.1") == "second");
  CHECK(ReadBytes(path + L".bad.2") == "first");
}

TEST_CASE("config.ini is read whole or set aside, and written only when its settings change") {
  TestFolder folder;
  const std::wstring path = folder.Sub(L"config.ini");

  // With no file, Load gives kMissing, yet the first Save writes the file in the program's own
  // layout: CR LF endings and spaces around '='.
  SUBCASE("missing: nothing read, the first save writes") {
    SettingsFile file(path);
    CSimpleIniW ini(true);
    CHECK(file.Load(&ini) == SettingsFile::Outcome::kMissing);
    ini.SetValue(L"Config", L"Lang", L"1");
    CHECK(file.Save(ini));
    CHECK(ReadBytes(path) == "[Config]\r\nLang = 1\r\n");
  }
  SUBCASE("read: a save of the same settings leaves the file as it is written") {
    // Written by hand, with LF endings and no spaces, so any rewrite would show in the bytes.
    WriteBytes(path, "[Config]\nLang=1\n");
    SettingsFile file(path);
    CSimpleIniW ini(true);
    CHECK(file.Load(&ini) == SettingsFile::Outcome::kRead);
    CHECK(file.Save(ini));
    CHECK(ReadBytes(path) == "[Config]\nLang=1\n");
    // While another holds it open, it cannot be replaced: that shows that nothing is written
    // until a setting changes.
    HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    REQUIRE(held != INVALID_HANDLE_VALUE);
    // With the file held, a Save of unchanged settings still succeeds because it writes nothing.
    // The changed Lang cannot replace the held file, so that Save returns false.
    CHECK(file.Save(ini));
    ini.SetValue(L"Config", L"Lang", L"0");
    CHECK_FALSE(file.Save(ini));
    CloseHandle(held);
    CHECK(ReadBytes(path) == "[Config]\nLang=1\n");
    // Once the hold is gone, the changed setting is written, now in the program's layout.
    CHECK(file.Save(ini));
    CHECK(ReadBytes(path) == "[Config]\r\nLang = 0\r\n");
  }
  SUBCASE("damaged: set aside byte for byte before the readable settings are written") {
    // The length is given so the embedded NUL stays in the string; the NUL is what makes the file
    // damaged.
    const std::string damaged = std::string("[Config]\r\nLang = 1\r\n\0\r\n", 22);
    WriteBytes(path, damaged);
    SettingsFile file(path);
    CSimpleIniW ini(true);
    // Load moves the damaged file to .bad unchanged and keeps what it could read in ini. The next
    // Save creates config.ini anew from those settings.
    CHECK(file.Load(&ini) == SettingsFile::Outcome::kSetAside);
    CHECK(file.SetAsidePath() == path + L".bad");
    CHECK(ReadBytes(path + L".bad") == damaged);
    CHECK(ReadBytes(path) == "<none>");
    CHECK(file.Save(ini));
    CHECK(ReadBytes(path) == "[Config]\r\nLang = 1\r\n");
  }
  SUBCASE("held for writing by another that shares it every way: read as any file, not damaged") {
    WriteBytes(path, "[Config]\r\nLang = 1\r\n");
    HANDLE held = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    REQUIRE(held != INVALID_HANDLE_VALUE);
    SettingsFile file(path);
    CSimpleIniW ini(true);
    // Sharing read, write and delete lets Load open the file. It is read as usual, stays writable,
    // and nothing is set aside.
    CHECK(file.Load(&ini) == SettingsFile::Outcome::kRead);
    CHECK(Value(ini, L"Config", L"Lang") == L"1");
    CHECK(file.Writable());
    CHECK(ReadBytes(path + L".bad") == "<none>");
    CloseHandle(held);
    ini.SetValue(L"Config", L"Lang", L"0");
    CHECK(file.Save(ini));
    CHECK(ReadBytes(path) == "[Config]\r\nLang = 0\r\n");
  }
  SUBCASE("held open by another: left where it is and never written over") {
    WriteBytes(path, "[Config]\r\nLang = 1\r\n");
    HANDLE held = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    REQUIRE(held != INVALID_HANDLE_VALUE);
    SettingsFile file(path);
    CSimpleIniW ini(true);
    // With no sharing at all, Load cannot open the file, so it reports kLeft and marks the file
    // not writable.
    CHECK(file.Load(&ini) == SettingsFile::Outcome::kLeft);
    CHECK_FALSE(file.Writable());
    CloseHandle(held);
    ini.SetValue(L"Config", L"Lang", L"0");
    // Writability is fixed by that Load: even after the hold is gone, Save writes nothing and
    // returns false.
    CHECK_FALSE(file.Save(ini));
    CHECK(ReadBytes(path) == "[Config]\r\nLang = 1\r\n");
  }
}

TEST_CASE("config.ini: a folder, or a file over the limit, is set aside unread") {
  for (const bool asFolder : {true, false}) {
    CAPTURE(asFolder);
    TestFolder folder;
    const std::wstring path = folder.Sub(L"config.ini");
    if (asFolder) {
      REQUIRE(folder.MakeFolder(L"config.ini"));
    } else {
      HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
      REQUIRE(h != INVALID_HANDLE_VALUE);
      LARGE_INTEGER size;
      // Moving the end of the file gives it kMaxBytes + 1 bytes without writing them one by one.
      size.QuadPart = SettingsFile::kMaxBytes + 1;
      CHECK(SetFilePointerEx(h, size, nullptr, FILE_BEGIN));
      CHECK(SetEndOfFile(h));
      CloseHandle(h);
    }
    SettingsFile file(path);
    CSimpleIniW ini(true);
    // Set before Load to show that Load empties ini even when it reads nothing.
    ini.SetValue(L"Config", L"Lang", L"1");
    CHECK(file.Load(&ini) == SettingsFile::Outcome::kSetAside);
    CHECK(ini.GetSectionSize(L"Config") == -1);
    const DWORD aside = GetFileAttributesW((path + L".bad").c_str());
    REQUIRE(aside != INVALID_FILE_ATTRIBUTES);
    // The set-aside path keeps the kind of thing it was: the folder is still a folder.
    CHECK(((aside & FILE_ATTRIBUTE_DIRECTORY) != 0) == asFolder);
    // With the path cleared, Save creates config.ini.
    CHECK(file.Save(ini));
    CHECK(GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES);
  }
}

TEST_CASE("config.ini: names match ignoring the case of ASCII letters only") {
  CSimpleIniW settings(true);
  // Names written in upper case must still be found under mixed- and lower-case spellings.
  REQUIRE(DecodeSettings("[CONFIG]\r\nLANG = 1\r\n[\xC3\x84rger]\r\nk = 2\r\n", &settings));
  CHECK(settings.GetLongValue(L"Config", L"lang", -1) == 1);
  CHECK(settings.GetLongValue(L"config", L"Lang", -1) == 1);
  // The non-ASCII first letter matches as written, while the ASCII rest may differ in case.
  CHECK(settings.GetLongValue(L"\u00C4RGER", L"K", -1) == 2);
  // Other letters are told apart by their case, as the C locale of the platform's runtime does.
  CHECK(settings.GetLongValue(L"\u00E4rger", L"k", -1) == -1);
  // A section whose name differs only in the case of a non-ASCII letter becomes a new section; the
  // original still holds 2.
  settings.SetLongValue(L"\u00E4rger", L"k", 3);
  CHECK(settings.GetLongValue(L"\u00C4rger", L"k", -1) == 2);
}

TEST_CASE("config.ini at the limit: read, changed, saved and read again; one byte more is not "
          "read") {
  TestFolder folder;
  const std::wstring path = folder.Sub(L"config.ini");
  const std::vector<std::wstring> own = {L"Config", L"TabSel"};
  // Other sections written by hand (no spaces, no blank lines), exactly as much of them as a
  // file may hold, then the program's section as a hand would write it. Laid out anew, as the
  // settings write, the small sections would take a quarter more.
  std::string others;
  others.reserve(SettingsFile::kMaxOtherBytes);
  // Adds small sections while at least 100 bytes of room remain, which leaves space for the last
  // one.
  for (int i = 0; others.size() + 100 <= SettingsFile::kMaxOtherBytes; ++i) {
    others += "[s" + std::to_string(i) + "]\r\nk=v\r\n";
  }
  // "[last]\r\nk=" is 10 bytes and the closing "\r\n" is 2, so the run of 'v' fills the other
  // sections to exactly kMaxOtherBytes.
  others += "[last]\r\nk=" + std::string(SettingsFile::kMaxOtherBytes - others.size() - 12, 'v') +
            "\r\n";
  REQUIRE(others.size() == SettingsFile::kMaxOtherBytes);
  // The program's section comes on top of that limit, spelled in lower case.
  const std::string ownText = "[config]\r\nLang=1\r\n";
  WriteBytes(path, others + ownText);

  // Only sections named in own are read into ini. The rest is kept as bytes and written back ahead
  // of them.
  SettingsFile file(path, own);
  CSimpleIniW ini(true);
  REQUIRE(file.Load(&ini) == SettingsFile::Outcome::kRead);
  CHECK(Value(ini, L"Config", L"Lang") == L"1");
  CHECK(ini.GetSectionSize(L"s0") == -1);  // not the program's: never read
  ini.SetValue(L"Config", L"Lang", L"0");
  ini.SetValue(L"TabSel", L"index", L"6");
  REQUIRE(file.Save(ini));
  const std::string written = ReadBytes(path);
  // The other sections come back byte for byte, then the program's sections in its layout. The
  // header keeps the lower-case spelling it was read with.
  CHECK(written == others + "[config]\r\nLang = 0\r\n\r\n\r\n[TabSel]\r\nindex = 6\r\n");

  SettingsFile again(path, own);
  CSimpleIniW reread(true);
  REQUIRE(again.Load(&reread) == SettingsFile::Outcome::kRead);
  CHECK(Value(reread, L"Config", L"Lang") == L"0");
  CHECK(Value(reread, L"TabSel", L"index") == L"6");
  reread.SetValue(L"Config", L"Lang", L"1");
  CHECK(again.Save(reread));
  // A second save again leaves the other sections unchanged byte for byte.
  CHECK(ReadBytes(path).compare(0, others.size(), others) == 0);

  // A byte more of other sections than a file may hold: set aside, nothing read.
  const std::string over = others.substr(0, others.size() - 2) + "v\r\n" + ownText;
  WriteBytes(path, over);
  SettingsFile tooLarge(path, own);
  CSimpleIniW none(true);
  // Over the limit, Load reads nothing, not even the program's section, and the .bad copy matches
  // byte for byte.
  CHECK(tooLarge.Load(&none) == SettingsFile::Outcome::kSetAside);
  CHECK(none.GetSectionSize(L"Config") == -1);
  CHECK(ReadBytes(path + L".bad") == over);
}

TEST_CASE("config.ini: other sections are kept as read, before the program's, whatever they "
          "hold") {
  TestFolder folder;
  const std::wstring path = folder.Sub(L"config.ini");
  // The text before any section, [User] and [user] are other sections. [Config] and [CONFIG] both
  // belong to the program, so colorIndex under the second header is read.
  const std::string text =
      "top=before any section\n[User]\nnote = by hand\n; a comment\n[Config]\nLang=1\n"
      "[user]\n  spaced  =  kept as it is\n\n[TabSel]\nindex=2\n[CONFIG]\ncolorIndex=3\n";
  WriteBytes(path, text);
  SettingsFile file(path, {L"Config", L"TabSel"});
  CSimpleIniW ini(true);
  REQUIRE(file.Load(&ini) == SettingsFile::Outcome::kRead);
  CHECK(Value(ini, L"Config", L"colorIndex") == L"3");
  CHECK(Value(ini, L"User", L"note") == L"(none)");
  CHECK(file.Save(ini));
  CHECK(ReadBytes(path) == text);  // nothing changed: nothing written
  ini.SetValue(L"Config", L"Lang", L"0");
  // Once a setting changes, the other sections keep their order and content but take CR LF
  // endings. The program's sections follow them, with the two Config headers merged into one.
  REQUIRE(file.Save(ini));
  CHECK(ReadBytes(path) ==
        "top=before any section\r\n[User]\r\nnote = by hand\r\n; a comment\r\n"
        "[user]\r\n  spaced  =  kept as it is\r\n\r\n"
        "[Config]\r\nLang = 0\r\ncolorIndex = 3\r\n\r\n\r\n[TabSel]\r\nindex = 2\r\n");
  // Read whole, as the program reads it, the file holds what it held.
  CSimpleIniW all(true);
  // Read with DecodeSettings, the whole file gives back every section, including 'top' under the
  // empty section name.
  REQUIRE(DecodeSettings(ReadBytes(path), &all));
  CHECK(Value(all, L"User", L"note") == L"by hand");
  CHECK(Value(all, L"", L"top") == L"before any section");
  CHECK(Value(all, L"Config", L"Lang") == L"0");
}

TEST_CASE("config.ini read again, by Reread or by a second Load: whether it may be written, and "
          "what the program knows of it, stay as the first reading left them") {
  const std::string start = "[Config]\r\nLang = 1\r\n[User]\r\nnote = mine\r\n";
  const std::string damaged = std::string("[Config]\r\nLang = 2\r\n\0\r\n", 22);
  // What the program's save writes: the other sections read first, then its own settings.
  const std::string saved = "[User]\r\nnote = mine\r\n[Config]\r\nLang = 0\r\n";
  using O = SettingsFile::Outcome;
  // Whatever the second reading finds, writability stays as the first reading set it: held at
  // start means never written.
  const struct Case {
    const char* what;
    bool heldAtStart;          // held by another, with no sharing, at the first reading
    const std::string* later;  // written by another before the second reading, or null
    bool heldAtSecond;         // held at the second reading
    O outcome;                 // of the second reading
    const wchar_t* lang;       // what it read
    bool written;              // whether a changed setting is saved after
    const std::string* file;   // what the file holds at the end
  } cases[] = {
      {"held at start, let go: read, never written", true, nullptr, false, O::kRead, L"1", false,
       &start},
      {"held at start, let go, damaged: read, not set aside", true, &damaged, false,
       O::kLeft, L"2", false, &damaged},
      {"read at start, held at the second reading: still written", false, nullptr, true, O::kLeft,
       L"(none)", true, &saved},
      {"read at start, damaged: set aside, the program's settings written", false,
       &damaged, false, O::kSetAside, L"2", true, &saved},
  };
  // Each case runs twice, once with a second Load and once with Reread, and both must give the
  // same results.
  for (const Case& c : cases) {
    for (const bool byLoad : {false, true}) {
      CAPTURE(c.what);
      CAPTURE(byLoad);
      TestFolder folder;
      const std::wstring path = folder.Sub(L"config.ini");
      WriteBytes(path, start);
      // Opens the file with no sharing, so a reading meanwhile can neither open nor move it.
      auto hold = [&] {
        return CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                           nullptr);
      };
      SettingsFile file(path, {L"Config"});
      CSimpleIniW ini(true);
      HANDLE held = c.heldAtStart ? hold() : INVALID_HANDLE_VALUE;
      // The first reading cannot open a held file and gives kLeft.
      CHECK(file.Load(&ini) == (c.heldAtStart ? O::kLeft : O::kRead));
      if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
      // Written after the first reading, as another program might.
      if (c.later != nullptr) WriteBytes(path, *c.later);
      held = c.heldAtSecond ? hold() : INVALID_HANDLE_VALUE;
      CSimpleIniW again(true);
      CHECK((byLoad ? file.Load(&again) : file.Reread(&again)) == c.outcome);
      if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
      // Held at the second reading, nothing is read, so Lang is "(none)". Damaged while not
      // writable, the file is read (Lang 2) but left in place rather than set aside.
      CHECK(Value(again, L"Config", L"Lang") == c.lang);
      CHECK(file.Writable() == !c.heldAtStart);
      // The change goes to the first reading's settings. When they are written, the other section
      // read first comes before Config.
      ini.SetValue(L"Config", L"Lang", L"0");
      CHECK(file.Save(ini) == c.written);
      CHECK(ReadBytes(path) == *c.file);
      // A .bad file appears only when the second reading set the file aside, and then it holds the
      // damaged bytes.
      CHECK(ReadBytes(path + L".bad") == (c.outcome == O::kSetAside ? damaged : "<none>"));
    }
  }
}

namespace {

// Sets a file's last write time, so that which of two leftovers is newer does not hang on the
// clock's resolution.
void SetWritten(const std::wstring& path, ULONGLONG time) {
  HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0,
                            nullptr);
  REQUIRE(file != INVALID_HANDLE_VALUE);
  // FILETIME holds the 64-bit count as low 32 bits, then high 32 bits.
  FILETIME written = {static_cast<DWORD>(time), static_cast<DWORD>(time >> 32)};
  CHECK(SetFileTime(file, nullptr, nullptr, &written));
  CloseHandle(file);
}

}  // namespace

TEST_CASE("config.ini at the first Load: a whole save cut off beside a missing file becomes it; "
          "every other leftover goes") {
  const std::string saved = "[Config]\r\nLang = 1\r\n";
  const std::string older = "[Config]\r\nLang = 0\r\n";
  // Three different Lang values show which file a reading came from.
  const std::string present = "[Config]\r\nLang = 2\r\n";
  using O = SettingsFile::Outcome;
  const struct Case {
    const char* what;
    const std::string* file;  // config.ini, or null for none
    std::string fixed;        // config.ini.tvr.tmp ("" for none)
    std::string unique;       // config.ini.0000beef.tvr.tmp, newer than the fixed one
    O outcome;
    const wchar_t* lang;
  } cases[] = {
      {"missing, a whole save left", nullptr, saved, "", O::kRead, L"1"},
      {"missing, two whole saves left: the newer", nullptr, older, saved, O::kRead, L"1"},
      {"missing, a save cut off while writing", nullptr, "[Config]\r\nLang = 1\r\n[Tab", "",
       O::kMissing, L"(none)"},
      {"missing, a save cut off before its first byte", nullptr, "", "\0", O::kMissing,
       L"(none)"},
      {"missing, a damaged save", nullptr, std::string("[Config]\r\nLang = 1\0\r\n", 21), "",
       O::kMissing, L"(none)"},
      {"missing, 64 KiB cut off in a comment", nullptr, std::string(64 * 1024, ';'), "",
       O::kMissing, L"(none)"},
      {"present, a whole save left", &present, saved, saved, O::kRead, L"2"},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    TestFolder folder;
    const std::wstring path = folder.Sub(L"config.ini");
    if (c.file != nullptr) WriteBytes(path, *c.file);
    const std::wstring fixed = path + L".tvr.tmp";
    const std::wstring unique = path + L".0000beef.tvr.tmp";
    if (!c.fixed.empty()) WriteBytes(fixed, c.fixed);
    // A save that never wrote its first byte left an empty file.
    if (!c.unique.empty()) WriteBytes(unique, c.unique == std::string(1, '\0') ? "" : c.unique);
    if (!c.fixed.empty() && !c.unique.empty()) {
      // In FILETIME's 100-nanosecond units, 100000000 makes the unique leftover 10 seconds newer.
      SetWritten(fixed, 130000000000000000ull);
      SetWritten(unique, 130000000100000000ull);
    }
    // A read-only leftover goes too.
    if (!c.fixed.empty()) SetFileAttributesW(fixed.c_str(), FILE_ATTRIBUTE_READONLY);
    SettingsFile file(path);
    CSimpleIniW ini(true);
    // Only a whole, undamaged leftover next to a missing config.ini is taken. A cut-off or damaged
    // one gives kMissing.
    CHECK(file.Load(&ini) == c.outcome);
    CHECK(Value(ini, L"Config", L"Lang") == c.lang);
    // After Load, every leftover is gone, including a read-only one, and none is set aside as
    // .bad.
    CHECK(ReadBytes(fixed) == "<none>");
    CHECK(ReadBytes(unique) == "<none>");
    // A leftover is taken only when no config.ini existed and a leftover was read. Then config.ini
    // holds that leftover and TakenLeftover names it.
    const bool taken = c.file == nullptr && c.outcome == O::kRead;
    CHECK(ReadBytes(path) == (c.file != nullptr ? *c.file : taken ? saved : "<none>"));
    CHECK(file.TakenLeftover().empty() == !taken);
    CHECK(ReadBytes(path + L".bad") == "<none>");
    ini.SetValue(L"Config", L"colorIndex", L"3");
    // Save succeeds in every case.
    CHECK(file.Save(ini));
  }
}

TEST_CASE("config.ini at the first Load: a leftover another program holds stays, and blocks no "
          "save") {
  TestFolder folder;
  const std::wstring path = folder.Sub(L"config.ini");
  WriteBytes(path, "[Config]\r\nLang = 1\r\n");
  const std::wstring fixed = folder.Write(L"config.ini.tvr.tmp", "theirs");
  // Held without sharing, this leftover cannot be deleted by Load.
  HANDLE held = CreateFileW(fixed.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  REQUIRE(held != INVALID_HANDLE_VALUE);
  SettingsFile file(path);
  CSimpleIniW ini(true);
  // Load still reads the file and the Save goes through, so saving does not depend on that
  // temporary name being free.
  CHECK(file.Load(&ini) == SettingsFile::Outcome::kRead);
  ini.SetValue(L"Config", L"Lang", L"0");
  CHECK(file.Save(ini));
  CloseHandle(held);
  CHECK(ReadBytes(path) == "[Config]\r\nLang = 0\r\n");
  CHECK(ReadBytes(fixed) == "theirs");
}

TEST_CASE("config.ini saves: nothing before the first Load, and why one failed") {
  TestFolder folder;
  const std::wstring path = folder.Sub(L"config.ini");
  WriteBytes(path, "[Config]\r\nLang = 1\r\n");
  SettingsFile file(path);
  CSimpleIniW ini(true);
  ini.SetValue(L"Config", L"Lang", L"0");
  // Before any Load, nothing is writable, so Save refuses with kNotWritable and leaves the file as
  // it was.
  CHECK_FALSE(file.Save(ini));
  CHECK(file.LastSaveFailure() == SettingsFile::SaveFailure::kNotWritable);
  CHECK(ReadBytes(path) == "[Config]\r\nLang = 1\r\n");

  CSimpleIniW read(true);
  REQUIRE(file.Load(&read) == SettingsFile::Outcome::kRead);
  // FILE_SHARE_READ alone stops the file from being replaced, so the Save fails while writing.
  HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            0, nullptr);
  REQUIRE(held != INVALID_HANDLE_VALUE);
  CHECK_FALSE(file.Save(ini));
  CloseHandle(held);
  // kWrite comes with the system error in LastSaveError, and no temporary file is left behind.
  CHECK(file.LastSaveFailure() == SettingsFile::SaveFailure::kWrite);
  CHECK(file.LastSaveError() != 0);
  CHECK(ReadBytes(path + L".tvr.tmp") == "<none>");

  // One value of kMaxBytes characters makes the whole image too large, so Save fails with
  // kTooLarge.
  ini.SetValue(L"Config", L"big", std::wstring(SettingsFile::kMaxBytes, L'x').c_str());
  CHECK_FALSE(file.Save(ini));
  CHECK(file.LastSaveFailure() == SettingsFile::SaveFailure::kTooLarge);
  ini.Delete(L"Config", L"big");
  // A successful Save resets LastSaveFailure to kNone.
  CHECK(file.Save(ini));
  CHECK(file.LastSaveFailure() == SettingsFile::SaveFailure::kNone);
  CHECK(ReadBytes(path) == "[Config]\r\nLang = 0\r\n");
}
