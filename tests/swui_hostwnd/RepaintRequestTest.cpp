// The one repaint request through the host: whatever changes what an element draws, the paint
// of what was invalidated, and every full repaint the window system asks for after it, show
// what the tree drawn from scratch shows. Each case starts from a host whose cached background
// is drawn and whose leaves' drawings are kept, as a window that has been shown a while.
#include <doctest/doctest.h>

#include <functional>
#include <string>
#include <vector>

#include "HostHarness.h"
#include "TreePixels.h"
#include "control/SListBox.h"
#include "control/SSliderBar.h"

using namespace SWUI;

namespace {

// A box shorter than its text child, which its parent does not clip; a list box; an element at
// half alpha with a frame; a slider; a check box and a window drawn after it.
const wchar_t kLayout[] =
    L"<SWUI width='240' height='160'><root colorBkgnd='#f4f4f4'>"
    L" <window name='panel' pos='4,4,@150,@100' colorBkgnd='#e6e6e6'>"
    L"  <window name='box' pos='4,4,@40,@8' colorBkgnd='#c0d8c0'>"
    L"   <text name='tall' pos='0,0,@40,@30' colorBkgnd='#d0a0a0'>tall</text>"
    L"  </window>"
    L"  <listbox name='list' pos='50,4,@90,@60' colorBkgnd='#ffffff' itemHeight='16'"
    L"   colorItemSelBkgnd='#3060c0' colorSelText='#ffffff'>"
    L"   <items><item text='one'/><item text='two'/><item text='three'/></items>"
    L"  </listbox>"
    L"  <window name='halfway' pos='4,50,@40,@30' margin='3' colorBorder='#000080'"
    L"   colorBkgnd='#ffffff' alpha='128'/>"
    L"  <sliderbar name='slider' pos='4,84,@140,@14' value='30'/>"
    L" </window>"
    L" <check name='check' pos='160,4,@70,@18'>Check</check>"
    L" <edit name='edit' pos='160,100,@70,@22'>edit</edit>"
    L" <window name='later' pos='160,40,@70,@50' colorBkgnd='#8090a0'/>"
    L"</root></SWUI>";

void Settle(HostHarness& h) {
  for (int i = 0; i < 3; ++i) h.RepaintAll();
}

bool Shows(HostHarness& h, const std::string& what) {
  return TreePixels::ShowsWhatIsDrawn(h.host->GetMemRenderTarget(), h.Root(), what, L"");
}

}  // namespace

TEST_CASE("after any change, the paint of what was invalidated and full repaints show the tree") {
  struct Case {
    const char* what;
    std::function<void(HostHarness&)> change;
  };
  const Case cases[] = {
      {"a box hidden without a repaint, its child reaching below it",
       [](HostHarness& h) { h.Find(L"box")->SetVisible(FALSE, FALSE); }},
      {"the box's text colour, which its child reaching below it draws with",
       [](HostHarness& h) {
         h.Find(L"box")->SetAttribute(SStringW(L"colorText"), SStringW(L"#0000ff"), FALSE);
       }},
      {"the box destroyed with its child",
       [](HostHarness& h) { h.Find(L"panel")->DestroyChild(h.Find(L"box")); }},
      {"a list box's text colour, an attribute whose handler asks for nothing more",
       [](HostHarness& h) {
         h.Find(L"list")->SetAttribute(SStringW(L"colorText"), SStringW(L"#ff0000"), FALSE);
       }},
      {"an attribute set as if loading",
       [](HostHarness& h) {
         h.Find(L"later")->SetAttribute(SStringW(L"colorBkgnd"), SStringW(L"#20c020"), TRUE);
       }},
      {"an element at half alpha repainted, its frame blended once",
       [](HostHarness& h) { h.Find(L"halfway")->Invalidate(); }},
      {"a row selected in a list box at half alpha, drawn at once",
       [](HostHarness& h) {
         h.Find(L"list")->SetAttribute(SStringW(L"alpha"), SStringW(L"128"), FALSE);
         h.Drain();
         h.Paint();
         h.Find<SListBox>(L"list")->SetCurSel(1);
       }},
      {"a slider disabled without a repaint",
       [](HostHarness& h) { h.Find(L"slider")->EnableWindow(FALSE, FALSE); }},
      {"a check box moved over a window drawn after it",
       [](HostHarness& h) { h.Find(L"check")->Move(170, 50, 70, 18); }},
      {"an edit's text alignment",
       [](HostHarness& h) {
         h.Find(L"edit")->SetAttribute(SStringW(L"align"), SStringW(L"center"), FALSE);
       }},
      {"a window raised over the panel",
       [](HostHarness& h) {
         h.Find(L"later")->Move(100, 30, 70, 50);
         h.Drain();
         h.Paint();
         h.Find(L"panel")->BringWindowToTop();
       }},
      {"the box raised over a sibling that covered its child's overflow",
       [](HostHarness& h) {
         h.Find(L"halfway")->Move(8, 20, 40, 30);
         h.Drain();
         h.Paint();
         h.Find(L"box")->BringWindowToTop();
       }},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    HostHarness h(true);
    h.Open(kLayout);
    Settle(h);
    c.change(h);
    h.Drain();
    h.Paint();
    if (!Shows(h, what + ", the paint of what was invalidated")) continue;
    for (int round = 1; round <= 3; ++round) {
      h.RepaintAll();
      if (!Shows(h, what + ", full repaint " + std::to_string(round))) break;
    }
  }
}

TEST_CASE("drawing at once through a borrowed render target shows what the paint draws") {
  HostHarness h(true);
  h.Open(kLayout);
  Settle(h);
  SWindow* later = h.Find(L"later");
  IRenderTarget* rt = later->GetRenderTarget(nullptr, GRT_DRAW, TRUE);
  REQUIRE(rt != nullptr);
  const RECT rc = later->GetWindowRect();
  rt->FillSolidRect(&rc, 0xFFFF00FF);  // not what the element's paint draws
  later->ReleaseRenderTarget(rt);
  // Painted at once, through the host: no drawing of its own reached the screen.
  CHECK(h.Rgb(rc.left + 5, rc.top + 5) == 0x8090A0);
  CHECK(Shows(h, "after the borrowed target went back"));
}

TEST_CASE("an element drawn through a cache of its own takes its parent's new text colour") {
  // The same window twice: the panel's text colour given from the start, and changed while the
  // window shows. The translucent list box's rows draw with it either way.
  const auto listPixels = [](bool fromStart) {
    HostHarness h(true);
    h.Open(kLayout);
    const SStringW red(L"#ff0000");
    if (fromStart) h.Find(L"panel")->SetAttribute(SStringW(L"colorText"), red, FALSE);
    h.Find(L"list")->SetAttribute(SStringW(L"alpha"), SStringW(L"128"), FALSE);
    Settle(h);
    if (!fromStart) {
      h.Find(L"panel")->SetAttribute(SStringW(L"colorText"), red, FALSE);
      h.Drain();
      h.Paint();
    }
    const RECT rc = h.RectOf(L"list");
    std::vector<DWORD> pixels;
    for (int y = rc.top; y < rc.bottom; ++y) {
      for (int x = rc.left; x < rc.right; ++x) pixels.push_back(h.Rgb(x, y));
    }
    return pixels;
  };
  const std::vector<DWORD> given = listPixels(true);
  CHECK(listPixels(false) == given);
}
