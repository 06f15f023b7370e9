// The tab control by pixels: tab states, separators, the frame, icons, the focus rectangle,
// where the tab text goes, and the normal text colour its pages inherit.
#include <doctest/doctest.h>

#include <cstdlib>
#include <string>

#include "TabRig.h"

using namespace SWUI;

namespace {

// True only when each of the three low bytes is below 0x80; the top byte is ignored.
bool IsDark(DWORD pixel) {
  return (pixel & 0xFF) < 0x80 && ((pixel >> 8) & 0xFF) < 0x80 && ((pixel >> 16) & 0xFF) < 0x80;
}

// The top byte is masked off; only an exact 0xFF0000 in the three low bytes counts.
bool IsRed(DWORD pixel) { return (pixel & 0xFFFFFF) == 0xFF0000; }

// The colour of the default focus rectangle's dots (between white ones).
bool IsFocusDot(DWORD pixel) { return (pixel & 0xFFFFFF) == 0x000000; }

// The bounding box of the dark pixels of a rectangle; empty when there are none.
RECT DarkBox(const TabRig& rig, const RECT& rc) {
  // The box starts inverted, its left at rc.right and its right at rc.left, so the first dark
  // pixel sets all four edges; with none, right stays at or below left.
  RECT box = {rc.right, rc.bottom, rc.left, rc.top};
  for (int y = rc.top; y < rc.bottom; ++y) {
    for (int x = rc.left; x < rc.right; ++x) {
      if (!IsDark(rig.Pixel(x, y))) continue;
      if (x < box.left) box.left = x;
      if (y < box.top) box.top = y;
      // Right and bottom are exclusive, hence x + 1 and y + 1.
      if (x + 1 > box.right) box.right = x + 1;
      if (y + 1 > box.bottom) box.bottom = y + 1;
    }
  }
  return box;
}

}  // namespace

// Tabs are 50 wide with 5-pixel gaps from x 10, so tab 0 spans 10..60, tab 1 65..115 and tab 2
// 120..170; tab 0 is selected from the start.
TEST_CASE("tabs are drawn selected, hovered or normal; the selected one stays selected") {
  TabRig rig;
  rig.Load(
      L"<root><tabctrl name='tab' pos='0,0,-0,-0' tabSize='50,20' tabInterSize='5' tabPos='10' "
      L"tabSkin='t.tab'>"
      L"<page/><page/><page/><page/><page/><page/><page/></tabctrl></root>");
  STabCtrl* tab = rig.Tab();
  // x 130 falls in tab 2 (120..170), so only that tab should take the hover look.
  tab->SSendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(130, 10));
  rig.Paint();
  rig.render.SavePng(L"tabctrl_states", 2);
  CHECK(rig.Pixel(12, 2) == kTabSelected);
  CHECK(rig.Pixel(67, 2) == kTabGrey);
  CHECK(rig.Pixel(122, 2) == kTabHover);
  CHECK(rig.Pixel(62, 2) == kWhite);     // the gap, without a separator skin
  // Tab 5 starts at 10 + 5 × 55 = 285, so x 299 is inside it even though it would end at 335, past
  // the strip.
  CHECK(rig.Pixel(299, 2) == kTabGrey);  // the sixth tab, cut at the strip's end
  CHECK(rig.Pixel(150, 100) == kWhite);  // the page area: nothing of the strip
  // Moving onto the selected tab 0 drops tab 2's hover, and tab 0 keeps its selected look rather
  // than turning to hover.
  tab->SSendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, 10));
  rig.Paint();
  CHECK(rig.Pixel(12, 2) == kTabSelected);
  CHECK(rig.Pixel(122, 2) == kTabGrey);
}

