// The editor draws its grid, curves and handle discs once and reuses them: after a band is
// changed in the model and the editor refreshed, repainting only what it marked shows what a
// whole repaint shows, and that is what a new editor shows for the same model; the grid is drawn
// again exactly when what it is drawn from changed, and every change beneath the editor (its
// ground, counted by the editor) shows as a new editor shows it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EqRig.h"

using namespace SWUI;

namespace {

// Four bands with a high-pass filter; band 1 selected, at the place given.
void Prepare(Model& model, const EqBandInfo& selected) {
  SetEqCurveHighPass(model.info, 1, 60, -12, 0.7);
  SetEqCurveBand(model.info, 1, selected);
}

}  // namespace

TEST_CASE("editor cache: a band changed in place shows as a new editor shows it") {
  const EqBandInfo before = Band(300, -6, 1.5);
  const EqBandInfo after = Band(2500, 9, 2.0);
  std::vector<DWORD> fresh;
  {
    EqRig eq(EditorXml(4));
    Model model({Band(100, 3), after, Band(5000, -3), Band(10000, 4)});
    Prepare(model, after);
    eq.editor->SetCurve(&model.info);
    eq.editor->ShowBandGuide();
    eq.Paint();
    fresh = Pixels(eq);
    eq.editor->SetCurve(nullptr);
  }
  // Shown, and changed while hidden (its page not shown) and shown again.
  for (const bool hidden : {false, true}) {
    CAPTURE(hidden);
    EqRig eq(EditorXml(4));
    Model model({Band(100, 3), before, Band(5000, -3), Band(10000, 4)});
    Prepare(model, before);
    eq.editor->SetCurve(&model.info);
    eq.editor->ShowBandGuide();
    eq.Paint();
    if (hidden) eq.editor->SetVisible(FALSE, TRUE);
    RepaintMarked(eq);
    // As a drag frame does it: the model, then the editor refreshed.
    SetEqCurveBand(model.info, 1, after);
    eq.editor->Refresh();
    eq.editor->ShowBandGuide();
    if (hidden) eq.editor->SetVisible(TRUE, TRUE);
    CHECK_FALSE(eq.rig.container.redraws.empty());
    RepaintMarked(eq);
    const std::vector<DWORD> marked = Pixels(eq);
    eq.Paint();
    CHECK(Differences(marked, Pixels(eq)) == 0);
    CHECK(Differences(marked, fresh) == 0);
    eq.editor->SetCurve(nullptr);
  }
}

namespace {

std::wstring Replaced(std::wstring text, const std::wstring& from, const std::wstring& to) {
  const size_t at = text.find(from);
  REQUIRE(at != std::wstring::npos);
  return text.replace(at, from.size(), to);
}

// What a new editor of that layout shows.
std::vector<DWORD> FreshPixels(const std::wstring& xml) {
  EqRig eq(xml);
  eq.Paint();
  return Pixels(eq);
}

}  // namespace

TEST_CASE("editor grid: copied while nothing changed, drawn again when its look or ground does") {
  const std::wstring xml = EditorXml(0);
  EqRig eq(xml);
  ZuEqGrid* grid = eq.Grid();
  eq.Paint();
  const std::vector<DWORD> first = Pixels(eq);
  CHECK(first == FreshPixels(xml));
  const int drawn = grid->DrawCount();

  // A whole repaint and a repaint of an area across lines and a label copy the grid.
  eq.Paint();
  CHECK(Pixels(eq) == first);
  eq.rig.container.redraws = {RECT{340, 250, 420, 300}};
  RepaintMarked(eq);
  CHECK(Pixels(eq) == first);
  CHECK(grid->DrawCount() == drawn);

  // Each change on an editor whose grid is kept; it must show what a new editor made with the
  // change shows (a font set after loading is not the font loaded, so that one is only seen to
  // change the picture).
  struct Change {
    const char* what;
    const wchar_t* element;
    const wchar_t* name;
    const wchar_t* value;
    std::wstring from, to;  // the same change made in a new editor's layout, if comparable
  };
  const Change changes[] = {
      {"line colour", L"grid", L"colorBorder", L"#c03020", L"colorBorder='#808080'",
       L"colorBorder='#c03020'"},
      {"label colour", L"grid", L"colorText", L"#2060c0", L"colorText='#404040'",
       L"colorText='#2060c0'"},
      {"font", L"grid", L"font", L"size:14", L"", L""},
      {"scale of the rows", L"eq", L"dbMax", L"24", L"dbMax='12'", L"dbMax='24'"},
      {"margin", L"eq", L"ldist", L"50", L"ldist='38'", L"ldist='50'"},
      {"ground beneath", L"eq", L"colorBkgnd", L"#e0f0e0", L"<zueq name='eq'",
       L"<zueq colorBkgnd='#e0f0e0' name='eq'"},
  };
  for (const Change& change : changes) {
    const std::string what = change.what;
    CAPTURE(what);
    EqRig kept(xml);
    ZuEqGrid* keptGrid = kept.Grid();
    kept.Paint();
    kept.Paint();
    REQUIRE(keptGrid->DrawCount() == 1);
    kept.rig.Find(change.element)
        ->SetAttribute(SStringW(change.name), SStringW(change.value), FALSE);
    kept.Paint();
    CHECK(keptGrid->DrawCount() == 2);
    const std::vector<DWORD> shown = Pixels(kept);
    CHECK(Differences(shown, first) > 0);
    if (!change.from.empty())
      CHECK(Differences(shown, FreshPixels(Replaced(xml, change.from, change.to))) == 0);
    kept.Paint();
    CHECK(keptGrid->DrawCount() == 2);
    CHECK(Pixels(kept) == shown);
  }
}

