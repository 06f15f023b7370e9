// Dragging an EQ handle (what it reports, and that it does not move itself) and the pulse of a
// selected handle, driven frame by frame.
#include <set>
#include <vector>

#include "EqRig.h"

using namespace SWUI;

namespace {

// The fields of each EventThumbMoving a handle raised.
struct Move {
  // In these tests a band handle reports bandIndex -1 and a guide reports the band it shows;
  // newLeft and newTop are the proposed top-left, and curLeft and curTop are where the handle is
  // now.
  int bandIndex, newLeft, newTop, curLeft, curTop;
};

struct Moves {
  std::vector<Move> seen;

  void Watch(SMoveThumb* thumb) {
    // Each event's fields are copied into a Move at once, in the order the handle raised them, so
    // later checks read only seen.
    thumb->SubscribeEvent(EventThumbMoving::EventID, FnSlot([this](EventArgs* e) {
                            auto* evt = dynamic_cast<EventThumbMoving*>(e);
                            REQUIRE(evt != nullptr);
                            seen.push_back(Move{evt->bandIndex, evt->newLeft, evt->newTop,
                                                evt->curLeft, evt->curTop});
                            return false;
                          }));
  }
};

// The editor with one band at 1 kHz and 0 dB: its handle at (362, 97), 18 x 18.
struct OneBand {
  // SetCurve in the constructor places the handles from model.info, which gives band 0 the layout
  // rectangle that every test below compares against.
  EqRig eq;
  Model model{Band(1000, 0)};
  SMoveThumb* band = nullptr;

  OneBand() {
    eq.editor->SetCurve(&model.info);
    band = eq.BandThumb(0);
  }
};

// Width of a handle's window rectangle.
int Width(SWindow* wnd) {
  // GetWindowRect includes the pulse's growth, so this reads 18 at layout size and 20 while grown.
  const RECT rc = wnd->GetWindowRect();
  return rc.right - rc.left;
}

}  // namespace

TEST_CASE("handle drag: reports the proposed top-left and stays where it is") {
  OneBand one;
  EqRig& eq = one.eq;
  SMoveThumb* band = one.band;
  REQUIRE(band->GetWindowRect() == RECT{362, 97, 380, 115});
  Moves moves;
  moves.Watch(band);

  // The press is at the handle's centre, 362 + 9 and 97 + 9.
  band->SSendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(371, 106));
  CHECK(band->IsDragging());
  CHECK(eq.rig.container.capture == band->GetSwnd());
  band->SSendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(371, 106));  // same pixel: nothing
  CHECK(moves.seen.empty());
  // Moving by (+7, +5) from the press proposes 362 + 7 = 369 and 97 + 5 = 102.
  band->SSendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(378, 111));
  REQUIRE(moves.seen.size() == 1);
  const Move& evt = moves.seen[0];
  CHECK(evt.newLeft == 369);
  CHECK(evt.newTop == 102);
  CHECK(evt.curLeft == 362);
  CHECK(evt.curTop == 97);
  CHECK(evt.bandIndex == -1);
  CHECK(band->GetWindowRect() == RECT{362, 97, 380, 115});  // the page logic moves it
  bool bubbled = false;
  // The handle's own subscriber returned false, yet the event must still appear among those the
  // container saw fired.
  for (const TestContainer::Fired& fired : eq.rig.container.fired) {
    bubbled = bubbled || fired.id == EventThumbMoving::EventID;
  }
  CHECK(bubbled);

  // Releasing ends the drag and gives the capture back, so later moves raise nothing.
  band->SSendMessage(WM_LBUTTONUP, 0, At(378, 111));
  CHECK_FALSE(band->IsDragging());
  CHECK(eq.rig.container.capture == 0);
  band->SSendMessage(WM_MOUSEMOVE, 0, At(390, 120));  // no longer dragged
  CHECK(moves.seen.size() == 1);
}

