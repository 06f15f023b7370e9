/*
 * Parses the attributes of one grid child: its column and row spans, its own gravity on each axis
 * and its column and row weights. Any other name goes to SLayoutParamBase, which handles width,
 * height and size.
 */
#include "layout/SGridLayoutParam.h"

#include <algorithm>

#include "core/SAttrParse.h"
#include "layout/SGridLayout.h"
#include "layout/SLayoutUtil.h"

namespace SWUI {

// Matches the six words ignoring case. "left" and "top" both give start, and "right" and "bottom"
// both give end, so one table serves either axis. Any other text gives GridGravityUnset, and the
// grid layout then uses its own gravity for that axis.
int SGridLayoutParam::ParseGravity(const SStringW& value) {
  struct Word {
    const wchar_t* word;
    int gravity;
  };
  static const Word kWords[] = {{L"left", GridGravityStart},   {L"top", GridGravityStart},
                                {L"center", GridGravityCenter}, {L"right", GridGravityEnd},
                                {L"bottom", GridGravityEnd},    {L"fill", GridGravityFill}};
  for (const Word& w : kWords) {
    if (value.CompareNoCase(w.word) == 0) return w.gravity;
  }
  return GridGravityUnset;
}

HRESULT SGridLayoutParam::SetAttribute(const SStringW& name, const SStringW& value,
                                       BOOL bLoading) {
  using P = SAttrParse;
  // A span below one would leave the child no cell; one beyond the count cap could never fit.
  const auto span = [&value] {
    // For example, "0" or "-3" becomes 1, and a count past kMaxCount becomes kMaxCount.
    return std::min(std::max(P::Int(value), 1), SGridLayout::kMaxCount);
  };
  if (P::IsName(name, L"columnSpan")) {
    m_data.nColSpan = span();
  } else if (P::IsName(name, L"rowSpan")) {
    m_data.nRowSpan = span();
  } else if (P::IsName(name, L"layout_xGravity")) {
    m_data.layoutGravityX = ParseGravity(value);
  } else if (P::IsName(name, L"layout_yGravity")) {
    m_data.layoutGravityY = ParseGravity(value);
  } else if (P::IsName(name, L"columnWeight")) {
    // Text that does not parse as a number reports E_INVALIDARG rather than passing the name on to
    // the base class.
    if (!P::Float(value, &m_data.fColWeight)) return E_INVALIDARG;
  } else if (P::IsName(name, L"rowWeight")) {
    if (!P::Float(value, &m_data.fRowWeight)) return E_INVALIDARG;
  } else {
    // Names the base class does not know either end as E_NOTIMPL.
    return SLayoutParamBase::SetAttribute(name, value, bLoading);
  }
  return S_OK;
}

}  // namespace SWUI
