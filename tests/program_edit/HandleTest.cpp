// The EQ editor's handles dragged on the main output page of the running program: a band's
// gain and frequency, the high-pass filter with its range following, and the bandwidth guides
// changing the band's Q. Each drag is pressed, moved and released on the handle itself.
#include <doctest/doctest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "CMainDlg.h"
#include "CUIEventHandler.h"
#include "EqPageState.h"
#include "EditRig.h"
#include "HidDevice/CDeviceController.h"
#include "HidDevice/EqTables.h"
#include "HidDevice/ParamDesc.h"
#include "HidDevice/ParamRows.h"
#include "ParamControls.h"
#include "TreePixels.h"
#include "control/SComboBox.h"
#include "control/SSliderBar.h"
#include "controls/EventThumbMoving.h"
#include "controls/SMoveThumb.h"
#include "controls/ZuEQ.h"
#include "core/SWindow.h"

using namespace ParamRow;

namespace {

ZuEQ* Editor() { return dynamic_cast<ZuEQ*>(ProgramRig::Element(L"eq_curve")); }

POINT CentreOf(int id) {
  const RECT rc = ProgramRig::Element(id)->GetWindowRect();
  return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

bool Placed(int id) {
  SWUI::SWindow* handle = ProgramRig::Element(id);
  const RECT rc = handle->GetWindowRect();
  return handle->IsVisible(TRUE) && rc.right > rc.left;
}

// The first row (searching down from the top) whose gain lies in (lo, hi].
int RowOfGain(double lo, double hi) {
  const ZuEQ* editor = Editor();
  for (int y = -2000; y < 2000; ++y) {
    const double db = editor->GainAtY(y);
    if (db > lo && db <= hi) return y;
  }
  FAIL("no row shows that gain");
  return 0;
}

// The first column whose frequency (Hz) lies in (lo, hi).
int ColumnOfFreq(double lo, double hi) {
  const ZuEQ* editor = Editor();
  for (int x = -2000; x < 4000; ++x) {
    const double hz = editor->FreqAtX(x);
    if (hz > lo && hz < hi) return x;
  }
  FAIL("no column shows that frequency");
  return 0;
}

// The band frequency index nearest to a frequency, searched here over the whole table.
int NearestBandIndex(double hz) {
  const long long tenths = static_cast<long long>(hz * 10.0);
  int best = 0;
  for (int i = 1; i < kEqFreqCount; ++i) {
    if (std::llabs(static_cast<long long>(g_eqFreqTable[i]) - tenths) <
        std::llabs(static_cast<long long>(g_eqFreqTable[best]) - tenths)) {
      best = i;
    }
  }
  return best;
}

// The editor's pixels after a whole repaint of the main window.
std::vector<DWORD> EditorPixels() {
  InvalidateRect(ProgramRig::MainHwnd(), nullptr, FALSE);
  int width = 0;
  int height = 0;
  const DWORD* surface = ProgramRig::PrintSurface(&width, &height);
  REQUIRE(surface != nullptr);
  RECT rc = Editor()->GetWindowRect();
  const RECT all = {0, 0, width, height};
  IntersectRect(&rc, &rc, &all);
  std::vector<DWORD> pixels;
  for (int y = rc.top; y < rc.bottom; ++y) {
    pixels.insert(pixels.end(), surface + y * width + rc.left, surface + y * width + rc.right);
  }
  return pixels;
}

// The editor's part of the whole tree drawn from scratch, nothing cached or kept.
std::vector<DWORD> EditorFromScratch() {
  SWUI::SWindow* root = ProgramRig::Root();
  const RECT all = root->GetWindowRect();
  const std::vector<DWORD> whole = TreePixels::DrawnFromScratch(root);
  RECT rc = Editor()->GetWindowRect();
  IntersectRect(&rc, &rc, &all);
  const int width = all.right - all.left;
  std::vector<DWORD> pixels;
  for (int y = rc.top; y < rc.bottom; ++y) {
    const auto row = whole.begin() + (y - all.top) * width;
    pixels.insert(pixels.end(), row + (rc.left - all.left), row + (rc.right - all.left));
  }
  return pixels;
}

}  // namespace

TEST_CASE("handles: band, high-pass and guide drags write the band and filter rows") {
  EditRig rig;
  const int gain = BandRow(MainEQInfo0mode, 0, 2);
  const int freq = BandRow(MainEQInfo0mode, 0, 1);
  const int q = BandRow(MainEQInfo0mode, 0, 3);
  rig.Preset(Main_LinkAdjust, 0);
  rig.Preset(Main_Select, 0);
  rig.Preset(BandRow(MainEQInfo0mode, 0, 0), 1);
  rig.Preset(freq, 150);
  rig.Preset(gain, 240);
  rig.Preset(q, 20);
  rig.Preset(MainL_HPF_Type, 1);
  rig.Preset(MainL_HPF_Multiple, 0);
  rig.Preset(MainL_HPF_FREQ, 50);
  rig.Run({rig.Connect(), Once([] { EditRig::SelectPage(3); }), Until([] { return Placed(900); }),
           Once([&] {
             // A click on a handle proposes no move: nothing is written.
             CHECK(rig.Apply([] { EditRig::Drag(900, 0, 0); }).rows.empty());

             // Down to a row between -4 and -3 dB: tenths of a dB truncated toward zero, so
             // -3.47 dB would be raw 206 (the rows lie a fraction of a dB apart).
             POINT at = CentreOf(900);
             const int y = RowOfGain(-4.0, -3.0);
             const double db = Editor()->GainAtY(y);
             DeviceDiff diff = rig.Apply([&] { EditRig::Drag(900, 0, y - at.y); });
             CHECK(EditRig::Param(gain) == 240 + static_cast<int>(std::trunc(db * 10.0)));
             CHECK(EditRig::Param(gain) > 200);
             CHECK(EditRig::Param(gain) <= 210);
             CHECK(EditRig::Param(freq) == NearestBandIndex(Editor()->FreqAtX(at.x)));
             CHECK(diff.rows.count(gain) == 1);
             CHECK(diff.mirrors);
             // Above the +12 dB line: the top, 360.
             at = CentreOf(900);
             diff = rig.Apply([&] { EditRig::Drag(900, 0, RowOfGain(12.0, 1e9) - at.y); });
             CHECK(EditRig::Param(gain) == 360);
             CHECK(diff.mirrors);
           }),
           Until([] { return Placed(926) && Placed(928); }), Once([&] {
             // The high-pass handle across the ranges' thresholds: one step of range per drag.
             struct Leg {
               double lo, hi;  // where to (Hz)
               int multiple;   // the range afterwards
             };
             const Leg legs[] = {{400, 500, 1},   {4000, 5000, 2}, {1000, 1500, 1},
                                 {100, 150, 0},   {250, 290, 0},   {4000, 5000, 1},
                                 {21000, 25000, 2}};
             for (const Leg& leg : legs) {
               CAPTURE(leg.lo);
               const int x = ColumnOfFreq(leg.lo, leg.hi);
               const double hz = Editor()->FreqAtX(x);
               const int before = EditRig::Param(MainL_HPF_Multiple);
               const DeviceDiff diff =
                   rig.Apply([&] { EditRig::Drag(926, x - CentreOf(926).x, 0); });
               const FilterThumbValue want = ChannelFilterThumb(hz * 10.0, before);
               CHECK(want.multiple == leg.multiple);
               CHECK(EditRig::Param(MainL_HPF_Multiple) == leg.multiple);
               CHECK(EditRig::Param(MainL_HPF_FREQ) == want.index);
               CHECK(dynamic_cast<SWUI::SComboBox*>(ProgramRig::Element(8410))->GetCurSel() ==
                     leg.multiple);
               CHECK(dynamic_cast<SWUI::SSliderBar*>(ProgramRig::Element(2425))->GetValue() ==
                     want.index);
               for (const auto& row : diff.rows) {
                 CHECK((row.first == MainL_HPF_Multiple || row.first == MainL_HPF_FREQ));
               }
               CHECK(diff.mirrors);
             }
             CHECK(EditRig::Param(MainL_HPF_FREQ) == 124);

             // The guides of band 0 (the band changed last): towards the band raises its Q,
             // away lowers it; only the Q row is written.
             rig.Apply([] { EditRig::MoveSlider(2400, 250); });
             DeviceDiff diff = rig.Apply([] { EditRig::Drag(928, 5, 0); });
             CHECK(diff.rows.size() == 1);
             CHECK(EditRig::Param(q) > 20);
             const int raised = EditRig::Param(q);
             diff = rig.Apply([] { EditRig::Drag(929, 5, 0); });
             CHECK(diff.rows.size() == 1);
             CHECK(EditRig::Param(q) < raised);
             // Never beyond the band pass range, nor a shelf's.
             rig.Apply([] { EditRig::Drag(928, 300, 0); });
             CHECK(EditRig::Param(q) == 100);
             EditRig::CheckRadio(14002);
             rig.Apply([] { EditRig::Drag(928, 300, 0); });
             CHECK(EditRig::Param(BandRow(MainEQInfo0mode, 0, 4)) == 28);
             rig.Apply([] { EditRig::Drag(929, 300, 0); });
             CHECK(EditRig::Param(BandRow(MainEQInfo0mode, 0, 4)) == 0);
           })});
  CHECK_FALSE(rig.TimedOut());
}

TEST_CASE("handles: on the effect page the filter handles move the echo or reverb filters") {
  EditRig rig;
  rig.Run({rig.Connect(), Once([&] {
             EditRig::SelectPage(2);
             ZuEQ* editor = Editor();
             // The editor stands hidden beside the effect page; its mapping holds all the same.
             struct Leg {
               int handle;
               int view;  // side radio: 13700 echo, 13701 reverb
               int row;
               int slider;
             };
             const Leg legs[] = {{926, 13700, EchoHPF_FREQ, 2320},
                                 {927, 13700, EchoLPF_FREQ, 2360},
                                 {926, 13701, ReverbHPF_FREQ, 2362},
                                 {927, 13701, ReverbLPF_FREQ, 2361}};
             for (const Leg& leg : legs) {
               CAPTURE(leg.row);
               EditRig::CheckRadio(leg.view);
               SWUI::SWindow* handle = ProgramRig::Element(leg.handle);
               const RECT rc = handle->GetWindowRect();
               const int x = ColumnOfFreq(leg.handle == 926 ? 300.0 : 8000.0, 1e9);
               EventThumbMoving move(handle);
               move.curLeft = rc.left;
               move.curTop = move.newTop = rc.top;
               move.newLeft = x - (rc.right - rc.left) / 2;
               const double tenths = editor->FreqAtX(move.newLeft + (rc.right - rc.left) / 2) * 10;
               // The nearest entry, within what the slider reaches.
               auto* slider = dynamic_cast<SWUI::SSliderBar*>(ProgramRig::Element(leg.slider));
               int lo = 0;
               int hi = 0;
               slider->GetRange(&lo, &hi);
               const int want = std::min(
                   hi, leg.handle == 926 ? EffectHighPassThumb(tenths) : EffectLowPassThumb(tenths));
               const DeviceDiff diff = rig.Apply([&] { handle->FireEvent(move); });
               CHECK(diff.rows == RowValues{{leg.row, static_cast<uint16_t>(want)}});
               CHECK(slider->GetValue() == want);
             }
           })});
  CHECK_FALSE(rig.TimedOut());
}

TEST_CASE("handles: after a colour scheme or a new size the editor shows what a drawing "
          "from scratch shows") {
  // The host keeps the editor's grid, curves and handles over its cached background; whatever
  // changes beneath them, a full repaint shows what a drawing of the tree from scratch shows.
  EditRig rig;
  rig.Run({rig.Connect(), Once([&] {
             EditRig::SelectPage(3);
             struct Change {
               const char* what;
               void (*apply)();
             };
             const Change changes[] = {
                 {"scheme", [] { ProgramRig::Logic().ApplyColorScheme(3); }},
                 {"scheme back", [] { ProgramRig::Logic().ApplyColorScheme(0); }},
                 {"size",
                  [] {
                    RECT rc;
                    GetWindowRect(ProgramRig::MainHwnd(), &rc);
                    SetWindowPos(ProgramRig::MainHwnd(), nullptr, 0, 0, rc.right - rc.left + 40,
                                 rc.bottom - rc.top + 30, SWP_NOMOVE | SWP_NOZORDER);
                  }},
             };
             const std::vector<DWORD> start = EditorPixels();
             for (const Change& change : changes) {
               CAPTURE(std::string(change.what));
               change.apply();
               EditorPixels();
               const std::vector<DWORD> shown = EditorPixels();
               CHECK(shown == EditorFromScratch());
             }
             CHECK(EditorPixels() != start);
           })});
  CHECK_FALSE(rig.TimedOut());
}

namespace {

constexpr int kMainOutput = 3;
constexpr int kMainBands = 7;
constexpr int kFirstHandle = 900;
constexpr int kLeftGuide = 928;
constexpr int kRightGuide = 929;
constexpr int kPills[] = {926, 927};

void Resize(int width, int height) {
  SetWindowPos(ProgramRig::MainHwnd(), nullptr, 0, 0, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  ProgramRig::Root()->UpdateLayout();
}

bool Shown(int id) { return ProgramRig::Element(id)->IsVisible(TRUE) != FALSE; }

bool Overlap(int a, int b) {
  const RECT ra = ProgramRig::Element(a)->GetWindowRect();
  const RECT rb = ProgramRig::Element(b)->GetWindowRect();
  RECT common;
  return IntersectRect(&common, &ra, &rb) != FALSE;
}

// The column a guide of band k stands on for a Q index, by the editor's spacing.
int GuideColumn(int guide, int k, int index) {
  const int band = CentreOf(kFirstHandle + k).x;
  const int reach =
      static_cast<int>(std::lround(Editor()->GuideReach(k, g_eqQTable[index] / 100.0)));
  return guide == kLeftGuide ? band - reach : band + reach;
}

}  // namespace

TEST_CASE("handles: from the minimum width to 1920 the Q guides cover no other handle, and a "
          "guide dragged gives the Q whose guide stands nearest where it was let go") {
  // Band frequency indices (36 to an octave, 204 is 1 kHz), raw gains (240 is 0 dB) and the
  // band the guides show (changed last, so not flat).
  struct Layout {
    const char* what;
    int freq[kMainBands];
    int gain[kMainBands];
    int selected;
  };
  const Layout layouts[] = {
      {"start values, band 2 raised", {0, 40, 80, 120, 140, 180, 220},
       {240, 270, 240, 240, 240, 240, 240}, 1},
      {"octaves", {96, 132, 168, 204, 240, 276, 312}, {240, 240, 240, 270, 240, 240, 240}, 3},
      {"third octaves", {168, 180, 192, 204, 216, 228, 240}, {240, 240, 240, 270, 240, 240, 240},
       3},
      {"octaves at other gains", {96, 132, 168, 204, 240, 276, 312},
       {300, 180, 300, 210, 180, 300, 180}, 3},
  };
  const int widths[] = {1000, 1280, 1600, 1920};
  const int qs[] = {0, 16, 100};  // 0.40, 1.00, 128
  EditRig rig;
  rig.Preset(Main_LinkAdjust, 0);
  rig.Preset(Main_Select, 0);
  for (int k = 0; k < kMainBands; ++k) rig.Preset(BandRow(MainEQInfo0mode, k, 0), 1);
  rig.Run({rig.Connect(), Once([] { EditRig::SelectPage(kMainOutput); }),
           Until([] { return Placed(kFirstHandle); }), Once([&] {
             EqPageState& page = ProgramRig::Logic().Page(kMainOutput);
             for (int width : widths) {
               Resize(width, 720);
               for (const Layout& layout : layouts) {
                 for (int k = 0; k < kMainBands; ++k) {
                   page.SetBandFrequency(k, layout.freq[k]);
                   page.SetBandGain(k, layout.gain[k]);
                   page.NotifyEqChanged(k);
                 }
                 const int k = layout.selected;
                 const int qRow = BandRow(MainEQInfo0mode, k, 3);
                 for (int q : qs) {
                   CAPTURE(width);
                   CAPTURE(std::string(layout.what));
                   CAPTURE(q);
                   page.SetBandQSpinValue(k, q);
                   page.NotifyEqChanged(k);
                   REQUIRE(EditRig::Param(qRow) == q);
                   int shown = 0;
                   for (int guide : {kLeftGuide, kRightGuide}) {
                     if (!Shown(guide)) continue;
                     ++shown;
                     CHECK(Editor()->GetGuideThumb(guide - kLeftGuide)->GetBandIndex() == k);
                     for (int other = kFirstHandle; other < kFirstHandle + kMainBands; ++other) {
                       CHECK_MESSAGE(!Overlap(guide, other), "guide " << guide << " on " << other);
                     }
                     for (int pill : kPills) {
                       if (Shown(pill)) CHECK_MESSAGE(!Overlap(guide, pill), "on pill " << pill);
                     }
                   }
                   CHECK(shown >= 1);
                   // Each shown guide dragged six pixels towards its band and away from it.
                   for (int guide : {kLeftGuide, kRightGuide}) {
                     if (!Shown(guide)) continue;
                     for (int towards : {1, -1}) {
                       CAPTURE(guide);
                       CAPTURE(towards);
                       const int dx = (guide == kLeftGuide ? 6 : -6) * towards;
                       const int dropped = CentreOf(guide).x + dx;
                       EditRig::Drag(guide, dx, 0);
                       const int now = EditRig::Param(qRow);
                       CHECK((towards > 0 ? now >= q : now <= q));
                       const int column = CentreOf(guide).x;
                       CHECK(column == GuideColumn(guide, k, now));
                       for (int next : {now - 1, now + 1}) {
                         if (next < 0 || next > 100) continue;
                         CHECK(std::abs(column - dropped) <=
                               std::abs(GuideColumn(guide, k, next) - dropped));
                       }
                       page.SetBandQSpinValue(k, q);
                       page.NotifyEqChanged(k);
                     }
                   }
                 }
               }
             }
           })},
          120000);
  CHECK_FALSE(rig.TimedOut());
}

namespace {

// What the main window shows over a rectangle once it has painted what was asked of it.
std::vector<DWORD> Painted(const RECT& rc) {
  UpdateWindow(ProgramRig::MainHwnd());
  return TreePixels::Read(ProgramRig::Main().GetMemRenderTarget(), rc);
}

bool Hovered(int id) {
  return (ProgramRig::Element(id)->GetState() & SWUI::WndState_Hover) != 0;
}

}  // namespace

TEST_CASE("handles: a band handle and a filter pill light up under the pointer and look as "
          "before once it leaves; a full repaint shows what a drawing from scratch shows") {
  EditRig rig;
  // The bands apart from each other, as the program starts them.
  const int freqs[kMainBands] = {0, 40, 80, 120, 140, 180, 220};
  for (int k = 0; k < kMainBands; ++k) {
    rig.Preset(BandRow(MainEQInfo0mode, k, 0), 1);
    rig.Preset(BandRow(MainEQInfo0mode, k, 1), static_cast<uint16_t>(freqs[k]));
    rig.Preset(BandRow(MainEQInfo0mode, k, 2), 240);
    rig.Preset(BandRow(MainEQInfo0mode, k, 3), 16);
  }
  struct Target {
    int id;
    RECT rc;
    std::vector<DWORD> before;
  };
  std::vector<Target> targets = {{901, {}, {}}, {926, {}, {}}};
  POINT away = {0, 0};
  std::vector<ProgramRig::Step> steps = {
      rig.Connect(), Once([] { EditRig::SelectPage(kMainOutput); }),
      Until([] { return Placed(901) && Placed(926); }), Once([&] {
        Resize(1000, 640);
        SetForegroundWindow(ProgramRig::MainHwnd());
        // The editor's corner, over the dB labels: nothing there draws a hover.
        const RECT eq = Editor()->GetWindowRect();
        away = {eq.left + 3, eq.top + 3};
      })};
  for (Target& target : targets) {
    steps.push_back(Once([&] { ProgramRig::PointerTo(away); }));
    steps.push_back(Until([&] { return !Hovered(target.id); }));
    steps.push_back(Once([&] {
      CAPTURE(target.id);
      target.rc = ProgramRig::Element(target.id)->GetWindowRect();
      target.before = Painted(target.rc);
      CHECK(EditorPixels() == EditorFromScratch());
      ProgramRig::PointerTo(CentreOf(target.id));
    }));
    steps.push_back(Until([&] { return Hovered(target.id); }));
    steps.push_back(Once([&] {
      CAPTURE(target.id);
      const std::vector<DWORD> lit = Painted(target.rc);
      // A rim at least: half the handle's outline.
      const RECT& rc = target.rc;
      CHECK(TreePixels::Differing(target.before, lit) >=
            static_cast<size_t>(rc.right - rc.left + rc.bottom - rc.top));
      CHECK(EditorPixels() == EditorFromScratch());
      ProgramRig::PointerTo(away);
    }));
    steps.push_back(Until([&] { return !Hovered(target.id); }));
    steps.push_back(Once([&] {
      CAPTURE(target.id);
      CHECK(Painted(target.rc) == target.before);
      CHECK(EditorPixels() == EditorFromScratch());
    }));
  }
  rig.Run(steps);
  CHECK_FALSE(rig.TimedOut());
}
