// The control tables of the channel pages: rows, flag bits, positions and texts.
#include <doctest/doctest.h>

#include <set>
#include <vector>

#include "EqBandEdit.h"
#include "HidDevice/CChannelCurves.h"
#include "HidDevice/CDeviceController.h"
#include "HidDevice/DefaultParamImages.h"
#include "HidDevice/EqTables.h"
#include "HidDevice/ParamDesc.h"
#include "HidDevice/ParamRows.h"
#include "ParamControls.h"
#include "ParamLimits.h"

namespace R = ParamRow;

namespace {

// Copies the Sing default image into a writable buffer of kParamSlotSize bytes, so a test can set
// rows in its own copy.
std::vector<uint8_t> DefaultImage() {
  return std::vector<uint8_t>(DefaultParamImages::Sing(), DefaultParamImages::Sing() + kParamSlotSize);
}

}  // namespace

// Walks the whole fixed-slider table. The count must be 64, and each id must be unique, since
// set::insert returns false on a duplicate. Each row must pass IsParamRow. FindFixedSlider must
// return the address of that very table entry.
TEST_CASE("fixed sliders: every row is a table row, every id found") {
  int count = 0;
  const FixedSlider* sliders = FixedSliders(&count);
  CHECK(count == 64);
  std::set<int> ids;
  for (int i = 0; i < count; ++i) {
    const FixedSlider& s = sliders[i];
    CAPTURE(s.id);
    CHECK(ids.insert(s.id).second);
    REQUIRE(IsParamRow(s.row));
    CHECK(FindFixedSlider(s.id) == &s);
  }
  // Ids from other control families must give nullptr rather than resolve to some fixed slider.
  CHECK(FindFixedSlider(2633) == nullptr);  // a sub filter's Q slider, not a fixed row
  CHECK(FindFixedSlider(2200) == nullptr);  // a band gain slider
  // The effect sliders 2334 .. 2356 follow their rows in order.
  CHECK(FindFixedSlider(2334)->row == R::EchoPre_Delay);
  CHECK(FindFixedSlider(2346)->row == R::ReverbTime);
  CHECK(FindFixedSlider(2356)->row == R::RevTimbre5);
}

// On a 16-bit row with a flag mask, SliderValue keeps the old value's masked bit and puts the
// position in the rest. Old 0x8032 at position 60 gives 0x8000|0x3C = 0x803C, and old 0x0032 gives
// 0x003C. SliderPosition strips the bit, so 0x8032 reads back as 50.
TEST_CASE("a slider keeps its row's mute bit and a position never reaches it") {
  const FixedSlider& mu = *FindFixedSlider(2430);
  CHECK(mu.row == R::Main_MU);
  const uint16_t muFlag = ParamFlagMask(mu.row);
  CHECK(SliderValue(muFlag, 0x8032, 60) == 0x803C);
  CHECK(SliderValue(muFlag, 0x0032, 60) == 0x003C);
  CHECK(SliderPosition(muFlag, 0x8032) == 50);
  CHECK(FixedSliderText(mu, 50) == L"50%");
  // An 8-bit row's flag works the same way at bit 7. Old 0x85 at position 20 keeps 0x80 and gives
  // 0x94.
  const uint16_t echoFlag = ParamFlagMask(FindFixedSlider(2330)->row);
  CHECK(SliderValue(echoFlag, 0x85, 20) == 0x94);
  CHECK(SliderValue(echoFlag, 0x05, 0x1FF) == 0x7F);  // the position cannot set bit 7
  // Reading back also masks the flag bit off, so 0xFF reads as 0x7F.
  CHECK(SliderPosition(echoFlag, 0xFF) == 0x7F);
  const FixedSlider& delay = *FindFixedSlider(2434);
  // A row with no flag mask takes the position as its whole value, so the old 0x8000 is dropped
  // and 123 is written. The text reads 123 as 12.3ms, then a second figure after the equals sign.
  CHECK(ParamFlagMask(delay.row) == 0);
  CHECK(SliderValue(0, 0x8000, 123) == 123);
  CHECK(FixedSliderText(delay, 123) == L"12.3ms=4.26m");
}

