// The EQ plot of the main output page for people to look at: at the minimum width and on a
// large screen with band 2 just changed (its bandwidth guides around it), then with the mouse
// over a band handle and over the high-pass pill.
#include <doctest/doctest.h>
#include <windows.h>

#include <string>

#include "CMainDlg.h"
#include "CUIEventHandler.h"
#include "EqPageState.h"
#include "ProgramRig.h"
#include "Screenshots.h"
#include "core/SWindow.h"

namespace {

constexpr int kMainOutputPage = 3;
constexpr int kBand2Handle = 901;
constexpr int kHighPassPill = 926;

bool Hovered(int id) {
  return (ProgramRig::Element(id)->GetState() & SWUI::WndState_Hover) != 0;
}

// The mouse onto an element's centre, as the system posts it.
void PointAt(int id) {
  const RECT rc = ProgramRig::Element(id)->GetWindowRect();
  ProgramRig::PointerTo(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
}

}  // namespace

TEST_CASE("EQ plot: band 2 with its guides at the minimum and a large width, a handle and a "
          "pill hovered") {
  ProgramRig rig;
  rig.WriteSettings("[Config]\r\nLang = 1\r\n");
  SimDevice& device = rig.PlugProcessor();
  struct Stop {
    SIZE size;
    const wchar_t* name;
  };
  const Stop stops[] = {{{1000, 640}, L"en_eq_min_band2"}, {{1920, 1080}, L"en_eq_large_band2"}};
  std::vector<ProgramRig::Step> steps = {
      screenshots::ConnectAtStartValues(device, SIZE{1000, 640}),
      Once([] {
        screenshots::ShowTourPage(kMainOutputPage);
        // Band 2's gain to +3 dB, as its fader gives it: the band the guides show.
        EqPageState& page = ProgramRig::Logic().Page(kMainOutputPage);
        page.OnBandGainSlider(EqPageState::BandControlId(EqPageState::kGainSlider,
                                                         kMainOutputPage, 1),
                              270);
      })};
  for (const Stop& stop : stops) {
    steps.push_back(Once([stop] {
      SetWindowPos(ProgramRig::MainHwnd(), nullptr, 0, 0, stop.size.cx, stop.size.cy,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      ProgramRig::Root()->UpdateLayout();
      screenshots::Shoot(ProgramRig::Main(), stop.name);
    }));
  }
  steps.push_back(Once([] {
    SetWindowPos(ProgramRig::MainHwnd(), nullptr, 0, 0, 1000, 640, SWP_NOZORDER | SWP_NOACTIVATE);
    ProgramRig::Root()->UpdateLayout();
    SetForegroundWindow(ProgramRig::MainHwnd());
    PointAt(kBand2Handle);
  }));
  steps.push_back(Until([] { return Hovered(kBand2Handle); }));
  steps.push_back(Once([] {
    screenshots::Shoot(ProgramRig::Main(), L"en_eq_min_hover_handle");
    PointAt(kHighPassPill);
  }));
  steps.push_back(Until([] { return Hovered(kHighPassPill); }));
  steps.push_back(Once([] { screenshots::Shoot(ProgramRig::Main(), L"en_eq_min_hover_pill"); }));
  CHECK(rig.Run(steps) == 0);
  CHECK_FALSE(rig.TimedOut());
}
