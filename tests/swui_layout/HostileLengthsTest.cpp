// The three layouts given lengths past int (sizes, centre and sibling offsets, offsets by a
// fraction of the size, extends, intervals): every coordinate stops at the end of int it
// passes, so no child wraps round to the other side or turns inside out.
#include <doctest/doctest.h>

#include <climits>
#include <string>
#include <vector>

#include "FakeElement.h"
#include "LayoutTestUtil.h"
#include "layout/SGridLayout.h"
#include "layout/SHBox.h"
#include "layout/SwuiLayout.h"

using namespace SWUI;

namespace {

// The parent's layout rectangle: 200 x 100 at (10, 20).
const RECT kLayoutRect{10, 20, 210, 120};

enum Kind { Anchor, HBox, Grid };

ILayout* NewLayout(Kind kind) {
  if (kind == Anchor) return new SwuiLayout;
  if (kind == HBox) return new SHBox;
  return new SGridLayout;
}

struct Case {
  const char* name;
  Kind kind;
  const wchar_t* layoutAttributes;
  std::vector<const wchar_t*> children;  // each wants 10 x 10
  std::vector<RECT> expected;
};

const Case kCases[] = {
    {"a size of INT_MAX", Anchor, L"", {L"pos=0,0,@2147483647,@2147483647"},
     {{10, 20, INT_MAX, INT_MAX}}},
    {"INT_MAX right of the centre", Anchor, L"", {L"pos=|2147483647,0"},
     {{INT_MAX, 20, INT_MAX, 30}}},
    {"INT_MAX right of a sibling", Anchor, L"", {L"pos=50,0", L"pos=[2147483647,0"},
     {{60, 20, 70, 30}, {INT_MAX, 20, INT_MAX, 30}}},
    {"an offset of 30 million widths", Anchor, L"", {L"pos=0,0;size=100,10;offset=30000000,0"},
     {{INT_MAX, 20, INT_MAX, 30}}},
    {"extends of INT_MAX fill the slot, the next slot starts past int", HBox, L"",
     {L"width=10;extend=2147483647", L""},
     {{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {INT_MAX, 20, INT_MAX, 30}}},
    {"an interval of INT_MAX", Grid, L"columnCount=2;xInterval=2147483647", {L"", L""},
     {{10, 20, 20, 30}, {INT_MAX, 20, INT_MAX, 30}}},
};

}  // namespace

TEST_CASE("lengths past int stop at its ends: no child wraps or turns inside out") {
  for (const Case& c : kCases) {
    CAPTURE(std::string(c.name));
    FakeElement root(NewLayout(c.kind), kLayoutRect);
    CHECK(ApplyAttributes(root.Layout(), c.layoutAttributes) != E_FAIL);
    for (const wchar_t* attributes : c.children) root.AddChild(attributes, SIZE{10, 10});
    root.RunLayout();
    for (size_t i = 0; i < c.expected.size(); ++i) {
      CAPTURE(i);
      CHECK(root.Child(i).rect == c.expected[i]);
    }
    const SIZE measured = root.Measure(-1, -1);
    CHECK(measured.cx >= 0);
    CHECK(measured.cy >= 0);
  }
}
