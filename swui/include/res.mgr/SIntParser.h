// Integer definitions: the number at the start of the text, as SAttrParse::Int reads it.
#pragma once
#include "base/SString.h"
#include "core/SAttrParse.h"

namespace SWUI {

class SIntParser {
 public:
  static bool ParseValue(const SStringW& text, int& value) {
    value = SAttrParse::Int(text);
    return true;
  }
};

}  // namespace SWUI
