/*
 * Eases progress t so that it starts fast and slows toward 1, by the stored factor.
 */
#include "core/SDecelerateInterpolator.h"

#include <cmath>

namespace SWUI {

SDecelerateInterpolator::SDecelerateInterpolator(float factor)
    : SInterpolatorBase({L"factor", factor}) {}

float SDecelerateInterpolator::GetInterpolation(float t) {
  const float factor = ParamAt(0);
  // A factor of one skips pow for a plain square: t 0.5 gives 0.75.
  if (IsOne(factor)) return 1.0f - (1.0f - t) * (1.0f - t);
  return static_cast<float>(1.0 - std::pow(1.0 - t, 2.0 * factor));
}

}  // namespace SWUI
