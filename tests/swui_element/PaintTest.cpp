// Painting by pixels: coloured elements in z-order, hidden subtrees, alpha through the cache
// and the layer, the focus rectangle, frames, the cut at the window rectangle; which elements
// a range or region paint reaches; invalidation and its routing; borrowed render targets.
#include <doctest/doctest.h>

#include <cstdlib>
#include <cwchar>
#include <string>

#include "DebugOutputCapture.h"
#include "ElementRig.h"

using namespace SWUI;

namespace {

constexpr DWORD kWhite = 0xFFFFFFFF;
constexpr DWORD kRed = 0xFFFF0000;
constexpr DWORD kGreen = 0xFF00FF00;
constexpr DWORD kBlue = 0xFF0000FF;

bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }
constexpr RECT kAll = {0, 0, 1000, 1000};
constexpr DWORD kBlack = 0xFF000000;
constexpr DWORD kGrey = 0xFF808080;

// Each channel within tolerance.
bool Near(DWORD a, DWORD b, int tolerance = 1) {
  for (int shift = 0; shift < 32; shift += 8) {
    const int da = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (std::abs(da) > tolerance) return false;
  }
  return true;
}

SAutoRefPtr<IRegion> RectRegion(ElementRig& rig, const RECT& rc) {
  IRegion* made = nullptr;
  rig.render.Factory()->CreateRegion(&made);
  SAutoRefPtr<IRegion> rgn;
  rgn.Attach(made);
  rgn->CombineRect(&rc, RGN_COPY);
  return rgn;
}

// Draws past its edges: its client 8 pixels beyond the client, its frame 8 beyond the window.
class SpillWnd : public SWindow {
  SWUI_CLASS_NAME(SWindow, L"spill")

 protected:
  void OnPaint(IRenderTarget* pRT) { Fill(pRT, GetClientRect()); }
  void OnNcPaint(IRenderTarget* pRT) { Fill(pRT, GetWindowRect()); }

  SWND_BEGIN_MSG_MAP()
  MSG_WM_PAINT_EX(OnPaint)
  MSG_WM_NCPAINT_EX(OnNcPaint)
  SWND_END_MSG_MAP(SWindow)

 private:
  static void Fill(IRenderTarget* pRT, RECT rc) {
    InflateRect(&rc, 8, 8);
    pRT->FillSolidRect(&rc, 0xFF0000FF);
  }
};

const wchar_t kColours[] =
    L"<root><window name='red' pos='10,10,@60,@60' colorBkgnd='#ff0000'>"
    L"<window name='blue' pos='10,10,@20,@20' colorBkgnd='#0000ff'/></window>"
    L"<window name='green' pos='50,50,@40,@40' colorBkgnd='#00ff00'/></root>";

}  // namespace

TEST_CASE("coloured elements are painted parents first, later siblings on top") {
  ElementRig rig(100, 100);
  rig.Load(kColours);
  rig.Paint();
  rig.render.SavePng(L"element-colours", 2);
  CHECK(rig.Pixel(5, 5) == kWhite);
  CHECK(rig.Pixel(12, 12) == kRed);
  CHECK(rig.Pixel(25, 25) == kBlue);   // the child over its parent
  CHECK(rig.Pixel(60, 60) == kGreen);  // the later sibling over the red one
  CHECK(rig.Pixel(69, 45) == kRed);
  CHECK(rig.Pixel(95, 95) == kWhite);
  CHECK(rig.render.CountEqual(RECT{20, 20, 40, 40}, kBlue) == 400);
}

TEST_CASE("a hidden element hides its whole subtree, whatever the children's own flags") {
  ElementRig rig(100, 100);
  rig.Load(kColours);
  rig.Find(L"red")->SetVisible(FALSE);
  rig.Paint();
  CHECK(rig.Pixel(12, 12) == kWhite);
  CHECK(rig.Pixel(25, 25) == kWhite);
  CHECK(rig.Pixel(60, 60) == kGreen);
  CHECK(rig.Find(L"blue")->IsVisible(FALSE));
}

