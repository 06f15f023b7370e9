// The split window: how it hands out space by priority, what dragging a bar moves, hidden
// panes, the bars it paints, and the column and row kinds.
#include <doctest/doctest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "ElementRig.h"
#include "GeometryChecks.h"
#include "control/EventSplitPaneMoved.h"
#include "control/SSplitWnd.h"
#include "control/SSplitWnd_Col.h"
#include "control/SSplitWnd_Row.h"
#include "core/EventSwndDestroy.h"
#include "core/EventSwndVisibleChanged.h"

using namespace SWUI;

namespace {

struct PaneSpec {
  // The four fields fill the pane's idealSize, minSize, maxSize and priority attributes, in that
  // order.
  int ideal;
  int min;
  int max;
  int priority;
};

// A split window "sw" of 400 x 100 at (0,0) with bars 5 thick and panes "p0".. (ids 1..).
SSplitWnd* LoadSplit(ElementRig& rig, const std::vector<PaneSpec>& panes,
                     const wchar_t* attrs = L"", const wchar_t* tag = L"splitwnd") {
  std::wstring xml = L"<root><";
  xml += tag;
  xml += L" name='sw' pos='0,0,@400,@100' sepSize='5' ";
  xml += attrs;
  xml += L">";
  for (size_t i = 0; i < panes.size(); ++i) {
    const PaneSpec& p = panes[i];
    // Panes are named p0, p1, … with ids 1, 2, …: the third spec becomes p2 with id 3.
    xml += L"<pane name='p" + std::to_wstring(i) + L"' id='" + std::to_wstring(i + 1) +
           L"' idealSize='" + std::to_wstring(p.ideal) + L"' minSize='" +
           std::to_wstring(p.min) + L"' maxSize='" + std::to_wstring(p.max) + L"' priority='" +
           std::to_wstring(p.priority) + L"'/>";
  }
  xml += L"</";
  xml += tag;
  xml += L"></root>";
  rig.Load(xml.c_str());
  return rig.Find<SSplitWnd>(L"sw");
}

// The panes' spans along the axis, hidden panes left out.
std::vector<std::pair<int, int>> Spans(SSplitWnd* sw) {
  std::vector<std::pair<int, int>> spans;
  for (int i = 0; i < sw->GetPaneCount(); ++i) {
    SSplitPane* pane = sw->GetPane(i);
    // Hidden panes are skipped, so an index into the result need not match the pane's index.
    if (!pane->IsVisible(FALSE)) continue;
    const RECT rc = pane->GetWindowRect();
    // Spans are left to right for a column (vertical) and top to bottom otherwise.
    spans.push_back(sw->IsVertical() ? std::make_pair<int, int>(rc.left, rc.right)
                                     : std::make_pair<int, int>(rc.top, rc.bottom));
  }
  return spans;
}

using Spans_t = std::vector<std::pair<int, int>>;

// A press on the split window, moves by the deltas, a release.
void Drag(SSplitWnd* sw, int x, std::initializer_list<int> deltas) {
  // Presses at x and mid-height; each delta moves on from the last position, and the release comes
  // at the final x.
  sw->SSendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(x, 50));
  for (int d : deltas) {
    x += d;
    sw->SSendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(x, 50));
  }
  sw->SSendMessage(WM_LBUTTONUP, 0, At(x, 50));
}

// The three panes of the priority case: minimum 0, ideal 100, priorities 2, 1, 0.
const std::vector<PaneSpec> kThree = {{100, 0, 10000, 2}, {100, 0, 10000, 1}, {100, 0, 10000, 0}};

}  // namespace

