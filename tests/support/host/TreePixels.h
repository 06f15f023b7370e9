// Pixels of an element tree for comparisons: what a host's surface shows over an area, the
// tree drawn from scratch into a surface of its own (no cached background, nothing kept), and
// how many pixels two such readings differ in.
#pragma once
#include <windows.h>

#include <vector>

#include "IRenderTarget.h"
#include "core/SWindow.h"

namespace TreePixels {

// The pixels of the rectangle, rows top down.
std::vector<DWORD> Read(SWUI::IRenderTarget* surface, const RECT& rc);
// The root's tree drawn whole into a new surface as big as the root's right and bottom; its
// pixels over the root's rectangle.
std::vector<DWORD> DrawnFromScratch(SWUI::SWindow* root);
size_t Differing(const std::vector<DWORD>& a, const std::vector<DWORD>& b);

}  // namespace TreePixels
