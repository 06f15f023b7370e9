#include "control/SHimetric.h"

namespace SWUI {

SIZE SHimetric::WindowDpi(HWND hwnd) {
  HDC dc = GetDC(hwnd);
  const SIZE dpi = DcDpi(dc);
  if (dc != nullptr) ReleaseDC(hwnd, dc);
  return dpi;
}

SIZE SHimetric::DcDpi(HDC dc) {
  SIZE dpi = {96, 96};
  if (dc == nullptr) return dpi;
  const int x = GetDeviceCaps(dc, LOGPIXELSX);
  const int y = GetDeviceCaps(dc, LOGPIXELSY);
  if (x > 0) dpi.cx = x;
  if (y > 0) dpi.cy = y;
  return dpi;
}

}  // namespace SWUI