TEST_CASE("alpha 128: through the cache; a layered element through its layer instead") {
  struct Case {
    const wchar_t* attrs;
    bool cached;
    bool layered;
  } cases[] = {
      {L"alpha='128'", true, false},
      {L"alpha='128' layeredWindow='1'", false, true},
      {L"alpha='128' layeredWindow='1' cache='1'", true, true},  // the cache blends at 255
      {L"cache='1'", true, false},
  };
  for (const Case& c : cases) {
    CAPTURE(std::wstring(c.attrs));
    ElementRig rig(60, 60);
    const std::wstring xml = std::wstring(
                                 L"<root><window name='w' pos='10,10,@30,@30' "
                                 L"colorBkgnd='#0000ff' ") +
                             c.attrs +
                             L"><window name='k' pos='0,0,@10,@10' "
                             L"colorBkgnd='#ff0000'/></window></root>";
    rig.Load(xml.c_str());
    SWindow* w = rig.Find(L"w");
    CHECK((w->GetCacheRenderTarget() != nullptr) == c.cached);
    rig.Paint();
    if (c.layered && !c.cached) rig.render.SavePng(L"element-layered-alpha", 3);
    const bool halfAlpha = std::wstring(c.attrs).find(L"128") != std::wstring::npos;
    // Blue over white at half opacity: 0x7F red and green, full blue.
    const DWORD expected = halfAlpha ? 0xFF7F7FFF : kBlue;
    CHECK(Near(rig.Pixel(35, 35), expected));
    CHECK(rig.Pixel(5, 5) == kWhite);
    if (c.layered) {
      // The child is painted into the layer and blended with it.
      CHECK(Near(rig.Pixel(12, 12), halfAlpha ? 0xFFFF7F7F : kRed));
    } else {
      CHECK(rig.Pixel(12, 12) == kRed);  // children are not in the cache
    }
  }
}

TEST_CASE("the cache repaints only when dirty") {
  ElementRig rig(60, 60);
  rig.Load(L"<root><probe name='w' pos='10,10,@30,@30' colorBkgnd='#0000ff' cache='1'/></root>");
  ProbeWnd* w = rig.Probe(L"w");
  rig.Paint();
  rig.Paint();
  CHECK(w->Count(WM_PAINT) == 1);
  w->InvalidateRect(nullptr);
  rig.Paint();
  CHECK(w->Count(WM_PAINT) == 2);
  CHECK(Near(rig.Pixel(20, 20), kBlue));
  w->SetAttribute(SStringW(L"cache"), SStringW(L"0"), FALSE);
  CHECK(w->GetCacheRenderTarget() == nullptr);
}

TEST_CASE("the focus rectangle: black dots between white ones, 2 pixels inside the text "
          "rectangle with its padding, only there") {
  for (const wchar_t* drawFocus : {L"1", L"0"}) {
    CAPTURE(std::wstring(drawFocus));
    ElementRig rig(100, 80);
    const std::wstring xml =
        std::wstring(
            L"<root><window name='f' pos='20,20,@60,@40' focusable='1' padding='1' "
            L"colorBkgnd='#808080' drawFocusRect='") +
        drawFocus + L"'/></root>";
    rig.Load(xml.c_str());
    rig.Find(L"f")->SetFocus();
    rig.Paint();
    // Text rectangle (21,21)-(79,59), with its padding (20,20)-(80,60); outline (22,22)-(78,58),
    // its last row and column inside.
    const RECT outline = {22, 22, 78, 58};
    const RECT inside = {23, 23, 77, 57};
    const int black = rig.render.CountEqual(outline, kBlack);
    const int white = rig.render.CountEqual(outline, kWhite);
    if (drawFocus[0] == L'1') {
      rig.render.SavePng(L"element-focus", 3);
      // Dotted: about half of the 180 outline pixels each, every one of them the one or the
      // other, so that one of them shows on any fill.
      CHECK(black > 40);
      CHECK(white > 40);
      CHECK(black + white == 180);
      CHECK(rig.Pixel(22, 22) == kBlack);
    } else {
      CHECK(black + white == 0);
    }
    CHECK(rig.render.CountEqual(inside, kGrey) == 54 * 34);
    CHECK(rig.render.CountEqual(RECT{0, 0, 100, 80}, kBlack) == black);
    CHECK(rig.render.CountEqual(RECT{0, 0, 100, 80}, kWhite) == 100 * 80 - 60 * 40 + white);
  }
}

TEST_CASE("the frame: the border colour, or the non-client skin, outside the client only") {
  ElementRig rig(60, 60);
  rig.Load(
      L"<root><window name='w' pos='10,10,@40,@40' margin='3' colorBorder='#ff0000' "
      L"colorBkgnd='#00ff00'/></root>");
  rig.Paint();
  rig.render.SavePng(L"element-frame", 3);
  CHECK(rig.Pixel(10, 10) == kRed);
  CHECK(rig.Pixel(12, 30) == kRed);
  CHECK(rig.Pixel(13, 13) == kGreen);
  CHECK(rig.Pixel(46, 46) == kGreen);
  CHECK(rig.Pixel(47, 47) == kRed);
  CHECK(rig.render.CountEqual(RECT{10, 10, 50, 50}, kRed) == 40 * 40 - 34 * 34);
}

