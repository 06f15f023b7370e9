// The editor draws its curves and handle discs once and reuses them: after a band is changed in
// the model and the editor refreshed, repainting only what it marked shows what a whole repaint
// shows, and that is what a new editor shows for the same model; every change of the grid's
// look or of what lies beneath the editor shows as a new editor shows it.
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

// One output's curves as the editor is given them: four bands with a high-pass filter, the
// second and third bands as given, one band selected (or none).
struct Output {
  EqBandInfo second;
  double thirdGain;
  int selected;
};

std::unique_ptr<Model> MakeModel(const Output& output) {
  auto model = std::make_unique<Model>(std::initializer_list<EqBandInfo>{
      Band(100, 3), output.second, Band(5000, output.thirdGain), Band(10000, 4)});
  Prepare(*model, output.second);
  model->info.selected = output.selected;
  return model;
}

// What a new editor shows for that output.
std::vector<DWORD> FreshPixels(const Output& output) {
  std::unique_ptr<Model> model = MakeModel(output);
  EqRig eq(EditorXml(4));
  eq.editor->SetCurve(&model->info);
  eq.Paint();
  std::vector<DWORD> pixels = Pixels(eq);
  eq.editor->SetCurve(nullptr);
  return pixels;
}

}  // namespace

TEST_CASE("editor cache: curves turned back to an output are taken back as drawn, unless it "
          "changed meanwhile") {
  const Output a = {Band(300, -6, 1.5), -3, 1};
  const Output b = {Band(2500, 9, 2.0), -3, 1};
  const Output aChanged = {a.second, 6, 1};
  const Output aOther = {a.second, 6, 0};  // another band selected: another look
  const Output aNone = {a.second, 6, -1};
  const Output outputs[] = {a, b, aChanged, aOther, aNone};
  std::vector<std::vector<DWORD>> fresh;
  for (const Output& output : outputs) fresh.push_back(FreshPixels(output));

  std::unique_ptr<Model> modelA = MakeModel(a);
  std::unique_ptr<Model> modelB = MakeModel(b);
  EqRig eq(EditorXml(4));
  auto* curve = dynamic_cast<ZuEqCurve*>(eq.rig.Find(L"curve"));
  REQUIRE(curve != nullptr);
  struct Step {
    const char* what;
    std::function<void()> change;  // made on the output before it is shown
    Model* shown;
    int shows;                     // index into outputs
    int drawings;                  // whole drawings of the layer it takes
  };
  auto select = [&](int band) { return [&modelA, band] { modelA->info.selected = band; }; };
  const Step steps[] = {
      {"a shown", [] {}, modelA.get(), 0, 1},
      {"b shown", [] {}, modelB.get(), 1, 1},
      {"a again", [] {}, modelA.get(), 0, 0},
      {"b again", [] {}, modelB.get(), 1, 0},
      {"a changed while b showed",
       [&] {
         SetEqCurveBand(modelA->info, 2, Band(5000, 6));
         modelA->info.selected = 1;
       },
       modelA.get(), 2, 1},
      {"another band of a selected", select(0), modelA.get(), 3, 1},
      {"none selected", select(-1), modelA.get(), 4, 1},
      {"the band selected again", select(0), modelA.get(), 3, 0},
      {"the first band selected again", select(1), modelA.get(), 2, 0},
      {"b again, kept all along", [] {}, modelB.get(), 1, 0},
  };
  for (const Step& step : steps) {
    CAPTURE(std::string(step.what));
    const int drawnBefore = curve->WholeDrawings();
    step.change();
    eq.editor->SetCurve(&step.shown->info);
    RepaintMarked(eq);
    const std::vector<DWORD> marked = Pixels(eq);
    CHECK(curve->WholeDrawings() - drawnBefore == step.drawings);
    CHECK(Differences(marked, fresh[static_cast<size_t>(step.shows)]) == 0);
    eq.Paint();
    CHECK(Differences(Pixels(eq), marked) == 0);
  }
  eq.editor->SetCurve(nullptr);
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

TEST_CASE("editor grid: each change of its look shows as a new editor shows it") {
  const std::wstring xml = EditorXml(0);
  EqRig eq(xml);
  eq.Paint();
  const std::vector<DWORD> first = Pixels(eq);
  CHECK(first == FreshPixels(xml));
  // A repaint of an area across lines and a label shows the same.
  eq.rig.container.redraws = {RECT{340, 250, 420, 300}};
  RepaintMarked(eq);
  CHECK(Pixels(eq) == first);

  // Each change on a painted editor; it must show what a new editor made with the change shows
  // (a font set after loading is not the font loaded, so that one is only seen to change the
  // picture).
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
      {"background beneath", L"eq", L"colorBkgnd", L"#e0f0e0", L"<zueq name='eq'",
       L"<zueq colorBkgnd='#e0f0e0' name='eq'"},
  };
  for (const Change& change : changes) {
    const std::string what = change.what;
    CAPTURE(what);
    EqRig kept(xml);
    kept.Paint();
    kept.rig.Find(change.element)
        ->SetAttribute(SStringW(change.name), SStringW(change.value), FALSE);
    kept.Paint();
    const std::vector<DWORD> shown = Pixels(kept);
    CHECK(Differences(shown, first) > 0);
    if (!change.from.empty())
      CHECK(Differences(shown, FreshPixels(Replaced(xml, change.from, change.to))) == 0);
  }
}

namespace {

// The editor inside a panel inside an outer window, over a background the windows paint: a gradient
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

constexpr wchar_t kPanelSkins[] =
    L"<skin><gradation name='panelfill' colorFrom='#f0e0d0' colorTo='#6080a0' vertical='1'/></skin>";

struct ChangeBeneath {
  const char* what;
  std::function<void(EqRig&)> change;
};

void UseSkin(EqRig& eq) {
  eq.rig.Find(L"panel")->SetAttribute(SStringW(L"skin"), SStringW(L"panelfill"), FALSE);
}

// The editor painted, changed and painted again, against a new editor changed before its first
// paint: the same pixels. (One rig at a time: each has an application of its own, and skins.)
void CheckChange(const ChangeBeneath& change) {
  CAPTURE(std::string(change.what));
  auto make = [] {
    auto eq = std::make_unique<EqRig>(NestedXml(), 640, 340);
    eq->rig.container.trCtx = L"dlg";
    eq->rig.AddSkins(kPanelSkins);
    UseSkin(*eq);
    return eq;
  };
  std::vector<DWORD> after;
  {
    std::unique_ptr<EqRig> kept = make();
    kept->Paint();
    const std::vector<DWORD> before = Pixels(*kept);
    change.change(*kept);
    kept->Paint();
    after = Pixels(*kept);
    CHECK(Differences(before, after) > 0);
    kept->rig.app.SetTranslator(nullptr);
  }
  std::unique_ptr<EqRig> fresh = make();
  change.change(*fresh);
  fresh->Paint();
  CHECK(Differences(after, Pixels(*fresh)) == 0);
  fresh->rig.app.SetTranslator(nullptr);
}

}  // namespace

TEST_CASE("editor background: each change beneath the editor shows as a new editor shows it") {
  const ChangeBeneath changes[] = {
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
      {"a window shown beneath the editor",
       [](EqRig& eq) { eq.rig.Find(L"under")->SetVisible(TRUE, TRUE); }},
  };
  for (const ChangeBeneath& change : changes) CheckChange(change);
}
