// The header: hit codes over empty and hidden captions, caption rectangles and painting, the
// orders of inserted and deleted captions, hover and sort clicks, divider drags and caption
// swaps with the drag picture.
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "GeometryChecks.h"
#include "ListRig.h"
#include "control/CDragWnd.h"
#include "control/EventHeaderClick.h"
#include "control/EventHeaderItemChanged.h"
#include "control/EventHeaderItemChanging.h"
#include "control/EventHeaderItemSwap.h"
#include "control/EventHeaderItemsChanged.h"
#include "control/SHeaderCtrl.h"

using namespace SWUI;

namespace {

// The pixel colours the test skin paints for each state. Rgb reads them back after Paint, so every
// colour check below names the state drawn at that pixel.
constexpr DWORD kRed = 0xFF0000;     // state 0
constexpr DWORD kGreen = 0x00FF00;   // state 1
constexpr DWORD kBlue = 0x0000FF;    // state 2
constexpr DWORD kYellow = 0xFFFF00;  // state 3

// A 300 x 20 header at the origin: A 100 px, B 0 px, C 80 px hidden, D 100 px.
const wchar_t kMixed[] =
    L"<header name='h' pos='0,0,@300,@20' itemSkin='c4' sortSkin='arrow' %ls>"
    L"<items><item width='100'>A</item><item width='0'>B</item>"
    L"<item width='80' visible='0'>C</item><item width='100' sortFlag='2'>D</item></items>"
    L"</header>";

// Four captions of 50 px in a 300 x 20 header.
const wchar_t kFour[] =
    L"<header name='h' pos='0,0,@300,@20' itemSkin='c4' %ls><items><item width='50'>A</item>"
    L"<item width='50'>B</item><item width='50'>C</item><item width='50'>D</item></items>"
    L"</header>";

// Fills the single %ls that each template holds inside its header tag, so the extra attributes
// land on the header itself. The default empty string leaves the tag as written.
std::wstring With(const wchar_t* xml, const wchar_t* attrs = L"") {
  wchar_t buf[1024];
  swprintf(buf, 1024, xml, attrs);
  return buf;
}

// Joins the caption texts in index order. Each caption is one letter, so the result reads as the
// index order, e.g. "AXBCDYZ". REQUIRE stops the test if any index cannot be read.
std::wstring Texts(SHeaderCtrl* h) {
  std::wstring out;
  for (int i = 0; i < h->GetItemCount(); ++i) {
    HeaderItemInfo info;
    info.mask = SHDI_TEXT;
    REQUIRE(h->GetItem(i, &info));
    out += info.text.GetText(TRUE).c_str();
  }
  return out;
}

// Each index's order value. After a swap the orders no longer run 0, 1, 2, ….
std::vector<int> Orders(SHeaderCtrl* h) {
  std::vector<int> out;
  for (int i = 0; i < h->GetItemCount(); ++i) {
    HeaderItemInfo info;
    info.mask = SHDI_ORDER;
    REQUIRE(h->GetItem(i, &info));
    out.push_back(info.order);
  }
  return out;
}

}  // namespace

TEST_CASE_FIXTURE(ListRig,
                  "header hit codes pass over empty and hidden captions; a divider's "
                  "column is the caption the user sees left of it") {
  struct Case {
    const wchar_t* attrs;
    int x;
    DWORD code;
  };
  // In kMixed, A spans 0..100, B is 0 px wide at 100, C is hidden, and D spans 100..200. At x =
  // 101 the divider shared by A, B and C is next to the point. C's index 2 never appears in a
  // code, and past x = 200 no caption is hit.
  const Case cases[] = {
      {L"", 2, 0},
      {L"", 50, 0},
      {L"", 98, 0x00010000},
      {L"", 101, 0x00030000},  // not 0x00030002: C is hidden
      {L"", 150, 0x00030003},
      {L"", 198, 0xFFFF0003},
      {L"", 250, 0xFFFFFFFF},
      {L"sortHeader='0'", 97, 0},
      {L"sortHeader='0'", 98, 0x00010000},
  };
  for (const Case& c : cases) {
    CAPTURE(c.x);
    OpenWith(With(kMixed, c.attrs));
    auto* h = Find<SHeaderCtrl>(L"h");
    CHECK(h->HitTest(POINT{c.x, 10}) == c.code);
    // y = 25 lies below the 20 px header, so every x must give kHitNone.
    CHECK(h->HitTest(POINT{c.x, 25}) == SHeaderCtrl::kHitNone);
  }
}

