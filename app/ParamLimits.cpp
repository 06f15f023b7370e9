#include "ParamLimits.h"

#include "EqBandEdit.h"
#include "HidDevice/CChannelCurves.h"
#include "HidDevice/CDeviceController.h"
#include "HidDevice/EqBandRecord.h"
#include "HidDevice/EqTables.h"
#include "HidDevice/ParamDesc.h"
#include "ParamControls.h"
#include "ParamTables.h"

namespace {

constexpr uint16_t kAnyValue = 0xFFFF;

struct Table {
  uint16_t max[kParamCount];
};

// The pages read the row as far as `max`; where two readers meet, the nearer end counts.
void ReadUpTo(Table& t, int row, int max) {
  if (!IsParamRow(row) || max < 0) return;
  if (max < t.max[row]) t.max[row] = static_cast<uint16_t>(max);
}

void ReadThrough(Table& t, int row, int tableCount) { ReadUpTo(t, row, tableCount - 1); }

// The effect filters and the reverb time are read through their texts' tables (the effect
// filters also by the EQ editor's curves, through the same tables).
void AddFixedSliders(Table& t) {
  int count = 0;
  const FixedSlider* sliders = FixedSliders(&count);
  for (int i = 0; i < count; ++i) {
    const FixedSlider& s = sliders[i];
    const int tableCount = FixedSliderTableCount(s);
    if (tableCount <= 0) continue;
    const int rows = s.plusInputPort ? kInputPortCount : 1;
    for (int r = 0; r < rows; ++r) ReadThrough(t, s.row + r, tableCount);
  }
}

// A channel filter's frequency is read through the filter frequency table (its text and the
// curves), its range through the factors, its Q through the Q table. Its type takes any value:
// the combo box shows no item past its last, the curves give the filter its default shape.
void AddFilters(Table& t, int channel) {
  for (bool lowPass : {false, true}) {
    int left = -1, right = -1;
    CDeviceController::GetChannelFilterRows(channel, lowPass, &left, &right);
    for (int block : {left, right}) {
      if (block < 0) continue;
      ReadThrough(t, block + kFilterFreq, kEqFilterFreqCount);
      ReadThrough(t, block + kFilterMultiple, kFilterMultipleCount);
      ReadThrough(t, block + kFilterQ, kEqQCount);
    }
  }
}

// A shown band's frequency is read through the band frequency table, both its Q indices through
// the Q table (a shelf's spin shows its Q through the same table, past the spin's own end), its
// gain by the curves up to +24 dB. The type takes any value (above 3 it counts as bypass); of the
// band-select row only the pass bit is read.
void AddEqSets(Table& t, int channel) {
  int first = -1, second = -1;
  CDeviceController::GetChannelEqRows(channel, &first, &second);
  const int bands = CChannelCurves::CurveBandCount(channel);
  for (int set : {first, second}) {
    if (set < 0) continue;
    for (int k = 0; k < bands; ++k) {
      ReadThrough(t, EqBandRow(set, k, kBandFreq), kEqFreqCount);
      ReadUpTo(t, EqBandRow(set, k, kBandGain), kEqBandGainMax);
      ReadThrough(t, EqBandRow(set, k, kBandQ), kEqQCount);
      ReadThrough(t, EqBandRow(set, k, kBandShelfQ), kEqQCount);
    }
  }
}

Table BuildTable() {
  Table t;
  for (int row = 0; row < kParamCount; ++row) t.max[row] = kAnyValue;
  AddFixedSliders(t);
  for (int channel = 0; channel < CDeviceController::kChannelCount; ++channel) {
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
  // The pages read a value without its row's flag bit.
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
