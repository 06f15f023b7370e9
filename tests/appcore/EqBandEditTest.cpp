// EQ band values: typed texts read exactly, handles and guides, sets by link mode.
#include <doctest/doctest.h>

#include <climits>
#include <string>
#include <vector>

#include "DecimalText.h"
#include "EqBandEdit.h"
#include "HidDevice/DefaultParamImages.h"
#include "HidDevice/ParamDesc.h"
#include "HidDevice/ParamRows.h"

namespace R = ParamRow;

// ParseScaledDecimal gives the number times ten to the power scale, cutting further digits toward
// zero. With scale 1, "3.45" gives 34 and "-0.05" gives 0, and with scale 2, "1.005" gives 100.
// Values beyond range clamp to plus or minus kDecimalLimit. A refusal leaves the output at its
// sentinel 4242.
TEST_CASE("decimal texts are read exactly or refused") {
  struct Case {
    const wchar_t* text;
    int scale;
    bool ok;
    long long value;
  } cases[] = {
      {L"0.58", 2, true, 58},       {L"3.45", 1, true, 34},      {L"-3.45", 1, true, -34},
      {L"+2", 1, true, 20},         {L" 12.5\t", 1, true, 125},  {L".5", 1, true, 5},
      {L"5.", 1, true, 50},         {L"-0.05", 1, true, 0},      {L"007", 0, true, 7},
      {L"0.29", 2, true, 29},       {L"1.005", 2, true, 100},
      {L"99999999999999999999999", 1, true, kDecimalLimit},
      {L"-99999999999999999999999.9", 2, true, -kDecimalLimit},
      {L"", 1, false, 0},           {L" ", 1, false, 0},         {L"abc", 1, false, 0},
      {L"3,5", 1, false, 0},        {L"1e30", 1, false, 0},      {L"nan", 1, false, 0},
      {L"inf", 1, false, 0},        {L"-", 1, false, 0},         {L".", 1, false, 0},
      {L"1.2.3", 1, false, 0},      {L"1 2", 1, false, 0},       {L"--1", 1, false, 0},
      {L"0x10", 1, false, 0},       {L"12a", 1, false, 0},
  };
  for (const Case& c : cases) {
    CAPTURE(std::string(c.text, c.text + wcslen(c.text)));
    long long v = 4242;
    CHECK(ParseScaledDecimal(c.text, c.scale, &v) == c.ok);
    CHECK(v == (c.ok ? c.value : 4242));
  }
  // Every occurrence of the unit is removed, so a doubled "dB" goes too.
  CHECK(RemoveAll(L"3.4dBdB", L"dB") == L"3.4");
  CHECK(RemoveAll(L"1000Hz", L"Hz") == L"1000");
}

TEST_CASE("typed band gain, frequency and Q: exact, clamped before use, refused when no number") {
  int raw = -1;
  // Raw gain is 240 plus tenths of a dB, so 3.45 gives 240 + 34 = 274. -30 dB clamps to 0, and 20
  // dB clamps to the 360 top.
  CHECK(ParseBandGainText(L"3.45", 0, &raw));
  CHECK(raw == 274);
  CHECK(ParseBandGainText(L"3.40", 0, &raw));
  CHECK(raw == 274);
  CHECK(ParseBandGainText(L"-30", 0, &raw));
  CHECK(raw == 0);
  CHECK(ParseBandGainText(L"20dB", 0, &raw));
  CHECK(raw == 360);
  // -3.5 dB is raw 205, and the step of one adds a unit to give 206. 12.0 with a step still stays
  // at 360.
  CHECK(ParseBandGainText(L"-3.5dB", 1, &raw));  // a step edit's step adds one raw unit
  CHECK(raw == 206);
  CHECK(ParseBandGainText(L"12.0dB", 1, &raw));
  CHECK(raw == 360);
  CHECK(ParseBandGainText(L"1000000000000000000000", 0, &raw));
  CHECK(raw == 360);
  CHECK(ParseBandGainText(L"0.7", 0, &raw));  // 7 tenths, not 6.9999...
  CHECK(raw == 247);

  int index = -1;
  // Frequency indices run from 0 to 361, and 1000 Hz is index 204. The second argument steps the
  // index and is clamped, so 19.7 with a step of -1 stays at 0 and 20600 with +5 stops at 361.
  CHECK(ParseBandFreqText(L"10", 0, &index));
  CHECK(index == 0);
  CHECK(ParseBandFreqText(L"25000", 0, &index));
  CHECK(index == 361);
  CHECK(ParseBandFreqText(L"1000.0Hz", 0, &index));
  CHECK(index == 204);
  CHECK(ParseBandFreqText(L"1000Hz", -1, &index));
  CHECK(index == 203);
  CHECK(ParseBandFreqText(L"19.7", -1, &index));
  CHECK(index == 0);
  CHECK(ParseBandFreqText(L"20600", 5, &index));
  CHECK(index == 361);

  // The second argument picks the band type and with it the Q range: type 1 reaches index 100 and
  // type 2 reaches 28, so "200" clamps differently. The third argument is a step, clamped the same
  // way.
  CHECK(ParseBandQText(L"0.58", 1, 0, &index));
  CHECK(index == 7);  // 58 lies nearer 59 (index 7) than 56; a truncated 57 would give 6
  CHECK(ParseBandQText(L"0.3", 1, 0, &index));
  CHECK(index == 0);
  CHECK(ParseBandQText(L"200", 2, 0, &index));
  CHECK(index == 28);
  CHECK(ParseBandQText(L"200", 1, 0, &index));
  CHECK(index == 100);
  CHECK(ParseBandQText(L"1.00", 3, 1, &index));
  CHECK(index == 17);
  CHECK(ParseBandQText(L"2.00", 0, 5, &index));  // the step stays within a shelf's range
  CHECK(index == 28);
  CHECK(ParseBandQText(L"0.40", 1, -3, &index));
  CHECK(index == 0);

  // For texts with no number in them, all three parsers refuse and leave their outputs at 99.
  for (const wchar_t* bad : {L"", L"abc", L"3,5", L"1e30", L"nan", L"dB", L"Hz"}) {
    CAPTURE(std::string(bad, bad + wcslen(bad)));
    raw = index = 99;
    CHECK_FALSE(ParseBandGainText(bad, 0, &raw));
    CHECK_FALSE(ParseBandFreqText(bad, 0, &index));
    CHECK_FALSE(ParseBandQText(bad, 1, 0, &index));
    CHECK(raw == 99);
    CHECK(index == 99);
  }
}

