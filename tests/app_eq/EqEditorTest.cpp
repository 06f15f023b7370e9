// The EQ editor's geometry, its attributes, and where it puts its handles for a model: bands,
// filters, bandwidth guides; the inverse mappings the page logic reads a drag with.
#include <climits>
#include <cmath>

#include "EqRig.h"

using namespace SWUI;

// With the rig's 300-pixel height, the 18 pixels above and 16 below leave 266, and integer
// division into 12 rows gives 22 each. The 264 pixels they fill leave the 18-pixel bottom gap (300
// - 18 - 264), and the plot runs from x 38 to 600.
TEST_CASE("editor geometry: the main window's editor has 12 rows of 22 pixels") {
  EqRig eq;
  const EqPlotGeometry& g = eq.editor->Geometry();
  CHECK(g.rowHeight == 22);
  CHECK(g.plotHeight == 264);
  CHECK(g.bottomGap == 18);  // not bdist: what the rows leave below them
  CHECK(g.plotWidth == 562);
  CHECK(g.PlotLeft() == 38);
  CHECK(g.PlotTop() == 18);
  // 264 pixels spread over 36 dB, from +12 at the top to -24 at the bottom as the mappings test
  // checks, which is about 7.33 pixels per dB.
  CHECK(g.yScale == doctest::Approx(264.0 / 36));
  // This is log10 of the 10 Hz that the plot's left edge stands for.
  CHECK(g.logZero == doctest::Approx(1.0));
}

TEST_CASE("editor attributes: refused values keep the old one") {
  EqRig eq;
  struct Case {
    const wchar_t* name;
    const wchar_t* value;
  };
  // Each pair must come back E_FAIL. For zeroXFreq the values 9 and 21 sit just outside the
  // accepted range, and 20 is accepted further down.
  const Case refused[] = {{L"nKedu", L"0"},    {L"nKedu", L"-3"},    {L"dbKeduVal", L"0"},
                          {L"dbMax", L"-24"},  {L"dbMin", L"12"},    {L"dbMin", L"20"},
                          {L"zeroXFreq", L"9"}, {L"zeroXFreq", L"21"}, {L"ZEROXFREQ", L"0"}};
  // The geometry is copied by value so the checks below compare against the old numbers, while g
  // below is a reference that follows every later change.
  const EqPlotGeometry before = eq.editor->Geometry();
  for (const Case& c : refused) {
    CAPTURE(std::string(c.name, c.name + wcslen(c.name)));
    CHECK(eq.editor->SetAttribute(SStringW(c.name), SStringW(c.value), FALSE) == E_FAIL);
  }
  const EqPlotGeometry& g = eq.editor->Geometry();
  CHECK(g.nKedu == before.nKedu);
  CHECK(g.dbKeduVal == before.dbKeduVal);
  CHECK(g.dbMax == before.dbMax);
  CHECK(g.dbMin == before.dbMin);
  CHECK(g.zeroXFreq == before.zeroXFreq);
  CHECK(g.rowHeight == before.rowHeight);

  // Accepted at run time: the geometry follows at once.
  CHECK(eq.editor->SetAttribute(SStringW(L"tdist"), SStringW(L"40"), FALSE) == S_OK);
  // With tdist 40 the rows get (300 - 40 - 16) / 12 = 244 / 12 = 20 pixels by integer division,
  // and g sees it without being read again.
  CHECK(g.rowHeight == (300 - 40 - 16) / 12);
  CHECK(eq.editor->SetAttribute(SStringW(L"zeroXFreq"), SStringW(L"20"), FALSE) == S_OK);
  CHECK(g.logZero == doctest::Approx(std::log10(20.0)));
}

