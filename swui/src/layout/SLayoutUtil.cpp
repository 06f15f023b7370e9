/*
 * Shared helpers that map an orientation onto the width and height axes and parse size text into
 * SLayoutSize values.
 */
#include "layout/SLayoutUtil.h"

#include "base/SArray.h"
#include "res.mgr/SNamedValueGetters.h"

namespace SWUI {

// Every value besides Horz, Vert and Any falls to the default, Both included, and needs both axes.
bool TestAxes(ORIENTATION orientation, bool horz, bool vert) {
  switch (orientation) {
    case Horz:
      return horz;
    case Vert:
      return vert;
    case Any:
      return horz || vert;
    default:
      return horz && vert;
  }
}

void SetAxes(ORIENTATION orientation, const SLayoutSize& value, SLayoutSize& width,
             SLayoutSize& height) {
  if (orientation == Horz || orientation == Both) width = value;
  if (orientation == Vert || orientation == Both) height = value;
}

SLayoutSize ParseLayoutSize(const SStringW& value, bool acceptFull) {
  SLayoutSize size;
  // Keywords are compared ignoring case. "full" counts only with acceptFull; otherwise it goes on
  // to GetNamedDimension like any other text.
  if (value.CompareNoCase(L"matchParent") == 0 || (acceptFull && value.CompareNoCase(L"full") == 0)) {
    size.SetMatchParent();
  } else if (value.CompareNoCase(L"wrapContent") == 0) {
    size.SetWrapContent();
  } else {
    size = GetNamedDimension(value);
  }
  return size;
}

HRESULT ParseLayoutSizePair(const SStringW& value, bool acceptFull, SLayoutSize& width,
                            SLayoutSize& height) {
  SArray<SStringW> parts;
  // On any count other than two, neither output is assigned.
  if (SplitString(value, L',', parts) != 2) return E_FAIL;
  width = ParseLayoutSize(parts[0], acceptFull);
  height = ParseLayoutSize(parts[1], acceptFull);
  return S_OK;
}

}  // namespace SWUI
