// The mouse wheel in the running program goes to what is under the cursor, not to the element
// that holds the focus (after a page switch, the page's first band gain slider): over what takes
// no wheel it scrolls the scroll view beneath or does nothing, and never changes a parameter.
#include <doctest/doctest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "CDlgVolumeLimitEventHandler.h"
#include "CMainDlg.h"
#include "DeviceSteps.h"
#include "HidDevice/CommandReport.h"
#include "HidDevice/ParamDesc.h"
#include "ModalDriver.h"
#include "ProgramRig.h"
#include "RunningDialog.h"
#include "control/SScrollView.h"
#include "controls/SChromeTabCtrl.h"
#include "controls/ZuSlider.h"
#include "core/SWindow.h"

using SWUI::SWindow;

namespace {

constexpr int kMusicBand1 = 2100;
constexpr int kMusicMaster = 2000;

SWUI::SChromeTabCtrl* Strip() {
  return static_cast<SWUI::SChromeTabCtrl*>(ProgramRig::Element(L"orv_chromeTab"));
}

int SliderValue(SWindow* slider) {
  auto* zu = dynamic_cast<ZuSlider*>(slider);
  return zu != nullptr ? zu->GetValue() : -1;
}
int SliderValue(int id) { return SliderValue(ProgramRig::Element(id)); }

POINT Centre(const RECT& rc) { return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; }

// Wheel notches (delta each) at a client point of a window, as the system sends them: to the
// window with the focus, the point in screen coordinates.
void Wheel(HWND hwnd, POINT client, int notches, short delta = -WHEEL_DELTA) {
  POINT screen = client;
  ClientToScreen(hwnd, &screen);
  for (int i = 0; i < notches; ++i) {
    SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)),
                 MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
  }
}
void Wheel(POINT client, int notches, short delta = -WHEEL_DELTA) {
  Wheel(ProgramRig::MainHwnd(), client, notches, delta);
}

void Resize(int cx, int cy) {
  SetWindowPos(ProgramRig::MainHwnd(), nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
  ProgramRig::Root()->UpdateLayout();
}

// A page switch that ends on page `page` (through another one, so that it switches).
void SwitchTo(int page) {
  Strip()->SetCurSel(Strip()->FindTabByOrdinal(page == 0 ? 1 : 0));
  Strip()->SetCurSel(Strip()->FindTabByOrdinal(page));
}

ProgramRig::Step FocusOn(int id) {
  return Until([id] {
    const SWindow* f = SWindow::GetSwndFromHandle(ProgramRig::Main().GetFocus());
    return f != nullptr && f->GetID() == id;
  });
}

// The band strip of the microphone's page: the scroll view that holds its band columns.
SWUI::SScrollView* MicStrip() {
  return dynamic_cast<SWUI::SScrollView*>(ProgramRig::Element(L"mic_eq")->GetParent());
}

}  // namespace

TEST_CASE("wheel: over an empty area, a label and a panel nothing changes and nothing is sent; "
          "over a slider that slider moves, not the focused band") {
  using R = CDlgVolumeLimitEventHandler;
  ProgramRig rig;
  SimDevice& device = rig.PlugProcessor();
  // The volume limits at their tops, so that the master's step is not held back.
  const uint16_t limits[] = {84, 84, 70};
  for (int k = 0; k < 3; ++k) SetDeviceRow(device, R::kFirstRow + 2 * k + 1, limits[k]);
  std::vector<uint8_t> image;
  size_t writes = 0;
  int band = 0;
  int master = 0;
  CHECK(rig.Run({Once([&] {
                   Connect();
                   Resize(1024, 700);
                   SwitchTo(0);
                 }),
                 FocusOn(kMusicBand1), Once([&] {
                   Controller().FlushPendingParams();
                   writes = device.ReceivedCount(CmdWriteParams);
                   image.assign(Image(), Image() + kParamImageSize);
                   band = SliderValue(kMusicBand1);
                   master = SliderValue(kMusicMaster);
                   SWindow* threshold = ProgramRig::Element(2121);
                   SWindow* label = threshold->GetWindow(SWUI::GSW_PREVSIBLING);
                   const RECT panel = threshold->GetParent()->GetWindowRect();
                   const RECT pitch = ProgramRig::Element(2130)->GetParent()->GetWindowRect();
                   const RECT page = ProgramRig::Element(21000)->GetClientRect();
                   const RECT reset = ProgramRig::Element(9100)->GetWindowRect();
                   REQUIRE(page.bottom > pitch.bottom + 2);
                   const struct {
                     const char* what;
                     POINT at;
                   } places[] = {
                       {"the empty switch panel", POINT{Centre(reset).x, reset.top - 30}},
                       {"the blank strip under the Pitch panel",
                        POINT{Centre(pitch).x, (pitch.bottom + page.bottom) / 2}},
                       {"the label \"Threshold\"", Centre(label->GetWindowRect())},
                       {"the Dynamics panel", POINT{panel.left + 4, panel.bottom - 3}},
                   };
                   for (const auto& place : places) {
                     CAPTURE(std::string(place.what));
                     Wheel(place.at, 8);
                     Wheel(place.at, 3, WHEEL_DELTA);
                     CHECK(SliderValue(kMusicBand1) == band);
                     CHECK(std::memcmp(Image(), image.data(), image.size()) == 0);
                   }
                   Controller().FlushPendingParams();
                   CHECK(device.ReceivedCount(CmdWriteParams) == writes);
                   // Three notches up over the Music master: the master moves, the band stays.
                   Wheel(Centre(ProgramRig::Element(kMusicMaster)->GetWindowRect()), 3,
                         WHEEL_DELTA);
                   CHECK(SliderValue(kMusicMaster) == master + 3);
                   CHECK(SliderValue(kMusicBand1) == band);
                   CHECK(std::memcmp(Image(), image.data(), image.size()) != 0);
                   Controller().FlushPendingParams();
                 }),
                 Until([&] { return device.ReceivedCount(CmdWriteParams) > writes; })}) == 0);
  CHECK_FALSE(rig.TimedOut());
}

