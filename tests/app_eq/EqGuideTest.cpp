// The bandwidth guides against the rest of the plot: a guide's place read back as a Q, a
// guide that would cover another handle or leave the plot, and a guide dragged over a handle.
#include <climits>
#include <cmath>
#include <vector>

#include "EqRig.h"
#include "HidDevice/EqTables.h"

using namespace SWUI;

namespace {

double QAt(int index) { return g_eqQTable[index] / 100.0; }

bool Covers(SWindow* guide, SWindow* handle) {
  RECT common;
  const RECT a = guide->GetWindowRect();
  const RECT b = handle->GetWindowRect();
  return IntersectRect(&common, &a, &b) != FALSE;
}

// The shown band and filter handles a shown guide covers.
int CoveredHandles(EqRig& eq, SWindow* guide) {
  if (!guide->IsVisible()) return 0;
  int covered = 0;
  for (int i = 0; i < 26; ++i) {
    SWindow* band = eq.BandThumb(i);
    covered += band->IsVisible() && Covers(guide, band) ? 1 : 0;
  }
  for (const wchar_t* name : {L"hp", L"lp"}) {
    covered += eq.Thumb(name)->IsVisible() && Covers(guide, eq.Thumb(name)) ? 1 : 0;
  }
  return covered;
}

}  // namespace

TEST_CASE("editor guides: a guide's place gives back its Q; towards the band the Q rises, past "
          "it the highest, far out the lowest") {
  EqRig eq;
  Model m(3);
  eq.editor->SetCurve(&m.info);
  eq.editor->ShowBandGuide();
  SMoveThumb* left = eq.Thumb(L"gl");
  SMoveThumb* right = eq.Thumb(L"gr");
  std::vector<int> columns;
  for (int index = 0; index < kEqQCount; ++index) {
    CAPTURE(index);
    REQUIRE(SetEqCurveBand(m.info, 1, Band(1000, 6, QAt(index))) == 1);
    eq.editor->Refresh();
    const RECT l = left->GetWindowRect();
    const RECT r = right->GetWindowRect();
    CHECK(eq.editor->GuideQIndexAt(ZuEQ::kLeftGuide, l.left, 100, index) == index);
    CHECK(eq.editor->GuideQIndexAt(ZuEQ::kRightGuide, r.left, 100, index) == index);
    columns.push_back(l.left);
  }
  // Without the current Q: the one its column stands for, wherever the column is its own.
  for (int index = 0; index < kEqQCount; ++index) {
    CAPTURE(index);
    if (index > 0) CHECK(columns[index] >= columns[index - 1]);
    const bool own = (index == 0 || columns[index - 1] != columns[index]) &&
                     (index == kEqQCount - 1 || columns[index + 1] != columns[index]);
    if (own) CHECK(eq.editor->GuideQIndexAt(ZuEQ::kLeftGuide, columns[index], 100, -1) == index);
  }
  // The columns spread over tens of pixels, a pixel or more apart for the low qualities.
  CHECK(columns.back() - columns.front() > 40);
  CHECK(columns[1] - columns[0] >= 1);

  const int band = EqRig::Center(eq.BandThumb(1)).x;
  CHECK(eq.editor->GuideQIndexAt(ZuEQ::kLeftGuide, band + 30, 100, -1) == 100);
  CHECK(eq.editor->GuideQIndexAt(ZuEQ::kRightGuide, band - 30, 100, -1) == 100);
  CHECK(eq.editor->GuideQIndexAt(ZuEQ::kLeftGuide, band + 30, 28, -1) == 28);
  CHECK(eq.editor->GuideQIndexAt(ZuEQ::kLeftGuide, INT_MIN / 2, 100, 50) == 0);
  CHECK(eq.editor->GuideQIndexAt(ZuEQ::kRightGuide, INT_MAX / 2, 100, 50) == 0);

  // A guide that shows no band gives nothing.
  REQUIRE(SetEqCurveBand(m.info, 1, Band(1000, 0)) == 1);
  eq.editor->Refresh();
  CHECK(eq.editor->GuideQIndexAt(ZuEQ::kLeftGuide, 100, 100, -1) == -1);
}

