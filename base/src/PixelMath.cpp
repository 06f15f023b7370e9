/*
 * Clamps wide or floating-point values into int and trims rectangles by insets; ShrinkRect applies
 * ShrinkSpan to each axis in turn.
 */
#include "base/PixelMath.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace SWUI {

namespace {

// One axis of ShrinkRect: near and far edges, and the insets at each.
void ShrinkSpan(LONG& nearEdge, LONG& farEdge, LONG nearInset, LONG farInset) {
  // A reversed span counts as zero long, so its near edge stays put and no inset takes anything.
  const long long extent = std::max<long long>(static_cast<long long>(farEdge) - nearEdge, 0);
  auto taken = [extent](LONG inset) {
    return std::min<long long>(std::max<long long>(inset, 0), extent);
  };
  const long long newNear = nearEdge + taken(nearInset);
  // The far edge never passes the near one: on 0..10 with insets 4 and 8, near becomes 4 and far
  // max(2,4)=4, an empty span.
  const long long newFar = std::max<long long>(farEdge - taken(farInset), newNear);
  nearEdge = static_cast<LONG>(newNear);
  farEdge = static_cast<LONG>(newFar);
}

}  // namespace

int SaturateToInt(long long value) {
  return static_cast<int>(std::min<long long>(std::max<long long>(value, INT_MIN), INT_MAX));
}

int TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0) return INT_MAX;
  // Anything above -2147483649 truncates toward zero to at least INT_MIN, so only smaller values
  // saturate.
  if (value <= -2147483649.0) return INT_MIN;
  return static_cast<int>(value);
}

int AddInsets(int length, LONG nearInset, LONG farInset) {
  return SaturateToInt(static_cast<long long>(length) + std::max<LONG>(nearInset, 0) +
                       std::max<LONG>(farInset, 0));
}

RECT ShrinkRect(const RECT& rc, const RECT& inset) {
  RECT out = rc;
  ShrinkSpan(out.left, out.right, inset.left, inset.right);
  ShrinkSpan(out.top, out.bottom, inset.top, inset.bottom);
  return out;
}

}  // namespace SWUI