TEST_CASE_FIXTURE(ListRig,
                  "header captions: rectangles and widths skip hidden ones, the strip "
                  "after the last caption is state 3, the sort arrow sits at the right") {
  OpenWith(With(kMixed));
  auto* h = Find<SHeaderCtrl>(L"h");
  // D starts at 100 because B adds 0 and hidden C adds nothing. The 80 px C still counts as width
  // 0. Index 4 does not exist among the four items, so its width is -1. The total is 100 + 0 +
  // 100.
  CHECK(h->GetItemRect(3) == RECT{100, 0, 200, 20});
  CHECK(h->GetItemWidth(2) == 0);
  CHECK(h->GetItemWidth(4) == -1);
  CHECK(h->GetTotalWidth() == 200);
  Paint();
  // Pixels 101 and 199 lie inside D, which is neither hovered nor pressed. From x = 200 on lies
  // the strip after the last caption.
  CHECK(Rgb(101, 1) == kRed);
  CHECK(Rgb(199, 1) == kRed);
  CHECK(Rgb(200, 1) == kYellow);
  CHECK(Rgb(299, 18) == kYellow);
  // Sort flag 2: state 1 of the arrow, 8 x 6 at right - 8 - 2, centred (y 7..13).
  CHECK(Rgb(190, 10) == kGreen);
  // The arrow starts at 200 - 8 - 2 = 190 and at y = (20 - 6) / 2 = 7. Pixel 189 is just left of
  // it and y = 6 is just above it.
  CHECK(Rgb(189, 10) != kGreen);
  CHECK(Rgb(190, 6) != kGreen);

  // Showing C fires one item-changed event with C's index 2 and its 80 px. D then shifts right by
  // 80 to 180..280, and the strip moves to start at 280.
  h->SetItemVisible(2, true);
  CHECK(Fired(EventHeaderItemChanged::EventID) == std::vector<FiredEvent>{{18002, 2, 80}});
  CHECK(h->GetItemRect(3) == RECT{180, 0, 280, 20});
  Paint();
  CHECK(Rgb(280, 1) == kYellow);
  CHECK(Rgb(279, 1) == kRed);
}

TEST_CASE_FIXTURE(ListRig,
                  "header orders: an insert takes its index as order and raises the "
                  "others, an index out of range appends, a delete lowers them again") {
  OpenWith(With(kFour));
  auto* h = Find<SHeaderCtrl>(L"h");
  CHECK(Orders(h) == std::vector<int>{0, 1, 2, 3});
  // X takes order 1, and B, C and D move up to 2..4. The last argument, 7, comes back as the
  // lParam read below.
  CHECK(h->InsertItem(1, L"X", 10, 0, 7) == 1);
  CHECK(Orders(h) == std::vector<int>{0, 1, 2, 3, 4});
  // Both 9 and -3 lie outside 0..count, so each is appended, at indexes 5 and 6.
  CHECK(h->InsertItem(9, L"Y", 10, 0, 0) == 5);
  CHECK(h->InsertItem(-3, L"Z", 10, 0, 0) == 6);
  CHECK(Texts(h) == L"AXBCDYZ");
  HeaderItemInfo info;
  info.mask = SHDI_LPARAM | SHDI_WIDTH;
  REQUIRE(h->GetItem(1, &info));
  CHECK(info.lParam == 7);
  CHECK(info.width.fSize == 10.0f);
  // Only indexes 0..6 exist, so 7 fails.
  CHECK_FALSE(h->GetItem(7, &info));
  CHECK(h->DeleteItem(1));
  // Removing X lowers the orders above it, so they run 0..5 again. With six items left, index 6
  // fails.
  CHECK(Orders(h) == std::vector<int>{0, 1, 2, 3, 4, 5});
  CHECK_FALSE(h->DeleteItem(6));
  h->DeleteAllItems();
  CHECK(h->GetItemCount() == 0);
}