// Each row's mask is either 0 or the top bit of its width: kMuteBit16 for 2-byte rows and
// kFlagBit8 otherwise. Each toggle kind then fixes which of these its row must carry, and rows
// under kOn and kTapLevel toggles carry none.
TEST_CASE("flag bits: one per row, the width's top bit, where the toggles and pass buttons put "
          "them") {
  for (int row = 0; row < kParamCount; ++row) {
    CAPTURE(row);
    const uint16_t flag = ParamFlagMask(row);
    if (flag != 0) CHECK(flag == (g_ParamDesc[row].bytes == 2 ? kMuteBit16 : kFlagBit8));
  }
  int count = 0;
  const ToggleDesc* toggles = Toggles(&count);
  for (int i = 0; i < count; ++i) {
    CAPTURE(toggles[i].id);
    const uint16_t flag = ParamFlagMask(toggles[i].row);
    switch (toggles[i].kind) {
      case ToggleKind::kUnmuted16: CHECK(flag == kMuteBit16); break;
      case ToggleKind::kUnmuted8:
      case ToggleKind::kEnable8: CHECK(flag == kFlagBit8); break;
      case ToggleKind::kOn:
      case ToggleKind::kTapLevel: CHECK(flag == 0); break;
    }
  }
  // The expander's on bit is in its attack row alone, on either side.
  for (int row : {R::Mic_Exp_AT, R::Mic2_Exp_AT, R::Music_Select, R::MusicR_EQSel,
                  R::Rev_EQSel, R::MainWorkMode, R::Sur_WorkMode}) {
    CAPTURE(row);
    CHECK(ParamFlagMask(row) == kFlagBit8);
  }
  // The remaining rows here carry no flag, so a slider move must overwrite them whole.
  for (int row : {R::Mic_Exp_RT, R::Mic_Exp_LU, R::Mic_Exp_Ratio, R::Mic2_Exp_RT, R::MicAT,
                  R::MusicL_Exp_AT, R::MainMute_L}) {
    CAPTURE(row);
    CHECK(ParamFlagMask(row) == 0);
  }
}

// SetImageParam puts 40 into the music limit row. CapSliderPosition then clamps a requested 60 to
// 40 and lets 30 through. Slider 2130 stays uncapped at 60 against the same image.
TEST_CASE("volumes cap at their limit rows; the input gain follows the input port") {
  std::vector<uint8_t> image = DefaultImage();
  SetImageParam(image.data(), R::SysMusicLimterVolume, 40);
  const FixedSlider& music = *FindFixedSlider(2000);
  CHECK(music.alsoBanks);
  CHECK(CapSliderPosition(music, image.data(), 60) == 40);
  CHECK(CapSliderPosition(music, image.data(), 30) == 30);
  CHECK(CapSliderPosition(*FindFixedSlider(2130), image.data(), 60) == 60);

  // Slider 2132 takes its row from the input port stored in the image. Port 2 gives
  // Sys_Music_AIN3Gain, and a stored 5 is read as port 0, giving Sys_Music_AIN1Gain.
  const FixedSlider& gain = *FindFixedSlider(2132);
  SetImageParam(image.data(), R::SysMusicInPort_Gain, 2);
  CHECK(MusicInputPort(image.data()) == 2);
  CHECK(FixedSliderRow(gain, image.data()) == R::Sys_Music_AIN3Gain);
  SetImageParam(image.data(), R::SysMusicInPort_Gain, 5);  // above 3 counts as port 0
  CHECK(MusicInputPort(image.data()) == 0);
  CHECK(FixedSliderRow(gain, image.data()) == R::Sys_Music_AIN1Gain);
  // The gain text puts position 9 at 0dB.
  CHECK(FixedSliderText(gain, 9) == L"0dB");

  // Slider 2131 shows position 119 as -0.1; with the third argument true, the same position reads
  // OFF.
  CHECK(FixedSliderText(*FindFixedSlider(2131), 119) == L"-0.1");
  CHECK(FixedSliderText(*FindFixedSlider(2131), 119, true) == L"OFF");
  CHECK(FixedSliderText(*FindFixedSlider(2338), 40) == L"-10%");
  // The curves field records a curve kind per slider: kHighPass for 2320 and kLowPass for 2361.
  CHECK(FindFixedSlider(2320)->curves == CurveUpdate::kHighPass);
  CHECK(FindFixedSlider(2361)->curves == CurveUpdate::kLowPass);
}

