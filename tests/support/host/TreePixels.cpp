/*
 * Reads and compares pixels of an element tree to check that a host shows what it painted. Read
 * copies from a render target's bitmap, Shown copies from the window's DC, and DrawnFromScratch
 * paints the tree into a new target with fresh caches. Compare and Same locate differences, fail
 * the case and save PNGs. ShowsDrawing checks the window against the memory target, then the
 * memory target against the fresh drawing, and ShowsWhatIsDrawn makes that drawing first.
 */
#include "TreePixels.h"

#include <doctest/doctest.h>

#include <algorithm>

#include "FreshCaches.h"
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
  // rc is in the surface's logical coordinates; adding the viewport origin gives positions in the
  // bitmap's pixels.
  surface->GetViewportOrg(&origin);
  // Flushes GDI's batched drawing, so the bits read below hold everything drawn so far.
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
    // Each row is clipped to the bitmap, and the copy lands at the column the clipped start has in
    // rc. Example: rc.left -5 with origin 0 gives from 0 and a destination offset of 5, so the
    // first five pixels stay 0xFFFFFFFF.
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
  // The target is as big as the root's right and bottom, so the root's rectangle in client
  // coordinates lies inside it.
  REQUIRE(SWUI::SApplication::getSingleton().GetRenderFactory()->CreateRenderTarget(&made, rc.right,
                                                                                    rc.bottom));
  SWUI::SAutoRefPtr<SWUI::IRenderTarget> target;
  target.Attach(made);
  {
    // FreshCaches lives only while the tree is painted; the reading below happens after it is
    // gone.
    FreshCaches fresh(root);
    SWUI::SPainter painter;
    root->BeforePaint(target, painter);
    root->RedrawRegion(target, nullptr);
    root->AfterPaint(target, painter);
  }
  return Read(target, rc);
}

