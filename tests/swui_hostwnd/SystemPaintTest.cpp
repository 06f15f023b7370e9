// The host's paint pipeline against the window system: what an element asks for is painted
// and shows on the window (read back from its DC), however paints done at once, the system's
// own paints and paints within paints follow one another; and the requests of one turn reach
// the system merged.
#include <doctest/doctest.h>

#include <functional>

#include "HostHarness.h"

using namespace SWUI;

namespace {

// Opaque red and blue as a fill takes them (0xAABBGGRR).
constexpr COLORREF kRed = 0xFF0000FF;
constexpr COLORREF kBlue = 0xFFFF0000;

// A leaf filled with its colour. Armed, it acts while drawn: it takes its next colour and asks
// to be drawn again (a layout finished as it is drawn), or runs a function (the system's
// messages let through).
class WhileDrawnWnd : public SWindow {
  SWUI_CLASS_NAME(SWindow, L"whiledrawn")

 public:
  COLORREF fill = 0xFF808080;
  COLORREF nextFill = 0;
  std::function<void()> onDrawn;

 protected:
  void OnPaint(IRenderTarget* pRT) {
    RECT rc;
    GetClientRect(&rc);
    pRT->FillSolidRect(&rc, fill);
    if (nextFill != 0) {
      fill = nextFill;
      nextFill = 0;
      Invalidate();
    }
    if (onDrawn) {
      std::function<void()> once;
      once.swap(onDrawn);
      once();
    }
  }

  SWND_BEGIN_MSG_MAP()
  MSG_WM_PAINT_EX(OnPaint)
  SWND_END_MSG_MAP(SWindow)
};

const wchar_t kLayout[] =
    L"<SWUI width='200' height='100'><root colorBkgnd='#f0f0f0'>"
    L" <whiledrawn name='late' pos='10,10,@60,@40'/>"
    L" <window name='other' pos='120,10,@60,@40' colorBkgnd='#40a040'/>"
    L"</root></SWUI>";

RECT WholeClient(HostHarness& h) {
  RECT rc;
  GetClientRect(h.Hwnd(), &rc);
  return rc;
}

// The window shows something else over the rectangle, as when a window that covered it left.
void SpoilWindow(HostHarness& h, const RECT& rc) {
  HDC dc = GetDC(h.Hwnd());
  REQUIRE(dc != nullptr);
  HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
  REQUIRE(magenta != nullptr);
  CHECK(FillRect(dc, &rc, magenta) != 0);
  DeleteObject(magenta);
  ReleaseDC(h.Hwnd(), dc);
  GdiFlush();
}

// The turn of the message loop is over: the host's requests go out, and the system's paint
// has not come yet.
void EndTurn(HostHarness& h) {
  MSG msg;
  while (PeekMessageW(&msg, h.Hwnd(), UM_TELLREPAINTS, UM_TELLREPAINTS, PM_REMOVE)) {
    DispatchMessageW(&msg);
  }
}

void OpenSettled(HostHarness& h) {
  h.app.TplRegisterFactory<WhileDrawnWnd>();
  h.Open(kLayout);
  h.Drain();
  REQUIRE(HostHarness::CountUnshown(*h.host, WholeClient(h)) == 0);
}

}  // namespace

TEST_CASE("a request made while a paint done at once draws does not swallow later requests") {
  HostHarness h;
  OpenSettled(h);
  auto* late = h.Find<WhileDrawnWnd>(L"late");
  const RECT rcLate = h.RectOf(L"late");
  // Painted at once; while drawn it takes red and asks again: the same paint shows red.
  late->nextFill = kRed;
  late->Invalidate();
  h.host->UpdateWindow();
  CHECK(h.Rgb(20, 20) == 0xFF0000);
  CHECK(HostHarness::CountUnshown(*h.host, rcLate) == 0);
  // Then a plain request, left to the system's paint.
  late->fill = kBlue;
  late->Invalidate();
  SUBCASE("the system paints it") {
    h.Drain();
  }
  SUBCASE("a system paint of another area comes first: it shows what it painted") {
    const RECT rcOther = h.RectOf(L"other");
    REQUIRE(InvalidateRect(h.Hwnd(), &rcOther, FALSE));
    REQUIRE(UpdateWindow(h.Hwnd()));
  }
  CHECK(h.Rgb(20, 20) == 0x0000FF);
  CHECK(HostHarness::CountUnshown(*h.host, WholeClient(h)) == 0);
}