TEST_CASE("wheel: over the microphone's bands the strip scrolls sideways, the panels stay; over "
          "a panel the page scrolls down where it is taller than the window") {
  ProgramRig rig;
  CHECK(rig.Run({Once([] {
                   Resize(1024, 700);
                   SwitchTo(1);
                 }),
                 FocusOn(2200), Once([] {
                   ProgramRig::Root()->UpdateLayout();
                   SWUI::SScrollView* strip = MicStrip();
                   REQUIRE(strip != nullptr);
                   REQUIRE(strip->HasScrollBar(FALSE));
                   auto* page = dynamic_cast<SWUI::SScrollView*>(ProgramRig::Element(21001));
                   SWindow* filter = ProgramRig::Element(2225)->GetParent();
                   const RECT filterAt = filter->GetWindowRect();
                   const int band = SliderValue(2200);
                   // Band 1's number, which takes no wheel: two notches down scroll the bands.
                   SWindow* number = ProgramRig::Element(2200)->GetParent()->GetWindow(
                       SWUI::GSW_LASTCHILD);
                   Wheel(Centre(number->GetWindowRect()), 2);
                   const int step = strip->GetViewOrigin().x / 2;
                   CHECK(step > 0);
                   CHECK(strip->GetViewOrigin().y == 0);
                   CHECK(page->GetViewOrigin().x == 0);
                   CHECK(page->GetViewOrigin().y == 0);
                   const RECT filterNow = filter->GetWindowRect();
                   CHECK(EqualRect(&filterNow, &filterAt));
                   CHECK(SliderValue(2200) == band);
                   // Over the strip's own bar: one notch up.
                   Wheel(Centre(strip->GetScrollBarRect(FALSE)), 1, WHEEL_DELTA);
                   CHECK(strip->GetViewOrigin().x == step);
                   // At the minimum the page is taller than the window: the wheel over a panel
                   // scrolls it down, the strip stays where it was.
                   Resize(1000, 640);
                   REQUIRE(page->HasScrollBar(TRUE));
                   REQUIRE_FALSE(page->HasScrollBar(FALSE));
                   Wheel(POINT{filterAt.left + 4, filter->GetWindowRect().top + 40}, 1);
                   CHECK(page->GetViewOrigin().y > 0);
                   CHECK(strip->GetViewOrigin().x == step);
                   CHECK(SliderValue(2200) == band);
                 })}) == 0);
  CHECK_FALSE(rig.TimedOut());
}

TEST_CASE("wheel in a dialog: over a label the focused slider stays, over another slider that "
          "slider moves") {
  using R = CDlgVolumeLimitEventHandler;
  ProgramRig rig;
  SimDevice& device = rig.PlugProcessor();
  // Starts of 40 under limits of 60: a step either way stays within the rules.
  for (int i = 0; i < R::kCount; ++i) {
    SetDeviceRow(device, R::kFirstRow + i, static_cast<uint16_t>(i % 2 == 0 ? 40 : 60));
  }
  std::vector<int> before;
  std::vector<int> after;
  auto values = [] {
    std::vector<int> v;
    for (int i = 0; i < R::kCount; ++i) v.push_back(SliderValue(DialogElement(R::kFirstSlider + i)));
    return v;
  };
  CHECK(rig.Run({Once([&] {
    Connect();
    ModalDriver drive({[&] {
                         HWND dialog = ProgramRig::OwnedDialog()->m_hWnd;
                         SWindow* first = DialogElement(R::kFirstSlider);
                         first->SetFocus();
                         before = values();
                         // The label of the second slider, then the third slider (MIC start).
                         SWindow* label =
                             DialogElement(R::kFirstSlider + 1)->GetWindow(SWUI::GSW_PREVSIBLING);
                         Wheel(dialog, Centre(label->GetWindowRect()), 3, WHEEL_DELTA);
                         CHECK(values() == before);
                         Wheel(dialog, Centre(DialogElement(R::kFirstSlider + 2)->GetWindowRect()),
                               2, -WHEEL_DELTA);
                         after = values();
                       },
                       [&] { ClickDialog(L"btn_close"); }});
    ProgramRig::Send(WM_COMMAND, 16);
    CHECK_FALSE(drive.TimedOut());
  })}) == 0);
  CHECK_FALSE(rig.TimedOut());
  REQUIRE(after.size() == before.size());
  for (int i = 0; i < R::kCount; ++i) {
    CAPTURE(i);
    CHECK(after[i] == (i == 2 ? before[i] - 2 : before[i]));
  }
}