// In each case the strip starts at 10 with 50-pixel tabs and 5-pixel gaps, so the gap after the
// first tab is 60..65 across or down.
TEST_CASE("separators fill the gaps after the first tab, across or down the strip; the frame") {
  struct Case {
    const wchar_t* align;
    POINT gapBefore;  // before the first tab
    POINT gapAfter;   // between the first and the second
  } cases[] = {{L"top", {5, 10}, {62, 10}}, {L"left", {25, 5}, {25, 32}}};
  for (const Case& c : cases) {
    CAPTURE(std::wstring(c.align));
    TabRig rig;
    rig.Load(
        (std::wstring(L"<root><tabctrl name='tab' pos='0,0,-0,-0' tabSize='50,20' tabInterSize='5' "
                      L"tabPos='10' tabSkin='t.tab' tabInterSkin='t.sep' "
                      L"frameSkin='t.frame' tabAlign='") +
         c.align + L"'><page/><page/></tabctrl></root>")
            .c_str());
    rig.Paint();
    rig.render.SavePng(std::wstring(L"tabctrl_separators_") + c.align, 2);
    // The space before tabPos gets no separator: separators go only between tabs.
    CHECK(rig.Pixel(c.gapBefore.x, c.gapBefore.y) == kWhite);
    CHECK(rig.Pixel(c.gapAfter.x, c.gapAfter.y) == kSepColour);
    // Both the middle and the bottom-right corner of the page area show the frame skin.
    CHECK(rig.Pixel(150, 100) == kFrameColour);
    CHECK(rig.Pixel(299, 199) == kFrameColour);
  }
}

// Tabs are 50 by 30 with no offset or gaps, so tab i spans 50i..50i+50; the icon box is 24 by 24
// from (4, 3).
TEST_CASE("icons by the page's index or its own position; an index past the skin draws nothing") {
  TabRig rig;
  rig.Load(
      L"<root><tabctrl name='tab' pos='0,0,-0,-0' tabSize='50,30' tabSkin='t.tab' "
      L"iconSkin='_skin.sys.tab.page' "
      L"icon-x='4' icon-y='3'><page iconIndex='5'/><page/><page iconIndex='0'/>"
      L"<page iconIndex='-2'/></tabctrl></root>");
  STabCtrl* tab = rig.Tab();
  // Tab 3 is made current, so it is the one drawn with the selected skin.
  tab->SetCurSel(3);
  rig.Paint();
  rig.render.SavePng(L"tabctrl_icons", 2);
  const DWORD skin[] = {kTabGrey, kTabGrey, kTabGrey, kTabSelected};
  for (int i = 0; i < 4; ++i) {
    CAPTURE(i);
    const RECT whole = {50 * i, 0, 50 * i + 50, 30};
    const RECT icon = {50 * i + 4, 3, 50 * i + 28, 27};
    const RECT beside = {50 * i, 0, 50 * i + 4, 30};
    const int skinPixels = rig.render.CountEqual(whole, skin[i]);
    // Only pages 1 (no index, so its position) and 2 (index 0) get icons; index 5 and index -2
    // draw none.
    const bool drawn = i == 1 || i == 2;
    // A tab without an icon keeps all 1500 pixels in its skin's colour; a drawn icon replaces some
    // of them.
    CHECK((skinPixels == 50 * 30) == !drawn);
    // The 4-pixel column left of icon-x is never covered, whether or not an icon is drawn.
    CHECK(rig.render.CountEqual(beside, skin[i]) == 4 * 30);
    if (drawn) CHECK(rig.render.CountEqual(icon, skin[i]) < 24 * 24);
  }
}

