// Pixels and HIMETRIC (hundredths of a millimetre), the unit in which OLE objects (the text
// services, hosted ActiveX controls) take their extents, at a device's resolution.
#pragma once
#include <windows.h>

namespace SWUI {

class SHimetric {
 public:
  // LOGPIXELSX and LOGPIXELSY of the screen, which every device context of the program shares
  // (a window's as a memory one's); an axis that cannot be asked is 96. Asked of a memory
  // context: the screen's or a window's own costs a round trip to the window manager. Asked
  // once: the system's resolution does not change while the program runs.
  static SIZE ScreenDpi();
  // Pixels × 2540 / dpi, rounded (MulDiv).
  static LONG FromPixels(int pixels, int dpi) { return MulDiv(pixels, 2540, dpi); }
};

}  // namespace SWUI