TEST_CASE("by priority: each pane reaches its ideal size, the lowest takes the rest") {
  ElementRig rig(400, 100, true);
  SSplitWnd* sw = LoadSplit(rig, kThree);
  CHECK(sw->GetPaneCount() == 3);
  // Two bars of 5 leave 390. p0 (priority 2) and p1 (priority 1) take their ideal 100 each, and
  // p2, the lowest, takes the 190 left, from 210 to 400.
  CHECK(Spans(sw) == Spans_t{{0, 100}, {105, 205}, {210, 400}});
  CHECK(sw->GetPane(1)->GetWindowRect() == RECT{105, 0, 205, 100});

  // Every placement fires the pane's event with its rectangle.
  std::vector<RECT> moved;
  sw->GetPane(2)->SubscribeEvent(EventSplitPaneMoved::EventID, FnSlot([&](EventArgs* e) {
                                   moved.push_back(static_cast<EventSplitPaneMoved*>(e)->rcPane);
                                   return false;
                                 }));
  rig.container.fired.clear();
  sw->UpdateChildrenPosition();
  // One notification per pane, in display order, with idFrom the pane's id and the code checked as
  // 22000.
  REQUIRE(rig.container.fired.size() == 3u);
  for (int i = 0; i < 3; ++i) {
    CHECK(rig.container.fired[i].id == 22000u);
    CHECK(rig.container.fired[i].idFrom == i + 1);
  }
  // Only p2's subscriber hears, and only about p2's rectangle.
  CHECK(moved == std::vector<RECT>{RECT{210, 0, 400, 100}});

  CHECK(sw->PaneIndex(SStringW(L"p2")) == 2);
  CHECK(sw->PaneIndex(SStringW(L"nope")) == -1);
  // Indexes out of range give null.
  CHECK(sw->GetPane(3) == nullptr);
  CHECK(sw->GetPane(-1) == nullptr);
}

TEST_CASE("equal priorities keep the display order") {
  ElementRig rig(400, 100, true);
  SSplitWnd* sw = LoadSplit(rig, {{50, 0, 10000, 0}, {50, 0, 10000, 0}, {50, 0, 10000, 0}});
  // With every priority 0 the first two panes keep their ideal 50, and the last takes 290.
  CHECK(Spans(sw) == Spans_t{{0, 50}, {55, 105}, {110, 400}});
}

TEST_CASE("dragging a bar moves space between its two sides") {
  ElementRig rig(400, 100, true);
  SUBCASE("the first bar 10 to the left") {
    SSplitWnd* sw = LoadSplit(rig, kThree);
    // 102 lies in the first bar (100..105): p0 shrinks by 10 and p1 grows by 10, and p2 does not
    // move.
    Drag(sw, 102, {-10});
    CHECK(Spans(sw) == Spans_t{{0, 90}, {95, 205}, {210, 400}});
  }
  SUBCASE("the pane next to the bar at its minimum: the next pane of its side gives") {
    std::vector<PaneSpec> panes = kThree;
    panes[1].min = 100;
    SSplitWnd* sw = LoadSplit(rig, panes);
    // p1 is already at its minimum of 100, so p0 gives the 20: p1 keeps 100 but shifts to 85..185,
    // and p2 grows to 210.
    Drag(sw, 207, {-8, -12});
    CHECK(Spans(sw) == Spans_t{{0, 80}, {85, 185}, {190, 400}});
  }
  SUBCASE("to the right, against a maximum") {
    std::vector<PaneSpec> panes = kThree;
    panes[0].max = 120;
    SSplitWnd* sw = LoadSplit(rig, panes);
    // p1 grows from 100 to 130 and p2 shrinks from 190 to 160.
    Drag(sw, 207, {30});
    CHECK(Spans(sw) == Spans_t{{0, 100}, {105, 235}, {240, 400}});
    Drag(sw, 102, {50});  // p0 stops at 120
    // Of the 50 asked, p0 takes only 20 (up to its maximum of 120), and p1 falls from 130 to 110.
    CHECK(Spans(sw) == Spans_t{{0, 120}, {125, 235}, {240, 400}});
  }
  SUBCASE("every pane at its limits: nothing moves, nothing fires") {
    // Ideal, minimum and maximum are equal for each pane, and p2's 190 is exactly the room left.
    SSplitWnd* sw = LoadSplit(rig, {{100, 100, 100, 2}, {100, 100, 100, 1}, {190, 190, 190, 0}});
    REQUIRE(Spans(sw) == Spans_t{{0, 100}, {105, 205}, {210, 400}});
    rig.container.fired.clear();
    Drag(sw, 102, {-10, 20});
    Drag(sw, 207, {15});
    CHECK(Spans(sw) == Spans_t{{0, 100}, {105, 205}, {210, 400}});
    // No pane-moved notification fires during these drags.
    for (const TestContainer::Fired& f : rig.container.fired) CHECK(f.id != 22000u);
  }
  SUBCASE("not adjustable, or a press that is on no bar") {
    SSplitWnd* sw = LoadSplit(rig, kThree, L"adjustable='0'");
    Drag(sw, 102, {-10});
    CHECK(Spans(sw) == Spans_t{{0, 100}, {105, 205}, {210, 400}});
    // Adjustable again, but a move without a press starts no drag.
    sw->SetAttribute(SStringW(L"adjustable"), SStringW(L"1"), FALSE);
    sw->SSendMessage(WM_MOUSEMOVE, 0, At(120, 50));  // no press: no drag
    CHECK(Spans(sw) == Spans_t{{0, 100}, {105, 205}, {210, 400}});
  }
}

