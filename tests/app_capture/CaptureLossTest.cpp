// A control pressed (and dragged there and back) that loses the capture without its release
// shows itself released: no pushed or dragged look, nothing that goes on following the mouse.
// Every control that takes the capture, against every way the capture is lost.
#include <doctest/doctest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "HostHarness.h"
#include "controls/RegisterAppControls.h"
#include "controls/ZuRotaryKnob.h"
#include "core/SObjectFactoryMgr.h"

using SWUI::SWindow;

namespace {

constexpr wchar_t kSkins[] =
    L"<skin><cellsb name='sb' ideal='10'/><cells name='c4'/>"
    L"<cells name='thumb' size='10,20'/><cells name='rail' size='100,6' colors='#00ffff'/>"
    L"<cells name='sel' size='1,4' colors='#0000ff'/></skin>";

constexpr wchar_t kLayout[] =
    L"<SWUI width='520' height='360'><root colorBkgnd='#ffffff'>"
    L"<window name='other' pos='500,340,@10,@10'/>"
    L"<scrollbar name='sb' pos='10,10,@12,@120' skin='sb' arrowSize='12' max='100' page='10'/>"
    L"<scrollview name='sv' pos='40,10,@100,@120' sbSkin='sb' viewSize='90,400'>"
    L" <window pos='0,0,@80,@20' colorBkgnd='#808080'/></scrollview>"
    L"<sliderbar name='fs' pos='160,10,@120,@20' max='100' value='50' thumbSkin='thumb' "
    L" bkgndSkin='rail'/>"
    L"<zuslider name='zs' pos='160,50,@120,@20' max='100' value='50' thumbSkin='thumb' "
    L" bkgndSkin='rail' posSkin='sel'/>"
    L"<zurotaryknob name='knob' pos='300,10,@101,@101' includedAngle='90' dotRadius='40' "
    L" dotSkin='c4' max='270'/>"
    L"<moveThumb name='handle' pos='420,20,@18,@18' centerColor='#ff0000'/>"
    L"<splitcol name='split' pos='10,150,@200,@60' sepSize='6'>"
    L" <pane idealSize='100' colorBkgnd='#00ff00'/><pane colorBkgnd='#0000ff'/></splitcol>"
    L"<header name='header' pos='230,150,@200,@20' itemSkin='c4'>"
    L" <items><item width='80'>A</item><item width='80'>B</item></items></header>"
    L"<tabctrl name='tabs' pos='10,220,@200,@60' tabSize='50,20' tabSkin='c4'>"
    L" <page title='a'/><page title='b'/></tabctrl>"
    L"<chromeTabCtrl name='strip' pos='230,220,@250,@30' tabDesiredSize='60'>"
    L" <tabStyle skin='c4'/><tabs><chromeTab>a</chromeTab><chromeTab>b</chromeTab>"
    L" <chromeTab>c</chromeTab></tabs></chromeTabCtrl>"
    L"<button name='button' pos='10,300,@60,@24' skin='c4' animate='0'>Go</button>"
    L"<spinButton name='spin' pos='90,300,@12,@24' upskin='c4' downSkin='c4' max='100' "
    L" value='50'/>"
    L"</root></SWUI>";

// Where a control is pressed, dragged to (and back from), and later passed over with no
// button held: a press that went on would follow that pass.
struct Control {
  const wchar_t* name;
  POINT press;
  POINT drag;
  POINT pass;
};

const Control kControls[] = {
    {L"sb", {16, 30}, {16, 70}, {16, 80}},          // the scroll bar's thumb
    {L"sv", {135, 30}, {135, 70}, {135, 80}},       // a view's bar's thumb (non-client)
    {L"fs", {220, 20}, {250, 20}, {190, 20}},       // the framework's slider
    {L"zs", {220, 60}, {250, 60}, {190, 60}},       // the program's slider
    {L"knob", {350, 22}, {395, 60}, {320, 80}},     // the rotary knob
    {L"handle", {429, 29}, {470, 45}, {431, 31}},   // an EQ handle
    {L"split", {113, 180}, {150, 180}, {115, 185}}, // the splitter's bar
    {L"header", {310, 160}, {340, 160}, {312, 162}}, // a header divider
    {L"tabs", {85, 230}, {120, 235}, {90, 232}},    // the tab control's second tab
    {L"strip", {320, 235}, {335, 235}, {322, 236}}, // the tab strip's second tab
    {L"button", {40, 312}, {100, 340}, {42, 314}},  // a button, dragged off and back
    {L"spin", {96, 305}, {96, 318}, {96, 306}},     // the spin button's up arrow
};

constexpr POINT kAway = {500, 300};

struct Rig : HostHarness {
  Rig() : HostHarness(true) {
    RegisterAppControls(app);
    app.TplRegisterFactory<ZuRotaryKnob>();  // a control of the library the program does not use
    AddSkins(kSkins);
    heldTimers = true;
    Open(kLayout);
  }

