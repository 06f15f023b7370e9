// The cached backgrounds of layouts the tree has left (a page switched away), so that the host's
// cached background (SCachedBackground) is taken back, not drawn again, when the tree comes back
// to lie exactly as it did.
//
// A layout is what the background's pixels follow from besides the elements' looks: every
// shown element in paint order with its window and client rectangles and what the background
// holds of it or keeps over it. A look that changes while a background is stored says so
// through its repaint request (SWindow::InvalidateRect): the area is noted in every stored
// background that holds a part of the element there, and redrawn in it when it is taken back;
// a kept drawing of the element is forgotten. A change that reaches every look at once (a
// language, scale, colour or keyboard-cue change) or a new size of the root drops them all.
//
// Each holds two surfaces of the root's size: only the last layouts left are kept, as many as
// a window's pages at its usual size.
#pragma once
#include <windows.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "IRenderTarget.h"
#include "base/SAutoRefPtr.h"
#include "core/SKeptDrawing.h"
#include "core/SwndHandle.h"

namespace SWUI {

class SWindow;

class SBackgroundStore {
 public:
  // One shown element of a layout.
  struct Placed {
    SwndHandle swnd;
    UINT depth;  // with the paint order, which element lies in which
    RECT rc;
    RECT client;
    BYTE held;  // SWindow::HeldPart
    bool kept;

    bool operator==(const Placed& other) const;
  };
  using Layout = std::vector<Placed>;
  // Where each element of a layout that has a held part lies in it.
  using HeldIndex = std::unordered_map<SwndHandle, size_t>;

  // A background drawn for a layout, with the drawings kept over it.
  struct Stored {
    Layout layout;
    HeldIndex heldAt;
    SAutoRefPtr<IRenderTarget> surface;
    SKeptDrawing kept;
    // What of the held parts asked to be drawn again since it was drawn.
    std::vector<RECT> asked;
  };

  // How many left layouts are kept: a window's pages in turn (the main window's seven: the one
  // shown and six left), fewer for a large root, so that they hold at most kStoredBytes, but
  // never fewer than kStoredLeast (back and forth between two pages).
  static constexpr size_t kStored = 6;
  static constexpr size_t kStoredLeast = 2;
  static constexpr size_t kStoredBytes = size_t{48} << 20;
  // How many areas a stored background notes apart.
  static constexpr size_t kAskedKept = 32;

  // Keeps a background the tree leaves, drawn for a root of that rectangle; answers one it no
  // longer keeps for it, if any, so that its surfaces serve again.
  std::unique_ptr<Stored> Put(std::unique_ptr<Stored> stored, const RECT& rcRoot);
  // How many are kept for a root of that rectangle.
  static size_t Capacity(const RECT& rcRoot);
  // The background stored for exactly this layout, taken out of the store; null if none.
  std::unique_ptr<Stored> Take(const Layout& layout);
  // An element's drawing changed over the area.
  void LookChanged(SWindow* wnd, const RECT& area);
  void Clear() { m_stored.clear(); }
  bool Empty() const { return m_stored.empty(); }

  static void IndexHeld(const Layout& layout, HeldIndex* heldAt);
  // Notes where the background of the layout must be drawn again for a look change of the
  // element over the area: the area (its children draw with its font and colour, and its
  // request covers them) when a held part of it lies there; when it moved since, its rectangle
  // and its shown children's as they lay in the layout (which the tree matches again when the
  // background is taken back); true when anything was noted.
  static bool NoteHeld(const Layout& layout, const HeldIndex& heldAt, SWindow* wnd,
                       const RECT& area, std::vector<RECT>* asked);

 private:
  static RECT HeldArea(const Placed& placed, const RECT& area);
  // The rectangles of the element at that place of the layout and of everything in it.
  static RECT SubtreeArea(const Layout& layout, size_t at);
  static void Note(const RECT& area, std::vector<RECT>* asked);

  std::vector<std::unique_ptr<Stored>> m_stored;  // the oldest first
};

}  // namespace SWUI
