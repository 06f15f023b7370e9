/*
 * Shows an icon handle stretched over the client area. The window owns the icon and destroys it
 * when it is replaced and in the destructor. The desired size is derived from the icon's hotspot,
 * and each change asks for relayout and a repaint.
 */
#include "control/SIconWnd.h"

#include "control/SControlSkin.h"
#include "core/SApplication.h"
#include "core/SAttrParse.h"

namespace SWUI {

SIconWnd::~SIconWnd() {
  if (m_theIcon != nullptr) DestroyIcon(m_theIcon);
}

HRESULT SIconWnd::HandleAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  if (SAttrParse::IsName(name, L"src")) {
    SApplication* app = SApplication::getSingletonPtr();
    // src is resolved through the application. A missing application or an unknown reference fails
    // the attribute and keeps the current icon.
    HICON icon = app != nullptr ? app->LoadIconByRef(value) : nullptr;
    if (icon == nullptr) return E_FAIL;
    SetIcon(icon);
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  return SWindow::HandleAttribute(name, value, bLoading);
}

void SIconWnd::SetIcon(HICON hIcon) {
  // Setting the same handle again returns early; without this check, the handle would be destroyed
  // and then kept.
  if (hIcon == m_theIcon) return;
  if (m_theIcon != nullptr) DestroyIcon(m_theIcon);
  m_theIcon = hIcon;
  SControlSkin::RelayoutIfWrapping(this);
  Invalidate();
}

SIZE SIconWnd::GetDesiredSize(LPCRECT pRcContainer) {
  SIZE content = {0, 0};
  ICONINFO info = {};
  if (m_theIcon != nullptr && GetIconInfo(m_theIcon, &info)) {
    // The content size is twice the hotspot, so a hotspot at (16, 16) gives 32 by 32. GetIconInfo
    // hands back mask and colour bitmaps that the caller deletes, which happens just below.
    content = SIZE{static_cast<LONG>(info.xHotspot) * 2, static_cast<LONG>(info.yHotspot) * 2};
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  }
  return SControlSkin::WrapContent(this, SWindow::GetDesiredSize(pRcContainer), content);
}

void SIconWnd::OnPaint(IRenderTarget* pRT) {
  if (m_theIcon == nullptr) return;
  RECT rc;
  GetClientRect(&rc);
  pRT->DrawIconEx(rc.left, rc.top, m_theIcon, rc.right - rc.left, rc.bottom - rc.top, DI_NORMAL);
}

}  // namespace SWUI