// Each case gives a toggle's old value, its new checked state and the value it must write.
// ToggleChecked must then read that state back from the written value. The 16-bit kind (1400) sets
// bit 15 when unchecked, turning 0x0032 into 0x8032. The 8-bit kinds flip bit 7: 1300 sets it when
// unchecked, 1800 when checked. Plain on toggles write 1 or 0, and tap toggles write 50 when
// checked and 0 when cleared.
TEST_CASE("toggles change only their bit; mute rows and taps hold plain values") {
  struct Case {
    int id;
    uint16_t old;
    bool checked;
    uint16_t expected;
  } cases[] = {
      {1400, 0x0032, false, 0x8032}, {1400, 0x8032, true, 0x0032}, {1300, 0x20, false, 0xA0},
      {1300, 0xA0, true, 0x20},      {1800, 0x05, true, 0x85},     {1800, 0x85, false, 0x05},
      {1404, 0, true, 1},            {1602, 1, false, 0},          {2370, 0, true, 50},
      {2372, 50, false, 0},
  };
  for (const Case& c : cases) {
    CAPTURE(c.id);
    const ToggleDesc* t = FindToggle(c.id);
    REQUIRE(t);
    CHECK(ToggleValue(t->kind, c.old, c.checked) == c.expected);
    CHECK(ToggleChecked(t->kind, c.expected) == c.checked);
  }
  // Toggle 2370 sits on EchoTap1Level and 1606 on Sub_Rev, while 1603 has no entry.
  CHECK(FindToggle(2370)->row == R::EchoTap1Level);
  CHECK(FindToggle(1606)->row == R::Sub_Rev);
  CHECK(FindToggle(1603) == nullptr);
  CHECK(FindToggle(1000) == nullptr);  // the connect toggle is no parameter

  // A kUnmuted16 toggle must sit on a 2-byte row and a kUnmuted8 toggle on a 1-byte row, matching
  // the bit each kind flips.
  int count = 0;
  const ToggleDesc* toggles = Toggles(&count);
  for (int i = 0; i < count; ++i) {
    CAPTURE(toggles[i].id);
    if (toggles[i].kind == ToggleKind::kUnmuted16) CHECK(g_ParamDesc[toggles[i].row].bytes == 2);
    if (toggles[i].kind == ToggleKind::kUnmuted8) CHECK(g_ParamDesc[toggles[i].row].bytes == 1);
  }
  // Pass buttons 1150 and 1750 map to pages 0 and 6, one page per 100 ids. The function returns -1
  // for 1850 and for 1151, which is off that pattern.
  CHECK(EqPassTogglePage(1150) == 0);
  CHECK(EqPassTogglePage(1750) == 6);
  CHECK(EqPassTogglePage(1850) == -1);
  CHECK(EqPassTogglePage(1151) == -1);
}

// FindFilterControl decodes a control id into channel, side and row offset within a filter block,
// and returns false for ids outside it.
TEST_CASE("filter controls: ids both ways, the x100 top and the range a handle drags") {
  FilterControl f;
  REQUIRE(FindFilterControl(2634, &f));  // sub low-pass Q
  CHECK(f.channel == 5);
  CHECK(f.lowPass);
  CHECK(f.rowOffset == kFilterQ);
  REQUIRE(FindFilterControl(8400, &f));  // main high-pass type
  CHECK(f.channel == 3);
  CHECK_FALSE(f.lowPass);
  CHECK(f.rowOffset == kFilterType);
  REQUIRE(FindFilterControl(8811, &f));  // the mic expander page's multiple: no channel
  CHECK(f.channel == -1);
  CHECK(f.rowOffset == kFilterMultiple);
  CHECK_FALSE(FindFilterControl(2320, &f));  // the echo high-pass is a fixed slider

  // For channels 0 to 6 and both sides, each id GetFilterControlIds hands out must decode back to
  // the same channel and side. Channel 2 has no filter controls, so the call returns false there.
  for (int channel = 0; channel < 7; ++channel) {
    for (bool lowPass : {false, true}) {
      FilterControlIds ids;
      const bool present = GetFilterControlIds(channel, lowPass, &ids);
      CHECK(present == (channel != 2));
      if (!present) continue;
      for (int id : {ids.freqSlider, ids.qSlider, ids.typeCombo, ids.multipleCombo}) {
        REQUIRE(FindFilterControl(id, &f));
        CHECK(f.channel == channel);
        CHECK(f.lowPass == lowPass);
      }
    }
  }

  // With a second argument of 2, FilterFreqPosition caps at 124: 130 becomes 124 and 123 stays.
  // With 1, the value 130 passes unchanged. IsFilterQEnabled is false for 2 and true for 3.
  CHECK(FilterFreqPosition(130, 2) == 124);
  CHECK(FilterFreqPosition(123, 2) == 123);
  CHECK(FilterFreqPosition(130, 1) == 130);
  CHECK_FALSE(IsFilterQEnabled(2));
  CHECK(IsFilterQEnabled(3));

  // The handle across 197 / 303 / 1970 / 3030 / 20600 Hz (f in 0.1 Hz).
  struct Thumb {
    // f is the handle's frequency in 0.1 Hz and multiple the range before the drag. The expected
    // fields are the range and table index ChannelFilterThumb must return.
    double f;
    int multiple;
    int expectedMultiple;
    int expectedIndex;
  } thumbs[] = {
      {3040, 0, 1, 23},      // 304 Hz: x1 -> x10; 30.4 Hz lies midway 30.1/30.7: the lower
      {3020, 0, 0, 143},     // 302 Hz stays x1: nearest is 303.0 Hz
      {30400, 1, 2, 23},     // 3040 Hz: x10 -> x100
      {1960, 1, 0, 120},     // 196 Hz: x10 -> x1, nearest 195 Hz
      {19600, 2, 1, 120},    // 1960 Hz: x100 -> x10 only, one step
      {206010, 2, 2, 124},   // above 20.6 kHz with x100: the top
      {206000, 2, 2, 123},   // exactly 20.6 kHz
  };
  for (const Thumb& t : thumbs) {
    CAPTURE(t.f);
    const FilterThumbValue v = ChannelFilterThumb(t.f, t.multiple);
    CHECK(v.multiple == t.expectedMultiple);
    CHECK(v.index == t.expectedIndex);
  }
  // EffectHighPassThumb maps 197 to index 1 and clamps a negative input to 0. EffectLowPassThumb
  // gives 0 at 59900 and 65 at 300000.
  CHECK(EffectHighPassThumb(197) == 1);
  CHECK(EffectHighPassThumb(-5) == 0);
  CHECK(EffectLowPassThumb(59900) == 0);   // 5990 Hz
  CHECK(EffectLowPassThumb(300000) == 65);
}

