/*
 * Holds the width and height that every layout parameter shares. It answers and sets them per
 * orientation through TestAxes and SetAxes, so the shared helpers decide what Any and Both mean.
 */
#include "layout/SLayoutParamBase.h"

#include "core/SAttrParse.h"
#include "layout/SLayoutUtil.h"

namespace SWUI {

HRESULT SLayoutParamBase::SetAttribute(const SStringW& name, const SStringW& value, BOOL) {
  using P = SAttrParse;
  if (P::IsName(name, L"width")) {
    // With m_acceptFull set, "full" is taken as match parent as well.
    Width() = ParseLayoutSize(value, m_acceptFull);
    return S_OK;
  }
  if (P::IsName(name, L"height")) {
    Height() = ParseLayoutSize(value, m_acceptFull);
    return S_OK;
  }
  // Takes "w,h". Text that does not split into exactly two parts gives E_FAIL and leaves both
  // sizes as they were.
  if (P::IsName(name, L"size")) return ParseLayoutSizePair(value, m_acceptFull, Width(), Height());
  return E_NOTIMPL;
}

bool SLayoutParamBase::IsMatchParent(ORIENTATION orientation) const {
  // Any is true when either axis matches. Both, and any other value besides Horz and Vert, needs
  // both axes to match.
  return TestAxes(orientation, Width().IsMatchParent(), Height().IsMatchParent());
}

bool SLayoutParamBase::IsWrapContent(ORIENTATION orientation) const {
  return TestAxes(orientation, Width().IsWrapContent(), Height().IsWrapContent());
}

bool SLayoutParamBase::IsSpecifiedSize(ORIENTATION orientation) const {
  return TestAxes(orientation, Width().IsSpecifiedSize(), Height().IsSpecifiedSize());
}

SLayoutSize SLayoutParamBase::GetSpecifiedSize(ORIENTATION orientation) const {
  if (orientation == Horz) return Width();
  if (orientation == Vert) return Height();
  // An orientation that is neither Horz nor Vert gets a zero pixel size.
  return SLayoutSize(0.0f, px);
}

void SLayoutParamBase::SetMatchParent(ORIENTATION orientation) {
  // Both sets both axes. Any sets neither, because SetAxes tests only for Horz, Vert and Both.
  SetAxes(orientation, SLayoutSize(SLayoutSize::kMatchParent, px), Width(), Height());
}

void SLayoutParamBase::SetWrapContent(ORIENTATION orientation) {
  SetAxes(orientation, SLayoutSize(SLayoutSize::kWrapContent, px), Width(), Height());
}

void SLayoutParamBase::SetSpecifiedSize(ORIENTATION orientation, const SLayoutSize& size) {
  SetAxes(orientation, size, Width(), Height());
}

}  // namespace SWUI
