// The tree control on screen: where the parts of a row lie, the selected row's colours, the
// states of toggles and check boxes, the mouse, expansion and scrolling an item into view.
#include <doctest/doctest.h>

#include <malloc.h>

#include <functional>
#include <vector>

#include "EventLog.h"
#include "RecyclingAllocator.h"
#include "TreeRig.h"
#include "control/EventTCCheckState.h"
#include "control/EventTCDbClick.h"
#include "control/EventTCExpand.h"
#include "control/EventTCSelChanged.h"
#include "control/EventTCSelChanging.h"

using namespace SWUI;

namespace {

// Opaque white, the surface's background.
constexpr DWORD kWhite = 0xFFFFFFFFu;
constexpr DWORD kSelBlue = 0xFF000088u;  // RGB(0,0,136)

// The states a test skin was drawn in, in order.
std::vector<int> States(const std::vector<SkinDraw>& draws) {
  std::vector<int> states;
  for (const SkinDraw& d : draws) states.push_back(d.state);
  return states;
}

// a > b > c (collapsed) > d, with check boxes: rows a, b, c at levels 0, 1, 2.
const wchar_t kChain[] =
    L"<item text='a'><item text='b'><item text='c' expand='0'><item text='d'/></item>"
    L"</item></item>";

}  // namespace

TEST_CASE("row parts: toggle, check box and icon side by side, indented by level") {
  TreeRig rig;
  // The third argument is the control's size: 80 wide, 100 high, with 20-pixel rows.
  STreeCtrl* tree = rig.LoadTree(kChain, L"checkBox='1'", L"80,100");
  const HSTREEITEM a = ItemNamed(tree, L"a");
  const HSTREEITEM c = ItemNamed(tree, L"c");
  // Only a gets an image, so exactly one icon draw is expected.
  tree->SetItemImage(a, 1, 2);
  // Level 2 (32) plus the parts (48) and the text run past 80 pixels: the view scrolls sideways.
  REQUIRE(tree->HasScrollBar(FALSE));

  CellSkin::log.clear();
  rig.Paint();
  const std::vector<SkinDraw> toggles = rig.Draws(L"tg");
  const std::vector<SkinDraw> checks = rig.Draws(L"ck");
  const std::vector<SkinDraw> icons = rig.Draws(L"ic");
  // Draws come in row order a, b, c; d is hidden under collapsed c.
  REQUIRE(toggles.size() == 3u);
  REQUIRE(checks.size() == 3u);
  REQUIRE(icons.size() == 1u);
  // Rectangles are the item's own, from its indented start.
  CHECK(toggles[2].rc == RECT{0, 2, 16, 18});
  CHECK(checks[2].rc == RECT{16, 2, 32, 18});
  CHECK(icons[0].rc == RECT{32, 2, 48, 18});
  // A toggle's state adds 3 when its item is expanded: a and b are open, c is closed.
  CHECK(States(toggles) == std::vector<int>{3, 3, 0});  // expanded, expanded, collapsed
  CHECK(States(checks) == std::vector<int>{0, 0, 0});
  // a is not selected, so its icon is drawn with the first image set for it, 1.
  CHECK(icons[0].state == 1);
  // On the surface: c's toggle from x 32, its check box from 48, a's icon from 32.
  const DWORD collapsed = rig.Skin(L"tg")->ColourOf(0);
  // c's row is y 40..60; level 2 indents by 32, so its toggle covers x 32..47 and its check box
  // starts at 48.
  CHECK(rig.Pixel(32, 50) == collapsed);
  CHECK(rig.Pixel(47, 50) == collapsed);
  CHECK(rig.Pixel(31, 50) != collapsed);
  CHECK(rig.Pixel(48, 50) == rig.Skin(L"ck")->ColourOf(0));
  // a is at level 0: toggle 0..16, check box 16..32, icon 32..48.
  CHECK(rig.Pixel(40, 10) == rig.Skin(L"ic")->ColourOf(1));

  SUBCASE("a press on the toggle of a level-2 row") {
    // The toggle acts on the press, not the release: c opens and d becomes the fourth row.
    tree->SSendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(40, 50));
    CHECK(tree->IsExpanded(c));
    CHECK(tree->GetVisibleCount() == 4);
    tree->SSendMessage(WM_LBUTTONUP, 0, At(40, 50));
    // x 75 is past c's toggle and check box, which end at 64.
    Click(tree, 75, 50);  // on the text: selects, does not toggle
    CHECK(tree->IsExpanded(c));
    CHECK(tree->GetSelectedItem() == c);
  }
  SUBCASE("scrolled sideways by 10 the row starts at 22") {
    // A horizontal origin of 10 shifts every part 10 pixels left: c's toggle now covers 22..37.
    tree->SetViewOrigin(POINT{10, 0});
    rig.Paint();
    CHECK(rig.Pixel(22, 50) == collapsed);
    CHECK(rig.Pixel(37, 50) == collapsed);
    CHECK(rig.Pixel(21, 50) != collapsed);
    POINT pt = {30, 50};
    CHECK(tree->HitTest(pt) == c);
    // HitTest rewrites the point relative to the item: 30 - 22 = 8 across, 50 - 40 = 10 down.
    CHECK(pt == POINT{8, 10});
    // x 30 falls on the shifted toggle, so the click expands c.
    Click(tree, 30, 50);
    CHECK(tree->IsExpanded(c));
  }
}

