// Test images a file may bring in: any byte pattern, with every row that has a limit brought
// within it, and every channel filter as a door takes it in (with the x100 range no index above
// 124), so that such an image goes through every door byte for byte.
#pragma once
#include <cstdint>

#include "FilterRule.h"
#include "HidDevice/ParamDesc.h"
#include "ParamControls.h"
#include "ParamLimits.h"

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