// At 1 kHz and 0 dB the centre is 12 dB below the top: 18 + 12 * 7.33 = 106. The -15 dB line lies
// 27 dB down: 18 + 198 = 216.
TEST_CASE("editor handles: a band at 1 kHz and 0 dB, filters on the -15 dB line") {
  EqRig eq;
  Model m{Band(1000, 0)};
  SetEqCurveHighPass(m.info, 1, 5, -12, 0.7);
  SetEqCurveLowPass(m.info, 1, 21000, -12, 0.7);
  eq.editor->SetCurve(&m.info);
  SMoveThumb* band = eq.BandThumb(0);
  // Band handles are 18 by 18 pixels, centred at (371, 106).
  CHECK(band->GetWindowRect() == RECT{362, 97, 380, 115});
  CHECK(EqRig::Center(band) == POINT{371, 106});
  CHECK(band->IsVisible());
  CHECK_FALSE(eq.BandThumb(1)->IsVisible());
  CHECK(EqRig::Center(eq.Thumb(L"hp")) == POINT{76, 216});  // 5 Hz shows at 17 Hz
  CHECK(EqRig::Center(eq.Thumb(L"lp")) == POINT{594, 216});  // 21000 Hz shows at 22000 Hz
  CHECK(eq.Thumb(L"hp")->IsVisible());
  CHECK(eq.Thumb(L"lp")->IsVisible());
  // The editor's markup holds no second high-pass handle, so looking one up gives null.
  CHECK(eq.editor->GetFilterThumb(ZuEQ::kHighPass2) == nullptr);

  // Where each kind of filter handle stands for a slot frequency.
  struct Case {
    bool highPass;
    double freq;
    double shownAt;
  };
  // These frequencies sit at the edges of what each filter shows as it is. A high pass below 10 Hz
  // shows at 17 Hz and a low pass at 14.5 Hz. Above 21000 Hz for a high pass, or above 20600 Hz
  // for a low pass, the handle shows at 22000 Hz.
  const Case cases[] = {{true, 9.99, 17},     {false, 9.99, 14.5},   {true, 21000, 21000},
                        {true, 21001, 22000}, {false, 20600, 20600}, {false, 20601, 22000},
                        {true, 10, 10},       {false, 1000, 1000}};
  const EqPlotGeometry& g = eq.editor->Geometry();
  for (const Case& c : cases) {
    CAPTURE(c.freq);
    if (c.highPass) {
      SetEqCurveHighPass(m.info, 1, c.freq, -12, 0.7);
    } else {
      SetEqCurveLowPass(m.info, 1, c.freq, -12, 0.7);
    }
    // The model changed without a new SetCurve, so the handles only move once UpdateThumbs places
    // them again.
    eq.editor->UpdateThumbs();
    const POINT center = EqRig::Center(eq.Thumb(c.highPass ? L"hp" : L"lp"));
    CHECK(center.x == g.XAtFreq(c.shownAt));
    CHECK(center.y == 216);
  }
}

// The markup provides 64 band handles. Models with fewer bands show one handle per band, and
// larger models show all 64 and no more.
TEST_CASE("editor handles: shown for the model's bands, at most 64") {
  EqRig eq(EditorXml(64));
  {
    Model m(20);
    eq.editor->SetCurve(&m.info);
    for (int i = 0; i < 64; ++i) {
      CAPTURE(i);
      CHECK(eq.BandThumb(i)->IsVisible() == (i < 20));
    }
    CHECK_FALSE(eq.Thumb(L"hp")->IsVisible());  // no filter set in this model
    // The editor keeps a pointer to m.info, so it is detached before m goes out of scope at the
    // end of the block.
    eq.editor->SetCurve(nullptr);
  }
  Model many(70);
  eq.editor->SetCurve(&many.info);
  int shown = 0;
  for (int i = 0; i < 64; ++i) shown += eq.BandThumb(i)->IsVisible() ? 1 : 0;
  CHECK(shown == 64);
  // Index 64 is one past the last handle, so no handle is returned.
  CHECK(eq.editor->GetBandThumb(64) == nullptr);
}

TEST_CASE("editor handles: children are told apart by user data, the rest left alone") {
  EqRig eq;
  CHECK(eq.editor->GetBandThumb(25) == eq.BandThumb(25));
  CHECK(eq.editor->GetFilterThumb(ZuEQ::kHighPass) == eq.Thumb(L"hp"));
  CHECK(eq.editor->GetFilterThumb(ZuEQ::kLowPass) == eq.Thumb(L"lp"));
  CHECK(eq.editor->GetGuideThumb(ZuEQ::kLeftGuide) == eq.Thumb(L"gl"));
  CHECK(eq.editor->GetGuideThumb(ZuEQ::kRightGuide) == eq.Thumb(L"gr"));
  // Even before any model is set, handles are hidden while the unrelated child stays visible.
  CHECK_FALSE(eq.BandThumb(0)->IsVisible());  // every handle starts hidden
  CHECK(eq.rig.Find(L"other")->IsVisible());

  // A lone guide is no guide.
  EqRig lone(L"<root><zueq name='eq' pos='0,0,-0,-0'>"
             L"<moveThumb name='gl' data='-5' float='1' size='20,17'/></zueq></root>");
  CHECK(lone.editor->GetGuideThumb(ZuEQ::kLeftGuide) == nullptr);
  Model m{Band(1000, 6)};
  SetEqCurveBand(m.info, 0, Band(1000, 6));
  lone.editor->SetCurve(&m.info);
  lone.editor->ShowBandGuide();
  CHECK_FALSE(lone.Thumb(L"gl")->IsVisible());
}

