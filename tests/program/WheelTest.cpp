// The mouse wheel in the running program goes to what is under the cursor, not to the element
// that holds the focus (after a page switch, the page's first band gain slider): over what takes
// no wheel it scrolls the scroll view beneath or does nothing, and never changes a parameter.
// Notches close together are one sequence that stays with what its first notch was given to,
// also while the hand moves the pointer between them: begun over empty space it scrolls the page
// across sliders, combo boxes and edits; begun over a slider it moves only that slider; the
// focus never moves.
#include <doctest/doctest.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <map>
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
#include "CUIEventHandler.h"
#include "control/SComboBase.h"
#include "control/SScrollView.h"
#include "controls/SChromeTabCtrl.h"
#include "controls/SEdit2.h"
#include "controls/ZuSlider.h"
#include "core/SHostDialog.h"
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

// The pointer moved to a client point of the main window.
void MoveTo(POINT client) {
  SendMessageW(ProgramRig::MainHwnd(), WM_MOUSEMOVE, 0,
               MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)));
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

// The wheel's clock of a window, driven by the test: a pause begins a new wheel sequence.
struct WheelClock {
  void Drive(SWUI::SHostWnd& host) {
    host.GetWheelSequence().SetClock([this] { return tick; });
  }
  void Pause() { tick += SWUI::SWheelSequence::kGapMs; }
  void Wait(DWORD ms) { tick += ms; }
  DWORD tick = 0;
};

// ---- every page, by posted input --------------------------------------------------------

// The scroll view of a channel page.
SWUI::SScrollView* PageView(int page) {
  return dynamic_cast<SWUI::SScrollView*>(ProgramRig::Element(21000 + page));
}

enum class Kind { kNone, kSlider, kCombo, kEdit };

// What takes the wheel on the pages: sliders, combo boxes and the band edits.
Kind KindOf(SWindow* wnd) {
  if (dynamic_cast<ZuSlider*>(wnd) != nullptr) return Kind::kSlider;
  if (dynamic_cast<SWUI::SComboBase*>(wnd) != nullptr) return Kind::kCombo;
  if (dynamic_cast<SEdit2*>(wnd) != nullptr) return Kind::kEdit;
  return Kind::kNone;
}

// The wheel-taking elements of a subtree (not looking inside them).
void CollectTakers(SWindow* wnd, std::vector<SWindow*>* out) {
  for (SWindow* child = wnd->GetWindow(SWUI::GSW_FIRSTCHILD); child != nullptr;
       child = child->GetWindow(SWUI::GSW_NEXTSIBLING)) {
    if (KindOf(child) != Kind::kNone) {
      out->push_back(child);
    } else {
      CollectTakers(child, out);
    }
  }
}

// Shown and enabled, its centre inside every scroll view around it.
bool InSight(SWindow* wnd) {
  if (!wnd->IsVisible(TRUE) || wnd->IsDisabled(TRUE)) return false;
  const POINT centre = Centre(wnd->GetWindowRect());
  for (SWindow* p = wnd->GetParent(); p != nullptr; p = p->GetParent()) {
    if (dynamic_cast<SWUI::SScrollView*>(p) == nullptr) continue;
    const RECT client = p->GetClientRect();
    if (!PtInRect(&client, centre)) return false;
  }
  return true;
}

// The page's wheel-taking elements of a kind now in sight.
std::vector<SWindow*> InSightOf(int page, Kind kind) {
  std::vector<SWindow*> all;
  CollectTakers(PageView(page), &all);
  std::vector<SWindow*> out;
  for (SWindow* wnd : all) {
    if (KindOf(wnd) == kind && InSight(wnd)) out.push_back(wnd);
  }
  return out;
}

// A point of the page's view over empty space: nothing between the element under it and the
// view takes the wheel (no control, no inner scroll view).
bool EmptyPoint(int page, POINT* at) {
  SWUI::SScrollView* view = PageView(page);
  const RECT client = view->GetClientRect();
  for (int y = client.top + 3; y < client.bottom; y += 6) {
    for (int x = client.left + 3; x < client.right; x += 6) {
      SWindow* wnd = SWindow::GetSwndFromHandle(ProgramRig::Root()->SwndFromPoint(POINT{x, y}, FALSE));
      while (wnd != nullptr && wnd != view && KindOf(wnd) == Kind::kNone &&
             dynamic_cast<SWUI::SScrollView*>(wnd) == nullptr) {
        wnd = wnd->GetParent();
      }
      if (wnd == view) {
        *at = POINT{x, y};
        return true;
      }
    }
  }
  return false;
}