  std::vector<DWORD> PixelsOf(const RECT& rc) {
    Paint();
    std::vector<DWORD> pixels;
    for (int y = rc.top; y < rc.bottom; ++y) {
      for (int x = rc.left; x < rc.right; ++x) pixels.push_back(Rgb(x, y));
    }
    return pixels;
  }
};

int CountDiffering(const std::vector<DWORD>& a, const std::vector<DWORD>& b) {
  int count = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) count += a[i] != b[i] ? 1 : 0;
  return count;
}

// A popup of the test's own that can take the capture from the host.
struct OtherWindow {
  OtherWindow()
      : hwnd(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr)) {
    REQUIRE(hwnd != nullptr);
  }
  ~OtherWindow() { DestroyWindow(hwnd); }
  HWND hwnd;
};

// A native menu's loop over the host, ended by an Escape queued before it starts.
void RunMenu(HWND owner) {
  HMENU menu = CreatePopupMenu();
  REQUIRE(menu != nullptr);
  AppendMenuW(menu, MF_STRING, 1, L"item");
  PostMessageW(owner, WM_KEYDOWN, VK_ESCAPE, 0);
  TrackPopupMenuEx(menu, TPM_RETURNCMD, 100, 100, owner, nullptr);
  DestroyMenu(menu);
}

struct Loss {
  const char* what;
  void (*lose)(Rig& rig, OtherWindow& other);
};

const Loss kLosses[] = {
    {"another window takes the capture",
     [](Rig& rig, OtherWindow& other) {
       SetCapture(other.hwnd);
       ReleaseCapture();
       rig.Drain();
     }},
    {"a dialog cancels the mode (WM_CANCELMODE)",
     [](Rig& rig, OtherWindow&) {
       SendMessageW(rig.Hwnd(), WM_CANCELMODE, 0, 0);
       rig.Drain();
     }},
    {"the window is deactivated and activated again",
     [](Rig& rig, OtherWindow&) {
       SendMessageW(rig.Hwnd(), WM_ACTIVATE, WA_INACTIVE, 0);
       SendMessageW(rig.Hwnd(), WM_ACTIVATE, WA_ACTIVE, 0);
       rig.Drain();
     }},
    {"another element takes the framework's capture",
     [](Rig& rig, OtherWindow&) {
       SWindow* taker = rig.Find(L"other");
       taker->SetCapture();
       taker->ReleaseCapture();
       rig.Drain();
     }},
    {"a menu's loop runs",
     [](Rig& rig, OtherWindow&) {
       RunMenu(rig.Hwnd());
       rig.Drain();
     }},
    {"the release comes outside the window after the window saw the mouse leave",
     [](Rig& rig, OtherWindow&) {
       rig.MouseLeave();
       rig.MouseUp(POINT{-30, -30});
     }},
};

}  // namespace

TEST_CASE("every control that lost the capture shows itself released and follows nothing") {
  for (const Control& control : kControls) {
    for (const Loss& loss : kLosses) {
      INFO(std::string(loss.what));
      INFO(std::wstring(control.name));
      Rig rig;
      OtherWindow other;
      SWindow* element = rig.Find(control.name);
      const RECT rc = element->GetWindowRect();
      // At rest after a plain click there: what a press changes at once (a jump, a selection,
      // the focus) is part of the picture.
      rig.Click(control.press);
      rig.MouseMove(kAway);
      const std::vector<DWORD> rest = rig.PixelsOf(rc);

      rig.MouseMove(control.press);
      rig.MouseDown(control.press);
      rig.MouseMove(control.drag, MK_LBUTTON);
      rig.MouseMove(control.press, MK_LBUTTON);
      loss.lose(rig, other);
      CHECK(rig.host->OnGetSwndCapture() == 0u);
      CHECK((element->GetState() & SWUI::WndState_PushDown) == 0u);
      rig.MouseMove(kAway);
      CHECK(CountDiffering(rig.PixelsOf(rc), rest) == 0);
      rig.MouseMove(control.pass);
      rig.MouseMove(kAway);
      CHECK(CountDiffering(rig.PixelsOf(rc), rest) == 0);
      // A held arrow's repeat stops with the press.
      CHECK_FALSE(KillTimer(rig.Hwnd(), SWUI::SwndTimerId::Make(element->GetSwnd(), 1)));
    }
  }
}