TEST_CASE("the selected row: its colours over the text area only") {
  TreeRig rig;
  STreeCtrl* tree = rig.LoadTree(kChain, L"checkBox='1'");
  const HSTREEITEM a = ItemNamed(tree, L"a");
  REQUIRE(tree->SelectItem(a));
  // For a level-0 item the rectangle's right edge is where the fill ends.
  const int end = tree->GetItemRect(a).right;  // level 0: the content width
  rig.Paint();
  // The fill starts after the 48 pixels of parts plus a 4-pixel margin; the parts stay white.
  CHECK(rig.Pixel(52, 1) == kSelBlue);  // parts 48, then the margin of 4
  CHECK(rig.Pixel(51, 1) == kWhite);
  CHECK(rig.Pixel(end - 1, 18) == kSelBlue);
  CHECK(rig.Pixel(end, 18) == kWhite);
  CHECK(rig.render.CountEqual(RECT{0, 20, 200, 60}, kSelBlue) == 0);  // other rows
  // The text is drawn in the selected text colour over the fill.
  const int area = (end - 52) * 20;
  // The text pixels take the selected text colour, so fewer than all (end - 52) × 20 pixels are
  // blue.
  CHECK(rig.render.CountEqual(RECT{52, 0, end, 20}, kSelBlue) < area);

  SUBCASE("an item skin for the selection replaces the fill") {
    rig.AddSkins(L"<skin><cells name='sel' states='1'/></skin>");
    CHECK(tree->SetAttribute(SStringW(L"itemSelSkin"), SStringW(L"sel"), FALSE) == S_OK);
    CellSkin::log.clear();
    rig.Paint();
    const std::vector<SkinDraw> draws = rig.Draws(L"sel");
    REQUIRE(draws.size() == 1u);
    // The item skin is drawn once, over exactly the rectangle the fill would cover.
    CHECK(draws[0].rc == RECT{52, 0, end, 20});
    CHECK(rig.Pixel(52, 1) == rig.Skin(L"sel")->ColourOf(0));
  }
  SUBCASE("the colour 0x00FFFFFF is no colour") {
    // With this value the fill is skipped and the background shows through.
    tree->SetAttribute(SStringW(L"colorItemSelBkgnd"), SStringW(L"#ffffff00"), FALSE);
    rig.Paint();
    CHECK(rig.Pixel(52, 1) == kWhite);
  }
}

