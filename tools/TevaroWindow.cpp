// A helper of the scripts, run under Wine beside the program (scripts/run.sh, and the window
// manager test, which drives the program through the X server and asks this helper what the
// program's windows hold):
//   tevaro-window wait [seconds]  finds the program's main window by its window class, waits
//                                 until it has painted once (no update region, also after a
//                                 round trip through its queue) and prints its client rectangle
//                                 in screen coordinates: "x y width height". Exit 1 when that
//                                 does not happen within the time (60 s by default).
//   tevaro-window close           posts WM_CLOSE to that window (exit 1 when there is none).
//   tevaro-window windows         one line per visible window of the program's host class, top
//                                 first: "hwnd xid rootclass x y width height active focus"
//                                 (hexadecimal handles, the X window beneath it, the class of
//                                 its root element, its window rectangle, and 1 or 0 for being
//                                 its thread's active window and holding its keyboard focus).
//   tevaro-window element WINDOW NAME
//                                 the screen rectangle "x y width height" of the first visible
//                                 element named NAME (or, written #n, of id n) in the tree of
//                                 WINDOW: a handle, "main", or "popup" (every other window of
//                                 the list, top first). Exit 1 when there is none.
//   tevaro-window hittest WINDOW X,Y...
//                                 for each screen point, one line: the window's WM_NCHITTEST
//                                 answer and the name of the element under the point ("-" for
//                                 none or an unnamed one).
//   tevaro-window place WINDOW X Y WIDTH HEIGHT
//                                 moves and sizes the window (its window rectangle).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "HostInspector.h"
#include "core/SHostWnd.h"
#include "core/SWindow.h"

