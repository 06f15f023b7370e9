#include "SettingsFile.h"

#include <windows.h>

#include "FileBytes.h"

namespace {

// More damaged files than this are not kept apart: a further one is left where it is.
constexpr int kMostKeptAside = 1000;

// A line's text: its own bytes when all of them are ASCII, as nearly every line is (they need no
// conversion), else its UTF-16 text.
struct Line {
  const char* ascii = nullptr;
  size_t asciiLength = 0;
  std::wstring text;
  bool damaged = false;

  template <class F>
  auto Apply(F f) const {
    return ascii != nullptr ? f(ascii, asciiLength) : f(text.data(), text.size());
  }
};

unsigned Unit(char c) { return static_cast<unsigned char>(c); }
unsigned Unit(wchar_t c) { return c; }

bool IsBreak(wchar_t c) { return c == L'\r' || c == L'\n'; }
template <class Char>
bool IsBlank(Char c) {
  return c == ' ' || c == '\t';
}

// Characters no line of the file holds: controls, DEL, byte-order marks, non-characters and
// surrogates that do not pair.
template <class Char>
bool HasBadCharacter(const Char* text, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    const unsigned c = Unit(text[i]);
    if ((c < 0x20 && c != '\t') || c == 0x7F || c == 0xFEFF || c == 0xFFFE || c == 0xFFFF) {
      return true;
    }
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= length || Unit(text[i + 1]) < 0xDC00 || Unit(text[i + 1]) > 0xDFFF) return true;
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return true;
    }
  }
  return false;
}

// The text of a line's UTF-8 bytes that are not all ASCII; false for bytes that are no UTF-8.
bool WidenUtf8(const char* bytes, size_t length, std::wstring* text) {
  const int size = static_cast<int>(length);
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes, size, nullptr, 0);
  if (n <= 0) return false;
  text->resize(static_cast<size_t>(n));
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes, size, &(*text)[0], n);
  return true;
}

// Each line of UTF-8 bytes, split at CR, LF or CR LF, to visit(line, bytes, length); a line
// whose bytes are no UTF-8 is damaged. One Line is reused, so that a large file costs no
// allocation per line.
template <class Visit>
void ForEachUtf8Line(const std::string& bytes, size_t from, Visit visit) {
  Line line;
  const char* data = bytes.data();
  size_t pos = from;
  while (pos < bytes.size()) {
    size_t end = pos;
    unsigned seen = 0;
    while (end < bytes.size() && data[end] != '\r' && data[end] != '\n') seen |= Unit(data[end++]);
    line.ascii = nullptr;
    line.damaged = false;
    if (seen < 0x80) {
      line.ascii = data + pos;
      line.asciiLength = end - pos;
    } else {
      line.text.clear();
      line.damaged = !WidenUtf8(data + pos, end - pos, &line.text);
    }
    visit(line, data + pos, end - pos);
    if (end + 1 < bytes.size() && data[end] == '\r' && data[end + 1] == '\n') ++end;
    pos = end + 1;
  }
}

// Each line of UTF-16 code units in either byte order to visit(line, nullptr, 0); a byte left
// over is a damaged line.
template <class Visit>
void ForEachUtf16Line(const std::string& bytes, size_t from, bool bigEndian, Visit visit) {
  std::wstring text;
  text.reserve((bytes.size() - from) / 2);
  for (size_t i = from; i + 1 < bytes.size(); i += 2) {
    const unsigned char a = static_cast<unsigned char>(bytes[i]);
    const unsigned char b = static_cast<unsigned char>(bytes[i + 1]);
    text.push_back(static_cast<wchar_t>(bigEndian ? (a << 8) | b : (b << 8) | a));
  }
  Line line;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = pos;
    while (end < text.size() && !IsBreak(text[end])) ++end;
    line.text.assign(text, pos, end - pos);
    visit(line, nullptr, 0);
    if (end + 1 < text.size() && text[end] == L'\r' && text[end + 1] == L'\n') ++end;
    pos = end + 1;
  }
  if ((bytes.size() - from) % 2 != 0) {
    line.text.clear();
    line.damaged = true;
    visit(line, nullptr, 0);
  }
}

