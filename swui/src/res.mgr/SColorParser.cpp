#include "res.mgr/SColorParser.h"

#include <cwchar>

#include "core/SAttrParse.h"

namespace SWUI {

namespace {

int Clamp(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

bool StartsWith(LPCWSTR text, LPCWSTR prefix) {
  return wcsncmp(text, prefix, wcslen(prefix)) == 0;
}

int HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  return -1;
}

// The components after '#' (lower case): up to four, each one or two hexadecimal digits;
// answers how many were read.
int HexComponents(LPCWSTR text, int* out) {
  int count = 0;
  for (; count < 4 && HexDigit(*text) >= 0; ++count) {
    out[count] = HexDigit(*text++);
    if (HexDigit(*text) >= 0) out[count] = out[count] * 16 + HexDigit(*text++);
  }
  return count;
}

}  // namespace

bool SColorParser::ParseValue(const SStringW& text, COLORREF& value) {
  SStringW lower(text);
  lower.MakeLower();
  LPCWSTR s = lower;
  // Red, green, blue and alpha; a component not given is 255.
  int c[4] = {255, 255, 255, 255};
  int fields = 0;
  if (s[0] == L'#') {
    fields = HexComponents(s + 1, c);
  } else if (StartsWith(s, L"rgba(")) {
    fields = SAttrParse::List(SStringW(s + 5), c, 4);
  } else if (StartsWith(s, L"rgb(")) {
    fields = SAttrParse::List(SStringW(s + 4), c, 3);
  } else {
    return false;
  }
  if (fields != 3 && fields != 4) return false;
  value = static_cast<COLORREF>(Clamp(c[3])) << 24 | static_cast<COLORREF>(Clamp(c[2])) << 16 |
          static_cast<COLORREF>(Clamp(c[1])) << 8 | static_cast<COLORREF>(Clamp(c[0]));
  return true;
}

}  // namespace SWUI
