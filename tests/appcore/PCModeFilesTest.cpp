// PC mode files: the format written, the sorted list, save/load/delete and their failures.
#include <doctest/doctest.h>

#include <cstring>
#include <cwchar>
#include <set>
#include <string>
#include <vector>

#include "AcceptedImage.h"
#include "HidDevice/ParamDesc.h"
#include "HidDevice/ParamRows.h"
#include "IndependentReading.h"
#include "PCModeFiles.h"

namespace {

using Image = std::vector<uint8_t>;

// Fills the whole slot with bytes i*13+seed, cut to 8 bits (seed 1 gives 1, 14, 27, … and at byte
// 20, 261 becomes 5), so banks made from different seeds differ almost everywhere and a bank
// loaded into the wrong slot is caught. Only the carried bytes go through MakeAccepted. The work
// mode is set last, so that row holds the given value whatever MakeAccepted left there.
Image Pattern(uint8_t seed, uint16_t workMode) {
  Image image(kParamSlotSize);
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 13 + seed);
  MakeAccepted(image.data(), kParamTransferSize);
  SetImageParam(image.data(), ParamRow::MainWorkMode, workMode);
  return image;
}

// The text a file holds for one bank: its 1382 carried bytes as hex, with ReferenceCrc8's check of
// them appended. The checks below splice it in to build or damage files by hand.
std::string Bank(const Image& image) {
  return HexText(image.data(), kParamTransferSize, ReferenceCrc8(image.data(), kParamTransferSize));
}

// Builds the expected text of a two-bank file, so a written file can be compared byte for byte
// with the layout ModeFileText produces.
std::string ModeText(bool sing, const Image& singBank, const Image& discoBank) {
  return ModeFileText(sing, singBank.data(), discoBank.data());
}

// Compares only the carried bytes; the slot's system bytes past them are checked apart, since a
// load must leave them alone.
bool SameBank(const uint8_t* a, const Image& b) {
  return std::memcmp(a, b.data(), kParamTransferSize) == 0;
}

// Names in list order, so one comparison covers both the membership and the sort order of a list.
std::vector<std::wstring> Names(const PCModeList& list) {
  std::vector<std::wstring> names;
  for (const PCModeEntry& e : list) names.push_back(e.name);
  return names;
}

// Output slots for a load, each filled with its own byte, so a load that writes any slot, or
// writes one bank into another's slot, shows up.
struct Slots {
  Image current = Image(kParamSlotSize, 0xC1);
  Image sing = Image(kParamSlotSize, 0xC2);
  Image disco = Image(kParamSlotSize, 0xC3);
  // True only while no slot has been written, which is how a failed load is shown to have changed
  // nothing.
  bool Untouched() const {
    return current == Image(kParamSlotSize, 0xC1) && sing == Image(kParamSlotSize, 0xC2) &&
           disco == Image(kParamSlotSize, 0xC3);
  }
  PCModeRead Load(int index, const PCModeList& list) {
    return LoadPCMode(index, list, current.data(), sing.data(), disco.data());
  }
};

}  // namespace

