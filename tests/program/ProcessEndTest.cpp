// The real program's end, seen from outside: tevaro.exe ends its process as soon as the close
// has finished what the user meets afterwards, without tearing its windows and the framework
// down. What the close changed must outlive it all the same: the settings file holds the change,
// the text an edit copied is on the clipboard (the text services' own data rendered before the
// process went), and the single-instance lock is free for the next start. The tray icon's
// removal cannot be seen here: the null driver's shell refuses the icon.
#include <doctest/doctest.h>
#include <shlobj.h>
#include <windows.h>

#include <SimpleIni.h>

#include <string>
#include <vector>

#include "CApplication.h"
#include "ClipboardText.h"
#include "HostInspector.h"
#include "RealProgram.h"
#include "WaitUntil.h"

namespace {

constexpr DWORD kStartMs = 60000;  // a process start under a loaded Wine takes seconds
constexpr int kPages = 7;          // the channel tabs of the strip, equally wide
constexpr int kEffectPage = 2;
constexpr wchar_t kEffectPageName[] = L"tab_page_effect";
// The first band's gain edit of the music page, shown at start.
constexpr wchar_t kGainEdit[] = L"#4100";

std::wstring SettingsPath() {
  wchar_t folder[MAX_PATH] = {};
  REQUIRE(SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, folder)));
  return std::wstring(folder) + L"\\" + CApplication::kDataFolderName + L"\\" +
         CApplication::kSettingsFileName;
}

// A window of the test's own while it looks at the clipboard: Wine empties the clipboard when
// the last window of the session goes.
class ClipboardKeeper {
 public:
  ClipboardKeeper()
      : wnd_(CreateWindowExW(0, L"STATIC", L"keeper", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                             nullptr, nullptr)) {
    REQUIRE(wnd_ != nullptr);
  }
  ~ClipboardKeeper() { DestroyWindow(wnd_); }
  void Empty() const { ClearClipboard(wnd_); }
  std::wstring Text() const { return ClipboardText(wnd_); }

 private:
  HWND wnd_;
};

// Input as the hand gives it, through the system's queue to the window in front.
void Click(POINT at) {
  REQUIRE(SetCursorPos(at.x, at.y));
  INPUT input[2] = {};
  input[0].type = input[1].type = INPUT_MOUSE;
  input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  REQUIRE(SendInput(2, input, sizeof(INPUT)) == 2);
}

void Keys(const std::vector<WORD>& held, WORD key) {
  std::vector<INPUT> input;
  auto add = [&](WORD vk, DWORD flags) {
    INPUT one = {};
    one.type = INPUT_KEYBOARD;
    one.ki.wVk = vk;
    one.ki.dwFlags = flags;
    input.push_back(one);
  };
  for (WORD vk : held) add(vk, 0);
  add(key, 0);
  add(key, KEYEVENTF_KEYUP);
  for (WORD vk : held) add(vk, KEYEVENTF_KEYUP);
  REQUIRE(SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT)) ==
          input.size());
}

POINT Centre(const RECT& rc) { return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; }

bool OwnsClipboard(DWORD pid) {
  DWORD owner = 0;
  if (HWND wnd = GetClipboardOwner()) GetWindowThreadProcessId(wnd, &owner);
  return owner == pid;
}

}  // namespace

TEST_CASE("the real program's end: the changed setting, the copied text and a free instance lock "
          "outlive its process") {
  const std::wstring settings = SettingsPath();
  DeleteFileW(settings.c_str());  // the defaults: the first tab selected
  ClipboardKeeper keeper;
  keeper.Empty();
  {
    RealProgram program(L"");
    REQUIRE(program.Started());
    const HWND window = program.WaitForMainWindow(kStartMs);
    REQUIRE(window != nullptr);
    HostInspector inspector;
    RECT edit = {};
    REQUIRE(WaitUntil([&] { return inspector.ElementOnScreen(window, kGainEdit, &edit); },
                      kStartMs));
    SetForegroundWindow(window);
    REQUIRE(WaitUntil([&] { return GetForegroundWindow() == window; }, kStartMs));

    // Text typed into an edit and copied: the text services' data object holds it. It is not
    // read before the end, which would render it.
    Click(Centre(edit));
    Keys({VK_CONTROL}, 'A');
    Keys({}, '1');
    Keys({}, '2');
    Keys({VK_CONTROL}, 'A');
    Keys({VK_CONTROL}, 'C');
    REQUIRE(WaitUntil([&] { return OwnsClipboard(program.Id()); }, kStartMs));

    // A setting: the selected channel tab, saved at the close.
    RECT strip = {};
    REQUIRE(WaitUntil([&] { return inspector.ElementOnScreen(window, L"orv_chromeTab", &strip); },
                      kStartMs));
    const int width = (strip.right - strip.left) / kPages;
    Click({strip.left + width * kEffectPage + width / 2, (strip.top + strip.bottom) / 2});
    RECT page = {};
    REQUIRE(WaitUntil([&] { return inspector.ElementOnScreen(window, kEffectPageName, &page); },
                      kStartMs));

    REQUIRE(PostMessageW(window, WM_CLOSE, 0, 0));
    REQUIRE(program.WaitExit(kStartMs) == 0);
  }
  CSimpleIniW ini(true);
  REQUIRE(ini.LoadFile(settings.c_str()) == SI_OK);
  CHECK(ini.GetLongValue(L"TabSel", L"index", -1) == kEffectPage);
  CHECK(keeper.Text() == L"12");
  HANDLE lock = OpenMutexW(SYNCHRONIZE, FALSE, CApplication::kMutexName);
  CHECK(lock == nullptr);
  if (lock != nullptr) CloseHandle(lock);

  // The next start is the one instance: it opens its window (a second instance would only bring
  // the first to the front and leave).
  RealProgram next(L"");
  REQUIRE(next.Started());
  const HWND window = next.WaitForMainWindow(kStartMs);
  REQUIRE(window != nullptr);
  PostMessageW(window, WM_CLOSE, 0, 0);
  CHECK(next.WaitExit(kStartMs) == 0);
  DeleteFileW(settings.c_str());  // the next real start finds the defaults again
}

TEST_CASE("the real program's end: a close as soon as the window exists, during start-up, ends "
          "the process") {
  // The images are still being decoded ahead and the rest of start-up waits for the first
  // paint: the end must stop what runs, not hang on it, and leave the lock free.
  for (int round = 0; round < 2; ++round) {
    RealProgram program(L"");
    REQUIRE(program.Started());
    const HWND window = program.WaitForMainWindow(kStartMs);
    REQUIRE(window != nullptr);
    REQUIRE(PostMessageW(window, WM_CLOSE, 0, 0));
    CHECK(program.WaitExit(kStartMs) == 0);
  }
  HANDLE lock = OpenMutexW(SYNCHRONIZE, FALSE, CApplication::kMutexName);
  CHECK(lock == nullptr);
  if (lock != nullptr) CloseHandle(lock);
}