// Every wheel-taking element of the page by id, with its value (position, selection or text).
std::map<int, std::wstring> PageValues(int page) {
  std::vector<SWindow*> all;
  CollectTakers(PageView(page), &all);
  std::map<int, std::wstring> out;
  for (SWindow* wnd : all) {
    if (auto* slider = dynamic_cast<ZuSlider*>(wnd)) {
      out[wnd->GetID()] = std::to_wstring(slider->GetValue());
    } else if (auto* combo = dynamic_cast<SWUI::SComboBase*>(wnd)) {
      out[wnd->GetID()] = std::to_wstring(combo->GetCurSel());
    } else {
      out[wnd->GetID()] = wnd->GetWindowText().c_str();
    }
  }
  return out;
}

// The values without those of one EQ band (its gain slider and its edits share the id's last
// three digits), which follow each other.
std::map<int, std::wstring> WithoutBandOf(std::map<int, std::wstring> values, int id) {
  for (auto it = values.begin(); it != values.end();) {
    const int kind = it->first / 1000;
    const bool band = kind == 2 || kind == 4 || kind == 6 || kind == 7;
    it = band && it->first % 1000 == id % 1000 ? values.erase(it) : std::next(it);
  }
  return values;
}

// Whether the focus lies on the page.
bool FocusOnPage(int page) {
  for (SWindow* wnd = SWindow::GetSwndFromHandle(ProgramRig::Main().GetFocus()); wnd != nullptr;
       wnd = wnd->GetParent()) {
    if (wnd == PageView(page)) return true;
  }
  return false;
}

// A notch posted to the main window at a client point, as the system posts it.
void PostNotch(POINT client, short delta) {
  POINT screen = client;
  ClientToScreen(ProgramRig::MainHwnd(), &screen);
  PostMessageW(ProgramRig::MainHwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)),
               MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
}

// The notches posted have been handled.
ProgramRig::Step Delivered() {
  return Until([] {
    MSG msg;
    return !PeekMessageW(&msg, ProgramRig::MainHwnd(), WM_MOUSEWHEEL, WM_MOUSEWHEEL, PM_NOREMOVE);
  });
}

// A notch over the first element of a kind in sight, or over empty space (kNone, or no such
// element in sight).
void NotchOver(int page, Kind kind, short delta) {
  const std::vector<SWindow*> takers = InSightOf(page, kind);
  POINT at = {0, 0};
  if (!takers.empty()) {
    at = Centre(takers.front()->GetWindowRect());
  } else {
    REQUIRE(EmptyPoint(page, &at));
  }
  PostNotch(at, delta);
}

// The first steps of a case on a page at the window's least size, the wheel on the clock: the
// processor connected, the page shown and the focus on it.
std::vector<ProgramRig::Step> AtLeastSizeOn(int page, WheelClock& clock) {
  return {Once([page, &clock] {
            Connect();
            clock.Drive(ProgramRig::Main());
            Resize(1000, 640);
            SwitchTo(page);
          }),
          Until([page] { return FocusOnPage(page); })};
}

// The volume limits at their tops, so that no slider's step is held back.
void LimitsAtTheirTops(SimDevice& device) {
  using R = CDlgVolumeLimitEventHandler;
  const uint16_t limits[] = {84, 84, 70};
  for (int k = 0; k < 3; ++k) SetDeviceRow(device, R::kFirstRow + 2 * k + 1, limits[k]);
}

}  // namespace

