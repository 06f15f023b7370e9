/*
 * Runs a thread's message loop: each message is first offered to the registered filters, newest
 * first, and is translated and dispatched only if none claims it. While the queue is empty the
 * idle handlers run in the order they were added. Run peeks to see whether the queue is empty,
 * makes one idle pass, and then blocks in GetMessage. Quit takes effect only while Run is active,
 * and is checked after each idle pass and after each message. Paint, mouse-move and system-timer
 * messages leave idling switched off; any other message switches it back on.
 */
#include "core/SMessageLoop.h"

#include <algorithm>

#include "core/SLog.h"

namespace SWUI {

namespace {

// Removes only the first match and reports whether one was found; the Add methods do not check for
// duplicates.
template <class T>
BOOL RemoveFirst(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return FALSE;
  list.erase(it);
  return TRUE;
}

}  // namespace

SMessageLoop::SMessageLoop() : m_msg() {}

SMessageLoop::~SMessageLoop() = default;

BOOL SMessageLoop::AddMessageFilter(IMessageFilter* filter) {
  // Adding the same filter twice makes it asked twice, and one RemoveMessageFilter drops only one
  // of the two entries.
  m_filters.push_back(filter);
  return TRUE;
}

BOOL SMessageLoop::RemoveMessageFilter(IMessageFilter* filter) { return RemoveFirst(m_filters, filter); }

BOOL SMessageLoop::AddIdleHandler(IIdleHandler* handler) {
  m_idleHandlers.push_back(handler);
  return TRUE;
}

BOOL SMessageLoop::RemoveIdleHandler(IIdleHandler* handler) {
  return RemoveFirst(m_idleHandlers, handler);
}

BOOL SMessageLoop::PreTranslateMessage(MSG* msg) {
  // Walks from the last entry to the first, so the most recently added filter is asked first; the
  // first filter that returns TRUE ends the search.
  for (size_t i = m_filters.size(); i-- > 0;) {
    // A filter may remove itself while it is asked.
    if (i >= m_filters.size()) continue;
    IMessageFilter* filter = m_filters[i];
    if (filter != nullptr && filter->PreTranslateMessage(msg)) return TRUE;
  }
  return FALSE;
}

BOOL SMessageLoop::OnIdle(int) {
  // The index is advanced by hand so that a handler removing itself does not make the loop skip
  // its successor.
  for (size_t i = 0; i < m_idleHandlers.size();) {
    IIdleHandler* handler = m_idleHandlers[i];
    if (handler != nullptr) handler->OnIdle();
    // A handler may remove itself while it is called: then the next one has taken its place.
    if (i < m_idleHandlers.size() && m_idleHandlers[i] == handler) ++i;
  }
  // Always FALSE, so Run idles once and then waits for a message that re-arms idling.
  return FALSE;
}

void SMessageLoop::PresentPainted() {
  // The last application message, which nothing posts: the look leaves the queue as it is.
  constexpr UINT kNoMessage = 0xBFFF;
  MSG msg;
  ::PeekMessageW(&msg, nullptr, kNoMessage, kNoMessage, PM_NOREMOVE);
}

// True for every message except these four, so hovering and caret blinking do not start another
// idle pass.
bool SMessageLoop::ReArmsIdle(UINT message) {
  // The system's own timer message (caret blink), which the headers leave unnamed.
  constexpr UINT kWmSysTimer = 0x118;
  return message != WM_PAINT && message != WM_NCMOUSEMOVE && message != kWmSysTimer &&
         message != WM_MOUSEMOVE;
}

int SMessageLoop::Run() {
  BOOL doIdle = TRUE;
  int idleCount = 0;
  m_bRunning = TRUE;
  m_bQuit = FALSE;
  for (;;) {
    // The message is only peeked at, not removed; GetMessageW below then takes it.
    while (doIdle && !PeekMessageW(&m_msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!OnIdle(idleCount++)) doIdle = FALSE;
      if (m_bQuit) {
        m_bRunning = FALSE;
        return static_cast<int>(m_msg.wParam);
      }
    }
    BOOL got = GetMessageW(&m_msg, nullptr, 0, 0);
    // On error nothing is dispatched, and idling stays as it was.
    if (got == -1) {
      SLog::Write(LOG_LEVEL_ERROR, "swui", __FILE__, __LINE__, "SWUI::SMessageLoop::Run",
                  "::GetMessage returned -1 (error)");
      continue;
    }
    // Zero means WM_QUIT was taken, and its wParam is the exit code returned below.
    if (!got) break;
    OnMsg(&m_msg);
    if (ReArmsIdle(m_msg.message)) {
      doIdle = TRUE;
      idleCount = 0;
    }
    if (m_bQuit) {
      m_bRunning = FALSE;
      return static_cast<int>(m_msg.wParam);
    }
  }
  SLog::Printf(LOG_LEVEL_TRACE, "swui", __FILE__, __LINE__, "SWUI::SMessageLoop::Run",
               "SMessageLoop::Run - exiting,code = %d", static_cast<int>(m_msg.wParam));
  m_bRunning = FALSE;
  return static_cast<int>(m_msg.wParam);
}

BOOL SMessageLoop::IsRunning() const { return m_bRunning; }

void SMessageLoop::OnMsg(MSG* msg) {
  if (!PreTranslateMessage(msg)) {
    TranslateMessage(msg);
    DispatchMessageW(msg);
  }
}

// Outside Run this does nothing, and Run clears m_bQuit on entry anyway.
void SMessageLoop::Quit() {
  if (m_bRunning) m_bQuit = TRUE;
}

}  // namespace SWUI
