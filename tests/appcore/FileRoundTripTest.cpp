// States a processor reports, each read by the controller, saved through every file door (an
// effect file, a PC mode file, a single-bank file), read back through the same door and sent
// again: the processor ends up with the bytes it reported.
#include <doctest/doctest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ControllerRig.h"
#include "EffectFile.h"
#include "HidDevice/DefaultParamImages.h"
#include "HidDevice/ParamDesc.h"
#include "HidDevice/ParamRows.h"
#include "IndependentReading.h"
#include "PCModeFiles.h"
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

// Every row a control sets at the largest value it sets there, its flag bit set; or every row at
// 0 with its flag bit set.
void EveryRow(uint8_t* bank, bool top) {
  for (int row = 0; row < kParamCount; ++row) {
    ParamLimit limit;
    if (GetParamLimit(row, &limit)) Set(bank, row, limit.flagMask | (top ? limit.max : 0));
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
    {"every control at its top, every flag set", [](uint8_t* b) { EveryRow(b, true); }},
    {"every control at 0, every flag set", [](uint8_t* b) { EveryRow(b, false); }},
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
