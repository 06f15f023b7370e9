/*
 * Collects repaint rectangles. Ask keeps a short list of requested areas, merging overlapping ones
 * and skipping any area already covered by a requested or a recently told rectangle. TakeAsked
 * hands that list over and records each rectangle as told, keeping only the newest few. Reset
 * clears both lists.
 */
#include "core/SRepaintRequests.h"

#include <algorithm>

namespace SWUI {

// Containment is tested by union: known {0,0,100,100} with area {10,10,20,20} unites to known
// itself, so it holds.
bool SRepaintRequests::Holds(const std::vector<RECT>& list, const RECT& area) {
  RECT joined;
  for (const RECT& known : list) {
    UnionRect(&joined, &known, &area);
    if (EqualRect(&joined, &known)) return true;
  }
  return false;
}

// Removes every stored rectangle that area contains.
void SRepaintRequests::DropInside(std::vector<RECT>& list, const RECT& area) {
  auto inside = [&area](const RECT& known) {
    RECT joined;
    UnionRect(&joined, &known, &area);
    return EqualRect(&joined, &area) != FALSE;
  };
  list.erase(std::remove_if(list.begin(), list.end(), inside), list.end());
}

// The scan restarts after each merge, because the grown area may now overlap entries that were
// passed earlier. Rectangles that only touch share no area and are not merged.
void SRepaintRequests::MergeOverlapping(RECT& area) {
  bool merged = true;
  while (merged) {
    merged = false;
    for (auto it = m_asked.begin(); it != m_asked.end(); ++it) {
      RECT common;
      if (!IntersectRect(&common, &*it, &area)) continue;
      UnionRect(&area, &area, &*it);
      m_asked.erase(it);
      merged = true;
      break;
    }
  }
}

bool SRepaintRequests::Ask(const RECT& area) {
  if (IsRectEmpty(&area) || Holds(m_told, area) || Holds(m_asked, area)) return false;
  RECT grown = area;
  MergeOverlapping(grown);
  // Once the list is full, all of it collapses into one bounding rectangle.
  if (m_asked.size() >= kAskedKept) {
    for (const RECT& known : m_asked) UnionRect(&grown, &grown, &known);
    m_asked.clear();
  }
  m_asked.push_back(grown);
  return true;
}

std::vector<RECT> SRepaintRequests::TakeAsked() {
  std::vector<RECT> taken;
  taken.swap(m_asked);
  for (const RECT& area : taken) {
    // Only whole rectangles count as told: the box around two of them holds places the
    // system was never told of, which its paint would clip away.
    DropInside(m_told, area);
    // The oldest told rectangle is dropped first.
    if (m_told.size() >= kToldKept) m_told.erase(m_told.begin());
    m_told.push_back(area);
  }
  return taken;
}

void SRepaintRequests::Reset() {
  m_asked.clear();
  m_told.clear();
}

}  // namespace SWUI