TEST_CASE("editor grid: each new ground is drawn over once, and a ground seen before is no hit") {
  const std::wstring xml = EditorXml(0);
  EqRig eq(xml);
  ZuEqGrid* grid = eq.Grid();
  eq.Paint();
  REQUIRE(grid->DrawCount() == 1);
  // Back to a ground the grid was kept over before: it is what lies beneath now that counts.
  int drawn = 1;
  for (const wchar_t* ground : {L"#e0f0e0", L"#203040", L"#e0f0e0", L"#ffffff"}) {
    CAPTURE(std::wstring(ground));
    eq.editor->SetAttribute(SStringW(L"colorBkgnd"), SStringW(ground), FALSE);
    eq.Paint();
    CHECK(grid->DrawCount() == ++drawn);
    const std::vector<DWORD> shown = Pixels(eq);
    CHECK(Differences(shown, FreshPixels(Replaced(xml, L"<zueq name='eq'",
                                                  L"<zueq colorBkgnd='" + std::wstring(ground) +
                                                      L"' name='eq'"))) == 0);
    eq.Paint();
    CHECK(grid->DrawCount() == drawn);
    CHECK(Pixels(eq) == shown);
  }
}

TEST_CASE("editor grid: compared where the target shows it, whatever the target's origin") {
  // An editor drawn through a moved origin (as into an element's own surface) shows what one
  // drawn without it shows, moved; its grid is copied while the ground stays, drawn when not,
  // here when a patch beneath the grid's far corner comes and goes.
  const std::wstring xml =
      Replaced(EditorXml(0, L"0,0,@600,@300"), L"<zueqgrid",
               L"<window name='patch' pos='590,290,@10,@10' colorBkgnd='#ff0000' "
               L"visible='0'/><zueqgrid");
  const POINT origin = {40, 30};
  auto paint = [&](EqRig& eq, POINT at, bool patch) {
    eq.rig.Find(L"patch")->SetVisible(patch ? TRUE : FALSE);
    IRenderTarget* target = eq.rig.render.Target();
    target->SetViewportOrg(at);
    const RECT all = {-at.x, -at.y, 700 - at.x, 400 - at.y};
    target->ClearRect(&all, kWhite);
    eq.rig.container.BuildWndTreeZorder();
    eq.rig.root->RedrawRegion(target, nullptr);
    target->SetViewportOrg(POINT{0, 0});
    return static_cast<const DWORD*>(eq.rig.render.Surface()->GetPixelBits());
  };
  EqRig moved(xml, 700, 400);
  EqRig plain(xml, 700, 400);
  ZuEqGrid* grid = moved.Grid();
  struct Step {
    bool patch;
    int drawn;  // the grid's drawings so far
  } steps[] = {{false, 1}, {false, 1}, {true, 2}, {true, 2}, {false, 3}};
  for (const Step& step : steps) {
    CAPTURE(step.patch);
    const DWORD* shown = paint(moved, origin, step.patch);
    const DWORD* expected = paint(plain, POINT{0, 0}, step.patch);
    CHECK(grid->DrawCount() == step.drawn);
    int differences = 0;
    for (int y = 0; y < 300; ++y) {
      for (int x = 0; x < 600; ++x)
        differences += shown[(y + origin.y) * 700 + x + origin.x] != expected[y * 700 + x] ? 1 : 0;
    }
    CHECK(differences == 0);
  }
}

