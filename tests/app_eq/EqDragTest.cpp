// A drag of each kind of handle, frame by frame as the host paints it (only what each frame
// marked), ends on the picture a new editor paints for the same state; a frame marks only the
// moved band's part of the plot and the places the handles left and took.
#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "EqRig.h"

using namespace SWUI;

namespace {

// The pixels that differ between the pictures within the columns [from, to), but for those
// inside the rectangles left out.
int DifferencesIn(const std::vector<DWORD>& a, const std::vector<DWORD>& b, int width, int from,
                  int to, const std::vector<RECT>& leftOut) {
  int count = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const POINT pt = {static_cast<LONG>(i % static_cast<size_t>(width)),
                      static_cast<LONG>(i / static_cast<size_t>(width))};
    if (pt.x < from || pt.x >= to || a[i] == b[i]) continue;
    bool out = false;
    for (const RECT& rc : leftOut) out = out || PtInRect(&rc, pt);
    count += out ? 0 : 1;
  }
  return count;
}

// The state a drag starts from: four bands, both filters, band 1 selected.
const EqBandInfo kBands[] = {Band(80, 3), Band(400, -5, 1.5), Band(3000, 4, 2.0),
                             Band(9000, -3)};
constexpr double kHighPassHz = 60;

struct DragState {
  EqBandInfo selected = kBands[1];
  double highPassHz = kHighPassHz;
  bool filterLast = false;  // the filter was set after the band (it is the selection)
};

void Apply(EqCurveInfo& model, const DragState& state) {
  SetEqCurveLowPass(model, 1, 12000, -12, 0.7);
  if (!state.filterLast) SetEqCurveHighPass(model, 1, state.highPassHz, -12, 0.7);
  SetEqCurveBand(model, 1, state.selected);
  if (state.filterLast) SetEqCurveHighPass(model, 1, state.highPassHz, -12, 0.7);
}

struct Editor {
  EqRig eq{EditorXml(4)};
  Model model{kBands[0], kBands[1], kBands[2], kBands[3]};

  explicit Editor(const DragState& state) {
    Apply(model.info, state);
    eq.editor->SetCurve(&model.info);
    eq.editor->ShowBandGuide();
    eq.Paint();
    eq.rig.container.redraws.clear();
  }
  ~Editor() { eq.editor->SetCurve(nullptr); }
};

// How each handle's move changes the model, as the page logic does it.
struct HandleKind {
  const char* what;
  const wchar_t* handle;
  void (*change)(EqRig& eq, DragState& state, const EventThumbMoving& move);
  POINT step;  // the cursor's move per frame
};

POINT NewCentre(SWindow* thumb, const EventThumbMoving& move) {
  const RECT rc = thumb->GetWindowRect();
  return POINT{move.newLeft + (rc.right - rc.left) / 2, move.newTop + (rc.bottom - rc.top) / 2};
}

const HandleKind kKinds[] = {
    {"band", L"b1",
     [](EqRig& eq, DragState& state, const EventThumbMoving& move) {
       const POINT centre = NewCentre(eq.BandThumb(1), move);
       state.selected.freq = eq.editor->FreqAtX(centre.x);
       state.selected.gain = eq.editor->GainAtY(centre.y);
     },
     POINT{2, -1}},
    {"filter", L"hp",
     [](EqRig& eq, DragState& state, const EventThumbMoving& move) {
       state.highPassHz = eq.editor->FreqAtX(NewCentre(eq.Thumb(L"hp"), move).x);
       state.filterLast = true;
     },
     POINT{3, 0}},
    {"Q guide", L"gr",
     [](EqRig&, DragState& state, const EventThumbMoving& move) {
       state.selected.q *= std::pow(1.06, move.curLeft - move.newLeft);
     },
     POINT{-1, 0}},
};

}  // namespace

