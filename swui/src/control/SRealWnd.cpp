/*
 * An element that hosts a native child window, created and managed through the application's
 * real-window handler. The class name, window name, styles and an init flag come from attributes,
 * and a copy of the "params" child node is kept. The native window is made at load when init is
 * set; otherwise it is made on first showing or when GetRealHwnd asks for it. After that,
 * relayouts move it, its visibility follows the element's, and destruction hands it back to the
 * handler.
 */
#include "control/SRealWnd.h"

#include "core/SApplication.h"
#include "core/SAttrParse.h"
#include "base/SXmlMark.h"
#include "res.mgr/SNamedValueGetters.h"
#include "res.mgr/SXmlNoCase.h"

namespace SWUI {

IRealWndHandler* SRealWnd::Handler() {
  SApplication* app = SApplication::getSingletonPtr();
  // Null when there is no application or its handler is not an IRealWndHandler; every handler call
  // below checks for this.
  return app != nullptr ? dynamic_cast<IRealWndHandler*>(app->GetRealWndHandler()) : nullptr;
}

HRESULT SRealWnd::HandleAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  using P = SAttrParse;
  if (P::IsName(name, L"wndclass") || P::IsName(name, L"wndname")) {
    (P::IsName(name, L"wndclass") ? m_strClassName : m_strWindowName) = GetNamedString(value);
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  if (P::IsName(name, L"style") || P::IsName(name, L"exstyle")) {
    (P::IsName(name, L"style") ? m_dwStyle : m_dwExStyle) = static_cast<DWORD>(P::Int(value));
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  if (P::IsName(name, L"init")) {
    // Any non-zero value creates the native window at load.
    m_bInit = P::Int(value);
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  return SWindow::HandleAttribute(name, value, bLoading);
}

BOOL SRealWnd::InitFromXml(pugi::xml_node xmlNode) {
  // The parameters are there before the first showing may make the window.
  pugi::xml_node params = SXmlNoCase::Child(xmlNode, L"params");
  // The copy is rebuilt on every InitFromXml, so it never holds params from an earlier load.
  m_xmlParams.reset();
  if (params) m_xmlParams.append_copy(params);
  const int oldMark = params ? SXmlMark::GetMark(params) : 0;
  if (params) SXmlMark::SetMark(params, 1);
  const BOOL ok = SWindow::InitFromXml(xmlNode);
  // The node's previous mark is restored, leaving the source XML as it was found.
  if (params) SXmlMark::SetMark(params, oldMark);
  if (!ok) return FALSE;
  // Skipped if a native window already exists.
  if (m_bInit && m_hRealWnd == nullptr) InitRealWnd();
  return TRUE;
}

HWND SRealWnd::GetRealHwnd(BOOL bAutoCreate) {
  // Only elements not set to init at load are created here on request.
  if (bAutoCreate && !m_bInit && m_hRealWnd == nullptr) InitRealWnd();
  return m_hRealWnd;
}

BOOL SRealWnd::InitRealWnd() {
  IRealWndHandler* handler = Handler();
  if (handler == nullptr) return FALSE;
  // The window is always made as a child, whatever style was given.
  m_dwStyle |= WS_CHILD;
  HWND hwnd = handler->CreateRealWnd(this);
  // A null or invalid handle leaves m_hRealWnd unset and returns FALSE.
  if (hwnd == nullptr || !IsWindow(hwnd)) return FALSE;
  m_hRealWnd = hwnd;
  // For a window made later, the client rectangle is used when the handler does not size it
  // itself.
  if (!m_bInit && !handler->ResizeRealWnd(this)) {
    const RECT rc = GetClientRect();
    SetWindowPos(m_hRealWnd, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                 SWP_NOZORDER);
  }
  handler->InitRealWnd(this);
  return TRUE;
}

void SRealWnd::OnRelayout(const RECT& rcWnd) {
  const RECT old = m_rcWindow;
  SWindow::OnRelayout(rcWnd);
  // Nothing moves when the rectangle is unchanged or there is no native window.
  if (EqualRect(&old, &m_rcWindow) || m_hRealWnd == nullptr) return;
  IRealWndHandler* handler = Handler();
  // The handler may take over the move by returning TRUE.
  if (handler != nullptr && handler->MoveRealWnd(this, m_rcWindow)) return;
  PlaceWindow(m_rcWindow);
}

void SRealWnd::PlaceWindow(const RECT& rc) {
  RECT target = rc;
  // A popup is placed in screen coordinates, so the host-relative rectangle is mapped to the
  // desktop first.
  if (GetWindowLongW(m_hRealWnd, GWL_STYLE) & WS_POPUP) {
    HWND host = ContainerHostHwnd();
    if (host != nullptr) MapWindowPoints(host, HWND_DESKTOP, reinterpret_cast<POINT*>(&target), 2);
  }
  SetWindowPos(m_hRealWnd, nullptr, target.left, target.top, target.right - target.left,
               target.bottom - target.top, SWP_NOZORDER);
}

void SRealWnd::OnDestroy() {
  if (m_hRealWnd != nullptr) {
    if (IRealWndHandler* handler = Handler()) handler->DestroyRealWnd(this);
    // The handle is cleared even when no handler is left to destroy it.
    m_hRealWnd = nullptr;
  }
  SWindow::OnDestroy();
}

void SRealWnd::OnShowWindow(BOOL bShow, UINT nStatus) {
  SWindow::OnShowWindow(bShow, nStatus);
  // The element's visibility is read after the base update rather than taken from bShow; the first
  // time the element is shown, the native window is created.
  const BOOL shown = IsVisible(TRUE);
  if (shown && m_hRealWnd == nullptr) InitRealWnd();
  if (m_hRealWnd != nullptr) ShowWindow(m_hRealWnd, shown ? SW_SHOW : SW_HIDE);
}

}  // namespace SWUI