TEST_CASE("hidden panes take no room, have no bar and are passed over by a drag") {
  SUBCASE("a hidden middle or last pane") {
    // With p1 or p2 hidden, the other shown pane after p0 takes the rest (105..400), and only one
    // bar is painted.
    for (int hidden : {1, 2}) {
      CAPTURE(hidden);
      ElementRig rig(400, 100, true);
      rig.AddSkins(L"<skin><cells name='bar' states='1'/></skin>");
      SSplitWnd* sw = LoadSplit(rig, kThree, L"sepSkin='bar'");
      sw->GetPane(hidden)->SetVisible(FALSE);
      sw->UpdateChildrenPosition();
      CHECK(Spans(sw) == Spans_t{{0, 100}, {105, 400}});
      // The draw log is cleared so that only this paint's draws are counted.
      CellSkin::log.clear();
      rig.Paint();
      const std::vector<SkinDraw> bars = rig.Skin(L"bar")->Draws();
      REQUIRE(bars.size() == 1u);
      CHECK(bars[0].rc == RECT{100, 0, 105, 100});
    }
  }
  SUBCASE("the bar after a hidden pane's old place belongs to the shown pane before it") {
    ElementRig rig(400, 100, true);
    // z, a, b, c by priorities 3, 0, 1, 2, ideal 50: a takes the spare room.
    SSplitWnd* sw = LoadSplit(
        rig, {{50, 0, 10000, 3}, {50, 0, 10000, 0}, {50, 0, 10000, 1}, {50, 0, 10000, 2}});
    // Three bars leave 385; z, b and c take 50 each, and a gets the 235 left, from 55 to 290.
    REQUIRE(Spans(sw) == Spans_t{{0, 50}, {55, 290}, {295, 345}, {350, 400}});
    sw->GetPane(2)->SetVisible(FALSE);  // b keeps its old rectangle from 295
    sw->UpdateChildrenPosition();
    REQUIRE(Spans(sw) == Spans_t{{0, 50}, {55, 345}, {350, 400}});
    Drag(sw, 52, {40});  // z grows above its ideal, a gives
    REQUIRE(Spans(sw) == Spans_t{{0, 90}, {95, 345}, {350, 400}});
    // The bar between a and c: a is next to it and gives, not z.
    Drag(sw, 347, {-10});
    // a shrinks to 280 and c grows to 60, from 340 to 400.
    CHECK(Spans(sw) == Spans_t{{0, 90}, {95, 335}, {340, 400}});
  }
}

TEST_CASE("inserting panes: twice, not a child, at an index; a destroyed pane leaves") {
  ElementRig rig(400, 100, true);
  SSplitWnd* sw = LoadSplit(rig, kThree);
  // A pane already inserted and a null pane are both refused with -1.
  CHECK(sw->InsertPane(sw->GetPane(0)) == -1);
  CHECK(sw->InsertPane(nullptr) == -1);
  auto* stray = new SSplitPane();
  CHECK(sw->InsertPane(stray) == -1);  // not a child
  stray->SetAttribute(SStringW(L"idealSize"), SStringW(L"40"), TRUE);
  stray->SetAttribute(SStringW(L"priority"), SStringW(L"5"), TRUE);
  sw->InsertChild(stray);
  // The pane takes index 1 at its ideal 40 (105..145); the 385 left after bars, less 240, leaves
  // p2 with 145, from 255 to 400.
  CHECK(sw->InsertPane(stray, 1) == 1);
  CHECK(sw->GetPaneCount() == 4);
  // The new pane at its ideal size first; the lowest priority gives the room.
  CHECK(Spans(sw) == Spans_t{{0, 100}, {105, 145}, {150, 250}, {255, 400}});

  // Destroying the child removes it from the panes, so p1 (id 2) is back at index 1.
  sw->DestroyChild(stray);
  CHECK(sw->GetPaneCount() == 3);
  CHECK(sw->GetPane(1)->GetID() == 2);
  sw->UpdateChildrenPosition();
  CHECK(Spans(sw) == Spans_t{{0, 100}, {105, 205}, {210, 400}});
}

