// The bare baseline of the program: a small stripped executable that imports the same DLLs as
// tevaro.exe (the loader maps and initialises each of them), then creates, shows and paints
// one window of the program's size and ends when it is closed. bench_program starts it beside
// tevaro.exe. It also answers a hand the least a Win32 program does (BareLayout.h says where):
// a tab clicked shows another page (the whole window repainted), a button under the pointer is
// drawn hot, a handle pressed follows the pointer, the wheel over the value box changes the
// value; each change is invalidated and painted at once. The felt benchmark drives it so,
// beside the program.
#include <windows.h>
// After windows.h, which they need.
#include <commdlg.h>
#include <gdiplus.h>
#include <imm.h>
#include <objbase.h>
#include <oleauto.h>
#include <setupapi.h>
// The HID headers declare C functions without saying so.
extern "C" {
#include <hidsdi.h>
}
#include <shellapi.h>
#include <shlwapi.h>

#include <cwchar>
#include <initializer_list>

#include "BareLayout.h"

namespace {

const wchar_t kBareClass[] = L"BenchProgramBareWnd";

// One function of each DLL the program imports, referenced so that the linker keeps the
// import; none is called.
const void* const volatile kImports[] = {
    reinterpret_cast<const void*>(&RegCloseKey),
    reinterpret_cast<const void*>(&CommDlgExtendedError),
    reinterpret_cast<const void*>(&GetStockObject),
    reinterpret_cast<const void*>(&Gdiplus::GdiplusShutdown),
    reinterpret_cast<const void*>(&HidD_GetHidGuid),
    reinterpret_cast<const void*>(&ImmGetContext),
    reinterpret_cast<const void*>(&AlphaBlend),
    reinterpret_cast<const void*>(&CoTaskMemFree),
    reinterpret_cast<const void*>(&SysFreeString),
    reinterpret_cast<const void*>(&SetupDiDestroyDeviceInfoList),
    reinterpret_cast<const void*>(&Shell_NotifyIconW),
    reinterpret_cast<const void*>(&PathFileExistsW),
};

namespace L = bare_layout;

struct BareState {
  int page = 0;
  int hot = -1;  // the button under the pointer
  bool dragging = false;
  POINT handle = L::HandleStart();
  int value = 0;
};
BareState g_state;

bool Inside(const RECT& rc, POINT pt) { return PtInRect(&rc, pt) != FALSE; }

POINT ClientPoint(LPARAM lParam) {
  return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

void Fill(HDC dc, const RECT& rc, COLORREF colour) {
  SetBkColor(dc, colour);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
}

void Paint(HWND wnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(wnd, &ps);
  if (dc == nullptr) return;
  Fill(dc, ps.rcPaint, RGB(0x30 + 0x10 * g_state.page, 0x38, 0x40));
  for (int page = 0; page < L::kPages; ++page) {
    Fill(dc, L::Tab(page), page == g_state.page ? RGB(0x50, 0x70, 0x90) : RGB(0x40, 0x48, 0x50));
  }
  for (int button = 0; button < 2; ++button) {
    const COLORREF colour = button == g_state.hot ? RGB(0x60, 0x90, 0xC0) : RGB(0x48, 0x50, 0x58);
    Fill(dc, L::Button(button), colour);
  }
  Fill(dc, L::EqArea(), RGB(0x20, 0x24, 0x28));
  Fill(dc, L::HandleAt(g_state.handle), RGB(0xE8, 0x55, 0x3F));
  const RECT box = L::ValueBox();
  Fill(dc, box, RGB(0x20, 0x24, 0x28));
  wchar_t text[16];
  const int length = swprintf(text, 16, L"%d", g_state.value);
  SetTextColor(dc, RGB(0xFF, 0xFF, 0xFF));
  TextOutW(dc, box.left + 4, box.top + 2, text, length);
  EndPaint(wnd, &ps);
}

void Repaint(HWND wnd, const RECT* rc) {
  InvalidateRect(wnd, rc, FALSE);
  UpdateWindow(wnd);
}

void OnMove(HWND wnd, POINT pt) {
  if (g_state.dragging) {
    RECT both = L::HandleAt(g_state.handle);
    g_state.handle = pt;
    const RECT now = L::HandleAt(pt);
    UnionRect(&both, &both, &now);
    Repaint(wnd, &both);
    return;
  }
  int hot = -1;
  for (int button = 0; button < 2; ++button) {
    if (Inside(L::Button(button), pt)) hot = button;
  }
  if (hot == g_state.hot) return;
  for (int button : {g_state.hot, hot}) {
    if (button < 0) continue;
    const RECT rc = L::Button(button);
    InvalidateRect(wnd, &rc, FALSE);
  }
  g_state.hot = hot;
  UpdateWindow(wnd);
}

void OnPress(HWND wnd, POINT pt) {
  if (Inside(L::HandleAt(g_state.handle), pt)) {
    g_state.dragging = true;
    SetCapture(wnd);
    return;
  }
  for (int page = 0; page < L::kPages; ++page) {
    if (!Inside(L::Tab(page), pt) || page == g_state.page) continue;
    g_state.page = page;
    Repaint(wnd, nullptr);
  }
}

void OnWheel(HWND wnd, WPARAM wParam, LPARAM lParam) {
  POINT pt = ClientPoint(lParam);  // screen coordinates
  ScreenToClient(wnd, &pt);
  if (!Inside(L::ValueBox(), pt)) return;
  g_state.value += GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? 1 : -1;
  const RECT box = L::ValueBox();
  Repaint(wnd, &box);
}

LRESULT CALLBACK BareProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      Paint(hWnd);
      return 0;
    case WM_MOUSEMOVE:
      OnMove(hWnd, ClientPoint(lParam));
      return 0;
    case WM_LBUTTONDOWN:
      OnPress(hWnd, ClientPoint(lParam));
      return 0;
    case WM_LBUTTONUP:
      if (g_state.dragging) ReleaseCapture();
      g_state.dragging = false;
      return 0;
    case WM_CAPTURECHANGED:
      g_state.dragging = false;
      return 0;
    case WM_MOUSEWHEEL:
      OnWheel(hWnd, wParam, lParam);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hWnd, msg, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  if (kImports[0] == nullptr) return 2;
  WNDCLASSW wc = {};
  wc.lpfnWndProc = BareProc;
  wc.hInstance = instance;
  wc.lpszClassName = kBareClass;
  if (RegisterClassW(&wc) == 0) return 1;
  HWND wnd = CreateWindowExW(0, kBareClass, L"bare", WS_POPUP, 0, 0, 1280, 720, nullptr, nullptr,
                             instance, nullptr);
  if (wnd == nullptr) return 1;
  ShowWindow(wnd, SW_SHOWNORMAL);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return 0;
}
