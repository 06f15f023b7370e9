// The panel: bar geometry, attributes, scroll information, the scroll step, the non-client
// mouse (press and repeat, thumb drags, hover and leave) and how the bars are drawn.
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "PanelRig.h"
#include "control/SPanel.h"

using namespace SWUI;

namespace {

// All four masks are set. A track of -1 is the value the tests read back when no drag is in
// progress.
SCROLLINFO Info(int min, int max, UINT page, int pos, int track = -1) {
  SCROLLINFO si = {};
  si.cbSize = sizeof(si);
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
  si.nMin = min;
  si.nMax = max;
  si.nPage = page;
  si.nPos = pos;
  si.nTrackPos = track;
  return si;
}

bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

// Rectangles are compared as "left,top,right,bottom" text, so a failed check shows all four
// values.
std::string Str(const RECT& rc) {
  return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) +
         "," + std::to_string(rc.bottom);
}

// A panel of 100 x 100 at the origin with the recording bar skin (10 px thick, arrows 10).
SPanel* LoadPanel(PanelRig& rig, const wchar_t* extra = L"") {
  // rec is a 10 px bar with 10 px arrows. flat is 8 px with no arrows. plain is a colour
  // rectangle, which the panel refuses as a bar skin.
  rig.AddSkins(L"<skin><cellsb name='rec' ideal='10'/><cellsb name='flat' ideal='8' arrows='0'/>"
               L"<colorrect name='plain' normal='#ff0000'/></skin>");
  std::wstring xml = L"<root><div name='p' pos='0,0,@100,@100' sbSkin='rec' ";
  xml += extra;
  xml += L"/></root>";
  rig.Load(xml.c_str());
  auto* panel = dynamic_cast<SPanel*>(rig.Find(L"p"));
  REQUIRE(panel != nullptr);
  return panel;
}

// The draws of one bar, as "part:state" in order.
std::vector<std::string> DrawsOf(const std::vector<SkinDraw>& draws, BOOL vertical) {
  std::vector<std::string> out;
  for (const SkinDraw& d : draws) {
    // Negative parts are dropped, and only the requested bar is kept.
    if (d.part >= 0 && d.vertical == vertical) {
      out.push_back(std::to_string(d.part) + ":" + std::to_string(d.state));
    }
  }
  return out;
}

using Parts = std::vector<std::string>;

}  // namespace

