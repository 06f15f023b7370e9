// While it lives, every element of a tree that is drawn through a cache of its own (alpha below
// 255, "cache") has a new, empty cache marked to be drawn anew; the caches the host's paints
// made, with the font and text colour they were drawn with and whether they were to be drawn
// anew, come back when it goes. A drawing made meanwhile shares nothing with those paints: a
// cache left stale by a missed repaint request shows as a difference, not as the same stale
// pixels on both sides.
//
//   {
//     FreshCaches fresh(root);
//     root->RedrawRegion(target, nullptr);     // every cache drawn from the tree as it is now
//   }                                          // the host's caches as they were
#pragma once
#include <windows.h>

#include <vector>

#include "core/SWindow.h"

class FreshCaches {
 public:
  explicit FreshCaches(SWUI::SWindow* root);
  ~FreshCaches();
  FreshCaches(const FreshCaches&) = delete;
  FreshCaches& operator=(const FreshCaches&) = delete;

  // How many elements were given a new cache.
  size_t Count() const { return saved_.size(); }

 private:
  struct Saved {
    SWUI::SWindow* wnd;
    SWUI::SAutoRefPtr<SWUI::IRenderTarget> cache;
    SWUI::SAutoRefPtr<SWUI::IRenderObj> font;
    COLORREF textColor;
    bool dirty;
  };
  void Renew(SWUI::SWindow* wnd);

  std::vector<Saved> saved_;
};
