/*
 * A tab page is a window that starts hidden and carries a title and an icon index, which its
 * parent tab control draws in the strip. Each setter stores its value and then invalidates the
 * parent so the strip repaints. The title and iconIndex attributes go through those setters; any
 * other attribute falls to the window base.
 */
#include "control/STabPage.h"

#include <cwchar>

#include "core/SAttrParse.h"
#include "res.mgr/SNamedValueGetters.h"

namespace SWUI {

STabPage::STabPage() : m_strTitle(this) { SetFlag(SWF_VISIBLE, FALSE); }

void STabPage::SetTitle(LPCWSTR title) {
  m_strTitle.SetText(SStringW(title));
  MarkTabLookChanged();
}

void STabPage::SetIconIndex(int index) {
  m_iIconIndex = index;
  MarkTabLookChanged();
}

void STabPage::MarkTabLookChanged() {
  // The tab control draws the title and icon in its strip.
  if (SWindow* tabs = GetParent()) tabs->Invalidate();
}

BYTE STabPage::HoldableParts() const { return HoldableAs(STabPage::ClassName(), kHeldWhole); }

HRESULT STabPage::HandleAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                  BOOL bLoading) {
  if (SAttrParse::IsName(strAttribName, L"title")) {
    SetTitle(GetNamedString(strValue));
    return S_FALSE;
  }
  if (SAttrParse::IsName(strAttribName, L"iconIndex")) {
    SetIconIndex(SAttrParse::Int(strValue));
    return S_FALSE;
  }
  return SWindow::HandleAttribute(strAttribName, strValue, bLoading);
}

// A page never supplies a tooltip of its own.
BOOL STabPage::UpdateToolTip(POINT, SwndToolTipInfo&) { return FALSE; }

}  // namespace SWUI
