#include "TreePixels.h"

#include <doctest/doctest.h>

#include "IRenderFactory.h"
#include "core/SApplication.h"

namespace TreePixels {

std::vector<DWORD> Read(SWUI::IRenderTarget* surface, const RECT& rc) {
  std::vector<DWORD> pixels;
  for (int y = rc.top; y < rc.bottom; ++y) {
    for (int x = rc.left; x < rc.right; ++x) pixels.push_back(surface->GetPixel(x, y));
  }
  return pixels;
}

std::vector<DWORD> DrawnFromScratch(SWUI::SWindow* root) {
  const RECT rc = root->GetWindowRect();
  SWUI::IRenderTarget* made = nullptr;
  REQUIRE(SWUI::SApplication::getSingleton().GetRenderFactory()->CreateRenderTarget(
      &made, rc.right, rc.bottom));
  SWUI::SAutoRefPtr<SWUI::IRenderTarget> target;
  target.Attach(made);
  SWUI::SPainter painter;
  root->BeforePaint(target, painter);
  root->RedrawRegion(target, nullptr);
  root->AfterPaint(target, painter);
  return Read(target, rc);
}

size_t Differing(const std::vector<DWORD>& a, const std::vector<DWORD>& b) {
  REQUIRE(a.size() == b.size());
  size_t differing = 0;
  for (size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i] ? 1 : 0;
  return differing;
}

}  // namespace TreePixels
