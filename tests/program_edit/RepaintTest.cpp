// The main window's full repaint copies its cached background and what the controls over it
// drew last time; whatever a user or the processor changes, what it shows is what a drawing of
// the whole tree from scratch shows, at the first repaint after the change and once the
// caches are drawn anew.
#include <doctest/doctest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "CApplication.h"
#include "CMainDlg.h"
#include "CUIEventHandler.h"
#include "EditRig.h"
#include "TreePixels.h"
#include "core/SWindow.h"

namespace {

// What the main window's surface shows over the root after a full repaint.
std::vector<DWORD> Repainted() {
  SWUI::SWindow* root = ProgramRig::Root();
  // As the window repaints when shown anew: no element says its look changed.
  ProgramRig::Main().OnRedraw(root->GetWindowRect());
  UpdateWindow(ProgramRig::MainHwnd());
  return TreePixels::Read(ProgramRig::Main().GetMemRenderTarget(), root->GetWindowRect());
}

void Language(int language) {
  ProgramRig::App().ChangeLanguage(language);
  ProgramRig::Root()->SDispatchMessage(SWUI::UM_SETLANGUAGE);
}

}  // namespace

TEST_CASE("repaint: whatever changes, a full repaint shows what a drawing from scratch shows") {
  struct Move {
    const char* what;
    std::function<void()> act;
  };
  const Move moves[] = {
      {"music page", [] { EditRig::SelectPage(0); }},
      {"a band fader", [] { EditRig::MoveSlider(2100, 300); }},
      {"a band's type", [] { EditRig::CheckRadio(11002); }},
      {"a band's gain typed", [] { EditRig::TypeAndLeave(4100, L"-3"); }},
      {"a filter type", [] { EditRig::Choose(8112, 1); }},
      {"EQ pass", [] { EditRig::PressSpace(1150); }},
      {"a main volume", [] { EditRig::MoveSlider(2000, 40); }},
      {"microphone page", [] { EditRig::SelectPage(1); }},
      {"effect page", [] { EditRig::SelectPage(2); }},
      {"main output page", [] { EditRig::SelectPage(3); }},
      {"an output fader", [] { EditRig::MoveSlider(2400, 10); }},
      {"a handle dragged", [] { EditRig::Drag(902, 30, -20); }},
      {"centre page", [] { EditRig::SelectPage(4); }},
      {"a centre switch", [] { EditRig::PressSpace(1500); }},
      {"sub page", [] { EditRig::SelectPage(5); }},
      {"surround page", [] { EditRig::SelectPage(6); }},
      {"colour scheme", [] { ProgramRig::Logic().ApplyColorScheme(3); }},
      {"English", [] { Language(1); }},
      {"Chinese", [] { Language(0); }},
      {"colour scheme back", [] { ProgramRig::Logic().ApplyColorScheme(0); }},
      {"a larger window",
       [] {
         RECT rc;
         GetWindowRect(ProgramRig::MainHwnd(), &rc);
         SetWindowPos(ProgramRig::MainHwnd(), nullptr, 0, 0, rc.right - rc.left + 60,
                      rc.bottom - rc.top + 40, SWP_NOMOVE | SWP_NOZORDER);
       }},
      {"music page again", [] { EditRig::SelectPage(0); }},
      {"disconnected", [] { EditRig::PressSpace(1000); }},
  };
  EditRig rig;
  rig.Run({rig.Connect(), Once([&] {
             for (const Move& move : moves) {
               CAPTURE(std::string(move.what));
               move.act();
               // The first repaint goes without the caches where the tree changed; the next
               // ones draw them and copy from them.
               for (int round = 0; round < 3; ++round) {
                 CAPTURE(round);
                 const std::vector<DWORD> shown = Repainted();
                 CHECK(TreePixels::Differing(shown, TreePixels::DrawnFromScratch(
                           ProgramRig::Root())) == 0);
               }
             }
           })},
          120000);
  CHECK_FALSE(rig.TimedOut());
}
