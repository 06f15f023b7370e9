// The wheel under the cursor by sequences, through a host: a scroll view holding a slider and
// a combo box. Notches less than the gap apart (the host's clock driven by the test, or the
// times the notches were queued at) stay with what the first one was given to, whatever
// passes under the cursor; a pause, a move of the pointer, a click or a key starts a new
// sequence, and what a scroll brought under a still pointer takes no wheel until the pointer
// moves, a click or a key; the focus never moves.
#include <doctest/doctest.h>

#include <functional>
#include <string>

#include "HostHarness.h"
#include "TestElements.h"
#include "control/EventCBSelChange.h"
#include "control/SComboBox.h"
#include "control/SScrollView.h"

using namespace SWUI;

namespace {

// The slider and the combo box lie below the top of the view, so that they stay in sight
// while it scrolls by lines of 10 pixels; (80, 20) is empty space of the view.
const wchar_t kPage[] =
    L"<SWUI width='200' height='150' sendWheel2Hover='1'><root>"
    L" <keytaker name='keys' pos='180,0,@20,@20' focusable='1'/>"
    L" <scrollview name='sv' pos='0,0,@170,@150' viewSize='150,600'>"
    L"  <wheelslider name='sl' id='1' pos='10,100,@130,@20' min='0' max='100' value='50'/>"
    L"  <combobox name='cb' id='2' pos='10,140,@130,@24' dropDown='1' curSel='1'>"
    L"   <items><item text='a'/><item text='b'/><item text='c'/></items>"
    L"  </combobox>"
    L" </scrollview>"
    L"</root></SWUI>";

constexpr POINT kEmpty = {80, 20};

struct WheelRig : HostHarness {
  WheelRig() : HostHarness(true) {
    app.TplRegisterFactory<KeyTakerWnd>();
    app.TplRegisterFactory<WheelSliderWnd>();
    Open(kPage);
    host->GetWheelSequence().SetClock([this] { return tick; });
    view = Find<SScrollView>(L"sv");
    slider = Find<WheelSliderWnd>(L"sl");
    combo = Find<SComboBox>(L"cb");
    Find(L"keys")->SetFocus();
    selChanges = host->CountEvents(EventCBSelChange::EventID, 2);
  }

  // One notch at a point, 100 ms after the one before.
  void Notch(POINT pt, int delta) {
    tick += 100;
    Wheel(pt, delta);
  }
  POINT Over(SWindow* wnd) const {
    const RECT rc = wnd->GetWindowRect();
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  }
  int Scrolled() const { return view->GetViewOrigin().y; }
  bool FocusStayed() const { return host->GetFocus() == Find(L"keys")->GetSwnd(); }
  bool ComboStayed() const {
    return combo->GetCurSel() == 1 &&
           host->CountEvents(EventCBSelChange::EventID, 2) == selChanges;
  }

  // A new sequence at the view's top, the slider at 50.
  void Restart() {
    Key(VK_F5);
    view->SetViewOrigin(POINT{0, 0});
    slider->SetValue(50);
  }

  DWORD tick = 10000;
  SScrollView* view = nullptr;
  WheelSliderWnd* slider = nullptr;
  SComboBox* combo = nullptr;
  size_t selChanges = 0;
};

}  // namespace

TEST_CASE_FIXTURE(WheelRig,
                  "a wheel sequence begun over empty space scrolls the view across the slider "
                  "and the combo box and changes neither; turned back at the top it scrolls") {
  Notch(kEmpty, 120);  // the view is at its top: nothing takes this one
  CHECK(Scrolled() == 0);
  for (int i = 0; i < 3; ++i) Notch(kEmpty, -120);
  CHECK(Scrolled() == 30);
  Notch(Over(slider), -120);
  Notch(Over(combo), -120);
  Notch(Over(slider), 120);
  CHECK(Scrolled() == 40);
  CHECK(slider->notches == 0);
  CHECK(slider->GetValue() == 50);
  CHECK(ComboStayed());
  CHECK(FocusStayed());
}

TEST_CASE_FIXTURE(WheelRig,
                  "a sequence begun over the slider moves only it, over empty space and the "
                  "combo box too; at its end it keeps the wheel and nothing scrolls") {
  Notch(Over(slider), 120);
  Notch(Over(slider), 120);
  Notch(kEmpty, 120);
  Notch(Over(combo), 120);
  CHECK(slider->GetValue() == 54);
  CHECK(Scrolled() == 0);
  CHECK(ComboStayed());
  CHECK(FocusStayed());

  tick += 1000;
  slider->SetValue(0);
  Notch(Over(slider), -120);
  Notch(kEmpty, -120);
  Notch(Over(combo), -120);
  CHECK(slider->GetValue() == 0);
  CHECK(Scrolled() == 0);
  CHECK(ComboStayed());
  CHECK(FocusStayed());
}

