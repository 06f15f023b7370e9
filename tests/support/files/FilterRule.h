// The file doors' one rewrite of a value, as the pages state it, for the tests that hold what a
// door took in against an independent reading of the file: with the x100 range (Multiple 2) a
// channel filter's frequency index above 123 comes in as 124, in every filter block, both sides.
// Header only: its includer links the device layer.
#pragma once
#include <cstdint>

#include "HidDevice/CDeviceController.h"
#include "HidDevice/ParamDesc.h"

inline void TakeX100Tops(uint8_t* image) {
  for (int channel = 0; channel < CDeviceController::kChannelCount; ++channel) {
    for (bool lowPass : {false, true}) {
      int left = -1, right = -1;
      CDeviceController::GetChannelFilterRows(channel, lowPass, &left, &right);
      for (int block : {left, right}) {
        // The block's rows: type, frequency, Multiple, Q.
        if (block >= 0 && GetParam(image, block + 2) == 2 && GetParam(image, block + 1) > 123) {
          SetImageParam(image, block + 1, 124);
        }
      }
    }
  }
}