TEST_CASE("the focused control outlines its current tab") {
  TabRig rig;
  rig.Load(
      L"<root><tabctrl name='tab' pos='0,0,-0,-0' tabSize='50,20' tabPos='10' "
      L"tabSkin='t.tab'><page/><page/>"
      L"</tabctrl></root>");
  STabCtrl* tab = rig.Tab();
  // Tab 0 spans x 10..60 and y 0..20; shrinking it by 2 twice gives 14..56, with the top edge at y
  // 4.
  const RECT outline = {14, 4, 56, 5};  // the tab less 2, less 2 again, top edge
  rig.Paint();
  // Without focus, no dotted outline is drawn.
  CHECK(rig.render.CountIn(outline, IsFocusDot) == 0);
  tab->SetFocus();
  rig.Paint();
  rig.render.SavePng(L"tabctrl_focus", 4);
  // The outline is dotted, black between white, so only part of the 42 pixels are black; 10 is a
  // lower bound.
  CHECK(rig.render.CountIn(outline, IsFocusDot) >= 10);
}

TEST_CASE("tab text: at both offsets, along one, or aligned by the style; vertical text") {
  struct Case {
    const wchar_t* attrs;
    // The ranges allow for the glyphs' side bearings: the ink starts a pixel or two past the
    // offset.
    int left0, left1;  // the text's left edge range, or -1: centred
    int top0, top1;    // its top edge range, or -1: centred
    bool tall;
  } cases[] = {
      {L"", -1, -1, -1, -1, false},
      {L"text-x='0' text-y='0'", -1, -1, -1, -1, false},
      {L"text-x='6' text-y='5'", 6, 8, 5, 9, false},
      {L"text-x='0.5' text-y='14'", -1, -1, 14, 18, false},
      {L"text-x='6' text-y='-1'", 6, 8, -1, -1, false},
      {L"textDir='vert'", -1, -1, -1, -1, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    CAPTURE(std::wstring(c.attrs));
    TabRig rig;
    rig.Load(std::wstring(L"<root><tabctrl name='tab' pos='0,0,-0,-0' tabSize='100,100' "
                          L"tabSkin='t.tab' ") +
             c.attrs + L"><page title='ABCD'/></tabctrl></root>");
    rig.Paint();
    rig.render.SavePng(L"tabctrl_text_" + std::to_wstring(n++), 2);
    // A single 100 by 100 tab holds the title, so its middle is at (50, 50).
    const RECT box = DarkBox(rig, RECT{0, 0, 100, 100});
    REQUIRE(box.right > box.left);
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    if (c.left0 < 0) {
      // The ink's box counts as centred when its midpoint, with integer division, is within 3
      // pixels of the tab's middle.
      CHECK(std::abs((box.left + box.right) / 2 - 50) <= 3);
    } else {
      CHECK(box.left >= c.left0);
      CHECK(box.left <= c.left1);
    }
    if (c.top0 < 0) {
      CHECK(std::abs((box.top + box.bottom) / 2 - 50) <= 3);
    } else {
      CHECK(box.top >= c.top0);
      CHECK(box.top <= c.top1);
    }
    // Horizontal "ABCD" is wider than tall; vertical text swaps that, which is all that tall
    // checks.
    CHECK((height > width) == c.tall);
  }
}

// Normal text is black and both pushed and hover text are red, so any red ink would mean the page
// took the control's current state.
TEST_CASE("pages inherit the normal text colour whatever the control's state") {
  TabRig rig;
  rig.Load(
      L"<root><tabctrl name='tab' pos='0,0,-0,-0' tabSize='50,20' colorText='#000000' "
      L"colorTextPush='#ff0000' "
      L"colorTextHover='#ff0000'><page><window pos='0,0,@300,@40' text='Hello world'/></page>"
      L"</tabctrl></root>");
  STabCtrl* tab = rig.Tab();
  // The press lands in the page area, below the 20-pixel strip.
  tab->SSendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(150, 100));  // pushed, holding the capture
  REQUIRE(tab->GetStateIndex() == 2);
  rig.Paint();
  // The child window sits on the page, which starts below the 20-pixel strip, so its text lies
  // within y 20..60.
  const RECT text = {0, 20, 300, 60};
  CHECK(rig.render.CountIn(text, IsDark) > 0);
  CHECK(rig.render.CountIn(text, IsRed) == 0);
}
