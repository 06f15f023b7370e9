/*
 * Runs the program's entry on the test's UI thread with its outside calls replaced by this rig.
 * The constructor makes a temporary shell folder unique to the process and rig, binds the seam
 * table, the system message box and the tray call to static functions, and publishes itself in
 * g_rig, which every seam and the timer callback read. Run starts a 10 ms thread timer whose Tick
 * polls the current step, advances on true, posts WM_CLOSE after the last step and enforces the
 * timeout. The static lookups find the application, main window, elements, owned dialogs, menus
 * and tooltips while a run is going, and Defer queues actions on one-shot zero-delay timers.
 */
#include "ProgramRig.h"

#include <doctest/doctest.h>

#include <cwchar>
#include <fstream>
#include <iterator>
#include <map>

#include "CApplication.h"
#include "CMainDlg.h"
#include "HidDevice/CDeviceManager.h"
#include "IBitmap.h"
#include "IRenderTarget.h"
#include "SShellNotifyIcon.h"
#include "TempFile.h"
#include "control/SMenuEx.h"
#include "core/CSimpleWndHelper.h"
#include "core/SHostDialog.h"
#include "core/SMessageBoxImpl.h"
#include "core/SWindow.h"

namespace {

// The rig alive now; with none, the seams give failure answers (E_FAIL, IDCANCEL, FALSE) instead
// of touching a rig.
ProgramRig* g_rig = nullptr;

using fixtures::RemoveTree;

}  // namespace

ProgramRig::Step Once(std::function<void()> action) {
  // The action is captured by value and the step answers true after its first call, so Tick moves
  // past it at once.
  return [action] {
    action();
    return true;
  };
}

ProgramRig::Step Until(std::function<bool()> condition) { return condition; }

ProgramRig::ProgramRig() {
  // The counter and the process id make each rig's folder name distinct, for instance
  // tevaro_program_1234_0 and then tevaro_program_1234_1.
  static int counter = 0;
  wchar_t base[MAX_PATH];
  GetTempPathW(MAX_PATH, base);
  shellFolder_ = std::wstring(base) + L"tevaro_program_" + std::to_wstring(GetCurrentProcessId()) +
                 L"_" + std::to_wstring(counter++);
  // Leftovers under the same name are removed before the folder is created empty.
  RemoveTree(shellFolder_);
  CreateDirectoryW(shellFolder_.c_str(), nullptr);
  seams_ = {&ProgramRig::GetFolderPath, &ProgramRig::FrameworkBox, &ProgramRig::SystemBox,
            &ProgramRig::OpenFileDialog, &ProgramRig::SaveFileDialog};
  AppSeams::Bind(&seams_);
  SWUI::SMessageBoxImpl::BindSystemMessageBox(&ProgramRig::SystemBox);
  SShellNotifyIcon::BindShellNotifyIcon(&ProgramRig::TrayStandIn);
  g_rig = this;
}

ProgramRig::~ProgramRig() {
  // Cleared before unbinding so that a seam or tick arriving during teardown takes its null
  // branch.
  g_rig = nullptr;
  SShellNotifyIcon::BindShellNotifyIcon(nullptr);
  SWUI::SMessageBoxImpl::BindSystemMessageBox(nullptr);
  AppSeams::Bind(nullptr);
  RemoveTree(shellFolder_);
}

SimDevice& ProgramRig::PlugProcessor() {
  return bus_.AddDevice(CDeviceManager::kVendorId, CDeviceManager::kProductId);
}

std::wstring ProgramRig::SettingsPath() const {
  return shellFolder_ + L"\\" + CApplication::kDataFolderName + L"\\" +
         CApplication::kSettingsFileName;
}

void ProgramRig::WriteSettings(const std::string& bytes) {
  // The data folder is created before the file; a failure because it already exists is ignored.
  CreateDirectoryW((shellFolder_ + L"\\" + CApplication::kDataFolderName).c_str(), nullptr);
  std::ofstream file(SettingsPath().c_str(), std::ios::binary | std::ios::trunc);
  file << bytes;
}