TEST_CASE("a pane is followed wherever it is destroyed, and laid out again only when its own "
          "setting changes; a split window destroyed first stops following the panes") {
  ElementRig rig(400, 100, true);
  SSplitWnd* sw = LoadSplit(rig, kThree);
  SWindow* root = sw->GetParent();
  SSplitPane* moved = sw->GetPane(1);
  // The pane is moved out of the split window before being destroyed, and the split window still
  // drops it.
  root->InsertChild(moved);  // out of the split window, with the tree's reference
  REQUIRE(root->DestroyChild(moved));
  CHECK(sw->GetPaneCount() == 2);
  sw->UpdateChildrenPosition();
  CHECK(Spans(sw) == Spans_t{{0, 100}, {105, 400}});

  int moves = 0;
  sw->GetPane(0)->SubscribeEvent(EventSplitPaneMoved::EventID, FnSlot([&moves](EventArgs*) {
                                   ++moves;
                                   return false;
                                 }));
  // Showing a pane that is already shown lays nothing out; hiding the other lays out once, and p0
  // fills 0..400.
  sw->GetPane(0)->SetVisible(TRUE);  // shown already: nothing to lay out
  CHECK(moves == 0);
  sw->GetPane(1)->SetVisible(FALSE);
  CHECK(moves == 1);
  CHECK(Spans(sw) == Spans_t{{0, 400}});

  SSplitPane* kept = sw->GetPane(0);
  root->InsertChild(kept);
  // Once the split window is destroyed, the kept pane has no slots left on these two events, so
  // hiding and destroying it afterwards reach nothing of the split window.
  REQUIRE(root->DestroyChild(sw));
  const DWORD ids[] = {EventSwndDestroy::EventID, EventSwndVisibleChanged::EventID};
  for (DWORD id : ids) {
    CAPTURE(id);
    CHECK(kept->GetEventSet()->GetEventObject(id)->GetSlotCount() == 0);
  }
  kept->SetVisible(FALSE);
  CHECK(root->DestroyChild(kept));
}

TEST_CASE("the column and row kinds, attributes and the cursor over the bars") {
  ElementRig rig(400, 400, true);
  SUBCASE("a row stacks its panes") {
    rig.Load(L"<root><splitrow name='sw' pos='0,0,@100,@400'>"
             L"<pane idealSize='100' priority='1'/><pane idealSize='100'/></splitrow></root>");
    auto* sw = rig.Find<SSplitWnd_Row>(L"sw");
    CHECK(sw->IsClass(L"splitrow"));
    CHECK(sw->IsClass(L"splitwnd"));
    CHECK_FALSE(sw->IsVertical());
    CHECK(Spans(sw) == Spans_t{{0, 100}, {105, 400}});
    CHECK(sw->GetPane(1)->GetWindowRect() == RECT{0, 105, 100, 400});
    // y = 102 lies in the bar between the rows (100..105), which sets the up-down size cursor.
    CHECK(sw->OnSetCursor(POINT{50, 102}));
    CHECK(GetCursor() == LoadCursorW(nullptr, IDC_SIZENS));
  }
  SUBCASE("a column lays out side by side; attributes at run time lay out again") {
    rig.Load(L"<root><splitcol name='sw' pos='0,0,@400,@100'>"
             L"<pane idealSize='100' priority='1'/><pane idealSize='100'/><text/></splitcol>"
             L"</root>");
    auto* sw = rig.Find<SSplitWnd_Col>(L"sw");
    CHECK(sw->IsClass(L"splitcol"));
    CHECK(sw->IsClass(L"splitwnd"));
    CHECK(sw->IsVertical());
    CHECK(sw->GetChildrenCount() == 2);  // only panes are read
    CHECK(Spans(sw) == Spans_t{{0, 100}, {105, 400}});
    CHECK(sw->OnSetCursor(POINT{102, 50}));
    CHECK(GetCursor() == LoadCursorW(nullptr, IDC_SIZEWE));
    // A negative bar size and an unknown skin are refused with E_FAIL.
    CHECK(sw->SetAttribute(SStringW(L"sepSize"), SStringW(L"-1"), FALSE) == E_FAIL);
    CHECK(sw->SetAttribute(SStringW(L"sepSkin"), SStringW(L"no.such.skin"), FALSE) == E_FAIL);
    // The new bar size lays the panes out again at once: the second pane now starts at 110.
    CHECK(sw->SetAttribute(SStringW(L"sepSize"), SStringW(L"10"), FALSE) == S_OK);
    CHECK(Spans(sw) == Spans_t{{0, 100}, {110, 400}});
    CHECK(sw->SetAttribute(SStringW(L"adjustable"), SStringW(L"0"), FALSE) == S_OK);
    // Over the bar of a split window that is not adjustable, the cursor is the arrow.
    CHECK(sw->OnSetCursor(POINT{102, 50}));
    CHECK(GetCursor() == LoadCursorW(nullptr, IDC_ARROW));
  }
}

