// Renaming a channel tab by a double-click, from a fresh start in Chinese: what the rename
// leaves as the page's title, how it follows a switch to English, what config.ini keeps, and
// that the edit is gone once the rename ends; a press outside the edit ends it as Return does,
// Escape leaves the title as it was, the keys that move a caret move it in the edit, and the
// edit takes no more than a title keeps, however the text comes, and says so.
#include <doctest/doctest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <SimpleIni.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "CMainDlg.h"
#include "CUIEventHandler.h"
#include "ControlSeams.h"
#include "HeldKeys.h"
#include "HostHarness.h"  // wide texts in doctest's messages
#include "ProgramRig.h"
#include "control/STabCtrl.h"
#include "controls/SChromeTab.h"
#include "controls/SChromeTabCtrl.h"
#include "core/SWindow.h"

using SWUI::SWindow;

namespace {

constexpr int kMicPage = 1;
constexpr UINT kMenuEnglish = 52;

SWUI::SChromeTab* PageTab(int page) {
  auto* strip = static_cast<SWUI::SChromeTabCtrl*>(ProgramRig::Element(L"orv_chromeTab"));
  SWUI::SChromeTab* tab = strip->GetTab(strip->FindTabByOrdinal(page));
  REQUIRE(tab != nullptr);
  return tab;
}

SWUI::SChromeTab* MicTab() { return PageTab(kMicPage); }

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

std::wstring Title(int page) { return ProgramRig::Logic().TabTitle(page).c_str(); }

void PostKey(UINT vk) {
  PostMessageW(ProgramRig::MainHwnd(), WM_KEYDOWN, vk, 1);
  PostMessageW(ProgramRig::MainHwnd(), WM_KEYUP, vk, 0xC0000001);
}

void Type(const wchar_t* text) {
  for (; *text != L'\0'; ++text) PostMessageW(ProgramRig::MainHwnd(), WM_CHAR, *text, 1);
}

void SetClipboard(const std::wstring& text) {
  REQUIRE(OpenClipboard(ProgramRig::MainHwnd()));
  EmptyClipboard();
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, bytes);
  REQUIRE(mem != nullptr);
  memcpy(GlobalLock(mem), text.c_str(), bytes);
  GlobalUnlock(mem);
  CHECK(SetClipboardData(CF_UNICODETEXT, mem) != nullptr);
  CloseClipboard();
}

CHARRANGE Selection() {
  CHARRANGE range = {-1, -1};
  RenameEdit()->SSendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  return range;
}

// Double-clicks a page's tab and waits for its rename edit.
std::vector<ProgramRig::Step> StartRename(int page) {
  return {Once([page] { DoubleClick(PageTab(page)); }),
          Until([] { return RenameEdit()->IsVisible(TRUE) && RenameEditFocused(); })};
}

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

