// What the leaves drawn at every paint over a host's cached background (SCachedBackground)
// drew there, kept as pixels in a surface of the root's size, so that a later paint copies a
// leaf back instead of drawing it.
//
// What lies beneath a kept leaf is the cached background and the kept leaves drawn before it
// (the background's classification keeps no leaf over anything else); all leaves share one
// surface, so where two overlap the surface holds the later one's pixels. A record stands for
// the background it was drawn over (all are dropped when the background is drawn again), the
// part of the leaf that shows, its state (but the hover, which a leaf that draws it repaints
// for, NeedRedrawWhenStateChange) and focus, and the font and text colour it inherited: a class
// that draws its checked or disabled look without saying so is still shown right.
//
// A paint copies a leaf back only when no kept leaf it overlaps, before or after it and so on
// through their overlaps, is drawn anew in that paint: a leaf drawn anew over an earlier one
// copied back would lie over its own old pixels, and one copied back over a leaf drawn anew
// would hide the new drawing. A leaf drawn anew is kept when the paint covered what shows of
// it whole, and forgotten otherwise, since what lies beneath it may have changed where the
// paint did not reach.
//
// A leaf whose drawing changes says so through its repaint request (SWindow::InvalidateRect),
// which forgets its record; a drawing during which that happened is not kept.
#pragma once
#include <windows.h>

#include <unordered_map>
#include <vector>

#include "IRenderTarget.h"
#include "base/SAutoRefPtr.h"
#include "core/SwndHandle.h"

namespace SWUI {

class SWindow;

class SKeptDrawing {
 public:
  // What a leaf's drawing now follows from, taken before it is copied or drawn.
  struct Look {
    RECT shown = {0, 0, 0, 0};
    DWORD state = 0;
    bool focused = false;
    SAutoRefPtr<IRenderObj> font;
    COLORREF textColor = 0;
    UINT forgets = 0;  // the store's count of forgets before the drawing
  };

  // A surface for a root of that rectangle (resized when the root was); false when none can
  // be made.
  bool Fit(const RECT& rcRoot, bool resized);
  // The background is laid out again: nothing kept lies over it.
  void Clear() {
    m_records.clear();
    m_moved.clear();
  }
  // A leaf the background's classification keeps, not drawn yet.
  void Enroll(SWindow* leaf);
  void Reset();

  // One paint over the background that covers `whole` entirely, or the region `painted` (null:
  // `whole`); decides which kept leaves it may copy back. A leaf drawn anew is kept when the
  // paint covered it whole.
  void BeginPaint(const RECT& whole, IRegion* painted = nullptr);
  void EndPaint() { m_painted.Reset(); }
  // Copies the leaf back when what was kept of it still shows; otherwise answers false with
  // the look its drawing follows from, for Drawn.
  bool Copy(SWindow* leaf, IRenderTarget* pRT, Look* look);
  // After the leaf was drawn anew: kept, or forgotten.
  void Drawn(SWindow* leaf, IRenderTarget* pRT, const Look& look);
  // The leaf's drawing changed.
  void Forget(SwndHandle swnd);
  // A kept leaf moved away from `before` without the background being laid out again: the
  // kept leaves drawn after it over that place hold its pixels there, so the next paint draws
  // every kept leaf that meets it anew.
  void Moved(const RECT& before) { m_moved.push_back(before); }
  // What lies beneath the area changed: every leaf kept over it is forgotten.
  void ForgetMeeting(const RECT& area);

 private:
  struct Record {
    Look look;
    RECT written = {0, 0, 0, 0};  // where the surface holds the leaf's pixels
    bool kept = false;            // the record stands
    bool copies = false;          // this paint copies the leaf back
  };

  static Look LookOf(SWindow* leaf, IRenderTarget* pRT);
  // Marks the records this paint copies back: kept, and overlapping nothing drawn anew.
  void DecideCopies();
  bool UnderFresh(const RECT& shown) const;
  // Whether this paint drew all of the rectangle.
  bool PaintedWhole(const RECT& rc);

  SAutoRefPtr<IRenderTarget> m_surface;
  std::unordered_map<SwndHandle, Record> m_records;
  // What the current paint drew anew of kept leaves.
  std::vector<RECT> m_fresh;
  // Where kept leaves lay before they moved since the last paint.
  std::vector<RECT> m_moved;
  RECT m_whole = {0, 0, 0, 0};
  SAutoRefPtr<IRegion> m_painted;
  SAutoRefPtr<IRegion> m_rest;  // for the test whether the region holds a leaf
  UINT m_forgets = 0;
};

}  // namespace SWUI
