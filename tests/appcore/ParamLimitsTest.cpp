// What a file may bring into the parameter image: what the controls set and the tables give,
// what the pages take whole by a rule, and nothing else.
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "HidDevice/CChannelCurves.h"
#include "HidDevice/CDeviceController.h"
#include "HidDevice/DefaultParamImages.h"
#include "HidDevice/ParamDesc.h"
#include "HidDevice/ParamRows.h"
#include "ParamLimits.h"

using namespace ParamRow;

// ResetChannelEq runs on every channel first, so the controller's current image holds each
// channel's default bands. Each of the three images must pass row by row, and FindRefusedFileValue
// must report -1 for it.
TEST_CASE("every shipped default image is one a file may bring in") {
  CDeviceController c;
  // The default bands a channel's EQ reset copies in come from the same images.
  for (int channel = 0; channel < CDeviceController::kChannelCount; ++channel) {
    c.ResetChannelEq(channel);
  }
  for (const uint8_t* image :
       {DefaultParamImages::Sing(), DefaultParamImages::Disco(),
        static_cast<const uint8_t*>(c.CurrentImage())}) {
    for (int row = 0; row < kParamCount; ++row) {
      CAPTURE(row);
      CHECK(IsAcceptedFileValue(row, GetParam(image, row)));
    }
    CHECK(FindRefusedFileValue(image) == -1);
  }
}

