#include "core/SAttrParse.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <cwchar>
#include <cwctype>

#include "res.mgr/SXmlNoCase.h"

namespace SWUI {

namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

int HexDigit(wchar_t c) {
  if (IsDigit(c)) return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

const wchar_t* SkipBlanks(const wchar_t* p) {
  while (*p != 0 && iswspace(*p)) ++p;
  return p;
}

// The integer at p (blanks before it skipped) into *out: answers where it ends, or null, out
// unchanged, when there is none.
const wchar_t* ScanNumber(const wchar_t* p, int* out) {
  p = SkipBlanks(p);
  const bool negative = *p == L'-';
  if (*p == L'-' || *p == L'+') ++p;
  if (p[0] == L'0' && (p[1] == L'x' || p[1] == L'X') && HexDigit(p[2]) >= 0) {
    uint64_t word = 0;
    for (p += 2; HexDigit(*p) >= 0; ++p) {
      word = std::min<uint64_t>(word * 16 + HexDigit(*p), UINT32_MAX);
    }
    uint32_t bits = static_cast<uint32_t>(word);
    if (negative) bits = 0u - bits;
    *out = static_cast<int>(bits);
    return p;
  }
  if (!IsDigit(*p)) return nullptr;
  // Past INT_MAX + 1 nothing changes the result any more, whatever the sign.
  const int64_t most = int64_t{INT_MAX} + 1;
  int64_t magnitude = 0;
  for (; IsDigit(*p); ++p) magnitude = std::min<int64_t>(magnitude * 10 + (*p - L'0'), most);
  *out = static_cast<int>(std::clamp<int64_t>(negative ? -magnitude : magnitude, INT_MIN, INT_MAX));
  return p;
}

// The float at p, as ScanNumber reads an integer.
const wchar_t* ScanNumber(const wchar_t* p, float* out) {
  const wchar_t* start = SkipBlanks(p);
  if (*start == L'-' || *start == L'+') ++start;
  // wcstod also reads "inf", "infinity" and "nan", which are no number here.
  if (!IsDigit(*start) && *start != L'.') return nullptr;
  wchar_t* end = nullptr;
  const double value = wcstod(p, &end);
  if (end == p) return nullptr;
  // A number too large for a double reads as infinity: it stops at the end of the range too.
  *out = value > FLT_MAX ? FLT_MAX : (value < -FLT_MAX ? -FLT_MAX : static_cast<float>(value));
  return end;
}

template <class T>
bool ReadOne(const SStringW& value, T* out, SAttrParse::Tail tail) {
  T read{};
  const wchar_t* end = ScanNumber(value.c_str(), &read);
  if (end == nullptr) return false;
  if (tail == SAttrParse::kWholeText && *SkipBlanks(end) != 0) return false;
  *out = read;
  return true;
}

template <class T>
int ReadList(const SStringW& value, T* out, int capacity, SAttrParse::Tail tail) {
  const wchar_t* next = value.c_str();
  const wchar_t* rest = next;  // what follows the last item read
  int count = 0;
  while (count < capacity) {
    const wchar_t* end = ScanNumber(next, &out[count]);
    if (end == nullptr) break;
    ++count;
    rest = SkipBlanks(end);
    if (*rest != L',') break;
    next = rest + 1;
  }
  if (tail == SAttrParse::kWholeText && *rest != 0) return -1;
  return count;
}

}  // namespace

int SAttrParse::Int(const SStringW& value) {
  int result = 0;
  ScanNumber(value.c_str(), &result);
  return result;
}

bool SAttrParse::Float(const SStringW& value, float* out, Tail tail) {
  return ReadOne(value, out, tail);
}

int SAttrParse::List(const SStringW& value, int* out, int capacity, Tail tail) {
  return ReadList(value, out, capacity, tail);
}

int SAttrParse::List(const SStringW& value, float* out, int capacity, Tail tail) {
  return ReadList(value, out, capacity, tail);
}

int SAttrParse::Int(const pugi::xml_node& node, LPCWSTR name, int fallback) {
  const pugi::xml_attribute attr = SXmlNoCase::Attribute(node, name);
  return attr ? Int(SStringW(attr.value())) : fallback;
}

bool SAttrParse::Bool(const pugi::xml_node& node, LPCWSTR name, bool fallback) {
  const pugi::xml_attribute attr = SXmlNoCase::Attribute(node, name);
  return attr ? Bool(SStringW(attr.value())) != FALSE : fallback;
}

}  // namespace SWUI