TEST_CASE("what an element draws is cut to its window rectangle, client and frame alike") {
  ElementRig rig(80, 40);
  REQUIRE(rig.app.TplRegisterFactory<SpillWnd>());
  rig.Load(L"<root><spill name='plain' pos='10,10,@20,@20'/>"
           L"<spill name='framed' pos='50,10,@20,@20' margin='3'/></root>");
  rig.Paint();
  rig.render.SavePng(L"element-spill", 3);
  for (const wchar_t* name : {L"plain", L"framed"}) {
    CAPTURE(std::string(name, name + wcslen(name)));
    const RECT rc = rig.Find(name)->GetWindowRect();
    CHECK(rig.render.CountEqual(rc, kWhite) == 0);
    CHECK(rig.Pixel(rc.left - 1, rc.top + 5) == kWhite);
    CHECK(rig.Pixel(rc.right, rc.top + 5) == kWhite);
    CHECK(rig.Pixel(rc.left + 5, rc.top - 1) == kWhite);
    CHECK(rig.Pixel(rc.left + 5, rc.bottom) == kWhite);
  }
}

TEST_CASE("a state change repaints: disabled, checked or pressed always, the hover where drawn") {
  ElementRig rig(100, 40);
  rig.Load(L"<root><window name='plain' pos='0,0,@40,@20'/>"
           L"<window name='hot' pos='50,0,@40,@20' colorTextHover='#ff0000'/></root>");
  struct Case {
    const wchar_t* name;
    DWORD state;
    bool repaints;
  };
  const Case cases[] = {{L"plain", WndState_Hover, false},  {L"plain", WndState_PushDown, true},
                        {L"plain", WndState_Check, true},   {L"plain", WndState_Disable, true},
                        {L"hot", WndState_Hover, true}};
  for (const Case& c : cases) {
    CAPTURE(std::string(c.name, c.name + wcslen(c.name)));
    CAPTURE(c.state);
    SWindow* wnd = rig.Find(c.name);
    for (bool on : {true, false}) {
      rig.container.redraws.clear();
      wnd->ModifyState(on ? c.state : 0, on ? 0 : c.state);
      CHECK(rig.container.redraws.empty() == !c.repaints);
    }
  }
}

TEST_CASE("a range paint reaches only the elements in the range, and skips whole subtrees") {
  ElementRig rig(60, 60);
  // z-order: root 0, a 1, b 2, c 3, d 4, e 5
  rig.Load(
      L"<root><probe name='a'><probe name='b'/><probe name='c'><probe name='d'/></probe>"
      L"</probe><probe name='e'/></root>");
  rig.container.BuildWndTreeZorder();
  CHECK(rig.Find(L"d")->GetZorder() == 4u);
  struct Case {
    UINT low;
    UINT high;
    const wchar_t* painted;
  } cases[] = {{3, 5, L"cd"}, {4, 0xFFFFFFFF, L"de"}, {0, 2, L"a"}, {2, 3, L"b"}, {6, 9, L""}};
  for (const Case& c : cases) {
    CAPTURE(c.low);
    rig.probeLog.clear();
    rig.root->PaintRegionRange(rig.render.Target(), nullptr, c.low, c.high);
    std::wstring painted;
    for (const ProbeEntry& e : rig.probeLog) {
      if (e.msg == WM_PAINT) painted += e.name;
    }
    CHECK(painted == c.painted);
  }
}

TEST_CASE("a region inside the client area does not repaint the frame") {
  ElementRig rig(60, 60);
  rig.Load(L"<root><probe name='w' pos='10,10,@40,@40' margin='3'/></root>");
  ProbeWnd* w = rig.Probe(L"w");
  rig.probeLog.clear();
  rig.root->RedrawRegion(rig.render.Target(), RectRegion(rig, RECT{20, 20, 30, 30}));
  CHECK(w->Count(WM_PAINT) == 1);
  CHECK(w->Count(WM_NCPAINT) == 0);
  rig.root->RedrawRegion(rig.render.Target(), RectRegion(rig, RECT{5, 5, 30, 30}));
  CHECK(w->Count(WM_NCPAINT) == 1);
  // A region away from the element reaches neither part.
  rig.root->RedrawRegion(rig.render.Target(), RectRegion(rig, RECT{52, 52, 58, 58}));
  CHECK(w->Count(WM_PAINT) == 2);
  CHECK(w->Count(WM_NCPAINT) == 1);
}

