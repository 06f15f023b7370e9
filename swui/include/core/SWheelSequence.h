// Where a container sends the wheel when it goes to the element under the cursor. Notches
// less than kGapMs apart by the time they were made, with no click, key, loss of focus or
// deliberate move of the pointer between them, are one sequence, and the sequence stays with
// what its first notch was given to, whatever passes under the cursor: scrolling a page never
// changes a value, and a value control changes only when the sequence began over it.
//
// A move is deliberate when the next notch comes kAimMs or more after the pointer's last move:
// the hand moved and rested, a new aim. Moves made while the notches keep coming belong to the
// sequence, whatever they cross: the targets here are small (a slider is 24 pixels wide) and
// the hand drifts as it turns the wheel.
//
// The element under the cursor at the first notch is the sequence's origin. Each element that
// passes a notch on to its parent reports it (PassOn), so the sequence learns which element
// kept it (the owner): from then on every notch goes straight to the owner and no further, so
// a view that reaches its end stops there and a value control at its end changes nothing.
// While no element kept a notch (it left the tree unhandled), notches go to the origin again,
// so that one that turns back (a view at its top turned down) is taken where it can be. An
// owner or origin that is gone, hidden or disabled starts a new sequence.
//
// What a scroll brought under a pointer that has not moved since is not the user's choice:
// after a pause or a loss of focus, a notch at the same point begins its sequence where the
// last one went (the view that scrolled), not at what now lies under the cursor, until the
// pointer moves, a click or a key (End) says otherwise.
//
// A notch's and a move's time is when it was made: the time of the message being handled,
// which a test may replace (SetClock); messages handled late together keep their own times.
// UI thread only.
#pragma once
#include <windows.h>

#include <functional>

#include "core/SwndHandle.h"

namespace SWUI {

class SWindow;

class SWheelSequence {
 public:
  using Clock = std::function<DWORD()>;
  // Longest pause between two notches of one sequence, in milliseconds: longer than a slow
  // scroll's pace (docs/decisions.md, "The wheel at the user's pace").
  static constexpr DWORD kGapMs = 1200;
  // The least rest between the pointer's last move and the next notch that makes the move a
  // new aim, in milliseconds: notches while the hand moves come well within it (docs/decisions.md,
  // "The wheel stays with what it scrolls while the hand moves").
  static constexpr DWORD kAimMs = 100;

  SWheelSequence();

  // The time source in milliseconds; an empty clock restores the time of the message being
  // handled (GetMessageTime).
  void SetClock(Clock clock);
  // The user points anew (a click, a key): the next notch begins a new sequence at what is
  // under the cursor.
  void End();
  // The window lost the focus: the next notch begins a new sequence, where the last one went
  // while the pointer still rests where it was.
  void Interrupt();
  // A mouse move to the point (the container's coordinates), timed by the clock: the next
  // notch ends the sequence (as End does) when it comes kAimMs or more after the last such
  // move, and belongs to it when it comes sooner. A move to where the pointer already is (the
  // move a host sends to find the hover again after a scroll or a release of the capture)
  // changes nothing, and so does any move made while a notch is delivered.
  void PointerAt(POINT pt);

  // A notch arrives at the point, over `under` (the enabled element under the cursor, or
  // null): the element to send it to. Every Begin is followed by Finish once the notch has
  // been delivered.
  SWindow* Begin(SWindow* under, POINT pt);
  // The element of the handle passes the notch being delivered to its parent: FALSE keeps it
  // there (the sequence is that element's).
  BOOL PassOn(SwndHandle from);
  void Finish();

  // The element every notch of the running sequence goes to; 0 while none kept one.
  SwndHandle GetOwner() const { return m_owner; }

 private:
  // The element of the handle when it can still take the wheel, else null.
  static SWindow* Usable(SwndHandle swnd);
  // Where the last sequence went (its owner, else its origin) when it can still take the
  // wheel, else null.
  SWindow* Last() const;
  // Whether the element is `outer` or lies inside it (false when either is null).
  static bool Within(SWindow* wnd, SWindow* outer);
  // Whether the pointer was last seen at the point.
  bool AtPointer(POINT pt) const;

  Clock m_clock;
  bool m_running = false;  // a sequence has begun and neither ended nor been interrupted
  DWORD m_lastNotch = 0;
  SwndHandle m_origin = 0;
  SwndHandle m_owner = 0;
  // Where the pointer was last seen (a move or a notch).
  bool m_pointerKnown = false;
  POINT m_pointer = {0, 0};
  // The pointer moved since the last notch, last at m_lastMove.
  bool m_moved = false;
  DWORD m_lastMove = 0;
  // While a notch is delivered: the last element it was passed to, 0 once it left the tree.
  bool m_delivering = false;
  SwndHandle m_reached = 0;
};

}  // namespace SWUI