std::vector<DWORD> Shown(HWND hwnd, const RECT& rc) {
  const LONG cx = std::max<LONG>(rc.right - rc.left, 0);
  const LONG cy = std::max<LONG>(rc.bottom - rc.top, 0);
  std::vector<DWORD> pixels(static_cast<size_t>(cx) * static_cast<size_t>(cy), 0);
  if (cx == 0 || cy == 0) return pixels;
  BITMAPINFO bmi = {};
  bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
  bmi.bmiHeader.biWidth = cx;
  // A negative height makes the section top down, so its rows come out in the same order Read
  // gives.
  bmi.bmiHeader.biHeight = -cy;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  REQUIRE(bitmap != nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  REQUIRE(dc != nullptr);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  HDC window = GetDC(hwnd);
  const BOOL copied =
      window != nullptr && BitBlt(dc, 0, 0, cx, cy, window, rc.left, rc.top, SRCCOPY);
  if (window != nullptr) ReleaseDC(hwnd, window);
  GdiFlush();
  if (copied) {
    const auto* read = static_cast<const DWORD*>(bits);
    // The alpha byte is dropped: a window has no alpha, and readings of a window are compared as
    // colours alone.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = read[i] & 0xFFFFFF;
  }
  // The GDI objects are released before REQUIRE_MESSAGE, which ends the test case when the copy
  // failed.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
  REQUIRE_MESSAGE(copied, "the window's pixels could not be read back from its DC");
  return pixels;
}

size_t Differing(const std::vector<DWORD>& a, const std::vector<DWORD>& b) {
  REQUIRE(a.size() == b.size());
  size_t differing = 0;
  // Counts exact mismatches with alpha included; readings of different sizes end the case.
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
    // Turns the index back into coordinates. Example: rc with left 10, top 20 and width 5 maps
    // index 7 to x 12, y 21.
    const LONG x = rc.left + static_cast<LONG>(i % static_cast<size_t>(width));
    const LONG y = rc.top + static_cast<LONG>(i / static_cast<size_t>(width));
    const RECT pixel = {x, y, x + 1, y + 1};
    // The first differing pixel starts the box, and each later one widens it through UnionRect.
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
  // A reading whose size does not match rc is not written.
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

namespace {

// The readings differ nowhere; else the case fails with what differs and where, and the
// readings are saved as PNGs (when a name is given).
bool Same(const std::vector<DWORD>& a, const std::vector<DWORD>& b, const RECT& rc,
          const std::string& what, const std::string& which, const std::wstring& name,
          const std::wstring& nameA, const std::wstring& nameB) {
  const Difference difference = Compare(a, b, rc);
  if (difference.count == 0) return true;
  std::string saved;
  // The message names the PNGs only when both were written.
  if (!name.empty() && SavePng(a, rc, name + nameA) && SavePng(b, rc, name + nameB)) {
    saved = ", saved as png\\" + std::string(name.begin(), name.end()) +
            std::string(nameA.begin(), nameA.end()) + ".png and " +
            std::string(nameB.begin(), nameB.end()) + ".png";
  }
  const RECT& box = difference.box;
  // FAIL_CHECK marks the case failed but lets it go on, so the caller can still run its next
  // comparison.
  FAIL_CHECK(what << ": " << which << " in " << difference.count << " pixels, within (" << box.left
                  << "," << box.top << ")-(" << box.right << "," << box.bottom << ")" << saved);
  return false;
}

// The part of rc (client coordinates) that lies on the screen: a window reaching beyond the
// screen has no pixels there to read (the null driver's screen is 1024 x 768).
RECT OnScreen(HWND window, const RECT& rc) {
  RECT screen = {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0};
  screen.right = screen.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
  screen.bottom = screen.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
  POINT origin = {0, 0};
  REQUIRE(ClientToScreen(window, &origin));
  // The virtual screen is moved into the window's client coordinates so that it can be intersected
  // with rc.
  OffsetRect(&screen, -origin.x, -origin.y);
  RECT seen;
  if (!IntersectRect(&seen, &screen, &rc)) return RECT{0, 0, 0, 0};
  return seen;
}

// The colours of a reading, without alpha: what a window shows of it.
std::vector<DWORD> Colours(std::vector<DWORD> pixels) {
  for (DWORD& pixel : pixels) pixel &= 0xFFFFFF;
  return pixels;
}

}  // namespace

bool ShowsDrawing(HWND window, SWUI::IRenderTarget* surface, const RECT& rc,
                  const std::vector<DWORD>& drawn, const std::string& what,
                  const std::wstring& name) {
  const std::vector<DWORD> held = Read(surface, rc);
  // What was painted and never pushed, or pushed from elsewhere, shows only on the window.
  const RECT seen =
      window != nullptr && IsWindowVisible(window) ? OnScreen(window, rc) : RECT{0, 0, 0, 0};
  // An empty visible part (no window, a hidden one, or one wholly off screen) counts as pushed.
  // When all of rc is on screen, the reading already made is reused; else only the visible part is
  // read again, as colours alone, to match the window's reading.
  const bool pushed =
      IsRectEmpty(&seen) ||
      Same(Shown(window, seen), Colours(EqualRect(&seen, &rc) ? held : Read(surface, seen)), seen,
           what, "the window shows other pixels than the memory target", name, L"_window",
           L"_shown");
  // Both comparisons run whatever the first one gave, so one call can report both kinds of
  // difference. The _shown PNG written here over rc replaces one the first comparison wrote over a
  // smaller visible part.
  const bool drawnSo = Same(held, drawn, rc, what,
                            "the memory target holds other pixels than the tree drawn from scratch",
                            name, L"_shown", L"_drawn");
  return pushed && drawnSo;
}

bool ShowsWhatIsDrawn(SWUI::IRenderTarget* surface, SWUI::SWindow* root, const std::string& what,
                      const std::wstring& name) {
  SWUI::ISwndContainer* container = root->GetContainer();
  // Without a container there is no window, and ShowsDrawing then skips the window comparison.
  const HWND window = container != nullptr ? container->GetHostHwnd() : nullptr;
  return ShowsDrawing(window, surface, root->GetWindowRect(), DrawnFromScratch(root), what, name);
}

}  // namespace TreePixels