// FindDynamicsSlider decodes an id into channel and row offset within the channel's dynamics
// block. DynamicsText formats a position per block: position 34 reads 0dBu on 2221 but 14dBu on
// 2421, so the threshold scale differs by channel.
TEST_CASE("dynamics sliders: rows, ranges and texts per block") {
  DynamicsSlider d;
  REQUIRE(FindDynamicsSlider(2121, &d));
  CHECK(d.channel == 0);
  CHECK(d.rowOffset == 2);
  CHECK(DynamicsText(d, 0) == L"-90dBu");
  REQUIRE(FindDynamicsSlider(2221, &d));
  CHECK(DynamicsText(d, 34) == L"0dBu");
  REQUIRE(FindDynamicsSlider(2421, &d));
  CHECK(DynamicsText(d, 34) == L"14dBu");
  REQUIRE(FindDynamicsSlider(2822, &d));  // mic expander attack
  CHECK(d.channel == 1);
  CHECK(d.rowOffset == 4);
  CHECK(DynamicsText(d, 2) == L"1.0ms");
  // Slider 2724 sits at offset 3 and shows position 3 as 1.6; slider 2623 shows position 7 as Atk
  // x 32.
  REQUIRE(FindDynamicsSlider(2724, &d));
  CHECK(d.rowOffset == 3);
  CHECK(DynamicsText(d, 3) == L"1.6");
  REQUIRE(FindDynamicsSlider(2623, &d));
  CHECK(DynamicsText(d, 7) == L"Atk x 32");
  CHECK_FALSE(FindDynamicsSlider(2321, &d));  // the effect page has none
  CHECK_FALSE(FindDynamicsSlider(2125, &d));
  // DynamicsSliderId builds the id back from channel, expander flag and field, so channel 1's
  // expander field 4 is 2824. Channel 2 gives 0, which the callers below treat as no slider.
  CHECK(DynamicsSliderId(1, true, 4) == 2824);
  CHECK(DynamicsSliderId(2, false, 1) == 0);
  // The block's rows: the music block starts at its attack row, LU two further.
  CHECK(R::MusicL_Exp_AT + 2 == R::MusicL_Exp_LU);
  CHECK(R::MicAT + 4 == R::Mic_Exp_AT);
}