// Runs once with the current image in the sing bank and once in the disco bank. Both saves go into
// the same list, so the last check also sees the two entries sorted.
TEST_CASE("saving in sing and in disco writes the golden layout and loads back the same images") {
  TestFolder folder;
  PCModeList list;
  for (bool sing : {true, false}) {
    CAPTURE(sing);
    const Image current = Pattern(1, sing ? 0x80 : 0x81);  // the Auto bit says nothing of the bank
    const Image bank0 = Pattern(2, 0x00);
    const Image bank1 = Pattern(3, 0x01);
    const std::wstring name = sing ? L"Sing mode" : L"Disco mode";
    // The return value is the entry's index in the sorted list, or -1 on failure, and is used as
    // the index for GetPCMode and Load.
    const int index = SavePCMode(folder.Path(), &list, name, current.data(), bank0.data(), bank1.data());
    REQUIRE(index >= 0);
    const PCModeEntry* entry = GetPCMode(index, list);
    REQUIRE(entry);
    CHECK(entry->name == name);
    CHECK(entry->path == folder.Path() + L"\\mode\\" + name + L".orm");
    // The current image takes the place of the bank of its own mode. In sing mode bank0 is not
    // written; in disco mode bank1 is not written. 0x80 and 0x81 differ only in bit 0, and the
    // test expects 0x80 to save as sing.
    const Image& singBank = sing ? current : bank0;
    const Image& discoBank = sing ? bank1 : current;
    CHECK(ReadBytes(entry->path) == ModeText(sing, singBank, discoBank));

    Slots slots;
    REQUIRE(slots.Load(index, list) == PCModeRead::kRead);
    CHECK(SameBank(slots.current.data(), current));
    CHECK(SameBank(slots.sing.data(), singBank));
    CHECK(SameBank(slots.disco.data(), discoBank));
    // System rows beyond the 1382 bytes never come from a file.
    CHECK(slots.current[kParamTransferSize] == 0xC1);
    CHECK(slots.sing[kParamSlotSize - 1] == 0xC2);
  }
  // Disco sorts before Sing, though Sing was saved first.
  CHECK(Names(list) == std::vector<std::wstring>{L"Disco mode", L"Sing mode"});
}

TEST_CASE("hand-made files: a golden .orm and a version-1 .morv list and load") {
  TestFolder folder;
  REQUIRE(folder.MakeFolder(L"mode"));
  const Image a = Pattern(40, 0x00);
  const Image b = Pattern(41, 0x01);
  // Written freely: lower-case section and key names, no spaces, other order, a comment.
  folder.Write(L"mode\\Golden.orm", "; kept by hand\n[singdata]\ndata=" + Bank(a) +
                                        "\n[DISCODATA]\nDATA=" + Bank(b) +
                                        "\n[Data]\nVersion=2\n[mode]\nsing=no\n");
  // The standard text with "version = 2" (11 characters) turned into "version = 1", to show that
  // version-1 files list and load.
  folder.Write(L"mode\\Old.morv", ModeText(true, b, a).replace(
                                      ModeText(true, b, a).find("version = 2"), 11, "version = 1"));
  PCModeList list;
  ScanPCModes(folder.Path(), &list);
  // The .morv file comes first, though "Old" sorts after "Golden" by name.
  REQUIRE(Names(list) == std::vector<std::wstring>{L"Old", L"Golden"});
  Slots slots;
  // Golden.orm says "sing=no", so its disco bank b is loaded as current and a as sing.
  REQUIRE(slots.Load(1, list) == PCModeRead::kRead);
  CHECK(SameBank(slots.current.data(), b));  // "sing=no": the disco bank is current
  CHECK(SameBank(slots.sing.data(), a));
  // Old.morv is in sing mode with b as its sing bank, so b is current here too and a is its disco
  // bank.
  REQUIRE(slots.Load(0, list) == PCModeRead::kRead);
  CHECK(SameBank(slots.current.data(), b));
  CHECK(SameBank(slots.disco.data(), a));
}

