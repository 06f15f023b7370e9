// Raised by a header after an item was inserted or deleted, for whoever keeps data per column:
// the order (data column) of the item inserted or deleted, -1 when all items went.
#pragma once
#include "core/EventArgs.h"

namespace SWUI {

class EventHeaderItemsChanged : public EventArgs {
  SWUI_EVENT_CLASS(18004, L"on_header_items_changed")

 public:
  explicit EventHeaderItemsChanged(IObject* sender) : EventArgs(sender) {}

  int iOrder = -1;
  bool bInserted = false;
};

}  // namespace SWUI
