// States a processor reports, each read by the controller, saved through every file door (an
// effect file, a PC mode file, a single-bank file), read back through the same door and sent
// again: the processor ends up with the bytes it reported.
#include <doctest/doctest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "AcceptedImage.h"
#include "ControllerRig.h"
#include "EffectFile.h"
#include "EqBandEdit.h"
#include "HidDevice/CChannelCurves.h"
#include "HidDevice/CDeviceController.h"
#include "HidDevice/DefaultParamImages.h"
#include "HidDevice/EqBandRecord.h"
#include "HidDevice/ParamDesc.h"
#include "HidDevice/ParamRows.h"
#include "IndependentReading.h"
#include "PCModeFiles.h"
#include "ParamControls.h"
#include "ParamLimits.h"

namespace {

using namespace ParamRow;
using Bytes = std::vector<uint8_t>;

// A state of both banks; the change applies to each.
struct Reported {
  const char* what;
  std::function<void(uint8_t* bank)> change;
  int activeBank = 0;
};

void Set(uint8_t* bank, int row, uint16_t value) { SetImageParam(bank, row, value); }

// Every carried row at the largest a file may bring in (every bit of a row that takes any
// value; with the x100 range a channel filter's index at 124), or every row at 0 with its flag
// bit set.
void EveryRow(uint8_t* bank, bool top) {
  for (int row = 0; row < kParamCount; ++row) {
    if (g_ParamDesc[row].offset + g_ParamDesc[row].bytes > kParamTransferSize) break;
    uint16_t max = 0xFFFF;
    GetParamLimit(row, &max);
    Set(bank, row, top ? max : ParamFlagMask(row));
  }
  if (top) TakeX100Tops(bank);
}

// Every filter block of every channel (both sides, high-pass and low-pass) changed alike.
void EveryFilter(uint8_t* bank, int offset, uint16_t value) {
  for (int channel = 0; channel < CDeviceController::kChannelCount; ++channel) {
    int rows[4] = {-1, -1, -1, -1};
    CDeviceController::GetChannelHpfRows(channel, &rows[0], &rows[1]);
    CDeviceController::GetChannelLpfRows(channel, &rows[2], &rows[3]);
    for (int block : rows) {
      if (block >= 0) Set(bank, block + offset, value);
    }
  }
}

// Every shown band of every set changed alike; with kSelectRow, every set's band-select row.
constexpr int kSelectRow = -1;
void EveryBand(uint8_t* bank, int field, uint16_t value) {
  for (int channel = 0; channel < CDeviceController::kChannelCount; ++channel) {
    int sets[2] = {-1, -1};
    CDeviceController::GetChannelEqRows(channel, &sets[0], &sets[1]);
    for (int set : sets) {
      if (set < 0) continue;
      if (field == kSelectRow) {
        Set(bank, EqSelectRow(set), value);
        continue;
      }
      for (int k = 0; k < CChannelCurves::CurveBandCount(channel); ++k) {
        Set(bank, EqBandRow(set, k, field), value);
      }
    }
  }
}

const Reported kReported[] = {
    {"the shipped defaults", [](uint8_t*) {}},
    {"input port 5", [](uint8_t* b) { Set(b, SysMusicInPort_Gain, 5); }},
    {"band types past bypass",
     [](uint8_t* b) {
       Set(b, MusicEQInfo0mode, 4);
       Set(b, Mic2EQInfo19mode, 255);
     }},
    {"dynamics past their tables",
     [](uint8_t* b) {
       Set(b, MusicL_Exp_AT, 16);
       Set(b, Mic_Exp_RT, 0x83);
       Set(b, MainR_Cmp_Ratio, 41);
       Set(b, Mic2_Exp_AT, 0xFF);
     }},
    {"master volumes past their sliders",
     [](uint8_t* b) {
       Set(b, Musicvolume, 90);
       Set(b, Micvolume, 255);
       Set(b, Effectvolume, 71);
     }},
    {"a mute switch of 7, link mode 3",
     [](uint8_t* b) {
       Set(b, SCSURMute_R, 7);
       Set(b, Music_LinkAdjust, 3);
     }},
    {"work mode 0x85 in the disco bank", [](uint8_t* b) { Set(b, MainWorkMode, 0x85); }, 1},
    // Indices past the controls, within the tables the pages read them through (the state of
    // every row at the largest a file may bring in takes the x100 range; this one the x10).
    {"indices past the controls, within the tables the pages read them through",
     [](uint8_t* b) {
       EveryFilter(b, kFilterFreq, 143);
       EveryFilter(b, kFilterMultiple, 1);
       EveryFilter(b, kFilterQ, 100);
       EveryBand(b, kBandShelfQ, 100);
       EveryBand(b, kBandGain, 360);
     }},
    {"the x100 range at index 123 and 124",
     [](uint8_t* b) {
       EveryFilter(b, kFilterMultiple, 2);
       EveryFilter(b, kFilterFreq, 123);
       Set(b, MicHPF_FREQ, 124);
       Set(b, SurR_LPF_TYPE + 1, 124);
     }},
    {"values no control shows",
     [](uint8_t* b) {
       EveryFilter(b, kFilterType, 255);
       EveryBand(b, kSelectRow, 0x7F);
       Set(b, Echo_Tap1Pan, 0xFF);
     }},
    {"every row at the largest a file may bring in, every flag set",
     [](uint8_t* b) { EveryRow(b, true); }},
    {"every row at 0, every flag set", [](uint8_t* b) { EveryRow(b, false); }},
};

// The processor's banks once what was sent took effect.
Bytes Bank(ControllerRig& rig, int bank) {
  Bytes bytes;
  rig.dev.Inspect([&](SimProcessor& p) {
    p.Settle();
    bytes.assign(p.banks[bank], p.banks[bank] + kParamTransferSize);
    return 0;
  });
  return bytes;
}

Bytes Carried(const uint8_t* image) { return Bytes(image, image + kParamTransferSize); }

}  // namespace

