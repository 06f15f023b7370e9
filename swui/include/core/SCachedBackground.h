// A host's cached background, the one model of what lies beneath the elements a paint draws:
// - What it holds ("held"): the parts of elements whose classes say their pixels follow from
//   their skins, text, style, state, rectangle and scale alone (SWindow::HoldableParts, opt-in
//   per class through HoldableAs), drawn once, in tree order, into a surface of the root's
//   size. An element is held only under held parents and only when nothing drawn before it and
//   not held overlaps it, so what lies over what stays; its frame, drawn after its subtree, is
//   held only when nothing of its subtree that is not held overlaps the frame.
// - What it keeps over itself ("kept", SKeptDrawing): what the leaves drawn at every paint drew,
//   for leaves with nothing beneath them but the background and other kept leaves; a paint
//   copies a kept leaf back instead of drawing it.
// A paint copies the background in one blit and draws the rest over it (Paint).
//
// The background is laid out again when the container's tree stamp moved
// (ISwndContainer::MarkTreeChanged: an element moved, came, went, was raised, shown or
// hidden, but a leaf drawn at every paint that KeepsThroughMove or KeepsThroughShowOrHide
// lets keep the background, changed how it is composed (a layer, a cache, a shape), a held
// element asked to be drawn again (its repaint request, SWindow::InvalidateRect), or a
// language, scale, colour or keyboard-cue change reached the tree), or when the root's
// rectangle changed. A tree that lies as the background was drawn for (a held element's look
// changed in place) keeps it, drawn again where asked. The background the tree leaves goes to
// a store (SBackgroundStore); when the tree lies again exactly as it did for one stored (a
// page switched back to), that one is taken back, with the areas asked to be drawn again
// meanwhile drawn. Otherwise a paint that finds only elements moved goes without the
// background, and the next paint that finds the tree as the last one did draws it; one that
// finds elements come or gone (a page shown) draws it at once, so that it is there to be
// stored when the tree leaves that layout.
#pragma once
#include <vector>

#include "core/SBackgroundStore.h"
#include "core/SKeptDrawing.h"
#include "core/SWindow.h"

namespace SWUI {

class SCachedBackground {
 public:
  // Paints the root's tree into the target within the region (null: everything), whose box
  // (within the root) is rcArea, the target clipped to the region: over the background when it
  // is current for the tree stamp (which covers every pixel there), otherwise on the region
  // cleared and drawn whole. The tree must be numbered.
  void Paint(SWindow* root, IRenderTarget* target, IRegion* rgn, const RECT& rcArea,
             UINT treeStamp);
  void Reset();
  // Every element's look may have changed: no stored background is taken back.
  void ForgetStored() {
    m_store.Clear();
    m_valid = false;  // nor is the current one stored or taken back
  }
  // An element's drawing changed over the area: true when the background holds a part of it
  // there (the container then moves its tree stamp); a drawing of it kept over the background
  // is forgotten either way. The stored backgrounds note it too.
  bool LookChanged(SWindow* wnd, const RECT& area);
  // The background for the tree as it is, or null: when no surface can be made, or when the
  // tree changed since the last paint (it is drawn at the next paint that finds the tree as
  // this one did, or at once for a paint of the whole root, `paintsAll`, at a size painted
  // before). The tree must be numbered.
  IRenderTarget* Prepare(SWindow* root, UINT treeStamp, bool paintsAll);
  // An element of the root's tree moved from `before` to where it is now: true when the
  // background and the drawings kept over it stay sound with it there, so that the tree need
  // not be laid out again. So it is for a shown leaf the background holds nothing of when
  // nothing held is drawn after it where it lies now (the background would hold that beneath
  // it), and, kept, when nothing drawn before it at every paint lies beneath it, or, not kept,
  // when no kept leaf drawn after it lies over it (a kept leaf lies only over the background
  // and other kept leaves); and for anything hidden or moved while the background is not
  // current, which is classified as it is when it is drawn. A kept leaf's old place is drawn
  // anew at the next paint by the kept leaves over it, which may have kept its pixels.
  bool KeepsThroughMove(SWindow* root, SWindow* moved, const RECT& before, UINT treeStamp);
  // The same for a leaf shown (as if moved there from nowhere; the background holds nothing
  // of it, and no element it holds whole lies above it) or hidden (as if moved away).
  bool KeepsThroughShowOrHide(SWindow* root, SWindow* wnd, UINT treeStamp);
  // While a paint draws over the background, the drawings kept over it; null otherwise.
  SKeptDrawing* KeptDuringPaint() { return m_painting ? &m_kept : nullptr; }
  // How often the background was drawn.
  UINT BackgroundDrawings() const { return m_drawings; }

