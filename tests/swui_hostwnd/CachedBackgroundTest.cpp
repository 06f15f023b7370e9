// The host's cached background: after any change of what it may hold, a repaint shows the
// same pixels as a new host built with the change in its layout, drawn without the cache.
#include <doctest/doctest.h>

#include <functional>
#include <string>
#include <vector>

#include "HostHarness.h"
#include "TestElements.h"
#include "TreePixels.h"
#include "control/STabCtrl.h"
#include "control/STabPage.h"
#include "control/SScrollView.h"
#include "control/SToggle.h"
#include "core/SCachedBackground.h"

using namespace SWUI;

namespace {

// A frame with a border around a static label, an element of another class (never cached)
// and a label drawn after it that it overlaps; a hidden element over a plain window drawn
// after it.
const wchar_t kLayout[] =
    L"<SWUI width='120' height='80'><root colorBkgnd='#ffffff'>"
    L" <window name='panel' pos='4,4,@70,@50' colorBkgnd='#c0c0c0' margin='2'"
    L"  colorBorder='#000080'>"
    L"  <text name='label' pos='4,4,@60,@16' text='one' colorText='#000000'/>"
    L"  <grouped name='dyn' pos='40,30,@20,@10' colorBkgnd='#ff0000'/>"
    L"  <text name='late' pos='10,30,@50,@14' text='late' colorText='#008000'/>"
    L" </window>"
    L" <grouped name='hidden' pos='80,30,@20,@20' colorBkgnd='#00ff00' visible='0'/>"
    L" <window name='side' pos='78,40,@30,@30' colorBkgnd='#0000ff'/>"
    L"</root></SWUI>";

// What the host's surface shows over the root.
std::vector<DWORD> Pixels(const HostHarness& h) {
  return TreePixels::Read(h.host->GetMemRenderTarget(), h.Root()->GetWindowRect());
}

// The tree drawn whole into a target of its own, as the host would without a cached
// background.
std::vector<DWORD> PaintedUncached(HostHarness& h) { return TreePixels::DrawnFromScratch(h.Root()); }

using TreePixels::Differing;

std::wstring Replaced(std::wstring text, const std::wstring& from, const std::wstring& to) {
  const size_t at = text.find(from);
  REQUIRE(at != std::wstring::npos);
  return text.replace(at, from.size(), to);
}

}  // namespace

