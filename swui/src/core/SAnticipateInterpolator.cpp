/*
 * Maps progress t to t²((tension + 1)t − tension), which dips below 0 early for a positive tension
 * and is exactly 1 at t = 1.
 */
#include "core/SAnticipateInterpolator.h"

namespace SWUI {

SAnticipateInterpolator::SAnticipateInterpolator(float tension)
    : SInterpolatorBase({L"tension", tension}) {}

float SAnticipateInterpolator::GetInterpolation(float t) {
  const float tension = ParamAt(0);
  return t * t * ((tension + 1.0f) * t - tension);
}

}  // namespace SWUI
