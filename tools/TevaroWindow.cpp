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

#include "core/SHostWnd.h"
#include "core/SWindow.h"

namespace {

const wchar_t kHostClassName[] = L"ECFEE99B-F190-4D7B-AF56-2FF31AC3C597";
// A program that does not answer within this time counts as gone.
const UINT kAnswerMs = 10000;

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
  return SendMessageTimeoutW(wnd, msg, wParam, lParam, SMTO_ABORTIFHUNG, kAnswerMs, result) != 0;
}

bool HasPainted(HWND wnd) {
  if (GetUpdateRect(wnd, nullptr, FALSE)) return false;
  DWORD_PTR result = 0;
  if (!Ask(wnd, WM_NULL, 0, 0, &result)) return false;
  return !GetUpdateRect(wnd, nullptr, FALSE);
}

int Wait(DWORD seconds) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < seconds * 1000) {
    HWND wnd = FindMainWindow();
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
  fprintf(stderr, "tevaro-window: no painted main window within %lu s\n", seconds);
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

// Receives the inspection records a host sends (WM_COPYDATA) while it is asked about its
// elements.
class Inspector {
 public:
  Inspector() {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"tevaro-window inspector";
    RegisterClassW(&wc);
    wnd_ = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           wc.hInstance, nullptr);
    if (wnd_ != nullptr) SetWindowLongPtrW(wnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~Inspector() {
    if (wnd_ != nullptr) DestroyWindow(wnd_);
  }
  Inspector(const Inspector&) = delete;
  Inspector& operator=(const Inspector&) = delete;

  // Tells the host where to send its records; false when it refuses.
  bool Attach(HWND host) {
    DWORD_PTR result = 0;
    return wnd_ != nullptr &&
           Ask(host, SWUI::SPYMSG_SETSPY, 0, reinterpret_cast<LPARAM>(wnd_), &result) &&
           result != 0;
  }
  // The record of an element (0: the root); false when the host sends none.
  bool Info(HWND host, DWORD swnd, SWUI::SWNDINFO* info) {
    received_ = false;
    DWORD_PTR result = 0;
    if (!Ask(host, SWUI::SPYMSG_SWNDINFO, swnd, 0, &result) || result == 0 || !received_) {
      return false;
    }
    *info = last_;
    return true;
  }

 private:
  static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Inspector*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
    if (msg == WM_COPYDATA && self != nullptr) {
      const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      if (data->dwData == SWUI::SPYMSG_COPYDATA_ID && data->cbData == sizeof(SWUI::SWNDINFO)) {
        memcpy(&self->last_, data->lpData, sizeof(SWUI::SWNDINFO));
        self->received_ = true;
        return TRUE;
      }
    }
    return DefWindowProcW(wnd, msg, wParam, lParam);
  }

  HWND wnd_ = nullptr;
  SWUI::SWNDINFO last_ = {};
  bool received_ = false;
};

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

bool Matches(const SWUI::SWNDINFO& info, const std::wstring& wanted) {
  if (!wanted.empty() && wanted[0] == L'#') return info.nId == _wtoi(wanted.c_str() + 1);
  return wanted == info.szName;
}

DWORD_PTR Related(HWND host, DWORD swnd, int code) {
  DWORD_PTR result = 0;
  return Ask(host, SWUI::SPYMSG_SWNDENUM, swnd, code, &result) ? result : 0;
}

// The first visible element of the tree below swnd that matches, in tree order; hidden
// subtrees are passed over.
bool FindElement(Inspector& spy, HWND host, DWORD swnd, const std::wstring& wanted,
                 SWUI::SWNDINFO* found) {
  SWUI::SWNDINFO info = {};
  if (!spy.Info(host, swnd, &info) || !info.bVisible) return false;
  if (swnd != 0 && Matches(info, wanted)) {
    *found = info;
    return true;
  }
  for (DWORD_PTR child = Related(host, swnd, SWUI::GSW_FIRSTCHILD); child != 0;
       child = Related(host, static_cast<DWORD>(child), SWUI::GSW_NEXTSIBLING)) {
    if (FindElement(spy, host, static_cast<DWORD>(child), wanted, found)) return true;
  }
  return false;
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

std::string RootClass(Inspector& spy, HWND wnd) {
  SWUI::SWNDINFO info = {};
  if (!spy.Attach(wnd) || !spy.Info(wnd, 0, &info)) return "-";
  return Narrow(info.szClassName);
}

int Windows() {
  Inspector spy;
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
  Inspector spy;
  const std::wstring wanted = Widen(name);
  for (HWND wnd : WindowsNamed(which)) {
    SWUI::SWNDINFO info = {};
    if (!spy.Attach(wnd) || !FindElement(spy, wnd, 0, wanted, &info)) continue;
    POINT origin = {info.rcWnd.left, info.rcWnd.top};
    ClientToScreen(wnd, &origin);
    printf("%ld %ld %ld %ld\n", origin.x, origin.y, info.rcWnd.right - info.rcWnd.left,
           info.rcWnd.bottom - info.rcWnd.top);
    return 0;
  }
  fprintf(stderr, "tevaro-window: no visible element %s in %s\n", name, which);
  return 1;
}

int HitTest(const char* which, char** points, int count) {
  const std::vector<HWND> windows = WindowsNamed(which);
  if (windows.empty()) return 1;
  HWND wnd = windows.front();
  Inspector spy;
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