TEST_CASE("tab rename: a press outside the edit ends it as Return does, Escape leaves the title "
          "as it was, and the edit refuses what goes past the 20 characters a title keeps, "
          "typed or pasted") {
  const std::wstring stored = L"Front speakers of hall A";  // longer than a rename makes
  ProgramRig rig;
  rig.WriteSettings("[Config]\r\nLang = 1\r\n[TabName]\r\n2 = Front speakers of hall A\r\n");
  std::unique_ptr<HeldKeys> ctrl;
  std::vector<ProgramRig::Step> steps;
  auto add = [&steps](std::vector<ProgramRig::Step> more) {
    steps.insert(steps.end(), more.begin(), more.end());
  };
  auto ended = [](const wchar_t* title) {
    return Once([title] {
      CHECK_FALSE(RenameEdit()->IsVisible(TRUE));
      CHECK_FALSE(RenameEditFocused());
      CHECK(Title(kMicPage) == title);
      CHECK(Text(MicTab()) == title);
    });
  };
  // A press on the panel's title, which takes no focus: the typed name stays, the edit goes.
  add(StartRename(kMicPage));
  add({Once([] { Type(L"Voice"); }), Once([] {
         auto* panel = static_cast<SWUI::STabCtrl*>(ProgramRig::Element(L"orv_tab_switch"));
         SWindow* title = panel->GetItem(panel->GetCurSel())->GetWindow(SWUI::GSW_FIRSTCHILD);
         REQUIRE(title != nullptr);
         CHECK_FALSE(title->IsFocusable());
         const RECT rc = title->GetWindowRect();
         const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
         PostMessageW(ProgramRig::MainHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
         PostMessageW(ProgramRig::MainHwnd(), WM_LBUTTONUP, 0, at);
       }),
       ended(L"Voice")});
  // Escape: what was typed is dropped.
  add(StartRename(kMicPage));
  add({Once([] {
         CHECK(Text(RenameEdit()) == L"Voice");
         Type(L"Other");
       }),
       Once([] { PostKey(VK_ESCAPE); }), ended(L"Voice")});
  // Typed and pasted past 20 characters: the edit keeps the first 20 of either.
  add(StartRename(kMicPage));
  add({Once([] { Type(L"Centre fill speakers in hall"); }), Once([&] {
         CHECK(Text(RenameEdit()) == L"Centre fill speakers");
         SetClipboard(L"Stage monitor speakers left");
         RenameEdit()->SetWindowText(L"");
         ctrl = std::make_unique<HeldKeys>(std::initializer_list<int>{VK_CONTROL});
         PostKey('V');
       }),
       Once([&] {
         ctrl.reset();
         CHECK(Text(RenameEdit()) == L"Stage monitor speake");
         PostKey(VK_RETURN);
       }),
       ended(L"Stage monitor speake")});
  // A stored title longer than that is shown whole, but the edit still takes only 20; Escape
  // keeps the stored title.
  add(StartRename(2));
  add({Once([&] {
         CHECK(Text(RenameEdit()) == stored);
         Type(L"Centre fill speakers in hall");
       }),
       Once([&] {
         CHECK(Text(RenameEdit()) == L"Centre fill speakers");
         PostKey(VK_ESCAPE);
       }),
       Once([&] {
         CHECK_FALSE(RenameEdit()->IsVisible(TRUE));
         CHECK(Title(2) == stored);
       })});
  CHECK(rig.Run(steps) == 0);
  CHECK_FALSE(rig.TimedOut());
  CSimpleIniW ini(true);
  ini.LoadData(rig.ReadSettings());
  CHECK(std::wstring(ini.GetValue(L"TabName", L"1", L"")) == L"Stage monitor speake");
  CHECK(std::wstring(ini.GetValue(L"TabName", L"2", L"")) == stored);
}

TEST_CASE("tab rename: arrows, Shift and Ctrl with them, Home and End move the caret and the "
          "selection in the edit, and the rename and the focus stay; a typo mended ends as typed") {
  struct Case {
    const char* what;
    std::initializer_list<int> held;
    UINT key;
    LONG caret;          // where the caret stands before the key ("Stage left", 10 characters)
    CHARRANGE selected;  // after the key
  };
  const Case cases[] = {
      {"Left", {}, VK_LEFT, 10, {9, 9}},
      {"Right", {}, VK_RIGHT, 5, {6, 6}},
      {"Right at the end", {}, VK_RIGHT, 10, {10, 10}},
      {"Shift+Left", {VK_SHIFT}, VK_LEFT, 10, {9, 10}},
      {"Shift+Right", {VK_SHIFT}, VK_RIGHT, 5, {5, 6}},
      {"Ctrl+Left", {VK_CONTROL}, VK_LEFT, 10, {6, 6}},
      {"Ctrl+Right", {VK_CONTROL}, VK_RIGHT, 0, {6, 6}},
      {"Ctrl+Shift+Left", {VK_CONTROL, VK_SHIFT}, VK_LEFT, 10, {6, 10}},
      {"Ctrl+Shift+Right", {VK_CONTROL, VK_SHIFT}, VK_RIGHT, 0, {0, 6}},
      {"Home", {}, VK_HOME, 7, {0, 0}},
      {"End", {}, VK_END, 3, {10, 10}},
      {"Shift+Home", {VK_SHIFT}, VK_HOME, 7, {0, 7}},
      {"Shift+End", {VK_SHIFT}, VK_END, 3, {3, 10}},
  };
  ProgramRig rig;
  rig.WriteSettings("[Config]\r\nLang = 1\r\n");
  std::unique_ptr<HeldKeys> held;
  std::vector<ProgramRig::Step> steps = StartRename(kMicPage);
  for (const Case& c : cases) {
    steps.push_back(Once([&c, &held] {
      RenameEdit()->SetWindowText(L"Stage left");
      RenameEdit()->SSendMessage(EM_SETSEL, c.caret, c.caret);
      held = std::make_unique<HeldKeys>(c.held);
      PostKey(c.key);
    }));
    steps.push_back(Once([&c, &held] {
      held.reset();
      CAPTURE(std::string(c.what));
      const CHARRANGE range = Selection();
      CHECK(range.cpMin == c.selected.cpMin);
      CHECK(range.cpMax == c.selected.cpMax);
      CHECK(RenameEdit()->IsVisible(TRUE));
      CHECK(RenameEditFocused());
      CHECK(Text(RenameEdit()) == L"Stage left");
    }));
  }
  // A typo mended with the arrows: "Vocie" to "Voice".
  steps.push_back(Once([] {
    RenameEdit()->SetWindowText(L"");
    Type(L"Vocie");
    PostKey(VK_LEFT);
    PostKey(VK_LEFT);
    PostKey(VK_LEFT);
  }));
  steps.push_back(Once([&held] {
    held = std::make_unique<HeldKeys>(std::initializer_list<int>{VK_SHIFT});
    PostKey(VK_RIGHT);
    PostKey(VK_RIGHT);
  }));
  steps.push_back(Once([&held] {
    held.reset();
    Type(L"ic");
    PostKey(VK_RETURN);
  }));
  steps.push_back(Once([] {
    CHECK_FALSE(RenameEdit()->IsVisible(TRUE));
    CHECK(Title(kMicPage) == L"Voice");
    CHECK(Text(MicTab()) == L"Voice");
  }));
  CHECK(rig.Run(steps) == 0);
  CHECK_FALSE(rig.TimedOut());
  CHECK(rig.StepsDone() == steps.size());
}

TEST_CASE("tab rename: a paste keeps to the 20 characters over the title selected as the "
          "rename opens, after Ctrl+A and at the caret, by Ctrl+V and Shift+Insert, and the "
          "edit beeps when it refused text") {
  struct Case {
    const char* what;
    bool ctrlA;            // Ctrl+A before the paste, else the title as the rename opens it
    int pasteKey;          // 'V' with Ctrl, VK_INSERT with Shift
    const wchar_t* typed;  // typed before the paste (after Ctrl+A), or null
    const wchar_t* clip;
    const wchar_t* stored;
    int beeps;
  };
  const Case cases[] = {
      {"21 over the opened title", false, 'V', nullptr, L"123456789012345678901",
       L"12345678901234567890", 1},
      {"21 by Shift+Insert", false, VK_INSERT, nullptr, L"abcdefghijklmnopqrstu",
       L"abcdefghijklmnopqrst", 1},
      {"21 after Ctrl+A", true, 'V', nullptr, L"123456789012345678901", L"12345678901234567890", 1},
      {"20 after Ctrl+A", true, 'V', nullptr, L"12345678901234567890", L"12345678901234567890", 0},
      {"after typed text, at the caret", true, 'V', L"Mic ", L"12345678901234567890",
       L"Mic 1234567890123456", 1},
      // U+1F3A4, a microphone: a pair that would be cut at the 20th character is left out.
      {"a pair at the limit", true, 'V', nullptr, L"1234567890123456789\U0001F3A4",
       L"1234567890123456789", 1},
  };
  ProgramRig rig;
  rig.WriteSettings("[Config]\r\nLang = 1\r\n");
  std::unique_ptr<HeldKeys> held;
  EditBeeps beeps;
  std::vector<ProgramRig::Step> steps;
  for (const Case& c : cases) {
    std::vector<ProgramRig::Step> start = StartRename(kMicPage);
    steps.insert(steps.end(), start.begin(), start.end());
    steps.push_back(Once([&c, &beeps, &held] {
      beeps.beeps.clear();
      SetClipboard(c.clip);
      if (!c.ctrlA) return;
      held = std::make_unique<HeldKeys>(std::initializer_list<int>{VK_CONTROL});
      PostKey('A');
    }));
    steps.push_back(Once([&c, &held] {
      held.reset();
      if (c.typed != nullptr) Type(c.typed);
    }));
    steps.push_back(Once([&c, &held] {
      held = std::make_unique<HeldKeys>(
          std::initializer_list<int>{c.pasteKey == 'V' ? VK_CONTROL : VK_SHIFT});
      PostKey(c.pasteKey);
    }));
    steps.push_back(Once([&c, &held, &beeps] {
      held.reset();
      CAPTURE(std::string(c.what));
      CHECK(Text(RenameEdit()) == std::wstring(c.stored));
      CHECK(beeps.beeps.size() == static_cast<size_t>(c.beeps));
      PostKey(VK_RETURN);
    }));
    steps.push_back(Once([&c] {
      CAPTURE(std::string(c.what));
      CHECK_FALSE(RenameEdit()->IsVisible(TRUE));
      CHECK(Title(kMicPage) == std::wstring(c.stored));
    }));
  }
  CHECK(rig.Run(steps) == 0);
  CHECK_FALSE(rig.TimedOut());
  CHECK(rig.StepsDone() == steps.size());
}
