// A top-level window of another process, driven as a hand drives it: the mouse messages the
// system sends for a move, a press, a release and a wheel notch, and a wait until what they
// caused is painted.
//
// How "painted" is known from outside: input that comes through the system's queue (SendInput,
// SetCursorPos) has no answer, so when its handling ends cannot be seen from another process.
// The messages are therefore sent (SendMessage answers once the window procedure returned), in
// the order the system sends them for real input. What they caused may still be pending: an
// update region, or messages the program posted to itself. So after them one pixel of the
// client is invalidated from here, and the wait ends when the update region is empty and still
// empty after a sent round trip. The system makes WM_PAINT only once the thread's posted
// messages and input are all handled, and BeginPaint empties the region before the painting,
// which the round trip then waits out: an empty region means everything the messages caused
// was handled and painted. The pixel costs a program whose handler painted at once one more
// paint of one pixel; both programs pay it alike.
#pragma once
#include <windows.h>

class TargetWindow {
 public:
  explicit TargetWindow(HWND wnd) : wnd_(wnd) {}

  HWND Handle() const { return wnd_; }
  POINT ToScreen(POINT client) const;
  POINT ToClient(POINT screen) const;

  // A move of the pointer to a client point: hit test and cursor, then the move; while the
  // button is held (a drag, the window has the capture) the move alone.
  bool Move(POINT client, bool buttonHeld);
  bool Press(POINT client);
  bool Release(POINT client);
  // One notch (delta WHEEL_DELTA or -WHEEL_DELTA) with the pointer at a client point.
  bool Wheel(POINT client, short delta);

  // Waits until what was sent is handled and painted (see above); false after 10 s.
  bool WaitPainted();
  // The whole client invalidated, as the system asks after an uncover; not waited for.
  bool InvalidateAll();
  // Moves and sizes the window (its window rectangle) and raises it above the other; then
  // the real cursor to a client point inside it (the program follows the cursor for leaves),
  // and waits until that is painted.
  bool PlaceOnTop(const RECT& rc);
  bool PointerTo(POINT client);
  // Why the last step that failed did (a message unanswered, a paint that never came), for
  // the driver's message; empty while nothing failed.
  const char* LastFailure() const { return failure_; }

 private:
  bool Send(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result = nullptr);
  bool HitAndCursor(POINT client, UINT mouseMsg);

  HWND wnd_;
  char failure_[160] = {};
};
