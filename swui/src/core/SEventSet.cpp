#include "core/SEventSet.h"

#include <cwchar>

namespace SWUI {

SEventSet::~SEventSet() { RemoveAllEvents(); }

void SEventSet::AddEvent(DWORD id, LPCWSTR name) {
  if (IsEventPresent(id)) return;
  m_events.Add(Entry{id, name, nullptr});
}

SEventSet::Entry* SEventSet::Find(DWORD id) const {
  for (Entry& entry : m_events) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

SEvent* SEventSet::Made(Entry& entry) {
  if (entry.event == nullptr) entry.event = std::make_unique<SEvent>(entry.id, entry.name);
  return entry.event.get();
}

SEvent* SEventSet::GetEventObject(DWORD id) const {
  Entry* entry = Find(id);
  return entry != nullptr ? Made(*entry) : nullptr;
}

void SEventSet::RemoveEvent(DWORD id) {
  for (size_t i = 0; i < m_events.GetCount(); ++i) {
    if (m_events[i].id != id) continue;
    // Out of the set before it dies: a subscriber of the dying event may look the set up.
    const std::unique_ptr<SEvent> ev = std::move(m_events[i].event);
    m_events.RemoveAt(i);
    return;
  }
}

void SEventSet::RemoveAllEvents() {
  // Detach the array first: a subscriber of a dying event may still look the set up.
  SArray<Entry> events(std::move(m_events));
  m_events.RemoveAll();
}

bool SEventSet::SubscribeEvent(DWORD id, const ISlotFunctor& slot) {
  SEvent* ev = GetEventObject(id);
  return ev != nullptr && ev->Subscribe(slot);
}

bool SEventSet::UnsubscribeEvent(DWORD id, const ISlotFunctor& slot) {
  // An event never made has no subscriber to remove.
  Entry* entry = Find(id);
  return entry != nullptr && entry->event != nullptr && entry->event->Unsubscribe(slot);
}

bool SEventSet::SetSubscription(DWORD id, const ISlotFunctor& slot, bool subscribed) {
  return subscribed ? SubscribeEvent(id, slot) : UnsubscribeEvent(id, slot);
}

void SEventSet::FireEvent(EventArgs& args) {
  if (m_bMuted) return;
  Entry* entry = Find(static_cast<DWORD>(args.GetID()));
  if (entry == nullptr || entry->event == nullptr) return;
  // Held by pointer: the subscribers may add events to the set, which moves its entries.
  SEvent* ev = entry->event.get();
  ev->Fire(args);
}

SEventSet::Entry* SEventSet::FindByName(LPCWSTR name) const {
  if (name == nullptr) return nullptr;
  for (Entry& entry : m_events) {
    if (wcscmp(entry.name != nullptr ? entry.name : L"", name) == 0) return &entry;
  }
  return nullptr;
}

bool SEventSet::SetEventScriptHandler(LPCWSTR name, const SStringA& handler) {
  Entry* entry = FindByName(name);
  if (entry == nullptr) return false;
  Made(*entry)->SetScriptHandler(handler);
  return true;
}

SStringA SEventSet::GetEventScriptHandler(LPCWSTR name) const {
  Entry* entry = FindByName(name);
  if (entry == nullptr || entry->event == nullptr) return SStringA();
  return entry->event->GetScriptHandler();
}

}  // namespace SWUI