TEST_CASE("hover and press show in the toggle's and check box's states") {
  TreeRig rig;
  STreeCtrl* tree = rig.LoadTree(kChain, L"checkBox='1'");
  const HSTREEITEM b = ItemNamed(tree, L"b");
  // The log records only check-state events, so an empty log means none was raised.
  EventLog log(tree, {EventTCCheckState::EventID});
  // Sentinel values that show whether the handler ran.
  UINT releasedBits = 99;
  HSTREEITEM released = 0;
  tree->SubscribeEvent(EventTCCheckState::EventID, FnSlot([&](EventArgs* e) {
                         auto* evt = static_cast<EventTCCheckState*>(e);
                         released = evt->hItem;
                         releasedBits = evt->uCheckState;
                         return false;
                       }));
  const auto paintRowB = [&rig]() {
    CellSkin::log.clear();
    rig.Paint();
    // Index 1 picks row b's toggle and check box from the draws of rows a, b and c.
    return std::vector<int>{States(rig.Draws(L"tg"))[1], States(rig.Draws(L"ck"))[1]};
  };
  // Row b: level 1, its toggle at x 16..32, its check box at 32..48.
  tree->SSendMessage(WM_MOUSEMOVE, 0, At(20, 30));
  // Check box states are 0 at rest, 1 hovered, 2 pressed, plus 3 when checked; toggle states add 3
  // when expanded, so a hovered open toggle is 4.
  CHECK(paintRowB() == std::vector<int>{1 + 3, 0});
  tree->SSendMessage(WM_MOUSEMOVE, 0, At(40, 30));
  CHECK(paintRowB() == std::vector<int>{0 + 3, 1});
  // The press checks b at once and shows it pressed and checked (5), but the event waits for the
  // release.
  tree->SSendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(40, 30));
  CHECK(tree->GetCheckValue(b) == STVICheckBox_Checked);
  CHECK(paintRowB() == std::vector<int>{3, 2 + 3});
  CHECK(log.ids.empty());
  tree->SSendMessage(WM_LBUTTONUP, 0, At(40, 30));
  CHECK(log.Count(EventTCCheckState::EventID) == 1u);
  CHECK(released == b);
  // The mouse is still over the box at release, so the reported bits are the hover bit alone.
  CHECK(releasedBits == STreeCtrl::kBitHover);
  CHECK(paintRowB() == std::vector<int>{3, 1 + 3});
  tree->SSendMessage(WM_MOUSELEAVE);
  // Once the mouse leaves, b rests checked with no hover: state 3.
  CHECK(paintRowB() == std::vector<int>{3, 3});

  SUBCASE("a second press unchecks; a partly checked parent shows state 6") {
    Click(tree, 40, 30);
    CHECK(tree->GetCheckValue(b) == STVICheckBox_UnChecked);
    // c's check box is at 48..64 on the row y 40..60.
    Click(tree, 56, 50);  // c's check box (level 2)
    // A parent follows its children: checking c, b's only child, checks b.
    CHECK(tree->GetCheckValue(b) == STVICheckBox_Checked);  // c is b's only child
    CHECK(tree->SetCheckState(ItemNamed(tree, L"d"), FALSE));
    CHECK(tree->GetCheckValue(b) == STVICheckBox_UnChecked);
    tree->Expand(ItemNamed(tree, L"c"), TVE_EXPAND);
    const HSTREEITEM e = tree->InsertItem(L"e", ItemNamed(tree, L"c"));
    CHECK(tree->SetCheckState(e, TRUE));
    CellSkin::log.clear();
    rig.Paint();
    // c then holds d unchecked and e checked, and a shows state 6 through b and c.
    CHECK(States(rig.Draws(L"ck"))[0] == 6);  // a: partly checked, at rest
  }
}

TEST_CASE("double clicks: the check box as a press, the expansion unless cancelled") {
  TreeRig rig;
  STreeCtrl* tree = rig.LoadTree(kChain, L"checkBox='1'");
  const HSTREEITEM a = ItemNamed(tree, L"a");
  bool cancel = false;
  std::vector<HSTREEITEM> clicked;
  tree->SubscribeEvent(EventTCDbClick::EventID, FnSlot([&](EventArgs* e) {
                         auto* evt = static_cast<EventTCDbClick*>(e);
                         clicked.push_back(evt->hItem);
                         if (cancel) evt->bCancel = TRUE;
                         return false;
                       }));
  EventLog log(tree, {EventTCExpand::EventID, EventTCCheckState::EventID});

  // (100, 10) is on a's text; a starts expanded, so the double click collapses it.
  tree->SSendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(100, 10));
  CHECK(clicked == std::vector<HSTREEITEM>{a});
  CHECK_FALSE(tree->IsExpanded(a));
  cancel = true;
  tree->SSendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(100, 10));
  // With the event cancelled a stays collapsed, and only the first double click raised an expand
  // event.
  CHECK_FALSE(tree->IsExpanded(a));
  CHECK(log.Count(EventTCExpand::EventID) == 1u);
  // On the check box: checked as by a press; the release reports it.
  tree->SSendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(24, 10));
  CHECK(tree->GetCheckValue(a) == STVICheckBox_Checked);
  tree->SSendMessage(WM_LBUTTONUP, 0, At(24, 10));
  CHECK(log.Count(EventTCCheckState::EventID) == 1u);
  // Below the rows: nothing.
  tree->SSendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(100, 90));
  // The double click on the check box still raises the double-click event, making three; the one
  // below the rows raises none.
  CHECK(clicked.size() == 3u);
}