namespace {

// The band's own response (dB) at the axis point nearest a frequency.
double ResponseAt(const EqBandInfo& band, double hz) {
  // Each axis entry is turned into Hz by scaling pi to 24000, and the nearest one is chosen by
  // distance in log frequency. On a tie the strict comparison keeps the earlier point.
  int nearest = 0;
  for (int i = 0; i < kEqCurvePoints; ++i) {
    const double at = g_eqFreqAxis[i] * 24000.0 / 3.14159265358979;
    const double best = g_eqFreqAxis[nearest] * 24000.0 / 3.14159265358979;
    if (std::fabs(std::log(at / hz)) < std::fabs(std::log(best / hz))) nearest = i;
  }
  return band.response[nearest];
}

}  // namespace

TEST_CASE("editor guides: at the band's bandwidth edges on the plot's scale, clear of its "
          "handle; hidden without a selected band") {
  const double qs[] = {0.4, 0.7, 1.0, 4.0, 128};
  // Holds the reach at q 0.4 for each of the two widths, for the shelf check and the width check
  // at the end.
  int wideReach[2] = {};  // q 0.4 at either width
  for (int w = 0; w < 2; ++w) {
    const int width = w == 0 ? kEqWidth : 2 * kEqWidth;
    CAPTURE(width);
    EqRig eq(EditorXml(), width, kEqHeight);
    Model m(3);
    eq.editor->SetCurve(&m.info);
    eq.editor->ShowBandGuide();
    int lastReach = INT_MAX;
    for (double q : qs) {
      CAPTURE(q);
      // A non-flat band set here becomes the selection, which is what the guides follow.
      REQUIRE(SetEqCurveBand(m.info, 1, Band(1000, 6, q)) == 1);  // selects band 1
      eq.editor->Refresh();
      SMoveThumb* left = eq.Thumb(L"gl");
      SMoveThumb* right = eq.Thumb(L"gr");
      REQUIRE(left->IsVisible());
      REQUIRE(right->IsVisible());
      CHECK(left->GetBandIndex() == 1);
      CHECK(right->GetBandIndex() == 1);
      const POINT band = EqRig::Center(eq.BandThumb(1));
      const POINT l = EqRig::Center(left);
      const POINT r = EqRig::Center(right);
      CHECK(l.y == band.y);
      CHECK(r.y == band.y);
      // The reach is measured on the left side, and the right guide must stand the same distance
      // out.
      const int reach = band.x - l.x;
      CHECK(r.x - band.x == reach);
      // Narrower as the Q rises, never onto the band's handle, even grown by its pulse.
      CHECK(reach < lastReach);
      lastReach = reach;
      // The handle is grown by a pixel on each side so a guide may not even touch it.
      RECT handle = eq.BandThumb(1)->GetWindowRect();
      InflateRect(&handle, 1, 1);
      for (SMoveThumb* guide : {left, right}) {
        const RECT rc = guide->GetWindowRect();
        RECT common;
        CHECK_FALSE(IntersectRect(&common, &handle, &rc));
      }
      // A wide band's guides stand where its response has fallen to half its gain or a
      // little beyond (pushed out past the handle).
      if (q <= 1.0) {
        for (int x : {l.x, r.x}) {
          const double db = ResponseAt(m.info.bands[1], eq.editor->FreqAtX(x));
          // A gain of 6 dB falls to half, 3 dB, at the bandwidth edge. The 2.4 lower limit allows
          // the push outward past the handle.
          CHECK(db <= 3.0);
          CHECK(db >= 2.4);
        }
      }
      if (q == qs[0]) wideReach[w] = reach;
    }
    // A shelf shows its own factor.
    EqBandInfo shelf = Band(1000, 6);
    // For this shelf the reach follows q2 rather than q: q2 of 0.4 must give the same reach as a
    // 0.4-Q peak at the same width.
    shelf.shape = 4;
    shelf.passKind = 2;
    int shelfReach[2] = {};
    for (int i = 0; i < 2; ++i) {
      shelf.q2 = i == 0 ? 0.4 : 2.0;
      REQUIRE(SetEqCurveBand(m.info, 1, shelf) == 1);
      eq.editor->Refresh();
      shelfReach[i] = EqRig::Center(eq.BandThumb(1)).x - EqRig::Center(eq.Thumb(L"gl")).x;
    }
    CHECK(shelfReach[0] > shelfReach[1]);
    CHECK(shelfReach[0] == wideReach[w]);
  }
  // The plot twice as wide, the guides of a wide band nearly twice as far.
  CHECK(wideReach[1] > wideReach[0] * 19 / 10);

  EqRig eq;
  Model m(3);
  eq.editor->SetCurve(&m.info);
  eq.editor->ShowBandGuide();
  REQUIRE(SetEqCurveBand(m.info, 1, Band(1000, 6)) == 1);
  eq.editor->Refresh();
  REQUIRE(eq.Thumb(L"gl")->IsVisible());
  // doctest runs the case once per subcase, each time repeating the setup above with band 1
  // selected.
  SUBCASE("no band selected") {
    REQUIRE(SetEqCurveBand(m.info, 1, Band(1000, 0)) == 1);  // flat again: selected -1
  }
  SUBCASE("a filter selected") {
    // With three bands the high-pass filter takes the selection slot after them, index 3, so no
    // band is selected.
    SetEqCurveHighPass(m.info, 1, 100, -12, 0.7);  // selects slot n
    REQUIRE(m.info.selected == 3);
  }
  eq.editor->Refresh();
  CHECK_FALSE(eq.Thumb(L"gl")->IsVisible());
  CHECK_FALSE(eq.Thumb(L"gr")->IsVisible());
  CHECK(eq.Thumb(L"gl")->GetBandIndex() == -1);
  CHECK(eq.Thumb(L"gr")->GetBandIndex() == -1);
}

