// What a file may bring into the parameter image: whatever the pages take in, shown or not;
// nothing past the end of a table a page reads the row through.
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

TEST_CASE("file values: what a page shows, through a table, clamped or not at all; nothing past "
          "a table's end") {
  struct Case {
    const char* what;
    int row;
    uint16_t value;
    bool accepted;
  };
  const Case cases[] = {
      // Kept from the program's own image on every import.
      {"music volume past its slider", Musicvolume, 90, true},
      {"effect volume of 255", Effectvolume, 255, true},
      // Taken in by the pages' rules, as a processor may report them.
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
      // Shown as numbers past their sliders' ends: the slider stops there, the text shows it.
      {"music threshold 88", MusicL_Exp_AT + 2, 88, true},
      {"mic threshold 255", MicAT + 2, 255, true},
      {"mix of 101 %", Main_MU, 101, true},
      {"muted mix of 32767 %", SCSUR_MI, 0xFFFF, true},
      {"muted effect level of 127 %", EchoEFFLevel, 0xFF, true},
      {"feedback past the slider", MicFeedBackMode, 17, true},
      {"echo delay past the slider", EchoDelay, 0xFFFF, true},
      {"output delay past the slider", SCSURDelay_L, 0xFFFF, true},
      {"input gain of port 3 past the slider", Sys_Music_SPDIFGain, 19, true},
      {"pitch level past the slider", Mic_Pitch_Level, 241, true},
      {"tap level past the slider", EchoTap2Level, 255, true},
      // Read through a table past the control's end: as far as the table reaches.
      {"filter frequency past the slider", MicHPF_FREQ, 144, true},
      {"filter frequency at the table's end", SubLPF_FREQ, 205, true},
      {"filter Q past the slider", SubHPF + 3, 24, true},
      {"filter Q at the table's end", CenLPF_Q, 100, true},
      {"shelf Q past its spin", SubEQInfo2Q2, 29, true},
      {"shelf Q at the table's end", MicEQInfo19Q2, 100, true},
      {"band gain +24 dB, the curves' end", MusicEQInfo3gain, 480, true},
      {"echo high-pass handle at the table's end", EchoHPF_FREQ, 205, true},
      {"reverb low-pass handle at the table's end", ReverbLPF_FREQ, 65, true},
      // The band number of a band-select row is read by nothing; its pass bit by EQ PASS.
      {"band select past the music's bands", Music_Select, 0x80 | 11, true},
      {"band select 0x7F", SurR_EQSel, 0x7F, true},
      {"band select 255", Rev_EQSel, 0xFF, true},
      // Rows no control shows.
      {"tap pan", Echo_Tap1Pan, 0xFF, true},
      {"mic band past the shown ones", MicEQInfo20gain, 0xFFFF, true},
      // Past the end of the table a page reads them through.
      {"filter frequency past the table", MicHPF_FREQ, 206, false},
      {"filter frequency 255", SurR_HPF_Freq, 255, false},
      {"filter range past x100", MusicR_HPF_Type + 2, 3, false},
      {"filter Q past the table", SubHPF + 3, 101, false},
      {"band gain past +24 dB", MusicEQInfo3gain, 481, false},
      {"band frequency past the table", EchoEQInfo0freq, 362, false},
      {"band-pass Q past the table", EchoEQInfo4Q, 101, false},
      {"shelf Q past the table", SubEQInfo2Q2, 101, false},
      {"reverb time past the table", ReverbTime, 81, false},
      {"reverb low-pass past the table", ReverbLPF_FREQ, 66, false},
      {"echo high-pass past the table", EchoHPF_FREQ, 206, false},
  };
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
  SetImageParam(image.data(), SCSUREQInfo6gain, 6019);
  SetImageParam(image.data(), MicHPF_Q, 109);
  CHECK(FindRefusedFileValue(image.data()) == MicHPF_Q);
  CHECK(FindRefusedFileValue(nullptr) == -1);
  CHECK_FALSE(IsAcceptedFileValue(-1, 0));
  CHECK_FALSE(IsAcceptedFileValue(kParamCount, 0));
}

TEST_CASE("the table limits the rows every channel reads through a table, and only those") {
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
      const int last = set + 5 * (bands - 1);  // the last shown band's type row
      CHECK(limit(set - 1) == -1);             // band select
      CHECK(limit(last) == -1);                // type
      CHECK(limit(last + 1) == 361);           // frequency
      CHECK(limit(last + 2) == 480);           // gain
      CHECK(limit(last + 3) == 100);           // band-pass Q
      CHECK(limit(last + 4) == 100);           // shelf Q
      CHECK(limit(last + 5) == -1);            // the first band no page shows
    }
    for (bool lowPass : {false, true}) {
      int left = -1, right = -1;
      CDeviceController::GetChannelFilterRows(channel, lowPass, &left, &right);
      for (int block : {left, right}) {
        if (block < 0) continue;
        CHECK(limit(block) == -1);
        CHECK(limit(block + 1) == 205);
        CHECK(limit(block + 2) == 2);
        CHECK(limit(block + 3) == 100);
      }
    }
    int left = -1, right = -1;
    CDeviceController::GetChannelDynamicsRows(channel, &left, &right);
    for (int block : {left, right}) {
      for (int field = 0; block >= 0 && field < 4; ++field) CHECK(limit(block + field) == -1);
    }
  }
  CHECK(limit(EchoHPF_FREQ) == 205);
  CHECK(limit(ReverbHPF_FREQ) == 205);
  CHECK(limit(EchoLPF_FREQ) == 65);
  CHECK(limit(ReverbLPF_FREQ) == 65);
  CHECK(limit(ReverbTime) == 80);
  CHECK(limit(-1) == -1);
  CHECK(limit(kParamCount) == -1);
}