TEST_CASE_FIXTURE(ListRig,
                  "header: every item inserted or deleted is told through its events with the "
                  "item's order; all items gone is -1") {
  OpenWith(With(kFour));
  auto* h = Find<SHeaderCtrl>(L"h");
  std::vector<std::pair<int, bool>> told;
  // Records each items-changed event as its order and whether it was an insert. Events of any
  // other kind are ignored.
  host->onEvent = [&told](EventArgs* e) {
    if (auto* x = dynamic_cast<EventHeaderItemsChanged*>(e)) {
      told.emplace_back(x->iOrder, x->bInserted);
    }
    return FALSE;
  };
  h->InsertItem(1, L"X", 10, 0, 0);
  h->InsertItem(9, L"Y", 10, 0, 0);  // appended
  h->SetItemVisible(0, false);       // no item comes or goes
  h->DeleteItem(0);
  CHECK_FALSE(h->DeleteItem(9));
  h->DeleteAllItems();
  // X is told at order 1 and Y at order 5. Hiding A tells nothing. Deleting A tells order 0. The
  // failed delete tells nothing. DeleteAllItems tells one event with -1, not one per item.
  CHECK(told == std::vector<std::pair<int, bool>>{{1, true}, {5, true}, {0, false}, {-1, false}});
}

TEST_CASE_FIXTURE(ListRig,
                  "header mouse: hover, press and a sort click; with sortHeader off a "
                  "caption neither lights up nor clicks") {
  OpenWith(With(kFour));
  // (75, 10) is inside B (50..100), and pixel (55, 1) is in B's caption. B goes from hover to
  // pressed, then fires its click with index 1 on release, then back to hover, and returns to
  // normal once the mouse leaves.
  MouseMove(POINT{75, 10});
  Paint();
  CHECK(Rgb(55, 1) == kGreen);
  MouseDown(POINT{75, 10});
  Paint();
  CHECK(Rgb(55, 1) == kBlue);
  MouseUp(POINT{75, 10});
  CHECK(Fired() == std::vector<FiredEvent>{{18000, 1, 0}});
  Paint();
  CHECK(Rgb(55, 1) == kGreen);
  MouseLeave();
  Paint();
  CHECK(Rgb(55, 1) == kRed);

  // The click at the same point must neither light B up nor fire anything.
  OpenWith(With(kFour, L"sortHeader='0'"));
  Click(POINT{75, 10});
  Paint();
  CHECK(Rgb(55, 1) == kRed);
  CHECK(Fired().empty());
}

TEST_CASE_FIXTURE(ListRig,
                  "header divider drag: the width follows the mouse, stops at 0, fires "
                  "at every step and once at the release") {
  OpenWith(With(kMixed));
  auto* h = Find<SHeaderCtrl>(L"h");
  // 98 is on A's right divider, since B is 0 px and C is hidden.
  MouseMove(POINT{98, 10});
  MouseDown(POINT{98, 10});
  MouseMove(POINT{130, 10}, MK_LBUTTON);
  // The width is 100 + (130 - 98) = 132. D follows because nothing visible lies between A and D.
  CHECK(h->GetItemWidth(0) == 132);
  CHECK(h->GetItemRect(3).left == 132);
  MouseMove(POINT{-10, 10}, MK_LBUTTON);
  // 100 + (-10 - 98) = -8, which stops at 0.
  CHECK(h->GetItemWidth(0) == 0);
  MouseUp(POINT{-10, 10});
  // One changing event per move, with widths 132 and 0, then one changed event at release with the
  // final 0. The capture is released as well.
  CHECK(Fired() == std::vector<FiredEvent>{{18001, 0, 132}, {18001, 0, 0}, {18002, 0, 0}});
  CHECK(host->OnGetSwndCapture() == 0u);
  CHECK_FALSE(h->IsDragging());
}

