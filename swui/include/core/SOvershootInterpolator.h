// The "Overshoot" interpolator. Moves past the end and comes back to it; "tension" sets how
// far past.
#pragma once
#include "core/SInterpolatorBase.h"

namespace SWUI {

class SOvershootInterpolator : public SInterpolatorBase {
  SWUI_CLASS_NAME(SInterpolatorBase, L"Overshoot")

 public:
  explicit SOvershootInterpolator(float tension = 2.0f);

  float GetInterpolation(float t) override;
};

}  // namespace SWUI
