// How attribute texts are read, one reader for each kind of value, so that every class reads
// its attributes alike. Names compare without regard to case.
//
// Booleans: false only for exactly "0" (Bool); NonZero and BoolOrFalseWord are the two other
// readings some attributes have (see each).
//
// Numbers: after any blanks, an optional sign, then "0x" (or "0X") and hexadecimal digits, or
// decimal digits (a float may add a fraction and an exponent). What follows the number is its
// tail, ignored unless the caller asks for the whole text. Hexadecimal digits are the bits of a
// 32-bit word for an integer ("0xFFFFFFFF" is -1, as for a flag word) and a magnitude for a
// float. A number beyond its type stops at the end of the range: a decimal integer at INT_MIN or
// INT_MAX, a hexadecimal one at 0xFFFFFFFF, a float at -FLT_MAX or FLT_MAX. "inf" and "nan" are
// no number.
//
// Colours and sizes are read by ParseNamedColor and GetNamedDimension (res.mgr/
// SNamedValueGetters.h), skins by SControlSkin::Assign (or Find), fonts by SFontPool::GetFont.
#pragma once
#include <windows.h>

#include <pugixml.hpp>

#include "base/SString.h"

namespace SWUI {

class SAttrParse {
 public:
  // Whether what follows a number may be anything (kTailIgnored) or only blanks (kWholeText).
  enum Tail { kTailIgnored, kWholeText };

  static bool IsName(const SStringW& name, LPCWSTR attr) { return name.CompareNoCase(attr) == 0; }
  static BOOL Bool(const SStringW& value) { return value != L"0"; }
  // An on/off attribute that is read as a number: on for an integer other than 0, so that a
  // word ("true") is off.
  static bool NonZero(const SStringW& value) { return Int(value) != 0; }
  // A boolean that also knows the word: off for "0" and for "false" (compared with case).
  static bool BoolOrFalseWord(const SStringW& value) {
    return value != L"0" && value != L"false";
  }

  // The integer the text starts with; 0 when it starts with no number.
  static int Int(const SStringW& value);
  // The float the text starts with (or that the whole text is): false, out unchanged, when
  // there is none.
  static bool Float(const SStringW& value, float* out, Tail tail = kTailIgnored);
  // A list of numbers separated by commas ("1,2,3"), blanks allowed around each: reads items
  // from the start into out, at most `capacity`, and stops at the first that is no number.
  // Answers how many it read; with kWholeText, -1 when anything but blanks follows the last
  // item read (out may hold some items then).
  static int List(const SStringW& value, int* out, int capacity, Tail tail = kTailIgnored);
  static int List(const SStringW& value, float* out, int capacity, Tail tail = kTailIgnored);

  // An attribute read straight from an XML node (its name in any case): what the reader of its
  // kind gives when the node has it, else `fallback`.
  static int Int(const pugi::xml_node& node, LPCWSTR name, int fallback);
  static bool Bool(const pugi::xml_node& node, LPCWSTR name, bool fallback);
};

}  // namespace SWUI
