#include <doctest/doctest.h>

#include <pugixml.hpp>

#include <cfloat>
#include <climits>
#include <string>
#include <vector>

#include "core/SAttrParse.h"

using namespace SWUI;

// Each kind of value has one reading, whichever class reads it; the rows pin where the
// readings part ("true", "false", "", a hexadecimal zero, a number with a tail).
TEST_CASE("attribute values read by kind") {
  struct Row {
    LPCWSTR text;
    bool boolean;  // false only for exactly "0"
    bool nonZero;  // an integer other than 0
    bool word;     // false for "0" and "false"
    int integer;
  };
  const Row rows[] = {
      {L"0", false, false, false, 0},
      {L"1", true, true, true, 1},
      {L"", true, false, true, 0},
      {L"true", true, false, true, 0},
      {L"false", true, false, false, 0},
      {L"FALSE", true, false, true, 0},
      {L"00", true, false, true, 0},
      {L"0x0", true, false, true, 0},
      {L"0x1A", true, true, true, 26},
      {L"-3", true, true, true, -3},
      {L"12px", true, true, true, 12},
      {L" 7", true, true, true, 7},
      {L"x", true, false, true, 0},
  };
  for (const Row& row : rows) {
    CAPTURE(std::wstring(row.text));
    const SStringW text(row.text);
    CHECK((SAttrParse::Bool(text) != FALSE) == row.boolean);
    CHECK(SAttrParse::NonZero(text) == row.nonZero);
    CHECK(SAttrParse::BoolOrFalseWord(text) == row.word);
    CHECK(SAttrParse::Int(text) == row.integer);
  }
}

// Signs apply to hexadecimal as to decimal; hexadecimal digits are the bits of a 32-bit word;
// a number too large stops at the end of its range instead of wrapping.
TEST_CASE("integers: hexadecimal, signs and overflow") {
  struct Row {
    LPCWSTR text;
    int value;
  };
  const Row rows[] = {
      {L"0x10", 16},
      {L"0X10", 16},
      {L"-0x10", -16},
      {L"+0x10", 16},
      {L"+5", 5},
      {L"\t-7 ", -7},
      {L"- 7", 0},
      {L"0xg", 0},
      {L"0x7fffffff", INT_MAX},
      {L"0x80000000", INT_MIN},
      {L"0xFFFFFFFF", -1},
      {L"0x100000000", -1},
      {L"2147483647", INT_MAX},
      {L"2147483648", INT_MAX},
      {L"99999999999999999999", INT_MAX},
      {L"-2147483648", INT_MIN},
      {L"-2147483649", INT_MIN},
      {L"-99999999999999999999", INT_MIN},
  };
  for (const Row& row : rows) {
    CAPTURE(std::wstring(row.text));
    CHECK(SAttrParse::Int(SStringW(row.text)) == row.value);
  }
}

TEST_CASE("floats: a tail, hexadecimal, the ends of the range and no number") {
  struct Row {
    LPCWSTR text;
    bool read;    // a number starts the text
    bool whole;   // the number is the whole text, blanks aside
    float value;  // when read
  };
  const Row rows[] = {
      {L"1.5", true, true, 1.5f},
      {L" -2.25 ", true, true, -2.25f},
      {L".5", true, true, 0.5f},
      {L"1e2", true, true, 100.0f},
      {L"12.5%", true, false, 12.5f},
      {L"0x10", true, true, 16.0f},
      {L"-0x10", true, true, -16.0f},
      {L"0xFFFFFFFF", true, true, 4294967295.0f},
      {L"1e39", true, true, FLT_MAX},
      {L"-1e999", true, true, -FLT_MAX},
      {L"", false, false, 0.0f},
      {L".", false, false, 0.0f},
      {L"abc", false, false, 0.0f},
      {L"inf", false, false, 0.0f},
      {L"-infinity", false, false, 0.0f},
      {L"nan", false, false, 0.0f},
  };
  for (const Row& row : rows) {
    CAPTURE(std::wstring(row.text));
    const SStringW text(row.text);
    float got = 7.0f;
    CHECK(SAttrParse::Float(text, &got) == row.read);
    CHECK(got == (row.read ? row.value : 7.0f));  // unchanged when there is no number
    float whole = 7.0f;
    CHECK(SAttrParse::Float(text, &whole, SAttrParse::kWholeText) == row.whole);
    CHECK(whole == (row.whole ? row.value : 7.0f));
  }
}

TEST_CASE("lists of numbers: items read from the start, the tail by the caller's rule") {
  struct Row {
    LPCWSTR text;
    int capacity;
    int read;   // items read, the tail ignored
    int whole;  // the answer when the whole text must be the list
    std::vector<int> items;
  };
  const Row rows[] = {
      {L"1,2,3,4", 4, 4, 4, {1, 2, 3, 4}},
      {L" 1 , 2 ,3 ", 4, 3, 3, {1, 2, 3}},
      {L"0x10,-2", 2, 2, 2, {16, -2}},
      {L"1,2,3", 2, 2, -1, {1, 2}},
      {L"3,4px", 2, 2, -1, {3, 4}},
      {L"1,x,3", 3, 1, -1, {1}},
      {L"1,", 2, 1, -1, {1}},
      {L"1 2", 2, 1, -1, {1}},
      {L"", 2, 0, 0, {}},
      {L"a", 2, 0, -1, {}},
  };
  for (const Row& row : rows) {
    CAPTURE(std::wstring(row.text));
    const SStringW text(row.text);
    int items[5] = {-9, -9, -9, -9, -9};
    CHECK(SAttrParse::List(text, items, row.capacity) == row.read);
    CHECK(std::vector<int>(items, items + row.read) == row.items);
    CHECK(items[row.read] == -9);  // nothing written past the items read
    CHECK(SAttrParse::List(text, items, row.capacity, SAttrParse::kWholeText) == row.whole);
  }
  float pair[2] = {0.0f, 0.0f};
  CHECK(SAttrParse::List(SStringW(L"-0.5, 1e1"), pair, 2) == 2);
  CHECK(pair[0] == -0.5f);
  CHECK(pair[1] == 10.0f);
  CHECK(SAttrParse::List(SStringW(L"1,inf"), pair, 2) == 1);
}

TEST_CASE("attributes read from a node: any case of the name, the fallback when absent") {
  pugi::xml_document doc;
  REQUIRE(doc.load_string(L"<item ID='0x10' Check='false' empty='' off='0'/>"));
  const pugi::xml_node node = doc.first_child();
  CHECK(SAttrParse::Int(node, L"id", -1) == 16);
  CHECK(SAttrParse::Int(node, L"icon", -1) == -1);
  CHECK(SAttrParse::Int(node, L"empty", -1) == 0);
  CHECK(SAttrParse::Bool(node, L"check", false));  // "false" is true, as every boolean reads it
  CHECK(SAttrParse::Bool(node, L"empty", false));
  CHECK_FALSE(SAttrParse::Bool(node, L"off", true));
  CHECK_FALSE(SAttrParse::Bool(node, L"radio", false));
  CHECK(SAttrParse::Bool(node, L"radio", true));
}

TEST_CASE("attribute names compare without regard to case, values with it") {
  CHECK(SAttrParse::IsName(SStringW(L"ITEMheight"), L"itemHeight"));
  CHECK_FALSE(SAttrParse::IsName(SStringW(L"itemHeight2"), L"itemHeight"));
  CHECK_FALSE(SAttrParse::IsName(SStringW(L""), L"itemHeight"));
}
