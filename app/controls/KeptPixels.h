// What an element draws over a ground it does not draw itself, kept as pixels: what lay
// beneath it when it was drawn, and the same with its drawing over it, with what the drawing
// followed from (its look, as bytes the element gives) and the stamp of the ground it lay
// over. A paint with the same look copies the kept drawing instead of drawing:
// - while the stamp is known (nonzero) and the same on the same target, whatever the clip;
// - otherwise where what lies beneath now, read on the target itself, is what lay beneath
//   then (a paint of one rectangle only: a paint of several leaves stale pixels between them).
// Anything else draws; a paint of the whole element then keeps what lies beneath (taken while
// it is compared) and copies the drawing. Drawings that depend on more than the look and the
// pixels beneath (a transform of the target) are never kept. The element must draw inside the
// area it names (its window rectangle, or more where its drawing reaches beyond).
#pragma once
#include <windows.h>

#include <functional>
#include <vector>

#include "IRenderTarget.h"
#include "base/SAutoRefPtr.h"

class KeptPixels {
 public:
  // Paints `window` (the area the element draws in) of the target: copied, or drawn by
  // `draw`. `look` is what the drawing follows from besides the ground; `stamp` the ground's
  // count, 0 when unknown. Answers whether it drew.
  bool Paint(SWUI::IRenderTarget* pRT, const RECT& window, const void* look, size_t lookSize,
             UINT stamp, const std::function<void()>& draw);
  // Forgets what was kept.
  void Reset() { valid_ = false; }

 private:
  // Which ground the kept drawing lay over: the stamp on which target.
  struct GroundKey {
    UINT stamp = 0;
    const SWUI::IRenderTarget* target = nullptr;
    const void* surface = nullptr;
    POINT origin = {0, 0};
    bool operator==(const GroundKey& other) const;
  };
  // What lies beneath a painted area, against what the kept drawing lay over.
  enum class Ground {
    kSame,
    kDiffers,
    kTaken,    // differed, and is now what is kept as lying beneath
    kUnknown,  // the target's pixels cannot be read there
  };

  static GroundKey KeyOf(SWUI::IRenderTarget* pRT, UINT stamp);
  // The kept drawing copied wherever the target paints; false when it could not be.
  bool CopyKept(SWUI::IRenderTarget* pRT);
  // A paint of `area` (the part of the window painted) over a drawing kept with this look.
  bool PaintOverKept(SWUI::IRenderTarget* pRT, const RECT& area, const GroundKey& ground,
                     const std::function<void()>& draw);
  // A paint of `area` with a look that nothing kept has: drawn, and kept when it is the whole.
  void PaintNew(SWUI::IRenderTarget* pRT, const RECT& window, const RECT& area,
                const GroundKey& ground, const std::function<void()>& draw);
  // Compares what the target shows over `area` with the kept ground; with `take`, a ground
  // that differs is taken into the kept one.
  Ground CompareGround(SWUI::IRenderTarget* pRT, const RECT& area, bool take);
  // Copies what the target shows over the whole window into `surface`.
  bool TakeWhole(SWUI::IRenderTarget* pRT, SWUI::IRenderTarget* surface) const;

  std::vector<unsigned char> look_;
  RECT window_ = {0, 0, 0, 0};
  GroundKey ground_;
  bool valid_ = false;
  SWUI::SAutoRefPtr<SWUI::IRenderTarget> beneath_;  // what lay beneath the kept drawing
  SWUI::SAutoRefPtr<SWUI::IRenderTarget> drawn_;    // the same with the drawing over it
};
