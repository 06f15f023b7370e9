/*
 * Hosts the program's main window and routes its traffic to the page logic it owns (m_handler).
 * Start-up runs in two steps: WM_INITDIALOG registers the window with the application and the
 * device manager, sets the native title and initialises the page logic; kMsgAfterFirstPaint then
 * does the rest. Tree events reach the close and window buttons here first, then the page logic.
 * The main window's own messages in map 0 are taken by the switch below, then by the page logic,
 * then by the host.
 */
#include "CMainDlg.h"

#include <cwchar>

#include "CApplication.h"
#include "EventSenders.h"
#include "core/EventCmd.h"
#include "core/SApplication.h"
#include "core/SWindow.h"

using SWUI::SWindow;

CMainDlg::CMainDlg(LPCWSTR layoutName)
    : SWUI::SHostWnd(layoutName), m_handler(CApplication::Get()) {
  DeferDropTarget();
}

// Filtering stops on WM_DESTROY as well, so it has stopped whichever path ends the window.
CMainDlg::~CMainDlg() {
  m_handler.StopFiltering();
  if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) DestroyWindow();
}

// The page logic sees the layout node before the host builds its tree from that same node.
BOOL CMainDlg::InitFromXml(pugi::xml_node xmlNode, int nWidth, int nHeight) {
  m_handler.DeferPages(xmlNode);
  return SWUI::SHostWnd::InitFromXml(xmlNode, nWidth, nHeight);
}

void CMainDlg::OnInitDialog() {
  CApplication& app = CApplication::Get();
  app.SetMainWindow(this);
  if (CDeviceManager* manager = app.DeviceManager()) manager->SetMainWindow(m_hWnd);
  // The native title is the translated name; the host gave it none of its own.
  ::SetWindowTextW(m_hWnd, SWUI::SApplication::getSingleton().Translate(L"Tevaro", L""));
  m_handler.OnInit(this);
}

void CMainDlg::OnAfterFirstPaint() {
  CApplication::Get().ConnectFirstDevice();
  RegisterDropTarget();
  m_handler.AddTrayIcon();
}

void CMainDlg::SetButtonVisible(const wchar_t* name, bool visible) {
  // A name the layout lacks finds nothing, and nothing changes.
  if (SWindow* button = GetRoot()->FindChildByName(name)) button->SetVisible(visible, TRUE);
}

// Other size types, such as minimising, leave both buttons as they were.
void CMainDlg::OnSize(UINT type) {
  if (type == SIZE_MAXIMIZED) {
    SetButtonVisible(L"btn_max", false);
    SetButtonVisible(L"btn_restore", true);
  } else if (type == SIZE_RESTORED) {
    SetButtonVisible(L"btn_max", true);
    SetButtonVisible(L"btn_restore", false);
  }
}

void CMainDlg::CloseWindow() {
  m_handler.OnClose();
  CApplication& app = CApplication::Get();
  // What the user meets after the end is done: the real program goes without tearing the
  // window's tree and the framework down.
  if (app.GetEnding() == CApplication::Ending::kProcess) app.EndProcess();
  DestroyWindow();
}

BOOL CMainDlg::HandleEvent(SWUI::EventArgs* evt) {
  if (evt != nullptr && evt->GetID() == SWUI::EventCmd::EventID && evt->nameFrom != nullptr) {
    if (wcscmp(evt->nameFrom, L"btn_close") == 0) {
      CloseWindow();
      return TRUE;
    }
    // A nonzero command means the name is a window button, and it goes to the window as a system
    // command; the band tips are hidden after it.
    if (const UINT command = WindowButtonCommand(evt->nameFrom)) {
      ::SendMessageW(m_hWnd, WM_SYSCOMMAND, command, 0);
      m_handler.HideBandTips();
      return TRUE;
    }
  }
  return m_handler._HandleEvent(evt);
}

BOOL CMainDlg::ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                    LRESULT& lResult, DWORD mapId) {
  // Messages for other windows or other maps go straight to the host.
  if (mapId == 0 && hWnd == m_hWnd) {
    switch (msg) {
      case WM_INITDIALOG:
        OnInitDialog();
        lResult = 0;
        return TRUE;
      case kMsgAfterFirstPaint:
        OnAfterFirstPaint();
        lResult = 0;
        return TRUE;
      case WM_SIZE:
        OnSize(static_cast<UINT>(wParam));
        break;  // the host lays the tree out too
      case WM_CLOSE:
        CloseWindow();
        lResult = 0;
        return TRUE;
      // Falls through to the host after filtering stops.
      case WM_DESTROY:
        m_handler.StopFiltering();
        break;
      default:
        // The page logic sees only messages that the cases above do not take.
        if (m_handler.ProcessWindowMessage(hWnd, msg, wParam, lParam, lResult)) return TRUE;
        break;
    }
  }
  return SWUI::SHostWnd::ProcessWindowMessage(hWnd, msg, wParam, lParam, lResult, mapId);
}
