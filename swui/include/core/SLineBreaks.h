// Line breaks in the texts the program ships: a layout or a translation file writes a line
// break as the two characters backslash and n, which become a line feed as the text is read.
// A text the program makes at run time (a path in a message, a name the user typed) keeps its
// characters as they are: "C:\users\nobody" is no line break.
#pragma once
#include "base/SString.h"

namespace SWUI {

class SLineBreaks {
 public:
  // The text with each backslash-n a line feed.
  static SStringW FromResource(const SStringW& text);
};

}  // namespace SWUI
