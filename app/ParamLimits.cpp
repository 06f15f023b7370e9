#include "ParamLimits.h"

#include "EqBandEdit.h"
#include "HidDevice/CChannelCurves.h"
#include "HidDevice/CDeviceController.h"
#include "HidDevice/EqTables.h"
#include "HidDevice/ParamDesc.h"
#include "HidDevice/ParamRows.h"
#include "ParamControls.h"

namespace {

using namespace ParamRow;

constexpr uint16_t kNoLimit = 0xFFFF;

struct Table {
  ParamLimit rows[kParamCount];
  bool whole[kParamCount];
};

// A control reaches `top` in the row: the row's limit is the largest of its controls' tops.
void Reach(Table& t, int row, int top) {
  if (!IsParamRow(row) || top < 0) return;
  ParamLimit& limit = t.rows[row];
  if (limit.max == kNoLimit || top > limit.max) limit.max = static_cast<uint16_t>(top);
}

void TakeWhole(Table& t, int row) {
  if (IsParamRow(row)) t.whole[row] = true;
}

void AddFixedSliders(Table& t) {
  int count = 0;
  const FixedSlider* sliders = FixedSliders(&count);
  for (int i = 0; i < count; ++i) {
    const FixedSlider& s = sliders[i];
    // The input gain slider shows the row of the chosen port.
    const int rows = s.plusInputPort ? kInputPortCount : 1;
    for (int r = 0; r < rows; ++r) Reach(t, s.row + r, s.top);
  }
  // The effect filters' handles on the EQ editor reach the whole of their tables, further than
  // the sliders.
  for (int row : {EchoHPF_FREQ, ReverbHPF_FREQ}) Reach(t, row, kEqFilterFreqCount - 1);
  for (int row : {EchoLPF_FREQ, ReverbLPF_FREQ}) Reach(t, row, kEffectLpfCount - 1);
}

void AddToggles(Table& t) {
  int count = 0;
  const ToggleDesc* toggles = Toggles(&count);
  for (int i = 0; i < count; ++i) {
    const ToggleDesc& toggle = toggles[i];
    Reach(t, toggle.row, ToggleValue(toggle.kind, 0, true) & ~ParamFlagMask(toggle.row));
    // A mute switch shows any value but 0 as muted.
    if (toggle.kind == ToggleKind::kOn) TakeWhole(t, toggle.row);
  }
}

void AddRadiosAndCombos(Table& t) {
  // Any port above the last counts as the first.
  Reach(t, SysMusicInPort_Gain, ControlTop(InputPortRadioId(0)));
  TakeWhole(t, SysMusicInPort_Gain);
  // Bit 7 Auto, any other bit disco.
  for (int row : kWorkModeRows) {
    Reach(t, row, BankWorkModeValue(1, false));
    TakeWhole(t, row);
  }
  // Past "both" no side radio is checked, the left side shown and no side written.
  for (int channel = 0; channel < CDeviceController::kChannelCount; ++channel) {
    const int row = CDeviceController::GetChannelLinkRow(channel);
    if (row < 0) continue;
    Reach(t, row, ControlTop(SideRadioId(channel, 0)));
    TakeWhole(t, row);
  }
  Reach(t, MicFeedBackMode, ControlTop(kFeedbackCombo));
}

void AddFilters(Table& t, int channel) {
  for (bool lowPass : {false, true}) {
    FilterControlIds ids;
    if (!GetFilterControlIds(channel, lowPass, &ids)) continue;
    int left = -1, right = -1;
    if (lowPass) {
      CDeviceController::GetChannelLpfRows(channel, &left, &right);
    } else {
      CDeviceController::GetChannelHpfRows(channel, &left, &right);
    }
    for (int block : {left, right}) {
      if (block < 0) continue;
      Reach(t, block + kFilterType, ControlTop(ids.typeCombo));
      Reach(t, block + kFilterFreq, ControlTop(ids.freqSlider));
      Reach(t, block + kFilterMultiple, ControlTop(ids.multipleCombo));
      Reach(t, block + kFilterQ, ControlTop(ids.qSlider));
    }
  }
}

// Attack, release and ratio past their tables show as the tables' first entries.
void AddDynamics(Table& t, int channel) {
  int left = -1, right = -1;
  CDeviceController::GetChannelDynamicsRows(channel, &left, &right);
  for (bool expander : {false, true}) {
    for (int field = 1; field <= 4; ++field) {
      const int id = DynamicsSliderId(channel, expander, field);
      DynamicsSlider slider;
      if (id == 0 || !FindDynamicsSlider(id, &slider)) continue;
      for (int block : {left, right}) {
        if (block < 0) continue;
        Reach(t, block + slider.rowOffset, ControlTop(id));
        if (field != 1) TakeWhole(t, block + slider.rowOffset);
      }
    }
  }
}

// The band-select row before a set names one of the page's bands; each band's record holds its
// type (any type above the last shows as bypass), frequency index, gain and both Q indices.
void AddEqSets(Table& t, int channel) {
  int first = -1, second = -1;
  CDeviceController::GetChannelEqRows(channel, &first, &second);
  const int bands = CChannelCurves::CurveBandCount(channel);
  for (int set : {first, second}) {
    if (set <= 0 || bands <= 0) continue;
    Reach(t, EqSelectRow(set), bands - 1);
    for (int k = 0; k < bands; ++k) {
      Reach(t, EqBandRow(set, k, kBandType), ControlTop(BandTypeRadioId(channel, k, 0)));
      TakeWhole(t, EqBandRow(set, k, kBandType));
      Reach(t, EqBandRow(set, k, kBandFreq), kEqFreqCount - 1);
      Reach(t, EqBandRow(set, k, kBandGain), ControlTop(BandGainSliderId(channel, k)));
      Reach(t, EqBandRow(set, k, kBandQ), ControlTop(BandQSpinId(channel, k)));
      Reach(t, EqBandRow(set, k, kBandShelfQ), kShelfQMax);
    }
  }
}

Table BuildTable() {
  Table t;
  for (int row = 0; row < kParamCount; ++row) {
    t.rows[row] = {0, kNoLimit};
    t.whole[row] = false;
  }
  AddFixedSliders(t);
  AddToggles(t);
  AddRadiosAndCombos(t);
  for (int channel = 0; channel < CDeviceController::kChannelCount; ++channel) {
    AddFilters(t, channel);
    AddDynamics(t, channel);
    AddEqSets(t, channel);
  }
  for (int row = 0; row < kParamCount; ++row) t.rows[row].flagMask = ParamFlagMask(row);
  return t;
}

const Table& Limits() {
  static const Table table = BuildTable();
  return table;
}

}  // namespace

