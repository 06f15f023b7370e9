// Pixels of an element tree for comparisons: what a host's surface holds over an area, what its
// window shows there (read back from the window's DC), the tree drawn from scratch into a surface
// of its own (no cached background, nothing kept, every element's own cache drawn anew), how
// many pixels two such readings differ in and where, and a reading written as a PNG.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "IRenderTarget.h"
#include "core/SWindow.h"

namespace TreePixels {

// The pixels of the rectangle, rows top down.
std::vector<DWORD> Read(SWUI::IRenderTarget* surface, const RECT& rc);
// What the window shows over the rectangle (client coordinates), read back from its DC, rows top
// down, as 0x00RRGGBB (a window has no alpha).
std::vector<DWORD> Shown(HWND hwnd, const RECT& rc);
// The root's tree drawn whole into a new surface as big as the root's right and bottom, each
// element drawn through a cache of its own given a new one for it (FreshCaches); its pixels
// over the root's rectangle.
std::vector<DWORD> DrawnFromScratch(SWUI::SWindow* root);
size_t Differing(const std::vector<DWORD>& a, const std::vector<DWORD>& b);

// Where two readings of the rectangle rc differ: how many pixels, and the smallest rectangle
// (in the coordinates rc is given in) that holds them all.
struct Difference {
  size_t count = 0;
  RECT box = {0, 0, 0, 0};
};
Difference Compare(const std::vector<DWORD>& a, const std::vector<DWORD>& b, const RECT& rc);
// A reading of the rectangle rc as <exe folder>\png\<name>.png; false when not written.
bool SavePng(const std::vector<DWORD>& pixels, const RECT& rc, const std::wstring& name);

// What the host's window shows over the root (after a repaint) against its memory target, and
// the memory target against the tree drawn from scratch (a window that is not shown is not
// read, nor any part of it beyond the screen). On a difference the test case fails with
// `what`, which of the two differ, and the count and box of the differing pixels; the readings
// are saved as PNGs named <name>_window, <name>_shown and <name>_drawn (when name is not
// empty). Answers whether all were the same.
bool ShowsWhatIsDrawn(SWUI::IRenderTarget* surface, SWUI::SWindow* root, const std::string& what,
                      const std::wstring& name);
// The same against a drawing made before (DrawnFromScratch over rc), for several repaints of
// one state of the tree.
bool ShowsDrawing(HWND window, SWUI::IRenderTarget* surface, const RECT& rc,
                  const std::vector<DWORD>& drawn, const std::string& what,
                  const std::wstring& name);

}  // namespace TreePixels
