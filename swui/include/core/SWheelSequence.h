// Where a container sends the wheel when it goes to the element under the cursor. Notches less
// than kGapMs apart, with no click, key or loss of focus between them, are one sequence, and
// the sequence stays with what its first notch was given to, whatever passes under the
// cursor as the content moves: scrolling a page never changes a value, and a value control
// changes only when the sequence began over it.
//
// The element under the cursor at the first notch is the sequence's origin. Each element that
// passes a notch on to its parent reports it (PassOn), so the sequence learns which element
// kept it (the owner): from then on every notch goes straight to the owner and no further, so
// a view that reaches its end stops there and a value control at its end changes nothing.
// While no element kept a notch (it left the tree unhandled), notches go to the origin again,
// so that one that turns back (a view at its top turned down) is taken where it can be. An
// owner or origin that is gone, hidden or disabled starts a new sequence.
//
// The time comes from a clock a test may replace (SetClock). UI thread only.
#pragma once
#include <windows.h>

#include <functional>

#include "core/SwndHandle.h"

namespace SWUI {

class SWindow;

class SWheelSequence {
 public:
  using Clock = std::function<DWORD()>;
  // Longest pause between two notches of one sequence, in milliseconds.
  static constexpr DWORD kGapMs = 500;

  SWheelSequence();

  // The time source in milliseconds; an empty clock restores the system's tick count.
  void SetClock(Clock clock);
  // The next notch starts a new sequence (a click, a key, the window losing the focus).
  void End();

  // A notch arrives over `under` (the enabled element under the cursor, or null): the element
  // to send it to. Every Begin is followed by Finish once the notch has been delivered.
  SWindow* Begin(SWindow* under);
  // The element of the handle passes the notch being delivered to its parent: FALSE keeps it
  // there (the sequence is that element's).
  BOOL PassOn(SwndHandle from);
  void Finish();

  // The element every notch of the running sequence goes to; 0 while none kept one.
  SwndHandle GetOwner() const { return m_owner; }

 private:
  // The element of the handle when it can still take the wheel, else null.
  static SWindow* Usable(SwndHandle swnd);

  Clock m_clock;
  bool m_running = false;  // a sequence has begun and not ended
  DWORD m_lastNotch = 0;
  SwndHandle m_origin = 0;
  SwndHandle m_owner = 0;
  // While a notch is delivered: the last element it was passed to, 0 once it left the tree.
  bool m_delivering = false;
  SwndHandle m_reached = 0;
};

}  // namespace SWUI
