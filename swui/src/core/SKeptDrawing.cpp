#include "core/SKeptDrawing.h"

#include "RenderFactoryUtil.h"
#include "core/SWindow.h"

namespace SWUI {

bool SKeptDrawing::Fit(const RECT& rcRoot, bool resized) {
  return RenderFactoryUtil::FitSurface(m_surface, rcRoot, resized);
}

void SKeptDrawing::Reset() {
  m_surface.Reset();
  m_records.clear();
  m_fresh.clear();
}

void SKeptDrawing::BeginPaint(const RECT& whole) {
  m_whole = whole;
  m_fresh.clear();
}

bool SKeptDrawing::UnderFresh(const RECT& shown) const {
  for (const RECT& fresh : m_fresh) {
    RECT common;
    if (IntersectRect(&common, &fresh, &shown)) return true;
  }
  return false;
}

bool SKeptDrawing::Copy(SWindow* leaf, IRenderTarget* pRT, Look* look) {
  look->shown = leaf->GetVisibleRect();
  look->state = leaf->GetState() & ~DWORD(WndState_Hover);
  look->focused = leaf->IsFocused() != FALSE;
  look->font = pRT->GetCurrentObject(OT_FONT);
  look->textColor = pRT->GetTextColor();
  look->forgets = m_forgets;
  if (m_surface == nullptr || IsRectEmpty(&look->shown)) return false;
  const auto found = m_records.find(leaf->GetSwnd());
  if (found == m_records.end()) return false;
  const Look& kept = found->second;
  if (!EqualRect(&kept.shown, &look->shown) || kept.state != look->state ||
      kept.focused != look->focused || kept.font != look->font ||
      kept.textColor != look->textColor || UnderFresh(look->shown)) {
    return false;
  }
  pRT->BitBlt(&look->shown, m_surface, look->shown.left, look->shown.top, SRCCOPY);
  return true;
}

void SKeptDrawing::Drawn(SWindow* leaf, IRenderTarget* pRT, const Look& look) {
  RECT painted;
  pRT->GetClipBox(&painted);
  RECT fresh;
  if (IntersectRect(&fresh, &painted, &look.shown)) m_fresh.push_back(fresh);
  RECT within;
  const bool whole = m_surface != nullptr && !IsRectEmpty(&look.shown) &&
                     IntersectRect(&within, &look.shown, &m_whole) &&
                     EqualRect(&within, &look.shown) && look.forgets == m_forgets;
  if (!whole) {
    m_records.erase(leaf->GetSwnd());
    return;
  }
  m_surface->BitBlt(&look.shown, pRT, look.shown.left, look.shown.top, SRCCOPY);
  m_records[leaf->GetSwnd()] = look;
}

void SKeptDrawing::Forget(SwndHandle swnd) {
  ++m_forgets;
  m_records.erase(swnd);
}

}  // namespace SWUI
