#include "SNearestStretch.h"

#include <algorithm>

namespace SWUI {

namespace {

// Copies src's area into dst's at the nearest source pixel, as the blend stretches.
bool StretchNearest(HDC dst, int x, int y, int w, int h, HDC src, int xs, int ys, int ws,
                    int hs) {
  const int oldMode = ::SetStretchBltMode(dst, COLORONCOLOR);
  const BOOL ok = ::StretchBlt(dst, x, y, w, h, src, xs, ys, ws, hs, SRCCOPY);
  if (oldMode != 0) ::SetStretchBltMode(dst, oldMode);
  return ok != FALSE;
}

}  // namespace

bool SNearestStretch::Prepare(HDC src, const RECT& cell, int width, int height) {
  const int sw = cell.right - cell.left;
  const int sh = cell.bottom - cell.top;
  if (sw <= 0 || sh <= 0 || width <= 0 || height <= 0) return false;
  if (!rows_.Reserve(width, sh) || !map_.Reserve(2, std::max(sh, height))) return false;
  if (!StretchNearest(rows_.GetDC(), 0, 0, width, sh, src, cell.left, cell.top, sw, sh)) {
    return false;
  }
  DWORD* map = map_.Bits();
  const int stride = map_.Stride();
  for (int row = 0; row < sh; ++row) map[row * stride] = static_cast<DWORD>(row);
  if (!StretchNearest(map_.GetDC(), 1, 0, 1, height, map_.GetDC(), 0, 0, 1, sh)) return false;
  // The platform's drawing must land before its pixels are read.
  GdiFlush();
  for (int y = 0; y < height; ++y) {
    if (RowOf()[y * RowStep()] >= static_cast<DWORD>(sh)) return false;
  }
  return true;
}

}  // namespace SWUI
