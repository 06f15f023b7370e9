/*
 * Turns each backslash-n pair in resource text into a newline; every other character, lone
 * backslashes included, is copied unchanged.
 */
#include "core/SLineBreaks.h"

namespace SWUI {

SStringW SLineBreaks::FromResource(const SStringW& text) {
  if (text.Find(L"\\n") < 0) return text;
  SStringW out;
  for (int i = 0, n = text.GetLength(); i < n; ++i) {
    if (text[i] == L'\\' && i + 1 < n && text[i + 1] == L'n') {
      out += L'\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace SWUI