TEST_CASE("selection: events in order, refusals, clicks below the rows, the right button") {
  TreeRig rig;
  STreeCtrl* tree = rig.LoadTree(L"<item text='x'/><item text='y'/><item text='z'/>");
  const HSTREEITEM x = ItemNamed(tree, L"x");
  const HSTREEITEM y = ItemNamed(tree, L"y");
  struct Sel {
    DWORD id;
    HSTREEITEM oldSel;
    HSTREEITEM newSel;
    // Read inside the handlers to show whether the selection is stored before or after each event.
    HSTREEITEM stored;  // the selection while the event runs
  };
  std::vector<Sel> events;
  bool refuse = false;
  tree->SubscribeEvent(EventTCSelChanging::EventID, FnSlot([&](EventArgs* e) {
                         auto* evt = static_cast<EventTCSelChanging*>(e);
                         // 15000 and 15001 only tag the two events apart in this list.
                         events.push_back({15000, evt->hOldSel, evt->hNewSel,
                                           tree->GetSelectedItem()});
                         if (refuse) evt->bCancel = TRUE;
                         return false;
                       }));
  tree->SubscribeEvent(EventTCSelChanged::EventID, FnSlot([&](EventArgs* e) {
                         auto* evt = static_cast<EventTCSelChanged*>(e);
                         events.push_back({15001, evt->hOldSel, evt->hNewSel,
                                           tree->GetSelectedItem()});
                         return false;
                       }));

  Click(tree, 100, 5);
  REQUIRE(events.size() == 2u);
  CHECK(events[0].id == 15000u);
  CHECK(events[0].oldSel == 0);
  CHECK(events[0].newSel == x);
  CHECK(events[1].id == 15001u);
  CHECK(events[1].newSel == x);
  // The changed event runs after the new selection is stored.
  CHECK(events[1].stored == x);
  CHECK(tree->IsFocused());
  Click(tree, 100, 5);  // the selected item again: nothing
  CHECK(events.size() == 2u);

  refuse = true;
  // The changing event is raised for y, but the refusal keeps x and suppresses the changed event.
  Click(tree, 100, 25);
  CHECK(tree->GetSelectedItem() == x);
  CHECK(events.size() == 3u);
  refuse = false;
  Click(tree, 100, 90);  // below the rows
  CHECK(tree->GetSelectedItem() == x);
  CHECK(events.size() == 3u);

  // The right button leaves the selection alone until rightClickSel is set.
  tree->SSendMessage(WM_RBUTTONDOWN, MK_RBUTTON, At(100, 25));
  CHECK(tree->GetSelectedItem() == x);
  tree->SetAttribute(SStringW(L"rightClickSel"), SStringW(L"1"), FALSE);
  tree->SSendMessage(WM_RBUTTONDOWN, MK_RBUTTON, At(100, 25));
  CHECK(tree->GetSelectedItem() == y);
}

