// What a file may bring into the parameter image: the values the program's controls set, the
// values its pages take in from a processor, the bytes the import keeps its own; nothing else.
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

TEST_CASE("every shipped default image holds only values the controls can set") {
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
      CHECK(IsSettableParamValue(row, GetParam(image, row)));
    }
    CHECK(FindRefusedFileValue(image) == -1);
  }
}

TEST_CASE("file values: what a control sets, what a page takes in, what the import drops") {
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
      {"music attack 16 (first entry)", MusicL_Exp_AT, 16, true},
      {"mic release 0x83", MicRT, 0x83, true},
      {"expander release 0x83", Mic_Exp_RT, 0x83, true},
      {"main ratio 41", MainAT + 3, 41, true},
      {"expander on, attack 16", Mic_Exp_AT, 0x80 | 16, true},
      {"mute switch 7 (muted)", MainMute_L, 7, true},
      {"work mode bank 5 with Auto (disco)", MainWorkMode, 0x85, true},
      {"sub work mode 2", SubWorkMode, 2, true},
      {"link mode 3 (no side)", Sur_LinkAdjust, 3, true},
      // The controls' tops, flag bits set.
      {"echo high-pass handle at the table's end", EchoHPF_FREQ, 205, true},
      {"reverb low-pass handle at the table's end", ReverbLPF_FREQ, 65, true},
      {"feedback slider's top", MicFeedBackMode, 16, true},
      {"muted mix at 100 %", Main_MU, 0x8000 | 100, true},
      {"muted effect level at 100 %", EchoEFFLevel, 0x80 | 100, true},
      {"band select of the music's last band, pass on", Music_Select, 0x80 | 10, true},
      {"band select of the mic's last shown band", Mic2_Select, 0x80 | 19, true},
      {"shelf Q at 28", Rev_EQ0Q2, 28, true},
      // Rows no control shows.
      {"tap pan", Echo_Tap1Pan, 0xFF, true},
      {"mic band past the shown ones", MicEQInfo20gain, 0xFFFF, true},
      // Nothing in the program produces these.
      {"music threshold 88", MusicL_Exp_AT + 2, 88, false},
      {"mic threshold 35", MicAT + 2, 35, false},
      {"filter type past the last item", MicHPF_Type, 5, false},
      {"filter frequency past the slider", MicHPF_FREQ, 144, false},
      {"filter range past x100", MusicR_HPF_Type + 2, 3, false},
      {"filter Q past the slider", SubHPF + 3, 24, false},
      {"mix of 101 %", Main_MU, 101, false},
      {"muted mix of 101 %", SCSUR_MI, 0x8000 | 101, false},
      {"muted effect level of 101 %", EchoEFFLevel, 0x80 | 101, false},
      {"band gain past +12 dB", MusicEQInfo3gain, 361, false},
      {"band frequency past the table", EchoEQInfo0freq, 362, false},
      {"band-pass Q past the table", EchoEQInfo4Q, 101, false},
      {"shelf Q past its spin", SubEQInfo2Q2, 29, false},
      {"band select past the music's bands", Music_Select, 0x80 | 11, false},
      {"feedback past the slider", MicFeedBackMode, 17, false},
      {"echo delay past the slider", EchoDelay, 1001, false},
      {"reverb low-pass past the table", ReverbLPF_FREQ, 66, false},
      {"echo high-pass past the table", EchoHPF_FREQ, 206, false},
      {"input gain of port 3 past the slider", Sys_Music_SPDIFGain, 19, false},
      {"pitch level past the slider", Mic_Pitch_Level, 241, false},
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
  SetImageParam(image.data(), MicHPF_Type, 9);
  CHECK(FindRefusedFileValue(image.data()) == MicHPF_Type);
  CHECK(FindRefusedFileValue(nullptr) == -1);
  CHECK_FALSE(IsAcceptedFileValue(-1, 0));
  CHECK_FALSE(IsAcceptedFileValue(kParamCount, 0));
}

TEST_CASE("the table covers the rows of every channel's controls") {
  for (int channel = 0; channel < CDeviceController::kChannelCount; ++channel) {
    CAPTURE(channel);
    int first = -1, second = -1;
    CDeviceController::GetChannelEqRows(channel, &first, &second);
    const int bands = CChannelCurves::CurveBandCount(channel);
    for (int set : {first, second}) {
      if (set < 0) continue;
      CHECK(GetParamLimit(set + 5 * bands - 1, nullptr));
      CHECK(GetParamLimit(set - 1, nullptr));
    }
    int left = -1, right = -1;
    CDeviceController::GetChannelHpfRows(channel, &left, &right);
    if (left >= 0) CHECK(GetParamLimit(left + 3, nullptr));
    if (right >= 0) CHECK(GetParamLimit(right + 3, nullptr));
    left = right = -1;
    CDeviceController::GetChannelDynamicsRows(channel, &left, &right);
    if (left >= 0) CHECK(GetParamLimit(left + 3, nullptr));
    if (right >= 0) CHECK(GetParamLimit(right + 3, nullptr));
  }
  CHECK_FALSE(GetParamLimit(-1, nullptr));
  CHECK_FALSE(GetParamLimit(kParamCount, nullptr));
}
