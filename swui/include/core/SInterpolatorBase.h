// The common base of the interpolators: reference counting, the object model, the class name
// "interpolator_base" that every interpolator also answers, and the curve's parameters, each set
// by a float attribute of its own name.
#pragma once
#include "core/IInterpolator.h"
#include "base/SObjectImpl.h"
#include "base/TObjRefImpl.h"

namespace SWUI {

class SInterpolatorBase : public TObjRefImpl<SObjectImpl<IInterpolator>> {
  SWUI_CLASS_NAME_EX(SObjectImpl<IInterpolator>, L"interpolator_base", OBJ_TYPE_INTERPOLATOR)

 public:
  // pi as the nearest 32-bit float, as the curves use it.
  static constexpr float kPi = 3.1415925f;

  // Whether a factor counts as 1 (within 1e-8).
  static bool IsOne(float factor);

  // A parameter of the curve by its name (any case), read as a float: AfterAttribute's result
  // for S_FALSE; E_INVALIDARG, the parameter unchanged, when the value is no number.
  HRESULT SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) override;
  using SObjectImpl<IInterpolator>::SetAttribute;

 protected:
  // A parameter of a curve: the attribute that sets it and its value.
  struct Param {
    LPCWSTR name;
    float value;
  };

  SInterpolatorBase() = default;
  // A curve with one parameter or two, answered by ParamAt(0) and ParamAt(1).
  explicit SInterpolatorBase(Param first, Param second = Param{nullptr, 0.0f});

  float ParamAt(int index) const { return m_params[index].value; }

 private:
  Param m_params[2] = {};
  int m_paramCount = 0;
};

}  // namespace SWUI