TEST_CASE("a change of what the cached background holds repaints as a new host would paint") {
  struct Case {
    const char* what;
    std::function<void(HostHarness&)> change;
    const wchar_t* from;  // the change, written into the layout of the new host
    const wchar_t* to;
  };
  const Case cases[] = {
      {"a label's text", [](HostHarness& h) { h.Find(L"label")->SetWindowText(L"two"); },
       L"text='one'", L"text='two'"},
      {"a panel's colour set as if loading",
       [](HostHarness& h) {
         h.Find(L"panel")->SetAttribute(SStringW(L"colorBkgnd"), SStringW(L"#808000"), TRUE);
       },
       L"colorBkgnd='#c0c0c0'", L"colorBkgnd='#808000'"},
      {"a frame's border colour",
       [](HostHarness& h) {
         h.Find(L"panel")->SetAttribute(SStringW(L"colorBorder"), SStringW(L"#800000"), FALSE);
       },
       L"colorBorder='#000080'", L"colorBorder='#800000'"},
      {"a label hidden", [](HostHarness& h) { h.Find(L"label")->SetVisible(FALSE, TRUE); },
       L"text='one'", L"text='one' visible='0'"},
      {"an element shown under a plain window drawn after it",
       [](HostHarness& h) { h.Find(L"hidden")->SetVisible(TRUE, TRUE); }, L"visible='0'",
       L"visible='1'"},
      {"an element moved over a label drawn before it",
       [](HostHarness& h) { h.Find(L"dyn")->Move(10, 12, 20, 10); }, L"pos='40,30,@20,@10'",
       L"pos='4,6,@20,@10'"},
      {"a plain window moved", [](HostHarness& h) { h.Find(L"side")->Move(60, 60, 30, 15); },
       L"pos='78,40,@30,@30'", L"pos='60,60,@30,@15'"},
      {"the window resized",
       [](HostHarness& h) {
         SetWindowPos(h.Hwnd(), nullptr, 0, 0, 150, 100,
                      SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
       },
       L"width='120' height='80'", L"width='150' height='100'"},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    std::vector<DWORD> changed;
    {
      HostHarness h;
      h.app.TplRegisterFactory<GroupedWnd>();
      h.Open(kLayout);
      // The first paint after a change goes without the cache; the next one draws it.
      h.RepaintAll();
      c.change(h);
      h.Drain();
      h.Paint();
      // Everything copied from the background again, not only what the change marked.
      h.RepaintAll();
      changed = Pixels(h);
    }
    const std::wstring fresh = Replaced(kLayout, c.from, c.to);
    HostHarness h;
    h.app.TplRegisterFactory<GroupedWnd>();
    h.Open(fresh.c_str());
    const std::vector<DWORD> expected = PaintedUncached(h);
    CHECK(Differing(Pixels(h), expected) == 0);
    CHECK(Differing(changed, expected) == 0);
  }
}

TEST_CASE("a cache that cannot grow to the root's size is not used, and is made again after") {
  HostHarness h;
  h.app.TplRegisterFactory<GroupedWnd>();
  h.Open(kLayout);
  SWindow* root = h.Root();
  // Over 2 GB of pixels: no surface can take that size.
  const RECT huge = {0, 0, 30000, 30000};
  const RECT normal = root->GetWindowRect();
  SCachedBackground background;
  // The first paint that finds the tree as the last one did draws the cache.
  const auto prepared = [&](const RECT& rc) {
    root->Move(&rc);
    background.Prepare(root, 1, false);
    return background.Prepare(root, 1, false);
  };
  const auto width = [](IRenderTarget* rt) {
    return static_cast<IBitmap*>(rt->GetCurrentObject(OT_BITMAP))->Width();
  };
  IRenderTarget* before = prepared(normal);
  REQUIRE(before != nullptr);
  CHECK(width(before) == 120u);
  CHECK(prepared(huge) == nullptr);
  IRenderTarget* after = prepared(normal);
  REQUIRE(after != nullptr);
  CHECK(width(after) == 120u);
  CHECK(after->GetPixel(90, 50) == 0xFF0000FFu);  // the plain window "side", blue
}

TEST_CASE("a changed tree's background is drawn at once by a paint of the whole root at a size "
          "painted before") {
  HostHarness h;
  h.app.TplRegisterFactory<GroupedWnd>();
  h.Open(kLayout);
  SWindow* root = h.Root();
  const RECT normal = root->GetWindowRect();
  const RECT wider = {0, 0, 150, 80};
  SCachedBackground background;
  REQUIRE(background.Prepare(root, 1, false) != nullptr);
  SWindow* dyn = h.Find(L"dyn");
  // Moved, then a part of the root painted (a drag's frame): without it.
  dyn->Move(10, 12, 20, 10);
  CHECK(background.Prepare(root, 2, false) == nullptr);
  // Moved again, then the whole root painted at the size seen (a new language or scheme).
  dyn->Move(14, 12, 20, 10);
  CHECK(background.Prepare(root, 3, true) != nullptr);
  // The whole root at a new size (a resize's step): without it.
  root->Move(&wider);
  CHECK(background.Prepare(root, 4, true) == nullptr);
  root->Move(&normal);
}

namespace {

// A leaf drawn at every paint: a fill that follows its data (set with or without telling
// anyone), its checked state, and its text in the colour it inherits. Counts its drawings.
class PaintCountWnd : public SWindow {
  SWUI_CLASS_NAME(SWindow, L"paintcount")

 public:
  void SetFill(COLORREF fill) {
    fill_ = fill;
    Invalidate();
  }
  int paints = 0;

 protected:
  void OnPaint(IRenderTarget* pRT) {
    ++paints;
    RECT rc;
    GetClientRect(&rc);
    pRT->FillSolidRect(&rc, IsChecked() ? 0xFF00FFFF : fill_);
    SWindow::OnPaint(pRT);
  }

  SWND_BEGIN_MSG_MAP()
  MSG_WM_PAINT_EX(OnPaint)
  SWND_END_MSG_MAP(SWindow)

 private:
  COLORREF fill_ = 0xFF4080C0;
};

// Leaves over a panel the cache holds, one beside a label drawn after it, an edit-like leaf
// with a frame, a toggle, and a tab control whose pages hold a label and a leaf each.
const wchar_t kLiveLayout[] =
    L"<SWUI width='160' height='100'><root colorBkgnd='#ffffff'>"
    L" <window name='panel' pos='4,4,@90,@60' colorBkgnd='#c0c0c0' colorText='#000080'>"
    L"  <paintcount name='leaf' pos='4,4,@40,@20' text='ab'/>"
    L"  <paintcount name='framed' pos='4,30,@40,@20' margin='2' colorBorder='#800000'/>"
    L"  <text name='label' pos='50,4,@36,@16' text='lbl' colorText='#008000'/>"
    L"  <toggle name='toggle' pos='50,30,@20,@12' skin='cells6'/>"
    L" </window>"
    L" <tabctrl name='tabs' pos='100,4,@56,@90' tabHeight='14' tabWidth='28' colorBkgnd='#e0e0e0'>"
    L"  <page title='one'><text pos='2,2,@40,@14' text='p1'/>"
    L"   <paintcount name='onpage' pos='2,20,@30,@20'/></page>"
    L"  <page title='two'><text pos='2,2,@40,@14' text='p2'/></page>"
    L" </tabctrl>"
    L"</root></SWUI>";

const wchar_t kLiveSkins[] = L"<skin><cells name='cells6' states='6'/></skin>";

// Full repaints until the cache is drawn and every leaf kept what it drew.
void SettleCache(HostHarness& h) {
  for (int i = 0; i < 3; ++i) {
    h.RepaintAll();
  }
}

}  // namespace

TEST_CASE("a full repaint over the cache copies what live leaves drew, until they change") {
  HostHarness h;
  h.app.TplRegisterFactory<PaintCountWnd>();
  h.AddSkins(kLiveSkins);
  h.Open(kLiveLayout);
  SettleCache(h);
  auto* leaf = h.Find<PaintCountWnd>(L"leaf");
  auto* onPage = h.Find<PaintCountWnd>(L"onpage");
  const int paints = leaf->paints;
  const int pagePaints = onPage->paints;
  h.RepaintAll();
  CHECK(leaf->paints == paints);
  CHECK(onPage->paints == pagePaints);
  CHECK(Differing(Pixels(h), PaintedUncached(h)) == 0);
  // The held parts are kept too: the panel, the tab control and its page are not drawn.
  CHECK((h.Find(L"panel")->GetHeldParts() & SWindow::kHeldSubtree) == 0);
  CHECK((h.Find(L"tabs")->GetHeldParts() & SWindow::kHeldClient) != 0);
  CHECK(h.Find(L"framed")->IsKept());
  CHECK(leaf->IsKept());

  // Changed, it is drawn again, in a paint of an area that is no rectangle as in a full one.
  leaf->SetFill(0xFF208020);
  const RECT parts[] = {{6, 6, 20, 12}, {30, 18, 46, 30}};
  for (const RECT& rc : parts) h.Root()->InvalidateRect(rc);
  h.Paint();
  CHECK(Differing(Pixels(h), PaintedUncached(h)) == 0);
  h.RepaintAll();
  CHECK(leaf->paints > paints);
  CHECK(Differing(Pixels(h), PaintedUncached(h)) == 0);
}

TEST_CASE("whatever changes a live leaf or what it lies on, a full repaint shows it") {
  struct Case {
    const char* what;
    std::function<void(HostHarness&)> change;
  };
  const Case cases[] = {
      {"its data, which it invalidates itself for",
       [](HostHarness& h) { h.Find<PaintCountWnd>(L"leaf")->SetFill(0xFF208020); }},
      {"its state, set without a repaint",
       [](HostHarness& h) { h.Find(L"leaf")->ModifyState(WndState_Check, 0, FALSE); }},
      {"its text", [](HostHarness& h) { h.Find(L"leaf")->SetWindowText(L"xyz"); }},
      {"the text colour it inherits",
       [](HostHarness& h) {
         h.Find(L"panel")->SetAttribute(SStringW(L"colorText"), SStringW(L"#ff0000"), FALSE);
       }},
      {"its place", [](HostHarness& h) { h.Find(L"leaf")->Move(8, 8, 40, 20); }},
      {"an attribute of its own",
       [](HostHarness& h) {
         h.Find(L"leaf")->SetAttribute(SStringW(L"colorText"), SStringW(L"#00ff00"), FALSE);
       }},
      {"a framed leaf's border",
       [](HostHarness& h) {
         h.Find(L"framed")->SetAttribute(SStringW(L"colorBorder"), SStringW(L"#008080"), FALSE);
       }},
      {"the panel beneath it",
       [](HostHarness& h) {
         h.Find(L"panel")->SetAttribute(SStringW(L"colorBkgnd"), SStringW(L"#808000"), FALSE);
       }},
      {"the tab control's page", [](HostHarness& h) { h.Find<STabCtrl>(L"tabs")->SetCurSel(1); }},
      {"a page's title, which the tab control draws",
       [](HostHarness& h) { h.Find<STabCtrl>(L"tabs")->GetItem(1)->SetTitle(L"2nd"); }},
      {"the tab control's own look",
       [](HostHarness& h) {
         h.Find(L"tabs")->SetAttribute(SStringW(L"colorBkgnd"), SStringW(L"#202020"), FALSE);
       }},
      {"the focus", [](HostHarness& h) { h.Find(L"tabs")->SetFocus(); }},
      {"a toggle set without a repaint",
       [](HostHarness& h) { h.Find<SToggle>(L"toggle")->SetToggle(TRUE); }},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    HostHarness h;
    h.app.TplRegisterFactory<PaintCountWnd>();
    h.AddSkins(kLiveSkins);
    h.Open(kLiveLayout);
    SettleCache(h);
    c.change(h);
    h.Drain();
    h.Paint();
    h.RepaintAll();
    CHECK(Differing(Pixels(h), PaintedUncached(h)) == 0);
    // And again once the cache is drawn anew and the leaves kept again.
    SettleCache(h);
    CHECK(Differing(Pixels(h), PaintedUncached(h)) == 0);
  }
}

namespace {

// Leaves drawn at every paint over a panel the background holds: a kept fill ("mover"), a
// kept text with nothing behind it drawn after it ("over"), a leaf beside a live box drawn
// before it and so never kept ("unkept"), a window the background holds, drawn after them
// ("late"), a hidden leaf ("hidden"), a window that holds a hidden leaf and so is held whole
// ("shelf"), and the panel's frame, held too.
const wchar_t kMoveLayout[] =
    L"<SWUI width='170' height='110'><root colorBkgnd='#ffffff'>"
    L" <window name='panel' pos='4,4,@150,@96' colorBkgnd='#c0c0c0' margin='3'"
    L"  colorBorder='#000080'>"
    L"  <grouped name='box' pos='100,2,@40,@30' colorBkgnd='#e0a0a0'>"
    L"   <text pos='2,2,@30,@12' text='box'/></grouped>"
    L"  <paintcount name='mover' pos='4,4,@24,@20' text='m'/>"
    L"  <paintcount name='unkept' pos='90,20,@20,@20' text='u'/>"
    L"  <grouped name='over' pos='4,44,@70,@16' text='over it' colorText='#000000'/>"
    L"  <paintcount name='hidden' pos='50,4,@20,@20' visible='0'/>"
    L"  <window name='shelf' pos='4,70,@60,@20' colorBkgnd='#a0a0ff'>"
    L"   <paintcount name='shelved' pos='2,2,@16,@16' visible='0'/></window>"
    L"  <window name='late' pos='80,50,@40,@30' colorBkgnd='#008000'/>"
    L" </window>"
    L"</root></SWUI>";

struct MoveStep {
  const wchar_t* name;
  RECT to;               // root coordinates; empty: where it is
  BOOL visible = TRUE;   // shown or hidden after the move
};

// Opens the layout with the background drawn and every leaf kept, makes the moves (painting
// what they marked after each, then a rectangle when one is given), repaints all and, when
// asked, changes the live box's colour; checks what each paint shows against the tree drawn
// from scratch, and answers how often the background was drawn meanwhile.
UINT MoveAndCheck(const std::vector<MoveStep>& steps, const RECT* thenPaint = nullptr,
                  bool boxChanges = false) {
  HostHarness h;
  h.app.TplRegisterFactory<PaintCountWnd>();
  h.app.TplRegisterFactory<GroupedWnd>();
  h.Open(kMoveLayout);
  SettleCache(h);
  REQUIRE(h.Find(L"mover")->IsKept());
  REQUIRE(h.Find(L"over")->IsKept());
  REQUIRE_FALSE(h.Find(L"unkept")->IsKept());
  REQUIRE((h.Find(L"late")->GetHeldParts() & SWindow::kHeldClient) != 0);
  REQUIRE((h.Find(L"panel")->GetHeldParts() & SWindow::kHeldFrame) != 0);
  REQUIRE((h.Find(L"shelf")->GetHeldParts() & SWindow::kHeldSubtree) != 0);
  const UINT drawings = h.host->GetBackgroundDrawings();
  for (const MoveStep& step : steps) {
    SWindow* wnd = h.Find(step.name);
    if (!IsRectEmpty(&step.to)) wnd->Move(&step.to);
    if ((wnd->IsVisible(FALSE) != FALSE) != (step.visible != FALSE)) wnd->SetVisible(step.visible);
    h.Drain();
    h.Paint();
    CHECK(TreePixels::ShowsWhatIsDrawn(h.host->GetMemRenderTarget(), h.Root(), "moved", L""));
    if (thenPaint != nullptr) {
      h.host->OnRedraw(*thenPaint);  // an area asked for, nothing changed in it
      h.Paint();
      CHECK(TreePixels::ShowsWhatIsDrawn(h.host->GetMemRenderTarget(), h.Root(), "painted", L""));
    }
  }
  h.RepaintAll();
  CHECK(TreePixels::ShowsWhatIsDrawn(h.host->GetMemRenderTarget(), h.Root(), "repainted", L""));
  if (boxChanges) {
    h.Find(L"box")->SetAttribute(SStringW(L"colorBkgnd"), SStringW(L"#4040ff"), FALSE);
    h.Paint();
    CHECK(TreePixels::ShowsWhatIsDrawn(h.host->GetMemRenderTarget(), h.Root(), "box", L""));
  }
  const UINT drawn = h.host->GetBackgroundDrawings() - drawings;
  SettleCache(h);
  CHECK(TreePixels::ShowsWhatIsDrawn(h.host->GetMemRenderTarget(), h.Root(), "settled", L""));
  return drawn;
}

}  // namespace

TEST_CASE("a live leaf moved where nothing beneath it changes keeps the background") {
  struct Case {
    const char* what;
    std::vector<MoveStep> steps;
    bool paintRect;  // a rectangle over "over" painted after each move, "mover" half in it
  };
  const Case cases[] = {
      {"a kept leaf moved near its place", {{L"mover", {9, 9, 33, 29}}}, false},
      {"a kept leaf moved under a kept text drawn after it, and away",
       {{L"mover", {12, 48, 36, 68}}, {L"mover", {30, 20, 54, 40}}},
       false},
      // The text is kept again over the leaf, which only half lies in the painted rectangle
      // and so is not kept again: what the text keeps of the leaf is drawn anew when it goes.
      {"a kept leaf moved under a kept text, both painted in part, and away",
       {{L"mover", {12, 56, 36, 76}}, {L"mover", {30, 20, 54, 40}}},
       true},
      {"a kept leaf moved in steps over a kept text drawn after it",
       {{L"mover", {12, 40, 36, 60}}, {L"mover", {20, 44, 44, 64}},
        {L"mover", {30, 48, 54, 68}}},
       true},
      {"a leaf never kept moved over the live box drawn before it",
       {{L"unkept", {96, 8, 116, 28}}},
       false},
      {"a kept leaf hidden, moved while hidden and shown again",
       {{L"mover", {}, FALSE}, {L"mover", {30, 20, 54, 40}, FALSE}, {L"mover", {}, TRUE}},
       false},
      {"a kept leaf under a kept text, both painted in part, hidden",
       {{L"mover", {12, 56, 36, 76}}, {L"mover", {}, FALSE}},
       true},
      {"a hidden leaf shown", {{L"hidden", {}, TRUE}}, false},
  };
  const RECT overArea = {0, 44, 86, 70};
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    CHECK(MoveAndCheck(c.steps, c.paintRect ? &overArea : nullptr) == 0);
  }
}

