// The "Decelerate" interpolator. Starts fast and slows down: the mirror of the accelerating curve,
// its power set by "factor".
#pragma once
#include "core/SInterpolatorBase.h"

namespace SWUI {

class SDecelerateInterpolator : public SInterpolatorBase {
  SWUI_CLASS_NAME(SInterpolatorBase, L"Decelerate")

 public:
  explicit SDecelerateInterpolator(float factor = 1.0f);

  float GetInterpolation(float t) override;
};

}  // namespace SWUI
