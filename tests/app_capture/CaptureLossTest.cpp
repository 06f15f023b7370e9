// A control pressed (and dragged there and back) that loses the capture without its release
// shows itself released: no pushed or dragged look, nothing that goes on following the mouse,
// no value sent on a later move without a button. Every control that takes the capture,
// against every way the capture is lost: also when it, or the page it lies on, is hidden,
// disabled or destroyed meanwhile.
#include <doctest/doctest.h>
#include <ole2.h>
#include <windows.h>

#include <string>
#include <vector>

#include "AxTestControl.h"
#include "AxTestRegistration.h"
#include "HostHarness.h"
#include "OleSession.h"
#include "TestListAdapter.h"
#include "control/EventTabItemHover.h"
#include "control/EventTabItemLeave.h"
#include "control/SActiveX.h"
#include "control/SListCtrl.h"
#include "control/SListView.h"
#include "control/STabCtrl.h"
#include "controls/RegisterAppControls.h"
#include "controls/ZuCar.h"
#include "controls/ZuCarThumb.h"
#include "controls/ZuRotaryKnob.h"
#include "core/EventSwndMouseHover.h"
#include "core/EventSwndMouseLeave.h"
#include "core/EventSwndStateChanged.h"
#include "core/EventSwndUpdateTooltip.h"
#include "core/SObjectFactoryMgr.h"

using SWUI::SAutoRefPtr;
using SWUI::SWindow;

namespace {

// An element that counts how its presses ended: by its own release, or by the one notice of a
// lost capture.
class CaptureProbe : public SWindow {
  SWUI_CLASS_NAME(SWindow, L"captureprobe")

 public:
  int releases = 0;
  int losses = 0;

 protected:
  void OnLButtonUp(UINT nFlags, POINT pt) {
    if (GetCapture() == m_swnd) ++releases;
    SWindow::OnLButtonUp(nFlags, pt);
  }
  void OnCaptureChanged(SWUI::SwndHandle swndNew) {
    ++losses;
    SWindow::OnCaptureChanged(swndNew);
  }

  SWND_BEGIN_MSG_MAP()
  MSG_WM_LBUTTONUP(OnLButtonUp)
  MSG_WM_CAPTURECHANGED_EX(OnCaptureChanged)
  SWND_END_MSG_MAP(SWindow)
};

constexpr wchar_t kSkins[] =
    L"<skin><cellsb name='sb' ideal='10'/><cells name='c4'/>"
    L"<cells name='thumb' size='10,20'/><cells name='rail' size='100,6' colors='#00ffff'/>"
    L"<cells name='sel' size='1,4' colors='#0000ff'/></skin>";

// Every control lies on the first page of a tab control without titles, so that the page can
// be switched, hidden, disabled or destroyed under it.
constexpr wchar_t kLayout[] =
    L"<SWUI width='640' height='440'><root colorBkgnd='#ffffff'>"
    L"<tabctrl name='pages' pos='0,0,-0,-0' tabSize='0,0'><page name='page' title='p'>"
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
    L"<captureprobe name='probe' pos='440,120,@40,@20'/>"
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
    L"<zucar name='car' pos='230,260,@200,@100' colorBkgnd='#f0f0f0'>"
    L" <zucarthumb id='0' size='10,10' percentFloat='1' xFloat='0.2' yFloat='0.5' "
    L"  centerColor='#00ff00'/>"
    L" <zucarthumb id='1' name='carthumb' size='10,10' percentFloat='1' xFloat='0.5' "
    L"  yFloat='0.5' centerColor='#ff0000'/>"
    L" <text name='car_pos_tip' pos='0,0'/></zucar>"
    L"<treectrl name='tree' pos='500,10,@120,@100' checkBox='1' itemHeight='20'>"
    L" <item text='a'><item text='b'/></item><item text='c'/></treectrl>"
    L"<richedit name='re' pos='500,120,@120,@30' colorBkgnd='#ffffff'>some words here</richedit>"
    L"<listview name='lv' pos='500,160,@120,@100'><template>"
    L" <button name='b' pos='0,0,-0,-0' skin='c4' animate='0'/></template></listview>"
    L"<listctrl name='lc' pos='500,270,@120,@80' itemHeight='20' headerHeight='20' "
    L" hotTrack='1'/>"
    L"<activex name='ax' pos='10,340,@200,@60' clsID='TevaroTest.AxControl'/>"
    L"</page><page title='q'/></tabctrl>"
    L"<window name='other' pos='620,420,@10,@10'/>"
    L"</root></SWUI>";

constexpr POINT kAway = {560, 400};

struct Rig : HostHarness {
  Rig() : HostHarness(true) {
    RegisterAppControls(app);
    // Controls of the library the program does not use.
    app.TplRegisterFactory<ZuRotaryKnob>();
    app.TplRegisterFactory<ZuCar>();
    app.TplRegisterFactory<ZuCarThumb>();
    app.TplRegisterFactory<CaptureProbe>();
    AddSkins(kSkins);
    heldTimers = true;
    Open(kLayout);
    adapter.Attach(new TestListAdapter(8));
    Find<SWUI::SListView>(L"lv")->SetAdapter(adapter);
    auto* list = Find<SWUI::SListCtrl>(L"lc");
    list->InsertColumn(0, L"col", 100);
    for (int i = 0; i < 8; ++i) list->InsertItem(i, L"row");
    Find<ZuCar>(L"car")->SetSpeakerCount(1);  // the listener's and the speaker's handles show
    Drain();
  }