TEST_CASE("handles convert to table values within their ranges; Q indices by type") {
  // -3.47 dB gives 206 and 0.05 dB gives 240, so the handles drop the tenths' fraction toward
  // zero. Gains past either end clamp to 0 or 360.
  CHECK(BandGainRawFromDb(-3.47) == 206);
  CHECK(BandGainRawFromDb(15.0) == 360);
  CHECK(BandGainRawFromDb(-40.0) == 0);
  CHECK(BandGainRawFromDb(0.05) == 240);
  CHECK(BandFreqIndexFromHz(19.0) == 0);
  CHECK(BandFreqIndexFromHz(30000.0) == 361);
  CHECK(BandFreqIndexFromHz(1000.04) == 204);
  CHECK(BandFreqIndexFromHz(-1.0) == 0);
  // Even the largest long long maps to the top index 361, with no overflow.
  CHECK(BandFreqIndex(LLONG_MAX) == 361);

  // The first argument is the band type: 101 on type 1 clamps to 100, and -1 clamps to 0.
  CHECK(ClampBandQIndex(1, 101) == 100);
  CHECK(ClampBandQIndex(0, -1) == 0);
}

TEST_CASE("band rows, sets by link mode, select values and texts from the image") {
  std::vector<uint8_t> image(DefaultParamImages::Sing(), DefaultParamImages::Sing() + kParamSlotSize);
  const int first = R::MusicEQInfo0mode;
  const int second = R::MusicREQInfo0mode;
  CHECK(EqBandRow(first, 2, kBandGain) == R::MusicEQInfo2gain);
  CHECK(EqSelectRow(second) == R::MusicR_EQSel);
  CHECK(EqSelectRow(R::Rev_EQ0mode) == R::Rev_EQSel);

  // The link mode picks which set is read: mode 1 reads the second set and mode 2 the first. With
  // no second set (-1), the first set is always read.
  CHECK(EqReadSetRow(first, second, 1) == second);
  CHECK(EqReadSetRow(first, second, 2) == first);
  CHECK(EqReadSetRow(first, -1, 1) == first);
  // The first set is written in modes 0 and 2. The second set is written only in mode 1, and only
  // when that set exists.
  CHECK(EqWritesFirstSet(0));
  CHECK(EqWritesFirstSet(2));
  CHECK_FALSE(EqWritesFirstSet(1));
  CHECK_FALSE(EqWritesFirstSet(3));
  CHECK_FALSE(EqWritesFirstSet(-1));
  CHECK(EqWritesSecondSet(1, second));
  CHECK_FALSE(EqWritesSecondSet(1, -1));
  CHECK_FALSE(EqWritesSecondSet(3, second));
  // Bit 7 of the old select value is kept and the low bits are replaced by the band, so 0x80 with
  // band 3 gives 0x83 and 0x05 gives 0x03.
  CHECK(BandSelectValue(0x80, 3) == 0x83);
  CHECK(BandSelectValue(0x05, 3) == 0x03);

  SetImageParam(image.data(), R::MusicREQInfo1mode, 1);
  SetImageParam(image.data(), R::MusicREQInfo1Q, 56);
  SetImageParam(image.data(), R::MusicREQInfo1Q2, 12);
  SetImageParam(image.data(), R::MusicREQInfo1gain, 205);
  SetImageParam(image.data(), R::MusicREQInfo1freq, 324);
  // In mode 1 the Q index comes from the Q row (56, shown as "10.1"). Raw gain 205 reads as 35
  // tenths below 240, and frequency index 324 reads as "10100".
  CHECK(GetBandQIndex(image.data(), second, 1) == 56);
  CHECK(GetBandQText(image.data(), second, 1) == L"10.1");
  CHECK(GetBandGainText(image.data(), second, 1) == L"-3.5dB");
  CHECK(GetBandFreqText(image.data(), second, 1) == L"10100");
  SetImageParam(image.data(), R::MusicREQInfo1mode, 2);
  // In mode 2 the index comes from the Q2 row instead.
  CHECK(GetBandQIndex(image.data(), second, 1) == 12);
  SetImageParam(image.data(), R::MusicREQInfo1mode, 9);  // above 3 reads as bypass
  CHECK(BandType(image.data(), second, 1) == 0);
  // Type 1 edits the Q field and type 0 the shelf Q field.
  CHECK(BandQField(1) == kBandQ);
  CHECK(BandQField(0) == kBandShelfQ);
}