// The band set before attach is selected, but the guides wait for ShowBandGuide and then point at
// band 2.
TEST_CASE("editor guides stay hidden until ShowBandGuide") {
  EqRig eq;
  Model m(3);
  SetEqCurveBand(m.info, 2, Band(2000, -6));
  eq.editor->SetCurve(&m.info);
  CHECK_FALSE(eq.Thumb(L"gl")->IsVisible());
  eq.editor->ShowBandGuide();
  CHECK(eq.Thumb(L"gl")->IsVisible());
  CHECK(eq.Thumb(L"gl")->GetBandIndex() == 2);
}

TEST_CASE("editor mappings: every plot pixel gives a frequency and gain that map back to it") {
  EqRig eq;
  const EqPlotGeometry& g = eq.editor->Geometry();
  int wrongX = 0;
  // Both edges are included, so x runs from 38 to 600 and y from 18 to 282.
  for (int x = g.PlotLeft(); x <= g.PlotLeft() + g.plotWidth; ++x) {
    if (g.XAtFreq(eq.editor->FreqAtX(x)) != x) ++wrongX;
  }
  int wrongY = 0;
  for (int y = g.PlotTop(); y <= g.PlotBottom(); ++y) {
    if (g.YAtGain(eq.editor->GainAtY(y)) != y) ++wrongY;
  }
  CHECK(wrongX == 0);
  CHECK(wrongY == 0);
  CHECK(eq.editor->FreqAtX(38) == doctest::Approx(10.0));
  CHECK(eq.editor->FreqAtX(600) == doctest::Approx(24000.0));
  CHECK(eq.editor->GainAtY(18) == doctest::Approx(12.0));
  CHECK(eq.editor->GainAtY(282) == doctest::Approx(-24.0));
  // Unclamped on both sides: the page logic clamps.
  CHECK(eq.editor->GainAtY(0) > 12.0);
  CHECK(eq.editor->GainAtY(299) < -24.0);
  CHECK(eq.editor->FreqAtX(0) < 10.0);
}

