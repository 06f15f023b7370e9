// Shut-down of the whole program: text copied from an edit outlives the program on the
// clipboard (its data object is let go before the text services' module goes), the window is
// hidden before the close waits for the processor, and the single-instance lock is held until
// the main window is gone.
#include <doctest/doctest.h>
#include <windows.h>

#include <string>
#include <thread>

#include "CApplication.h"
#include "ClipboardText.h"
#include "DeviceSteps.h"
#include "HeldKeys.h"
#include "HidDevice/CommandReport.h"
#include "ProgramRig.h"
#include "control/SRichEdit.h"

namespace {

// A key through the main window's queue and the program's loop, Ctrl held.
void CtrlKey(UINT vk) {
  HeldKeys ctrl({VK_CONTROL});
  ProgramRig::Send(WM_KEYDOWN, vk, 1);
  ProgramRig::Send(WM_KEYUP, vk, 0xC0000001);
}

}  // namespace

TEST_CASE("shut-down: text copied from an edit is on the clipboard after the program ended") {
  ClearClipboard();
  ProgramRig rig;
  CHECK(rig.Run({Once([] {
    // The first band's gain edit of the music page, as a user clicks into it.
    auto* edit = dynamic_cast<SWUI::SRichEdit*>(ProgramRig::Element(4100));
    REQUIRE(edit != nullptr);
    edit->SetFocus();
    edit->SetWindowText(L"-3.5");
    CtrlKey('A');
    CtrlKey('C');
  })}) == 0);
  CHECK(ClipboardText() == L"-3.5");
}

TEST_CASE("shut-down: the window is hidden before the close waits for the processor to end "
          "its session") {
  ProgramRig rig;
  SimDevice& device = rig.PlugProcessor();
  HWND main = nullptr;
  int visibleAtEnd = -1;
  std::thread processor;
  CHECK(rig.Run({Once([&] {
    Connect();
    main = ProgramRig::MainHwnd();
    MESSAGE("probe visible at step " << IsWindowVisible(main));
    device.ClearRecords();
    // The processor answers the end of the session only once the test has looked.
    device.InjectFault(SimDevice::HeldReply, 1, CmdSession);
    // Read by its style: IsWindowVisible answers FALSE on a thread other than the window's.
    processor = std::thread([&] {
      if (device.WaitReceived(1, 60000, CmdSession)) {
        visibleAtEnd = (GetWindowLongW(main, GWL_STYLE) & WS_VISIBLE) != 0 ? 1 : 0;
      }
      device.ReleaseHeld();
    });
  })}) == 0);
  processor.join();
  CHECK(visibleAtEnd == 0);
  MESSAGE("probe visibleAtEnd " << visibleAtEnd << " main " << (void*)main);
}

namespace {

// Whether the instance lock was held when a window the main window owns was destroyed with it.
bool g_lockedAtDestroy = false;

bool InstanceLocked() {
  HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, CApplication::kMutexName);
  if (mutex == nullptr) return false;
  CloseHandle(mutex);
  return true;
}

LRESULT CALLBACK Witness(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DESTROY) g_lockedAtDestroy = InstanceLocked();
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

TEST_CASE("shut-down: the instance lock is held until the main window is gone, then given back") {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = &Witness;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"ShutdownWitness";
  RegisterClassW(&wc);
  g_lockedAtDestroy = false;
  ProgramRig rig;
  CHECK(rig.Run({Once([] {
    // Destroyed with the main window, after the close sequence ran.
    CHECK(CreateWindowExW(0, L"ShutdownWitness", L"", WS_POPUP, 0, 0, 1, 1,
                          ProgramRig::MainHwnd(), nullptr, GetModuleHandleW(nullptr),
                          nullptr) != nullptr);
  })}) == 0);
  CHECK(g_lockedAtDestroy);
  CHECK_FALSE(InstanceLocked());
  UnregisterClassW(L"ShutdownWitness", GetModuleHandleW(nullptr));
}
