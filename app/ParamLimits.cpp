#include "ParamLimits.h"

#include "EqBandEdit.h"
#include "HidDevice/CChannelCurves.h"
#include "HidDevice/CDeviceController.h"
#include "HidDevice/EqTables.h"
#include "HidDevice/ParamDesc.h"
#include "ParamControls.h"
#include "ParamTables.h"

namespace {

constexpr uint16_t kAnyValue = 0xFFFF;

struct Table {
  uint16_t max[kParamCount];
};

// The master volumes: an import keeps the program's own.
bool IsKeptVolume(int row) {
  const ParamDesc& d = g_ParamDesc[row];
  return d.offset + d.bytes <= CDeviceController::kKeptVolumeBytes;
}

// A control or a table reaches `max` in the row; where several meet, the farthest counts.
void Reach(Table& t, int row, int max) {
  if (!IsParamRow(row) || max < 0 || IsKeptVolume(row)) return;
  if (t.max[row] == kAnyValue || max > t.max[row]) t.max[row] = static_cast<uint16_t>(max);
}

// A fixed slider reaches its top; the effect filters and the reverb time are read through their
// tables, which the EQ editor's handles reach to the end (further than the reverb high-pass
// slider). Every input port's gain row is the one slider's.
void AddFixedSliders(Table& t) {
  int count = 0;
  const FixedSlider* sliders = FixedSliders(&count);
  for (int i = 0; i < count; ++i) {
    const FixedSlider& s = sliders[i];
    const int tableCount = FixedSliderTableCount(s);
    const int max = tableCount > 0 ? tableCount - 1 : s.top;
    const int rows = s.plusInputPort ? kInputPortCount : 1;
    for (int r = 0; r < rows; ++r) Reach(t, s.row + r, max);
  }
}

// Only the threshold has a limit: attack, release and ratio past their tables show as the
// tables' first entries, as a processor may report them.
void AddDynamics(Table& t, int channel) {
  int left = -1, right = -1;
  CDeviceController::GetChannelDynamicsRows(channel, &left, &right);
  for (bool expander : {false, true}) {
    DynamicsSlider slider;
    const int id = DynamicsSliderId(channel, expander, 1);
    if (id == 0 || !FindDynamicsSlider(id, &slider)) continue;
    for (int block : {left, right}) {
      if (block >= 0) Reach(t, block + slider.rowOffset, slider.levelTop);
    }
  }
}

// A channel filter's frequency within the entries the channel filters use, its range within the
// factors, its Q within the Q table (its text and the curves read it there, past the slider's
// end). The type comes in whole: no item shown past the last, the curves' default shape.
void AddFilters(Table& t, int channel) {
  for (bool lowPass : {false, true}) {
    int left = -1, right = -1;
    CDeviceController::GetChannelFilterRows(channel, lowPass, &left, &right);
    for (int block : {left, right}) {
      if (block < 0) continue;
      Reach(t, block + kFilterFreq, kChannelFilterFreqCount - 1);
      Reach(t, block + kFilterMultiple, kFilterMultipleCount - 1);
      Reach(t, block + kFilterQ, kEqQCount - 1);
    }
  }
}

// A shown band's frequency within the band frequency table, its gain within what its slider and
// handle reach, both Q indices within the Q table (a shelf's spin shows its Q through it past the
// spin's end). The type and the band-select row come in whole.
void AddEqSets(Table& t, int channel) {
  int first = -1, second = -1;
  CDeviceController::GetChannelEqRows(channel, &first, &second);
  const int bands = CChannelCurves::CurveBandCount(channel);
  for (int set : {first, second}) {
    if (set < 0) continue;
    for (int k = 0; k < bands; ++k) {
      Reach(t, EqBandRow(set, k, kBandFreq), kEqFreqCount - 1);
      Reach(t, EqBandRow(set, k, kBandGain), kBandGainMax);
      Reach(t, EqBandRow(set, k, kBandQ), kEqQCount - 1);
      Reach(t, EqBandRow(set, k, kBandShelfQ), kEqQCount - 1);
    }
  }
}

Table BuildTable() {
  Table t;
  for (int row = 0; row < kParamCount; ++row) t.max[row] = kAnyValue;
  AddFixedSliders(t);
  for (int channel = 0; channel < CDeviceController::kChannelCount; ++channel) {
    AddDynamics(t, channel);
    AddFilters(t, channel);
    AddEqSets(t, channel);
  }
  return t;
}

const Table& Limits() {
  static const Table table = BuildTable();
  return table;
}

}  // namespace

bool GetParamLimit(int row, uint16_t* max) {
  if (!IsParamRow(row) || Limits().max[row] == kAnyValue) return false;
  if (max) *max = Limits().max[row];
  return true;
}

bool IsAcceptedFileValue(int row, uint16_t value) {
  if (!IsParamRow(row)) return false;
  uint16_t max = 0;
  if (!GetParamLimit(row, &max)) return true;
  // The flag bit is the user's to set or clear.
  return (value & ~ParamFlagMask(row) & 0xFFFF) <= max;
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

void NormalizeFileValues(uint8_t* image) {
  if (!image) return;
  for (int channel = 0; channel < CDeviceController::kChannelCount; ++channel) {
    for (bool lowPass : {false, true}) {
      int left = -1, right = -1;
      CDeviceController::GetChannelFilterRows(channel, lowPass, &left, &right);
      for (int block : {left, right}) {
        if (block < 0) continue;
        const int index = GetParam(image, block + kFilterFreq);
        const int position = FilterFreqPosition(index, GetParam(image, block + kFilterMultiple));
        if (position != index) {
          SetImageParam(image, block + kFilterFreq, static_cast<uint16_t>(position));
        }
      }
    }
  }
}