TEST_CASE("a live leaf moved where what lies beneath it changes lays the background out again") {
  struct Case {
    const char* what;
    MoveStep step;
  };
  const Case cases[] = {
      {"over a window the background holds, drawn after it", {L"mover", {70, 50, 94, 70}}},
      {"into the frame of the panel that holds it", {L"mover", {5, 5, 29, 25}}},
      {"a kept text over the live box drawn before it", {L"over", {104, 12, 148, 26}}},
      {"a leaf never kept under a kept text drawn after it", {L"unkept", {40, 44, 60, 64}}},
      {"a leaf shown over a window the background holds, drawn after it",
       {L"hidden", {84, 54, 104, 74}, TRUE}},
      {"a leaf shown in a window the background held whole", {L"shelved", {}, TRUE}},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    // What lies beneath a leaf kept over it would show again after it changed.
    CHECK(MoveAndCheck({c.step}, nullptr, true) == 1);
  }
}

TEST_CASE("a translucent kept leaf moved under the overlap of two kept leaves it lies between") {
  // "first" and "last" overlap, so the kept drawings hold last's pixels there; "mover", drawn
  // between them, comes from far away into that overlap.
  const wchar_t layout[] =
      L"<SWUI width='160' height='80'><root colorBkgnd='#ffffff'>"
      L" <paintcount name='first' pos='4,4,@60,@30'/>"
      L" <paintcount name='mover' pos='120,40,@20,@20'/>"
      L" <paintcount name='last' pos='30,14,@60,@30'/>"
      L"</root></SWUI>";
  HostHarness h;
  h.app.TplRegisterFactory<PaintCountWnd>();
  h.Open(layout);
  h.Find<PaintCountWnd>(L"mover")->SetFill(0x80FF0000);
  h.Find<PaintCountWnd>(L"last")->SetFill(0x8000C000);
  h.Drain();
  SettleCache(h);
  for (const wchar_t* name : {L"first", L"mover", L"last"}) REQUIRE(h.Find(name)->IsKept());
  const RECT into = {40, 20, 60, 40};
  h.Find(L"mover")->Move(&into);
  h.Drain();
  h.Paint();
  CHECK(TreePixels::ShowsWhatIsDrawn(h.host->GetMemRenderTarget(), h.Root(), "moved", L""));
}

