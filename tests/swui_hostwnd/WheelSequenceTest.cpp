// The wheel under the cursor by sequences, through a host: a scroll view holding a slider and
// a combo box. Notches less than half a second apart (the host's clock driven by the test)
// stay with what the first one was given to, whatever passes under the cursor; a pause, a
// click or a key starts a new sequence; the focus never moves.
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

TEST_CASE_FIXTURE(WheelRig, "a pause of half a second, a click or a key begins a new sequence") {
  const struct {
    const char* what;
    bool ends;
    std::function<void(WheelRig&)> between;
  } cases[] = {
      {"a pause of 499 ms", false, [](WheelRig& r) { r.tick += 399; }},
      {"a pause of 500 ms", true, [](WheelRig& r) { r.tick += 400; }},
      {"a click", true, [](WheelRig& r) { r.Click(r.Over(r.Find(L"keys"))); }},
      {"a key", true, [](WheelRig& r) { r.Key(VK_F5); }},
      {"Shift pressed", false, [](WheelRig& r) {
         r.KeyDown(VK_SHIFT);
         r.KeyUp(VK_SHIFT);
       }},
  };
  for (const auto& c : cases) {
    CAPTURE(std::string(c.what));
    tick += 1000;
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
