#include "control/SHimetric.h"

#include <atomic>

namespace SWUI {

SIZE SHimetric::ScreenDpi() {
  // The system's resolution stays what it was at the process's start (a program that does not
  // follow per-monitor changes keeps it for its life): asked once, then known. Each edit asks
  // at its creation and at every layout, and each context made costs under the X11 driver.
  static std::atomic<DWORD> known{0};
  const DWORD asked = known.load(std::memory_order_relaxed);
  if (asked != 0) return SIZE{LOWORD(asked), HIWORD(asked)};
  SIZE dpi = {96, 96};
  HDC dc = CreateCompatibleDC(nullptr);
  if (dc == nullptr) return dpi;  // not known yet: asked again next time
  const int x = GetDeviceCaps(dc, LOGPIXELSX);
  const int y = GetDeviceCaps(dc, LOGPIXELSY);
  DeleteDC(dc);
  if (x > 0 && x <= 0xFFFF) dpi.cx = x;
  if (y > 0 && y <= 0xFFFF) dpi.cy = y;
  known.store(MAKELONG(dpi.cx, dpi.cy), std::memory_order_relaxed);
  return dpi;
}

}  // namespace SWUI