namespace {

// The editor inside a panel inside an outer window, over ground the windows paint: a gradient
// skin on the panel (tinted by colour schemes), the panel's text beneath the editor's top left,
// and a hidden window beneath the editor.
std::wstring NestedXml() {
  std::wstring xml = Replaced(
      EditorXml(4, L"5,5,@600,@300"), L"<root>",
      L"<root><window name='outer' pos='0,0,-0,-0' colorBkgnd='#f4f4f4'>"
      L"<window name='panel' pos='10,10,-10,-10' colorBkgnd='#e8e8f0' text='Hello'>"
      L"<window name='under' pos='20,20,@200,@100' colorBkgnd='#ff8000' visible='0'/>");
  return Replaced(xml, L"</root>", L"</window></window></root>");
}

constexpr wchar_t kGroundSkins[] =
    L"<skin><gradation name='ground' colorFrom='#f0e0d0' colorTo='#6080a0' vertical='1'/></skin>";

struct GroundChange {
  const char* what;
  std::function<void(EqRig&)> change;
};

void UseSkin(EqRig& eq) {
  eq.rig.Find(L"panel")->SetAttribute(SStringW(L"skin"), SStringW(L"ground"), FALSE);
}

// The editor painted, changed and painted again, against a new editor changed before its first
// paint: the same pixels. (One rig at a time: each has an application of its own, and skins.)
void CheckChange(const GroundChange& change) {
  CAPTURE(std::string(change.what));
  auto make = [] {
    auto eq = std::make_unique<EqRig>(NestedXml(), 640, 340);
    eq->rig.container.trCtx = L"dlg";
    eq->rig.AddSkins(kGroundSkins);
    UseSkin(*eq);
    return eq;
  };
  std::vector<DWORD> after;
  {
    std::unique_ptr<EqRig> kept = make();
    kept->Paint();
    kept->Paint();
    const int drawn = kept->Grid()->DrawCount();
    const std::vector<DWORD> before = Pixels(*kept);
    change.change(*kept);
    kept->Paint();
    after = Pixels(*kept);
    CHECK(Differences(before, after) > 0);
    // Once seen, the new ground is kept again.
    const int redrawn = kept->Grid()->DrawCount();
    CHECK(redrawn > drawn);
    kept->Paint();
    CHECK(kept->Grid()->DrawCount() == redrawn);
    CHECK(Pixels(*kept) == after);
    kept->rig.app.SetTranslator(nullptr);
  }
  std::unique_ptr<EqRig> fresh = make();
  change.change(*fresh);
  fresh->Paint();
  CHECK(Differences(after, Pixels(*fresh)) == 0);
  fresh->rig.app.SetTranslator(nullptr);
}

}  // namespace

TEST_CASE("editor ground: each change beneath the editor shows, the rest is copied") {
  const GroundChange changes[] = {
      {"colour scheme's tint",
       [](EqRig& eq) { eq.rig.root->SDispatchMessage(UM_SETCOLORIZE, RGB(0x40, 0x90, 0x30)); }},
      {"host resized (the panel's gradient stretches, the editor stays)",
       [](EqRig& eq) {
         eq.rig.root->OnRelayout(RECT{0, 0, 640, 400});
         eq.rig.root->UpdateLayout();
       }},
      {"language (a text beneath the editor)",
       [](EqRig& eq) {
         InstallTranslator(eq.rig.app,
                           L"<language name='fr' guid='{6B7A3E40-1D2C-4F5A-9B8E-0C1D2E3F4A5B}'>"
                           L"<context name='dlg'><message><source>Hello</source>"
                           L"<translation>Salut tout le monde</translation></message></context>"
                           L"</language>");
         eq.rig.root->SDispatchMessage(UM_SETLANGUAGE);
       }},
      {"panel's skin",
       [](EqRig& eq) {
         eq.rig.Find(L"panel")->SetAttribute(SStringW(L"skin"), SStringW(L""), FALSE);
       }},
      {"parent's background",
       [](EqRig& eq) {
         SWindow* panel = eq.rig.Find(L"panel");
         panel->SetAttribute(SStringW(L"skin"), SStringW(L""), FALSE);
         panel->SetAttribute(SStringW(L"colorBkgnd"), SStringW(L"#c0d0ff"), FALSE);
       }},
      {"a window shown beneath the editor (pixels are compared)",
       [](EqRig& eq) { eq.rig.Find(L"under")->SetVisible(TRUE, TRUE); }},
  };
  for (const GroundChange& change : changes) CheckChange(change);
}

TEST_CASE("editor ground: a change the editor cannot see shows once its owner tells it") {
  // The panel's skin itself changed: nothing in the tree tells.
  auto make = [](bool recoloured) {
    auto eq = std::make_unique<EqRig>(NestedXml(), 640, 340);
    eq->rig.AddSkins(kGroundSkins);
    UseSkin(*eq);
    if (recoloured) {
      ISkinObj* skin = eq->rig.Find(L"panel")->GetBkgndSkin();
      REQUIRE(skin != nullptr);
      skin->SetAttribute(SStringW(L"colorTo"), SStringW(L"#204020"), FALSE);
    }
    return eq;
  };
  std::vector<DWORD> told;
  {
    std::unique_ptr<EqRig> eq = make(false);
    eq->Paint();
    eq->Paint();
    const std::vector<DWORD> before = Pixels(*eq);
    ISkinObj* skin = eq->rig.Find(L"panel")->GetBkgndSkin();
    skin->SetAttribute(SStringW(L"colorTo"), SStringW(L"#204020"), FALSE);
    eq->editor->MarkGroundChanged();
    eq->Paint();
    told = Pixels(*eq);
    CHECK(Differences(before, told) > 0);
  }
  std::unique_ptr<EqRig> fresh = make(true);
  fresh->Paint();
  CHECK(Differences(told, Pixels(*fresh)) == 0);
}