namespace {

// Two pages, each with a label and a live leaf, and a panel beside them drawn on every page.
const wchar_t kPagesLayout[] =
    L"<SWUI width='160' height='100'><root colorBkgnd='#ffffff'>"
    L" <window name='side' pos='4,4,@40,@60' colorBkgnd='#c0c0c0'>"
    L"  <paintcount name='sideleaf' pos='4,4,@30,@20'/>"
    L" </window>"
    L" <tabctrl name='tabs' pos='60,4,@96,@90' tabHeight='14' tabWidth='28' colorBkgnd='#e0e0e0'>"
    L"  <page title='one'><text name='label1' pos='2,2,@60,@14' text='p1' colorText='#000000'/>"
    L"   <paintcount name='leaf1' pos='2,20,@30,@20'/>"
    L"   <window name='panel1' pos='40,20,@40,@30' colorBkgnd='#d0f0d0'>"
    L"    <text pos='2,2,@30,@14' text='in' colorText='#000000'/></window></page>"
    L"  <page title='two'><text name='label2' pos='2,2,@60,@14' text='p2' colorText='#000000'/>"
    L"   <paintcount name='leaf2' pos='20,40,@30,@20'/></page>"
    L" </tabctrl>"
    L"</root></SWUI>";

}  // namespace