TEST_CASE("showing or hiding a pane lays the panes out again") {
  ElementRig rig(400, 100, true);
  SSplitWnd* sw = LoadSplit(rig, kThree);
  sw->GetPane(1)->SetVisible(FALSE);
  CHECK(Spans(sw) == Spans_t{{0, 100}, {105, 400}});
  RECT rc = {0, 0, 250, 100};
  sw->Move(&rc);
  // At width 250, p2 shrinks to 145.
  CHECK(Spans(sw) == Spans_t{{0, 100}, {105, 250}});
  // Shown again, p1 takes its ideal 100 at 105..205, and p2 is left with 250 - 210 = 40.
  sw->GetPane(1)->SetVisible(TRUE);
  // The lowest priority gives the room back: no pane overlaps another.
  CHECK(Spans(sw) == Spans_t{{0, 100}, {105, 205}, {210, 250}});
}

TEST_CASE("lengths past int: the bar size and the panes' sizes are clamped, painting ends") {
  struct Case {
    const wchar_t* attrs;
    std::vector<PaneSpec> panes;
  };
  // A bar size near the int limit, in decimal and in hex; a pane whose sizes are all at the limit;
  // and negative sizes with a maximum below zero.
  const Case cases[] = {
      {L"sepSize='2147483647'", kThree},
      {L"sepSize='0x7fffffff'", kThree},
      {L"", {{2147483647, 2147483647, 2147483647, 1}, {100, 0, 10000, 0}}},
      {L"", {{-2147483647, -2147483647, 2147483647, 1}, {100, 0, -5, 0}}},
  };
  for (const Case& c : cases) {
    CAPTURE(std::wstring(c.attrs));
    ElementRig rig(400, 100, true);
    rig.AddSkins(L"<skin><cells name='bar' states='1'/></skin>");
    std::wstring attrs = std::wstring(c.attrs) + L" sepSkin='bar'";
    SSplitWnd* sw = LoadSplit(rig, c.panes, attrs.c_str());
    // The panes follow each other from the near edge, none inverted.
    int prev = 0;
    // Each span starts no earlier than the one before ends, and none ends before it starts.
    for (const std::pair<int, int>& span : Spans(sw)) {
      CHECK(span.first >= prev);
      CHECK(span.second >= span.first);
      prev = span.second;
    }
    CellSkin::log.clear();
    rig.Paint();
    // Every bar drawn stays within the split window's width of 400.
    for (const SkinDraw& bar : rig.Skin(L"bar")->Draws()) {
      CHECK(bar.rc.left >= 0);
      CHECK(bar.rc.right <= 400);
    }
  }
  SUBCASE("a pane inserted with a negative ideal size starts at its own place") {
    ElementRig rig(400, 100, true);
    SSplitWnd* sw = LoadSplit(rig, kThree);
    auto* pane = new SSplitPane();
    pane->SetAttribute(SStringW(L"idealSize"), SStringW(L"-50"), TRUE);
    sw->InsertChild(pane);
    REQUIRE(sw->InsertPane(pane, 1) == 1);
    // The new pane is clamped to zero width at 105..105; its bar follows at 105..110, and p1
    // shifts to 110..210.
    CHECK(Spans(sw) == Spans_t{{0, 100}, {105, 105}, {110, 210}, {215, 400}});
  }
}

