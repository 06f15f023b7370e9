// The "Cycle" interpolator. Swings as a sine, "cycles" times over the animation.
#pragma once
#include "core/SInterpolatorBase.h"

namespace SWUI {

class SCycleInterpolator : public SInterpolatorBase {
  SWUI_CLASS_NAME(SInterpolatorBase, L"Cycle")

 public:
  explicit SCycleInterpolator(float cycles = 1.0f);

  float GetInterpolation(float t) override;
};

}  // namespace SWUI