TEST_CASE("expansion: codes, events, and scrolling an item into view") {
  TreeRig rig;
  std::wstring items;
  // Ten top-level rows i0..i9; i7 is collapsed over j, itself collapsed over k.
  for (int i = 0; i < 10; ++i) {
    items += L"<item text='i" + std::to_wstring(i) + L"'";
    items += i == 7 ? L" expand='0'><item text='j' expand='0'><item text='k'/></item></item>"
                    : L"/>";
  }
  STreeCtrl* tree = rig.LoadTree(items.c_str());
  const HSTREEITEM i7 = ItemNamed(tree, L"i7");
  const HSTREEITEM j = ItemNamed(tree, L"j");
  const HSTREEITEM k = ItemNamed(tree, L"k");
  std::vector<std::pair<HSTREEITEM, BOOL>> expands;
  tree->SubscribeEvent(EventTCExpand::EventID, FnSlot([&](EventArgs* e) {
                         auto* evt = static_cast<EventTCExpand*>(e);
                         expands.push_back({evt->hItem, evt->bCollapsed});
                         return false;
                       }));

  SUBCASE("EnsureVisible below collapsed ancestors") {
    // Reaching k takes two expansions, i7 then j, each with its own event.
    CHECK(tree->EnsureVisible(k));
    CHECK(tree->IsExpanded(i7));
    CHECK(tree->IsExpanded(j));
    CHECK(expands.size() == 2u);
    CHECK(tree->GetVisibleCount() == 12);
    // Row 9 of 20 pixels: its bottom at the client's bottom (100).
    CHECK(tree->GetViewOrigin().y == 100);
    CHECK(tree->GetItemRect(k).bottom == tree->GetClientRect().bottom);
    CHECK(tree->EnsureVisible(ItemNamed(tree, L"i1")));  // above: its top at the top
    // i1 spans 20..40 and was above the view, so its top is brought to the top.
    CHECK(tree->GetViewOrigin().y == 20);
    // i3 spans 60..80, inside the view 20..120, so nothing scrolls.
    CHECK(tree->EnsureVisible(ItemNamed(tree, L"i3")));  // shown: nothing moves
    CHECK(tree->GetViewOrigin().y == 20);
    CHECK(tree->SelectItem(k));  // selecting scrolls too
    CHECK(tree->GetViewOrigin().y == 100);
  }
  SUBCASE("codes") {
    CHECK(tree->Expand(i7, TVE_EXPAND));
    // Expanding an open item reports FALSE and raises nothing.
    CHECK_FALSE(tree->Expand(i7, TVE_EXPAND));
    CHECK(tree->GetVisibleCount() == 11);
    CHECK(tree->Expand(i7, TVE_TOGGLE));
    CHECK_FALSE(tree->IsExpanded(i7));
    // An unknown code such as 7 is refused.
    CHECK_FALSE(tree->Expand(i7, 7));
    CHECK_FALSE(tree->Expand(ItemNamed(tree, L"i0"), TVE_TOGGLE));  // no children
    // j expands below a collapsed parent: no row shows until i7 does.
    CHECK(tree->Expand(j, TVE_EXPAND));
    CHECK(tree->GetVisibleCount() == 10);
    CHECK(tree->Expand(i7, TVE_EXPAND));
    CHECK(tree->GetVisibleCount() == 12);
    // 12 rows of 20 pixels give a view 240 high.
    CHECK(tree->GetViewSize().cy == 240);
    REQUIRE(expands.size() == 4u);
    // The events are i7 open, i7 closed, j open, i7 open; bCollapsed is TRUE only for the closing.
    CHECK(expands[1] == std::make_pair(i7, TRUE));
    CHECK(expands[2] == std::make_pair(j, FALSE));
  }
}

TEST_CASE("an item a handler removes while it is inserted is not handed out") {
  TreeRig rig;
  // A (collapsed) > x: inserting under A with EnsureVisible expands A, whose handler removes A.
  STreeCtrl* tree = rig.LoadTree(L"<item text='A' expand='0'><item text='x'/></item>"
                                 L"<item text='B'/>");
  const HSTREEITEM a = ItemNamed(tree, L"A");
  tree->SubscribeEvent(EventTCExpand::EventID, FnSlot([&](EventArgs*) {
                         tree->RemoveItem(a);
                         return false;
                       }));
  // The handler removes A and the new item with it, so the insert answers 0.
  CHECK(tree->InsertItem(L"new", a, STVI_LAST, TRUE) == 0);
  // Only B remains, as the one row shown.
  CHECK(tree->GetCount() == 1);
  CHECK(ItemNamed(tree, L"new") == 0);
  CHECK(tree->GetVisibleCount() == 1);
  // An item that survives its insertion is answered as before.
  const HSTREEITEM c = tree->InsertItem(L"C", STVI_ROOT, STVI_LAST, TRUE);
  CHECK(c != 0);
  CHECK(c == ItemNamed(tree, L"C"));
}