TEST_CASE("editor drag: the last frame shows what a new editor shows, and frames stay local") {
  // Painted after every move, or after every third (moves come faster than the frames: the
  // curves are drawn at the paint, from what the moves before it left).
  for (const int movesPerPaint : {1, 3}) {
    for (const HandleKind& kind : kKinds) {
      CAPTURE(std::string(kind.what));
      CAPTURE(movesPerPaint);
      DragState state;
      std::vector<DWORD> dragged;
      {
        Editor editor(state);
        EqRig& eq = editor.eq;
        SMoveThumb* thumb = eq.Thumb(kind.handle);
        thumb->SubscribeEvent(EventThumbMoving::EventID, FnSlot([&](EventArgs* e) {
                                kind.change(eq, state, *static_cast<EventThumbMoving*>(e));
                                Apply(editor.model.info, state);
                                eq.editor->Refresh();
                                return true;
                              }));
        const POINT grab = EqRig::Center(thumb);
        thumb->SSendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(grab.x, grab.y));
        RepaintMarked(eq);
        const RECT plot = eq.editor->Geometry().PlotRect();
        int narrowFrames = 0;
        constexpr int kFrames = 12;
        const int paints = kFrames / movesPerPaint;
        for (int frame = 1; frame <= kFrames; ++frame) {
          thumb->SSendMessage(WM_MOUSEMOVE, MK_LBUTTON,
                              At(grab.x + kind.step.x * frame, grab.y + kind.step.y * frame));
          if (frame % movesPerPaint != 0) continue;
          RECT marked = {0, 0, 0, 0};
          for (const RECT& rc : eq.rig.container.redraws) UnionRect(&marked, &marked, &rc);
          narrowFrames += marked.right - marked.left < (plot.right - plot.left) * 3 / 4 ? 1 : 0;
          RepaintMarked(eq);
        }
        // A filter moves the whole curve's skirt; a band and its Q only their own span.
        if (std::string(kind.what) != "filter") CHECK(narrowFrames >= paints - 1);
        thumb->SSendMessage(WM_LBUTTONUP, 0, At(grab.x + kind.step.x * kFrames,
                                                grab.y + kind.step.y * kFrames));
        eq.rig.container.OnNextFrame();
        CHECK_FALSE(eq.rig.container.OnTimeline(eq.editor));
        RepaintMarked(eq);
        dragged = Pixels(eq);
        eq.Paint();
        CHECK(Differences(dragged, Pixels(eq)) == 0);
      }
      Editor fresh(state);
      const int differences = Differences(dragged, Pixels(fresh.eq));
      if (differences != 0) fresh.eq.rig.render.SavePng(L"eq-drag-expected", 2);
      CHECK(differences == 0);
    }
  }
}

TEST_CASE("editor drag: two bands moved before one paint show what a new editor shows") {
  // Within the drag tolerance each change leaves the columns around its own band for the
  // paint: those the first left must still be drawn, from the points as they are then, after
  // the second. Around the first band the picture is then a new editor's, but for its edges.
  const EqBandInfo low = Band(80, 9);
  const EqBandInfo high = Band(9000, 6);
  std::vector<DWORD> before;
  std::vector<DWORD> moved;
  std::vector<RECT> thumbs;  // where the first band's handle was and is
  {
    Editor editor(DragState{});
    before = Pixels(editor.eq);
    thumbs.push_back(editor.eq.BandThumb(0)->GetWindowRect());
    auto* curve = static_cast<ZuEqCurve*>(editor.eq.rig.root->FindChildByName(L"curve"));
    REQUIRE(curve != nullptr);
    for (const auto& change : {std::make_pair(0, low), std::make_pair(3, high)}) {
      SetEqCurveBand(editor.model.info, change.first, change.second);
      editor.model.info.selected = 1;  // the selection stays: only the columns are drawn
      curve->InvalidateCurves(ZuEQ::kDragTolerance);
    }
    editor.eq.editor->UpdateThumbs();
    thumbs.push_back(editor.eq.BandThumb(0)->GetWindowRect());
    RepaintMarked(editor.eq);
    moved = Pixels(editor.eq);
  }
  EqRig eq{EditorXml(4)};
  Model model{low, kBands[1], kBands[2], high};
  Apply(model.info, DragState{});
  eq.editor->SetCurve(&model.info);
  eq.Paint();
  const std::vector<DWORD> expected = Pixels(eq);
  const int x = eq.editor->Geometry().XAtFreq(low.freq);
  const int width = static_cast<int>(eq.rig.render.Surface()->Width());
  // The frame is drawn thinned, within a quarter pixel of the curves: its edges may fall a
  // pixel beside a new editor's, where columns never drawn show the curve as it was (the
  // handle moved with the band either way).
  for (RECT& rc : thumbs) InflateRect(&rc, 1, 1);
  const int toNew = DifferencesIn(expected, moved, width, x - 12, x + 12, thumbs);
  const int toOld = DifferencesIn(before, moved, width, x - 12, x + 12, thumbs);
  if (toNew * 4 >= toOld) eq.rig.render.SavePng(L"eq-two-bands-expected", 2);
  CHECK(toNew * 4 < toOld);
  eq.editor->SetCurve(nullptr);
}

TEST_CASE("editor: exact changes drawn in pieces show what a new editor shows after each paint") {
  // A band's gain stepped as its slider steps it (no drag: drawn exactly) beside a steep
  // filter skirt: the columns around the band are drawn again in pieces, cut where the area
  // and the skirt make the curves' box tall, pass after pass. After every paint of what was
  // marked the picture is a new editor's, also at the pieces' seams.
  const double gains[] = {9.0, -11.0, 12.0, -3.0, 6.5};
  DragState start;
  start.highPassHz = 250;
  start.selected = Band(300, 0, 0.8);
  for (size_t steps = 1; steps <= std::size(gains); ++steps) {
    CAPTURE(steps);
    DragState state = start;
    std::vector<DWORD> changed;
    {
      Editor editor(state);
      for (size_t k = 0; k < steps; ++k) {
        state.selected.gain = gains[k];
        Apply(editor.model.info, state);
        editor.eq.editor->Refresh();
        RepaintMarked(editor.eq);
      }
      changed = Pixels(editor.eq);
    }
    Editor fresh(state);
    const int differences = Differences(changed, Pixels(fresh.eq));
    if (differences != 0) fresh.eq.rig.render.SavePng(L"eq-pieces-expected", 2);
    CHECK(differences == 0);
  }
}