TEST_CASE("every reported state goes out through every file door and comes back to the "
          "processor as it was") {
  TestFolder folder;
  for (const Reported& state : kReported) {
    const std::string what = state.what;
    CAPTURE(what);
    ControllerRig rig;
    Bytes reported[2];
    rig.dev.Inspect([&](SimProcessor& p) {
      std::memcpy(p.banks[0], DefaultParamImages::Sing(), SimProcessor::kBankSize);
      std::memcpy(p.banks[1], DefaultParamImages::Disco(), SimProcessor::kBankSize);
      for (int bank : {0, 1}) {
        state.change(p.banks[bank]);
        reported[bank].assign(p.banks[bank], p.banks[bank] + kParamTransferSize);
      }
      p.activeBank = state.activeBank;
      return 0;
    });
    REQUIRE(rig.ctl.ReadAllParams());
    const uint8_t* current = rig.ctl.CurrentImage();
    REQUIRE(Carried(current) == reported[state.activeBank]);

    // An effect file: export, import, upload into the active bank.
    const std::wstring effect = folder.Sub(L"state.orv");
    REQUIRE(ExportEffectFile(effect.c_str(), current));
    Bytes read(kParamSlotSize, 0);
    REQUIRE(ReadEffectFile(effect.c_str(), read.data()));
    REQUIRE(rig.ctl.UploadImage(read.data()));
    CHECK(Bank(rig, state.activeBank) == reported[state.activeBank]);

    // A PC mode file: both banks out and back.
    PCModeList modes;
    const int index = SavePCMode(folder.Path(), &modes, L"state", current,
                                 rig.ctl.Bank0Image(), rig.ctl.Bank1Image());
    REQUIRE(index >= 0);
    Bytes now(kParamSlotSize, 0), sing(kParamSlotSize, 0), disco(kParamSlotSize, 0);
    REQUIRE(LoadPCMode(index, modes, now.data(), sing.data(), disco.data()) == PCModeRead::kRead);
    REQUIRE(rig.ctl.UploadBankImages(now.data(), sing.data(), disco.data(), 0, 2));
    CHECK(Bank(rig, 0) == reported[0]);
    CHECK(Bank(rig, 1) == reported[1]);

    // A single-bank file.
    REQUIRE(SavePCModeBank(folder.Path(), L"bank", current));
    Bytes bank(kParamSlotSize, 0);
    REQUIRE(LoadPCModeBank(PCModeFilePath(folder.Path(), L"bank"), bank.data()) ==
            PCModeRead::kRead);
    CHECK(Carried(bank.data()) == reported[state.activeBank]);
  }
}

