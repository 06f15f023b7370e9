// The UI thread's message loop: an idle phase while the queue is empty, message filters that
// may consume a message before it is translated and dispatched, and an exit on WM_QUIT or on
// a quit request.
#pragma once
#include <windows.h>

#include <vector>

#include "core/IIdleHandler.h"
#include "core/IMessageFilter.h"

namespace SWUI {

class SMessageLoop {
 public:
  SMessageLoop();
  virtual ~SMessageLoop();
  SMessageLoop(const SMessageLoop&) = delete;
  SMessageLoop& operator=(const SMessageLoop&) = delete;

  BOOL AddMessageFilter(IMessageFilter* filter);
  BOOL RemoveMessageFilter(IMessageFilter* filter);
  BOOL AddIdleHandler(IIdleHandler* handler);
  BOOL RemoveIdleHandler(IIdleHandler* handler);

  // Filters are asked from the last added to the first.
  virtual BOOL PreTranslateMessage(MSG* msg);
  virtual BOOL OnIdle(int idleCount);
  // Returns the wParam of the last message (WM_QUIT's exit code).
  virtual int Run();
  virtual BOOL IsRunning() const;
  virtual void OnMsg(MSG* msg);
  // Ends Run after the message being handled; nothing while not running.
  virtual void Quit();

  // Lets what the thread painted reach the screen before long work that does not go back to
  // the loop: a look into the queue that finds nothing. Windows composes a paint when it ends;
  // Wine's X11 driver copies a window's painting to the screen only when its thread finds the
  // queue empty (or long after), so a window painted and then kept busy stays blank there.
  static void PresentPainted();

 private:
  static bool ReArmsIdle(UINT message);

  std::vector<IMessageFilter*> m_filters;
  std::vector<IIdleHandler*> m_idleHandlers;
  MSG m_msg;
  BOOL m_bRunning = FALSE;
  BOOL m_bQuit = FALSE;
};

}  // namespace SWUI