TEST_CASE_FIXTURE(ListRig,
                  "header divider drag: a scaled width keeps its unit and converts back "
                  "to the pixels dragged; fixWidth moves nothing and keeps the arrow") {
  OpenWith(
      L"<header name='h' pos='0,0,@300,@20'><items><item width='100dp'>A</item>"
      L"<item width='40'>B</item></items></header>");
  // At scale 150, A's 100dp paints as 150 px, so its divider is near x = 150.
  Root()->SDispatchMessage(UM_SETSCALE, 150);
  auto* h = Find<SHeaderCtrl>(L"h");
  REQUIRE(h->GetItemWidth(0) == 150);
  MouseDown(POINT{148, 10});
  MouseMove(POINT{149, 10}, MK_LBUTTON);
  MouseUp(POINT{149, 10});
  // A drag of 1 px gives 151 px, and the stored width stays in dp rather than turning into plain
  // pixels.
  CHECK(h->GetItemWidth(0) == 151);
  HeaderItemInfo info;
  info.mask = SHDI_WIDTH;
  REQUIRE(h->GetItem(0, &info));
  CHECK(info.width.unit == dp);

  HCURSOR sizeCursor = LoadCursorW(nullptr, IDC_SIZEWE);
  HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  CHECK(h->OnSetCursor(POINT{149, 10}));
  CHECK(GetCursor() == sizeCursor);
  // Once fixWidth is set, the divider shows the arrow cursor. ClearFired drops the first drag's
  // events so that the empty check below covers only the drag that follows.
  h->SetAttribute(SStringW(L"fixWidth"), SStringW(L"1"), FALSE);
  h->OnSetCursor(POINT{149, 10});
  CHECK(GetCursor() == arrow);
  ClearFired();
  MouseDown(POINT{149, 10});
  MouseMove(POINT{190, 10}, MK_LBUTTON);
  MouseUp(POINT{190, 10});
  CHECK(h->GetItemWidth(0) == 151);
  CHECK(Fired(EventHeaderItemChanging::EventID).empty());
}

TEST_CASE_FIXTURE(ListRig,
                  "header swap: the dragged caption lands at the target's index under a "
                  "translucent picture; a second picture is refused; deactivation ends "
                  "the drag") {
  OpenWith(With(kFour));
  auto* h = Find<SHeaderCtrl>(L"h");
  MouseMove(POINT{25, 10});
  // A is pressed 25 px into its caption and dragged over C (100..150).
  MouseDown(POINT{25, 10});
  MouseMove(POINT{125, 10}, MK_LBUTTON);
  const std::vector<HWND> pictures = DragPictures();
  REQUIRE(pictures.size() == 1);
  RECT rc;
  GetWindowRect(pictures[0], &rc);
  // The picture has the dragged caption's 50 x 20 size.
  CHECK(rc.right - rc.left == 50);
  CHECK(rc.bottom - rc.top == 20);
  // The picture's hot spot (25, 10) is under the mouse.
  CHECK(rc.left == ToScreen(POINT{125, 10}).x - 25);
  // While dragging, the strip is drawn in state 0 under the captions, past the last one too.
  Paint();
  // During the drag the strip after D is in state 0. It returns to state 3 once the drop is done.
  CHECK(Rgb(250, 1) == kRed);
  HBITMAP other = CreateBitmap(4, 4, 1, 32, nullptr);
  // While this drag shows its picture, a second BeginDrag is refused.
  CHECK_FALSE(CDragWnd::BeginDrag(other, POINT{0, 0}, 0, 128, LWA_ALPHA));
  MouseUp(POINT{125, 10});
  // A lands at C's index 2, and the swap event carries the indexes 0 and 2. Orders lists each
  // index's order after the move.
  CHECK(Texts(h) == L"BCAD");
  CHECK(Orders(h) == std::vector<int>{1, 2, 0, 3});
  CHECK(Fired(EventHeaderItemSwap::EventID) == std::vector<FiredEvent>{{18003, 0, 2}});
  CHECK(DragPictures().empty());
  Paint();
  CHECK(Rgb(250, 1) == kYellow);

  MouseMove(POINT{25, 10});
  MouseDown(POINT{25, 10});
  MouseMove(POINT{60, 10}, MK_LBUTTON);
  CHECK(DragPictures().size() == 1);
  // Deactivating the app ends the drag; Drain handles what that posts. The later MouseUp then
  // swaps nothing, so the text order stays BCAD.
  SendMessageW(Hwnd(), WM_ACTIVATEAPP, FALSE, 0);
  Drain();
  CHECK(DragPictures().empty());
  CHECK_FALSE(h->IsDragging());
  CHECK(host->OnGetSwndCapture() == 0u);
  MouseUp(POINT{60, 10});
  CHECK(Texts(h) == L"BCAD");
  // Nothing of that drag is left: the next one shows its picture.
  CHECK(CDragWnd::BeginDrag(other, POINT{0, 0}, 0, 128, LWA_ALPHA));
  CDragWnd::EndDrag();
  DeleteObject(other);
}