TEST_CASE("with the x100 range a channel filter's index above 123 comes in through every door as "
          "124, on both sides, before anything is sent") {
  TestFolder folder;
  // Every filter block at x100 past 20.6 kHz, one at x10 at its end, which stays.
  Bytes image(DefaultParamImages::Sing(), DefaultParamImages::Sing() + kParamSlotSize);
  EveryFilter(image.data(), kFilterMultiple, 2);
  EveryFilter(image.data(), kFilterFreq, 130);
  Set(image.data(), MusicR_HPF_FREQ, 143);
  Set(image.data(), MusicR_HPF_Type + kFilterMultiple, 1);
  Set(image.data(), Mic2LPF_FREQ, 124);
  Bytes expected = Carried(image.data());
  EveryFilter(expected.data(), kFilterFreq, 124);
  Set(expected.data(), MusicR_HPF_FREQ, 143);
  Bytes disco = image;
  Set(disco.data(), MainWorkMode, 1);
  Bytes expectedDisco = expected;
  Set(expectedDisco.data(), MainWorkMode, 1);

  ControllerRig rig;
  const std::wstring effect = folder.Sub(L"x100.orv");
  REQUIRE(ExportEffectFile(effect.c_str(), image.data()));
  Bytes read(kParamSlotSize, 0);
  REQUIRE(ReadEffectFile(effect.c_str(), read.data()));
  CHECK(Carried(read.data()) == expected);
  REQUIRE(rig.ctl.UploadImage(read.data()));
  Bytes sent = Bank(rig, 0);
  std::memcpy(sent.data(), expected.data(), CDeviceController::kKeptVolumeBytes);
  CHECK(sent == expected);

  PCModeList modes;
  const int index =
      SavePCMode(folder.Path(), &modes, L"x100", image.data(), image.data(), disco.data());
  REQUIRE(index >= 0);
  Bytes now(kParamSlotSize, 0), sing(kParamSlotSize, 0), discoRead(kParamSlotSize, 0);
  REQUIRE(LoadPCMode(index, modes, now.data(), sing.data(), discoRead.data()) ==
          PCModeRead::kRead);
  CHECK(Carried(sing.data()) == expected);
  CHECK(Carried(discoRead.data()) == expectedDisco);
  REQUIRE(rig.ctl.UploadBankImages(now.data(), sing.data(), discoRead.data(), 0, 2));
  for (int bank : {0, 1}) {
    Bytes bankSent = Bank(rig, bank);
    const Bytes& want = bank == 0 ? expected : expectedDisco;
    std::memcpy(bankSent.data(), want.data(), CDeviceController::kKeptVolumeBytes);
    CHECK(bankSent == want);
  }

  REQUIRE(SavePCModeBank(folder.Path(), L"one", image.data()));
  Bytes one(kParamSlotSize, 0);
  REQUIRE(LoadPCModeBank(PCModeFilePath(folder.Path(), L"one"), one.data()) == PCModeRead::kRead);
  CHECK(Carried(one.data()) == expected);
}