TEST_CASE("a page switched away and back shows what a drawing from scratch shows") {
  struct Case {
    const char* what;
    std::function<void(HostHarness&)> whileAway;  // done while the second page shows
  };
  const Case cases[] = {
      {"nothing changed", [](HostHarness&) {}},
      {"a leaf of the hidden page changed",
       [](HostHarness& h) { h.Find<PaintCountWnd>(L"leaf1")->SetFill(0xFF208020); }},
      {"a label of the hidden page changed",
       [](HostHarness& h) { h.Find(L"label1")->SetWindowText(L"changed"); }},
      {"a panel of the hidden page moved, changed and moved back",
       [](HostHarness& h) {
         SWindow* panel = h.Find(L"panel1");
         const RECT was = panel->GetWindowRect();
         RECT away = was;
         OffsetRect(&away, -30, 10);
         panel->Move(&away);
         panel->SetAttribute(SStringW(L"colorBkgnd"), SStringW(L"#f0a0a0"), FALSE);
         panel->Move(&was);
       }},
      {"the tab control beneath both pages changed",
       [](HostHarness& h) {
         h.Find(L"tabs")->SetAttribute(SStringW(L"colorBkgnd"), SStringW(L"#a0a0ff"), FALSE);
       }},
      {"a leaf shown on both pages changed",
       [](HostHarness& h) { h.Find<PaintCountWnd>(L"sideleaf")->SetFill(0xFF802020); }},
      {"a language change",
       [](HostHarness& h) { h.Root()->SDispatchMessage(UM_SETLANGUAGE, 0, 0); }},
      {"a colour change",
       [](HostHarness& h) { h.Root()->SDispatchMessage(UM_SETCOLORIZE, 0xFF4080C0, 0); }},
      {"the window resized",
       [](HostHarness& h) {
         ::SetWindowPos(h.Hwnd(), nullptr, 0, 0, 200, 140, SWP_NOMOVE | SWP_NOZORDER);
         h.Drain();
       }},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    HostHarness h;
    h.app.TplRegisterFactory<PaintCountWnd>();
    h.Open(kPagesLayout);
    auto* tabs = h.Find<STabCtrl>(L"tabs");
    SettleCache(h);
    tabs->SetCurSel(1);
    h.Paint();
    SettleCache(h);
    c.whileAway(h);
    h.Drain();
    h.Paint();
    SettleCache(h);
    CHECK(Differing(Pixels(h), PaintedUncached(h)) == 0);
    tabs->SetCurSel(0);
    h.Paint();
    CHECK(Differing(Pixels(h), PaintedUncached(h)) == 0);
    h.RepaintAll();
    CHECK(Differing(Pixels(h), PaintedUncached(h)) == 0);
    // Away and back once more, both backgrounds stored now.
    tabs->SetCurSel(1);
    h.Paint();
    CHECK(Differing(Pixels(h), PaintedUncached(h)) == 0);
    tabs->SetCurSel(0);
    h.Paint();
    h.RepaintAll();
    CHECK(Differing(Pixels(h), PaintedUncached(h)) == 0);
  }
}

