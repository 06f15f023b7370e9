// The "Anticipate" interpolator. First moves backwards, then forwards to the end; "tension"
// sets how far back.
#pragma once
#include "core/SInterpolatorBase.h"

namespace SWUI {

class SAnticipateInterpolator : public SInterpolatorBase {
  SWUI_CLASS_NAME(SInterpolatorBase, L"Anticipate")

 public:
  explicit SAnticipateInterpolator(float tension = 2.0f);

  float GetInterpolation(float t) override;
};

}  // namespace SWUI
