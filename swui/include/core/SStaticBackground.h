// A host's cached background: the parts of its elements whose pixels follow from their skins,
// text, style, state, rectangle and scale alone (plain windows, the root, static texts and
// images; IsStaticContent) drawn once, in tree order, into a surface of the root's size. A
// paint copies it in one blit and draws only the other elements over it.
//
// An element is held only under held parents and only when nothing drawn before it in tree
// order and not held overlaps it, so the order of what lies over what is kept. Its frame
// (drawn after its subtree) is held only when nothing of its subtree that is not held
// overlaps the element. An element drawn at every paint, without children, may still have its
// frame held (IsStaticFrame): its client drawing stays inside the client rectangle, which the
// frame leaves out. The cache is drawn again when the container's tree stamp moved (an
// element moved, came, went or was raised; an element shown or hidden; a held element's text,
// state, attributes, image or look changed; a language, scale, colour or keyboard-cue change)
// or the root's rectangle changed, and, as a check on what no stamp tells, when a held element
// is gone or its state, focus, skins, text, rectangles or look stamp differ from what was
// drawn.
//
// Beside it lies a surface of the same size that keeps what the elements drawn at every paint
// with nothing but the cache beneath them (leaves, marked kStaticKept) drew over it, each with
// its SKeptDrawing record; every drawing of the cache is a new generation, which no record
// kept before matches.
#pragma once
#include <vector>

#include "core/SWindow.h"

namespace SWUI {

class SStaticBackground {
 public:
  // The cache for the tree as it is, or null: when no surface can be made, or when the tree
  // changed since the last paint (the cache is drawn again at the next paint that finds the
  // tree unchanged). The tree must be numbered.
  IRenderTarget* Prepare(SWindow* root, UINT treeStamp);
  void Reset();
  // The surface of kept drawings and the cache's generation (0: none).
  IRenderTarget* KeptSurface() const { return m_kept; }
  UINT Generation() const { return m_valid ? m_generation : 0; }

 private:
  // What a held element was drawn from.
  struct Entry {
    SwndHandle swnd;
    DWORD state;
    SAutoRefPtr<ISkinObj> bgSkin;
    SAutoRefPtr<ISkinObj> ncSkin;
    RECT rc;
    RECT rcClient;
    SStringW text;
    UINT look;
    bool focused;
    // Whether the element is still as the entry says (what its held parts follow from).
    bool Shows(SWindow* wnd) const;
  };

  bool IsCurrent(SWindow* root, UINT treeStamp) const;
  // Marks what the cache holds of the subtree; answers the subtree's bounds, and in `whole`
  // whether the cache holds all of it that shows.
  RECT Classify(SWindow* wnd, bool underHeld, std::vector<RECT>& drawnOver, bool& whole);
  // Whether only the frame of an element drawn at every paint can be held.
  static bool HoldsFrameOnly(SWindow* wnd, const std::vector<RECT>& drawnOver);
  // Whether an element drawn at every paint has nothing but the cache beneath it.
  static bool OnCacheAlone(SWindow* wnd, const std::vector<RECT>& drawnOver);
  // A surface of the root's size for the cache or the kept drawings; false when none can be.
  bool FitSurface(SAutoRefPtr<IRenderTarget>& surface, const RECT& rc, bool resized);
  static bool Holdable(SWindow* wnd);
  bool Draw(SWindow* root);
  static Entry EntryOf(SWindow* wnd);

  SAutoRefPtr<IRenderTarget> m_surface;
  SAutoRefPtr<IRenderTarget> m_kept;
  UINT m_generation = 0;
  RECT m_rcRoot = {0, 0, 0, 0};
  UINT m_treeStamp = 0;
  bool m_valid = false;
  // The tree as the last paint without a current cache found it.
  bool m_seen = false;
  UINT m_seenStamp = 0;
  RECT m_rcSeen = {0, 0, 0, 0};
  std::vector<Entry> m_entries;
};

}  // namespace SWUI