namespace {

// What a handler may do while the control waits: removes the item and inserts a top-level item
// that gets the freed node, so that it has the removed item's handle. Answers that item, given a
// child so that it shows expanded (null when the node went elsewhere). The new item has no text:
// its node is then the first block of the node's size asked for.
HSTREEITEM ReplaceAtSameHandle(STreeCtrl* tree, HSTREEITEM item) {
  tree->RemoveItem(item);
  const HSTREEITEM other = tree->InsertItem(L"", STVI_ROOT, STVI_LAST, FALSE);
  // If the freed node went to another address, the handle no longer matches and there is nothing
  // to replace.
  if (other != item) return 0;
  // The child gives the replacement children, so it can show as expanded.
  tree->InsertItem(L"child", other, STVI_LAST, FALSE);
  return other;
}

}  // namespace

TEST_CASE("an item removed while the control calls out is not taken for one given its handle") {
  TreeRig rig;
  STreeCtrl* tree = rig.LoadTree(L"<item text='A' expand='0'><item text='x'/></item>"
                                 L"<item text='y'/>");
  const HSTREEITEM a = ItemNamed(tree, L"A");
  const HSTREEITEM y = ItemNamed(tree, L"y");
  const RecyclingAllocator recycling;
  HSTREEITEM replaced = 0;
  std::function<HSTREEITEM()> target;  // the item the handler replaces
  auto replaceOn = [&](DWORD eventId) {
    tree->SubscribeEvent(eventId, FnSlot([&](EventArgs*) {
                           // The guard makes only the first event replace an item; later events in
                           // the same call leave things alone.
                           if (replaced == 0) replaced = ReplaceAtSameHandle(tree, target());
                           return false;
                         }));
  };

  SUBCASE("inserting: the expansion that shows the new item replaces it") {
    target = [&] { return tree->GetChildItem(a, FALSE); };
    replaceOn(EventTCExpand::EventID);
    // The insert still answers 0, though an item now holds the handle it had.
    CHECK(tree->InsertItem(L"new", a, STVI_LAST, TRUE) == 0);
  }
  SUBCASE("making visible: the expansion of its parent replaces it") {
    const HSTREEITEM x = ItemNamed(tree, L"x");
    target = [x] { return x; };
    replaceOn(EventTCExpand::EventID);
    // Expanding A to show x runs the handler, which removes x, so EnsureVisible fails.
    CHECK_FALSE(tree->EnsureVisible(x));
  }
  SUBCASE("selecting: the changing handler replaces the new selection") {
    target = [y] { return y; };
    replaceOn(EventTCSelChanging::EventID);
    CHECK_FALSE(tree->SelectItem(y, FALSE));
    // The replacement is not taken as the new selection.
    CHECK(tree->GetSelectedItem() == 0);
  }
  SUBCASE("a double click: its handler replaces the item, whose expansion then stays") {
    target = [y] { return y; };
    replaceOn(EventTCDbClick::EventID);
    // A is collapsed, so y is the second row, y 20..40.
    tree->SSendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(100, 30));  // y's row
    REQUIRE(replaced != 0);
    // The double click's own toggle does not act on the replacement, so it keeps its expanded
    // state.
    CHECK(tree->IsExpanded(replaced));
  }
  // Every subcase ends here, and one whose node was not handed back to the new item proves
  // nothing.
  REQUIRE_MESSAGE(replaced != 0, "the removed item's node was not given to the new item");
}