TEST_CASE("a system paint that comes while a paint runs is painted after it") {
  HostHarness h;
  OpenSettled(h);
  auto* late = h.Find<WhileDrawnWnd>(L"late");
  const RECT rcOther = h.RectOf(L"other");
  SpoilWindow(h, rcOther);
  REQUIRE(HostHarness::CountUnshown(*h.host, rcOther) > 0);
  // While the leaf is drawn the system learns that the other area was uncovered, and an
  // element's drawing lets the system's paint message through.
  late->onDrawn = [&h, rcOther] {
    REQUIRE(InvalidateRect(h.Hwnd(), &rcOther, FALSE));
    REQUIRE(UpdateWindow(h.Hwnd()));
  };
  SUBCASE("the outer paint done at once") {
    late->Invalidate();
    h.host->UpdateWindow();
  }
  SUBCASE("the outer paint the system's") {
    late->Invalidate();
    REQUIRE(UpdateWindow(h.Hwnd()));
  }
  CHECK_FALSE(late->onDrawn);
  h.Drain();
  CHECK(HostHarness::CountUnshown(*h.host, WholeClient(h)) == 0);
}

TEST_CASE("the repaint requests of one turn reach the system merged") {
  HostHarness h;
  OpenSettled(h);
  SWindow* root = h.Root();
  // Strips along a curve, then the area that holds them all (the order of a drag's frame),
  // an area apart, two that overlap and one inside them.
  const auto askFrame = [root] {
    for (int x = 10; x < 60; x += 10) root->InvalidateRect(RECT{x, 12, x + 12, 30});
    root->InvalidateRect(RECT{5, 5, 80, 60});
    root->InvalidateRect(RECT{150, 70, 160, 80});
    root->InvalidateRect(RECT{100, 70, 120, 90});
    root->InvalidateRect(RECT{110, 60, 130, 85});
    root->InvalidateRect(RECT{112, 72, 118, 80});
  };
  const UINT before = h.host->GetSystemRequests();
  // The first strip goes out at once, so that a paint follows.
  SUBCASE("left to the system: the first, then one call for the disjoint areas") {
    askFrame();
    EndTurn(h);
    CHECK(h.host->GetSystemRequests() - before == 1 + 1);
    // The system holds the areas themselves, not the box around them.
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    REQUIRE(update != nullptr);
    CHECK(GetUpdateRgn(h.Hwnd(), update, FALSE) == COMPLEXREGION);
    for (const POINT pt : {POINT{6, 6}, POINT{155, 75}, POINT{101, 89}, POINT{129, 61}}) {
      CHECK(PtInRegion(update, pt.x, pt.y));
    }
    for (const POINT pt : {POINT{90, 30}, POINT{140, 75}, POINT{155, 60}}) {
      CHECK_FALSE(PtInRegion(update, pt.x, pt.y));
    }
    DeleteObject(update);
    h.Drain();
    CHECK(h.host->GetSystemRequests() - before == 1 + 1);
  }
  SUBCASE("painted at once: the first only") {
    askFrame();
    h.host->UpdateWindow();
    h.Drain();
    CHECK(h.host->GetSystemRequests() - before == 1);
  }
  SUBCASE("the system's UpdateWindow paints them all at once") {
    h.Find<WhileDrawnWnd>(L"late")->fill = kRed;
    askFrame();
    REQUIRE(UpdateWindow(h.Hwnd()));
    CHECK(h.Rgb(20, 20) == 0xFF0000);
    CHECK(HostHarness::CountUnshown(*h.host, WholeClient(h)) == 0);
    h.Drain();
    CHECK(h.host->GetSystemRequests() - before == 1);
  }
  SUBCASE("an area inside one told, before the system paints: no second call") {
    root->InvalidateRect(RECT{5, 5, 80, 60});
    EndTurn(h);
    root->InvalidateRect(RECT{20, 20, 40, 40});
    EndTurn(h);
    h.Drain();
    CHECK(h.host->GetSystemRequests() - before == 1);
  }
  CHECK(HostHarness::CountUnshown(*h.host, WholeClient(h)) == 0);
}
