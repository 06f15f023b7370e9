/*
 * Keeps a locked map from element handles to elements, reached through the singleton by static
 * calls: NewWindow issues the next handle in rising order and records the element, GetWindow looks
 * it up, and DestroyWindow removes it and kills its timers.
 */
#include "core/SWindowMgr.h"

#include "core/SAutoLock.h"
#include "core/SLog.h"
#include "core/STimer2.h"

namespace SWUI {

SWindowMgr::SWindowMgr() = default;

SWindowMgr::~SWindowMgr() {
  SAutoLock lock(m_cs);
  m_map.RemoveAll();
}

SwndHandle SWindowMgr::NewWindow(ISwndElement* element) {
  SWindowMgr* self = getSingletonPtr();
  if (self == nullptr || element == nullptr) return 0;
  SAutoLock lock(self->m_cs);
  // Refusing at the largest value keeps the counter from wrapping back to 0, the answer for
  // failure.
  if (self->m_lastHandle == static_cast<SwndHandle>(-1)) {
    SLog::Write(LOG_LEVEL_ERROR, "swui", __FILE__, __LINE__, "SWUI::SWindowMgr::NewWindow",
                "every element handle has been issued");
    return 0;
  }
  SwndHandle swnd = ++self->m_lastHandle;
  self->m_map.SetAt(swnd, element);
  return swnd;
}

ISwndElement* SWindowMgr::GetWindow(SwndHandle swnd) {
  if (swnd == 0) return nullptr;
  SWindowMgr* self = getSingletonPtr();
  if (self == nullptr) return nullptr;
  SAutoLock lock(self->m_cs);
  ISwndElement* element = nullptr;
  return self->m_map.Lookup(swnd, element) ? element : nullptr;
}

BOOL SWindowMgr::DestroyWindow(SwndHandle swnd) {
  BOOL existed = FALSE;
  if (SWindowMgr* self = getSingletonPtr()) {
    SAutoLock lock(self->m_cs);
    existed = self->m_map.RemoveKey(swnd) ? TRUE : FALSE;
  }
  // Timers are killed even when no manager exists or the handle was not in the map.
  STimer2::KillTimers(swnd);
  return existed;
}

}  // namespace SWUI