TEST_CASE_FIXTURE(WheelRig,
                  "a pause of the gap, a move of the pointer, a click or a key begins a new "
                  "sequence; a move to where the pointer rests does not") {
  const struct {
    const char* what;
    bool ends;
    std::function<void(WheelRig&)> between;
  } cases[] = {
      // Notch adds 100 ms of its own.
      {"a pause of the gap less 1 ms", false,
       [](WheelRig& r) { r.tick += SWheelSequence::kGapMs - 101; }},
      {"a pause of the gap", true, [](WheelRig& r) { r.tick += SWheelSequence::kGapMs - 100; }},
      {"a move of the pointer", true, [](WheelRig& r) { r.MouseMove(kEmpty); }},
      {"a move to where the pointer rests", false,
       [](WheelRig& r) { r.MouseMove(r.Over(r.slider)); }},
      {"a click", true, [](WheelRig& r) { r.Click(r.Over(r.Find(L"keys"))); }},
      {"a key", true, [](WheelRig& r) { r.Key(VK_F5); }},
      {"Shift pressed", false, [](WheelRig& r) {
         r.KeyDown(VK_SHIFT);
         r.KeyUp(VK_SHIFT);
       }},
  };
  for (const auto& c : cases) {
    CAPTURE(std::string(c.what));
    tick += 10 * SWheelSequence::kGapMs;
    view->SetViewOrigin(POINT{0, 0});
    const int value = slider->GetValue();
    Notch(Over(slider), 120);
    c.between(*this);
    Notch(kEmpty, -120);
    // Kept, the notch down goes to the slider too and takes its step back.
    CHECK(slider->GetValue() == value + (c.ends ? 1 : 0));
    CHECK(Scrolled() == (c.ends ? 10 : 0));
    CHECK(FocusStayed());
  }
}

TEST_CASE_FIXTURE(WheelRig,
                  "what a scroll brought under a still pointer takes no wheel: at a slow pace, "
                  "after a long pause or the loss of the focus the view scrolls on; a move, a "
                  "click or a key hands the wheel to what is under the pointer") {
  // One pixel beside the empty point, over the slider too once it slid there.
  const POINT beside = {kEmpty.x + 1, kEmpty.y};
  const struct {
    const char* what;
    bool released;
    POINT then;  // where the pointer rests afterwards
    std::function<void(WheelRig&)> between;
  } cases[] = {
      {"notches 0.7 s apart", false, kEmpty, [](WheelRig& r) { r.tick += 600; }},
      {"a pause of five seconds", false, kEmpty, [](WheelRig& r) { r.tick += 5000; }},
      {"the host's move to where the pointer rests", false, kEmpty,
       [](WheelRig& r) { r.MouseMove(kEmpty); }},
      {"the window losing the focus", false, kEmpty,
       [](WheelRig& r) {
         SendMessageW(r.Hwnd(), WM_KILLFOCUS, 0, 0);
         SendMessageW(r.Hwnd(), WM_SETFOCUS, 0, 0);
       }},
      {"a move of one pixel", true, beside, [&](WheelRig& r) { r.MouseMove(beside); }},
      {"a right click where the pointer rests", true, kEmpty,
       [](WheelRig& r) {
         r.MouseDown(kEmpty, WM_RBUTTONDOWN);
         r.MouseUp(kEmpty, WM_RBUTTONUP);
       }},
      {"a key", true, kEmpty, [](WheelRig& r) { r.Key(VK_F5); }},
  };
  for (const auto& c : cases) {
    CAPTURE(std::string(c.what));
    Restart();
    // Over empty space, 0.7 s apart, until the slider lies under the pointer.
    int notches = 0;
    while (Root()->SwndFromPoint(kEmpty, FALSE) != slider->GetSwnd() && notches < 20) {
      tick += 600;
      Notch(kEmpty, -120);
      ++notches;
    }
    REQUIRE(Root()->SwndFromPoint(kEmpty, FALSE) == slider->GetSwnd());
    c.between(*this);
    Notch(c.then, -120);
    Notch(c.then, -120);
    CHECK(slider->GetValue() == (c.released ? 48 : 50));
    CHECK(Scrolled() == 10 * (notches + (c.released ? 0 : 2)));
  }
}

TEST_CASE_FIXTURE(WheelRig,
                  "notches handled late together, the thread busy, are judged by the times "
                  "they were made at") {
  host->GetWheelSequence().SetClock(nullptr);
  const DWORD longer = SWheelSequence::kGapMs + 300;
  auto busy = [](DWORD ms) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
    }
  };
  auto handleOne = [this] {
    MSG msg;
    REQUIRE(PeekMessageW(&msg, Hwnd(), WM_MOUSEWHEEL, WM_MOUSEWHEEL, PM_REMOVE));
    DispatchMessageW(&msg);
  };
  const struct {
    const char* what;
    int value;
    int scrolled;
    std::function<void(WheelRig&)> input;
  } cases[] = {
      {"over the slider, a pause longer than the gap, over empty space, handled together", 51,
       10,
       [&](WheelRig& r) {
         r.QueueWheel(r.Over(r.slider), 120);
         busy(longer);
         r.QueueWheel(kEmpty, -120);
         r.Drain();
       }},
      {"over the slider, 0.8 s, a move to empty space and a notch there, handled together", 51,
       10,
       [&](WheelRig& r) {
         r.QueueWheel(r.Over(r.slider), 120);
         busy(800);
         r.QueueMouseMove(kEmpty);
         r.QueueWheel(kEmpty, -120);
         r.Drain();
       }},
      {"over the slider and at once over empty space, handled longer than the gap apart", 50,
       0,
       [&](WheelRig& r) {
         r.QueueWheel(r.Over(r.slider), 120);
         r.QueueWheel(kEmpty, -120);
         handleOne();
         busy(longer);
         r.Drain();
       }},
  };
  for (const auto& c : cases) {
    CAPTURE(std::string(c.what));
    Restart();
    c.input(*this);
    CHECK(slider->GetValue() == c.value);
    CHECK(Scrolled() == c.scrolled);
    CHECK(FocusStayed());
  }
}
