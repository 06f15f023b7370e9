// Test images a file may bring in: any byte pattern, with every row that has a limit brought
// within it, and every channel filter as a door takes it in (with the x100 range no index above
// 124), so that such an image goes through every door byte for byte.
#pragma once
#include <cstdint>

#include "HidDevice/CDeviceController.h"
#include "HidDevice/ParamDesc.h"
#include "ParamControls.h"
#include "ParamLimits.h"

// The doors' rule for the channel filters, as the pages state it: with the x100 range (Multiple
// 2) a frequency index above 123 is 124. Every filter block, both sides.
inline void TakeX100Tops(uint8_t* image) {
  for (int channel = 0; channel < CDeviceController::kChannelCount; ++channel) {
    for (bool lowPass : {false, true}) {
      int left = -1, right = -1;
      CDeviceController::GetChannelFilterRows(channel, lowPass, &left, &right);
      for (int block : {left, right}) {
        if (block >= 0 && GetParam(image, block + 2) == 2 && GetParam(image, block + 1) > 123) {
          SetImageParam(image, block + 1, 124);
        }
      }
    }
  }
}

inline void MakeAccepted(uint8_t* image, int bytes) {
  for (int row = 0; row < kParamCount; ++row) {
    uint16_t max = 0;
    const ParamDesc& d = g_ParamDesc[row];
    if (d.offset + d.bytes > bytes || !GetParamLimit(row, &max)) continue;
    const uint16_t flag = ParamFlagMask(row);
    const uint16_t value = GetParam(image, row);
    const uint16_t below = static_cast<uint16_t>((value & ~flag) % (max + 1));
    SetImageParam(image, row, static_cast<uint16_t>((value & flag) | below));
  }
  TakeX100Tops(image);
}
