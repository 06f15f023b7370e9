// A slider dragged while its page goes away lets go: band 1's gain slider pressed and dragged,
// Ctrl+Tab to the next page with the button held, the button released there, back to the
// first page: a move over the slider with no button changes nothing and sends nothing.
#include <doctest/doctest.h>
#include <windows.h>

#include <cstring>
#include <memory>
#include <vector>

#include "CMainDlg.h"
#include "DeviceSteps.h"
#include "HeldKeys.h"
#include "HidDevice/CommandReport.h"
#include "HidDevice/ParamDesc.h"
#include "ProgramRig.h"
#include "controls/SChromeTabCtrl.h"
#include "controls/ZuSlider.h"
#include "core/SWindow.h"

namespace {

constexpr int kMusicBand1 = 2100;

SWUI::SChromeTabCtrl* Strip() {
  return static_cast<SWUI::SChromeTabCtrl*>(ProgramRig::Element(L"orv_chromeTab"));
}

ZuSlider* Band1() { return dynamic_cast<ZuSlider*>(ProgramRig::Element(kMusicBand1)); }

// The mouse at a client point of the main window, as the system reports it: the cursor there
// and the message sent with the buttons held.
void Mouse(UINT msg, POINT client, WPARAM buttons) {
  POINT screen = client;
  ClientToScreen(ProgramRig::MainHwnd(), &screen);
  SetCursorPos(screen.x, screen.y);
  SendMessageW(ProgramRig::MainHwnd(), msg, buttons,
               MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)));
}

}  // namespace

TEST_CASE("page switch while dragging: the band gain slider dragged through Ctrl+Tab lets go; a "
          "move with no button back on its page moves nothing and sends nothing") {
  ProgramRig rig;
  SimDevice& device = rig.PlugProcessor();
  std::unique_ptr<HeldKeys> ctrl;
  POINT centre = {0, 0};
  int dragged = 0;
  int value = 0;
  size_t writes = 0;
  std::vector<uint8_t> image;
  CHECK(rig.Run({Once([&] {
                   Connect();
                   SetWindowPos(ProgramRig::MainHwnd(), nullptr, 0, 0, 1000, 640,
                                SWP_NOZORDER | SWP_NOACTIVATE);
                   ProgramRig::Root()->UpdateLayout();
                   Strip()->SetCurSel(Strip()->FindTabByOrdinal(0));
                   const RECT rc = Band1()->GetWindowRect();
                   centre = POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
                   // Pressed and dragged down the rail: the value follows.
                   Mouse(WM_MOUSEMOVE, centre, 0);
                   Mouse(WM_LBUTTONDOWN, centre, MK_LBUTTON);
                   const int pressed = Band1()->GetValue();
                   Mouse(WM_MOUSEMOVE, POINT{centre.x, centre.y + 30}, MK_LBUTTON);
                   dragged = Band1()->GetValue();
                   CHECK(dragged != pressed);
                   // Ctrl+Tab with the button held.
                   ctrl.reset(new HeldKeys({VK_CONTROL, VK_LBUTTON}));
                   PostMessageW(ProgramRig::MainHwnd(), WM_KEYDOWN, VK_TAB, 1);
                 }),
                 Until([] { return Strip()->GetCurSel() == Strip()->FindTabByOrdinal(1); }),
                 Once([&] {
                   ctrl.reset();
                   // Released on the other page, then back to the first.
                   Mouse(WM_LBUTTONUP, POINT{centre.x, centre.y + 30}, 0);
                   Strip()->SetCurSel(Strip()->FindTabByOrdinal(0));
                   CHECK(ProgramRig::Main().OnGetSwndCapture() == 0u);
                   CHECK(GetCapture() != ProgramRig::MainHwnd());
                   value = Band1()->GetValue();
                   CHECK(value == dragged);
                   Controller().FlushPendingParams();
                   writes = device.ReceivedCount(CmdWriteParams);
                   image.assign(Image(), Image() + kParamImageSize);
                   // Over the slider with no button, up and down its rail.
                   for (int dy : {-40, -10, 20, 45}) {
                     Mouse(WM_MOUSEMOVE, POINT{centre.x, centre.y + dy}, 0);
                   }
                   CHECK(Band1()->GetValue() == value);
                   CHECK(std::memcmp(Image(), image.data(), image.size()) == 0);
                   Controller().FlushPendingParams();
                   CHECK(device.ReceivedCount(CmdWriteParams) == writes);
                 })}) == 0);
  CHECK_FALSE(rig.TimedOut());
}