std::string ProgramRig::ReadSettings() const {
  std::ifstream file(SettingsPath().c_str(), std::ios::binary);
  // A missing file leaves the stream failed, so the result is an empty string.
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool ProgramRig::SettingsExist() const {
  return GetFileAttributesW(SettingsPath().c_str()) != INVALID_FILE_ATTRIBUTES;
}

// ---- seams -------------------------------------------------------------------------------

HRESULT WINAPI ProgramRig::GetFolderPath(HWND, int, HANDLE, DWORD, LPWSTR path) {
  // With NoShellFolder the seam fails as a shell without that folder would; otherwise the path is
  // cut to MAX_PATH - 1 characters and terminated, as the buffer is taken to hold MAX_PATH.
  if (g_rig == nullptr || g_rig->noShellFolder_) return E_FAIL;
  wcsncpy(path, g_rig->shellFolder_.c_str(), MAX_PATH - 1);
  path[MAX_PATH - 1] = L'\0';
  return S_OK;
}

int ProgramRig::FrameworkBox(HWND, LPCWSTR text, LPCWSTR caption, UINT type) {
  if (g_rig == nullptr) return IDCANCEL;
  // Null text or caption is recorded as empty; the last field marks the framework's box, against
  // false in SystemBox.
  g_rig->boxes.push_back({text ? text : L"", caption ? caption : L"", type, true});
  return g_rig->boxAnswer;
}

int WINAPI ProgramRig::SystemBox(HWND, LPCWSTR text, LPCWSTR caption, UINT type) {
  if (g_rig == nullptr) return IDCANCEL;
  g_rig->boxes.push_back({text ? text : L"", caption ? caption : L"", type, false});
  return g_rig->boxAnswer;
}

BOOL WINAPI ProgramRig::TrayStandIn(DWORD message, PNOTIFYICONDATAW data) {
  if (g_rig == nullptr) return FALSE;
  // The notify data is copied into the record; the hook runs after recording and before the real
  // shell call when RealTray was chosen.
  g_rig->trayCalls.push_back({message, *data});
  if (g_rig->trayHook) g_rig->trayHook(message);
  return g_rig->realTray_ ? Shell_NotifyIconW(message, data) : TRUE;
}

BOOL WINAPI ProgramRig::OpenFileDialog(LPOPENFILENAMEW dialog) {
  return g_rig != nullptr && g_rig->AnswerFileDialog(false, dialog);
}

BOOL WINAPI ProgramRig::SaveFileDialog(LPOPENFILENAMEW dialog) {
  return g_rig != nullptr && g_rig->AnswerFileDialog(true, dialog);
}

BOOL ProgramRig::AnswerFileDialog(bool save, LPOPENFILENAMEW dialog) {
  FileDialogCall call{save, dialog->hwndOwner, L"", L"", dialog->Flags, dialog->nMaxFile,
                      dialog->nMaxFileTitle};
  // The filter is a run of NUL-terminated parts closed by an empty one; each part is appended with
  // its NUL, so "Ini\0*.ini\0\0" is recorded as "Ini\0*.ini\0".
  for (const wchar_t* part = dialog->lpstrFilter; part != nullptr && *part != L'\0';
       part += wcslen(part) + 1) {
    call.filter.append(part, wcslen(part) + 1);
  }
  if (dialog->lpstrDefExt != nullptr) call.defaultExtension = dialog->lpstrDefExt;
  // Recorded before any answer is taken, so a cancelled dialog still appears in fileDialogs.
  fileDialogs.push_back(call);
  if (fileAnswers.empty()) return FALSE;
  const std::wstring path = fileAnswers.front();
  fileAnswers.pop_front();
  // An empty answer, no file buffer, or a path that does not fit with its NUL cancels the dialog;
  // the answer is used up either way.
  if (path.empty() || dialog->lpstrFile == nullptr || path.size() >= dialog->nMaxFile) {
    return FALSE;
  }
  wcscpy(dialog->lpstrFile, path.c_str());
  // find_last_of gives npos without a separator, and npos + 1 wraps to 0.
  const size_t name = path.find_last_of(L"\\/") + 1;  // 0 without a folder
  const size_t dot = path.find_last_of(L'.');
  dialog->nFileOffset = static_cast<WORD>(name);
  // The extension offset points past the last dot only when that dot lies in the file name;
  // otherwise it is the path length, the terminating NUL. For "C:\a.b\cfg" name is 7, the dot 4,
  // so the offset is 10.
  dialog->nFileExtension =
      static_cast<WORD>(dot != std::wstring::npos && dot > name ? dot + 1 : path.size());
  // The title is written only when the name fits with its NUL; otherwise the title buffer is left
  // untouched.
  if (dialog->lpstrFileTitle != nullptr && path.size() - name < dialog->nMaxFileTitle) {
    wcscpy(dialog->lpstrFileTitle, path.c_str() + name);
  }
  return TRUE;
}

// ---- a run -------------------------------------------------------------------------------

int ProgramRig::Run(const wchar_t* commandLine, std::vector<Step> steps, DWORD timeoutMs) {
  steps_ = std::move(steps);
  next_ = 0;
  // Every run resets its state, so one rig can run the program more than once.
  inStep_ = closing_ = timedOut_ = false;
  timeoutMs_ = timeoutMs;
  started_ = GetTickCount();
  closedAt_ = 0;
  // A thread timer with no window: its callback is dispatched by whichever loop of this thread
  // runs, including a modal dialog's or a menu's.
  timer_ = SetTimer(nullptr, 0, 10, &ProgramRig::OnTick);
  // Returns only when the program's own message loop has ended.
  const int result = TevaroWinMain(instance_, commandLine);
  KillTimer(nullptr, timer_);
  timer_ = 0;
  // A program that ended early (another instance held the mutex, a failed start) must not pass
  // a scenario whose steps never ran.
  if (next_ < steps_.size() && !earlyEnd_) FAIL_CHECK("the program ended before step " << next_ << " ran");
  MSG msg;
  // Removes any WM_QUIT still queued, such as the watchdog's, so that a later run's loop does not
  // end at once.
  while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  return result;
}

void CALLBACK ProgramRig::OnTick(HWND, UINT, UINT_PTR, DWORD) {
  if (g_rig != nullptr) g_rig->Tick();
}

void ProgramRig::Tick() {
  // A step that runs a nested loop would otherwise have Tick called again from inside it.
  if (inStep_) return;
  CApplication* app = CApplication::Find();
  CMainDlg* main = app != nullptr ? app->MainWindow() : nullptr;
  const HWND hwnd = main != nullptr ? main->m_hWnd : nullptr;
  const DWORD now = GetTickCount();
  if (timedOut_) {
    // Closing did not end the run: end the loop.
    if (closedAt_ != 0 && now - closedAt_ > 5000) {
      closedAt_ = 0;
      PostQuitMessage(0);
    }
    return;
  }
  // Unsigned subtraction keeps the elapsed time right across a GetTickCount wrap.
  if (now - started_ > timeoutMs_) {
    timedOut_ = true;
    closedAt_ = now;
    FAIL_CHECK("the scenario did not finish in time, at step " << next_);
    if (hwnd != nullptr) PostMessageW(hwnd, WM_CLOSE, 0, 0);
    return;
  }
  // Steps wait until the main window exists, and stop once it is destroyed.
  if (hwnd == nullptr || !IsWindow(hwnd)) return;
  if (next_ < steps_.size()) {
    inStep_ = true;
    bool done = false;
    try {
      done = steps_[next_]();
    } catch (...) {
      // A REQUIRE that failed inside a step (it was reported): the scenario ends here, and the
      // exception never crosses the system's dispatch of this timer.
      next_ = steps_.size();
    }
    inStep_ = false;
    // A step that answers false is polled again on the next tick.
    if (done) ++next_;
    return;
  }
  // WM_CLOSE is posted once; after the window goes, the window check above ends further ticks.
  if (!closing_) {
    closing_ = true;
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
  }
}

// ---- during a run ------------------------------------------------------------------------

CApplication& ProgramRig::App() {
  // A failed REQUIRE throws; inside a step, Tick's catch ends the scenario there.
  REQUIRE(CApplication::Find() != nullptr);
  return *CApplication::Find();
}

CMainDlg& ProgramRig::Main() {
  REQUIRE(App().MainWindow() != nullptr);
  return *App().MainWindow();
}

CUIEventHandler& ProgramRig::Logic() { return Main().PageLogic(); }

HWND ProgramRig::MainHwnd() { return Main().m_hWnd; }

SWUI::SWindow* ProgramRig::Root() { return Main().GetRoot(); }

std::vector<DWORD> ProgramRig::PrintedPixels(const RECT& rc) {
  int width = 0;
  int height = 0;
  const DWORD* surface = PrintSurface(&width, &height);
  std::vector<DWORD> out;
  for (int y = rc.top; y < rc.bottom; ++y) {
    // Pixels are read row by row with the surface width as stride and the top byte masked off; the
    // rectangle must lie inside the surface.
    for (int x = rc.left; x < rc.right; ++x) out.push_back(surface[y * width + x] & 0xFFFFFF);
  }
  return out;
}

void ProgramRig::PointerTo(POINT client) {
  POINT screen = client;
  ClientToScreen(MainHwnd(), &screen);
  SetCursorPos(screen.x, screen.y);
  // Posted, not sent, so the move arrives when the loop next dispatches; the coordinates are
  // packed as 16-bit values.
  PostMessageW(MainHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
}

const DWORD* ProgramRig::PrintSurface(int* width, int* height) {
  HDC dc = CreateCompatibleDC(nullptr);
  // Printing into a throwaway memory DC makes the window render into its memory render target,
  // whose bitmap is read next.
  SendMessageW(MainHwnd(), WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  DeleteDC(dc);
  SWUI::IRenderTarget* rt = Main().GetMemRenderTarget();
  REQUIRE(rt != nullptr);
  auto* surface = static_cast<SWUI::IBitmap*>(rt->GetCurrentObject(SWUI::OT_BITMAP));
  REQUIRE(surface != nullptr);
  *width = static_cast<int>(surface->Width());
  *height = static_cast<int>(surface->Height());
  return static_cast<const DWORD*>(surface->GetPixelBits());
}

SWUI::SWindow* ProgramRig::Element(int id) {
  SWUI::SWindow* found = Root()->FindChildByID(id);
  if (found == nullptr) {
    // On a channel page not shown yet, so not built yet.
    Logic().BuildAllPages();
    found = Root()->FindChildByID(id);
  }
  REQUIRE_MESSAGE(found != nullptr, "no element with id " << id);
  return found;
}

SWUI::SWindow* ProgramRig::Element(const wchar_t* name) {
  SWUI::SWindow* found = Root()->FindChildByName(name);
  if (found == nullptr) {
    Logic().BuildAllPages();
    found = Root()->FindChildByName(name);
  }
  REQUIRE_MESSAGE(found != nullptr, "no element of that name");
  return found;
}

std::wstring ProgramRig::TextOf(int id) { return Element(id)->GetWindowText().c_str(); }

LRESULT ProgramRig::Send(UINT msg, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(MainHwnd(), msg, wParam, lParam);
}

namespace {

// A function-local map keyed by timer id, shared by Defer and RunDeferred.
std::map<UINT_PTR, std::function<void()>>& DeferredActions() {
  static std::map<UINT_PTR, std::function<void()>> actions;
  return actions;
}

void CALLBACK RunDeferred(HWND, UINT, UINT_PTR id, DWORD) {
  // Killed first so the zero-delay timer fires only this once.
  KillTimer(nullptr, id);
  auto& actions = DeferredActions();
  auto it = actions.find(id);
  if (it == actions.end()) return;
  // Moved out and erased before it runs, so an action that calls Defer again never touches its own
  // entry.
  std::function<void()> action = std::move(it->second);
  actions.erase(it);
  try {
    action();
  } catch (...) {
    // A REQUIRE that failed inside the action was reported; the exception never crosses the
    // system's dispatch of this timer.
  }
}

}  // namespace

namespace {

// A framework window keeps its object in its user data; the user data of any other window (a
// native tooltip, a drop-down's shadow) is its own class's and no object of ours.
SWUI::CSimpleWnd* ObjectOf(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  const SWUI::CSimpleWndHelper* helper = SWUI::CSimpleWndHelper::getSingletonPtr();
  // Only windows of the framework's registered class hold an object pointer in GWLP_USERDATA.
  if (helper == nullptr || GetClassLongPtrW(hwnd, GCW_ATOM) != helper->GetClassAtom()) {
    return nullptr;
  }
  return reinterpret_cast<SWUI::CSimpleWnd*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// The main window owns more than its dialogs: a tip may show beside an open dialog, and the
// search passes over it.
struct OwnedSearch {
  HWND owner;
  SWUI::SHostDialog* found;
};

BOOL CALLBACK FindOwned(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<OwnedSearch*>(param);
  // Hidden windows and those the main window does not own are passed over.
  if (GetWindow(hwnd, GW_OWNER) != search->owner || !IsWindowVisible(hwnd)) return TRUE;
  search->found = dynamic_cast<SWUI::SHostDialog*>(ObjectOf(hwnd));
  // Stops at the first visible owned window that is a framework host dialog; an owned tip casts to
  // null and the search goes on.
  return search->found == nullptr;
}

BOOL CALLBACK FindTopMenu(HWND hwnd, LPARAM param) {
  if (!IsWindowVisible(hwnd)) return TRUE;
  auto* menu = dynamic_cast<SWUI::SMenuEx*>(ObjectOf(hwnd));
  // Only a top-level menu counts; a submenu has a parent item and is passed over.
  if (menu == nullptr || menu->GetParentItem() != nullptr) return TRUE;
  *reinterpret_cast<SWUI::SMenuEx**>(param) = menu;
  return FALSE;
}

BOOL CALLBACK FindShownTip(HWND hwnd, LPARAM found) {
  wchar_t title[32] = {};
  GetWindowTextW(hwnd, title, 32);
  // The framework's tooltip is known by its title, read up to 31 characters.
  if (IsWindowVisible(hwnd) && std::wstring(title) == L"swui tooltip") {
    *reinterpret_cast<bool*>(found) = true;
  }
  return TRUE;
}

}  // namespace

bool ProgramRig::TipShown() {
  bool found = false;
  EnumThreadWindows(GetCurrentThreadId(), &FindShownTip, reinterpret_cast<LPARAM>(&found));
  return found;
}

SWUI::SHostDialog* ProgramRig::OwnedDialog() {
  OwnedSearch search{MainHwnd(), nullptr};
  EnumThreadWindows(GetCurrentThreadId(), &FindOwned, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

SWUI::SWindow* ProgramRig::DialogElement(const wchar_t* name) {
  SWUI::SHostDialog* dialog = OwnedDialog();
  REQUIRE(dialog != nullptr);
  SWUI::SWindow* element = dialog->GetRoot()->FindChildByName(name);
  REQUIRE_MESSAGE(element != nullptr, "the dialog has no element of that name");
  return element;
}

SWUI::SMenuEx* ProgramRig::OpenMenu() {
  SWUI::SMenuEx* menu = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), &FindTopMenu, reinterpret_cast<LPARAM>(&menu));
  return menu;
}

void ProgramRig::Defer(std::function<void()> action) {
  // With no delay the timer fires on the loop's next timer pass after the step returns, from
  // whatever loop runs then.
  const UINT_PTR id = SetTimer(nullptr, 0, 0, &RunDeferred);
  REQUIRE(id != 0);
  DeferredActions()[id] = std::move(action);
}