// This model has a band, a filter and guides all shown before the detach.
TEST_CASE("editor model: null detaches it and hides every handle") {
  EqRig eq;
  Model m{Band(1000, 3), Band(2000, 0)};
  SetEqCurveHighPass(m.info, 1, 100, -12, 0.7);
  SetEqCurveBand(m.info, 0, Band(1000, 3));
  eq.editor->SetCurve(&m.info);
  eq.editor->ShowBandGuide();
  REQUIRE(eq.BandThumb(0)->IsVisible());
  REQUIRE(eq.Thumb(L"gl")->IsVisible());
  eq.editor->SetCurve(nullptr);
  CHECK(eq.editor->GetCurve() == nullptr);
  for (const wchar_t* name : {L"b0", L"b1", L"hp", L"gl", L"gr"}) {
    CAPTURE(std::string(name, name + wcslen(name)));
    CHECK_FALSE(eq.Thumb(name)->IsVisible());
  }
  CHECK(eq.Thumb(L"gl")->GetBandIndex() == -1);
  auto* curve = dynamic_cast<ZuEqCurve*>(eq.rig.Find(L"curve"));
  REQUIRE(curve != nullptr);
  CHECK(curve->GetModel() == nullptr);
  // With no model attached, placing the handles must do nothing.
  eq.editor->UpdateThumbs();  // nothing to place, nothing breaks
}

TEST_CASE("editor model: a model already attached is not rebuilt") {
  EqRig eq;
  Model m{Band(1000, 6)};
  eq.editor->SetCurve(&m.info);
  // Changed behind the model's back: only a new attach would recompute the totals.
  m.info.curve[0] = 99.0;
  eq.editor->SetCurve(&m.info);
  CHECK(m.info.curve[0] == 99.0);
}

TEST_CASE("editor handles: MoveCenter keeps fractions of the parent, none before a layout") {
  EqRig eq;
  SMoveThumb* band = eq.BandThumb(0);
  // The thumb is centred on (100, 50), which for an 18-pixel thumb gives 91..109 by 41..59. Its
  // fractions are 91/600 and 41/300 of the 600 by 300 parent.
  band->MoveCenter(100, 50);
  CHECK(band->GetWindowRect() == RECT{91, 41, 109, 59});
  CHECK(band->GetXFloat() == doctest::Approx(91.0 / 600));
  CHECK(band->GetYFloat() == doctest::Approx(41.0 / 300));

  // A relayout puts it back at the same place from its fractions.
  eq.rig.root->OnRelayout(RECT{0, 0, 600, 301});
  eq.rig.root->OnRelayout(RECT{0, 0, 600, 300});
  CHECK(band->GetWindowRect() == RECT{91, 41, 109, 59});

  // This thumb has no parent, so MoveCenter places it but leaves the xFloat fraction as set and
  // the yFloat at zero.
  SWindow* loose = NewElement(eq.rig.app, L"moveThumb");
  auto* thumb = dynamic_cast<SMoveThumb*>(loose);
  REQUIRE(thumb != nullptr);
  thumb->SetAttribute(SStringW(L"xFloat"), SStringW(L"0.25"), TRUE);
  thumb->SetAttribute(SStringW(L"size"), SStringW(L"18,18"), TRUE);
  thumb->MoveCenter(50, 50);
  CHECK(thumb->GetWindowRect() == RECT{41, 41, 59, 59});
  CHECK(thumb->GetXFloat() == doctest::Approx(0.25));
  CHECK(thumb->GetYFloat() == doctest::Approx(0.0));
  // Releases the element created by NewElement, which was never inserted under a parent.
  loose->Release();
}

TEST_CASE("editor with an empty plot places no handle") {
  // 40 - 18 - 16 leaves 6 pixels, which make zero-height rows under integer division.
  EqRig eq(EditorXml(), 600, 40);  // 40 - 18 - 16 leaves no room for 12 rows
  REQUIRE(eq.editor->Geometry().IsEmpty());
  Model m{Band(1000, 6)};
  eq.editor->SetCurve(&m.info);
  const RECT before = eq.BandThumb(0)->GetWindowRect();
  eq.editor->Refresh();
  eq.editor->ShowBandGuide();
  // On an empty plot Refresh must not move any handle, and ShowBandGuide must not show a guide.
  CHECK(eq.BandThumb(0)->GetWindowRect() == before);
  CHECK_FALSE(eq.Thumb(L"gl")->IsVisible());
}
