// The wheel under the cursor by sequences, through a host: a scroll view holding two sliders
// and a combo box. Notches less than the gap apart (the host's clock driven by the test, or the
// times the notches and moves were queued at) stay with what the first one was given to,
// whatever passes under the cursor and wherever the hand moves the pointer while the wheel
// turns; a pause, a move followed by a rest, a click or a key starts a new sequence, and what a
// scroll brought under a still pointer takes no wheel until the pointer moves, a click or a
// key; the focus never moves.
#include <doctest/doctest.h>

#include <functional>
#include <string>
#include <vector>

#include "HostHarness.h"
#include "TestElements.h"
#include "control/EventCBSelChange.h"
#include "control/SComboBox.h"
#include "control/SScrollView.h"

using namespace SWUI;

namespace {

// The sliders and the combo box lie below the top of the view, so that they stay in sight
// while it scrolls by lines of 10 pixels; (80, 20) is empty space of the view.
const wchar_t kPage[] =
    L"<SWUI width='200' height='150' sendWheel2Hover='1'><root>"
    L" <keytaker name='keys' pos='180,0,@20,@20' focusable='1'/>"
    L" <scrollview name='sv' pos='0,0,@170,@150' viewSize='150,600'>"
    L"  <wheelslider name='sl2' id='3' pos='10,60,@130,@20' min='0' max='100' value='50'/>"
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
    slider2 = Find<WheelSliderWnd>(L"sl2");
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

  // A new sequence at the view's top, the sliders at 50, the combo box as it was.
  void Restart() {
    Key(VK_F5);
    view->SetViewOrigin(POINT{0, 0});
    slider->SetValue(50);
    slider2->SetValue(50);
    combo->SetCurSel(1);
    selChanges = host->CountEvents(EventCBSelChange::EventID, 2);
  }

  DWORD tick = 10000;
  SScrollView* view = nullptr;
  WheelSliderWnd* slider = nullptr;
  WheelSliderWnd* slider2 = nullptr;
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
                  "a pause of the gap, a move and a rest, a click or a key begins a new "
                  "sequence; a move the next notch follows at once, or one to where the pointer "
                  "rests, does not") {
  const DWORD aim = SWheelSequence::kAimMs;
  const struct {
    const char* what;
    bool ends;
    std::function<void(WheelRig&)> between;  // and the time until the next notch
  } cases[] = {
      {"a pause of the gap less 1 ms", false,
       [](WheelRig& r) { r.tick += SWheelSequence::kGapMs - 1; }},
      {"a pause of the gap", true, [](WheelRig& r) { r.tick += SWheelSequence::kGapMs; }},
      {"a move, the notch a rest later", true,
       [&](WheelRig& r) {
         r.MouseMove(kEmpty);
         r.tick += aim;
       }},
      {"a move, the notch 1 ms short of a rest later", false,
       [&](WheelRig& r) {
         r.MouseMove(kEmpty);
         r.tick += aim - 1;
       }},
      {"a move, a rest, a move of a pixel, the notch at once", false,
       [&](WheelRig& r) {
         r.tick += 10;
         r.MouseMove(kEmpty);
         r.tick += 5 * aim;
         r.MouseMove(POINT{kEmpty.x + 1, kEmpty.y});
         r.tick += 20;
       }},
      {"a move to where the pointer rests, the notch a rest later", false,
       [&](WheelRig& r) {
         r.MouseMove(r.Over(r.slider));
         r.tick += 5 * aim;
       }},
      {"a click", true,
       [](WheelRig& r) {
         r.Click(r.Over(r.Find(L"keys")));
         r.tick += 100;
       }},
      {"a key", true,
       [](WheelRig& r) {
         r.Key(VK_F5);
         r.tick += 20;
       }},
      {"Shift pressed", false,
       [](WheelRig& r) {
         r.KeyDown(VK_SHIFT);
         r.KeyUp(VK_SHIFT);
         r.tick += 20;
       }},
  };
  for (const auto& c : cases) {
    CAPTURE(std::string(c.what));
    tick += 10 * SWheelSequence::kGapMs;
    view->SetViewOrigin(POINT{0, 0});
    const int value = slider->GetValue();
    Notch(Over(slider), 120);
    c.between(*this);
    Wheel(kEmpty, -120);
    // Kept, the notch down goes to the slider too and takes its step back.
    CHECK(slider->GetValue() == value + (c.ends ? 1 : 0));
    CHECK(Scrolled() == (c.ends ? 10 : 0));
    CHECK(FocusStayed());
  }
}

