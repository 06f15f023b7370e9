/*
 * Parses the attributes of one linear-layout child: its weight, its gravity across the axis and
 * the extends kept free round it inside its slot. Width, height and size go to SLayoutParamBase.
 * Clear puts size, weight and gravity back to their starting state.
 */
#include "layout/SLinearLayoutParam.h"

#include "base/SArray.h"
#include "core/SAttrParse.h"
#include "layout/SLayoutUtil.h"
#include "res.mgr/SNamedValueGetters.h"

namespace SWUI {

// The comparison is exact and case-sensitive. On an unknown word gravity is not assigned and false
// is returned.
bool SLinearLayoutParam::ParseGravity(const SStringW& value, int& gravity) {
  if (value == L"left" || value == L"top") {
    gravity = GravityStart;
  } else if (value == L"center") {
    gravity = GravityCenter;
  } else if (value == L"right" || value == L"bottom") {
    gravity = GravityEnd;
  } else {
    return false;
  }
  return true;
}

// "4" sets all four sides to 4, and "1,2,3,4" gives left 1, top 2, right 3 and bottom 4. Any other
// count of parts returns E_INVALIDARG with no extend changed.
HRESULT SLinearLayoutParam::ParseExtend(const SStringW& value) {
  SArray<SStringW> parts;
  const size_t count = SplitString(value, L',', parts);
  if (count == 1) {
    const SLayoutSize all = GetNamedDimension(parts[0]);
    m_data.extend_left = m_data.extend_top = m_data.extend_right = m_data.extend_bottom = all;
    return S_OK;
  }
  if (count != 4) return E_INVALIDARG;
  m_data.extend_left = GetNamedDimension(parts[0]);
  m_data.extend_top = GetNamedDimension(parts[1]);
  m_data.extend_right = GetNamedDimension(parts[2]);
  m_data.extend_bottom = GetNamedDimension(parts[3]);
  return S_OK;
}

HRESULT SLinearLayoutParam::SetAttribute(const SStringW& name, const SStringW& value,
                                         BOOL bLoading) {
  using P = SAttrParse;
  if (P::IsName(name, L"weight")) {
    // Text that does not parse as a number reports E_INVALIDARG.
    return P::Float(value, &m_data.weight) ? S_FALSE : E_INVALIDARG;
  }
  if (P::IsName(name, L"layout_gravity")) {
    return ParseGravity(value, m_data.gravity) ? S_FALSE : E_FAIL;
  }
  if (P::IsName(name, L"extend")) return ParseExtend(value);
  // Member pointers let one loop handle the four single-side names instead of four branches.
  struct NamedExtend {
    const wchar_t* name;
    SLayoutSize SLinearLayoutParamStruct::*field;
  };
  static const NamedExtend kExtends[] = {
      {L"extend_left", &SLinearLayoutParamStruct::extend_left},
      {L"extend_top", &SLinearLayoutParamStruct::extend_top},
      {L"extend_right", &SLinearLayoutParamStruct::extend_right},
      {L"extend_bottom", &SLinearLayoutParamStruct::extend_bottom}};
  for (const NamedExtend& extend : kExtends) {
    if (P::IsName(name, extend.name)) {
      m_data.*extend.field = GetNamedDimension(value);
      return S_FALSE;
    }
  }
  // Width, height, size and every other name go to the base class.
  return SLayoutParamBase::SetAttribute(name, value, bLoading);
}

// Both sizes go back to wrap content, and the child keeps no weight. With GravityUnset, the
// layout's own gravity applies to it.
void SLinearLayoutParam::Clear() {
  m_data.width.SetWrapContent();
  m_data.height.SetWrapContent();
  m_data.weight = 0.0f;
  m_data.gravity = GravityUnset;
}

}  // namespace SWUI
