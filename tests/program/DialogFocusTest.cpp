// The keyboard in the program's dialogs, opened the ways the user opens them (Space on a
// button, a click, the menu) in one run of the program: each opens with its first field
// focused and what is typed goes there; Tab visits the fields and buttons one by one and comes
// back round to the first with no stop the user cannot see (the caption's close box is none).
#include <doctest/doctest.h>
#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CDlgVolumeLimitEventHandler.h"
#include "DeviceSteps.h"
#include "HeldKeys.h"
#include "HidDevice/DefaultParamImages.h"
#include "HostHarness.h"  // wide texts in doctest's messages
#include "PCModeFiles.h"
#include "ProgramImages.h"
#include "ProgramRig.h"
#include "control/SComboBox.h"
#include "control/SProgress.h"
#include "core/SHostDialog.h"
#include "core/SWindow.h"

using SWUI::SWindow;
using Steps = std::vector<ProgramRig::Step>;

namespace {

HWND DialogHwnd() {
  SWUI::SHostDialog* dialog = ProgramRig::OwnedDialog();
  return dialog != nullptr ? dialog->m_hWnd : nullptr;
}

SWindow* DialogFocus() {
  SWUI::SHostDialog* dialog = ProgramRig::OwnedDialog();
  return dialog != nullptr ? SWindow::GetSwndFromHandle(dialog->GetFocus()) : nullptr;
}

// The focused element by its name, else "#id"; "" for none.
std::wstring Focused() {
  SWindow* wnd = DialogFocus();
  if (wnd == nullptr) return L"";
  if (wnd->GetName() != nullptr && wnd->GetName()[0] != L'\0') return wnd->GetName();
  return L"#" + std::to_wstring(wnd->GetID());
}

void PostKey(UINT vk) {
  PostMessageW(DialogHwnd(), WM_KEYDOWN, vk, 1);
  PostMessageW(DialogHwnd(), WM_KEYUP, vk, 0xC0000001);
}

void PostText(const wchar_t* text) {
  for (; *text != L'\0'; ++text) PostMessageW(DialogHwnd(), WM_CHAR, *text, 1);
}

std::wstring DialogText(const wchar_t* name) {
  return ProgramRig::DialogElement(name)->GetWindowText().c_str();
}

int ModeSelection() {
  return static_cast<SWUI::SComboBox*>(ProgramRig::DialogElement(L"devMode"))->GetCurSel();
}

// Opens a dialog and waits for it; once shown it is the active window (the keyboard's).
Steps Open(std::function<void()> action) {
  return {Once(std::move(action)), Until([] { return DialogHwnd() != nullptr; }),
          Once([] { CHECK(GetActiveWindow() == DialogHwnd()); })};
}

// The keyboard's checks of one dialog: `typing` posts keys at the first field and `typed` (a
// tick later) checks where they went; then Tab from the first field through `cycle`, which
// ends with the first field again; then the dialog is closed.
struct Keyboard {
  std::wstring first;
  std::function<void()> typing;
  std::function<void()> typed;
  std::vector<std::wstring> cycle;
};

Steps Check(const std::string& what, const Keyboard& keys) {
  auto visited = std::make_shared<std::vector<std::wstring>>();
  Steps steps = {Once([what, keys] {
                   CAPTURE(what);
                   CHECK(Focused() == keys.first);
                   keys.typing();
                 }),
                 Once([what, keys] {
                   CAPTURE(what);
                   keys.typed();
                 })};
  for (size_t i = 0; i < keys.cycle.size(); ++i) {
    steps.push_back(Once([] { PostKey(VK_TAB); }));
    steps.push_back(Once([visited] {
      visited->push_back(Focused());
      const bool active = GetActiveWindow() == DialogHwnd();
      CAPTURE(active);
      SWindow* wnd = DialogFocus();
      CHECK((wnd != nullptr && wnd->IsVisible(TRUE) && !wnd->IsDisabled(TRUE)));
    }));
  }
  steps.push_back(Once([what, keys, visited] {
    CAPTURE(what);
    std::wstring stops;
    for (const std::wstring& name : *visited) stops += name + L" ";
    CAPTURE(stops);
    CHECK(*visited == keys.cycle);
    PostMessageW(DialogHwnd(), WM_CLOSE, 0, 0);
  }));
  steps.push_back(Until([] { return ProgramRig::OwnedDialog() == nullptr; }));
  return steps;
}

void MenuCommand(int id) {
  ProgramRig::Defer([id] { ProgramRig::Send(WM_COMMAND, MAKEWPARAM(id, 0), 0); });
}

void Append(Steps* all, const Steps& more) { all->insert(all->end(), more.begin(), more.end()); }

}  // namespace