TEST_CASE("wheel: over an empty area, a label and a panel nothing changes and nothing is sent; "
          "over a slider that slider moves, not the focused band") {
  ProgramRig rig;
  SimDevice& device = rig.PlugProcessor();
  LimitsAtTheirTops(device);
  std::vector<uint8_t> image;
  size_t writes = 0;
  int band = 0;
  int master = 0;
  WheelClock clock;
  CHECK(rig.Run({Once([&] {
                   Connect();
                   clock.Drive(ProgramRig::Main());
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
                     clock.Pause();
                     Wheel(place.at, 8);
                     Wheel(place.at, 3, WHEEL_DELTA);
                     CHECK(SliderValue(kMusicBand1) == band);
                     CHECK(std::memcmp(Image(), image.data(), image.size()) == 0);
                   }
                   Controller().FlushPendingParams();
                   CHECK(device.ReceivedCount(CmdWriteParams) == writes);
                   // Three notches up over the Music master: the master moves, the band stays.
                   clock.Pause();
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
  WheelClock clock;
  CHECK(rig.Run({Once([&] {
                   clock.Drive(ProgramRig::Main());
                   Resize(1024, 700);
                   SwitchTo(1);
                 }),
                 FocusOn(2200), Once([&] {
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
                   clock.Pause();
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
  WheelClock clock;
  auto values = [] {
    std::vector<int> v;
    for (int i = 0; i < R::kCount; ++i) v.push_back(SliderValue(DialogElement(R::kFirstSlider + i)));
    return v;
  };
  CHECK(rig.Run({Once([&] {
    Connect();
    ModalDriver drive({[&] {
                         HWND dialog = ProgramRig::OwnedDialog()->m_hWnd;
                         clock.Drive(*ProgramRig::OwnedDialog());
                         SWindow* first = DialogElement(R::kFirstSlider);
                         first->SetFocus();
                         before = values();
                         // The label of the second slider, then the third slider (MIC start).
                         SWindow* label =
                             DialogElement(R::kFirstSlider + 1)->GetWindow(SWUI::GSW_PREVSIBLING);
                         Wheel(dialog, Centre(label->GetWindowRect()), 3, WHEEL_DELTA);
                         CHECK(values() == before);
                         clock.Pause();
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

TEST_CASE("wheel sequences on every page at the least size, by posted notches: begun over empty "
          "space the page scrolls across sliders, combo boxes and edits and nothing is sent; "
          "begun over a slider or a band edit only that changes; the focus stays") {
  ProgramRig rig;
  SimDevice& device = rig.PlugProcessor();
  LimitsAtTheirTops(device);
  WheelClock clock;
  // The page before a sequence, and what the sequence began over.
  struct {
    std::map<int, std::wstring> values;
    std::vector<uint8_t> image;
    size_t writes = 0;
    SWUI::SwndHandle focus = 0;
    int origin = 0;
    ZuSlider* slider = nullptr;
    int sliderValue = 0;
    SWindow* edit = nullptr;
    std::wstring editText;
  } before;
  auto record = [&](int page) {
    Controller().FlushPendingParams();
    before.writes = device.ReceivedCount(CmdWriteParams);
    before.image.assign(Image(), Image() + kParamImageSize);
    before.values = PageValues(page);
    before.focus = ProgramRig::Main().GetFocus();
    before.origin = PageView(page)->GetViewOrigin().y;
  };
  auto sent = [&] {
    Controller().FlushPendingParams();
    return device.ReceivedCount(CmdWriteParams) - before.writes;
  };
  auto kept = [&](int page) {
    CHECK(PageView(page)->GetViewOrigin().y == before.origin);
    CHECK(ProgramRig::Main().GetFocus() == before.focus);
  };

  std::vector<ProgramRig::Step> steps = {Once([&] {
    Connect();
    clock.Drive(ProgramRig::Main());
    Resize(1000, 640);
  })};
  auto add = [&steps](ProgramRig::Step step) { steps.push_back(std::move(step)); };
  auto notches = [&](int page, std::initializer_list<Kind> over, short delta) {
    for (Kind kind : over) {
      add(Once([page, kind, delta] { NotchOver(page, kind, delta); }));
      add(Delivered());
    }
  };
  for (int page = 0; page < CUIEventHandler::kPageCount; ++page) {
    // The switch alone ends the sequence of the page before: the clock stays.
    add(Once([page] { SwitchTo(page); }));
    add(Until([page] { return FocusOnPage(page); }));
    add(Once([&, page] {
      CAPTURE(page);
      ProgramRig::Root()->UpdateLayout();
      record(page);
    }));
    // Begun over empty space, then over whatever takes the wheel.
    notches(page, {Kind::kNone, Kind::kSlider, Kind::kCombo, Kind::kEdit, Kind::kSlider,
                   Kind::kCombo, Kind::kEdit},
            -WHEEL_DELTA);
    add(Once([&, page] {
      CAPTURE(page);
      // The music and effect pages fit the least window: they have nothing to scroll.
      if (PageView(page)->HasScrollBar(TRUE)) {
        CHECK(PageView(page)->GetViewOrigin().y > before.origin);
      } else {
        CHECK(PageView(page)->GetViewOrigin().y == before.origin);
      }
      CHECK(PageValues(page) == before.values);
      CHECK(std::memcmp(Image(), before.image.data(), before.image.size()) == 0);
      CHECK(sent() == 0);
      CHECK(ProgramRig::Main().GetFocus() == before.focus);
      // The last slider in sight with room for four steps up, not the focused one.
      clock.Pause();
      record(page);
      before.slider = nullptr;
      for (SWindow* wnd : InSightOf(page, Kind::kSlider)) {
        auto* slider = static_cast<ZuSlider*>(wnd);
        int low = 0;
        int high = 0;
        slider->GetRange(&low, &high);
        if (slider->GetValue() + 4 <= high && slider->GetSwnd() != before.focus) {
          before.slider = slider;
        }
      }
      REQUIRE(before.slider != nullptr);
      before.sliderValue = before.slider->GetValue();
      PostNotch(Centre(before.slider->GetWindowRect()), WHEEL_DELTA);
    }));
    add(Delivered());
    notches(page, {Kind::kNone, Kind::kCombo, Kind::kEdit}, WHEEL_DELTA);
    add(Once([&, page] {
      CAPTURE(page);
      CHECK(before.slider->GetValue() == before.sliderValue + 4);
      CHECK(WithoutBandOf(PageValues(page), before.slider->GetID()) ==
            WithoutBandOf(before.values, before.slider->GetID()));
      CHECK(sent() > 0);
      kept(page);
      // Begun over a band's gain edit (the page logic would give the band's slider the focus).
      clock.Pause();
      record(page);
      before.edit = nullptr;
      for (SWindow* wnd : InSightOf(page, Kind::kEdit)) {
        if (wnd->GetID() / 1000 == 4 && before.edit == nullptr) before.edit = wnd;
      }
      REQUIRE(before.edit != nullptr);
      before.editText = before.edit->GetWindowText().c_str();
      PostNotch(Centre(before.edit->GetWindowRect()), WHEEL_DELTA);
    }));
    add(Delivered());
    notches(page, {Kind::kSlider, Kind::kCombo}, WHEEL_DELTA);
    add(Once([&, page] {
      CAPTURE(page);
      CHECK(std::wstring(before.edit->GetWindowText().c_str()) != before.editText);
      CHECK(WithoutBandOf(PageValues(page), before.edit->GetID()) ==
            WithoutBandOf(before.values, before.edit->GetID()));
      kept(page);
    }));
  }
  CHECK(rig.Run(std::move(steps), 60000) == 0);
  CHECK_FALSE(rig.TimedOut());
}

TEST_CASE("wheel at a slow pace on Main output at the least size: from the page's end, over the "
          "empty Mix title row, the page scrolls on as Ratio slides under the still pointer, a "
          "notch every 0.7 s or after a long pause, and nothing is sent; once the pointer moves "
          "Ratio takes the wheel") {
  constexpr int kMainPage = 3;
  constexpr int kRatio = 2424;
  ProgramRig rig;
  SimDevice& device = rig.PlugProcessor();
  WheelClock clock;
  const struct {
    const char* what;
    bool released;
    std::function<void(POINT)> then;  // from the point where Ratio came under the pointer
  } cases[] = {
      {"three more notches 0.7 s apart", false,
       [&](POINT at) {
         for (int i = 0; i < 3; ++i) {
           clock.Wait(700);
           Wheel(at, 1, WHEEL_DELTA);
         }
       }},
      {"a notch after a pause of five seconds", false,
       [&](POINT at) {
         clock.Wait(5000);
         Wheel(at, 1, WHEEL_DELTA);
       }},
      {"a move of one pixel along Ratio, then a notch 0.7 s later", true,
       [&](POINT at) {
         MoveTo(POINT{at.x + 1, at.y});
         clock.Wait(700);
         Wheel(POINT{at.x + 1, at.y}, 1, WHEEL_DELTA);
       }},
  };
  std::vector<ProgramRig::Step> steps = AtLeastSizeOn(kMainPage, clock);
  for (const auto& c : cases) {
    steps.push_back(Once([&] {
      CAPTURE(std::string(c.what));
      ProgramRig::Root()->UpdateLayout();
      SWUI::SScrollView* page = PageView(kMainPage);
      REQUIRE(page->HasScrollBar(TRUE));
      // The page's bar at its end.
      const RECT client = page->GetClientRect();
      const int end = page->GetViewSize().cy - (client.bottom - client.top);
      REQUIRE(end > 0);
      page->SetViewOrigin(POINT{0, end});
      ProgramRig::Root()->UpdateLayout();
      auto* ratio = static_cast<ZuSlider*>(ProgramRig::Element(kRatio));
      // The Mix panel's title row, over the empty part in line with Ratio's slider.
      SWindow* title =
          ProgramRig::Element(2430)->GetParent()->GetWindow(SWUI::GSW_FIRSTCHILD);
      const POINT at = {Centre(ratio->GetWindowRect()).x, Centre(title->GetWindowRect()).y};
      REQUIRE(KindOf(SWindow::GetSwndFromHandle(ProgramRig::Root()->SwndFromPoint(at, FALSE))) ==
              Kind::kNone);
      Controller().FlushPendingParams();
      const size_t writes = device.ReceivedCount(CmdWriteParams);
      const int value = ratio->GetValue();
      // The user rests the pointer there and turns the wheel up, a notch every 0.7 s, until
      // Ratio lies under the pointer.
      clock.Wait(10000);
      MoveTo(at);
      int notches = 0;
      while (ProgramRig::Root()->SwndFromPoint(at, FALSE) != ratio->GetSwnd() && notches < 30) {
        clock.Wait(700);
        Wheel(at, 1, WHEEL_DELTA);
        ++notches;
      }
      REQUIRE(ProgramRig::Root()->SwndFromPoint(at, FALSE) == ratio->GetSwnd());
      const int origin = page->GetViewOrigin().y;
      c.then(at);
      CHECK(ratio->GetValue() == (c.released ? value + 1 : value));
      // Up as far as the page goes (at the least size it reaches its top as Ratio arrives).
      CHECK(page->GetViewOrigin().y == (c.released ? origin : 0));
      if (!c.released) {
        Controller().FlushPendingParams();
        CHECK(device.ReceivedCount(CmdWriteParams) == writes);
      }
    }));
  }
  CHECK(rig.Run(std::move(steps), 30000) == 0);
  CHECK_FALSE(rig.TimedOut());
}

TEST_CASE("wheel while the hand sweeps on Main output at the least size, a notch 30-50 ms "
          "apart: across the Filter and Mix panels only the page scrolls and nothing is sent; "
          "begun on Music only Music turns; MIC at its minimum swept off changes nothing and "
          "the page stays") {
  constexpr int kMainPage = 3;
  constexpr int kMusic = 2430;
  constexpr int kMic = 2431;
  ProgramRig rig;
  SimDevice& device = rig.PlugProcessor();
  LimitsAtTheirTops(device);
  WheelClock clock;
  // The Filter panel's title row, which takes no wheel.
  auto filterTitle = [] {
    SWindow* title = ProgramRig::Element(2425)->GetParent()->GetWindow(SWUI::GSW_FIRSTCHILD);
    return Centre(title->GetWindowRect());
  };
  const std::vector<int> filterAndMix = {8400, 8410, 2425, 2427, 8401, 8411, 2426, 2428,
                                         2430, 2431, 2432, 2433, 2434, 2435};
  const struct {
    const char* what;
    int first;               // the element the sweep begins over, 0 for the Filter title
    std::vector<int> swept;  // what the pointer crosses while the wheel turns (a value's text
                             // takes no wheel: the page beneath would)
    int turned;              // the slider that turns, 0 for none
    int startValue;          // the first slider's value at the start (its range is 0-100)
  } cases[] = {
      {"from the Filter title across the Filter and Mix controls", 0, filterAndMix, 0, 0},
      {"from Music at 50 across MIC, Echo, Reverb's value and Reverb", kMusic,
       {2431, 2432, 6433, 2433},
       kMusic,
       50},
      {"from MIC at its minimum across its value, Echo, Reverb's value and Delay L", kMic,
       {6431, 2432, 6433, 2434},
       0,
       0},
  };
  std::vector<ProgramRig::Step> steps = AtLeastSizeOn(kMainPage, clock);
  for (const auto& c : cases) {
    steps.push_back(Once([&] {
      CAPTURE(std::string(c.what));
      ProgramRig::Root()->UpdateLayout();
      SWUI::SScrollView* page = PageView(kMainPage);
      REQUIRE(page->HasScrollBar(TRUE));
      page->SetViewOrigin(POINT{0, 0});
      ProgramRig::Root()->UpdateLayout();
      auto* first = c.first != 0 ? static_cast<ZuSlider*>(ProgramRig::Element(c.first)) : nullptr;
      if (first != nullptr) first->SetValue(c.startValue);
      POINT at = first != nullptr ? Centre(first->GetWindowRect()) : filterTitle();
      const bool startsOverNone =
          KindOf(SWindow::GetSwndFromHandle(ProgramRig::Root()->SwndFromPoint(at, FALSE))) ==
          Kind::kNone;
      REQUIRE(startsOverNone == (first == nullptr));
      Controller().FlushPendingParams();
      const size_t writes = device.ReceivedCount(CmdWriteParams);
      const std::vector<uint8_t> image(Image(), Image() + kParamImageSize);
      const std::map<int, std::wstring> values = PageValues(kMainPage);
      const SWUI::SwndHandle focus = ProgramRig::Main().GetFocus();
      const int value = first != nullptr ? first->GetValue() : 0;
      // The hand comes to rest on the start, then turns the wheel down as it sweeps: a move
      // halfway and one onto each element between the notches, a notch 30, 40 or 50 ms after
      // the one before.
      clock.Pause();
      MoveTo(at);
      clock.Wait(SWUI::SWheelSequence::kAimMs);
      Wheel(at, 1);
      int notches = 1;
      for (int id : c.swept) {
        const POINT to = Centre(ProgramRig::Element(id)->GetWindowRect());
        clock.Wait(10);
        MoveTo(POINT{(at.x + to.x) / 2, (at.y + to.y) / 2});
        clock.Wait(10);
        at = to;
        MoveTo(at);
        clock.Wait(10 + 10 * (notches % 3));
        Wheel(at, 1);
        ++notches;
      }
      Controller().FlushPendingParams();
      CHECK(ProgramRig::Main().GetFocus() == focus);
      if (c.turned == 0) {
        CHECK(PageValues(kMainPage) == values);
        CHECK(std::memcmp(Image(), image.data(), image.size()) == 0);
        CHECK(device.ReceivedCount(CmdWriteParams) == writes);
        // Begun over the title the page scrolls to its end; a slider keeps the wheel.
        if (first == nullptr) {
          CHECK(page->GetViewOrigin().y > 0);
        } else {
          CHECK(page->GetViewOrigin().y == 0);
        }
      } else {
        CHECK(first->GetValue() == value - notches);
        CHECK(WithoutBandOf(PageValues(kMainPage), c.turned) == WithoutBandOf(values, c.turned));
        CHECK(device.ReceivedCount(CmdWriteParams) > writes);
        CHECK(page->GetViewOrigin().y == 0);
      }
    }));
  }
  CHECK(rig.Run(std::move(steps), 30000) == 0);
  CHECK_FALSE(rig.TimedOut());
}

TEST_CASE("wheel with the UI thread busy: a notch over a slider and one over empty space made "
          "longer than the gap apart, handled together, are two sequences: the slider takes one "
          "step, the page scrolls") {
  constexpr int kMainPage = 3;
  ProgramRig rig;
  rig.PlugProcessor();
  ZuSlider* slider = nullptr;
  int value = 0;
  CHECK(rig.Run({Once([&] {
                   Connect();
                   Resize(1000, 640);
                   SwitchTo(kMainPage);
                 }),
                 Until([] { return FocusOnPage(kMainPage); }), Once([&] {
                   ProgramRig::Root()->UpdateLayout();
                   REQUIRE(PageView(kMainPage)->HasScrollBar(TRUE));
                   REQUIRE(PageView(kMainPage)->GetViewOrigin().y == 0);
                   for (SWindow* wnd : InSightOf(kMainPage, Kind::kSlider)) {
                     auto* candidate = static_cast<ZuSlider*>(wnd);
                     int low = 0;
                     int high = 0;
                     candidate->GetRange(&low, &high);
                     if (slider == nullptr && candidate->GetValue() < high &&
                         candidate->GetSwnd() != ProgramRig::Main().GetFocus()) {
                       slider = candidate;
                     }
                   }
                   REQUIRE(slider != nullptr);
                   value = slider->GetValue();
                   POINT empty = {0, 0};
                   REQUIRE(EmptyPoint(kMainPage, &empty));
                   // Both wait in the queue while the thread is busy (as with a device request).
                   PostNotch(Centre(slider->GetWindowRect()), WHEEL_DELTA);
                   const DWORD start = GetTickCount();
                   while (GetTickCount() - start < SWUI::SWheelSequence::kGapMs + 300) {
                   }
                   PostNotch(empty, -WHEEL_DELTA);
                 }),
                 Delivered(), Once([&] {
                   CHECK(slider->GetValue() == value + 1);
                   CHECK(PageView(kMainPage)->GetViewOrigin().y > 0);
                 })}) == 0);
  CHECK_FALSE(rig.TimedOut());
}