TEST_CASE("file values: what a control sets, a table gives or a page takes whole; nothing "
          "else") {
  struct Case {
    const char* what;
    int row;
    uint16_t value;
    bool accepted;
  };
  // Cases are grouped by the reason a value is or is not accepted. On a 16-bit mix row the percent
  // sits below 0x8000, so 0x8000|100 passes and 0x8000|101 fails. Rows with no limit, such as
  // Musicvolume, accept values past their slider.
  const Case cases[] = {
      // Kept from the program's own image on every import.
      {"music volume past its slider", Musicvolume, 90, true},
      {"effect volume of 255", Effectvolume, 255, true},
      // Taken whole by the pages' rules, as a processor may report them.
      {"input port 5 (port 0)", SysMusicInPort_Gain, 5, true},
      {"input port 255", SysMusicInPort_Gain, 255, true},
      {"band type 4 (bypass)", MusicEQInfo0mode, 4, true},
      {"band type 255 on the mic's last shown band", MicEQInfo19mode, 255, true},
      {"filter type past the last item (no item shown)", MicHPF_Type, 5, true},
      {"filter type 255", SurR_LPF_TYPE, 255, true},
      {"music attack 16 (first entry)", MusicL_Exp_AT, 16, true},
      {"mic release 0x83", MicRT, 0x83, true},
      {"expander release 0x83", Mic_Exp_RT, 0x83, true},
      {"main ratio 41", MainAT + 3, 41, true},
      {"expander on, attack 16", Mic_Exp_AT, 0x80 | 16, true},
      {"mute switch 7 (muted)", MainMute_L, 7, true},
      {"work mode bank 5 with Auto (disco)", MainWorkMode, 0x85, true},
      {"sub work mode 2", SubWorkMode, 2, true},
      {"link mode 3 (no side)", Sur_LinkAdjust, 3, true},
      // The band number of a band-select row is read by nothing; its pass bit by EQ PASS.
      {"band select past the music's bands", Music_Select, 0x80 | 11, true},
      {"band select 0x7F", SurR_EQSel, 0x7F, true},
      {"band select 255", Rev_EQSel, 0xFF, true},
      // Rows no control shows.
      {"tap pan", Echo_Tap1Pan, 0xFF, true},
      {"mic band past the shown ones", MicEQInfo20gain, 0xFFFF, true},
      // At their controls' ends, with and without the flag bit.
      {"music threshold at its slider's top", MusicL_Exp_AT + 2, 87, true},
      {"mic threshold at its slider's top", MicAT + 2, 34, true},
      {"muted mix of 100 %", SCSUR_MI, 0x8000 | 100, true},
      {"muted effect level of 100 %", EchoEFFLevel, 0x80 | 100, true},
      {"feedback at the slider's top", MicFeedBackMode, 16, true},
      {"echo repeat 100 %", EchoRepeat, 100, true},
      {"echo delay at the slider's top", EchoDelay, 1000, true},
      {"output delay at the slider's top", SCSURDelay_L, 200, true},
      {"input gain of port 3 at the slider's top", Sys_Music_SPDIFGain, 18, true},
      {"pitch level at the slider's top", Mic_Pitch_Level, 240, true},
      {"tap level at the slider's top, past the switch", EchoTap2Level, 100, true},
      {"band gain +12 dB", MusicEQInfo3gain, 360, true},
      // Through a table, as far as the controls and handles use it.
      {"filter frequency at the channel filters' end", SubLPF_FREQ, 143, true},
      {"filter range x100", MusicR_HPF_Type + 2, 2, true},
      {"filter Q past the slider", SubHPF + 3, 24, true},
      {"filter Q at the table's end", CenLPF_Q, 100, true},
      {"shelf Q past its spin", SubEQInfo2Q2, 29, true},
      {"shelf Q at the table's end", MicEQInfo19Q2, 100, true},
      {"band frequency at the table's end", EchoEQInfo0freq, 361, true},
      {"echo high-pass handle at the table's end", EchoHPF_FREQ, 205, true},
      {"reverb high-pass handle past its slider", ReverbHPF_FREQ, 205, true},
      {"reverb low-pass handle at the table's end", ReverbLPF_FREQ, 65, true},
      {"reverb time at the table's end", ReverbTime, 80, true},
      // Past what any control sets: the processor would get what the user never could.
      {"echo repeat 255", EchoRepeat, 255, false},
      {"echo repeat 101", EchoRepeat, 101, false},
      {"main mix 0x7FFF", Main_MU, 0x7FFF, false},
      {"muted mix of 101 %", SCCEN_Rev, 0x8000 | 101, false},
      {"muted mix of 32767 %", SCSUR_MI, 0xFFFF, false},
      {"main delay 0xFFFF", MainDelay_L, 0xFFFF, false},
      {"output delay 201", SCSURDelay_R, 201, false},
      {"echo delay 1001", EchoDelay, 1001, false},
      {"muted effect level of 127 %", EchoEFFLevel, 0xFF, false},
      {"mic volume 101 %", MicA_Vol, 101, false},
      {"feedback past the slider", MicFeedBackMode, 17, false},
      {"music threshold 88", MusicL_Exp_AT + 2, 88, false},
      {"mic threshold 35", MicAT + 2, 35, false},
      {"output threshold 255", SCSURLU, 255, false},
      {"input gain of port 3 past the slider", Sys_Music_SPDIFGain, 19, false},
      {"pitch level past the slider", Mic_Pitch_Level, 241, false},
      {"tap level 255", EchoTap3Level, 255, false},
      {"band gain past +12 dB", MusicEQInfo3gain, 361, false},
      {"band gain +24 dB", SCSUREQInfo6gain, 480, false},
      // Past the entries a table gives the row.
      {"filter frequency past the channel filters' end", MicHPF_FREQ, 144, false},
      {"filter frequency 205 (100 kHz with x100)", MicHPF_FREQ, 205, false},
      {"filter frequency 255", SurR_HPF_Freq, 255, false},
      {"filter range past x100", MusicR_HPF_Type + 2, 3, false},
      {"filter Q past the table", SubHPF + 3, 101, false},
      {"band frequency past the table", EchoEQInfo0freq, 362, false},
      {"band-pass Q past the table", EchoEQInfo4Q, 101, false},
      {"shelf Q past the table", SubEQInfo2Q2, 101, false},
      {"reverb time past the table", ReverbTime, 81, false},
      {"reverb low-pass past the table", ReverbLPF_FREQ, 66, false},
      {"echo high-pass past the table", EchoHPF_FREQ, 206, false},
  };
  // Each case is checked twice: directly, and after writing it into a fresh Sing copy.
  // FindRefusedFileValue must then name the row when the value is refused and give -1 otherwise,
  // which also requires that copy to hold no other refused row.
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    CHECK(IsAcceptedFileValue(c.row, c.value) == c.accepted);
    std::vector<uint8_t> image(DefaultParamImages::Sing(),
                               DefaultParamImages::Sing() + kParamImageSize);
    SetImageParam(image.data(), c.row, c.value);
    CHECK(FindRefusedFileValue(image.data()) == (c.accepted ? -1 : c.row));
  }
}

