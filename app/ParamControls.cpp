/*
 * Maps the control ids of the device pages to parameter rows and to the rules for their values.
 * Fixed tables describe the sliders, filter controls, compressor and expander blocks and toggles,
 * while arithmetic on id digits describes the radio buttons and band controls. Sliders and toggles
 * turn a control's state into a 16-bit row value and back, keeping the row's flag bits, which
 * ParamFlagMask gathers once into a table built from the same toggle, dynamics, EQ and work-mode
 * rows. ControlTop tries each description in turn to give a control's highest position, and the
 * filter thumb functions turn frequencies into table indices by nearest-value search.
 */
#include "ParamControls.h"

#include <algorithm>

#include "EqBandEdit.h"
#include "EqPageState.h"
#include "HidDevice/CChannelCurves.h"
#include "HidDevice/CDeviceController.h"
#include "HidDevice/ParamDesc.h"
#include "HidDevice/ParamRows.h"
#include "ParamTables.h"
#include "ParamText.h"

namespace {

using namespace ParamRow;
using T = SliderText;
using C = CurveUpdate;

// The capRow of a slider that no other row limits; CapSliderPosition then returns the position
// unchanged.
constexpr int kNoRow = -1;
// Returned by FilterFreqPosition for an x100 index above kFilterTopIndexAtX100 and by
// ChannelFilterThumb above 20600 Hz at x100, so both land on the same thumb position.
constexpr int kTopIndexAtX100 = kFilterTopIndexAtX100 + 1;  // what a too-high x100 index becomes

// clang-format off
constexpr FixedSlider kFixedSliders[] = {
    {2000, Musicvolume, T::kNumber, 84, SysMusicLimterVolume, true, false, C::kNone},
    {2001, Micvolume, T::kNumber, 84, SysMicLimterVolume, true, false, C::kNone},
    {2002, Effectvolume, T::kNumber, 70, SysEffLimterVolume, true, false, C::kNone},
    {2130, Music_Pitch_Vol, T::kPercent, 100, kNoRow, false, false, C::kNone},
    {2131, Music_Pitch_Level, T::kPitchLevel, 240, kNoRow, false, false, C::kNone},
    {2132, Sys_Music_AIN1Gain, T::kInputGain, 18, kNoRow, true, true, C::kNone},
    {2140, Mic_Pitch_Vol, T::kPercent, 100, kNoRow, false, false, C::kNone},
    {2141, Mic_Pitch_Level, T::kPitchLevel, 240, kNoRow, false, false, C::kNone},
    {2240, MicA_Vol, T::kPercent, 100, kNoRow, false, false, C::kNone},
    {2241, MicB_Vol, T::kPercent, 100, kNoRow, false, false, C::kNone},
    {2242, MicFeedBackMode, T::kFeedback, 16, kNoRow, false, false, C::kNone},
    {2320, EchoHPF_FREQ, T::kEffectHighPass, 205, kNoRow, false, false, C::kHighPass},
    {2330, EchoEFFLevel, T::kPercent, 100, kNoRow, false, false, C::kNone},
    {2331, EchoDirectLevel, T::kPercent, 100, kNoRow, false, false, C::kNone},
    {2332, ReverbLevel, T::kPercent, 100, kNoRow, false, false, C::kNone},
    {2333, Reverb_DrectLevel, T::kPercent, 100, kNoRow, false, false, C::kNone},
    {2334, EchoPre_Delay, T::kMilliseconds, 200, kNoRow, false, false, C::kNone},
    {2335, EchoDelay, T::kMilliseconds, 1000, kNoRow, false, false, C::kNone},
    {2336, EchoRepeat, T::kPercent, 100, kNoRow, false, false, C::kNone},
    {2337, EchoPreDelay_R, T::kPercent, 100, kNoRow, false, false, C::kNone},
    {2338, EchoDelay_R, T::kPercentFrom50, 100, kNoRow, false, false, C::kNone},
    {2339, EchoTap1Time, T::kPercent, 100, kNoRow, false, false, C::kNone},
    {2340, EchoTap2Time, T::kPercent, 100, kNoRow, false, false, C::kNone},
    {2341, EchoTap3Time, T::kPercent, 100, kNoRow, false, false, C::kNone},
    {2342, EchoTap1Level, T::kNumber, 100, kNoRow, false, false, C::kNone},
    {2343, EchoTap2Level, T::kNumber, 100, kNoRow, false, false, C::kNone},
    {2344, EchoTap3Level, T::kNumber, 100, kNoRow, false, false, C::kNone},
    {2345, ReverbPre_Delay, T::kMilliseconds, 200, kNoRow, false, false, C::kNone},
    {2346, ReverbTime, T::kReverbTime, 80, kNoRow, false, false, C::kNone},
    {2347, RevBandWidth, T::kNumber, 100, kNoRow, false, false, C::kNone},
    {2348, RevEarlyReflection, T::kNumber, 100, kNoRow, false, false, C::kNone},
    {2349, RevRomSize, T::kNumber, 100, kNoRow, false, false, C::kNone},
    {2350, RevDiffProcedure, T::kNumber, 100, kNoRow, false, false, C::kNone},
    {2351, RevTimbre0, T::kNumber, 100, kNoRow, false, false, C::kNone},
    {2352, RevTimbre1, T::kNumber, 100, kNoRow, false, false, C::kNone},
    {2353, RevTimbre2, T::kNumber, 100, kNoRow, false, false, C::kNone},
    {2354, RevTimbre3, T::kNumber, 100, kNoRow, false, false, C::kNone},
    {2355, RevTimbre4, T::kNumber, 100, kNoRow, false, false, C::kNone},
    {2356, RevTimbre5, T::kNumber, 100, kNoRow, false, false, C::kNone},
    {2360, EchoLPF_FREQ, T::kEffectLowPass, 64, kNoRow, false, false, C::kLowPass},
    {2361, ReverbLPF_FREQ, T::kEffectLowPass, 64, kNoRow, false, false, C::kLowPass},
    {2362, ReverbHPF_FREQ, T::kEffectHighPass, 143, kNoRow, false, false, C::kHighPass},
    {2430, Main_MU, T::kPercent, 100, kNoRow, false, false, C::kNone},
    {2431, Main_MI, T::kPercent, 100, kNoRow, false, false, C::kNone},
    {2432, Main_Echo, T::kPercent, 100, kNoRow, false, false, C::kNone},
    {2433, Main_Rev, T::kPercent, 100, kNoRow, false, false, C::kNone},
    {2434, MainDelay_L, T::kDelay, 200, kNoRow, false, false, C::kNone},
    {2435, MainDelay_R, T::kDelay, 200, kNoRow, false, false, C::kNone},
    {2530, SCCEN_MU, T::kPercent, 100, kNoRow, false, false, C::kNone},
    {2531, SCCEN_MI, T::kPercent, 100, kNoRow, false, false, C::kNone},
    {2532, SCCEN_Echo, T::kPercent, 100, kNoRow, false, false, C::kNone},
    {2533, SCCEN_Rev, T::kPercent, 100, kNoRow, false, false, C::kNone},
    {2534, SCCENDelay, T::kDelay, 200, kNoRow, false, false, C::kNone},
    {2630, SubMusic_Mix, T::kPercent, 100, kNoRow, false, false, C::kNone},
    {2631, SubMic_Mix, T::kPercent, 100, kNoRow, false, false, C::kNone},
    {2632, SubDelay, T::kDelay, 200, kNoRow, false, false, C::kNone},
    {2635, Sub_Echo, T::kPercent, 100, kNoRow, false, false, C::kNone},
    {2636, Sub_Rev, T::kPercent, 100, kNoRow, false, false, C::kNone},
    {2730, SCSUR_MU, T::kPercent, 100, kNoRow, false, false, C::kNone},
    {2731, SCSUR_MI, T::kPercent, 100, kNoRow, false, false, C::kNone},
    {2732, SCSUR_Echo, T::kPercent, 100, kNoRow, false, false, C::kNone},
    {2733, SCSUR_Rev, T::kPercent, 100, kNoRow, false, false, C::kNone},
    {2734, SCSURDelay_L, T::kDelay, 200, kNoRow, false, false, C::kNone},
    {2735, SCSURDelay_R, T::kDelay, 200, kNoRow, false, false, C::kNone},
};

// One filter of one channel, its ids in the order frequency slider, Q slider, type combo, multiple
// combo, which FindFilterControl pairs with kFilterFreq, kFilterQ, kFilterType and
// kFilterMultiple.
struct FilterIds {
  int channel;
  bool lowPass;
  FilterControlIds ids;
};

// A high-pass and a low-pass entry per channel, with none for channel 2, so GetFilterControlIds(2,
// ...) is false. Example: 8113 is the type combo of channel 0's low-pass, giving {0, true,
// kFilterType}. Frequency slider ids 2120 and 2620 equal a dynamics block's idBase, which
// FindDynamicsSlider never matches because its fields start at 1.
constexpr FilterIds kFilterIds[] = {
    {0, false, {2120, 2125, 8112, 8110}}, {0, true, {2126, 2127, 8113, 8111}},
    {1, false, {2225, 2227, 8212, 8210}}, {1, true, {2226, 2228, 8213, 8211}},
    {3, false, {2425, 2427, 8400, 8410}}, {3, true, {2426, 2428, 8401, 8411}},
    {4, false, {2525, 2527, 8500, 8510}}, {4, true, {2526, 2528, 8501, 8511}},
    {5, false, {2620, 2633, 8600, 8610}}, {5, true, {2637, 2634, 8601, 8611}},
    {6, false, {2725, 2727, 8700, 8710}}, {6, true, {2726, 2728, 8701, 8711}},
};
// The mic expander page's multiple combo boxes: a high-pass and a low-pass without a channel.
constexpr int kChannellessMultipleHpf = 8810;
constexpr int kChannellessMultipleLpf = 8811;

struct DynamicsBlock {
  int idBase;  // id of field 0; fields 1 .. 4 follow
  int channel;
  // True for the mic expander, whose rows lie kExpanderRowOffset past the compressor rows.
  bool expander;
  // Passed to DynamicsLevelText to turn a threshold position into its text.
  int levelOffset;
  int levelTop;  // the threshold slider's top
};

// Channel 1 has two blocks: compressor ids 2221..2224 and expander ids 2821..2824. Example: 2423
// is field 3 (release) of channel 3's block, so its row is kDynamicsFieldRow[3] = 1, with level
// offset 20 and threshold top 34.
constexpr DynamicsBlock kDynamicsBlocks[] = {
    {2120, 0, false, 90, 87}, {2220, 1, false, 34, 34}, {2820, 1, true, 90, 87},
    {2420, 3, false, 20, 34}, {2520, 4, false, 20, 34}, {2620, 5, false, 20, 34},
    {2720, 6, false, 20, 34},
};
// Field k (1 threshold, 2 attack, 3 release, 4 ratio) -> row in the block AT, RT, LU, Ratio.
constexpr int kDynamicsFieldRow[5] = {-1, 2, 0, 1, 3};
// Added to a field's row in expander blocks: 2822 (attack) gives row 0 + 4 = 4, and BuildFlagTable
// flags that row with kFlagBit8 as the expander's on bit.
constexpr int kExpanderRowOffset = 4;  // the mic expander follows its compressor block

using K = ToggleKind;
// Several rows here also have a fixed slider (Main_MU is slider 2430 and toggle 1400). ToggleValue
// keeps the bits below the flag, and SliderValue given the row's flag mask keeps the flag, so
// neither control overwrites the other's bits. Each id occurs once, so FindById's first match is
// the only one.
constexpr ToggleDesc kToggles[] = {
    {1300, EchoEFFLevel, K::kUnmuted8},  {1301, EchoDirectLevel, K::kUnmuted8},
    {1302, ReverbLevel, K::kUnmuted8},   {1303, Reverb_DrectLevel, K::kUnmuted8},
    {1400, Main_MU, K::kUnmuted16},      {1401, Main_MI, K::kUnmuted16},
    {1402, Main_Echo, K::kUnmuted16},    {1403, Main_Rev, K::kUnmuted16},
    {1404, MainMute_L, K::kOn},          {1405, MainMute_R, K::kOn},
    {1500, SCCEN_MU, K::kUnmuted16},     {1501, SCCEN_MI, K::kUnmuted16},
    {1502, SCCEN_Echo, K::kUnmuted16},   {1503, SCCEN_Rev, K::kUnmuted16},
    {1504, SCCENMute, K::kOn},           {1600, SubMusic_Mix, K::kUnmuted16},
    {1601, SubMic_Mix, K::kUnmuted16},   {1602, SubMute, K::kOn},
    {1605, Sub_Echo, K::kUnmuted16},     {1606, Sub_Rev, K::kUnmuted16},
    {1700, SCSUR_MU, K::kUnmuted16},     {1701, SCSUR_MI, K::kUnmuted16},
    {1702, SCSUR_Echo, K::kUnmuted16},   {1703, SCSUR_Rev, K::kUnmuted16},
    {1704, SCSURMute_L, K::kOn},         {1705, SCSURMute_R, K::kOn},
    {1800, Mic_Exp_AT, K::kEnable8},     {2370, EchoTap1Level, K::kTapLevel},
    {2371, EchoTap2Level, K::kTapLevel}, {2372, EchoTap3Level, K::kTapLevel},
};
// clang-format on

constexpr uint16_t kTapOnLevel = 50;

// A linear search of any table whose rows carry an int id: the first row with that id, or null for
// none.
template <typename Row, size_t N>
const Row* FindById(const Row (&rows)[N], int id) {
  for (const Row& row : rows) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

// Pages of the device, counted from 0. Band controls and band type radios on a page of this number
// or more are refused.
constexpr int kPageCount = 7;
// Band gain slider ids are 2100 + 100 x page + band, read back by BandOfId.
constexpr int kBandGainBase = 2100;
// Q spin ids follow the same pattern, starting from 3100.
constexpr int kBandQSpinBase = 3100;
constexpr int kBandPageStride = 100;
// Band type radio ids are 11000 + 1000 x page + 10 x band + type (BandTypeRadioId); DescribeRadio
// reverses this.
constexpr int kBandTypeBase = 11000;
constexpr int kRadioPageStride = 1000;  // a thousand radio ids per page
// The most bands a page's band type radios can number, each with at most kBandTypeCount types.
constexpr int kMaxBands = 26;
constexpr int kBandTypeCount = 4;
// Tops a layout gives and no table of values fixes: the channel filters' Q sliders, the filter
// types (Bessel, Butterworth, Linkwitz, Custom Q 12 dB and 24 dB) and the anti-feedback modes.
constexpr int kFilterQTop = 23;
// Filter type positions run 0..4; IsFilterQEnabled gives a Q only to the types above 2, the last
// two of the five.
constexpr int kFilterTypeCount = 5;
// Modes of kFeedbackCombo; ControlTop gives it the top 3.
constexpr int kFeedbackModeCount = 4;

// A frequency for a table search: negative and NaN give 0, too large the largest.
uint32_t NonNegativeWhole(double v) {
  // The negated test also catches NaN, for which every comparison is false.
  if (!(v > 0.0)) return 0;
  // The cast truncates, so 1234.9 gives 1234.
  return v >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(v);
}

// The page digit of ids laid out as a.p.xx (the digit after the first), as a page index.
int PageOf(int id) { return (id / 100) % 10 - 1; }

}  // namespace

namespace {
// The bits below a row's flag bit (the flag is the top bit of its row's width); all 16 bits of a
// row without one.
uint16_t ValueBits(uint16_t flagMask) {
  // Example: a flag mask of 0x80 gives 0x7F.
  return flagMask ? static_cast<uint16_t>(flagMask - 1) : static_cast<uint16_t>(0xFFFF);
}
}  // namespace

uint16_t SliderValue(uint16_t flagMask, uint16_t oldValue, int position) {
  // Position bits at or above the flag are dropped, so a position never reaches the flag.
  const uint16_t bits = static_cast<uint16_t>(position) & ValueBits(flagMask);
  // Example: mask 0x80, old value 0x85, position 3 gives (0x85 & 0x80) | 3 = 0x83. The flag is
  // kept and the old low bits are replaced.
  return static_cast<uint16_t>((oldValue & flagMask) | bits);
}

// The flag is stripped for display: with mask 0x80, the value 0x83 shows position 3.
int SliderPosition(uint16_t flagMask, uint16_t value) { return value & ValueBits(flagMask); }

const FixedSlider* FindFixedSlider(int id) { return FindById(kFixedSliders, id); }

// The table, with its row count when asked, for walking every fixed slider.
const FixedSlider* FixedSliders(int* count) {
  if (count) *count = static_cast<int>(sizeof kFixedSliders / sizeof kFixedSliders[0]);
  return kFixedSliders;
}

int MusicInputPort(const uint8_t* image) {
  const int port = GetParam(image, SysMusicInPort_Gain);
  // A port value of kInputPortCount or more counts as port 0, so the row derived from it stays
  // among the port rows.
  return port < kInputPortCount ? port : 0;
}

int FixedSliderRow(const FixedSlider& slider, const uint8_t* image) {
  // A slider flagged plusInputPort edits the row of the selected port: with port 2 it writes row +
  // 2.
  return slider.plusInputPort ? slider.row + MusicInputPort(image) : slider.row;
}

int CapSliderPosition(const FixedSlider& slider, const uint8_t* image, int position) {
  if (slider.capRow == kNoRow) return position;
  // The position may not pass the cap row's current value: Musicvolume at 80, with
  // SysMusicLimterVolume holding 60, becomes 60.
  return std::min(position, static_cast<int>(GetParam(image, slider.capRow)));
}

std::wstring FixedSliderText(const FixedSlider& slider, int v, bool fromRefresh) {
  // The text kind picks the formatter; fromRefresh only matters to the pitch level.
  switch (slider.text) {
    case T::kNumber: return NumberText(v);
    case T::kPercent: return PercentText(v);
    case T::kMilliseconds: return MillisecondsText(v);
    // The position counts from 50: position 75 reads as PercentText(25), and position 0 as -50.
    case T::kPercentFrom50: return PercentText(v - 50);
    case T::kPitchLevel: return PitchLevelText(v, fromRefresh);
    case T::kInputGain: return InputGainText(v);
    case T::kFeedback: return FeedbackText(v);
    case T::kEffectHighPass: return EffectHighPassText(v);
    case T::kEffectLowPass: return EffectLowPassText(v);
    case T::kReverbTime: return ReverbTimeText(v);
    case T::kDelay: return DelayText(v);
  }
  // Reached only for a value outside the enumerators.
  return std::wstring();
}

int FixedSliderTableCount(const FixedSlider& slider) {
  // The size of the table that the text kind's positions index. Kinds that show plain numbers have
  // no table and give 0.
  switch (slider.text) {
    case T::kEffectHighPass: return kEqFilterFreqCount;
    case T::kEffectLowPass: return kEffectLpfCount;
    case T::kReverbTime: return kReverbTimeCount;
    default: return 0;
  }
}

// Link modes: 0 and -1 write the left row, 1 writes the right, and 2 writes both.
bool LinkWritesLeft(int linkMode) { return linkMode == 0 || linkMode == -1 || linkMode == 2; }

bool LinkWritesRight(int linkMode) { return linkMode == 1 || linkMode == 2; }

// Only mode 1 shows the right side; every other mode, 2 included, shows the left.
int LinkShownSide(int linkMode) { return linkMode == 1 ? 1 : 0; }

int LinkShownRow(int linkMode, int left, int right) { return EqReadSetRow(left, right, linkMode); }

// The four work mode rows that BuildFlagTable flags with kFlagBit8, the bit WorkModeValue and
// SingDiscoValue write.
const int kWorkModeRows[kWorkModeRowCount] = {MainWorkMode, SubWorkMode, SCWorkMode,
                                              Sur_WorkMode};

bool FindFilterControl(int id, FilterControl* out) {
  // The mic expander page's combos are matched before the table and get channel -1 with the
  // multiple offset.
  if (id == kChannellessMultipleHpf || id == kChannellessMultipleLpf) {
    // out may be null, to test only whether the id is a filter control.
    if (out) *out = {-1, id == kChannellessMultipleLpf, kFilterMultiple};
    return true;
  }
  for (const FilterIds& f : kFilterIds) {
    const int offsets[4][2] = {{f.ids.freqSlider, kFilterFreq},
                               {f.ids.qSlider, kFilterQ},
                               {f.ids.typeCombo, kFilterType},
                               {f.ids.multipleCombo, kFilterMultiple}};
    for (const auto& o : offsets) {
      if (o[0] != id) continue;
      if (out) *out = {f.channel, f.lowPass, o[1]};
      return true;
    }
  }
  return false;
}

bool GetFilterControlIds(int channel, bool lowPass, FilterControlIds* out) {
  // The first, and only, entry of that channel and pass; false for channel 2 or any other channel
  // without filters.
  for (const FilterIds& f : kFilterIds) {
    if (f.channel != channel || f.lowPass != lowPass) continue;
    if (out) *out = f.ids;
    return true;
  }
  return false;
}

int FilterFreqPosition(int index, int multiple) {
  // The last multiple is x100, at which the frequency index cannot pass kFilterTopIndexAtX100.
  const bool x100 = multiple == kFilterMultipleCount - 1;
  return x100 && index > kFilterTopIndexAtX100 ? kTopIndexAtX100 : index;
}

bool IsFilterQEnabled(int type) { return type > 2; }

FilterThumbValue ChannelFilterThumb(double freqTenths, int multiple) {
  // The frequency comes in tenths of a hertz, so 25000 is 2500 Hz.
  const double hz = freqTenths / 10.0;
  // The multiple changes only when the frequency leaves its range, by at most one step per call.
  // The bounds overlap, so a frequency near a bound keeps its multiple.
  int m = ClampIndex(multiple, kFilterMultipleCount);
  // At x100 the multiple drops to 1 below 1970 Hz, so 2500 Hz stays at x100.
  if (m == 2) {
    if (hz < 1970.0) m = 1;
  } else if (m == 1) {
    // At multiple 1, the multiple rises to x100 above 3030 Hz and falls to 0 below 197 Hz.
    if (hz > 3030.0) {
      m = 2;
    } else if (hz < 197.0) {
      m = 0;
    }
  } else if (hz > 303.0) {
    // At multiple 0 it rises only to 1 above 303 Hz, even for a frequency well above 3030 Hz.
    m = 1;
  }
  // Past 20600 Hz at x100, the thumb takes the past-top index instead of a table entry.
  if (m == 2 && hz > 20600.0) return {m, kTopIndexAtX100};
  // The frequency divided by the multiple's factor is searched, as a whole number, among the
  // channel filter frequencies.
  const uint32_t target = NonNegativeWhole(freqTenths / g_filterMultipleTable[m]);
  return {m, FindNearestIndex(g_eqFilterFreqTable, kChannelFilterFreqCount, target)};
}

int EffectHighPassThumb(double freqTenths) {
  // Effect high-pass frequencies are compared in tenths among the first kEqFilterFreqCount entries
  // of the table the channel filters use.
  return FindNearestIndex(g_eqFilterFreqTable, kEqFilterFreqCount, NonNegativeWhole(freqTenths));
}

int EffectLowPassThumb(double freqTenths) {
  // The effect low-pass table is compared in whole hertz, hence the division by 10.
  return FindNearestIndex(g_effectLpfTable, kEffectLpfCount, NonNegativeWhole(freqTenths / 10.0));
}

bool FindDynamicsSlider(int id, DynamicsSlider* out) {
  for (const DynamicsBlock& b : kDynamicsBlocks) {
    // A block's ids run from idBase to idBase + 4; field 0 is not a slider of the block.
    const int field = id - b.idBase;
    if (field < 1 || field > 4) continue;
    if (out) {
      const int row = kDynamicsFieldRow[field] + (b.expander ? kExpanderRowOffset : 0);
      *out = {b.channel, field, row, b.levelOffset, b.levelTop};
    }
    return true;
  }
  return false;
}

int DynamicsSliderId(int channel, bool expander, int field) {
  if (field < 1 || field > 4) return 0;
  for (const DynamicsBlock& b : kDynamicsBlocks) {
    // Channel 1's expander gives 2820 + field and its compressor 2220 + field. A channel with no
    // such block falls through to 0.
    if (b.channel == channel && b.expander == expander) return b.idBase + field;
  }
  return 0;
}

std::wstring DynamicsText(const DynamicsSlider& slider, int v) {
  switch (slider.field) {
    // The threshold's text depends on the block's level offset: 90 for channel 0 and the expander,
    // 34 for channel 1's compressor, 20 for the rest.
    case 1: return DynamicsLevelText(v, slider.levelOffset);
    case 2: return AttackText(v);
    case 3: return ReleaseText(v);
    case 4: return RatioText(v);
  }
  return std::wstring();
}

const ToggleDesc* FindToggle(int id) { return FindById(kToggles, id); }

const ToggleDesc* Toggles(int* count) {
  if (count) *count = static_cast<int>(sizeof kToggles / sizeof kToggles[0]);
  return kToggles;
}

uint16_t ToggleValue(ToggleKind kind, uint16_t oldValue, bool checked) {
  switch (kind) {
    // Checked clears the 8-bit flag and unchecked sets it; bits above the low seven are dropped.
    case K::kUnmuted8: return static_cast<uint16_t>((oldValue & 0x7F) | (checked ? 0 : kFlagBit8));
    case K::kUnmuted16:
      // The same at 16 bits, keeping the low 15 bits.
      return static_cast<uint16_t>((oldValue & 0x7FFF) | (checked ? 0 : kMuteBit16));
    // The whole row becomes 0 or 1.
    case K::kOn: return checked ? 1 : 0;
    // The flag in the opposite sense: checked sets it.
    case K::kEnable8: return static_cast<uint16_t>((oldValue & 0x7F) | (checked ? kFlagBit8 : 0));
    // Checking sets the tap level to 50 whatever it held before; unchecking sets 0.
    case K::kTapLevel: return checked ? kTapOnLevel : 0;
  }
  // Reached only for a value outside the enumerators, which leaves the row as it was.
  return oldValue;
}

bool ToggleChecked(ToggleKind kind, uint16_t value) {
  switch (kind) {
    case K::kUnmuted8: return (value & kFlagBit8) == 0;
    case K::kUnmuted16: return (value & kMuteBit16) == 0;
    case K::kOn:
    // Any nonzero level counts as on, so a tap level raised by its slider also checks the toggle.
    case K::kTapLevel: return value != 0;
    case K::kEnable8: return (value & kFlagBit8) != 0;
  }
  return false;
}

int EqPassTogglePage(int id) {
  // The pass toggles are 1150, 1250 .. 1750; 1450 gives page (14 % 10) - 1 = 3.
  if (id < 1150 || id > 1750 || id % 100 != 50) return -1;
  return PageOf(id);
}

RadioDesc DescribeRadio(int id) {
  // Whatever no branch sets stays as RadioDesc's defaults.
  RadioDesc r;
  if (id >= kInputPortRadioBase && id < kInputPortRadioBase + kInputPortCount) {
    r.kind = RadioKind::kInputPort;
    r.page = 0;
    r.value = id - kInputPortRadioBase;
  } else if (id == 14500 || id == 14501) {
    r.kind = RadioKind::kWorkMode;
    r.page = 3;
    r.value = id - 14500;
  } else if (id == 14600 || id == 14601) {
    r.kind = RadioKind::kSingDisco;
    r.page = 3;
    r.value = id - 14600;
  } else if ((id >= 11700 && id <= 11702) || (id >= 12700 && id <= 12702) || id == 13700 ||
             id == 13701 || (id >= 14700 && id <= 14702) || (id >= 17700 && id <= 17702)) {
    // Side radios take the page from the thousands digit less one and the side from the last
    // digit: 14701 is page 3, side 1. Page 2 has only 13700 and 13701.
    r.kind = RadioKind::kSide;
    r.page = id / 1000 % 10 - 1;
    r.value = id % 10;
  } else {
    // The remaining ids are band type radios. Example: 13052 gives rest 2052, page 2, within 52,
    // band 5, type 2.
    const int rest = id - kBandTypeBase;
    const int page = rest / kRadioPageStride;
    const int within = rest % kRadioPageStride;
    // rest >= 0 is checked because integer division of a negative rest rounds toward zero and
    // would pass the other tests. An id whose band or type digit is too large stays undescribed.
    if (rest >= 0 && page < kPageCount && within / 10 < kMaxBands && within % 10 < kBandTypeCount) {
      r.kind = RadioKind::kBandType;
      r.page = page;
      r.band = within / 10;
      r.value = within % 10;
    }
  }
  return r;
}

uint16_t WorkModeValue(uint16_t workMode, bool automatic) {
  // The low seven bits keep the mode and the flag says automatic; the other upper bits are
  // dropped.
  return static_cast<uint16_t>((workMode & 0x7F) | (automatic ? kFlagBit8 : 0));
}

uint16_t BankWorkModeValue(int bank, bool automatic) {
  // Bank 1 gives mode 1; any other bank gives 0.
  return static_cast<uint16_t>((automatic ? kFlagBit8 : 0) | (bank == 1 ? 1 : 0));
}

uint16_t SingDiscoValue(uint16_t workMode, bool sing) {
  // Keeps the automatic flag and sets the mode to 0 for sing or 1 for disco: 0x80 with disco gives
  // 0x81.
  return static_cast<uint16_t>((workMode & kFlagBit8) | (sing ? 0 : 1));
}

// Any nonzero mode in the low seven bits is disco; the automatic flag is ignored.
bool IsDiscoMode(uint16_t workMode) { return (workMode & 0x7F) != 0; }

namespace {

struct FlagTable {
  // One flag mask per parameter row, 0 for a row without a flag.
  uint16_t masks[kParamCount];
};

FlagTable BuildFlagTable() {
  FlagTable t = {};
  auto flag = [&t](int row, uint16_t mask) {
    // A row outside the parameter range is skipped rather than written past the table.
    if (IsParamRow(row)) t.masks[row] = mask;
  };
  // Every mute bit has its toggle.
  for (const ToggleDesc& toggle : kToggles) {
    if (toggle.kind == K::kUnmuted16) flag(toggle.row, kMuteBit16);
    if (toggle.kind == K::kUnmuted8) flag(toggle.row, kFlagBit8);
  }
  // The mic expander's on bit lives in its attack row, on either side.
  int left = -1, right = -1;
  CDeviceController::GetChannelDynamicsRows(CDeviceController::kMic, &left, &right);
  for (int block : {left, right}) {
    // The expander's attack row on each side: block + 4 + 0.
    if (block >= 0) flag(block + kExpanderRowOffset + kDynamicsFieldRow[2], kFlagBit8);
  }
  // The EQ pass bit of every band set's select row.
  for (int channel = 0; channel < CDeviceController::kChannelCount; ++channel) {
    int first = -1, second = -1;
    CDeviceController::GetChannelEqRows(channel, &first, &second);
    for (int set : {first, second}) {
      // Only sets above 0 are flagged, so a missing set (negative) adds nothing.
      if (set > 0) flag(EqSelectRow(set), kFlagBit8);
    }
  }
  for (int row : kWorkModeRows) flag(row, kFlagBit8);
  return t;
}

int FilterTop(int rowOffset) {
  // The highest position of each filter control; -1 for an unknown offset.
  switch (rowOffset) {
    case kFilterType: return kFilterTypeCount - 1;
    case kFilterFreq: return kChannelFilterFreqCount - 1;
    case kFilterMultiple: return kFilterMultipleCount - 1;
    case kFilterQ: return kFilterQTop;
  }
  return -1;
}

int DynamicsTop(const DynamicsSlider& slider) {
  switch (slider.field) {
    // The threshold's top differs per block; the other fields top out at their tables' last index.
    case 1: return slider.levelTop;
    case 2: return kAttackCount - 1;
    case 3: return kReleaseCount - 1;
    case 4: return kRatioCount - 1;
  }
  return -1;
}

int RadioTop(const RadioDesc& radio) {
  switch (radio.kind) {
    case RadioKind::kInputPort: return kInputPortCount - 1;
    case RadioKind::kWorkMode:
    case RadioKind::kSingDisco: return 1;
    // Left, right and both; the effect page's echo and reverb views.
    case RadioKind::kSide: return radio.page == CDeviceController::kEffect ? 1 : 2;
    case RadioKind::kBandType: return kBandTypeCount - 1;
    case RadioKind::kNone: break;
  }
  return -1;
}

// The band of a page's band control id (base + 100 x page + band), or -1.
int BandOfId(int id, int base) {
  // Example: 2305 with base 2100 is page 2, band 5, when page 2 has more than five curve bands.
  const int page = (id - base) / kBandPageStride;
  const int band = (id - base) % kBandPageStride;
  // An id below the base, on page 7 or beyond, or past the page's curve band count is not a band
  // control.
  if (id < base || page >= kPageCount || band >= CChannelCurves::CurveBandCount(page)) return -1;
  return band;
}

}  // namespace

uint16_t ParamFlagMask(int row) {
  // Built on the first call only; a function-local static is initialized once, even across
  // threads.
  static const FlagTable table = BuildFlagTable();
  return IsParamRow(row) ? table.masks[row] : 0;
}

int ControlTop(int id) {
  // Order matters where ranges meet: 2120 is found as a channel filter slider before it could be
  // read as page 0's band 20 gain.
  if (const FixedSlider* slider = FindFixedSlider(id)) return slider->top;
  FilterControl filter;
  if (FindFilterControl(id, &filter)) return FilterTop(filter.rowOffset);
  DynamicsSlider dynamics;
  if (FindDynamicsSlider(id, &dynamics)) return DynamicsTop(dynamics);
  if (id == kFeedbackCombo) return kFeedbackModeCount - 1;
  const RadioDesc radio = DescribeRadio(id);
  if (radio.kind != RadioKind::kNone) return RadioTop(radio);
  if (BandOfId(id, kBandGainBase) >= 0) return kBandGainMax;
  if (BandOfId(id, kBandQSpinBase) >= 0) return kBandPassQMax;
  // -1 for an id that no description knows.
  return -1;
}

int BandGainSliderId(int page, int band) {
  // The id comes from EqPageState, not from kBandGainBase here.
  return EqPageState::BandControlId(EqPageState::kGainSlider, page, band);
}

int BandQSpinId(int page, int band) {
  return EqPageState::BandControlId(EqPageState::kQSpin, page, band);
}

int BandTypeRadioId(int page, int band, int type) {
  // Example: page 2, band 5, type 2 gives 13052, which DescribeRadio reads back.
  return kBandTypeBase + kRadioPageStride * page + 10 * band + type;
}

int InputPortRadioId(int port) { return kInputPortRadioBase + port; }

// Side radio ids are one thousand apart per page.
int SideRadioId(int page, int side) { return kSideRadioBase + kRadioPageStride * page + side; }
