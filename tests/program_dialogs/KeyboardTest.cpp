// The dialogs without a field for the keyboard (the logo image list, whose images are taken by
// a click, and the progress dialog): nothing has the focus when they open, and Tab finds no
// stop, neither the caption's close box nor the bar, which draw no focus.
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "CCommonDlg.h"
#include "CDlgProgress.h"
#include "CDlgSetLogoImage.h"
#include "DialogAppRig.h"
#include "ModalDriver.h"
#include "core/SHostDialog.h"
#include "core/SWindow.h"

namespace {

// The focused element's name after opening and after each of two Tabs.
std::vector<std::wstring> FocusWhileTabbing(SWUI::SHostDialog& dlg) {
  std::vector<std::wstring> seen;
  auto look = [&] {
    SWUI::SWindow* wnd = SWUI::SWindow::GetSwndFromHandle(dlg.GetFocus());
    seen.push_back(wnd == nullptr ? L"(none)" : wnd->GetName() != nullptr ? wnd->GetName() : L"?");
  };
  auto tab = [&] {
    look();
    PostMessageW(dlg.m_hWnd, WM_KEYDOWN, VK_TAB, 1);
  };
  ModalDriver drive({tab, tab, [&] {
                       look();
                       dlg.EndDialog(IDCANCEL);
                     }},
                    5000, [&] { dlg.EndDialog(-1); });
  CHECK(dlg.DoModal(nullptr) == IDCANCEL);
  CHECK_FALSE(drive.TimedOut());
  return seen;
}

}  // namespace

TEST_CASE("dialogs without a field: no focus at the start and no Tab stop") {
  DialogAppRig rig;
  const std::vector<std::wstring> none = {L"(none)", L"(none)", L"(none)"};
  {
    CCommonDlg<CDlgSetLogoImage> logo(L"LAYOUT:XML_SETLOGO");
    CHECK(FocusWhileTabbing(logo) == none);
  }
  {
    CDlgProgress progress;
    CHECK(FocusWhileTabbing(progress) == none);
  }
}
