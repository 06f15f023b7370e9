/*
 * Keeps one or two named float parameters for an interpolator: an attribute whose name matches one
 * is parsed into that parameter, and any other name goes to the base object.
 */
#include "core/SInterpolatorBase.h"

#include <cmath>

#include "core/SAttrParse.h"

namespace SWUI {

SInterpolatorBase::SInterpolatorBase(Param first, Param second)
    : m_params{first, second}, m_paramCount(second.name != nullptr ? 2 : 1) {}

bool SInterpolatorBase::IsOne(float factor) { return std::fabs(factor - 1.0) < 1e-8; }

HRESULT SInterpolatorBase::SetAttribute(const SStringW& name, const SStringW& value,
                                        BOOL bLoading) {
  for (int i = 0; i < m_paramCount; ++i) {
    if (!SAttrParse::IsName(name, m_params[i].name)) continue;
    if (!SAttrParse::Float(value, &m_params[i].value)) return E_INVALIDARG;
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  return SObjectImpl<IInterpolator>::SetAttribute(name, value, bLoading);
}

}  // namespace SWUI
