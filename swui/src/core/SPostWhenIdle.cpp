/*
 * Posts one message, with both parameters zero, to a window the first time the loop goes idle, or
 * at once when there is no loop. Posting unregisters the object, and the destructor unregisters it
 * if it never posted.
 */
#include "core/SPostWhenIdle.h"

#include "core/SLog.h"
#include "core/SMessageLoop.h"

namespace SWUI {

SPostWhenIdle::SPostWhenIdle(SMessageLoop* loop, HWND target, UINT message)
    : m_loop(loop), m_target(target), m_message(message) {
  if (m_loop == nullptr || !m_loop->AddIdleHandler(this)) Post();
}

SPostWhenIdle::~SPostWhenIdle() {
  if (!m_posted && m_loop != nullptr) m_loop->RemoveIdleHandler(this);
}

BOOL SPostWhenIdle::OnIdle() {
  if (!m_posted) Post();
  return FALSE;
}

void SPostWhenIdle::Post() {
  // The flag is set first so that later idle calls and the destructor see the message as sent.
  // Removing the handler from inside OnIdle is tolerated by the loop.
  m_posted = true;
  if (m_loop != nullptr) m_loop->RemoveIdleHandler(this);
  if (!::PostMessageW(m_target, m_message, 0, 0)) {
    SLog::Printf(LOG_LEVEL_ERROR, "swui", __FILE__, __LINE__, "SWUI::SPostWhenIdle::Post",
                 "PostMessage(%u) failed: %lu", m_message, ::GetLastError());
  }
}

}  // namespace SWUI