TEST_CASE("editor guides: over another handle a guide takes a free row above or below the "
          "band's; with none free, or off the plot, it hides") {
  // 600 wide: an octave is 50 pixels. Band 1 at 1 kHz; the q of 0.9 puts its guides about
  // 40 pixels out, where bands 0 and 2 stand.
  struct Case {
    const char* what;
    std::vector<EqBandInfo> others;  // bands 2.. (0 and 1 are fixed)
    bool leftShown;
  };
  const double q = 0.9;
  EqRig probe;
  {
    Model m(3);
    probe.editor->SetCurve(&m.info);
    probe.editor->ShowBandGuide();
    REQUIRE(SetEqCurveBand(m.info, 1, Band(1000, 0.5, q)) == 1);
    probe.editor->Refresh();
  }
  const double leftHz = probe.editor->FreqAtX(EqRig::Center(probe.Thumb(L"gl")).x);
  // Band 0 under the left guide; the rows above and below it filled up with more bands.
  std::vector<EqBandInfo> column;
  for (double db = 12; db >= -24; db -= 3) column.push_back(Band(leftHz, db));
  const Case cases[] = {
      {"one band under it", {}, true},
      {"a full column", column, false},
  };
  for (const Case& c : cases) {
    CAPTURE(std::string(c.what));
    EqRig eq;
    std::vector<EqBandInfo> bands = {Band(leftHz, 0.5), Band(1000, 0.5, q)};
    bands.insert(bands.end(), c.others.begin(), c.others.end());
    EqCurveInfo model;
    REQUIRE(InitEqCurve(model, bands.data(), static_cast<int>(bands.size())));
    REQUIRE(SetEqCurveBand(model, 1, bands[1]) == 1);
    eq.editor->SetCurve(&model);
    eq.editor->ShowBandGuide();
    SMoveThumb* left = eq.Thumb(L"gl");
    SMoveThumb* right = eq.Thumb(L"gr");
    CHECK(left->IsVisible() == c.leftShown);
    CHECK(CoveredHandles(eq, left) == 0);
    CHECK(right->IsVisible());
    CHECK(CoveredHandles(eq, right) == 0);
    const int bandRow = EqRig::Center(eq.BandThumb(1)).y;
    CHECK(EqRig::Center(right).y == bandRow);  // nothing on its way
    if (c.leftShown) {
      // On the next row up, at its own column still.
      CHECK(EqRig::Center(left).y == bandRow - 20);
      CHECK(EqRig::Center(left).x == 2 * EqRig::Center(eq.BandThumb(1)).x - EqRig::Center(right).x);
    }
    eq.editor->SetCurve(nullptr);
    FreeEqCurve(model);
  }

  // Off the plot: a wide band near its left end shows only its right guide.
  EqRig eq;
  Model m(2);
  eq.editor->SetCurve(&m.info);
  eq.editor->ShowBandGuide();
  REQUIRE(SetEqCurveBand(m.info, 0, Band(20, 6, 0.4)) == 1);
  eq.editor->Refresh();
  CHECK_FALSE(eq.Thumb(L"gl")->IsVisible());
  CHECK(eq.Thumb(L"gr")->IsVisible());
  REQUIRE(SetEqCurveBand(m.info, 0, Band(20, 6, 8.0)) == 1);
  eq.editor->Refresh();
  CHECK(eq.Thumb(L"gl")->IsVisible());
}

TEST_CASE("editor guides: a dragged guide stays on the band's row under the pointer, and rests "
          "clear of the handles once let go") {
  EqRig eq;
  Model m{Band(500, 0.5), Band(1000, 0.5, 4.0), Band(2000, 0.5)};
  REQUIRE(SetEqCurveBand(m.info, 1, m.info.bands[1]) == 1);
  eq.editor->SetCurve(&m.info);
  eq.editor->ShowBandGuide();
  SMoveThumb* left = eq.Thumb(L"gl");
  REQUIRE(left->IsVisible());
  REQUIRE(CoveredHandles(eq, left) == 0);
  const int bandRow = EqRig::Center(eq.BandThumb(1)).y;
  // As the page logic does it: the Q whose guide stands nearest where the guide would go.
  left->SubscribeEvent(EventThumbMoving::EventID, FnSlot([&](EventArgs* e) {
                         const auto* move = static_cast<EventThumbMoving*>(e);
                         const int index =
                             eq.editor->GuideQIndexAt(ZuEQ::kLeftGuide, move->newLeft, 100, -1);
                         EqBandInfo band = m.info.bands[1];
                         band.q = QAt(index);
                         SetEqCurveBand(m.info, 1, band);
                         eq.editor->Refresh();
                         return true;
                       }));
  const POINT grab = EqRig::Center(left);
  const int target = EqRig::Center(eq.BandThumb(0)).x;  // onto band 0
  left->SSendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(grab.x, grab.y));
  left->SSendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(target, grab.y));
  CHECK(left->IsVisible());
  CHECK(EqRig::Center(left).y == bandRow);
  CHECK(std::abs(EqRig::Center(left).x - target) <= 2);
  CHECK(CoveredHandles(eq, left) == 1);
  CHECK(eq.rig.container.OnTimeline(eq.editor));
  eq.rig.container.OnNextFrame();  // still held
  CHECK(EqRig::Center(left).y == bandRow);

  left->SSendMessage(WM_LBUTTONUP, 0, At(target, grab.y));
  eq.rig.container.OnNextFrame();
  CHECK(left->IsVisible());
  CHECK(CoveredHandles(eq, left) == 0);
  CHECK(EqRig::Center(left).y != bandRow);
  CHECK(std::abs(EqRig::Center(left).x - target) <= 2);
  CHECK_FALSE(eq.rig.container.OnTimeline(eq.editor));
  eq.editor->SetCurve(nullptr);
}
