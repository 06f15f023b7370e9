/*
 * Root window of an item panel. It registers the item events the panel fires and paints the item
 * background from a normal, hover or selected colour unless a background skin is set. Before
 * painting it selects the style's font and text colour. Hit tests never return the root itself.
 * Tooltips are computed in item coordinates and returned in the view's. Showing, hiding and
 * destroying the root update the panel's timeline registration.
 */
#include "control/SItemPanelRoot.h"

#include "control/EventItemPanelClick.h"
#include "control/EventItemPanelDbclick.h"
#include "control/EventItemPanelHover.h"
#include "control/EventItemPanelLeave.h"
#include "control/EventItemPanelRclick.h"
#include "control/SItemPanel.h"
#include "core/SAttrParse.h"
#include "core/SFontPool.h"
#include "res.mgr/SNamedValueGetters.h"

namespace SWUI {

// The root has no parent window. The item events are added here so that the panel's FireEvent
// calls on this root find them.
SItemPanelRoot::SItemPanelRoot(SItemPanel* panel) : SRootWindow(nullptr), m_panel(panel) {
  GetEventSet()->AddEvent<EventItemPanelClick>();
  GetEventSet()->AddEvent<EventItemPanelDbclick>();
  GetEventSet()->AddEvent<EventItemPanelRclick>();
  GetEventSet()->AddEvent<EventItemPanelHover>();
  GetEventSet()->AddEvent<EventItemPanelLeave>();
}

SItemPanel* SItemPanelRoot::PanelOf(SWindow* wnd) {
  // dynamic_cast returns nullptr for any window that is not an item panel root, so callers get
  // nullptr rather than a wrong panel.
  SItemPanelRoot* root = dynamic_cast<SItemPanelRoot*>(wnd);
  return root != nullptr ? root->m_panel : nullptr;
}

// ---- colours -----------------------------------------------------------------------------

void SItemPanelRoot::SetColors(COLORREF crNormal, COLORREF crSelected) {
  m_crNormal = crNormal;
  m_crSelected = crSelected;
}

COLORREF SItemPanelRoot::GetStateBkgnd() const {
  // Selected wins over hover, so a checked, hovered item shows the selected colour. Either colour
  // is skipped when it is CR_INVALID, falling through to the normal colour.
  if ((m_dwState & WndState_Check) && m_crSelected != CR_INVALID) return m_crSelected;
  if ((m_dwState & WndState_Hover) && m_crHover != CR_INVALID) return m_crHover;
  return m_crNormal;
}

void SItemPanelRoot::SetBkgndSkin(ISkinObj* skin) { m_pBgSkin = skin; }

HRESULT SItemPanelRoot::HandleAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                        BOOL bLoading) {
  struct ColorAttr {
    LPCWSTR name;
    COLORREF SItemPanelRoot::*field;
  };
  // Each entry pairs an attribute name with a pointer to the member it sets, so one loop parses
  // all three colours.
  static const ColorAttr kColors[] = {{L"colorNormal", &SItemPanelRoot::m_crNormal},
                                      {L"colorSelected", &SItemPanelRoot::m_crSelected},
                                      {L"colorHover", &SItemPanelRoot::m_crHover}};
  for (const ColorAttr& attr : kColors) {
    if (!SAttrParse::IsName(strAttribName, attr.name)) continue;
    // An empty value is refused and keeps the colour.
    if (FAILED(ParseNamedColor(strValue, &(this->*attr.field)))) return E_FAIL;
    return AfterAttribute(strAttribName, strValue, bLoading, S_OK);
  }
  return SRootWindow::HandleAttribute(strAttribName, strValue, bLoading);
}

// ---- hit testing, painting, tooltip ------------------------------------------------------

SwndHandle SItemPanelRoot::SwndFromPoint(const POINT& pt, BOOL bOnlyText) {
  const SwndHandle hit = SRootWindow::SwndFromPoint(pt, bOnlyText);
  // A point on the root's own area yields 0, so only child windows are ever hit.
  return hit == m_swnd ? 0 : hit;
}

BOOL SItemPanelRoot::OnEraseBkgnd(IRenderTarget* pRT) {
  const COLORREF color = GetStateBkgnd();
  // A background skin, or no colour for the current state, leaves erasing to the base class.
  if (m_pBgSkin != nullptr || color == CR_INVALID) return SRootWindow::OnEraseBkgnd(pRT);
  RECT rc;
  GetClientRect(&rc);
  pRT->FillSolidRect(&rc, color);
  return TRUE;
}

void SItemPanelRoot::BeforePaint(IRenderTarget* pRT, SPainter& painter) {
  const int state = GetStateIndex();
  SAutoRefPtr<IFont> font = m_style.GetTextFont(state);
  if (font == nullptr) {
    // Without a style font, the pool's default font at this window's scale is used.
    if (SFontPool* fonts = SFontPool::getSingletonPtr()) font = fonts->GetFont(SStringW(), GetScale());
  }
  if (font != nullptr) {
    IRenderObj* old = nullptr;
    pRT->SelectObject(font, &old);
    // The replaced font is kept in the painter so that it can be restored after painting.
    painter.oldFont.Attach(old);
  }
  const COLORREF color = m_style.GetTextColor(state);
  painter.oldTextColor = pRT->SetTextColor(color == CR_INVALID ? 0xFF000000 : color);
}

BOOL SItemPanelRoot::UpdateToolTip(POINT pt, SwndToolTipInfo& tipInfo) {
  // Tooltip points arrive in view coordinates. The hovered child is asked in item coordinates, and
  // its target rectangle is shifted back. For example, pt (30, 125) in an item at (0, 100) becomes
  // (30, 25).
  const RECT rcItem = m_panel->GetItemRect();
  const POINT ptItem = {pt.x - rcItem.left, pt.y - rcItem.top};
  const SwndHandle hover = m_panel->GetHover();
  if (hover != 0 && hover != m_swnd) {
    SWindow* wnd = SWindow::GetSwndFromHandle(hover);
    // A hover handle whose window no longer exists yields an empty tip, still reported as shown.
    if (wnd == nullptr) {
      tipInfo = SwndToolTipInfo();
      return TRUE;
    }
    const BOOL shown = wnd->UpdateToolTip(ptItem, tipInfo);
    OffsetRect(&tipInfo.rcTarget, rcItem.left, rcItem.top);
    return shown;
  }
  // With no child hovered, the root's own tip covers the whole item rectangle.
  tipInfo.swnd = m_swnd;
  tipInfo.dwCookie = 0;
  tipInfo.rcTarget = rcItem;
  tipInfo.strTip = GetToolTipText();
  return TRUE;
}

// ---- visibility and destruction ----------------------------------------------------------

void SItemPanelRoot::OnShowWindow(BOOL bShow, UINT nStatus) {
  SRootWindow::OnShowWindow(bShow, nStatus);
  // Each visibility change re-checks timeline registration, so a hidden item drops out of it.
  m_panel->UpdateTimelineRegistration();
}

void SItemPanelRoot::OnDestroy() {
  // Unregistering happens before the base destroys the tree.
  m_panel->UnregisterTimeline();
  SRootWindow::OnDestroy();
}

}  // namespace SWUI