namespace {

// Seven pages without headers (a strip of tabs elsewhere selects them), as many as the host
// keeps backgrounds for with the one shown, each a scroll view sized to its content (a text and
// a kept leaf low in it). The tab control lies lower, and shorter, on the pages from the
// fourth (as beneath a strip that shows only with them): every page is laid out again at each
// crossing, and the views there need a vertical bar.
constexpr int kRoundPages = 7;
constexpr int kFirstLowPage = 3;

std::wstring RoundLayout() {
  std::wstring xml =
      L"<SWUI width='200' height='140'><root colorBkgnd='#ffffff'>"
      L" <tabctrl name='tabs' pos='60,4,@136,@132' tabHeight='0' colorBkgnd='#e0e0e0'>";
  for (int page = 0; page < kRoundPages; ++page) {
    const std::wstring n = std::to_wstring(page);
    xml += L"<page title='" + n + L"'><scrollview name='view" + n +
           L"' pos='0,0,-0,-0' viewSize='-1,-1'><text name='label" + n + L"' pos='2,2,@60,@14' text='page " + n +
           L"' colorText='#000000'/><paintcount name='leaf" + n + L"' pos='" +
           std::to_wstring(2 + 6 * page) + L",100,@30,@20'/></scrollview></page>";
  }
  return xml + L" </tabctrl></root></SWUI>";
}

// Shows a page as the program does: the page selected, then the tab control placed for it.
void ShowPage(HostHarness& h, int page) {
  const RECT high = {60, 4, 196, 136};
  const RECT low = {60, 30, 196, 136};
  h.Find<STabCtrl>(L"tabs")->SetCurSel(page);
  h.Find(L"tabs")->Move(page < kFirstLowPage ? &high : &low);
  h.Paint();
}

PaintCountWnd* LeafOf(HostHarness& h, int page) {
  const std::wstring name = L"leaf" + std::to_wstring(page);
  return h.Find<PaintCountWnd>(name.c_str());
}

SScrollView* ViewOf(HostHarness& h, int page) {
  const std::wstring name = L"view" + std::to_wstring(page);
  return h.Find<SScrollView>(name.c_str());
}

}  // namespace