TEST_CASE("dialogs: each opens with its first field focused and takes what is typed there; Tab "
          "goes round its fields and buttons only, also opened by Space on its button") {
  ModeFolder folder;
  PCModeList list;
  const uint8_t* image = DefaultParamImages::Sing();
  for (const wchar_t* name : {L"Ballad", L"Party"}) {
    REQUIRE(SavePCMode(folder.ProgramFolder(), &list, name, image, image, image) >= 0);
  }
  ProgramRig rig;
  rig.WriteSettings("[Config]\r\nLang = 1\r\nCurrentSelectPCModeIndex = 0\r\n");
  rig.PlugProcessor();
  int selection = -1;
  int expected = -1;
  std::unique_ptr<HeldKeys> shift;
  // PC Mode by Space on its button, at once: the main window's end of its topmost start
  // (500 ms) must leave the dialog the active window.
  Steps steps = Open([] {
    ProgramRig::Element(9003)->SetFocus();
    PostMessageW(ProgramRig::MainHwnd(), WM_KEYDOWN, VK_SPACE, 0x00390001);
    PostMessageW(ProgramRig::MainHwnd(), WM_KEYUP, VK_SPACE, 0xC0390001);
  });
  Append(&steps, {Until([] {
                    return (GetWindowLongW(ProgramRig::MainHwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST) ==
                           0;
                  }),
                  Once([] { CHECK(GetActiveWindow() == DialogHwnd()); })});
  Append(&steps,
         Check("PC Mode", {L"devMode", [] { PostKey(VK_DOWN); },
                           [] {
                             CHECK(ModeSelection() == 1);
                             CHECK(DialogText(L"txt_input") == L"Party");
                           },
                           {L"txt_input", L"btnRecall", L"btnAdd", L"btnDelete", L"devMode"}}));
  // Back round the other way.
  Append(&steps, Open([] { ProgramRig::Defer([] { ProgramRig::Element(9003)->FireCommand(); }); }));
  Append(&steps, {Once([&] {
                    CHECK(Focused() == L"devMode");
                    shift = std::make_unique<HeldKeys>(std::initializer_list<int>{VK_SHIFT});
                    PostKey(VK_TAB);
                  }),
                  Once([] {
                    CHECK(Focused() == L"btnDelete");
                    PostKey(VK_TAB);
                  }),
                  Once([&] {
                    CHECK(Focused() == L"btnAdd");
                    shift.reset();
                    PostMessageW(DialogHwnd(), WM_CLOSE, 0, 0);
                  }),
                  Until([] { return ProgramRig::OwnedDialog() == nullptr; }),
                  Once([] { Connect(); })});
  // Device Mode by a click on its button.
  Append(&steps, Open([] {
           const RECT rc = ProgramRig::Element(9002)->GetWindowRect();
           const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
           PostMessageW(ProgramRig::MainHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
           PostMessageW(ProgramRig::MainHwnd(), WM_LBUTTONUP, 0, at);
         }));
  Append(&steps, Check("Device Mode", {L"devMode",
                                       [&] {
                                         selection = ModeSelection();
                                         PostKey(VK_DOWN);
                                       },
                                       [&] { CHECK(ModeSelection() == selection + 1); },
                                       {L"txt_input", L"btnRecall", L"btnSave", L"devMode"}}));
  Append(&steps, Open([] { MenuCommand(41); }));
  Append(&steps, Check("Login", {L"txt_pwd", [] { PostText(L"123"); },
                                 [] { CHECK(DialogText(L"txt_pwd") == L"123"); },
                                 {L"btnOK", L"btnCancel", L"txt_pwd"}}));
  Append(&steps, Open([] { MenuCommand(1); }));
  Append(&steps, Check("Change password", {L"txt_pwd_origin", [] { PostText(L"1234"); },
                                           [] { CHECK(DialogText(L"txt_pwd_origin") == L"1234"); },
                                           {L"txt_pwd_new1", L"txt_pwd_new2", L"btnOK",
                                            L"btnCancel", L"txt_pwd_origin"}}));
  // The music start may rise as far as its limit.
  Append(&steps, Open([] {
           Controller().SetParam(CDlgVolumeLimitEventHandler::kFirstRow + 1, 84);
           MenuCommand(16);
         }));
  Append(&steps,
         Check("Volume Limit",
               {L"#2010",
                [&] {
                  auto* slider = dynamic_cast<SWUI::SProgress*>(DialogFocus());
                  if (slider == nullptr) return;  // the focus is checked before
                  int most = 0;
                  slider->GetRange(nullptr, &most);
                  const int volume = slider->GetValue();
                  expected = volume < most ? volume + 1 : volume - 1;
                  PostKey(volume < most ? VK_RIGHT : VK_LEFT);
                },
                [&] {
                  auto* slider = dynamic_cast<SWUI::SProgress*>(DialogFocus());
                  CHECK((slider != nullptr && slider->GetValue() == expected));
                },
                {L"#2011", L"#2012", L"#2013", L"#2014", L"#2015", L"btnOK", L"btnCancel",
                 L"#2010"}}));
  Append(&steps, Open([] { MenuCommand(80); }));
  Append(&steps, Check("Network", {L"#1000", [] {}, [] {},
                                   {L"txt_name_input", L"#2000", L"btnOK", L"btnCancel",
                                    L"#1000"}}));
  Append(&steps, Open([] { MenuCommand(63); }));
  Append(&steps, Check("About", {L"btnOK", [] {}, [] {}, {L"btnOK"}}));
  CHECK(rig.Run(steps, 60000) == 0);
  CHECK_FALSE(rig.TimedOut());
}

namespace {

// The pixels of an element of the open dialog, as its host painted them.
std::vector<DWORD> DialogPixels(const RECT& rc) {
  SWUI::SHostDialog* dialog = ProgramRig::OwnedDialog();
  UpdateWindow(dialog->m_hWnd);
  std::vector<DWORD> pixels;
  for (int y = rc.top; y < rc.bottom; ++y) {
    for (int x = rc.left; x < rc.right; ++x) {
      pixels.push_back(dialog->GetMemRenderTarget()->GetPixel(x, y) & 0xFFFFFF);
    }
  }
  return pixels;
}

// The mode list focused and not: the pixels the focus frame changes stay at least a pixel
// away from every pixel of the text (those unlike the list's fill, its commonest colour).
void CheckFrameClearOfText(const std::string& what) {
  CAPTURE(what);
  SWindow* list = ProgramRig::DialogElement(L"devMode");
  SWindow* other = ProgramRig::DialogElement(L"txt_input");
  SendMessageW(DialogHwnd(), WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
  RECT rc;
  list->GetClientRect(&rc);
  const int width = rc.right - rc.left;
  other->SetFocus();
  const std::vector<DWORD> plain = DialogPixels(rc);
  list->SetFocus();
  const std::vector<DWORD> focused = DialogPixels(rc);
  REQUIRE(!list->GetWindowText().IsEmpty());
  std::map<DWORD, int> counts;
  for (DWORD pixel : plain) ++counts[pixel];
  DWORD fill = 0;
  for (const auto& count : counts) {
    if (count.second > counts[fill]) fill = count.first;
  }
  int frame = 0;
  int touching = 0;
  for (size_t i = 0; i < plain.size(); ++i) {
    if (plain[i] == focused[i]) continue;
    ++frame;
    const int x = static_cast<int>(i) % width;
    const int y = static_cast<int>(i) / width;
    bool nearText = false;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx;
        const int ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= width || ny >= rc.bottom - rc.top) continue;
        const size_t j = static_cast<size_t>(ny * width + nx);
        // Text ink: unlike the fill and left alone by the frame.
        if (plain[j] != fill && plain[j] == focused[j]) nearText = true;
      }
    }
    if (nearText) ++touching;
  }
  CHECK(frame > 20);  // a frame is drawn
  CHECK(touching == 0);
  PostMessageW(DialogHwnd(), WM_CLOSE, 0, 0);
}

}  // namespace

