// A count of what lies beneath an element that it does not draw itself, for keeping the
// element's pixels without comparing what lies beneath them (KeptPixels): it moves whenever the
// owner's count of changes it was told of moves (a tint, a language, a scale, an attribute of
// its own) or the rectangle, state, skins, background colour, alpha, tint or text of the
// element or of anything beneath it differ from the last time, and with the drawings of one
// sibling drawn beneath it whose drawings are counted. It can tell only while everything
// beneath is plain windows (and the root) and nothing else drawn before the element overlaps
// what it draws; otherwise it is 0 (unknown).
#pragma once
#include <windows.h>

#include <vector>

#include "core/SWindow.h"

class GroundStamp {
 public:
  // The count for what lies beneath `area` (what `element` draws, within or beyond its window
  // rectangle) now. `events`: the owner's count of changes; `counted`: an earlier sibling drawn
  // beneath the element whose drawings `draws` counts (null for none).
  UINT Update(SWUI::SWindow* element, const RECT& area, UINT events,
              const SWUI::SWindow* counted, int draws);

 private:
  // What an element beneath draws from.
  struct Layer {
    SWUI::SwndHandle swnd = 0;
    RECT rc = {0, 0, 0, 0};
    DWORD state = 0;
    const SWUI::ISkinObj* bgSkin = nullptr;
    const SWUI::ISkinObj* ncSkin = nullptr;
    COLORREF bkgnd = 0;
    BYTE alpha = 0;
    COLORREF colorize = 0;
    SWUI::SStringW text;
    int draws = 0;
    bool operator==(const Layer& other) const;
  };

  static Layer LayerOf(SWUI::SWindow* wnd);
  // The layers from the element's parent down to the root; false when what lies beneath
  // cannot be told.
  static bool Read(SWUI::SWindow* element, const RECT& area, const SWUI::SWindow* counted,
                   int draws, std::vector<Layer>* layers);

  std::vector<Layer> layers_;
  UINT events_ = 0;
  UINT stamp_ = 0;
};