  // Whether an element draws straight into the target, so that it can be held or kept at all:
  // one drawn through a layer, a cache of its own or a shape cannot.
  static bool DrawnDirectly(SWindow* wnd);

 private:
  // What a classification has seen drawn before an element, in tree order.
  struct Drawn {
    RECT rc;
    bool kept;  // a kept leaf, which may lie beneath another
  };

  // Marks what the background holds of the subtree and which leaves it keeps; answers the
  // subtree's bounds, and in `whole` whether the background holds all of it that shows.
  // Notes the shown elements in m_scanLayout and the kept leaves in m_scanKept.
  RECT Classify(SWindow* wnd, bool underHeld, std::vector<Drawn>& drawnOver, bool& whole,
                UINT depth);
  // The current background, drawn for the layout the tree leaves, goes to the store.
  void StoreCurrent();
  // The stored background for the layout just classified becomes the current one, with what
  // asked to be drawn again of it meanwhile drawn; false when none was stored for it.
  bool TakeBack(SWindow* root, std::unique_ptr<SBackgroundStore::Stored> stored);
  // Surfaces (the background's and the kept drawings') given up by the current background
  // are kept for the next one drawn, at most one pair; the pair goes to a background about to
  // be drawn without surfaces of its own.
  void KeepSpare(SAutoRefPtr<IRenderTarget> surface, SKeptDrawing& kept);
  void UseSpare();
  bool RedrawAsked(SWindow* root, const std::vector<RECT>& asked);
  // Whether the layout just classified shows other elements than the one classified before.
  bool ShownChanged();
  // Whether an element drawn at every paint has nothing but the background and kept leaves
  // beneath it.
  static bool Keepable(SWindow* wnd, const std::vector<Drawn>& drawnOver);
  // What a walk in paint order checks of a moved leaf's new place (KeepsThroughMove).
  struct MoveCheck {
    const SWindow* moved;
    RECT rc;      // where it lies now
    bool kept;    // the background keeps its drawing
    bool passed;  // the walk has painted it
  };
  // False when the part of the element painted at this point of the walk (its client before
  // its subtree, its frame after) breaks the classification's order with the moved leaf.
  static bool SoundBeside(SWindow* wnd, bool client, const MoveCheck& check);
  static bool SoundAfterMove(SWindow* wnd, MoveCheck& check);
  // Whether the classification stays sound with the shown leaf where it lies now.
  static bool SoundWhereItLies(SWindow* root, SWindow* leaf);
  bool Draw(SWindow* root);

  SAutoRefPtr<IRenderTarget> m_surface;
  SKeptDrawing m_kept;
  SAutoRefPtr<IRenderTarget> m_spareSurface;
  SKeptDrawing m_spareKept;
  RECT m_rcRoot = {0, 0, 0, 0};
  UINT m_treeStamp = 0;
  bool m_valid = false;
  bool m_painting = false;
  UINT m_drawings = 0;
  // The layout the background was drawn for, and what of its held parts asked to be drawn
  // again since.
  SBackgroundStore::Layout m_layout;
  SBackgroundStore::HeldIndex m_heldAt;
  std::vector<RECT> m_asked;
  SBackgroundStore m_store;
  // What the last classification found.
  SBackgroundStore::Layout m_scanLayout;
  std::vector<SWindow*> m_scanKept;
  // The elements shown at the classification before, in paint order.
  std::vector<SwndHandle> m_shown;
  // The tree as the last paint without a current background found it.
  bool m_seen = false;
  UINT m_seenStamp = 0;
  RECT m_rcSeen = {0, 0, 0, 0};
};

}  // namespace SWUI