TEST_CASE_FIXTURE(WheelRig,
                  "the hand moves while the wheel turns: the notches stay with what the first "
                  "one went to, whatever the pointer crosses; a move and a rest of the aim aims "
                  "anew") {
  // A step of a gesture: the pointer moves over an element (null: the empty point), or rests
  // where it is, and `rest` ms later a notch comes there.
  struct Step {
    const wchar_t* over;
    DWORD rest;
    int delta;
  };
  const DWORD aim = SWheelSequence::kAimMs;
  const DWORD gap = SWheelSequence::kGapMs;
  const struct {
    const char* what;
    int startValue;  // both sliders'
    std::vector<Step> steps;
    int value;   // the slider's afterwards
    int value2;  // the second slider's
    int scrolled;
  } cases[] = {
      {"a sweep from empty space across both sliders and the combo box, 30-50 ms a notch",
       50,
       {{nullptr, 10, -120},
        {L"sl2", 25, -120},
        {L"sl", 20, -120},
        {L"cb", 30, -120},
        {L"sl", 15, -120},
        {L"sl2", 10, -120}},
       50,
       50,
       60},
      {"a sweep from the slider across the second one, the combo box and empty space", 50,
       {{L"sl", 10, 120},
        {L"sl2", 20, 120},
        {L"cb", 30, 120},
        {nullptr, 15, 120},
        {L"sl2", 25, 120}},
       55,
       50,
       0},
      {"the slider at its end swept off: nothing scrolls until the gap has passed", 0,
       {{L"sl", 10, -120},
        {nullptr, 20, -120},
        {L"cb", 30, -120},
        {nullptr, 15, -120},
        {nullptr, gap, -120}},
       0,
       0,
       10},
      {"a sweep of the page onto the second slider, a rest of 150 ms: the slider turns", 50,
       {{nullptr, 10, -120},
        {L"cb", 20, -120},
        {L"sl2", 150, -120},
        {L"sl2", 30, -120}},
       50,
       48,
       20},
      {"a sweep of the page onto the second slider, a rest short of the aim: the page", 50,
       {{nullptr, 10, -120}, {L"cb", 20, -120}, {L"sl2", aim - 1, -120}},
       50,
       50,
       30},
      // Both sliders pass under the pointer; the first rests there at the end.
      {"the slow scroll under a still pointer, a notch every 0.7 s", 50,
       {{nullptr, 10, -120},
        {nullptr, 700, -120},
        {nullptr, 700, -120},
        {nullptr, 700, -120},
        {nullptr, 700, -120},
        {nullptr, 700, -120},
        {nullptr, 700, -120},
        {nullptr, 700, -120},
        {nullptr, 700, -120}},
       50,
       50,
       90},
  };
  for (const auto& c : cases) {
    CAPTURE(std::string(c.what));
    Restart();
    slider->SetValue(c.startValue);
    slider2->SetValue(c.startValue);
    tick += 10 * gap;
    for (const Step& step : c.steps) {
      const POINT at = step.over != nullptr ? Over(Find(step.over)) : kEmpty;
      tick += 20;  // after the notch before
      MouseMove(at);
      tick += step.rest;
      Wheel(at, step.delta);
    }
    CHECK(slider->GetValue() == c.value);
    CHECK(slider2->GetValue() == c.value2);
    CHECK(Scrolled() == c.scrolled);
    CHECK(ComboStayed());
    CHECK(FocusStayed());
  }
  CHECK(Root()->SwndFromPoint(kEmpty, FALSE) == slider->GetSwnd());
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
      {"over the slider, 0.8 s, a move to empty space, a rest of 150 ms and a notch there, "
       "handled together",
       51, 10,
       [&](WheelRig& r) {
         r.QueueWheel(r.Over(r.slider), 120);
         busy(800);
         r.QueueMouseMove(kEmpty);
         busy(150);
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