bool GetParamLimit(int row, ParamLimit* out) {
  if (!IsParamRow(row)) return false;
  const ParamLimit& limit = Limits().rows[row];
  if (limit.max == kNoLimit) return false;
  if (out) *out = limit;
  return true;
}

bool IsSettableParamValue(int row, uint16_t value) {
  ParamLimit limit;
  if (!GetParamLimit(row, &limit)) return true;
  return (value & ~limit.flagMask & 0xFFFF) <= limit.max;
}

bool IsTakenWholeParam(int row) { return IsParamRow(row) && Limits().whole[row]; }

bool IsAcceptedFileValue(int row, uint16_t value) {
  if (!IsParamRow(row)) return false;
  const ParamDesc& d = g_ParamDesc[row];
  if (d.offset + d.bytes <= CDeviceController::kKeptVolumeBytes) return true;
  return IsTakenWholeParam(row) || IsSettableParamValue(row, value);
}

int FindRefusedFileValue(const uint8_t* image) {
  if (!image) return -1;
  for (int row = 0; row < kParamCount; ++row) {
    const ParamDesc& d = g_ParamDesc[row];
    if (d.offset + d.bytes > kParamTransferSize) break;
    if (!IsAcceptedFileValue(row, GetParam(image, row))) return row;
  }
  return -1;
}
