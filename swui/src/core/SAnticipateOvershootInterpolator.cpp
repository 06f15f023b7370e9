/*
 * For a positive strength, eases progress t below 0, then past 1, and ends at 1. The first half is
 * an anticipate curve halved to end at 0.5, and the second is an overshoot curve shifted to end at
 * 1.
 */
#include "core/SAnticipateOvershootInterpolator.h"

namespace SWUI {

SAnticipateOvershootInterpolator::SAnticipateOvershootInterpolator(float tension,
                                                                   float extraTension)
    : SInterpolatorBase({L"tension", tension}, {L"extraTension", extraTension}) {}

float SAnticipateOvershootInterpolator::Anticipate(float x, float s) {
  return x * x * ((s + 1.0f) * x - s);
}

float SAnticipateOvershootInterpolator::Overshoot(float x, float s) {
  return x * x * ((s + 1.0f) * x + s);
}

float SAnticipateOvershootInterpolator::GetInterpolation(float t) {
  // The strength is tension times extraTension, e.g. 2 × 1.5 = 3.
  const float s = ParamAt(0) * ParamAt(1);
  if (t < 0.5f) return 0.5f * Anticipate(t * 2.0f, s);
  return 0.5f * (Overshoot(t * 2.0f - 2.0f, s) + 2.0f);
}

}  // namespace SWUI
