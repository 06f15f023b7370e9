// Posts one message to a window the first time the UI thread's queue is found empty, then
// leaves the loop. Work started this way runs after the thread has gone idle once, and a
// system that presents a window's painting only when its thread idles (Wine's X11 surfaces)
// has by then shown the first paint: work posted straight after UpdateWindow is taken from the
// queue before the thread ever idles, and the window stays blank on screen while it runs.
#pragma once
#include <windows.h>

#include "core/IIdleHandler.h"

namespace SWUI {

class SMessageLoop;

class SPostWhenIdle : public IIdleHandler {
 public:
  // Posts at once when there is no loop to wait on.
  SPostWhenIdle(SMessageLoop* loop, HWND target, UINT message);
  ~SPostWhenIdle();
  SPostWhenIdle(const SPostWhenIdle&) = delete;
  SPostWhenIdle& operator=(const SPostWhenIdle&) = delete;

  BOOL OnIdle() override;
  bool Posted() const { return m_posted; }

 private:
  void Post();

  SMessageLoop* m_loop;
  HWND m_target;
  UINT m_message;
  bool m_posted = false;
};

}  // namespace SWUI