TEST_CASE("a pane keeps its minimum while the minimums fit; a drag only moves space") {
  SUBCASE("the host shrinks, then the bar is dragged") {
    ElementRig rig(300, 100, true);
    rig.Load(L"<root><splitcol name='sw' pos='0,0,-0,-0' sepSize='5'>"
             L"<pane idealSize='0' minSize='20'/><pane idealSize='100'/></splitcol></root>");
    auto* sw = rig.Find<SSplitWnd>(L"sw");
    // The minimum of 20 beats the ideal of 0; shrunk to 100, the pane keeps its 20, and the second
    // pane has 75.
    REQUIRE(Spans(sw) == Spans_t{{0, 20}, {25, 300}});
    rig.root->OnRelayout(RECT{0, 0, 100, 100});
    CHECK(Spans(sw) == Spans_t{{0, 20}, {25, 100}});
    Drag(sw, 2, {50});
    // p0 grows by the 50 dragged, to 70, and the second pane keeps 25.
    CHECK(Spans(sw) == Spans_t{{0, 70}, {75, 100}});
  }
  SUBCASE("a minimum raised after the layout: the drag takes the space from the other side") {
    ElementRig rig(400, 100, true);
    SSplitWnd* sw = LoadSplit(rig, {{0, 0, 10000, 1}, {100, 0, 10000, 0}});
    // The ideal of 0 gives p0 an empty span, with its bar at 0..5 under the press at 2.
    REQUIRE(Spans(sw) == Spans_t{{0, 0}, {5, 400}});
    // The minimum is raised without a layout, and the drag to 50 already satisfies it.
    sw->GetPane(0)->SetAttribute(SStringW(L"minSize"), SStringW(L"30"), FALSE);
    Drag(sw, 2, {50});
    CHECK(Spans(sw) == Spans_t{{0, 50}, {55, 400}});
    // Laid out again, the pane takes its minimum.
    sw->UpdateChildrenPosition();
    // 50 is above the minimum of 30, so the layout keeps it.
    CHECK(Spans(sw) == Spans_t{{0, 50}, {55, 400}});
    sw->GetPane(0)->SetAttribute(SStringW(L"minSize"), SStringW(L"80"), FALSE);
    sw->UpdateChildrenPosition();
    // A minimum of 80 lifts the pane from 50 to 80 on the next layout.
    CHECK(Spans(sw) == Spans_t{{0, 80}, {85, 400}});
  }
}

TEST_CASE("a pane's ideal, minimum and maximum sizes are kept in order, set in any order") {
  struct Case {
    const wchar_t* attrs;
    int ideal;
    int min;
    int max;
  };
  // The attributes are clamped whatever their order: an ideal of 500 with a maximum of 300 becomes
  // 300, and negative sizes become 0.
  const Case cases[] = {
      {L"idealSize='0' minSize='20'", 20, 20, 10000},
      {L"minSize='20' idealSize='0'", 20, 20, 10000},
      {L"idealSize='500' maxSize='300'", 300, 0, 300},
      {L"maxSize='40' minSize='80' idealSize='60'", 80, 80, 80},  // the minimum holds
      {L"idealSize='60' minSize='80' maxSize='40'", 80, 80, 80},
      {L"idealSize='-5' minSize='-5' maxSize='-5'", 0, 0, 0},
      {L"idealSize='0x7fffffff' maxSize='2147483647'", SSplitWnd::kMaxLength, 0,
       SSplitWnd::kMaxLength},
  };
  for (const Case& c : cases) {
    CAPTURE(std::wstring(c.attrs));
    ElementRig rig(400, 100, true);
    std::wstring xml = L"<root><splitwnd name='sw' pos='0,0,-0,-0'><pane ";
    xml += c.attrs;
    xml += L"/></splitwnd></root>";
    rig.Load(xml.c_str());
    const SSplitPane* pane = rig.Find<SSplitWnd>(L"sw")->GetPane(0);
    CHECK(pane->GetIdealSize() == c.ideal);
    CHECK(pane->GetMinSize() == c.min);
    CHECK(pane->GetMaxSize() == c.max);
  }
}

TEST_CASE("a margin larger than the split window leaves an empty client inside it") {
  ElementRig rig(300, 300, true);
  // The margin is larger than the window itself: 276 x 207 at (7,48) makes the window
  // 7,48,283,255.
  rig.Load(L"<root><splitcol name='sw' pos='7,48,@276,@207' margin='0xffffffff'><pane/>"
           L"</splitcol></root>");
  auto* sw = rig.Find<SSplitWnd>(L"sw");
  const RECT window = sw->GetWindowRect();
  REQUIRE(window == RECT{7, 48, 283, 255});
  const RECT client = sw->GetClientRect();
  CHECK(IsRectEmpty(&client));
  const RECT pane = sw->GetPane(0)->GetWindowRect();
  // Both the empty client and the pane stay inside the window, with no edge inverted.
  for (const RECT& rc : {client, pane}) {
    CAPTURE(rc);
    CHECK(rc.left >= window.left);
    CHECK(rc.top >= window.top);
    CHECK(rc.right <= window.right);
    CHECK(rc.bottom <= window.bottom);
    CHECK(rc.left <= rc.right);
    CHECK(rc.top <= rc.bottom);
  }
  // Paints over the empty client.
  rig.Paint();
}