  std::vector<DWORD> PixelsOf(const RECT& rc) {
    Paint();
    std::vector<DWORD> pixels;
    for (int y = rc.top; y < rc.bottom; ++y) {
      for (int x = rc.left; x < rc.right; ++x) pixels.push_back(Rgb(x, y));
    }
    return pixels;
  }

  SAutoRefPtr<TestListAdapter> adapter;
};

int CountDiffering(const std::vector<DWORD>& a, const std::vector<DWORD>& b) {
  int count = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) count += a[i] != b[i] ? 1 : 0;
  return count + static_cast<int>(a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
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

SWUI::STabCtrl* Pages(Rig& rig) { return rig.Find<SWUI::STabCtrl>(L"pages"); }

void AxSiteCapture(void* context, BOOL capture) {
  auto* ax = static_cast<SWUI::SActiveX*>(context);
  IOleInPlaceSiteWindowless* site = nullptr;
  REQUIRE(ax->GetAxContainer()->QueryInterface(IID_IOleInPlaceSiteWindowless,
                                              reinterpret_cast<void**>(&site)) == S_OK);
  CHECK(site->SetCapture(capture) == S_OK);
  site->Release();
}

// How often the ActiveX control gave the capture back itself.
int axReleases = 0;

// The ActiveX control takes the capture through its site when its button goes down, as a
// windowless control that drags does, and gives it back at its release (the one outside).
void AxTakesCaptureOnPress(void* context) {
  AxSiteCapture(context, TRUE);
  AxTestOnEntry(L"OnWindowMessage(0x202,0x0,-30,-30)",
                [](void* ax) {
                  AxSiteCapture(ax, FALSE);
                  ++axReleases;
                },
                context);
}

int AxCaptureNotices() {
  int count = 0;
  for (int i = 0; i < AxTestRecordCount(); ++i) {
    count += std::wstring(AxTestRecordEntry(i)).rfind(L"OnWindowMessage(0x215,", 0) == 0 ? 1 : 0;
  }
  return count;
}

// Where a control is pressed, dragged to (and back from), and later passed over with no
// button held: a press that went on would follow that pass.
struct Control {
  const wchar_t* name;
  POINT press;
  POINT drag;
  POINT pass;
  // What must look as at rest (default: the control itself).
  const wchar_t* watch = nullptr;
  // A press changes what a second one changes back (a check box): the picture at rest is
  // taken on a twin after one click, and the control is pressed once.
  bool toggles = false;
  // Before the button goes down.
  void (*beforePress)(SWindow* element) = nullptr;
  // The control's own word that its press ended, once.
  bool (*pressEnded)(SWindow* element) = nullptr;
};

const Control kControls[] = {
    {L"sb", {16, 30}, {16, 70}, {16, 80}},           // the scroll bar's thumb
    {L"sv", {135, 30}, {135, 70}, {135, 80}},        // a view's bar's thumb (non-client)
    {L"fs", {220, 20}, {250, 20}, {190, 20}},        // the framework's slider
    {L"zs", {220, 60}, {250, 60}, {190, 60}},        // the program's slider
    {L"knob", {350, 22}, {395, 60}, {320, 80}},      // the rotary knob
    {L"handle", {429, 29}, {470, 45}, {431, 31}},    // an EQ handle
    {L"split", {113, 180}, {150, 180}, {115, 185}},  // the splitter's bar
    {L"header", {310, 160}, {340, 160}, {312, 162}},  // a header divider
    {L"tabs", {85, 230}, {120, 235}, {90, 232}},     // the tab control's second tab
    {L"strip", {320, 235}, {335, 235}, {322, 236}},  // the tab strip's second tab
    {L"button", {40, 312}, {100, 340}, {42, 314}},   // a button, dragged off and back
    {L"spin", {96, 305}, {96, 318}, {96, 306}},      // the spin button's up arrow
    {L"carthumb", {}, {}, {}, L"car"},                          // a car handle
    {L"tree", {}, {}, {}, nullptr, true},                       // the check box of item c
    {L"re", {530, 135}, {590, 135}, {532, 136}},                // a selection drag
    {L"lv", {560, 170}, {560, 230}, {562, 171}},                // a row's button
    {L"lc", {540, 300}, {540, 330}, {542, 301}},                // a row
    {L"ax", {60, 360}, {150, 380}, {62, 362}, nullptr, false,   // the ActiveX control's own
     [](SWindow* ax) {
       AxTestReset();
       axReleases = 0;
       AxTestOnEntry(L"OnWindowMessage(0x201,0x1,60,360)", AxTakesCaptureOnPress, ax);
     },
     [](SWindow* ax) {
       return !static_cast<SWUI::SActiveX*>(ax)->GetAxContainer()->HasCapture() &&
              AxCaptureNotices() + axReleases == 1;
     }},
    {L"probe", {450, 130}, {470, 135}, {452, 131}, nullptr, false,
     [](SWindow* probe) {
       auto* p = static_cast<CaptureProbe*>(probe);
       p->releases = p->losses = 0;
     },
     [](SWindow* probe) {
       auto* p = static_cast<CaptureProbe*>(probe);
       return p->releases + p->losses == 1;
     }},
};

struct Loss {
  const char* what;
  void (*lose)(Rig& rig, SWindow* element, OtherWindow& other);
  // Undoes what the loss changed in the tree (shows the page again), so that the control is
  // seen and passed over as before.
  void (*restore)(Rig& rig, SWindow* element) = nullptr;
  // The control is gone afterwards: compared with a twin where the same happened at rest.
  bool destroys = false;
};

const Loss kLosses[] = {
    {"another window takes the capture",
     [](Rig&, SWindow*, OtherWindow& other) {
       SetCapture(other.hwnd);
       ReleaseCapture();
     }},
    {"a dialog cancels the mode (WM_CANCELMODE)",
     [](Rig& rig, SWindow*, OtherWindow&) { SendMessageW(rig.Hwnd(), WM_CANCELMODE, 0, 0); }},
    {"a modal dialog disables the window",
     [](Rig& rig, SWindow*, OtherWindow&) { EnableWindow(rig.Hwnd(), FALSE); },
     [](Rig& rig, SWindow*) { EnableWindow(rig.Hwnd(), TRUE); }},
    {"the window is deactivated and activated again",
     [](Rig& rig, SWindow*, OtherWindow&) {
       SendMessageW(rig.Hwnd(), WM_ACTIVATE, WA_INACTIVE, 0);
       SendMessageW(rig.Hwnd(), WM_ACTIVATE, WA_ACTIVE, 0);
     }},
    {"another element takes the framework's capture",
     [](Rig& rig, SWindow*, OtherWindow&) {
       SWindow* taker = rig.Find(L"other");
       taker->SetCapture();
       taker->ReleaseCapture();
     }},
    {"a menu's loop runs", [](Rig& rig, SWindow*, OtherWindow&) { RunMenu(rig.Hwnd()); }},
    {"the program releases the mouse", [](Rig&, SWindow*, OtherWindow&) { ReleaseCapture(); }},
    {"the release comes outside the window after the window saw the mouse leave",
     [](Rig& rig, SWindow*, OtherWindow&) {
       rig.MouseLeave();
       rig.MouseUp(POINT{-30, -30});
     }},
    {"the control is hidden",
     [](Rig&, SWindow* element, OtherWindow&) { element->SetVisible(FALSE, TRUE); },
     [](Rig&, SWindow* element) { element->SetVisible(TRUE, TRUE); }},
    {"the page switches to another and back",
     [](Rig& rig, SWindow*, OtherWindow&) { Pages(rig)->SetCurSel(1); },
     [](Rig& rig, SWindow*) { Pages(rig)->SetCurSel(0); }},
    {"the control is disabled",
     [](Rig&, SWindow* element, OtherWindow&) { element->EnableWindow(FALSE, TRUE); },
     [](Rig&, SWindow* element) { element->EnableWindow(TRUE, TRUE); }},
    {"the page is disabled",
     [](Rig& rig, SWindow*, OtherWindow&) { rig.Find(L"page")->EnableWindow(FALSE, TRUE); },
     [](Rig& rig, SWindow*) { rig.Find(L"page")->EnableWindow(TRUE, TRUE); }},
    {"the control is destroyed",
     [](Rig&, SWindow* element, OtherWindow&) { element->DestroyWindow(); }, nullptr, true},
    {"the page is destroyed",
     [](Rig& rig, SWindow*, OtherWindow&) { Pages(rig)->DestroyWindow(); }, nullptr, true},
};

// The tree's press lands on item c's check box.
POINT TreeCheckBox(Rig& rig) {
  const RECT rc = rig.RectOf(L"tree");
  return POINT{rc.left + 22, rc.top + 50};
}

struct Points {
  POINT press, drag, pass;
};

// Controls placed by their own layout are pressed where they are: the car handle in its middle.
Points PointsOf(Rig& rig, const Control& control) {
  const std::wstring name = control.name;
  if (name == L"tree") {
    const POINT box = TreeCheckBox(rig);
    return {box, POINT{box.x + 40, box.y}, POINT{box.x + 1, box.y + 1}};
  }
  if (name == L"carthumb") {
    const POINT mid = rig.CenterOf(control.name);
    return {mid, POINT{mid.x + 30, mid.y + 20}, POINT{mid.x + 1, mid.y + 1}};
  }
  return {control.press, control.drag, control.pass};
}

// What follows the pointer wherever it goes: the hover, the tip, the state drawn for them.
bool IsPointerEvent(DWORD id) {
  const DWORD pointer[] = {SWUI::EventSwndMouseHover::EventID, SWUI::EventSwndMouseLeave::EventID,
                           SWUI::EventSwndStateChanged::EventID,
                           SWUI::EventSwndUpdateTooltip::EventID,
                           SWUI::EventTabItemHover::EventID, SWUI::EventTabItemLeave::EventID};
  for (DWORD kind : pointer) {
    if (id == kind) return true;
  }
  return false;
}

// What a pass with no button held shows afterwards and raises meanwhile.
struct Seen {
  std::vector<DWORD> pixels;
  std::vector<std::wstring> events;
};

Seen PassOver(Rig& rig, const RECT& watch, POINT pass) {
  // Hiding or disabling an element takes its focus: the pictures are compared without it.
  rig.host->OnSetSwndFocus(0);
  rig.MouseMove(kAway);
  const size_t from = rig.host->events.size();
  rig.MouseMove(pass);
  rig.MouseMove(kAway);
  Seen seen;
  seen.pixels = rig.PixelsOf(watch);
  for (size_t i = from; i < rig.host->events.size(); ++i) {
    const RecordedEvent& evt = rig.host->events[i];
    if (IsPointerEvent(evt.id)) continue;
    seen.events.push_back(std::to_wstring(evt.id) + L" from " + evt.nameFrom);
  }
  return seen;
}

RECT WatchedRect(Rig& rig, const Control& control) {
  return rig.RectOf(control.watch != nullptr ? control.watch : control.name);
}

// At rest after a plain click there (what a press changes at once is part of the picture), and
// after the loss when it destroys: on a rig of its own.
Seen AtRestOnTwin(const Control& control, const Loss& loss) {
  Rig rig;
  OtherWindow other;
  const Points at = PointsOf(rig, control);
  const RECT watch = WatchedRect(rig, control);
  SAutoRefPtr<SWindow> element = rig.Find(control.name);
  rig.Click(at.press);
  rig.MouseMove(kAway);
  if (loss.destroys) {
    loss.lose(rig, element, other);
    rig.Drain();
  }
  return PassOver(rig, watch, at.pass);
}

}  // namespace

TEST_CASE("every control that lost the capture shows itself released and follows nothing") {
  OleSession ole;
  REQUIRE(ole.ok());
  AxTestRegistration registration;
  REQUIRE(registration.ok());
  for (const Control& control : kControls) {
    for (const Loss& loss : kLosses) {
      INFO(std::string(loss.what));
      INFO(std::wstring(control.name));
      const bool twin = control.toggles || loss.destroys;
      Seen rest;
      if (twin) rest = AtRestOnTwin(control, loss);
      Rig rig;
      OtherWindow other;
      const Points at = PointsOf(rig, control);
      const RECT watch = WatchedRect(rig, control);
      SAutoRefPtr<SWindow> element = rig.Find(control.name);
      if (!twin) {
        rig.Click(at.press);
        rest = PassOver(rig, watch, at.pass);
      }

      rig.MouseMove(at.press);
      if (control.beforePress != nullptr) control.beforePress(element);
      rig.MouseDown(at.press);
      rig.MouseMove(at.drag, MK_LBUTTON);
      rig.MouseMove(at.press, MK_LBUTTON);
      REQUIRE(rig.host->OnGetSwndCapture() != 0u);
      loss.lose(rig, element, other);
      rig.Drain();
      CHECK(rig.host->OnGetSwndCapture() == 0u);
      CHECK(GetCapture() != rig.Hwnd());
      CHECK((element->GetState() & SWUI::WndState_PushDown) == 0u);
      if (control.pressEnded != nullptr) CHECK(control.pressEnded(element));
      if (loss.restore != nullptr) loss.restore(rig, element);
      rig.Drain();
      const Seen after = PassOver(rig, watch, at.pass);
      CHECK(CountDiffering(after.pixels, rest.pixels) == 0);
      CHECK(after.events == rest.events);
      // A held arrow's repeat stops with the press.
      CHECK_FALSE(KillTimer(rig.Hwnd(), SWUI::SwndTimerId::Make(element->GetSwnd(), 1)));
    }
  }
}
