#include "core/SWheelSequence.h"

#include <utility>

#include "core/SWindow.h"

namespace SWUI {

SWheelSequence::SWheelSequence() { SetClock(nullptr); }

void SWheelSequence::SetClock(Clock clock) {
  m_clock = clock ? std::move(clock) : Clock([] { return ::GetTickCount(); });
}

void SWheelSequence::End() {
  m_running = false;
  m_origin = 0;
  m_owner = 0;
}

SWindow* SWheelSequence::Usable(SwndHandle swnd) {
  SWindow* wnd = SWindow::GetSwndFromHandle(swnd);
  if (wnd == nullptr || !wnd->IsVisible(TRUE) || wnd->IsDisabled(TRUE)) return nullptr;
  return wnd;
}

SWindow* SWheelSequence::Begin(SWindow* under) {
  const DWORD now = m_clock();
  SWindow* target = nullptr;
  if (m_running && now - m_lastNotch < kGapMs) {
    target = Usable(m_owner != 0 ? m_owner : m_origin);
  }
  if (target == nullptr) {
    m_origin = under != nullptr ? under->GetSwnd() : 0;
    m_owner = 0;
    target = under;
  }
  m_running = true;
  m_lastNotch = now;
  m_delivering = true;
  m_reached = target != nullptr ? target->GetSwnd() : 0;
  return target;
}

BOOL SWheelSequence::PassOn(SwndHandle from) {
  if (!m_delivering) return TRUE;
  if (m_owner != 0 && from == m_owner) return FALSE;
  SWindow* wnd = SWindow::GetSwndFromHandle(from);
  SWindow* parent = wnd != nullptr ? wnd->GetParent() : nullptr;
  m_reached = parent != nullptr ? parent->GetSwnd() : 0;
  return TRUE;
}

void SWheelSequence::Finish() {
  m_delivering = false;
  if (m_owner == 0) m_owner = m_reached;
}

}  // namespace SWUI