TEST_CASE_FIXTURE(ListRig, "header destroyed during a swap drag takes its picture down") {
  OpenWith(With(kFour));
  MouseDown(POINT{25, 10});
  MouseMove(POINT{125, 10}, MK_LBUTTON);
  REQUIRE(DragPictures().size() == 1);
  // Drain lets the destruction finish before the picture is looked for.
  Find(L"h")->DestroyWindow();
  Drain();
  CHECK(DragPictures().empty());
  HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
  // A new drag can begin only if the destroyed header ended its own drag.
  CHECK(CDragWnd::BeginDrag(bitmap, POINT{0, 0}, 0, 128, LWA_ALPHA));
  CDragWnd::EndDrag();
  DeleteObject(bitmap);
}

TEST_CASE_FIXTURE(ListRig,
                  "drag picture of a bitmap without alpha: colour key 0 and alpha 128 "
                  "by the window's attributes, shown at the point less the hot spot") {
  BITMAPINFO bmi = {};
  bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
  bmi.bmiHeader.biWidth = 30;
  bmi.bmiHeader.biHeight = 10;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  // A 30 x 10, 24-bit bitmap has no alpha channel of its own.
  HBITMAP bitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  REQUIRE(bitmap != nullptr);
  // The hot spot is at (5, 3).
  REQUIRE(CDragWnd::BeginDrag(bitmap, POINT{5, 3}, 0, 128, LWA_COLORKEY | LWA_ALPHA));
  CHECK(DragPictures().empty());  // hidden until it moves
  CDragWnd::DragMove(POINT{200, 100});
  const std::vector<HWND> pictures = DragPictures();
  REQUIRE(pictures.size() == 1);
  // key starts at 1, so reading 0 shows that the window's colour key really is 0.
  COLORREF key = 1;
  BYTE alpha = 0;
  DWORD flags = 0;
  REQUIRE(GetLayeredWindowAttributes(pictures[0], &key, &alpha, &flags));
  CHECK(key == 0);
  CHECK(alpha == 128);
  CHECK(flags == (LWA_COLORKEY | LWA_ALPHA));
  RECT rc;
  GetWindowRect(pictures[0], &rc);
  // The rectangle is (200 - 5, 100 - 3) plus the 30 x 10 size.
  CHECK(rc == RECT{195, 97, 225, 107});
  // A transparent extended style lets the mouse pass through the picture.
  CHECK((GetWindowLongW(pictures[0], GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0);
  CDragWnd::EndDrag();
  CDragWnd::EndDrag();  // nothing left to end
  CHECK(DragPictures().empty());
  DeleteObject(bitmap);
}

TEST_CASE_FIXTURE(ListRig,
                  "header widths past int: each width and every sum stop at the widest "
                  "extent, and a huge caption paints only what shows") {
  struct Case {
    const wchar_t* first;
    int width0;
  };
  // An int overflow and a double beyond any int both stop at kMaxExtent, and -5 stops at 0.
  const Case cases[] = {
      {L"99999999999", SHeaderCtrl::kMaxExtent},
      {L"1e308", SHeaderCtrl::kMaxExtent},
      {L"-5", 0},
  };
  for (const Case& c : cases) {
    CAPTURE(std::wstring(c.first));
    OpenWith(L"<header name='h' pos='0,0,@300,@20' itemSkin='c4'><items><item width='" +
             std::wstring(c.first) + L"'>A</item><item width='50'>B</item></items></header>");
    auto* h = Find<SHeaderCtrl>(L"h");
    CHECK(h->GetItemWidth(0) == c.width0);
    CHECK(h->GetTotalWidth() == std::min(c.width0 + 50, SHeaderCtrl::kMaxExtent));
    const RECT rc1 = h->GetItemRect(1);
    // B starts where the first caption ends, and B's right edge never exceeds kMaxExtent.
    CHECK(rc1.left == c.width0);
    CHECK(rc1.right >= rc1.left);
    CHECK(rc1.right <= SHeaderCtrl::kMaxExtent);
    // Inside the huge caption, or inside B when the first one is empty.
    CHECK(h->HitTest(POINT{30, 10}) == (c.width0 > 0 ? 0u : 0x00010001u));
    // When the first width is 0, x = 150 lies past B (0..50) and hits nothing.
    CHECK(h->HitTest(POINT{150, 10}) == (c.width0 > 0 ? 0u : SHeaderCtrl::kHitNone));
    Paint();  // ends at once: only the visible part of the caption is drawn
    CHECK(Rgb(30, 10) == kRed);
    // A huge first caption covers the whole 300 px. Otherwise the state 3 strip starts at 50.
    CHECK(Rgb(299, 10) == (c.width0 > 0 ? kRed : kYellow));
  }
}