TEST_CASE("invalidation: every repaint request reaches the container, cut by clipping parents") {
  ElementRig rig(100, 100);
  rig.Load(
      L"<root><window name='p' pos='10,10,@50,@50'><window name='blend' "
      L"pos='5,5,@100,@20'/><window name='own' pos='5,30,@20,@10' bkgndBlend='0' "
      L"colorBkgnd='#0000ff'/></window>"
      L"<window name='clip' pos='70,10,@20,@20' clipClient='1'>"
      L"<window name='inner' pos='10,10,@30,@30'/></window></root>");
  rig.container.redraws.clear();

  rig.Find(L"blend")->InvalidateRect(nullptr);
  REQUIRE(rig.container.redraws.size() == 1);
  // Not cut to the parent, which does not clip its children: the child shows beyond it; cut
  // at the root, beyond which nothing shows.
  CHECK(rig.container.redraws[0].left == 15);
  CHECK(rig.container.redraws[0].right == 100);

  // An element whose background does not blend asks the same way: whatever lies beneath it is
  // repainted with it, so nothing it stops drawing stays.
  SWindow* own = rig.Find(L"own");
  rig.container.UpdateWindow();  // what laying out asked for
  rig.container.HostSurface()->ClearRect(&kAll, 0);
  rig.container.redraws.clear();
  own->InvalidateRect(RECT{0, 0, 20, 50});
  own->InvalidateRect(RECT{30, 40, 200, 200});
  REQUIRE(rig.container.redraws.size() == 2);
  CHECK(SameRect(rig.container.redraws[0], RECT{15, 40, 20, 50}));
  CHECK(SameRect(rig.container.redraws[1], RECT{30, 40, 35, 50}));
  rig.container.UpdateWindow();
  IRenderTarget* host = rig.container.HostSurface();
  CHECK(host->GetPixel(16, 41) == kBlue);
  CHECK(host->GetPixel(34, 49) == kBlue);
  CHECK(host->GetPixel(25, 45) == 0u);  // between the two areas: not painted

  // A parent that clips its children cuts their areas to its client.
  rig.container.redraws.clear();
  rig.Find(L"inner")->InvalidateRect(nullptr);
  REQUIRE(rig.container.redraws.size() == 1);
  CHECK(SameRect(rig.container.redraws[0], RECT{80, 20, 90, 30}));

  // Hidden elements are not invalidated at all.
  own->SetVisible(FALSE);
  rig.container.redraws.clear();
  own->InvalidateRect(nullptr);
  CHECK(rig.container.redraws.empty());
}

TEST_CASE("hiding or destroying repaints all the subtree drew, beyond a parent that does not clip") {
  const wchar_t* const kTree =
      L"<root><window name='box' pos='10,10,@40,@8'>"
      L"<text name='tall' pos='0,0,@40,@30'>text</text></window></root>";
  for (const bool destroy : {false, true}) {
    CAPTURE(destroy);
    ElementRig rig(100, 100);
    rig.Load(kTree);
    SWindow* box = rig.Find(L"box");
    rig.container.redraws.clear();
    if (destroy) {
      rig.root->DestroyChild(box);
    } else {
      box->SetVisible(FALSE, FALSE);  // told not to redraw: the next paint shows it all the same
    }
    RECT asked = {0, 0, 0, 0};
    for (const RECT& rc : rig.container.redraws) UnionRect(&asked, &asked, &rc);
    CHECK(SameRect(asked, RECT{10, 10, 50, 40}));
  }
}

TEST_CASE("OnRelayout: old and new rectangles invalidated; a reversed rectangle is empty") {
  ElementRig rig(100, 100);
  rig.Load(L"<root><window name='w' pos='10,10,@10,@10'/></root>");
  SWindow* w = rig.Find(L"w");
  rig.container.redraws.clear();
  w->Move(50, 50);  // same size, moved
  REQUIRE(rig.container.redraws.size() == 2);
  CHECK(rig.container.redraws[0].left == 10);
  CHECK(rig.container.redraws[1].left == 50);
  const RECT reversed = {30, 30, 20, 10};
  w->Move(&reversed);
  RECT rc = w->GetWindowRect();
  CHECK(rc.left == 30);
  CHECK(rc.right == 30);
  CHECK(rc.bottom == 30);
  CHECK(w->IsFloat());
}

