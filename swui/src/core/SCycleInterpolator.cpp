/*
 * Maps progress t to the sine of t times twice the single stored parameter, cycles, times kPi, so
 * the result swings between -1 and 1.
 */
#include "core/SCycleInterpolator.h"

#include <cmath>

namespace SWUI {

SCycleInterpolator::SCycleInterpolator(float cycles) : SInterpolatorBase({L"cycles", cycles}) {}

float SCycleInterpolator::GetInterpolation(float t) {
  return static_cast<float>(std::sin(2.0f * ParamAt(0) * kPi * t));
}

}  // namespace SWUI
