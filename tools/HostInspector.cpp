/*
 * Answers questions about a host's element tree by talking to the host through a hidden
 * message-only window that the constructor creates and whose user data points back at this object.
 * Attach gives that window to the host, and Info asks for one record. The record counts only if it
 * reaches Proc as WM_COPYDATA, which fills last_ and sets received_, before Ask returns.
 * FindElement walks the tree depth first with first-child and next-sibling queries. Each query
 * goes through Ask, so a host that does not answer in time fails the call instead of blocking it.
 */
#include "HostInspector.h"

#include <cstdlib>
#include <cstring>

HostInspector::HostInspector() {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = Proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"tevaro host inspector";
  RegisterClassW(&wc);
  wnd_ = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                         wc.hInstance, nullptr);
  // The back pointer is set after creation, so messages sent during creation find null here and go
  // to DefWindowProcW.
  if (wnd_ != nullptr) SetWindowLongPtrW(wnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

HostInspector::~HostInspector() {
  if (wnd_ != nullptr) DestroyWindow(wnd_);
}

bool HostInspector::Ask(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, DWORD_PTR* result) {
  return SendMessageTimeoutW(wnd, msg, wParam, lParam, SMTO_ABORTIFHUNG, kAnswerMs, result) != 0;
}

bool HostInspector::Attach(HWND host) {
  DWORD_PTR result = 0;
  return wnd_ != nullptr &&
         Ask(host, SWUI::SPYMSG_SETSPY, 0, reinterpret_cast<LPARAM>(wnd_), &result) &&
         result != 0;
}

bool HostInspector::Info(HWND host, DWORD swnd, SWUI::SWNDINFO* info) {
  // Cleared first, so a record left over from an earlier question is never returned.
  received_ = false;
  DWORD_PTR result = 0;
  if (!Ask(host, SWUI::SPYMSG_SWNDINFO, swnd, 0, &result) || result == 0 || !received_) {
    return false;
  }
  *info = last_;
  return true;
}

bool HostInspector::Matches(const SWUI::SWNDINFO& info, const std::wstring& wanted) {
  // "#12" compares nId with 12; "#abc" converts to 0.
  if (!wanted.empty() && wanted[0] == L'#') return info.nId == _wtoi(wanted.c_str() + 1);
  return wanted == info.szName;
}

DWORD_PTR HostInspector::Related(HWND host, DWORD swnd, int code) {
  DWORD_PTR result = 0;
  // 0 means both "no such relative" and "no answer", and either ends the child loop.
  return Ask(host, SWUI::SPYMSG_SWNDENUM, swnd, code, &result) ? result : 0;
}

bool HostInspector::FindElement(HWND host, DWORD swnd, const std::wstring& wanted,
                                SWUI::SWNDINFO* found) {
  SWUI::SWNDINFO info = {};
  // The start element is never matched itself; it is only searched below. A hidden element ends
  // the search of its whole subtree.
  if (!Info(host, swnd, &info) || !info.bVisible) return false;
  if (swnd != 0 && Matches(info, wanted)) {
    *found = info;
    return true;
  }
  for (DWORD_PTR child = Related(host, swnd, SWUI::GSW_FIRSTCHILD); child != 0;
       child = Related(host, static_cast<DWORD>(child), SWUI::GSW_NEXTSIBLING)) {
    if (FindElement(host, static_cast<DWORD>(child), wanted, found)) return true;
  }
  return false;
}

bool HostInspector::ElementOnScreen(HWND host, const std::wstring& wanted, RECT* rc) {
  SWUI::SWNDINFO info = {};
  if (!Attach(host) || !FindElement(host, 0, wanted, &info)) return false;
  POINT origin = {info.rcWnd.left, info.rcWnd.top};
  // rcWnd is relative to the host's client area.
  if (!ClientToScreen(host, &origin)) return false;
  *rc = {origin.x, origin.y, origin.x + info.rcWnd.right - info.rcWnd.left,
         origin.y + info.rcWnd.bottom - info.rcWnd.top};
  return true;
}

LRESULT CALLBACK HostInspector::Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<HostInspector*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
  if (msg == WM_COPYDATA && self != nullptr) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    // Id and size are checked before the copy, so other WM_COPYDATA messages cannot overwrite
    // last_.
    if (data->dwData == SWUI::SPYMSG_COPYDATA_ID && data->cbData == sizeof(SWUI::SWNDINFO)) {
      memcpy(&self->last_, data->lpData, sizeof(SWUI::SWNDINFO));
      self->received_ = true;
      return TRUE;
    }
  }
  return DefWindowProcW(wnd, msg, wParam, lParam);
}