// Each line of the file, in its encoding, to visit(line, utf8 bytes or null, length).
template <class Visit>
void ForEachLine(const std::string& bytes, Visit visit) {
  auto starts = [&bytes](const char* mark, size_t length) {
    return bytes.size() >= length && bytes.compare(0, length, mark, length) == 0;
  };
  if (starts("\xFF\xFE", 2)) return ForEachUtf16Line(bytes, 2, false, visit);
  if (starts("\xFE\xFF", 2)) return ForEachUtf16Line(bytes, 2, true, visit);
  ForEachUtf8Line(bytes, starts("\xEF\xBB\xBF", 3) ? 3 : 0, visit);
}

enum class Kind { kDamaged, kBlank, kSection, kSetting };

template <class Char>
bool IsBlankOrComment(const Char* text, size_t length, size_t from) {
  while (from < length && IsBlank(text[from])) ++from;
  return from >= length || text[from] == ';' || text[from] == '#';
}

template <class Char>
size_t Find(const Char* text, size_t length, size_t from, Char c) {
  while (from < length && text[from] != c) ++from;
  return from;
}

// What a line is, by the settings' grammar.
template <class Char>
Kind KindOf(const Char* text, size_t length) {
  if (HasBadCharacter(text, length)) return Kind::kDamaged;
  size_t first = 0;
  while (first < length && IsBlank(text[first])) ++first;
  if (IsBlankOrComment(text, length, first)) return Kind::kBlank;
  if (text[first] == '[') {
    const size_t close = Find(text, length, first + 1, Char(']'));
    if (close == length || !IsBlankOrComment(text, length, close + 1)) return Kind::kDamaged;
    for (size_t i = first + 1; i < close; ++i) {
      if (!IsBlank(text[i])) return Kind::kSection;
    }
    return Kind::kDamaged;  // no name
  }
  const size_t equals = Find(text, length, first, Char('='));
  if (equals == length || equals == first) return Kind::kDamaged;
  return Kind::kSetting;
}

template <class Char>
bool MayHaveNamedSection(const Char* text, size_t length) {
  return Find(text, length, 0, Char('[')) < length || Find(text, length, 0, Char(']')) < length;
}

unsigned FoldAscii(unsigned c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

// Whether a section line names one of the sections, as the settings compare names: blanks
// around the name aside, ASCII letters in either case.
template <class Char>
bool NamesOneOf(const Char* line, size_t length, const std::vector<std::wstring>& sections) {
  size_t first = Find(line, length, 0, Char('[')) + 1;
  size_t last = Find(line, length, first, Char(']'));
  while (first < last && IsBlank(line[first])) ++first;
  while (last > first && IsBlank(line[last - 1])) --last;
  for (const std::wstring& name : sections) {
    if (name.size() != last - first) continue;
    size_t i = 0;
    while (i < name.size() && FoldAscii(name[i]) == FoldAscii(Unit(line[first + i]))) ++i;
    if (i == name.size()) return true;
  }
  return false;
}

std::string ToUtf8(const std::wstring& text) {
  if (text.empty()) return std::string();
  const int length = static_cast<int>(text.size());
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, text.data(), length, &bytes[0], n, nullptr, nullptr);
  return bytes;
}

bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring Numbered(const std::wstring& bad, int n) { return bad + L"." + std::to_wstring(n); }

}  // namespace

