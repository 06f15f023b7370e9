// An opaque cell of a bitmap stretched over a large destination the way the platform's
// nearest-pixel stretch leaves it, in two cheap steps instead of one stretch of every
// destination pixel: the platform stretches the cell across only (to the destination's width,
// at the cell's height), and says which of the cell's rows each destination row takes (a
// column of row numbers stretched down); the rows are then copied into place.
#pragma once
#include <windows.h>

#include "SGdiScratchSurface.h"

namespace SWUI {

class SNearestStretch {
 public:
  // The cell of the bitmap in src stretched to width x height: its rows across (Rows,
  // Stride pixels apart) and the row each destination row takes (RowOf). False when the
  // surfaces for them cannot be made.
  bool Prepare(HDC src, const RECT& cell, int width, int height);
  const DWORD* Rows() const { return rows_.Bits(); }
  int Stride() const { return rows_.Stride(); }
  // Which row of Rows the destination's row y (from its top) takes: RowOf()[y * RowStep()].
  const DWORD* RowOf() const { return map_.Bits() + 1; }
  int RowStep() const { return map_.Stride(); }
  // Copies src's cell over out in dst at the nearest source pixel, as the blend stretches.
  static bool Stretch(HDC dst, const RECT& out, HDC src, const RECT& cell);
  // Gives the surfaces back: a target that stretched once holds nothing for it after.
  void Free() {
    rows_.Free();
    map_.Free();
  }

 private:
  // Rows: the cell stretched across. Map: column 0 the cell's row numbers, column 1 the same
  // stretched down to the destination's height.
  SGdiScratchSurface rows_;
  SGdiScratchSurface map_;
};

}  // namespace SWUI
