/*
 * Routes attributes through the layer's own name table and paints only after a view has been set.
 */
#include "controls/ZuCarLayer.h"

#include <utility>

#include "core/SAttrParse.h"
#include "res.mgr/SNamedValueGetters.h"

using namespace SWUI;

ZuCarLayer::ZuCarLayer(std::vector<Attr> attrs) : attrs_(std::move(attrs)) {}

HRESULT ZuCarLayer::HandleAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  for (const Attr& attr : attrs_) {
    if (!SAttrParse::IsName(name, attr.name)) continue;
    // A colour entry has a null width pointer, so it is parsed as a colour; any other entry writes
    // an integer through its width.
    if (attr.color != nullptr) return ParseNamedColor(value, attr.color);
    *attr.width = SAttrParse::Int(value);
    return S_OK;
  }
  return SWindow::HandleAttribute(name, value, bLoading);
}

void ZuCarLayer::OnPaint(IRenderTarget* pRT) {
  if (car_ != nullptr) Draw(pRT, *car_);
}