namespace {

const wchar_t* const kHostClassName = HostInspector::kHostClassName;

bool IsHostWindow(HWND wnd) {
  wchar_t cls[64] = {};
  GetClassNameW(wnd, cls, 64);
  return wcscmp(cls, kHostClassName) == 0 && IsWindowVisible(wnd);
}

BOOL CALLBACK TakeMainWindow(HWND wnd, LPARAM out) {
  if (!IsHostWindow(wnd) || GetWindow(wnd, GW_OWNER) != nullptr) return TRUE;
  *reinterpret_cast<HWND*>(out) = wnd;
  return FALSE;
}

// The program's visible, unowned top-level window of the host class (its dialogs and tips
// share the class but have an owner or are not shown before the main window).
HWND FindMainWindow() {
  HWND found = nullptr;
  EnumWindows(TakeMainWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

BOOL CALLBACK CollectHostWindow(HWND wnd, LPARAM out) {
  if (IsHostWindow(wnd)) reinterpret_cast<std::vector<HWND>*>(out)->push_back(wnd);
  return TRUE;
}

// Every visible top-level window of the host class, top first.
std::vector<HWND> HostWindows() {
  std::vector<HWND> found;
  EnumWindows(CollectHostWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

bool Ask(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, DWORD_PTR* result) {
  return HostInspector::Ask(wnd, msg, wParam, lParam, result);
}

bool HasPainted(HWND wnd) {
  if (GetUpdateRect(wnd, nullptr, FALSE)) return false;
  DWORD_PTR result = 0;
  if (!Ask(wnd, WM_NULL, 0, 0, &result)) return false;
  return !GetUpdateRect(wnd, nullptr, FALSE);
}

// What the last look found, said when the wait runs out, so that a slow start can be told
// from a window that never shows or a program that stopped answering.
const char* Unpainted(HWND wnd) {
  if (wnd == nullptr) return "no main window shown";
  if (GetUpdateRect(wnd, nullptr, FALSE)) return "the main window still has an update region";
  return "the main window does not answer";
}

int Wait(DWORD seconds) {
  const DWORD start = GetTickCount();
  HWND wnd = nullptr;
  while (GetTickCount() - start < seconds * 1000) {
    wnd = FindMainWindow();
    if (wnd != nullptr && HasPainted(wnd)) {
      RECT rc;
      GetClientRect(wnd, &rc);
      POINT origin = {0, 0};
      ClientToScreen(wnd, &origin);
      printf("%ld %ld %ld %ld\n", origin.x, origin.y, rc.right - rc.left, rc.bottom - rc.top);
      return 0;
    }
    Sleep(100);
  }
  fprintf(stderr, "tevaro-window: no painted main window within %lu s: %s\n", seconds,
          Unpainted(wnd));
  return 1;
}

int Close() {
  HWND wnd = FindMainWindow();
  if (wnd == nullptr) {
    fprintf(stderr, "tevaro-window: no main window to close\n");
    return 1;
  }
  return PostMessageW(wnd, WM_CLOSE, 0, 0) ? 0 : 1;
}

std::wstring Widen(const char* text) {
  wchar_t buf[512] = {};
  if (MultiByteToWideChar(CP_UTF8, 0, text, -1, buf, 511) == 0) return std::wstring();
  return buf;
}

std::string Narrow(const wchar_t* text) {
  char buf[512] = {};
  WideCharToMultiByte(CP_UTF8, 0, text, -1, buf, sizeof(buf) - 1, nullptr, nullptr);
  return buf;
}

HWND ParseHandle(const char* text) {
  return reinterpret_cast<HWND>(static_cast<UINT_PTR>(strtoull(text, nullptr, 16)));
}

// The windows a WINDOW argument names.
std::vector<HWND> WindowsNamed(const char* which) {
  HWND main = FindMainWindow();
  if (strcmp(which, "main") == 0) return main != nullptr ? std::vector<HWND>{main} : std::vector<HWND>();
  if (strcmp(which, "popup") != 0) return {ParseHandle(which)};
  std::vector<HWND> others;
  for (HWND wnd : HostWindows()) {
    if (wnd != main) others.push_back(wnd);
  }
  return others;
}

std::string RootClass(HostInspector& spy, HWND wnd) {
  SWUI::SWNDINFO info = {};
  if (!spy.Attach(wnd) || !spy.Info(wnd, 0, &info)) return "-";
  return Narrow(info.szClassName);
}

int Windows() {
  HostInspector spy;
  for (HWND wnd : HostWindows()) {
    GUITHREADINFO gui = {};
    gui.cbSize = sizeof(gui);
    RECT rc;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(wnd, nullptr), &gui) ||
        !GetWindowRect(wnd, &rc)) {
      continue;  // gone meanwhile
    }
    const auto xid = reinterpret_cast<UINT_PTR>(GetPropW(wnd, L"__wine_x11_whole_window"));
    printf("%llx %llx %s %ld %ld %ld %ld %d %d\n",
           static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(wnd)),
           static_cast<unsigned long long>(xid), RootClass(spy, wnd).c_str(), rc.left, rc.top,
           rc.right - rc.left, rc.bottom - rc.top, gui.hwndActive == wnd ? 1 : 0,
           gui.hwndFocus == wnd ? 1 : 0);
  }
  return 0;
}

int Element(const char* which, const char* name) {
  HostInspector spy;
  const std::wstring wanted = Widen(name);
  for (HWND wnd : WindowsNamed(which)) {
    RECT rc;
    if (!spy.ElementOnScreen(wnd, wanted, &rc)) continue;
    printf("%ld %ld %ld %ld\n", rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    return 0;
  }
  fprintf(stderr, "tevaro-window: no visible element %s in %s\n", name, which);
  return 1;
}

int HitTest(const char* which, char** points, int count) {
  const std::vector<HWND> windows = WindowsNamed(which);
  if (windows.empty()) return 1;
  HWND wnd = windows.front();
  HostInspector spy;
  const bool attached = spy.Attach(wnd);
  for (int i = 0; i < count; ++i) {
    long x = 0;
    long y = 0;
    if (sscanf(points[i], "%ld,%ld", &x, &y) != 2) return 2;
    const LPARAM pt = MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
    DWORD_PTR code = 0;
    DWORD_PTR swnd = 0;
    if (!Ask(wnd, WM_NCHITTEST, 0, pt, &code) || !Ask(wnd, SWUI::SPYMSG_HITTEST, 0, pt, &swnd)) {
      return 1;
    }
    SWUI::SWNDINFO info = {};
    const bool named = attached && swnd != 0 && spy.Info(wnd, static_cast<DWORD>(swnd), &info) &&
                       info.szName[0] != 0;
    printf("%ld %s\n", static_cast<long>(code), named ? Narrow(info.szName).c_str() : "-");
  }
  return 0;
}

int Place(const char* which, char** args) {
  const std::vector<HWND> windows = WindowsNamed(which);
  if (windows.empty()) return 1;
  return SetWindowPos(windows.front(), nullptr, atoi(args[0]), atoi(args[1]), atoi(args[2]),
                      atoi(args[3]), SWP_NOZORDER | SWP_NOACTIVATE)
             ? 0
             : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const char* command = argc >= 2 ? argv[1] : "";
  if (strcmp(command, "wait") == 0) {
    return Wait(argc >= 3 ? static_cast<DWORD>(atoi(argv[2])) : 60);
  }
  if (strcmp(command, "close") == 0) return Close();
  if (strcmp(command, "windows") == 0) return Windows();
  if (strcmp(command, "element") == 0 && argc == 4) return Element(argv[2], argv[3]);
  if (strcmp(command, "hittest") == 0 && argc >= 4) return HitTest(argv[2], argv + 3, argc - 3);
  if (strcmp(command, "place") == 0 && argc == 7) return Place(argv[2], argv + 3);
  fprintf(stderr,
          "usage: tevaro-window wait [seconds] | close | windows | element WINDOW NAME |"
          " hittest WINDOW X,Y... | place WINDOW X Y WIDTH HEIGHT\n");
  return 2;
}
