// The repaint requests a host owes the window system, and what the system was told since it
// last validated the window. Requests are merged before they go out: an area inside one
// already asked for or told costs nothing, overlapping areas go as the box around them, so
// each disjoint area is one call to the system. A host that paints everything asked for
// itself (a paint done at once) owes nothing more.
#pragma once
#include <windows.h>

#include <vector>

namespace SWUI {

class SRepaintRequests {
 public:
  // An area to repaint; true when it is owed the system now (nothing asked or told holds it).
  bool Ask(const RECT& area);
  // The areas owed, each to be told once; they count as told from now on.
  std::vector<RECT> TakeAsked();
  // Nothing is owed nor known told: the host painted all that was asked for, and the system
  // validated the window (what it may still hold is only asked again, never lost).
  void Reset();
  // Whether nothing was told since the last Reset.
  bool NothingTold() const { return m_told.empty(); }

 private:
  // Whether a rectangle of the list holds the area.
  static bool Holds(const std::vector<RECT>& list, const RECT& area);
  // Drops from the list every rectangle the area holds.
  static void DropInside(std::vector<RECT>& list, const RECT& area);
  // Merges into the area every owed rectangle that overlaps it, taking them out, until none
  // does.
  void MergeOverlapping(RECT& area);

  // Beyond this many disjoint areas a turn asks for the box around them all.
  static constexpr size_t kAskedKept = 16;
  // The latest told areas remembered.
  static constexpr size_t kToldKept = 8;
  std::vector<RECT> m_asked;
  std::vector<RECT> m_told;
};

}  // namespace SWUI
