#include "TreePixels.h"

#include <doctest/doctest.h>

#include <algorithm>

#include "IBitmap.h"
#include "IRenderFactory.h"
#include "RenderRig.h"
#include "core/SApplication.h"

namespace TreePixels {

std::vector<DWORD> Read(SWUI::IRenderTarget* surface, const RECT& rc) {
  // Straight from the surface's bits, a row at a time (a pixel read at a time flushes GDI at
  // every pixel, which made a whole window's reading take a large part of a second).
  auto* bitmap = static_cast<SWUI::IBitmap*>(surface->GetCurrentObject(SWUI::OT_BITMAP));
  REQUIRE(bitmap != nullptr);
  POINT origin = {0, 0};
  surface->GetViewportOrg(&origin);
  GdiFlush();
  const LONG width = static_cast<LONG>(bitmap->Width());
  const LONG height = static_cast<LONG>(bitmap->Height());
  const auto* bits = static_cast<const DWORD*>(bitmap->GetPixelBits());
  const LONG cx = std::max<LONG>(rc.right - rc.left, 0);
  const LONG cy = std::max<LONG>(rc.bottom - rc.top, 0);
  // What a read outside the surface gives.
  std::vector<DWORD> pixels(static_cast<size_t>(cx) * static_cast<size_t>(cy), 0xFFFFFFFF);
  if (bits == nullptr) return pixels;
  for (LONG y = 0; y < cy; ++y) {
    const LONG sy = rc.top + y + origin.y;
    if (sy < 0 || sy >= height) continue;
    const LONG from = std::max<LONG>(rc.left + origin.x, 0);
    const LONG to = std::min<LONG>(rc.right + origin.x, width);
    if (from >= to) continue;
    std::copy(bits + static_cast<size_t>(sy) * width + from,
              bits + static_cast<size_t>(sy) * width + to,
              pixels.begin() + static_cast<size_t>(y) * cx + (from - rc.left - origin.x));
  }
  return pixels;
}

std::vector<DWORD> DrawnFromScratch(SWUI::SWindow* root) {
  const RECT rc = root->GetWindowRect();
  SWUI::IRenderTarget* made = nullptr;
  REQUIRE(SWUI::SApplication::getSingleton().GetRenderFactory()->CreateRenderTarget(&made, rc.right,
                                                                                    rc.bottom));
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

Difference Compare(const std::vector<DWORD>& a, const std::vector<DWORD>& b, const RECT& rc) {
  REQUIRE(a.size() == b.size());
  const int width = rc.right - rc.left;
  Difference difference;
  if (width <= 0) return difference;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    const LONG x = rc.left + static_cast<LONG>(i % static_cast<size_t>(width));
    const LONG y = rc.top + static_cast<LONG>(i / static_cast<size_t>(width));
    const RECT pixel = {x, y, x + 1, y + 1};
    if (difference.count++ == 0) {
      difference.box = pixel;
    } else {
      UnionRect(&difference.box, &difference.box, &pixel);
    }
  }
  return difference;
}

bool SavePng(const std::vector<DWORD>& pixels, const RECT& rc, const std::wstring& name) {
  const int width = rc.right - rc.left;
  const int height = rc.bottom - rc.top;
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height) {
    return false;
  }
  SWUI::IBitmap* made = nullptr;
  if (!SWUI::SApplication::getSingleton().GetRenderFactory()->CreateBitmap(&made) ||
      made == nullptr) {
    return false;
  }
  SWUI::SAutoRefPtr<SWUI::IBitmap> bitmap;
  bitmap.Attach(made);
  return bitmap->Init(width, height, pixels.data()) == S_OK && RenderRig::SavePng(bitmap, name);
}

bool ShowsDrawing(SWUI::IRenderTarget* surface, const RECT& rc, const std::vector<DWORD>& drawn,
                  const std::string& what, const std::wstring& name) {
  const std::vector<DWORD> shown = Read(surface, rc);
  const Difference difference = Compare(shown, drawn, rc);
  if (difference.count == 0) return true;
  std::string saved;
  if (!name.empty() && SavePng(shown, rc, name + L"_shown") &&
      SavePng(drawn, rc, name + L"_drawn")) {
    saved =
        ", saved as png\\" + std::string(name.begin(), name.end()) + "_shown.png and _drawn.png";
  }
  const RECT& box = difference.box;
  FAIL_CHECK(what << ": the window shows " << difference.count
                  << " pixels other than the tree drawn from scratch, within (" << box.left << ","
                  << box.top << ")-(" << box.right << "," << box.bottom << ")" << saved);
  return false;
}

bool ShowsWhatIsDrawn(SWUI::IRenderTarget* surface, SWUI::SWindow* root, const std::string& what,
                      const std::wstring& name) {
  return ShowsDrawing(surface, root->GetWindowRect(), DrawnFromScratch(root), what, name);
}

}  // namespace TreePixels