bool DecodeSettings(const std::string& bytes, CSimpleIniW* settings,
                    const std::vector<std::wstring>* ownSections, std::string* others) {
  settings->Reset();
  const bool split = ownSections != nullptr && !ownSections->empty() && others != nullptr;
  bool damaged = false;
  bool sectionLost = false;
  // Lines before any section belong to no section of the program's.
  bool own = !split;
  // The good lines as UTF-8: a UTF-8 file's own bytes, a UTF-16 file's lines converted.
  std::string kept;
  kept.reserve(split ? 0 : bytes.size() + 2);
  if (split) others->reserve(others->size() + bytes.size() + 2);
  ForEachLine(bytes, [&](const Line& line, const char* utf8, size_t length) {
    const Kind kind =
        line.damaged ? Kind::kDamaged
                     : line.Apply([](const auto* text, size_t n) { return KindOf(text, n); });
    if (kind == Kind::kDamaged) {
      damaged = true;
      if (line.damaged ||
          line.Apply([](const auto* text, size_t n) { return MayHaveNamedSection(text, n); })) {
        sectionLost = true;
      }
      return;
    }
    if (kind == Kind::kSection) {
      sectionLost = false;
      if (split) {
        own = line.Apply(
            [&](const auto* text, size_t n) { return NamesOneOf(text, n, *ownSections); });
      }
    }
    if (kind == Kind::kSetting && sectionLost) return;
    std::string& to = own ? kept : *others;
    if (utf8 != nullptr) {
      to.append(utf8, length);
    } else {
      to += ToUtf8(line.text);
    }
    to += "\r\n";
  });
  if (settings->LoadData(kept.data(), kept.size()) < 0) {
    settings->Reset();
    return false;
  }
  return !damaged;
}

std::wstring SetFileAside(const std::wstring& path) {
  const std::wstring bad = path + L".bad";
  if (Exists(bad)) {
    int free = 1;
    while (free <= kMostKeptAside && Exists(Numbered(bad, free))) ++free;
    if (free > kMostKeptAside) return std::wstring();
    for (int n = free; n > 1; --n) {
      if (!MoveFileW(Numbered(bad, n - 1).c_str(), Numbered(bad, n).c_str())) return std::wstring();
    }
    if (!MoveFileW(bad.c_str(), Numbered(bad, 1).c_str())) return std::wstring();
  }
  return MoveFileW(path.c_str(), bad.c_str()) ? bad : std::wstring();
}

void SettingsFile::Forget() {
  m_others.clear();
  m_known = false;
  m_knownOwn.clear();
}

SettingsFile::Reading SettingsFile::Read(CSimpleIniW* settings, std::string* others,
                                         std::string* own) const {
  settings->Reset();
  others->clear();
  std::string bytes;
  FileReadError error = FileReadError::kNone;
  if (!ReadSmallFile(m_path, kMaxBytes, &bytes, &error)) {
    switch (error) {
      case FileReadError::kMissing: return Reading::kMissing;
      case FileReadError::kHeld: return Reading::kHeld;
      default: return Reading::kBad;
    }
  }
  const bool whole = DecodeSettings(bytes, settings, &m_ownSections, others);
  // What a save of the settings read would write must be a file the next Load reads whole,
  // with room left for the program's own settings: else nothing is read.
  if (settings->Save(*own, false) < 0 || others->size() > kMaxOtherBytes ||
      others->size() + own->size() > kMaxBytes) {
    settings->Reset();
    others->clear();
    return Reading::kBad;
  }
  return whole ? Reading::kWhole : Reading::kBad;
}

bool SettingsFile::SetAside() {
  const std::wstring aside = SetFileAside(m_path);
  if (aside.empty()) return false;
  m_setAside = aside;
  // No file is there now: the next Save writes one.
  m_known = false;
  m_knownOwn.clear();
  return true;
}

SettingsFile::Outcome SettingsFile::Load(CSimpleIniW* settings) {
  // Decided once, at the start's reading; any later one only reads.
  if (m_loaded) return Reread(settings);
  m_loaded = true;
  Forget();
  if (m_path.empty()) {
    settings->Reset();
    return Outcome::kMissing;
  }
  TakeLeftovers();
  std::string own;
  switch (Read(settings, &m_others, &own)) {
    case Reading::kWhole:
      m_writable = true;
      m_knownOwn.swap(own);
      m_known = true;
      return Outcome::kRead;
    case Reading::kMissing:
      m_writable = true;
      return Outcome::kMissing;
    case Reading::kHeld:
      // Another program's file, for now: nothing of it is known, so nothing is written over it.
      return Outcome::kLeft;
    case Reading::kBad:
      break;
  }
  m_writable = SetAside();
  return m_writable ? Outcome::kSetAside : Outcome::kLeft;
}

