// A channel tab's tooltip as a hand meets it: it comes when the cursor rests on the tab, not
// after a click on the tab while the cursor stays there (the click is what the user meant), and
// never while the tab's title is being renamed.
#include <doctest/doctest.h>
#include <windows.h>

#include <string>

#include "CMainDlg.h"
#include "CUIEventHandler.h"
#include "ProgramRig.h"
#include "controls/SChromeTab.h"
#include "controls/SChromeTabCtrl.h"
#include "core/SWindow.h"

using SWUI::SWindow;

namespace {

// Longer than the tip's show delay (500 ms): what has not shown by then does not come.
constexpr DWORD kRested = 1200;

SWUI::SChromeTab* SecondTab() {
  auto* strip = static_cast<SWUI::SChromeTabCtrl*>(ProgramRig::Element(L"orv_chromeTab"));
  return strip->GetTab(1);
}

POINT TabCentre() {
  const RECT rc = SecondTab()->GetWindowRect();
  return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// The cursor put at a client point, and the moves a hand makes there.
void MoveTo(POINT client) {
  POINT screen = client;
  ClientToScreen(ProgramRig::MainHwnd(), &screen);
  SetCursorPos(screen.x, screen.y);
  PostMessageW(ProgramRig::MainHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
  PostMessageW(ProgramRig::MainHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(client.x + 1, client.y));
}

void Post(UINT message, POINT client, WPARAM keys = 0) {
  PostMessageW(ProgramRig::MainHwnd(), message, keys, MAKELPARAM(client.x, client.y));
}

// Waits out the show delay, then tells whether a tip came meanwhile.
ProgramRig::Step RestedWithoutTip(const char* what, DWORD* since) {
  return Until([what, since] {
    if (ProgramRig::TipShown()) {
      FAIL_CHECK(std::string(what));
      return true;
    }
    return GetTickCount() - *since > kRested;
  });
}

}  // namespace

TEST_CASE("tab tips: a rest shows the tip, a click silences it while the cursor stays, a rename "
          "shows none") {
  ProgramRig rig;
  DWORD since = 0;
  POINT away = {4, 600};
  CHECK(rig.Run({Once([] { MoveTo(TabCentre()); }), Until([] { return ProgramRig::TipShown(); }),
                 // A click on the tab, the cursor staying on it.
                 Once([&] {
                   const POINT at = TabCentre();
                   Post(WM_LBUTTONDOWN, at, MK_LBUTTON);
                   Post(WM_LBUTTONUP, at);
                   Post(WM_MOUSEMOVE, POINT{at.x + 2, at.y});
                   since = GetTickCount();
                 }),
                 RestedWithoutTip("a tip after a click", &since),
                 // Away and back: the tab's tip again.
                 Once([&] { MoveTo(away); }), Once([] { MoveTo(TabCentre()); }),
                 Until([] { return ProgramRig::TipShown(); }),
                 // A double click renames; the cursor rests on the tab, then leaves and comes
                 // back while the rename runs.
                 Once([&] {
                   const POINT at = TabCentre();
                   Post(WM_LBUTTONDOWN, at, MK_LBUTTON);
                   Post(WM_LBUTTONUP, at);
                   Post(WM_LBUTTONDBLCLK, at, MK_LBUTTON);
                   Post(WM_LBUTTONUP, at);
                   since = GetTickCount();
                 }),
                 RestedWithoutTip("a tip over the rename", &since),
                 Once([&] {
                   CHECK(ProgramRig::Element(CUIEventHandler::kRenameEditId)->IsVisible(TRUE));
                   MoveTo(away);
                 }),
                 Once([&] {
                   MoveTo(TabCentre());
                   since = GetTickCount();
                 }),
                 RestedWithoutTip("a tip while the rename runs", &since)}) == 0);
  CHECK_FALSE(rig.TimedOut());
}
