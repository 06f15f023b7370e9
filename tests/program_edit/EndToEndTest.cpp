// One control of each family moved as a user moves it, in a session with the simulated
// processor: exactly the rows it stands for change in the processor's bank, with the bytes the
// pages' rules give, and the bank goes on mirroring the program's image.
#include <doctest/doctest.h>

#include <functional>
#include <string>
#include <vector>

#include "EditRig.h"
#include "HidDevice/CDeviceController.h"
#include "HidDevice/ParamDesc.h"
#include "HidDevice/ParamRows.h"
#include "control/SSliderBar.h"
#include "control/SSpinButtonCtrl.h"

using namespace ParamRow;

namespace {

// Reads the current position of a slider found by element id; the id must name a slider element
// for the cast to give one.
int SliderValue(int id) {
  return dynamic_cast<SWUI::SSliderBar*>(ProgramRig::Element(id))->GetValue();
}

// One scripted move. The loop below runs its action inside Apply and compares the rows that
// changed in the processor's bank against the rows this case expects.
struct Case {
  const char* what;
  std::function<void()> action;
  // The rows and values the processor must hold afterwards, from the image before the move.
  std::function<RowValues()> rows;
  // Further checks of the program afterwards.
  std::function<void()> then = [] {};
  // When false, the loop skips the check that the bank still mirrors the program's image. Only the
  // Disco case sets it false.
  bool mirrors = true;
  // 'd' reports the move took, when it matters.
  int reports = -1;
};

// Auto (0x80), Manual (0x00) and Disco (1) each expect all four work-mode rows written with one
// shared value.
RowValues WorkModeRows(uint16_t value) {
  return {{MainWorkMode, value}, {SubWorkMode, value}, {SCWorkMode, value}, {Sur_WorkMode, value}};
}

}  // namespace

