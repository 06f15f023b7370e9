// The focus frame shows in every colour scheme, on a chosen pill (Manual, drawn in the accent's
// dark blue), on a plain button (Device Mode) and around a check box's icon (the echo's Tap 1):
// the pixels that the focus changes stand out from what they cover. They are found as the
// pixels of the control that differ between the focus on a neighbour and on the control (the
// keyboard's cues shown), each held against the same pixel before. The window in each scheme,
// Manual focused, is saved as en_focus_scheme_<n>_<name>.png.
#include <doctest/doctest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "CMainDlg.h"
#include "ProgramRig.h"
#include "SchemeContrast.h"
#include "Screenshots.h"
#include "core/SWindow.h"

namespace {

const wchar_t* const kSchemes[] = {L"default", L"black", L"grey", L"pink", L"red", L"golden"};
constexpr int kFirstSchemeCommand = 71;
constexpr int kEffectPage = 2;
// What tells a frame's pixel from the fill at a glance (the least contrast asked of the parts
// of a control that a user must make out).
constexpr double kClear = 3.0;

struct Control {
  int id;
  int neighbour;  // holds the focus before
  bool checked;   // a chosen pill, which stays chosen
};
// Manual (chosen) and Device Mode, Tap 1 and Tap 2.
const Control kControls[] = {{14500, 9002, true}, {9002, 9003, false}, {2370, 2371, false}};

struct Frame {
  int changed = 0;  // pixels the focus changed
  int clear = 0;    // of them, those that stand out from the pixel beneath by kClear
};

Frame FrameOf(const Control& control) {
  SWUI::SWindow* element = ProgramRig::Element(control.id);
  REQUIRE(element->IsFocusable());
  const RECT rc = element->GetWindowRect();
  REQUIRE_FALSE(IsRectEmpty(&rc));
  ProgramRig::Element(control.neighbour)->SetFocus();
  const std::vector<DWORD> before = ProgramRig::PrintedPixels(rc);
  element->SetFocus();
  REQUIRE(element->IsFocused());
  if (control.checked) REQUIRE(element->IsChecked());
  const std::vector<DWORD> focused = ProgramRig::PrintedPixels(rc);
  Frame frame;
  for (size_t i = 0; i < before.size(); ++i) {
    if (before[i] == focused[i]) continue;
    ++frame.changed;
    if (SchemeContrast::Ratio(focused[i], before[i]) >= kClear) ++frame.clear;
  }
  return frame;
}

}  // namespace

TEST_CASE("the focus frame stands out on a chosen pill, a button and a check box in every "
          "colour scheme") {
  ProgramRig rig;
  rig.WriteSettings("[Config]\r\nLang = 1\r\n");
  CHECK(rig.Run({Once([] {
    SetForegroundWindow(ProgramRig::MainHwnd());
    POINT away = {4, 700};
    ClientToScreen(ProgramRig::MainHwnd(), &away);
    SetCursorPos(away.x, away.y);
    screenshots::ShowTourPage(kEffectPage);
    ProgramRig::Send(WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS));
    for (int scheme = 0; scheme < 6; ++scheme) {
      CAPTURE(scheme);
      ProgramRig::Send(WM_COMMAND, MAKEWPARAM(kFirstSchemeCommand + scheme, 0));
      for (const Control& control : kControls) {
        CAPTURE(control.id);
        const Frame frame = FrameOf(control);
        // A dotted line: dozens of pixels, a good share of them clearly apart from the fill.
        CHECK(frame.changed >= 40);
        CHECK(frame.clear * 3 >= frame.changed);
      }
      ProgramRig::Element(kControls[0].id)->SetFocus();
      const std::wstring name =
          L"en_focus_scheme_" + std::to_wstring(scheme) + L"_" + kSchemes[scheme];
      screenshots::Shoot(ProgramRig::Main(), name.c_str());
    }
    ProgramRig::Send(WM_COMMAND, MAKEWPARAM(kFirstSchemeCommand, 0));
  })}, 60000) == 0);
  CHECK_FALSE(rig.TimedOut());
}
