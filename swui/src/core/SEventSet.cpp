#include "core/SEventSet.h"

namespace SWUI {

SEventSet::~SEventSet() { RemoveAllEvents(); }

void SEventSet::AddEvent(DWORD id, LPCWSTR name) {
  if (IsEventPresent(id)) return;
  m_events.Add(std::make_unique<SEvent>(id, name));
}

SEvent* SEventSet::GetEventObject(DWORD id) const {
  for (const std::unique_ptr<SEvent>& ev : m_events) {
    if (ev->GetID() == id) return ev.get();
  }
  return nullptr;
}

void SEventSet::RemoveEvent(DWORD id) {
  for (size_t i = 0; i < m_events.GetCount(); ++i) {
    if (m_events[i]->GetID() != id) continue;
    // Out of the set before it dies: a subscriber of the dying event may look the set up.
    const std::unique_ptr<SEvent> ev = std::move(m_events[i]);
    m_events.RemoveAt(i);
    return;
  }
}

void SEventSet::RemoveAllEvents() {
  // Detach the array first: a subscriber of a dying event may still look the set up.
  SArray<std::unique_ptr<SEvent>> events(std::move(m_events));
  m_events.RemoveAll();
}

bool SEventSet::SubscribeEvent(DWORD id, const ISlotFunctor& slot) {
  SEvent* ev = GetEventObject(id);
  return ev != nullptr && ev->Subscribe(slot);
}

bool SEventSet::UnsubscribeEvent(DWORD id, const ISlotFunctor& slot) {
  SEvent* ev = GetEventObject(id);
  return ev != nullptr && ev->Unsubscribe(slot);
}

bool SEventSet::SetSubscription(DWORD id, const ISlotFunctor& slot, bool subscribed) {
  return subscribed ? SubscribeEvent(id, slot) : UnsubscribeEvent(id, slot);
}

void SEventSet::FireEvent(EventArgs& args) {
  if (m_bMuted) return;
  SEvent* ev = GetEventObject(static_cast<DWORD>(args.GetID()));
  if (ev != nullptr) ev->Fire(args);
}

SEvent* SEventSet::FindByName(LPCWSTR name) const {
  if (name == nullptr) return nullptr;
  for (const std::unique_ptr<SEvent>& ev : m_events) {
    if (ev->GetName() == name) return ev.get();
  }
  return nullptr;
}

bool SEventSet::SetEventScriptHandler(LPCWSTR name, const SStringA& handler) {
  SEvent* ev = FindByName(name);
  if (ev == nullptr) return false;
  ev->SetScriptHandler(handler);
  return true;
}

SStringA SEventSet::GetEventScriptHandler(LPCWSTR name) const {
  SEvent* ev = FindByName(name);
  return ev != nullptr ? ev->GetScriptHandler() : SStringA();
}

}  // namespace SWUI