TEST_CASE("handle drag: an axis it may not move along keeps its current value") {
  EqRig eq;
  Model m{Band(1000, 0)};
  // The high-pass handle is declared with canYMove='0', so only its x may change.
  SetEqCurveHighPass(m.info, 1, 1000, -12, 0.7);
  eq.editor->SetCurve(&m.info);
  SMoveThumb* hp = eq.Thumb(L"hp");
  const RECT rc = hp->GetWindowRect();
  Moves moves;
  moves.Watch(hp);
  hp->SSendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(rc.left + 5, rc.top + 5));
  // With y held at its current value and x unchanged, nothing is proposed, so no event is raised.
  hp->SSendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(rc.left + 5, rc.top + 40));  // only down
  CHECK(moves.seen.empty());
  hp->SSendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(rc.left + 2, rc.top + 40));
  REQUIRE(moves.seen.size() == 1);
  // Left by 3 gives rc.left - 3, while the top stays rc.top even though the pointer went 35 pixels
  // down.
  CHECK(moves.seen[0].newLeft == rc.left - 3);
  CHECK(moves.seen[0].newTop == rc.top);
  CHECK(moves.seen[0].curTop == rc.top);
}

TEST_CASE("handle drag: a guide reports the band it shows") {
  EqRig eq;
  Model m(2);
  // Band 1 is set to 0.5 dB so that the guide shown belongs to band 1 and not to band 0.
  SetEqCurveBand(m.info, 1, Band(1000, 0.5, 1.0));
  eq.editor->SetCurve(&m.info);
  eq.editor->ShowBandGuide();
  SMoveThumb* right = eq.Thumb(L"gr");
  const RECT rc = right->GetWindowRect();
  Moves moves;
  moves.Watch(right);
  right->SSendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(rc.left + 1, rc.top + 1));
  right->SSendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(rc.left + 2, rc.top + 1));
  REQUIRE(moves.seen.size() == 1);
  CHECK(moves.seen[0].bandIndex == 1);
  CHECK(moves.seen[0].newLeft == rc.left + 1);
}

TEST_CASE("handle drag ends, unlit, when the handle loses the capture") {
  OneBand one;
  EqRig& eq = one.eq;
  SMoveThumb* band = one.band;
  Moves moves;
  moves.Watch(band);
  band->SSendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(371, 106));
  CHECK((band->GetState() & SWUI::WndState_PushDown) != 0u);
  // Capture is cleared in the container first, as the system would, and then the handle is told,
  // so it must not release a capture it no longer holds.
  eq.rig.container.capture = 0;  // taken away, and the holder told so
  band->SSendMessage(WM_CAPTURECHANGED, 0, 0);
  CHECK_FALSE(band->IsDragging());
  CHECK((band->GetState() & SWUI::WndState_PushDown) == 0u);
  band->SSendMessage(WM_MOUSEMOVE, 0, At(380, 106));
  CHECK(moves.seen.empty());
}

TEST_CASE("handle pulse: one pixel larger from frame 30, back at frame 60, and again") {
  OneBand one;
  EqRig& eq = one.eq;
  SMoveThumb* band = one.band;
  band->StartPulse();
  CHECK(band->IsPulsing());
  std::vector<int> redrawnAt;
  for (int frame = 1; frame <= 120; ++frame) {
    const size_t before = eq.rig.container.redraws.size();
    band->OnNextFrame();
    if (eq.rig.container.redraws.size() != before) redrawnAt.push_back(frame);
    // Frames 29, 60, 89 and 120 are the last frame before growing and the first frames back at 18;
    // frames 30, 59 and 90 are inside the grown spans.
    if (frame == 29 || frame == 60 || frame == 89 || frame == 120) {
      CAPTURE(frame);
      CHECK(Width(band) == 18);
    }
    if (frame == 30 || frame == 59 || frame == 90) {
      CAPTURE(frame);
      // Grown by one pixel on every side around the centre (371, 106): 362 - 1 = 361 and 380 + 1 =
      // 381.
      CHECK(band->GetWindowRect() == RECT{361, 96, 381, 116});  // the centre stays
    }
  }
  CHECK(redrawnAt == std::vector<int>{30, 60, 90, 120});  // only the frames that change it
}