// DescribeRadio splits an id into kind, page, band and value, using -1 for parts that do not
// apply. For example, 12193 is a band-type radio for page 1, band 19, type 3, and 14601 selects
// value 1 of the Sing/Disco pair on page 3. The ids listed with kNone must match no pattern.
TEST_CASE("radio ids, link sides and work modes") {
  struct Case {
    int id;
    RadioKind kind;
    int page, band, value;
  } cases[] = {
      {19010, RadioKind::kInputPort, 0, -1, 0}, {19013, RadioKind::kInputPort, 0, -1, 3},
      {14500, RadioKind::kWorkMode, 3, -1, 0},  {14501, RadioKind::kWorkMode, 3, -1, 1},
      {14601, RadioKind::kSingDisco, 3, -1, 1}, {14600, RadioKind::kSingDisco, 3, -1, 0},
      {11702, RadioKind::kSide, 0, -1, 2},      {13701, RadioKind::kSide, 2, -1, 1},
      {17700, RadioKind::kSide, 6, -1, 0},      {11000, RadioKind::kBandType, 0, 0, 0},
      {12193, RadioKind::kBandType, 1, 19, 3},  {17253, RadioKind::kBandType, 6, 25, 3},
      {13702, RadioKind::kNone, -1, -1, -1},    {11004, RadioKind::kNone, -1, -1, -1},
      {11260, RadioKind::kNone, -1, -1, -1},    {18000, RadioKind::kNone, -1, -1, -1},
      {10000, RadioKind::kNone, -1, -1, -1},
  };
  for (const Case& c : cases) {
    CAPTURE(c.id);
    const RadioDesc r = DescribeRadio(c.id);
    CHECK(r.kind == c.kind);
    CHECK(r.page == c.page);
    CHECK(r.band == c.band);
    CHECK(r.value == c.value);
  }
  // LinkWritesLeft holds for -1 and 2 but not 1, and LinkWritesRight holds for 2 but not 0.
  // LinkShownSide maps 1 to 1 and 2 to 0.
  CHECK(LinkWritesLeft(-1));
  CHECK(LinkWritesLeft(2));
  CHECK_FALSE(LinkWritesLeft(1));
  CHECK(LinkWritesRight(2));
  CHECK_FALSE(LinkWritesRight(0));
  CHECK(LinkShownSide(1) == 1);
  CHECK(LinkShownSide(2) == 0);

  // WorkModeValue sets or clears bit 7 and keeps the rest, so 0x01 becomes 0x81 and back.
  // BankWorkModeValue builds the value from a bank number, so bank 0 with true gives 0x80 and bank
  // 1 with false gives 0x01.
  CHECK(WorkModeValue(0x01, true) == 0x81);
  CHECK(WorkModeValue(0x81, false) == 0x01);
  CHECK(BankWorkModeValue(0, true) == 0x80);
  CHECK(BankWorkModeValue(1, false) == 0x01);
  // The Auto bit stays and never makes "Sing" a disco mode.
  CHECK(SingDiscoValue(0x81, true) == 0x80);
  CHECK_FALSE(IsDiscoMode(SingDiscoValue(0x81, true)));
  CHECK(IsDiscoMode(SingDiscoValue(0x80, false)));
}

// For the four expander fields of channel 1, in both the MicAT and Mic2AT blocks, old 0x85 at
// position 10 must keep bit 7 only on the attack rows (0x8A) and lose it elsewhere (0x0A). Each
// result must also be a value a file may bring in.
TEST_CASE("a slider move keeps only its row's flag: the expander's on bit is in its attack row") {
  // A processor's state with bit 7 set in each of the expander's rows, on either side.
  for (int field = 1; field <= 4; ++field) {
    const int id = DynamicsSliderId(1, true, field);
    DynamicsSlider slider;
    REQUIRE(FindDynamicsSlider(id, &slider));
    for (int block : {R::MicAT, R::Mic2AT}) {
      const int row = block + slider.rowOffset;
      CAPTURE(row);
      const uint16_t written = SliderValue(ParamFlagMask(row), 0x85, 10);
      CHECK(written == (row == R::Mic_Exp_AT || row == R::Mic2_Exp_AT ? 0x8A : 0x0A));
      CHECK(IsAcceptedFileValue(row, written));
    }
  }
}