TEST_CASE("pages shown in turn, laid out again while away, are taken back with their kept leaves") {
  HostHarness h;
  h.app.TplRegisterFactory<PaintCountWnd>();
  h.Open(RoundLayout().c_str());
  SettleCache(h);
  // The first round draws each page's background; a repaint keeps its leaf.
  for (int page = 0; page < kRoundPages; ++page) {
    ShowPage(h, page);
    h.RepaintAll();
    CHECK(LeafOf(h, page)->IsKept());
  }
  for (int round = 0; round < 2; ++round) {
    for (int page = 0; page < kRoundPages; ++page) {
      CAPTURE(round);
      CAPTURE(page);
      const UINT drawings = h.host->GetBackgroundDrawings();
      const int paints = LeafOf(h, page)->paints;
      ShowPage(h, page);
      // The views on the lower pages need their bar, those on the higher ones do not.
      CHECK((ViewOf(h, page)->HasScrollBar(TRUE) != FALSE) == (page >= kFirstLowPage));
      CHECK(h.host->GetBackgroundDrawings() == drawings);
      CHECK(LeafOf(h, page)->paints == paints);
      CHECK(Differing(Pixels(h), PaintedUncached(h)) == 0);
    }
  }
  // A label's look changed in place on the page shown: its background stays, drawn again
  // where the label lies, and no other page's is given up for it.
  ShowPage(h, 2);
  h.Find(L"label2")->SetWindowText(L"changed");
  h.Drain();
  h.Paint();
  CHECK(Differing(Pixels(h), PaintedUncached(h)) == 0);
  const UINT drawings = h.host->GetBackgroundDrawings();
  for (int step = 1; step <= kRoundPages; ++step) {
    const int page = (2 + step) % kRoundPages;
    CAPTURE(page);
    ShowPage(h, page);
    CHECK(h.host->GetBackgroundDrawings() == drawings);
    CHECK(Differing(Pixels(h), PaintedUncached(h)) == 0);
  }
  // A view whose content changed while its page was away shows the change, bar and all.
  ShowPage(h, kFirstLowPage);
  LeafOf(h, 0)->SetAttribute(SStringW(L"pos"), SStringW(L"2,140,@30,@20"), FALSE);
  h.Drain();
  ShowPage(h, 0);
  CHECK(ViewOf(h, 0)->HasScrollBar(TRUE));
  CHECK(Differing(Pixels(h), PaintedUncached(h)) == 0);
  h.RepaintAll();
  CHECK(Differing(Pixels(h), PaintedUncached(h)) == 0);
}
