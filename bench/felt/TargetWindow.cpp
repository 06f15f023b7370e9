#include "TargetWindow.h"

#include <cstdio>

#include "BenchClock.h"

namespace {

// A program that does not answer within this time is taken as hung.
constexpr UINT kAnswerMs = 10000;
constexpr double kPaintWaitMs = 10000.0;
// Between two looks at the update region: short beside a frame, long enough that the looks
// (each a request to the server the target needs too) do not crowd it.
constexpr double kLookEveryMs = 0.05;

LPARAM PointParam(POINT pt) {
  return MAKELPARAM(static_cast<WORD>(static_cast<short>(pt.x)),
                    static_cast<WORD>(static_cast<short>(pt.y)));
}

void SpinFor(double ms) {
  const double until = bench::NowMs() + ms;
  while (bench::NowMs() < until) {
  }
}

}  // namespace

POINT TargetWindow::ToScreen(POINT client) const {
  ClientToScreen(wnd_, &client);
  return client;
}

POINT TargetWindow::ToClient(POINT screen) const {
  ScreenToClient(wnd_, &screen);
  return screen;
}

bool TargetWindow::Send(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  DWORD_PTR answer = 0;
  if (SendMessageTimeoutW(wnd_, msg, wParam, lParam, SMTO_ABORTIFHUNG, kAnswerMs, &answer) == 0) {
    snprintf(failure_, sizeof failure_, "message 0x%04x not answered (error %lu)", msg,
             GetLastError());
    return false;
  }
  if (result != nullptr) *result = static_cast<LRESULT>(answer);
  return true;
}

bool TargetWindow::HitAndCursor(POINT client, UINT mouseMsg) {
  LRESULT hit = HTCLIENT;
  if (!Send(WM_NCHITTEST, 0, PointParam(ToScreen(client)), &hit)) return false;
  return Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd_),
              MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(mouseMsg)));
}

bool TargetWindow::Move(POINT client, bool buttonHeld) {
  if (!buttonHeld && !HitAndCursor(client, WM_MOUSEMOVE)) return false;
  return Send(WM_MOUSEMOVE, buttonHeld ? MK_LBUTTON : 0, PointParam(client));
}

bool TargetWindow::Press(POINT client) {
  return HitAndCursor(client, WM_LBUTTONDOWN) &&
         Send(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(client));
}

bool TargetWindow::Release(POINT client) { return Send(WM_LBUTTONUP, 0, PointParam(client)); }

bool TargetWindow::Wheel(POINT client, short delta) {
  return Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)),
              PointParam(ToScreen(client)));
}

bool TargetWindow::WaitPainted() {
  const RECT pixel = {0, 0, 1, 1};
  if (!InvalidateRect(wnd_, &pixel, FALSE)) return false;
  const double deadline = bench::NowMs() + kPaintWaitMs;
  while (bench::NowMs() < deadline) {
    if (!GetUpdateRect(wnd_, nullptr, FALSE)) {
      if (!Send(WM_NULL, 0, 0)) return false;
      if (!GetUpdateRect(wnd_, nullptr, FALSE)) return true;
    }
    SpinFor(kLookEveryMs);
  }
  RECT left = {0, 0, 0, 0};
  GetUpdateRect(wnd_, &left, FALSE);
  snprintf(failure_, sizeof failure_, "no paint within %.0f ms, update box %ld,%ld,%ld,%ld",
           kPaintWaitMs, left.left, left.top, left.right, left.bottom);
  return false;
}

bool TargetWindow::InvalidateAll() { return InvalidateRect(wnd_, nullptr, FALSE) != FALSE; }

bool TargetWindow::PlaceOnTop(const RECT& rc) {
  if (!SetWindowPos(wnd_, HWND_TOP, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                    SWP_NOACTIVATE)) {
    return false;
  }
  return WaitPainted();
}

bool TargetWindow::PointerTo(POINT client) {
  const POINT screen = ToScreen(client);
  if (!SetCursorPos(screen.x, screen.y)) {
    snprintf(failure_, sizeof failure_, "the cursor not set to %ld,%ld (error %lu)", screen.x,
             screen.y, GetLastError());
    return false;
  }
  // The move the system makes of it reaches the window through its queue: given time to
  // arrive, then waited out like any other.
  Sleep(50);
  return WaitPainted();
}
