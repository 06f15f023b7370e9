/*
 * Converts between a page's EQ band rows and the values its controls show or take. The row helpers
 * locate a band's fields inside a set and pick which set a link mode reads or writes. The text
 * getters read a band's raw value from the image and format it. The parse and drag functions go
 * the other way: a typed text or an editor position becomes a raw gain, a frequency index or a Q
 * index, always clamped to its range before anyone writes it.
 */
#include "EqBandEdit.h"

#include <algorithm>
#include <cmath>

#include "DecimalText.h"
#include "HidDevice/EqBandRecord.h"
#include "HidDevice/EqTables.h"
#include "HidDevice/ParamDesc.h"
#include "ParamText.h"

namespace {

// Raw gain is 240 plus tenths of a dB, so raw 0 .. 360 spans -24 .. +12 dB.
constexpr int kGainZero = 240;
constexpr double kMinDb = -24.0;
constexpr double kMaxDb = 12.0;
// Frequency bounds in tenths of a Hz, 19.7 Hz and 20600 Hz; values outside them map straight to
// the end indexes.
constexpr long long kLowestFreqTenths = 197;
constexpr long long kHighestFreqTenths = 206000;
constexpr long long kLowestQ = 40;  // Q x 100 at index 0
constexpr long long kHighestBandPassQ = 12800;
constexpr long long kHighestShelfQ = 200;  // Q x 100 at index 28
constexpr int kBandTypeCount = 4;

// Clamps in 64-bit first, so an out-of-range value only narrows to int after it fits.
int Clamp(long long v, int lo, int hi) {
  return static_cast<int>(std::min<long long>(std::max<long long>(v, lo), hi));
}

// A Q index within the type's range; wide so that a step added to it cannot overflow.
int ClampQ(int type, long long index) {
  // Any type other than band pass gets the shelf limit, so an unknown type is clamped to 0 .. 28.
  return Clamp(index, 0, type == kBandPassType ? kBandPassQMax : kShelfQMax);
}

}  // namespace

// For example, with records of 5 rows, set 100, band 2 and field 3 give row 113.
int EqBandRow(int setRow, int band, int field) { return setRow + band * kEqBandRecordRows + field; }

int EqReadSetRow(int firstRow, int secondRow, int linkMode) {
  // A page without a second set reads its first set even in mode 1.
  return linkMode == 1 && secondRow >= 0 ? secondRow : firstRow;
}

bool EqWritesFirstSet(int linkMode) { return linkMode == 0 || linkMode == 2; }

bool EqWritesSecondSet(int linkMode, int secondRow) {
  return secondRow >= 0 && (linkMode == 1 || linkMode == 2);
}

uint16_t BandSelectValue(uint16_t selectValue, int band) {
  // Only the band's low 7 bits are stored. A select value of 0x85 with band 3 gives 0x83, and 0x05
  // gives 0x03.
  return static_cast<uint16_t>((selectValue & 0x80) | (band & 0x7F));
}

int BandType(const uint8_t* image, int setRow, int band) {
  const int type = GetParam(image, EqBandRow(setRow, band, kBandType));
  // Values 4 and above read as 0, so later Q lookups never see an unknown type.
  return type < kBandTypeCount ? type : 0;
}

int BandQField(int type) { return type == kBandPassType ? kBandQ : kBandShelfQ; }

int GetBandQIndex(const uint8_t* image, int setRow, int band) {
  return GetParam(image, EqBandRow(setRow, band, BandQField(BandType(image, setRow, band))));
}

int ClampBandQIndex(int type, int index) { return ClampQ(type, index); }

std::wstring GetBandGainText(const uint8_t* image, int setRow, int band) {
  return BandGainText(GetParam(image, EqBandRow(setRow, band, kBandGain)));
}

std::wstring GetBandFreqText(const uint8_t* image, int setRow, int band) {
  return BandFreqText(GetParam(image, EqBandRow(setRow, band, kBandFreq)));
}

std::wstring GetBandQText(const uint8_t* image, int setRow, int band) {
  return BandQText(GetBandQIndex(image, setRow, band));
}

int BandFreqIndex(long long freqTenths) {
  // The ends are handled before the table search, so FindNearestFreqIndex only sees values inside
  // the table's span.
  if (freqTenths <= kLowestFreqTenths) return 0;
  if (freqTenths >= kHighestFreqTenths) return kEqFreqCount - 1;
  return FindNearestFreqIndex(static_cast<uint32_t>(freqTenths));
}

int BandFreqIndexFromHz(double hz) {
  // A NaN fails this comparison, so it yields index 0.
  if (!(hz * 10.0 > static_cast<double>(kLowestFreqTenths))) return 0;  // also NaN
  if (hz * 10.0 >= static_cast<double>(kHighestFreqTenths)) return kEqFreqCount - 1;
  // Tenths are truncated, not rounded. For example, 1000.06 Hz becomes 10000.
  return BandFreqIndex(static_cast<long long>(hz * 10.0));
}

int BandGainRawFromDb(double db) {
  // For example, 3.47 dB gives 34.7 tenths, truncated to 34, so raw 274. -30 dB clamps to -24 and
  // gives raw 0.
  const double clamped = db > kMaxDb ? kMaxDb : (db > kMinDb ? db : kMinDb);  // NaN: the floor
  return kGainZero + static_cast<int>(std::trunc(clamped * 10.0));
}

bool ParseBandGainText(const std::wstring& text, int step, int* raw) {
  long long tenths = 0;
  if (!ParseScaledDecimal(RemoveAll(text, L"dB"), 1, &tenths)) return false;
  // The text is read at one decimal. For example, "3.5dB" with step +1 gives 35 + 240 + 1 = 276.
  if (raw) *raw = Clamp(tenths + kGainZero + step, 0, kBandGainMax);
  return true;
}

bool ParseBandFreqText(const std::wstring& text, int step, int* index) {
  long long tenths = 0;
  if (!ParseScaledDecimal(RemoveAll(text, L"Hz"), 1, &tenths)) return false;
  // The step moves the nearest table index, not the frequency, before the result is clamped to the
  // table.
  const long long stepped = static_cast<long long>(BandFreqIndex(tenths)) + step;
  if (index) *index = Clamp(stepped, 0, kEqFreqCount - 1);
  return true;
}

bool ParseBandQText(const std::wstring& text, int type, int step, int* index) {
  long long q = 0;
  // Q is read at two decimals, so "1.00" becomes 100. That matches kLowestQ, which is Q x 100.
  if (!ParseScaledDecimal(text, 2, &q)) return false;
  int found;
  // 0.40 or less maps to index 0. Above the type's top Q, band pass maps to 100 and other types to
  // 28. Anything between takes the nearest table entry, and then the step and the type's clamp are
  // applied.
  if (q <= kLowestQ) {
    found = 0;
  } else if (type == kBandPassType) {
    found = q >= kHighestBandPassQ ? kBandPassQMax : FindNearestQIndex(static_cast<uint32_t>(q));
  } else {
    found = q >= kHighestShelfQ ? kShelfQMax : FindNearestQIndex(static_cast<uint32_t>(q));
  }
  if (index) *index = ClampQ(type, static_cast<long long>(found) + step);
  return true;
}
