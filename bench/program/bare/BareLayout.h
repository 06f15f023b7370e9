// Where the bare program draws what a hand uses, in client coordinates: the same gestures the
// felt benchmark makes on the program (a page tab clicked, a hover between two buttons, a
// handle dragged, the wheel over a value), at about the program's places. Shared by the bare
// program and the driver that drives it.
#pragma once
#include <windows.h>

namespace bare_layout {

constexpr int kPages = 7;
constexpr int kHandleSize = 18;

inline RECT Tab(int page) {
  const int left = 140 + 97 * page;
  return RECT{left, 100, left + 97, 132};
}
inline RECT Button(int which) {
  const int left = 1040 + 80 * which;
  return RECT{left, 101, left + 76, 127};
}
inline RECT ValueBox() { return RECT{60, 50, 200, 72}; }
inline RECT EqArea() { return RECT{146, 138, 1270, 318}; }
// The handle's rectangle when its centre is at pt.
inline RECT HandleAt(POINT pt) {
  return RECT{pt.x - kHandleSize / 2, pt.y - kHandleSize / 2, pt.x + kHandleSize / 2,
              pt.y + kHandleSize / 2};
}
inline POINT HandleStart() {
  const RECT eq = EqArea();
  return POINT{(eq.left + eq.right) / 2, (eq.top + eq.bottom) / 2};
}
inline POINT Centre(const RECT& rc) {
  return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

}  // namespace bare_layout
