// Renaming a channel tab by a double-click, from a fresh start in Chinese: what the rename
// leaves as the page's title, how it follows a switch to English, what config.ini keeps, and
// that the edit is gone once the rename ends.
#include <doctest/doctest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <SimpleIni.h>

#include <string>

#include "CMainDlg.h"
#include "CUIEventHandler.h"
#include "ProgramRig.h"
#include "controls/SChromeTab.h"
#include "controls/SChromeTabCtrl.h"
#include "core/SWindow.h"

using SWUI::SWindow;

namespace {

constexpr int kMicPage = 1;
constexpr UINT kMenuEnglish = 52;

SWUI::SChromeTab* MicTab() {
  auto* strip = static_cast<SWUI::SChromeTabCtrl*>(ProgramRig::Element(L"orv_chromeTab"));
  SWUI::SChromeTab* tab = strip->GetTab(strip->FindTabByOrdinal(kMicPage));
  REQUIRE(tab != nullptr);
  return tab;
}

SWindow* RenameEdit() { return ProgramRig::Element(CUIEventHandler::kRenameEditId); }

bool RenameEditFocused() {
  return SWindow::GetSwndFromHandle(ProgramRig::Main().GetFocus()) == RenameEdit();
}

// A double-click on the tab, as the mouse gives it.
void DoubleClick(SWindow* wnd) {
  const RECT rc = wnd->GetWindowRect();
  POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  const LPARAM at = MAKELPARAM(pt.x, pt.y);
  ClientToScreen(ProgramRig::MainHwnd(), &pt);
  SetCursorPos(pt.x, pt.y);
  const HWND main = ProgramRig::MainHwnd();
  PostMessageW(main, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(main, WM_LBUTTONUP, 0, at);
  PostMessageW(main, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  PostMessageW(main, WM_LBUTTONUP, 0, at);
}

std::wstring Text(SWindow* wnd, BOOL raw = FALSE) { return wnd->GetWindowText(raw).c_str(); }

}  // namespace

TEST_CASE("tab rename: a text left as it was keeps the default title, which follows the "
          "language; a typed one stays; Return ends the rename at once and the edit is gone") {
  struct Case {
    const char* what;
    const char* stored;    // the tab's name in config.ini at start, or null
    std::wstring shown;    // the tab's title as shown at start, and given to the edit
    const wchar_t* typed;  // null: the text is left as it was given
    bool byReturn;         // else the focus goes elsewhere
    std::wstring title;    // the page's title afterwards, as stored
    std::wstring shownInEnglish;
  };
  const std::wstring micChinese = L"\u8bdd\u7b52";
  const Case cases[] = {
      {"unchanged, Return", nullptr, micChinese, nullptr, true, L"MIC", L"MIC"},
      {"unchanged, focus elsewhere", nullptr, micChinese, nullptr, false, L"MIC", L"MIC"},
      {"the default's shown text typed again, Return", nullptr, micChinese, micChinese.c_str(),
       true, L"MIC", L"MIC"},
      {"emptied, Return", nullptr, micChinese, L"", true, L"MIC", L"MIC"},
      {"a new name, Return", nullptr, micChinese, L"Voice", true, L"Voice", L"Voice"},
      // A name of the user's own is translated where a translation exists.
      {"a stored name shown translated, unchanged, Return", "Effect", L"\u6548\u679c", nullptr,
       true, L"Effect", L"Effect"},
  };
  for (const Case& c : cases) {
    CAPTURE(std::string(c.what));
    ProgramRig rig;
    std::string settings = "[Config]\r\nLang = 0\r\n";
    if (c.stored != nullptr) settings += std::string("[TabName]\r\n1 = ") + c.stored + "\r\n";
    rig.WriteSettings(settings);
    CHECK(rig.Run({Once([&] {
                     CHECK(Text(MicTab()) == c.shown);
                     DoubleClick(MicTab());
                   }),
                   Until([] { return RenameEdit()->IsVisible(TRUE) && RenameEditFocused(); }),
                   Once([&] {
                     CHECK(Text(RenameEdit()) == c.shown);
                     if (c.typed != nullptr) RenameEdit()->SetWindowText(c.typed);
                     if (c.byReturn) {
                       PostMessageW(ProgramRig::MainHwnd(), WM_KEYDOWN, VK_RETURN, 1);
                       PostMessageW(ProgramRig::MainHwnd(), WM_KEYUP, VK_RETURN, 0xC0000001);
                     } else {
                       ProgramRig::Element(1000)->SetFocus();  // the connect toggle
                     }
                   }),
                   // Return: gone by the next tick; another focus: once its timer hid it.
                   Once([&] {
                     if (c.byReturn) CHECK_FALSE(RenameEdit()->IsVisible(TRUE));
                   }),
                   Until([] { return !RenameEdit()->IsVisible(TRUE); }),
                   Once([&] {
                     CHECK_FALSE(RenameEditFocused());
                     CHECK(std::wstring(ProgramRig::Logic().TabTitle(kMicPage).c_str()) ==
                           c.title);
                     ProgramRig::Send(WM_COMMAND, MAKEWPARAM(kMenuEnglish, 0));
                     CHECK(Text(MicTab()) == c.shownInEnglish);
                     CHECK(Text(MicTab(), TRUE) == c.title);
                   })}) == 0);
    CHECK_FALSE(rig.TimedOut());
    CSimpleIniW ini(true);
    ini.LoadData(rig.ReadSettings());
    CHECK(std::wstring(ini.GetValue(L"TabName", L"1", L"")) == c.title);
  }
}
