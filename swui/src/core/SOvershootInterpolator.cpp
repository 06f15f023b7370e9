/*
 * Maps progress t to 1 + (t−1)²((tension+1)(t−1)+tension): 0 at t=0 and 1 at t=1. With tension 2
 * and t=0.8 it gives 1.056, past the end.
 */
#include "core/SOvershootInterpolator.h"

namespace SWUI {

SOvershootInterpolator::SOvershootInterpolator(float tension)
    : SInterpolatorBase({L"tension", tension}) {}

float SOvershootInterpolator::GetInterpolation(float t) {
  const float tension = ParamAt(0);
  const float u = t - 1.0f;
  return 1.0f + u * u * ((tension + 1.0f) * u + tension);
}

}  // namespace SWUI