// Every control that writes a row is driven from both ends of that row's file range to both ends
// of the control. Each written value must pass IsAcceptedFileValue, so no control can produce what
// an import refuses.
TEST_CASE("whatever a row held that a file may bring in, a control's write there is one a file "
          "may bring in too") {
  // The row at the largest a file may bring in (every flag set where it takes any value), or
  // at 0: a control at either end, a toggle either way.
  auto olds = [](int row) {
    uint16_t max = 0xFFFF;
    GetParamLimit(row, &max);
    return std::vector<uint16_t>{0, max};
  };
  // Tries positions 0 and top against both old values of a row. The REQUIRE stops the case if
  // ControlTop gives a negative top for an id.
  auto slider = [&](int row, int top) {
    CAPTURE(row);
    REQUIRE(top >= 0);
    for (uint16_t old : olds(row)) {
      for (int position : {0, top}) {
        CHECK(IsAcceptedFileValue(row, SliderValue(ParamFlagMask(row), old, position)));
      }
    }
  };
  int count = 0;
  const FixedSlider* sliders = FixedSliders(&count);
  // Fixed sliders are tried up to the top stored in their own table entry.
  for (int i = 0; i < count; ++i) slider(sliders[i].row, sliders[i].top);
  for (int channel = 0; channel < 7; ++channel) {
    for (bool expander : {false, true}) {
      for (int field = 1; field <= 4; ++field) {
        const int id = DynamicsSliderId(channel, expander, field);
        DynamicsSlider d;
        if (id == 0 || !FindDynamicsSlider(id, &d)) continue;
        // A channel may have a left and a right dynamics block, with -1 marking an absent one. The
        // offset from FindDynamicsSlider selects the field's row within each block.
        int left = -1, right = -1;
        CDeviceController::GetChannelDynamicsRows(channel, &left, &right);
        for (int block : {left, right}) {
          if (block >= 0) slider(block + d.rowOffset, ControlTop(id));
        }
      }
    }
    // The filters' sliders and combo boxes, and the bands' sliders and Q spins (a shelf's Q stops
    // below the band-pass top), write their positions as they are.
    for (bool lowPass : {false, true}) {
      FilterControlIds ids;
      if (!GetFilterControlIds(channel, lowPass, &ids)) continue;
      int left = -1, right = -1;
      CDeviceController::GetChannelFilterRows(channel, lowPass, &left, &right);
      for (int block : {left, right}) {
        if (block < 0) continue;
        slider(block + kFilterType, ControlTop(ids.typeCombo));
        slider(block + kFilterFreq, ControlTop(ids.freqSlider));
        slider(block + kFilterMultiple, ControlTop(ids.multipleCombo));
        slider(block + kFilterQ, ControlTop(ids.qSlider));
      }
    }
    // For each of up to two band sets, each shown band's type, gain, both Q rows and frequency are
    // tried. Both Q rows use the band's Q spin top, and the frequency runs to kEqFreqCount - 1.
    // Writing band k into the set's select row with BandSelectValue must also be accepted.
    int first = -1, second = -1;
    CDeviceController::GetChannelEqRows(channel, &first, &second);
    for (int set : {first, second}) {
      for (int k = 0; set >= 0 && k < CChannelCurves::CurveBandCount(channel); ++k) {
        slider(EqBandRow(set, k, kBandType), ControlTop(BandTypeRadioId(channel, k, 0)));
        slider(EqBandRow(set, k, kBandGain), ControlTop(BandGainSliderId(channel, k)));
        slider(EqBandRow(set, k, kBandQ), ControlTop(BandQSpinId(channel, k)));
        slider(EqBandRow(set, k, kBandShelfQ), ControlTop(BandQSpinId(channel, k)));
        slider(EqBandRow(set, k, kBandFreq), kEqFreqCount - 1);
        for (uint16_t old : olds(EqSelectRow(set))) {
          CHECK(IsAcceptedFileValue(EqSelectRow(set), BandSelectValue(old, k)));
        }
      }
    }
  }
  // Toggles is reread into the same count, and each toggle is tried checked and unchecked from
  // both old values.
  const ToggleDesc* toggles = Toggles(&count);
  for (int i = 0; i < count; ++i) {
    const ToggleDesc& t = toggles[i];
    CAPTURE(t.id);
    for (uint16_t old : olds(t.row)) {
      for (bool checked : {false, true}) {
        CHECK(IsAcceptedFileValue(t.row, ToggleValue(t.kind, old, checked)));
      }
    }
  }
  // Each work mode row is tried with the plain, Sing/Disco and bank builders, with and without the
  // Auto bit. The bank builder gets only bit 0 of the old value.
  for (int row : kWorkModeRows) {
    for (uint16_t old : olds(row)) {
      for (bool automatic : {false, true}) {
        CHECK(IsAcceptedFileValue(row, WorkModeValue(old, automatic)));
        CHECK(IsAcceptedFileValue(row, SingDiscoValue(old, automatic)));
        CHECK(IsAcceptedFileValue(row, BankWorkModeValue(old & 1, automatic)));
      }
    }
  }
}
