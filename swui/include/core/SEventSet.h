// The events an object can raise, in the order they were added, and a mute flag that
// silences them all. An event's object is made when it is first asked for (a subscription, a
// script handler, GetEventObject): most of an element's events never are, and firing one that
// was not made reaches nobody.
#pragma once
#include <memory>

#include "base/SArray.h"
#include "core/SEvent.h"

namespace SWUI {

class SEventSet {
 public:
  SEventSet() = default;
  virtual ~SEventSet();
  SEventSet(const SEventSet&) = delete;
  SEventSet& operator=(const SEventSet&) = delete;

  // Adds an event unless one of that id exists (whose name then stays). The name is kept as
  // given: it outlives the set (the event types' script names are static).
  void AddEvent(DWORD id, LPCWSTR name);
  // Adds the event type E under its own id and script name.
  template <class E>
  void AddEvent() {
    AddEvent(E::EventID, E::ScriptName());
  }
  // The first event of that id (made now if it was not), or null.
  SEvent* GetEventObject(DWORD id) const;
  bool IsEventPresent(DWORD id) const { return Find(id) != nullptr; }
  // Room for count events without another allocation.
  void Reserve(size_t count) { m_events.Reserve(count); }
  void RemoveEvent(DWORD id);
  void RemoveAllEvents();

  // False when the set has no event of that id, else as SEvent::Subscribe / Unsubscribe.
  bool SubscribeEvent(DWORD id, const ISlotFunctor& slot);
  bool UnsubscribeEvent(DWORD id, const ISlotFunctor& slot);
  // SubscribeEvent when subscribed, else UnsubscribeEvent: whoever follows a child lists the
  // events it hears once, for taking the child in and for letting it go.
  bool SetSubscription(DWORD id, const ISlotFunctor& slot, bool subscribed);

  // Fires the event whose id is args' GetID; nothing when the set lacks it or is muted.
  void FireEvent(EventArgs& args);

  // The handler text of the first event of that name (exact comparison).
  bool SetEventScriptHandler(LPCWSTR name, const SStringA& handler);
  SStringA GetEventScriptHandler(LPCWSTR name) const;

  void SetMute(bool mute) { m_bMuted = mute; }
  bool IsMuted() const { return m_bMuted; }

 private:
  struct Entry {
    DWORD id;
    LPCWSTR name;
    std::unique_ptr<SEvent> event;  // null until first asked for
  };
  Entry* Find(DWORD id) const;
  Entry* FindByName(LPCWSTR name) const;
  static SEvent* Made(Entry& entry);

  // Mutable: asking for an event makes its object.
  mutable SArray<Entry> m_events;
  bool m_bMuted = false;
};

}  // namespace SWUI