TEST_CASE("the list holds only true mode files, .morv first, each group by name ignoring case") {
  TestFolder folder;
  REQUIRE(folder.MakeFolder(L"mode"));
  const Image x = Pattern(7, 0);
  const std::string good = ModeText(true, x, x);
  for (const wchar_t* name : {L"b.orm", L"A.orm", L"c.morv", L"Z.MORV", L"a2.ORM"}) {
    folder.Write(std::wstring(L"mode\\") + name, good);
  }
  folder.Write(L"mode\\bank.orm", "[data]\r\ndata = " + Bank(x) + "\r\nversion = 2\r\n");
  // Not listed: other extensions, an empty name, version 3, no version, over 1 MiB, a folder.
  for (const wchar_t* name : {L"x.orm.bak", L"y.ormx", L"z.morv2", L".orm", L"w.or"}) {
    folder.Write(std::wstring(L"mode\\") + name, good);
  }
  std::string v3 = good;
  v3.replace(v3.find("version = 2"), 11, "version = 3");
  folder.Write(L"mode\\v3.orm", v3);
  folder.Write(L"mode\\none.orm", "[mode]\r\nsing = true\r\n");
  // The right content, padded past kMaxModeFileBytes with semicolons, so only its size keeps it
  // off the list.
  folder.Write(L"mode\\big.orm", good + std::string(kMaxModeFileBytes, ';'));
  REQUIRE(folder.MakeFolder(L"mode\\dir.orm"));

  PCModeList list;
  // A stale entry beforehand shows that a scan rebuilds the list rather than adding to it.
  list.push_back({L"stale", L"stale"});
  ScanPCModes(folder.Path(), &list);
  // The .morv files first (c, Z), then the .orm files, each group compared without case, so A, a2,
  // b and bank follow one another whatever their letters' case.
  CHECK(Names(list) == std::vector<std::wstring>{L"c", L"Z", L"A", L"a2", L"b", L"bank"});
  CHECK(list[1].path == folder.Path() + L"\\mode\\Z.MORV");

  // A new mode goes to its sorted place, and the index says where.
  const int index = SavePCMode(folder.Path(), &list, L"B1", x.data(), x.data(), x.data());
  // "B1" sorts after "b" and before "bank", since '1' sorts before 'a'. The save inserts it at
  // index 5, and a fresh scan agrees.
  CHECK(index == 5);
  CHECK(Names(list) == std::vector<std::wstring>{L"c", L"Z", L"A", L"a2", L"b", L"B1", L"bank"});
  PCModeList rescanned;
  ScanPCModes(folder.Path(), &rescanned);
  CHECK(Names(rescanned) == Names(list));

  // A single-bank file is listed but is no loadable mode: its banks are missing.
  Slots slots;
  // Index 6 is "bank", the single-bank file: it is listed, but has neither a sing nor a disco
  // bank.
  CHECK(slots.Load(6, list) == PCModeRead::kDamaged);
  CHECK(slots.Untouched());

  PCModeList none;
  ScanPCModes(folder.Sub(L"nowhere"), &none);
  CHECK(none.empty());
}

TEST_CASE("saving under an existing name replaces it in place; names that are no file names are refused") {
  TestFolder folder;
  PCModeList list;
  const Image first = Pattern(1, 0), second = Pattern(2, 0), bank = Pattern(3, 1);
  // Each save returns the index its entry has now: Rock first at 0, then Pop at 0 because it sorts
  // before Rock.
  REQUIRE(SavePCMode(folder.Path(), &list, L"Rock", first.data(), bank.data(), bank.data()) == 0);
  REQUIRE(SavePCMode(folder.Path(), &list, L"Pop", first.data(), bank.data(), bank.data()) == 0);
  CHECK(FindPCMode(list, L"ROCK") == 1);
  CHECK(FindPCMode(list, L"Jazz") == -1);

  bool replaced = false;
  // A save under a name found without case replaces that entry in place. The index and the listed
  // name "Rock" stay.
  CHECK(SavePCMode(folder.Path(), &list, L"ROCK", second.data(), bank.data(), bank.data(), &replaced) == 1);
  CHECK(replaced);
  CHECK(Names(list) == std::vector<std::wstring>{L"Pop", L"Rock"});
  Slots slots;
  REQUIRE(slots.Load(1, list) == PCModeRead::kRead);
  CHECK(SameBank(slots.current.data(), second));
  PCModeList rescanned;
  ScanPCModes(folder.Path(), &rescanned);
  CHECK(Names(rescanned) == std::vector<std::wstring>{L"Pop", L"Rock"});

  // A file of the name that the list does not hold is replaced and listed under its own name.
  const std::wstring path = folder.Write(L"mode\\jazz.orm", "junk");
  // jazz.orm is on disk but not in the list, so no entry is replaced. The save overwrites that
  // file and lists it under the file's own name "jazz", at index 0 before "Pop".
  CHECK(SavePCMode(folder.Path(), &list, L"Jazz", first.data(), bank.data(), bank.data(), &replaced) == 0);
  CHECK_FALSE(replaced);
  CHECK(list[0].name == L"jazz");
  CHECK(ReadBytes(path) == ModeText(true, first, bank));

  // Refused: characters Windows forbids in file names, a trailing dot or blank, and device names
  // in any case or form, including the superscript-one COM name. Each is refused by the check, by
  // the save and by the path builder alike.
  for (const wchar_t* bad : {L"", L"a/b", L"a\\b", L"a:b", L"a*b", L"a?b", L"a\"b", L"a<b", L"a>b",
                             L"a|b", L"tab\there", L"end.", L"end ", L"CON", L"con", L"Nul.txt",
                             L"com1", L"LPT9", L"aux .x", L"COM\u00B9"}) {
    CAPTURE(std::string(bad, bad + wcslen(bad)));
    CHECK_FALSE(IsValidPCModeName(bad));
    CHECK(SavePCMode(folder.Path(), &list, bad, first.data(), bank.data(), bank.data()) == -1);
    CHECK(PCModeFilePath(folder.Path(), bad).empty());
  }
  // Names close to the refused ones, and names outside ASCII, pass.
  for (const wchar_t* ok : {L"Rock 2", L"CONSOLE", L"com10", L".hidden", L"\u4E2D\u6587"}) {
    CAPTURE(std::string(ok, ok + wcslen(ok)));
    CHECK(IsValidPCModeName(ok));
  }
  CHECK(list.size() == 3);
  // None of these three saves changes the list: a 300-character name, a null current image, a null
  // list.
  CHECK(SavePCMode(folder.Path(), &list, std::wstring(300, L'a'), first.data(), bank.data(), bank.data()) == -1);
  CHECK(SavePCMode(folder.Path(), &list, L"x", nullptr, bank.data(), bank.data()) == -1);
  CHECK(SavePCMode(folder.Path(), nullptr, L"x", first.data(), bank.data(), bank.data()) == -1);
  CHECK(list.size() == 3);
}