TEST_CASE("rows found by hit tests and rectangles follow inserts, removals, expansion and "
          "sorting") {
  TreeRig rig;
  STreeCtrl* tree = rig.LoadTree(
      L"<item text='c'><item text='c2'/><item text='c1' expand='0'><item text='z'/></item>"
      L"</item><item text='b'/><item text='a'><item text='a1'/></item>",
      L"", L"200,300");
  // Every shown item's row: the hit test at the row's middle finds it, in tree order.
  auto checkRows = [tree](const char* when) {
    CAPTURE(when);
    int row = 0;
    // GetNextItem walks every item in tree order, hidden ones too; those must have an empty
    // rectangle.
    for (HSTREEITEM h = tree->GetNextItem(STVI_ROOT); h != 0; h = tree->GetNextItem(h)) {
      const RECT rc = tree->GetItemRect(h);
      bool shown = true;
      for (HSTREEITEM p = tree->GetParentItem(h); p != 0; p = tree->GetParentItem(p)) {
        shown = shown && tree->IsExpanded(p);
      }
      CHECK(IsRectEmpty(&rc) == !shown);
      if (!shown) continue;
      CHECK(rc.top == row * 20);
      // Row middles at x 5 must find the item whose rectangle holds them.
      POINT pt = {5, rc.top + 10};
      CHECK(tree->HitTest(pt) == h);
      ++row;
    }
    CHECK(row == tree->GetVisibleCount());
    POINT below = {5, row * 20 + 5};
    // Half a row below the last row, the hit test finds nothing.
    CHECK(tree->HitTest(below) == 0);
  };
  checkRows("loaded");
  tree->Expand(ItemNamed(tree, L"c1"), TVE_EXPAND);
  checkRows("expanded");
  // "d" goes first under c, so the rows below it shift down one.
  tree->InsertItem(L"d", ItemNamed(tree, L"c"), STVI_FIRST);
  checkRows("inserted");
  tree->RemoveItem(ItemNamed(tree, L"c2"));
  checkRows("removed");
  tree->Expand(ItemNamed(tree, L"c"), TVE_COLLAPSE);
  checkRows("collapsed");
  const auto byText = [](void* ctx, HSTREEITEM x, HSTREEITEM y) {
    SStringW tx;
    SStringW ty;
    static_cast<STreeCtrl*>(ctx)->GetItemText(x, tx);
    static_cast<STreeCtrl*>(ctx)->GetItemText(y, ty);
    // The context pointer is the tree itself; the texts' Compare result gives the order, so the
    // top level c, b, a becomes a, b, c.
    return tx.Compare(ty);
  };
  tree->SortChildren(STVI_ROOT, byText, tree);
  checkRows("sorted");
  tree->RemoveAllItems();
  // With no items nothing is shown, and a hit test at y 5 finds nothing.
  checkRows("emptied");
}

TEST_CASE("row heights, indents and margins past int are clamped: rows stay in order") {
  struct Case {
    const wchar_t* name;
    const wchar_t* value;
    int height;
  };
  const Case cases[] = {
      {L"itemHeight", L"0x7fffffff", 4096},
      {L"itemHeight", L"5000", 4096},
      {L"indent", L"2147483647", 20},
      {L"indent", L"-2147483647", 20},
      {L"itemMargin", L"2147483647", 20},
  };
  for (const Case& c : cases) {
    CAPTURE(std::wstring(c.name) + L"=" + c.value);
    TreeRig rig;
    STreeCtrl* tree =
        rig.LoadTree(L"<item text='a'><item text='b'><item text='c'/></item></item>"
                     L"<item text='d'/>");
    CHECK(tree->SetAttribute(SStringW(c.name), SStringW(c.value), FALSE) == S_OK);
    CHECK(tree->GetItemHeight() == c.height);
    int row = 0;
    for (const wchar_t* text : {L"a", L"b", L"c", L"d"}) {
      const HSTREEITEM h = ItemNamed(tree, text);
      const RECT rc = tree->GetItemRect(h);
      // Each row starts where the one above ends; e.g. at height 4096, c spans 8192..12288.
      CHECK(rc.top == row * c.height);
      CHECK(rc.bottom == (row + 1) * c.height);
      CHECK(rc.right - rc.left <= 2 * 4096 + 4096 * 2 + 1000);  // indent x 2 + margins + parts
      POINT pt = {1, rc.top + c.height / 2};
      // Only rows whose middle falls in the 100-pixel client are hit tested: all four at height
      // 20, none at 4096.
      if (pt.y < 100) CHECK(tree->HitTest(pt) == h);
      ++row;
    }
    // Four rows are shown, so the view is four heights high, 16384 at most.
    CHECK(tree->GetViewSize().cy == 4 * c.height);
    // Painting must also finish with the clamped values.
    rig.Paint();
  }
}