SettingsFile::Outcome SettingsFile::Reread(CSimpleIniW* settings) {
  if (m_path.empty()) {
    settings->Reset();
    return Outcome::kMissing;
  }
  std::string others;
  std::string own;
  switch (Read(settings, &others, &own)) {
    case Reading::kWhole: return Outcome::kRead;
    case Reading::kMissing: return Outcome::kMissing;
    case Reading::kHeld: return Outcome::kLeft;
    case Reading::kBad: break;
  }
  // A file the program may not write is not touched either.
  return m_writable && SetAside() ? Outcome::kSetAside : Outcome::kLeft;
}

bool SettingsFile::Fail(SaveFailure failure, unsigned long error) {
  m_saveFailure = failure;
  m_saveError = error;
  return false;
}

bool SettingsFile::Save(const CSimpleIniW& settings) {
  m_saveFailure = SaveFailure::kNone;
  m_saveError = 0;
  if (m_path.empty() || !m_writable) return Fail(SaveFailure::kNotWritable);
  std::string own;
  if (settings.Save(own, false) < 0) return Fail(SaveFailure::kWrite, ERROR_NOT_ENOUGH_MEMORY);
  if (m_known && own == m_knownOwn) return true;
  // A file the next start would not read is not written: the one there stays.
  if (m_others.size() + own.size() > kMaxBytes) return Fail(SaveFailure::kTooLarge);
  unsigned long error = 0;
  if (!ReplaceFileWith(m_path, m_others + own, TemporaryName::kFixedFirst, &error)) {
    return Fail(SaveFailure::kWrite, error);
  }
  m_knownOwn.swap(own);
  m_known = true;
  return true;
}

namespace {

bool IsMissing(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES &&
         GetLastError() == ERROR_FILE_NOT_FOUND;
}

// Whether a leftover holds a whole save: settings that read without damage and end with the line
// break every save ends with (a save cut off while writing ends where it stopped).
bool IsWholeSave(const std::wstring& leftover, size_t maxBytes) {
  std::string bytes;
  CSimpleIniW scratch(true);
  return ReadSmallFile(leftover, maxBytes, &bytes) && !bytes.empty() && bytes.back() == '\n' &&
         DecodeSettings(bytes, &scratch);
}

ULONGLONG LastWriteOf(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  return (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32) |
         data.ftLastWriteTime.dwLowDateTime;
}

// The newest of the leftovers that holds a whole save, or empty.
std::wstring NewestWholeSave(const std::vector<std::wstring>& leftovers, size_t maxBytes) {
  std::wstring newest;
  ULONGLONG newestTime = 0;
  for (const std::wstring& leftover : leftovers) {
    const ULONGLONG time = LastWriteOf(leftover);
    if ((newest.empty() || time > newestTime) && IsWholeSave(leftover, maxBytes)) {
      newest = leftover;
      newestTime = time;
    }
  }
  return newest;
}

// Renames a leftover to the file it was to replace, cleared of read-only first (read-only, the
// file would keep every later save from replacing it). One that cannot be cleared is taken all
// the same: it is the only copy of the settings, and a save it then refuses is told to the user.
bool MakeFileOf(const std::wstring& leftover, const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(leftover.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    SetFileAttributesW(leftover.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  }
  return MoveFileW(leftover.c_str(), path.c_str()) != FALSE;
}

}  // namespace

void SettingsFile::TakeLeftovers() {
  const std::vector<std::wstring> leftovers = ReplacementsOf(m_path);
  if (leftovers.empty()) return;
  if (IsMissing(m_path)) {
    const std::wstring whole = NewestWholeSave(leftovers, kMaxBytes);
    if (!whole.empty() && MakeFileOf(whole, m_path)) m_takenLeftover = whole;
  }
  for (const std::wstring& leftover : leftovers) {
    if (leftover != m_takenLeftover) RemoveLeftover(leftover);
  }
}
