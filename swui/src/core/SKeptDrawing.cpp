#include "core/SKeptDrawing.h"

namespace SWUI {

bool SKeptDrawing::Matches(const Look& look) const {
  return m_kept && look.ground != 0 && look.ground == m_look.ground &&
         EqualRect(&look.rc, &m_look.rc) && EqualRect(&look.shown, &m_look.shown) &&
         look.state == m_look.state &&
         look.focused == m_look.focused && look.font == m_look.font &&
         look.textColor == m_look.textColor;
}

void SKeptDrawing::Keep(const Look& look, UINT forgetsBefore) {
  if (forgetsBefore != m_forgets) return;
  m_look = look;
  m_kept = look.ground != 0;
}

}  // namespace SWUI