TEST_CASE("bar spans: thumb length and place along the rail") {
  // length is the bar's length and arrow the length each arrow asks for. expected holds the near
  // arrow's end, the thumb's start and end, the far arrow's start and the total length.
  struct Case {
    const char* what;
    SCROLLINFO si;
    int length;
    int arrow;
    SPanel::BarSpans expected;
  } cases[] = {
      {"page of half the range, at the start", Info(0, 199, 100, 0), 100, 10, {10, 10, 50, 90, 100}},
      {"at the end", Info(0, 199, 100, 100), 100, 10, {10, 50, 90, 90, 100}},
      {"a range from 100 measures from min", Info(100, 299, 100, 100), 100, 10, {10, 10, 50, 90, 100}},
      {"a range from 100, at its end", Info(100, 299, 100, 200), 100, 10, {10, 50, 90, 90, 100}},
      {"the track position wins over the position", Info(0, 199, 100, 0, 100), 100, 10,
       {10, 50, 90, 90, 100}},
      {"a thumb is at least 18 long", Info(0, 9999, 10, 0), 100, 10, {10, 10, 28, 90, 100}},
      {"a track under 18 has no thumb", Info(0, 199, 100, 100), 40, 12, {12, 28, 28, 28, 40}},
      {"a page over the whole range fills the track", Info(0, 99, 100, 0), 100, 10,
       {10, 10, 90, 90, 100}},
      {"no room for a track: the arrows share the bar", Info(0, 199, 100, 0), 20, 16,
       {10, 10, 10, 10, 20}},
      {"a page of 0", Info(0, 99, 0, 0), 100, 10, {10, 10, 28, 90, 100}},
      {"a position beyond the range stays on the rail", Info(0, 199, 100, 500), 100, 10,
       {10, 50, 90, 90, 100}},
      {"an empty range has no parts", Info(5, 4, 10, 0), 100, 10, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    // CalcBarSpans is static and works from the SCROLLINFO alone, with no panel.
    const SPanel::BarSpans got = SPanel::CalcBarSpans(c.si, c.length, c.arrow);
    CHECK(got.arrowNear == c.expected.arrowNear);
    CHECK(got.thumbStart == c.expected.thumbStart);
    CHECK(got.thumbEnd == c.expected.thumbEnd);
    CHECK(got.farArrow == c.expected.farArrow);
    CHECK(got.length == c.expected.length);
  }
}

TEST_CASE("panel attributes: class, bar skin, thickness, arrows, margins") {
  PanelRig rig;
  SPanel* p = LoadPanel(rig);
  // The panel is a div and a window but not a scroll view.
  CHECK(p->IsClass(L"div"));
  CHECK(p->IsClass(L"window"));
  CHECK_FALSE(p->IsClass(L"scrollview"));
  CHECK(std::wstring(p->GetObjectClass()) == L"div");
  CHECK(p->GetSbWidth() == 10);
  CHECK(p->GetSbArrowSize() == 10);

  SUBCASE("a name that is no scroll-bar skin keeps the skin") {
    // A skin that is not a scroll bar and a name with no skin are both refused with E_FAIL, and
    // the width stays 10.
    CHECK(p->SetAttribute(SStringW(L"sbSkin"), SStringW(L"plain"), FALSE) == E_FAIL);
    CHECK(p->SetAttribute(SStringW(L"sbSkin"), SStringW(L"nosuch"), FALSE) == E_FAIL);
    CHECK(p->GetSbWidth() == 10);
    CHECK(p->SetAttribute(SStringW(L"sbSkin"), SStringW(L"flat"), FALSE) == S_OK);
    CHECK(p->GetSbWidth() == 8);
    CHECK(p->GetSbArrowSize() == 0);  // a skin without arrows
  }
  SUBCASE("explicit thickness and arrow length") {
    CHECK(p->SetAttribute(SStringW(L"sbWid"), SStringW(L"12"), FALSE) == S_OK);
    // sbWid returns S_OK and the upper-case name returns S_FALSE; both values take effect, as the
    // reads below show.
    CHECK(p->SetAttribute(SStringW(L"SBARROWSIZE"), SStringW(L"4"), FALSE) == S_FALSE);
    CHECK(p->GetSbWidth() == 12);
    CHECK(p->GetSbArrowSize() == 4);
  }
  SUBCASE("bars, client rectangle and margins") {
    p->ShowScrollBar(SSB_BOTH, TRUE);
    CHECK(p->HasScrollBar(TRUE));
    CHECK(p->HasScrollBar(FALSE));
    // Both 10 px bars take the right column and the bottom row; the corner 90..100 belongs to
    // neither.
    CHECK(Str(p->GetClientRect()) == "0,0,90,90");
    CHECK(Str(p->GetScrollBarRect(TRUE)) == "90,0,100,90");
    CHECK(Str(p->GetScrollBarRect(FALSE)) == "0,90,90,100");
    for (const wchar_t* attr : {L"sbTop=5", L"sbBottom=3", L"sbLeft=4", L"sbRight=6"}) {
      const std::wstring pair(attr);
      // Each "name=value" pair is split at the '=' into an attribute name and a value.
      const size_t eq = pair.find(L'=');
      CHECK(p->SetAttribute(SStringW(pair.substr(0, eq).c_str()),
                            SStringW(pair.substr(eq + 1).c_str()), FALSE) == S_OK);
    }
    // The vertical bar shrinks by the top margin 5 and the bottom margin 3 (90 - 3 = 87). The
    // horizontal bar shrinks by the left margin 4 and the right margin 6 (90 - 6 = 84).
    CHECK(Str(p->GetScrollBarRect(TRUE)) == "90,5,100,87");
    CHECK(Str(p->GetScrollBarRect(FALSE)) == "4,90,84,100");
    // The hit test is true only over a bar.
    CHECK_FALSE(p->OnNcHitTest(POINT{50, 50}));
    CHECK(p->OnNcHitTest(POINT{95, 50}));
    p->ShowScrollBar(SSB_VERT, FALSE);
    // With the vertical bar hidden the client takes the full width, and that bar's rectangle is
    // empty.
    CHECK(Str(p->GetClientRect()) == "0,0,100,90");
    CHECK(Str(p->GetScrollBarRect(TRUE)) == "0,0,0,0");
  }
}

TEST_CASE("a panel without sbSkin takes the built-in scroll-bar skin") {
  PanelRig rig;
  rig.Load(L"<root><div name='q' pos='0,0,@50,@50'/></root>");
  auto* q = dynamic_cast<SPanel*>(rig.Find(L"q"));
  REQUIRE(q != nullptr);
  CHECK(q->GetSbWidth() == 16);  // the built-in image is 9 cells of 16 wide
  CHECK(q->GetSbArrowSize() == 16);
}

TEST_CASE("scroll information and the scroll step") {
  PanelRig rig;
  SPanel* p = LoadPanel(rig);

  // With range 0..199, page 100 and position 50, a line moves 10, a page moves 100, and the
  // position can run from 0 to 199 - 100 + 1 = 100. A thumb track to 300 clamps to 100. Moving to
  // the current position, or ending a scroll, reports no move.
  SUBCASE("each part code moves the position, kept within [min, max - page + 1]") {
    struct Case {
      UINT code;
      int pos;
      BOOL moved;
      int expected;
    } cases[] = {
        {SB_LINEUP, 0, TRUE, 40},         {SB_LINEDOWN, 0, TRUE, 60},
        {SB_PAGEUP, 0, TRUE, 0},          {SB_PAGEDOWN, 0, TRUE, 100},
        {SB_THUMBPOSITION, 70, TRUE, 70}, {SB_THUMBTRACK, 300, TRUE, 100},
        {SB_TOP, 0, TRUE, 0},             {SB_BOTTOM, 0, TRUE, 100},
        {SB_THUMBPOSITION, 50, FALSE, 50}, {SB_ENDSCROLL, 0, FALSE, 50},
    };
    for (const Case& c : cases) {
      CAPTURE(c.code);
      // Each case starts again from position 50.
      REQUIRE(p->SetScrollInfo(Info(0, 199, 100, 50), TRUE));
      CHECK(p->OnScroll(TRUE, c.code, c.pos) == c.moved);
      CHECK(p->GetScrollPos(TRUE) == c.expected);
    }
  }
  SUBCASE("a page of 0 keeps the position at 0") {
    // This is the horizontal bar: position 50 is stored as 0, and a line step cannot move it.
    REQUIRE(p->SetScrollInfo(Info(0, 199, 0, 50), FALSE));
    CHECK(p->GetScrollPos(FALSE) == 0);
    CHECK_FALSE(p->OnScroll(FALSE, SB_LINEDOWN, 0));
  }
  SUBCASE("setting only the position keeps the page in force") {
    REQUIRE(p->SetScrollInfo(Info(0, 199, 100, 0), TRUE));
    SCROLLINFO pos = {};
    pos.cbSize = sizeof(pos);
    pos.fMask = SIF_POS;
    pos.nPos = 80;
    CHECK(p->SetScrollInfo(pos, TRUE));
    CHECK(p->GetScrollPos(TRUE) == 80);
    CHECK(p->GetScrollInfo(TRUE).nPage == 100u);
    pos.nPos = 150;
    p->SetScrollInfo(pos, TRUE);
    // 150 clamps to 199 - 100 + 1 = 100.
    CHECK(p->GetScrollPos(TRUE) == 100);
  }
  SUBCASE("an empty range is refused; one position is a range") {
    REQUIRE(p->SetScrollInfo(Info(0, 199, 100, 60), TRUE));
    // Both forms of an empty range (min 10, max 9) are refused, and the old range and position
    // stay.
    CHECK_FALSE(p->SetScrollInfo(Info(10, 9, 5, 0), TRUE));
    CHECK_FALSE(p->SetScrollRange(TRUE, 10, 9));
    int min = -1;
    int max = -1;
    p->GetScrollRange(TRUE, &min, &max);
    CHECK(min == 0);
    CHECK(max == 199);
    CHECK(p->GetScrollPos(TRUE) == 60);
    // The narrower range pulls the position 60 down to 150 - 100 + 1 = 51.
    CHECK(p->SetScrollRange(TRUE, 0, 150));
    CHECK(p->GetScrollPos(TRUE) == 51);  // 150 - 100 + 1
    CHECK(p->SetScrollRange(TRUE, 0, 0));
    CHECK(p->GetScrollPos(TRUE) == 0);  // a page wider than the range stays at min
    // A null pointer for min is accepted; only max is filled in.
    p->GetScrollRange(TRUE, nullptr, &max);
    CHECK(max == 0);
  }
  SUBCASE("SetScrollPos clamps and stores") {
    REQUIRE(p->SetScrollInfo(Info(0, 199, 100, 0), TRUE));
    CHECK(p->SetScrollPos(TRUE, 500));
    CHECK(p->GetScrollPos(TRUE) == 100);
    CHECK(p->SetScrollPos(TRUE, -5));
    CHECK(p->GetScrollPos(TRUE) == 0);
  }
}

TEST_CASE("a held arrow or page area scrolls once, then by the timers, until released") {
  PanelRig rig;
  SPanel* p = LoadPanel(rig);
  p->ShowScrollBar(SSB_VERT, TRUE);
  REQUIRE(p->SetScrollInfo(Info(0, 199, 90, 0), TRUE));
  // Bar {90,0,100,100}: arrows [0,10] and [90,100], thumb [10,46].

  SUBCASE("the far arrow") {
    // y 95 is on the far arrow (90..100). The press steps one line (10) at once and captures the
    // mouse.
    p->SSendMessage(WM_NCLBUTTONDOWN, 0, At(95, 95));
    CHECK(p->GetScrollPos(TRUE) == 10);
    CHECK(rig.container.capture == p->GetSwnd());
    // The delay timer steps once more, then each repeat timer steps one line.
    p->SSendMessage(WM_TIMER, SPanel::kTimerDelay);
    CHECK(p->GetScrollPos(TRUE) == 20);
    p->SSendMessage(WM_TIMER, SPanel::kTimerRepeat);
    CHECK(p->GetScrollPos(TRUE) == 30);
    // The release ends the capture, so a later repeat timer moves nothing.
    p->SSendMessage(WM_NCLBUTTONUP, 0, At(95, 95));
    CHECK(rig.container.capture == 0u);
    p->SSendMessage(WM_TIMER, SPanel::kTimerRepeat);
    CHECK(p->GetScrollPos(TRUE) == 30);
  }
  SUBCASE("the rail after the thumb pages; leaving the part stops the repeat") {
    // y 70 is on the rail past the thumb (10..46), so the press pages by 90.
    p->SSendMessage(WM_NCLBUTTONDOWN, 0, At(95, 70));
    CHECK(p->GetScrollPos(TRUE) == 90);
    // Off the bar the repeat timer stops stepping, though the button is still down.
    p->SSendMessage(WM_NCMOUSEMOVE, 0, At(60, 50));  // off the bar
    p->SSendMessage(WM_TIMER, SPanel::kTimerRepeat);
    CHECK(p->GetScrollPos(TRUE) == 90);
    p->SSendMessage(WM_NCLBUTTONUP, 0, At(60, 50));
  }
  SUBCASE("a disabled bar takes no press") {
    // A disabled bar ignores the press: no step and no capture.
    p->EnableScrollBar(SSB_VERT, FALSE);
    CHECK_FALSE(p->IsScrollBarEnable(TRUE));
    p->SSendMessage(WM_NCLBUTTONDOWN, 0, At(95, 95));
    CHECK(p->GetScrollPos(TRUE) == 0);
    CHECK(rig.container.capture == 0u);
  }
}

TEST_CASE("dragging the thumb: track position, clamping, release") {
  PanelRig rig;
  SPanel* p = LoadPanel(rig);
  p->ShowScrollBar(SSB_VERT, TRUE);

  SUBCASE("range 0..199, page 100: 40 px of travel for 100 positions") {
    // The thumb is 80 * 100 / 200 = 40 (10..50), leaving 40 px of travel. A drag of 20 px gives
    // track 50, and the position follows while dragging.
    REQUIRE(p->SetScrollInfo(Info(0, 199, 100, 0), TRUE));
    p->SSendMessage(WM_NCLBUTTONDOWN, 0, At(95, 20));
    CHECK(rig.container.capture == p->GetSwnd());
    // While dragging, the hit test claims the whole panel.
    CHECK(p->OnNcHitTest(POINT{50, 50}));  // the whole panel is the bar's while dragging
    p->SSendMessage(WM_NCMOUSEMOVE, 0, At(95, 40));
    CHECK(p->GetScrollInfo(TRUE).nTrackPos == 50);
    CHECK(p->GetScrollPos(TRUE) == 50);
    // y 400 is far past the rail, so the track clamps to 100.
    p->SSendMessage(WM_NCMOUSEMOVE, 0, At(95, 400));
    CHECK(p->GetScrollInfo(TRUE).nTrackPos == 100);
    // The release stores the track as the position and resets the track to -1.
    p->SSendMessage(WM_NCLBUTTONUP, 0, At(95, 400));
    CHECK(p->GetScrollInfo(TRUE).nTrackPos == -1);
    CHECK(p->GetScrollPos(TRUE) == 100);
    CHECK(rig.container.capture == 0u);
  }
  SUBCASE("a range from 100 reaches max - page + 1") {
    REQUIRE(p->SetScrollInfo(Info(100, 299, 100, 100), TRUE));
    p->SSendMessage(WM_NCLBUTTONDOWN, 0, At(95, 20));
    // With min 100, the full 40 px of travel reaches 299 - 100 + 1 = 200, and y 0 returns to min.
    p->SSendMessage(WM_NCMOUSEMOVE, 0, At(95, 20 + 40));
    CHECK(p->GetScrollPos(TRUE) == 200);
    p->SSendMessage(WM_NCMOUSEMOVE, 0, At(95, 0));
    CHECK(p->GetScrollPos(TRUE) == 100);
    p->SSendMessage(WM_NCLBUTTONUP, 0, At(95, 0));
  }
  SUBCASE("hiding the panel ends the drag") {
    REQUIRE(p->SetScrollInfo(Info(0, 199, 100, 0), TRUE));
    p->SSendMessage(WM_NCLBUTTONDOWN, 0, At(95, 20));
    p->SSendMessage(WM_NCMOUSEMOVE, 0, At(95, 30));
    // Hiding mid-drag keeps the position reached: 10 px of 40 gives 25. The track resets and the
    // hit test is normal again.
    p->SetVisible(FALSE);
    CHECK(p->GetScrollInfo(TRUE).nTrackPos == -1);
    CHECK(p->GetScrollPos(TRUE) == 25);
    CHECK_FALSE(p->OnNcHitTest(POINT{50, 50}));
  }
}

TEST_CASE("the bars are drawn at rest, hot, pressed and disabled") {
  PanelRig rig;
  SPanel* p = LoadPanel(rig);
  p->ShowScrollBar(SSB_BOTH, TRUE);
  // Both bars have range 0..199 and page 90.
  REQUIRE(p->SetScrollInfo(Info(0, 199, 90, 0), TRUE));
  REQUIRE(p->SetScrollInfo(Info(0, 199, 90, 0), FALSE));

  SUBCASE("a full paint: every part at rest, and the corner") {
    CellSkin::log.clear();
    rig.Paint();
    // At rest each bar part draws in state 4. The vertical bar's list ends with the corner, part
    // 10, in state 0.
    CHECK(DrawsOf(CellSkin::log, TRUE) == Parts{"0:4", "3:4", "5:4", "1:4", "10:0"});
    CHECK(DrawsOf(CellSkin::log, FALSE) == Parts{"0:4", "3:4", "5:4", "1:4"});
    REQUIRE(!CellSkin::log.empty());
    CHECK(CellSkin::log.back().part == SSkinScrollbar::kPartCorner);
    CHECK(SameRect(CellSkin::log.back().rc, RECT{90, 90, 100, 100}));
    // The corner shows the skin's state-0 colour; the bar at rest shows state 4.
    CHECK(rig.Pixel(95, 95) == CellSkin::Colour(0));
    CHECK(rig.Pixel(95, 5) == CellSkin::Colour(4));
  }
  SUBCASE("a disabled bar or panel draws state 3") {
    // Only the disabled horizontal bar changes, drawing every part in state 3.
    p->EnableScrollBar(SSB_HORZ, FALSE);
    CellSkin::log.clear();
    rig.Paint();
    CHECK(DrawsOf(CellSkin::log, FALSE) == Parts{"0:3", "3:3", "5:3", "1:3"});
    CHECK(DrawsOf(CellSkin::log, TRUE) == Parts{"0:4", "3:4", "5:4", "1:4", "10:0"});
  }
  SUBCASE("hover highlights the rail and the part, leaving puts the bar to rest") {
    CellSkin::log.clear();
    // y 5 is on the near arrow. The move repaints the vertical bar at once.
    p->SSendMessage(WM_NCMOUSEMOVE, 0, At(95, 5));
    // Shown at once through a paint of the bar, which draws the corner with it.
    CHECK(DrawsOf(CellSkin::log, TRUE) == Parts{"0:1", "3:1", "5:0", "1:0", "10:0"});
    CellSkin::log.clear();
    // Another point on the same part changes no state, so nothing is drawn.
    p->SSendMessage(WM_NCMOUSEMOVE, 0, At(95, 6));  // the same part: nothing to draw
    CHECK(CellSkin::log.empty());
    // Moving to the horizontal bar's thumb repaints the vertical bar at rest and the horizontal
    // bar hot.
    p->SSendMessage(WM_NCMOUSEMOVE, 0, At(20, 95));  // on to the other bar's thumb
    CHECK(DrawsOf(CellSkin::log, TRUE) == Parts{"0:4", "3:4", "5:4", "1:4", "10:0"});
    CHECK(DrawsOf(CellSkin::log, FALSE) == Parts{"0:0", "3:1", "5:1", "1:0"});
    CellSkin::log.clear();
    p->SSendMessage(WM_NCMOUSELEAVE);
    CHECK(DrawsOf(CellSkin::log, FALSE) == Parts{"0:4", "3:4", "5:4", "1:4"});
    CellSkin::log.clear();
    // A second leave finds nothing hot and draws nothing.
    p->SSendMessage(WM_NCMOUSELEAVE);
    CHECK(CellSkin::log.empty());
  }
  SUBCASE("pressing the thumb: rail hot, thumb pressed, straight into the host, as a paint") {
    CellSkin::log.clear();
    // y 20 is on the thumb (10..46). The press draws onto the host surface at once: the thumb in
    // state 2, and the rail at y 60 in state 1.
    p->SSendMessage(WM_NCLBUTTONDOWN, 0, At(95, 20));
    const Parts pressed{"0:0", "3:1", "5:2", "1:0", "10:0"};
    CHECK(DrawsOf(CellSkin::log, TRUE) == pressed);
    CHECK(rig.container.HostSurface()->GetPixel(95, 20) == CellSkin::Colour(2));
    CHECK(rig.container.HostSurface()->GetPixel(95, 60) == CellSkin::Colour(1));
    CellSkin::log.clear();
    rig.Paint();
    CHECK(DrawsOf(CellSkin::log, TRUE) == Parts{"0:0", "3:1", "5:2", "1:0", "10:0"});
    // Released over the thumb: at rest a moment, then hot under the cursor.
    CellSkin::log.clear();
    // The release logs two paints of the vertical bar: first all at rest, then hot again under the
    // cursor.
    p->SSendMessage(WM_NCLBUTTONUP, 0, At(95, 20));
    const Parts released = DrawsOf(CellSkin::log, TRUE);
    CHECK(released ==
          Parts{"0:4", "3:4", "5:4", "1:4", "10:0", "0:0", "3:1", "5:1", "1:0", "10:0"});
  }
}

TEST_CASE("the built-in scroll-bar skin draws both bars") {
  // A 120 x 120 surface with the panel at 10,10; the built-in 16 px bars lie over x 101 and y 101.
  PanelRig rig(120, 120);
  rig.Load(L"<root><div name='p' pos='10,10,@100,@100' colorBkgnd='#ffffff'/></root>");
  auto* p = dynamic_cast<SPanel*>(rig.Find(L"p"));
  REQUIRE(p != nullptr);
  p->ShowScrollBar(SSB_BOTH, TRUE);
  p->SetScrollInfo(Info(0, 299, 84, 100), TRUE);
  p->SetScrollInfo(Info(0, 99, 84, 0), FALSE);
  rig.Paint();
  rig.render.SavePng(L"panel_builtin_bars", 3);
  // Client untouched, bars drawn opaque over the white surface.
  CHECK(rig.Pixel(50, 50) == 0xFFFFFFFFu);
  CHECK(rig.Pixel(101, 50) != 0xFFFFFFFFu);
  CHECK(rig.Pixel(50, 101) != 0xFFFFFFFFu);
}