TEST_CASE("only the bytes files carry are checked, and the first refused row is named") {
  std::vector<uint8_t> image(DefaultParamImages::Sing(),
                             DefaultParamImages::Sing() + kParamImageSize);
  SetImageParam(image.data(), SysMusicLimterVolume, 200);  // beyond the bytes files carry
  CHECK(FindRefusedFileValue(image.data()) == -1);
  // Both new values are refused, and the scan must name MicHPF_Q, the refused row it meets first.
  SetImageParam(image.data(), SCSUREQInfo6gain, 6019);
  SetImageParam(image.data(), MicHPF_Q, 109);
  CHECK(FindRefusedFileValue(image.data()) == MicHPF_Q);
  // A null image gives -1, and rows outside 0 to kParamCount - 1 are never accepted.
  CHECK(FindRefusedFileValue(nullptr) == -1);
  CHECK_FALSE(IsAcceptedFileValue(-1, 0));
  CHECK_FALSE(IsAcceptedFileValue(kParamCount, 0));
}

TEST_CASE("the table limits every channel's controlled and table rows, and only those") {
  // Returns the row's limit, or -1 when GetParamLimit reports none.
  auto limit = [](int row) {
    uint16_t max = 0;
    return GetParamLimit(row, &max) ? static_cast<int>(max) : -1;
  };
  for (int channel = 0; channel < CDeviceController::kChannelCount; ++channel) {
    CAPTURE(channel);
    int first = -1, second = -1;
    CDeviceController::GetChannelEqRows(channel, &first, &second);
    const int bands = CChannelCurves::CurveBandCount(channel);
    for (int set : {first, second}) {
      if (set < 0) continue;
      // Each band takes five rows starting at its type row, so the last shown band's type row is
      // set + 5 * (bands - 1). With 20 bands that is set + 95, and last + 5 is the first band no
      // page shows.
      const int last = set + 5 * (bands - 1);  // the last shown band's type row
      // The band-select row sits just before the set and is taken whole.
      CHECK(limit(set - 1) == -1);             // band select
      CHECK(limit(last) == -1);                // type
      CHECK(limit(last + 1) == 361);           // frequency
      CHECK(limit(last + 2) == 360);           // gain
      CHECK(limit(last + 3) == 100);           // band-pass Q
      CHECK(limit(last + 4) == 100);           // shelf Q
      CHECK(limit(last + 5) == -1);            // the first band no page shows
    }
    for (bool lowPass : {false, true}) {
      int left = -1, right = -1;
      CDeviceController::GetChannelFilterRows(channel, lowPass, &left, &right);
      for (int block : {left, right}) {
        if (block < 0) continue;
        // A filter block runs type, frequency, multiple, Q. The type is taken whole, frequency
        // stops at 143, the multiple at 2 and Q at 100.
        CHECK(limit(block) == -1);
        CHECK(limit(block + 1) == 143);
        CHECK(limit(block + 2) == 2);
        CHECK(limit(block + 3) == 100);
      }
    }
    // Attack, release and ratio whole; the threshold at its slider's top.
    int left = -1, right = -1;
    CDeviceController::GetChannelDynamicsRows(channel, &left, &right);
    // Channel 0's threshold tops out at 87 and every other channel's at 34. Attack, release and
    // ratio have no limit.
    const int threshold = channel == 0 ? 87 : 34;
    for (int block : {left, right}) {
      if (block < 0) continue;
      CHECK(limit(block) == -1);
      CHECK(limit(block + 1) == -1);
      CHECK(limit(block + 2) == threshold);
      CHECK(limit(block + 3) == -1);
    }
  }
  // Both expander threshold rows stop at 87, and the effect rows stop at their table or slider
  // ends, such as 205, 65 and 80.
  CHECK(limit(Mic_Exp_LU) == 87);
  CHECK(limit(Mic2_Exp_LU) == 87);
  CHECK(limit(EchoHPF_FREQ) == 205);
  CHECK(limit(ReverbHPF_FREQ) == 205);
  CHECK(limit(EchoLPF_FREQ) == 65);
  CHECK(limit(ReverbLPF_FREQ) == 65);
  CHECK(limit(ReverbTime) == 80);
  CHECK(limit(EchoRepeat) == 100);
  CHECK(limit(EchoDelay) == 1000);
  CHECK(limit(MainDelay_R) == 200);
  CHECK(limit(EchoTap1Level) == 100);
  CHECK(limit(MicFeedBackMode) == 16);
  CHECK(limit(Musicvolume) == -1);  // kept from the program
  // Input port, work mode, link and mute rows are taken whole and carry no limit.
  for (int row : {SysMusicInPort_Gain, MainWorkMode, Music_LinkAdjust, MainMute_L}) {
    CHECK(limit(row) == -1);
  }
  // Row indices outside the table give no limit.
  CHECK(limit(-1) == -1);
  CHECK(limit(kParamCount) == -1);
}