// The cases run in order against one session, so each case's expected rows assume the state left
// by the cases before it. For example, "side radio back" undoes "side radio", and Manual follows
// Auto.
TEST_CASE("end to end: each family's move writes exactly its rows to the processor") {
  EditRig rig;
  // These are the starting rows the cases depend on. Main_MU 0x8032 has its high bit set, and the
  // first case expects that bit to survive a slider move to 60: 0x8000 | 0x3C = 0x803C.
  const std::vector<std::pair<int, uint16_t>> presets = {
      {Main_MU, 0x8032},          {Main_MI, 0x8032},
      {EchoEFFLevel, 0x20},       {MainL_HPF_Multiple, 2},
      {MainL_HPF_FREQ, 50},       {MainL_HPF_Type, 0},
      {Main_LinkAdjust, 0},       {Main_Select, 0x00},
      {BandRow(MainEQInfo0mode, 0, 0), 1}, {BandRow(MainEQInfo0mode, 0, 3), 20},
      {BandRow(MainEQInfo0mode, 0, 4), 10}, {BandRow(MainEQInfo0mode, 2, 2), 240},
      {Music_LinkAdjust, 2},      {Music_Select, 0x83},
      {MusicR_EQSel, 0x05},       {BandRow(MusicEQInfo0mode, 0, 2), 240},
      {BandRow(MusicREQInfo0mode, 0, 2), 240}, {MusicL_HPF_FREQ, 10},
      {MusicR_HPF_FREQ, 10},      {Sur_LinkAdjust, 2},
      {SCSURAT + 2, 10},          {SurR_Cmp_AT + 2, 10},
      {Mic_LinkAdjust, 0},        {Mic_Exp_AT, 0x83},
      {SysMusicLimterVolume, 50}, {Musicvolume, 30},
      {MainWorkMode, 0},          {SubWorkMode, 0},
      {SCWorkMode, 0},            {Sur_WorkMode, 0},
      {SysMusicInPort_Gain, 0},   {MicFeedBackMode, 0},
      {MainL_LPF_Multiple, 0},    {MainL_LPF_FREQ, 130},
      {MainR_LPF_Multiple, 0},    {MainR_LPF_FREQ, 130},
      {MusicL_LPF_Multiple, 1},   {MusicL_LPF_FREQ, 140},
      {MusicR_LPF_Multiple, 1},   {MusicR_LPF_FREQ, 131},
  };
  // Every preset is set before Run starts the session.
  for (const auto& preset : presets) rig.Preset(preset.first, preset.second);

  const std::vector<Case> cases = {
      {"fixed slider, mute bit kept: Main_MU 0x8032 + 60",
       [] { EditRig::MoveSlider(2430, 60); }, [] { return RowValues{{Main_MU, 0x803C}}; },
       [] { CHECK(ProgramRig::TextOf(6430) == L"60%"); }},
      {"music volume above its limit", [] { EditRig::MoveSlider(2000, 70); },
       [] { return RowValues{{Musicvolume, 50}}; },
       [] {
         // The slider asked for 70 but settles at 50, the preset SysMusicLimterVolume. The slider,
         // its text and both bank images must all agree on 50.
         CHECK(SliderValue(2000) == 50);
         CHECK(ProgramRig::TextOf(4000) == L"50");
         CHECK(GetParam(EditRig::Controller().Bank0Image(), Musicvolume) == 50);
         CHECK(GetParam(EditRig::Controller().Bank1Image(), Musicvolume) == 50);
       }},
      {"mix toggle checked: unmuted", [] { EditRig::PressSpace(1401); },
       [] { return RowValues{{Main_MI, 0x0032}}; }},
      {"effect level toggle unchecked: muted", [] { EditRig::PressSpace(1300); },
       [] { return RowValues{{EchoEFFLevel, 0xA0}}; }},
      {"band gain slider", [] { EditRig::MoveSlider(2402, 300); },
       [] {
         // Raw gain counts tenths of a dB from 240, so 300 is +6.0 dB, as the text check confirms.
         // The move also writes Main_Select as 0x02, from a preset of 0x00.
         return RowValues{{Main_Select, 0x02}, {BandRow(MainEQInfo0mode, 2, 2), 300}};
       },
       [] { CHECK(ProgramRig::TextOf(4402) == L"6.0dB"); }},
      {"band gain edit, link mode 2: both sets", [] { EditRig::TypeAndLeave(4100, L"3.45"); },
       [] {
         // The typed 3.45 dB is truncated to tenths: 240 + 34 = 274, shown as 3.4dB. With
         // Music_LinkAdjust preset to 2, both the left and right band rows take 274. Music_Select
         // goes from 0x83 to 0x80, and MusicR_EQSel from 0x05 to 0x00.
         return RowValues{{Music_Select, 0x80},
                          {MusicR_EQSel, 0x00},
                          {BandRow(MusicEQInfo0mode, 0, 2), 274},
                          {BandRow(MusicREQInfo0mode, 0, 2), 274}};
       },
       [] {
         CHECK(ProgramRig::TextOf(4100) == L"3.4dB");
         // The slider follows the edit to the same raw 274.
         CHECK(SliderValue(2100) == 274);
       },
       true, 1},
      {"filter slider at 130 with Multiple 2", [] { EditRig::MoveSlider(2425, 130); },
       [] { return RowValues{{MainL_HPF_FREQ, 124}}; },
       [] {
         // Index 130 is out of reach with Multiple 2, so the row and the slider stop at 124, shown
         // as 20600.0Hz.
         CHECK(SliderValue(2425) == 124);
         CHECK(ProgramRig::TextOf(6425) == L"20600.0Hz");
       }},
      {"filter slider, link mode 2: both sides", [] { EditRig::MoveSlider(2120, 40); },
       [] { return RowValues{{MusicL_HPF_FREQ, 40}, {MusicR_HPF_FREQ, 40}}; }},
      {"dynamics slider, link mode 2: both blocks", [] { EditRig::MoveSlider(2721, 20); },
       [] { return RowValues{{SCSURAT + 2, 20}, {SurR_Cmp_AT + 2, 20}}; },
       [] { CHECK(ProgramRig::TextOf(6721) == L"0dBu"); }},
      {"expander attack keeps the expander on", [] { EditRig::MoveSlider(2822, 5); },
       [] { return RowValues{{Mic_Exp_AT, 0x85}}; }},
      {"EQ PASS: the enable bit of the shown set", [] { EditRig::PressSpace(1450); },
       [] { return RowValues{{Main_Select, 0x82}}; }},
      {"filter type combo box", [] { EditRig::Choose(8400, 3); },
       [] { return RowValues{{MainL_HPF_Type, 3}}; },
       [] { CHECK_FALSE(ProgramRig::Element(2427)->IsDisabled(TRUE)); }},
      {"filter range combo box", [] { EditRig::Choose(8410, 1); },
       [] { return RowValues{{MainL_HPF_Multiple, 1}}; }},
      // With x100 a frequency index above 123 goes to the top, 124 (20.6 kHz).
      {"filter range combo box to x100, frequency beyond it, link mode 0: the shown side",
       [] { EditRig::Choose(8411, 2); },
       [] { return RowValues{{MainL_LPF_Multiple, 2}, {MainL_LPF_FREQ, 124}}; },
       [] {
         CHECK(SliderValue(2426) == 124);
         CHECK(ProgramRig::TextOf(6426) == L"20600.0Hz");
       }},
      {"filter range combo box to x100, frequency beyond it, link mode 2: both sides",
       [] { EditRig::Choose(8111, 2); },
       [] {
         // Link mode 2 writes the range and frequency for both sides. Both end at 124, although
         // their presets differed (140 and 131).
         return RowValues{{MusicL_LPF_Multiple, 2}, {MusicR_LPF_Multiple, 2},
                          {MusicL_LPF_FREQ, 124}, {MusicR_LPF_FREQ, 124}};
       },
       [] {
         CHECK(SliderValue(2126) == 124);
         CHECK(ProgramRig::TextOf(6126) == L"20600.0Hz");
       }},
      {"anti-feedback combo box", [] { EditRig::Choose(8200, 2); },
       [] { return RowValues{{MicFeedBackMode, 2}}; }},
      {"expander tab's range combo box: no channel, nothing", [] { EditRig::Choose(8810, 1); },
       [] { return RowValues{}; }},
      {"music input port radio", [] { EditRig::CheckRadio(19012); },
       [] { return RowValues{{SysMusicInPort_Gain, 2}}; },
       [] {
         // After port 2 is chosen, the gain slider shows that port's row, Sys_Music_AIN1Gain + 2,
         // rather than an unrelated value.
         CHECK(SliderValue(2132) == EditRig::Param(Sys_Music_AIN1Gain + 2));
         CHECK(GetParam(EditRig::Controller().Bank1Image(), SysMusicInPort_Gain) == 2);
       }},
      {"Auto radio", [] { EditRig::CheckRadio(14501); }, [] { return WorkModeRows(0x80); },
       [] {
         // With Auto checked, element 14601 becomes disabled. Manual, two cases later, enables it
         // again.
         CHECK(ProgramRig::Element(14601)->IsDisabled(TRUE));
         // The diff expects 0x80 for SCWorkMode, but bank 1 is checked to hold 0x81.
         CHECK(GetParam(EditRig::Controller().Bank1Image(), SCWorkMode) == 0x81);
       }},
      {"Manual radio", [] { EditRig::CheckRadio(14500); }, [] { return WorkModeRows(0x00); },
       [] { CHECK_FALSE(ProgramRig::Element(14601)->IsDisabled(TRUE)); }},
      {"side radio", [] { EditRig::CheckRadio(14701); },
       [] { return RowValues{{Main_LinkAdjust, 1}}; }},
      {"side radio back", [] { EditRig::CheckRadio(14700); },
       [] { return RowValues{{Main_LinkAdjust, 0}}; }},
      {"band type radio: band pass to low shelf", [] { EditRig::CheckRadio(14002); },
       [] {
         // Band 0's type goes from 1 to 2. Main_Select gains the 0x80 bit here, which the earlier
         // EQ PASS case left set at 0x82.
         return RowValues{{Main_Select, 0x80}, {BandRow(MainEQInfo0mode, 0, 0), 2}};
       },
       [] {
         auto* spin = dynamic_cast<SWUI::SSpinButtonCtrl*>(ProgramRig::Element(3400));
         int lo = 0;
         int hi = 0;
         spin->GetRange(&lo, &hi);
         // The shelf's Q range ends at 28, and the next case steps this row from 10 to 11.
         CHECK(hi == 28);
         CHECK(spin->GetValue() == 10);  // the stored shelf Q
       }},
      {"Q edit stepped up", [] { EditRig::StepEdit(7400, VK_UP); },
       [] { return RowValues{{BandRow(MainEQInfo0mode, 0, 4), 11}}; }},
      {"Disco radio: the work mode rows, forced", [] { EditRig::CheckRadio(14600); },
       [] { return WorkModeRows(1); }, [] {}, false},
  };

  // The session connects, then runs every case once with the throttle's clock frozen.
  rig.Run({rig.Connect(), Once([&] {
             // The rows of one move go out as one report only when the clock stands: on a
             // loaded machine more than the send interval may pass between two moves, and the
             // first row of the next would go out alone. The expiry that starts the frozen
             // clock's interval flushes what is pending.
             CSendThrottle& throttle = EditRig::Controller().Throttle();
             // The tick source returns this one captured value for the whole run of cases.
             const DWORD frozen = GetTickCount();
             throttle.SetTickSource([frozen] { return frozen; });
             throttle.OnTimer();
             for (const Case& c : cases) {
               const std::string what = c.what;
               CAPTURE(what);
               // The expected rows are built before Apply, so any value they read from the image
               // is the value before the move.
               const RowValues want = c.rows();
               const DeviceDiff diff = rig.Apply(c.action);
               // This is exact equality on the changed rows, so a move that also writes an extra
               // row fails, not only one that writes a wrong value.
               CHECK(diff.rows == want);
               if (c.mirrors) CHECK(diff.mirrors);
               // A negative count means the number of reports is not checked.
               if (c.reports >= 0) CHECK(diff.reports == static_cast<size_t>(c.reports));
               c.then();
             }
             // After the last case, the frozen tick source is replaced with an empty one.
             throttle.SetTickSource({});
           })});
}
