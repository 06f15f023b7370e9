/*
 * Keeps backgrounds drawn for earlier layouts of an element tree, oldest first, so a layout the
 * tree returns to can have its background handed back. Put indexes a background's held elements
 * and trims the list to a count derived from the root's size, returning the last background it
 * drops. Take removes the background whose layout matches exactly. LookChanged visits every stored
 * background to note the areas it must draw again when taken back.
 */
#include "core/SBackgroundStore.h"

#include <algorithm>

#include "core/SWindow.h"

namespace SWUI {

bool SBackgroundStore::Placed::operator==(const Placed& other) const {
  // Layouts match only when every element has the same handle, depth, both rectangles, and held
  // and kept marks.
  return swnd == other.swnd && depth == other.depth && EqualRect(&rc, &other.rc) &&
         EqualRect(&client, &other.client) && held == other.held && kept == other.kept;
}

void SBackgroundStore::IndexHeld(const Layout& layout, HeldIndex* heldAt) {
  // Maps each held element's handle to its index in the layout; elements that hold nothing are
  // left out.
  heldAt->clear();
  for (size_t i = 0; i < layout.size(); ++i) {
    if (layout[i].held != SWindow::kHeldNone) (*heldAt)[layout[i].swnd] = i;
  }
}

size_t SBackgroundStore::Capacity(const RECT& rcRoot) {
  const size_t width = rcRoot.right > rcRoot.left ? size_t(rcRoot.right - rcRoot.left) : 0;
  const size_t height = rcRoot.bottom > rcRoot.top ? size_t(rcRoot.bottom - rcRoot.top) : 0;
  // The background and the kept drawings, four bytes a pixel each.
  const size_t bytes = std::max<size_t>(1, width * height * 4 * 2);
  return std::min(kStored, std::max(kStoredLeast, kStoredBytes / bytes));
}

std::unique_ptr<SBackgroundStore::Stored> SBackgroundStore::Put(std::unique_ptr<Stored> stored,
                                                                const RECT& rcRoot) {
  IndexHeld(stored->layout, &stored->heldAt);
  m_stored.push_back(std::move(stored));
  const size_t capacity = Capacity(rcRoot);
  std::unique_ptr<Stored> spare;
  // Drops the oldest first: when several go at once, only the last one dropped is returned, and
  // the others are freed here.
  while (m_stored.size() > capacity) {
    spare = std::move(m_stored.front());
    m_stored.erase(m_stored.begin());
  }
  return spare;
}

std::unique_ptr<SBackgroundStore::Stored> SBackgroundStore::Take(const Layout& layout) {
  for (auto it = m_stored.begin(); it != m_stored.end(); ++it) {
    // The first background with an equal layout is moved out of the list; the result is null when
    // none matches.
    if ((*it)->layout != layout) continue;
    std::unique_ptr<Stored> found = std::move(*it);
    m_stored.erase(it);
    return found;
  }
  return nullptr;
}

RECT SBackgroundStore::HeldArea(const Placed& placed, const RECT& area) {
  RECT common;
  if (!IntersectRect(&common, &area, &placed.rc)) return RECT{0, 0, 0, 0};
  RECT inClient;
  const bool meetsClient = IntersectRect(&inClient, &common, &placed.client) != FALSE;
  // With the client held, an area that reaches the client counts in full, frame parts included.
  if ((placed.held & SWindow::kHeldClient) && meetsClient) return common;
  // The frame: what of the area lies in the window rectangle but not in the client.
  if ((placed.held & SWindow::kHeldFrame) && !(meetsClient && EqualRect(&inClient, &common))) {
    return common;
  }
  return RECT{0, 0, 0, 0};
}

bool SBackgroundStore::NoteHeld(const Layout& layout, const HeldIndex& heldAt, SWindow* wnd,
                                const RECT& area, std::vector<RECT>* asked) {
  const auto found = heldAt.find(wnd->GetSwnd());
  if (found == heldAt.end()) return false;
  const Placed& placed = layout[found->second];
  const RECT now = wnd->GetWindowRect();
  // An element that has not moved is noted only where the area touches a held part; a moved one
  // has the whole old extent of its subtree noted.
  if (EqualRect(&now, &placed.rc)) {
    const RECT held = HeldArea(placed, area);
    if (IsRectEmpty(&held)) return false;
    Note(area, asked);
  } else {
    // Moved since: where it and its shown children (which draw in its font) lay in the layout,
    // as the tree lies again when the background is taken back.
    Note(SubtreeArea(layout, found->second), asked);
  }
  return true;
}

RECT SBackgroundStore::SubtreeArea(const Layout& layout, size_t at) {
  RECT area = layout[at].rc;
  // Relies on the layout being in pre-order: the deeper entries that follow belong to the subtree.
  // Depths 1, 2, 3, 2, 1 starting at `at` cover the first four.
  for (size_t i = at + 1; i < layout.size() && layout[i].depth > layout[at].depth; ++i) {
    UnionRect(&area, &area, &layout[i].rc);
  }
  return area;
}

void SBackgroundStore::Note(const RECT& area, std::vector<RECT>* asked) {
  // At kAskedKept entries they fold into the first as one box, so the list then holds that box and
  // the new area.
  if (asked->size() >= kAskedKept) {
    // Beyond that many, one box around them all.
    RECT& box = (*asked)[0];
    for (size_t i = 1; i < asked->size(); ++i) UnionRect(&box, &box, &(*asked)[i]);
    asked->resize(1);
  }
  asked->push_back(area);
}

void SBackgroundStore::LookChanged(SWindow* wnd, const RECT& area) {
  const SwndHandle swnd = wnd->GetSwnd();
  for (const std::unique_ptr<Stored>& stored : m_stored) {
    // Each stored background forgets the element's kept drawing and notes the area where it held
    // the element.
    stored->kept.Forget(swnd);
    NoteHeld(stored->layout, stored->heldAt, wnd, area, &stored->asked);
  }
}

}  // namespace SWUI
