// Pixel arithmetic on lengths that come from outside (attributes, skins, layouts): computed
// wide and saturated at the ends of int, so that no coordinate or length wraps around and no
// rectangle turns inside out.
#pragma once
#include <windows.h>

namespace SWUI {

// The value, or the end of int it passes.
int SaturateToInt(long long value);
// a + b, or the end of int it passes.
inline int SaturatedSum(long long a, long long b) { return SaturateToInt(a + b); }
// The value truncated toward zero, or the end of int it passes; NaN is 0.
int TruncateToInt(double value);

// A rectangle less an inset on each side: a margin, a padding, an edit's inset, the space a
// layout keeps free round a child. The result lies within the rectangle: an inset below 0 takes
// nothing off, and insets larger than the rectangle leave it empty (at the far edge when the
// near inset alone passes it, else where the near inset ends).
RECT ShrinkRect(const RECT& rc, const RECT& inset);
// The length that, less the two insets of one axis as ShrinkRect takes them, leaves length: the
// desired size of an element round its content. Insets below 0 count as 0.
int AddInsets(int length, LONG nearInset, LONG farInset);

}  // namespace SWUI
