/*
 * Makes the two parts of a nearest-pixel stretch with GDI: the cell stretched across into rows_,
 * and a column of row numbers stretched down into map_. Prepare fills both, and then checks every
 * number against the cell's height.
 */
#include "SNearestStretch.h"

#include <algorithm>

namespace SWUI {

bool SNearestStretch::Stretch(HDC dst, const RECT& out, HDC src, const RECT& cell) {
  // COLORONCOLOR drops pixels instead of averaging them, so each value is copied unchanged; the
  // caller's mode is restored.
  const int oldMode = ::SetStretchBltMode(dst, COLORONCOLOR);
  const BOOL ok = ::StretchBlt(dst, out.left, out.top, out.right - out.left, out.bottom - out.top,
                               src, cell.left, cell.top, cell.right - cell.left,
                               cell.bottom - cell.top, SRCCOPY);
  if (oldMode != 0) ::SetStretchBltMode(dst, oldMode);
  return ok != FALSE;
}

bool SNearestStretch::Prepare(HDC src, const RECT& cell, int width, int height) {
  const int sw = cell.right - cell.left;
  const int sh = cell.bottom - cell.top;
  if (sw <= 0 || sh <= 0 || width <= 0 || height <= 0) return false;
  if (!rows_.Reserve(width, sh) || !map_.Reserve(2, std::max(sh, height))) return false;
  if (!Stretch(rows_.GetDC(), RECT{0, 0, width, sh}, src, cell)) return false;
  DWORD* map = map_.Bits();
  const int stride = map_.Stride();
  // Column 0 holds 0 to sh-1 as pixel values; the stretch copies them into column 1, so with sh 2
  // and height 4 each destination row gets row 0 or 1.
  for (int row = 0; row < sh; ++row) map[row * stride] = static_cast<DWORD>(row);
  if (!Stretch(map_.GetDC(), RECT{1, 0, 2, height}, map_.GetDC(), RECT{0, 0, 1, sh})) {
    return false;
  }
  // The platform's drawing must land before its pixels are read.
  GdiFlush();
  for (int y = 0; y < height; ++y) {
    // Any row number outside the cell refuses the whole stretch.
    if (RowOf()[y * RowStep()] >= static_cast<DWORD>(sh)) return false;
  }
  return true;
}

}  // namespace SWUI