TEST_CASE("dialogs: the focus frame round the mode list in PC Mode and Device Mode stands clear "
          "of the mode's name") {
  ModeFolder folder;
  PCModeList list;
  const uint8_t* image = DefaultParamImages::Sing();
  REQUIRE(SavePCMode(folder.ProgramFolder(), &list, L"Ballad", image, image, image) >= 0);
  ProgramRig rig;
  rig.WriteSettings("[Config]\r\nLang = 1\r\nCurrentSelectPCModeIndex = 0\r\n");
  rig.PlugProcessor();
  Steps steps = Open([] { ProgramRig::Defer([] { ProgramRig::Element(9003)->FireCommand(); }); });
  steps.push_back(Once([] { CheckFrameClearOfText("PC Mode"); }));
  steps.push_back(Until([] { return ProgramRig::OwnedDialog() == nullptr; }));
  steps.push_back(Once([] { Connect(); }));
  Append(&steps, Open([] {
           ProgramRig::Defer([] { ProgramRig::Element(9002)->FireCommand(); });
         }));
  steps.push_back(Once([] { CheckFrameClearOfText("Device Mode"); }));
  steps.push_back(Until([] { return ProgramRig::OwnedDialog() == nullptr; }));
  CHECK(rig.Run(steps, 60000) == 0);
  CHECK_FALSE(rig.TimedOut());
}