TEST_CASE("handle pulse: idle while dragged, stopped mid-cycle back at layout size") {
  OneBand one;
  EqRig& eq = one.eq;
  SMoveThumb* band = one.band;
  band->StartPulse();
  for (int frame = 0; frame < 29; ++frame) band->OnNextFrame();
  // The press comes after 29 frames, so the next frame would be the growing one if dragging did
  // not stop the count.
  band->SSendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(371, 106));
  const size_t redraws = eq.rig.container.redraws.size();
  for (int frame = 0; frame < 10; ++frame) band->OnNextFrame();
  CHECK(Width(band) == 18);
  CHECK(eq.rig.container.redraws.size() == redraws);
  band->SSendMessage(WM_LBUTTONUP, 0, At(371, 106));
  // The ten frames while dragged were not counted, so this one is the 30th.
  band->OnNextFrame();  // frame 30 of the pulse
  CHECK(Width(band) == 20);

  for (int frame = 30; frame < 45; ++frame) band->OnNextFrame();
  // Stopped at frame 45, a grown frame, the handle must return to its 18 x 18 layout rectangle,
  // and a later frame must not grow it again.
  band->StopPulse();
  CHECK_FALSE(band->IsPulsing());
  CHECK(band->GetWindowRect() == RECT{362, 97, 380, 115});
  band->OnNextFrame();
  CHECK(band->GetWindowRect() == RECT{362, 97, 380, 115});
}

TEST_CASE("handle pulse: moves and layouts while grown never change the size for good") {
  OneBand one;
  EqRig& eq = one.eq;
  SMoveThumb* band = one.band;
  band->StartPulse();
  for (int frame = 0; frame < 30; ++frame) band->OnNextFrame();
  REQUIRE(Width(band) == 20);
  band->MoveCenter(200, 100);  // the page logic follows a drag while grown
  // MoveCenter keeps the grown 20 x 20 size: 200 ± 10 and 100 ± 10.
  CHECK(band->GetWindowRect() == RECT{190, 90, 210, 110});
  // Two layouts follow, and the second one is back at the rig's own 600 x 300.
  eq.rig.root->OnRelayout(RECT{0, 0, 600, 299});  // and a layout while grown
  eq.rig.root->OnRelayout(RECT{0, 0, 600, 300});
  CHECK(Width(band) == 20);
  CHECK(EqRig::Center(band) == POINT{371, 106});  // the editor put it back on its band
  for (int frame = 30; frame < 60; ++frame) band->OnNextFrame();
  CHECK(band->GetWindowRect() == RECT{362, 97, 380, 115});

  // Restarting mid-cycle starts at layout size.
  for (int frame = 0; frame < 40; ++frame) band->OnNextFrame();
  REQUIRE(Width(band) == 20);
  // Restarting resets both the size and the frame count, so 29 more frames stay at 18.
  band->StartPulse();
  CHECK(Width(band) == 18);
  for (int frame = 0; frame < 29; ++frame) band->OnNextFrame();
  CHECK(Width(band) == 18);
}

namespace {

// A container that keeps the timeline handlers registered with it.
class TimelineContainer : public TestContainer {
 public:
  TimelineContainer() : TestContainer(kEqWidth, kEqHeight) {}
  BOOL RegisterTimelineHandler(ITimelineHandler* handler) override {
    // The set ignores duplicates, so registering returns TRUE only when the handler is new.
    return handlers.insert(handler).second;
  }
  BOOL UnregisterTimelineHandler(ITimelineHandler* handler) override {
    return handlers.erase(handler) != 0;
  }
  std::set<ITimelineHandler*> handlers;
};

}  // namespace

TEST_CASE("handle pulse: on the container's timeline until stopped or destroyed") {
  OneBand one;
  TimelineContainer timeline;
  timeline.SetRoot(one.eq.rig.root);
  // The pulses must register with this container, so it becomes the root's container before either
  // StartPulse.
  one.eq.rig.root->SetContainer(&timeline);
  SMoveThumb* band = one.band;
  SMoveThumb* other = one.eq.BandThumb(1);
  band->StartPulse();
  other->StartPulse();
  CHECK(timeline.handlers.size() == 2);
  band->StopPulse();
  CHECK(timeline.handlers.count(band) == 0);
  // Destroying a pulsing handle takes it off the timeline just as StopPulse does.
  other->DestroyWindow();
  CHECK(timeline.handlers.empty());
  // The rig's own container is set back before the stack-local timeline goes out of scope, since
  // OneBand is destroyed after it.
  one.eq.rig.root->SetContainer(&one.eq.rig.container);
}
