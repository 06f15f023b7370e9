#include "core/SWheelSequence.h"

#include <utility>

#include "core/SWindow.h"

namespace SWUI {

SWheelSequence::SWheelSequence() { SetClock(nullptr); }

void SWheelSequence::SetClock(Clock clock) {
  // The message's time, not the time it is handled at: a busy thread handles notches late
  // and together, and their pace is the hand's.
  m_clock = clock ? std::move(clock)
                  : Clock([] { return static_cast<DWORD>(::GetMessageTime()); });
}

void SWheelSequence::End() {
  m_running = false;
  m_origin = 0;
  m_owner = 0;
}

void SWheelSequence::Interrupt() { m_running = false; }

void SWheelSequence::PointerAt(POINT pt) {
  if (m_delivering || AtPointer(pt)) return;
  m_pointerKnown = true;
  m_pointer = pt;
  m_moved = true;
  m_lastMove = m_clock();
}

bool SWheelSequence::AtPointer(POINT pt) const {
  return m_pointerKnown && pt.x == m_pointer.x && pt.y == m_pointer.y;
}

SWindow* SWheelSequence::Usable(SwndHandle swnd) {
  SWindow* wnd = SWindow::GetSwndFromHandle(swnd);
  if (wnd == nullptr || !wnd->IsVisible(TRUE) || wnd->IsDisabled(TRUE)) return nullptr;
  return wnd;
}

SWindow* SWheelSequence::Last() const { return Usable(m_owner != 0 ? m_owner : m_origin); }

bool SWheelSequence::Within(SWindow* wnd, SWindow* outer) {
  for (; outer != nullptr && wnd != nullptr; wnd = wnd->GetParent()) {
    if (wnd == outer) return true;
  }
  return false;
}

SWindow* SWheelSequence::Begin(SWindow* under, POINT pt) {
  const DWORD now = m_clock();
  // A notch is never made before the one before it: a negative difference is no pause.
  const LONG pause = static_cast<LONG>(now - m_lastNotch);
  // A move and a rest before this notch are a new aim; a move the notch follows at once is
  // the hand drifting as it turns the wheel.
  if (m_moved && static_cast<LONG>(now - m_lastMove) >= static_cast<LONG>(kAimMs)) End();
  const bool goesOn = m_running && pause < static_cast<LONG>(kGapMs);
  SWindow* last = Last();
  SWindow* target = goesOn ? last : nullptr;
  if (target == nullptr) {
    // A new sequence: where the last one went while the pointer rests where it was, within
    // it, so that what a scroll brought under the pointer does not take the wheel; else what
    // is under the pointer (it moved, so it points there).
    SWindow* first = !m_moved && AtPointer(pt) && Within(under, last) ? last : under;
    m_origin = first != nullptr ? first->GetSwnd() : 0;
    m_owner = 0;
    target = first;
  }
  m_pointerKnown = true;
  m_pointer = pt;
  m_moved = false;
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