TEST_CASE("a save that cannot complete loses nothing") {
  TestFolder folder;
  PCModeList list;
  const Image first = Pattern(1, 0), second = Pattern(2, 0);
  REQUIRE(SavePCMode(folder.Path(), &list, L"Keep", first.data(), first.data(), first.data()) == 0);
  const std::string before = ReadBytes(list[0].path);

  // The old file held open without delete sharing: it cannot be replaced.
  HANDLE held = CreateFileW(list[0].path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  REQUIRE(held != INVALID_HANDLE_VALUE);
  // The failed save returns -1 and keeps both the old file's bytes and the list as they were.
  CHECK(SavePCMode(folder.Path(), &list, L"Keep", second.data(), second.data(), second.data()) == -1);
  CloseHandle(held);
  CHECK(ReadBytes(list[0].path) == before);
  CHECK(list.size() == 1);

  // No temporary file is left behind.
  WIN32_FIND_DATAW data;
  // A temporary file left in the mode folder would match this pattern.
  HANDLE find = FindFirstFileW(folder.Sub(L"mode\\*.tmp").c_str(), &data);
  CHECK(find == INVALID_HANDLE_VALUE);
  if (find != INVALID_HANDLE_VALUE) FindClose(find);

  // The program folder missing: the mode folder cannot be made.
  PCModeList other;
  // The mode folder is made under the given folder, and the given folder does not exist, so the
  // save fails and lists nothing.
  CHECK(SavePCMode(folder.Sub(L"gone"), &other, L"New", first.data(), first.data(), first.data()) == -1);
  CHECK(other.empty());
}

namespace {

// A temporary file as a save running holds it: open for writing, shared every way.
HANDLE HoldAsSaving(const std::wstring& path) {
  // Shared every way, with DELETE access, so this handle blocks none of the other file operations.
  return CreateFileW(path.c_str(), GENERIC_WRITE | DELETE,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, 0, nullptr);
}

}  // namespace

TEST_CASE("saves of one mode at once in the shared folder: each writes and reports its own bytes; "
          "what saves cut off left goes at the next listing, a running save's file stays") {
  TestFolder folder;
  PCModeList list;
  const Image first = Pattern(1, 0), second = Pattern(2, 0);
  REQUIRE(SavePCMode(folder.Path(), &list, L"a", first.data(), first.data(), first.data()) == 0);
  // Two saves of "a" run elsewhere, under the fixed temporary name and a unique one.
  const std::wstring fixed = folder.Write(L"mode\\a.orm.tvr.tmp", "theirs");
  const std::wstring unique = folder.Write(L"mode\\a.orm.00c0ffee.tvr.tmp", "others'");
  HANDLE heldFixed = HoldAsSaving(fixed);
  HANDLE heldUnique = HoldAsSaving(unique);
  REQUIRE(heldFixed != INVALID_HANDLE_VALUE);
  REQUIRE(heldUnique != INVALID_HANDLE_VALUE);
  bool replaced = false;
  // The save still succeeds and reports a replacement, though both temporary names for "a" are in
  // use.
  CHECK(SavePCMode(folder.Path(), &list, L"a", second.data(), second.data(), second.data(),
                   &replaced) == 0);
  CHECK(replaced);
  CHECK(ReadBytes(list[0].path) == ModeText(true, second, second));
  CloseHandle(heldFixed);

  // Cut off: two saves of "b" (one read-only), the fixed one of "a" now let go. Not the
  // program's: a user's file and one whose name only looks alike.
  folder.Write(L"mode\\b.orm.tvr.tmp", "cut");
  const std::wstring readOnly = folder.Write(L"mode\\b.orm.1234abcd.tvr.tmp", "cut");
  REQUIRE(SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
  folder.Write(L"mode\\notes.tvr.tmp", "mine");
  folder.Write(L"mode\\a.orm.bad.tvr.tmp", "mine");
  // The scan removes b's two leftovers (one of them read-only) and a's fixed one, which is no
  // longer held. It keeps the unique one still held, the user's notes file, and a name whose
  // middle part is not hex digits.
  ScanPCModes(folder.Path(), &list);
  CHECK(Names(list) == std::vector<std::wstring>{L"a"});
  CHECK(folder.Names(L"mode") ==
        std::set<std::wstring>{L"a.orm", L"a.orm.00c0ffee.tvr.tmp", L"notes.tvr.tmp",
                               L"a.orm.bad.tvr.tmp"});
  CloseHandle(heldUnique);
  CHECK(ReadBytes(unique) == "others'");
  // A save of a mode takes what its own cut-off saves left, once no save of it runs.
  CHECK(SavePCMode(folder.Path(), &list, L"a", first.data(), first.data(), first.data()) == 0);
  CHECK(folder.Names(L"mode") ==
        std::set<std::wstring>{L"a.orm", L"notes.tvr.tmp", L"a.orm.bad.tvr.tmp"});
}

TEST_CASE("loading fails without touching the images, and says what is wrong with the file") {
  TestFolder folder;
  PCModeList list;
  const Image image = Pattern(5, 0);
  REQUIRE(SavePCMode(folder.Path(), &list, L"M", image.data(), image.data(), image.data()) == 0);
  const std::string good = ReadBytes(list[0].path);
  Slots slots;
  // Indices outside the list (here -1 and 1 of a one-entry list) report kCannotOpen, as a missing
  // file does.
  CHECK(slots.Load(-1, list) == PCModeRead::kCannotOpen);
  CHECK(slots.Load(1, list) == PCModeRead::kCannotOpen);
  // Only versions 1 and 2 are mode files. A blank, a negative, a word or a trailing character each
  // count as no version.
  for (const char* version : {"0", "3", "two", "-1", "", "2x", "1.0"}) {
    CAPTURE(version);
    std::string text = good;
    text.replace(text.find("version = 2"), 11, std::string("version = ") + version);
    WriteBytes(list[0].path, text);
    CHECK(slots.Load(0, list) == PCModeRead::kNotModeFile);
  }
  std::string noVersion = good;
  noVersion.erase(noVersion.find("version = 2"), 11);
  WriteBytes(list[0].path, noVersion);
  CHECK(slots.Load(0, list) == PCModeRead::kNotModeFile);
  // A bank shorter than 1382 bytes whose check matches is a damaged file.
  std::string shortBank = good;
  // 20 is the length of "[DiscoData]\r\ndata = ". 2766 characters make up one whole bank's text:
  // 1382 bytes plus the check byte, at two hex digits each.
  const size_t at = shortBank.find("[DiscoData]\r\ndata = ") + 20;
  // 999 bytes with their own matching check, so the check passes and only the length is wrong.
  shortBank.replace(at, 2766, HexText(image.data(), 999, ReferenceCrc8(image.data(), 999)));
  WriteBytes(list[0].path, shortBank);
  CHECK(slots.Load(0, list) == PCModeRead::kDamaged);
  // Damage is told before a value out of range in the other bank.
  Image wild = image;
  // A Q index of 101 is past the Q table, as the last test's shelf Q case shows, so this row alone
  // would be refused.
  SetImageParam(wild.data(), ParamRow::MicHPF_Q, 101);
  std::string both = shortBank;
  // 19 is the length of "[SingData]\r\ndata = ".
  const size_t singAt = both.find("[SingData]\r\ndata = ") + 19;
  both.replace(singAt, 2766, Bank(wild));
  WriteBytes(list[0].path, both);
  // A refused value in the sing bank and a short disco bank: damage is reported, not the refused
  // value.
  CHECK(slots.Load(0, list) == PCModeRead::kDamaged);
  // Larger than any mode file.
  WriteBytes(list[0].path, good + ";" + std::string(kMaxModeFileBytes, 'x') + "\r\n");
  CHECK(slots.Load(0, list) == PCModeRead::kNotModeFile);
  DeleteFileW(list[0].path.c_str());
  CHECK(slots.Load(0, list) == PCModeRead::kCannotOpen);
  // None of the failed loads above wrote any slot.
  CHECK(slots.Untouched());
  // A null current slot is refused with kCannotOpen, before the file is looked at.
  CHECK(LoadPCMode(0, list, nullptr, slots.sing.data(), slots.disco.data()) ==
        PCModeRead::kCannotOpen);

  // Version 1 loads as 2 does.
  std::string v1 = good;
  v1.replace(v1.find("version = 2"), 11, "version = 1");
  WriteBytes(list[0].path, v1);
  CHECK(slots.Load(0, list) == PCModeRead::kRead);
}

TEST_CASE("deleting removes the file and the entry; a file already gone counts as deleted") {
  TestFolder folder;
  PCModeList list;
  const Image image = Pattern(6, 0);
  REQUIRE(SavePCMode(folder.Path(), &list, L"A", image.data(), image.data(), image.data()) == 0);
  REQUIRE(SavePCMode(folder.Path(), &list, L"B", image.data(), image.data(), image.data()) == 1);
  REQUIRE(SavePCMode(folder.Path(), &list, L"C", image.data(), image.data(), image.data()) == 2);
  const std::wstring pathA = list[0].path;
  // Deleting removes the entry as well, so the entries after it move down one index.
  CHECK(DeletePCMode(0, &list));
  CHECK(GetFileAttributesW(pathA.c_str()) == INVALID_FILE_ATTRIBUTES);
  CHECK(Names(list) == std::vector<std::wstring>{L"B", L"C"});
  // The file is gone before the delete is asked for; the delete still succeeds and drops the
  // entry.
  DeleteFileW(list[1].path.c_str());
  CHECK(DeletePCMode(1, &list));
  CHECK(Names(list) == std::vector<std::wstring>{L"B"});
  CHECK_FALSE(DeletePCMode(1, &list));
  CHECK_FALSE(DeletePCMode(-1, &list));

  // A file that cannot be deleted keeps its entry.
  HANDLE held = CreateFileW(list[0].path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  REQUIRE(held != INVALID_HANDLE_VALUE);
  CHECK_FALSE(DeletePCMode(0, &list));
  CloseHandle(held);
  CHECK(list.size() == 1);
  // GetPCMode returns a pointer into the list itself, and null for any index outside it.
  CHECK(GetPCMode(0, list) == &list[0]);
  CHECK(GetPCMode(1, list) == nullptr);
  CHECK(GetPCMode(-1, list) == nullptr);
}

TEST_CASE("a single-bank file saves and loads one image") {
  TestFolder folder;
  const Image image = Pattern(8, 0);
  REQUIRE(SavePCModeBank(folder.Path(), L"One", image.data()));
  const std::wstring path = PCModeFilePath(folder.Path(), L"One");
  // A single bank file is one [data] section with the bank and version 2, in CRLF lines. Its text
  // before the hex is 15 characters long.
  CHECK(ReadBytes(path) == "[data]\r\ndata = " + Bank(image) + "\r\nversion = 2\r\n");
  Image out(kParamSlotSize, 0xAB);
  REQUIRE(LoadPCModeBank(path, out.data()) == PCModeRead::kRead);
  CHECK(SameBank(out.data(), image));
  // The byte just past the carried ones keeps its 0xAB, so a single-bank load writes only the
  // carried bytes.
  CHECK(out[kParamTransferSize] == 0xAB);

  // A two-bank mode file is no single-bank file, and a damaged one changes nothing.
  PCModeList list;
  REQUIRE(SavePCMode(folder.Path(), &list, L"Two", image.data(), image.data(), image.data()) == 0);
  Image untouched(kParamSlotSize, 0xAB);
  // A two-bank file has no [data] section, so reading it as one bank reports damage.
  CHECK(LoadPCModeBank(list[0].path, untouched.data()) == PCModeRead::kDamaged);
  std::string damaged = ReadBytes(path);
  // Character 20 is the second hex digit of the third bank byte (the hex starts at 15). Changing
  // it changes a byte so its check no longer matches.
  damaged[20] = damaged[20] == '0' ? '1' : '0';
  WriteBytes(path, damaged);
  CHECK(LoadPCModeBank(path, untouched.data()) == PCModeRead::kDamaged);
  // A value past a table's end is refused from a single bank too.
  Image wild = image;
  SetImageParam(wild.data(), ParamRow::MicHPF_Q, 101);
  REQUIRE(SavePCModeBank(folder.Path(), L"Wild", wild.data()));
  // The file's check is right, so the value past the table is refused as a value rather than
  // reported as damage.
  CHECK(LoadPCModeBank(PCModeFilePath(folder.Path(), L"Wild"), untouched.data()) ==
        PCModeRead::kValueRefused);
  CHECK(untouched == Image(kParamSlotSize, 0xAB));
  CHECK_FALSE(SavePCModeBank(folder.Path(), L"bad|name", image.data()));
}

TEST_CASE("a mode file with a value no control sets or past a table's end, in either bank, is "
          "refused") {
  const Image good = Pattern(9, 0);
  struct Case {
    const char* what;
    int row;
    uint16_t value;
  };
  const Case cases[] = {
      {"band gain past +12 dB", ParamRow::MainEQInfo2gain, 361},
      {"filter frequency past the channel filters' end", ParamRow::Mic2LPF_FREQ, 144},
      {"shelf Q past the Q table", ParamRow::Mic2EQInfo3Q2, 101},
      {"echo repeat 255 %", ParamRow::EchoRepeat, 255},
      {"sub delay past its slider", ParamRow::SubDelay, 201},
  };
  for (const Case& c : cases) {
    // Each bad value is tried in the sing bank and in the disco bank, so neither bank is left
    // unchecked.
    for (bool wildSing : {true, false}) {
      CAPTURE(c.what);
      CAPTURE(wildSing);
      Image wild = good;
      SetImageParam(wild.data(), c.row, c.value);
      const std::string file =
          wildSing ? ModeText(true, wild, good) : ModeText(true, good, wild);
      Slots slots;
      // Decodes the text directly, with no file, so only the values decide; every case must leave
      // all three slots unwritten.
      CHECK(DecodePCModeFile(file, slots.current.data(), slots.sing.data(),
                             slots.disco.data()) == PCModeRead::kValueRefused);
      CHECK(slots.Untouched());
    }
  }
  Slots slots;
  // The same good image in both banks decodes, so each refusal above comes from the one changed
  // row.
  CHECK(DecodePCModeFile(ModeText(true, good, good), slots.current.data(), slots.sing.data(),
                         slots.disco.data()) == PCModeRead::kRead);
}
