/*
 * Acts as the root window of a host container. Class checks and class name, XML setup, client
 * area, layout, painting around children, language and scale changes are all forwarded to m_owner.
 * Only HoldableParts is decided here, from the object's exact type.
 */
#include "core/SRootWindow.h"

#include <typeinfo>

#include "core/SwndContainerImpl.h"

namespace SWUI {

// Matching follows the host's root class name, not a fixed name.
BOOL SRootWindow::IsClass(LPCWSTR className) const { return m_owner->IsRootClass(className); }

LPCWSTR SRootWindow::GetObjectClass() const { return m_owner->RootClassName(); }

BYTE SRootWindow::HoldableParts() const {
  // The class name is the host's, shared by any root derived from this one: the type decides.
  return typeid(*this) == typeid(SRootWindow) ? BYTE{kHeldWhole} : BYTE{kHeldNone};
}

BOOL SRootWindow::InitFromXml(pugi::xml_node xmlNode) {
  return m_owner->OnRootInitFromXml(xmlNode);
}

void SRootWindow::GetClientRect(LPRECT prect) const { m_owner->GetRootClientRect(prect); }

void SRootWindow::RequestRelayout(SWindow* pSource, BOOL bSourceResizable) {
  m_owner->OnRootRequestRelayout(pSource, bSourceResizable);
}

void SRootWindow::UpdateLayout() { m_owner->OnRootUpdateLayout(); }

void SRootWindow::BeforePaint(IRenderTarget* pRT, SPainter& painter) {
  m_owner->OnRootBeforePaint(pRT, painter);
}

void SRootWindow::AfterPaint(IRenderTarget* pRT, SPainter& painter) {
  m_owner->OnRootAfterPaint(pRT, painter);
}

BOOL SRootWindow::OnLanguageChanged() { return m_owner->OnRootLanguageChanged(); }

void SRootWindow::OnScaleChanged(int scale) { m_owner->OnRootScaleChanged(scale); }

}  // namespace SWUI