TEST_CASE("borrowed render targets: one at a time; what shows is what the paint draws") {
  ElementRig rig(60, 60);
  rig.Load(
      L"<root><window name='below' pos='0,0,@60,@60' colorBkgnd='#ff0000'/>"
      L"<window name='mid' pos='10,10,@30,@30' colorBkgnd='#00ff00'/>"
      L"<window name='top' pos='30,30,@20,@20' colorBkgnd='#0000ff'/></root>");
  SWindow* mid = rig.Find(L"mid");
  rig.container.UpdateWindow();  // what laying out asked for
  rig.container.HostSurface()->ClearRect(&kAll, 0);
  rig.container.redraws.clear();
  DebugOutputCapture capture;
  IRenderTarget* rt = mid->GetRenderTarget(nullptr, GRT_DRAW, TRUE);
  REQUIRE(rt != nullptr);
  CHECK(mid->GetRenderTarget(nullptr, GRT_DRAW, TRUE) == nullptr);  // refused, logged
  CHECK(capture.Contains("GetRenderTarget refused"));
  // Drawing at once is the repaint request of the area...
  REQUIRE(rig.container.redraws.size() == 1);
  CHECK(SameRect(rig.container.redraws[0], RECT{10, 10, 40, 40}));
  const RECT all = {10, 10, 40, 40};
  rt->FillSolidRect(&all, 0xFFFFFFFF);  // a drawing the element's paint does not make
  // ...painted when the target goes back: the tree as a paint draws it.
  mid->ReleaseRenderTarget(rt);
  IRenderTarget* host = rig.container.HostSurface();
  CHECK(host->GetPixel(15, 15) == kGreen);
  CHECK(host->GetPixel(35, 35) == kBlue);  // what lies above
  CHECK(host->GetPixel(5, 5) == 0u);       // outside mid: untouched
  CHECK(rig.container.released == 1);
  // Released, it can be borrowed again; a target to measure with repaints nothing.
  rig.container.redraws.clear();
  rt = mid->GetRenderTarget(nullptr, GRT_NODRAW, FALSE);
  REQUIRE(rt != nullptr);
  mid->ReleaseRenderTarget(rt);
  CHECK(rig.container.redraws.empty());
  CHECK(rig.container.lentFlags == std::vector<DWORD>{GRT_DRAW, GRT_NODRAW});
}

TEST_CASE("a rectangle with an unresolved edge paints nothing and makes no surface") {
  ElementRig rig(60, 60);
  // Each needs the other's near edge: neither left edge ever resolves.
  rig.Load(
      L"<root><window name='a' pos=']0,0,@10,@10' alpha='128' colorBkgnd='#ff0000'/>"
      L"<window name='b' pos='[0,0,@10,@10' layeredWindow='1' colorBkgnd='#0000ff'/>"
      L"</root>");
  SWindow* a = rig.Find(L"a");
  SWindow* b = rig.Find(L"b");
  CHECK(a->GetWindowRect().left >= 0x7FFFFF);
  CHECK(a->GetCacheRenderTarget() == nullptr);
  CHECK(b->GetLayerRenderTarget() == nullptr);
  rig.Paint();
  CHECK(rig.render.CountEqual(RECT{0, 0, 60, 60}, kWhite) == 3600);
}

TEST_CASE("the text: drawn inside the text rectangle in the colour of the element's state") {
  ElementRig rig(120, 40);
  rig.Load(
      L"<root><window name='t' pos='10,5,@100,@30' padding='4' text='Hello' "
      L"colorText='#ff0000' colorTextDisable='#0000ff' font='size:16'/></root>");
  SWindow* t = rig.Find(L"t");
  auto reddish = [](DWORD px) {
    const DWORD r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
    return r > 200 && g < 150 && b < 150;
  };
  auto bluish = [](DWORD px) {
    const DWORD r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
    return b > 200 && r < 150 && g < 150;
  };
  auto count = [&](const RECT& rc, bool (*pred)(DWORD)) { return rig.render.CountIn(rc, pred); };
  rig.Paint();
  rig.render.SavePng(L"element-text", 3);
  const RECT text = {14, 9, 106, 31};
  CHECK(count(text, +reddish) > 20);
  CHECK(count(RECT{0, 0, 120, 40}, +reddish) == count(text, +reddish));
  t->EnableWindow(FALSE);
  rig.Paint();
  CHECK(count(text, +reddish) == 0);
  CHECK(count(text, +bluish) > 20);
}
