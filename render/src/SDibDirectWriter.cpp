/*
 * Reads a device context's mapping and clip once in Capture, using TranslationOf for the offset
 * and ReadClipRects for a complex clip, and keeps them as device rectangles on the surface. Every
 * writer method goes through ForEachPart. ForEachPart clips a logical rectangle against those
 * rectangles, flushes GDI, and hands each piece a row pointer. direct_ decides whether anything is
 * written: without a capture, or when the capture found the surface unwritable, ForEachPart
 * returns false and writes nothing.
 */
#include "SDibDirectWriter.h"

#include <algorithm>

#include "FillPixels.h"

namespace SWUI {

// clip_ is made once and reused by later captures, so it is deleted only here.
SDibDirectWriter::~SDibDirectWriter() {
  if (clip_ != nullptr) DeleteObject(clip_);
}

bool SDibDirectWriter::TranslationOf(HDC hdc, POINT* offset) {
  // Any mapping mode other than MM_TEXT, or a mirrored layout, scales or flips coordinates, so the
  // offset alone would be wrong.
  if (GetMapMode(hdc) != MM_TEXT || GetLayout(hdc) != 0) return false;
  // The world transform applies only in advanced mode, so only then must it be the identity.
  if (GetGraphicsMode(hdc) == GM_ADVANCED) {
    XFORM xf{};
    if (!GetWorldTransform(hdc, &xf)) return false;
    if (xf.eM11 != 1.0f || xf.eM12 != 0.0f || xf.eM21 != 0.0f || xf.eM22 != 1.0f ||
        xf.eDx != 0.0f || xf.eDy != 0.0f) {
      return false;
    }
  }
  // With MM_TEXT and no transform, device = logical - window origin + viewport origin.
  POINT viewport;
  POINT window;
  if (!GetViewportOrgEx(hdc, &viewport) || !GetWindowOrgEx(hdc, &window)) return false;
  // Example: viewport origin (10,20) and window origin (4,5) give offset (6,15), so logical (0,0)
  // is device pixel (6,15).
  offset->x = viewport.x - window.x;
  offset->y = viewport.y - window.y;
  return true;
}

bool SDibDirectWriter::ReadClipRects(HDC hdc, const RECT& area) {
  if (clip_ == nullptr) clip_ = CreateRectRgn(0, 0, 0, 0);
  // GetClipRgn answers 1 only when the context has a clip region; both "none" (0) and an error
  // refuse.
  if (clip_ == nullptr || GetClipRgn(hdc, clip_) != 1) return false;
  // The first call asks only for the size of the buffer.
  const DWORD size = GetRegionData(clip_, 0, nullptr);
  if (size < sizeof(RGNDATAHEADER)) return false;
  regionData_.resize(size);
  auto* data = reinterpret_cast<RGNDATA*>(regionData_.data());
  // Only RDH_RECTANGLES data is a list of plain rectangles that can be walked below.
  if (GetRegionData(clip_, size, data) != size || data->rdh.iType != RDH_RECTANGLES) {
    return false;
  }
  const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
  for (DWORD i = 0; i < data->rdh.nCount; ++i) {
    RECT part;
    // Region rectangles that miss the area are dropped, so rects_ holds only pieces on the
    // surface.
    if (IntersectRect(&part, &rects[i], &area)) rects_.push_back(part);
  }
  return true;
}

void SDibDirectWriter::Capture(HDC hdc, const Surface& surface) {
  // captured_ is set even when direct_ stays false, so the owner does not capture again before
  // Forget.
  captured_ = true;
  direct_ = false;
  rects_.clear();
  clipKind_ = ::GetClipBox(hdc, &clipBox_);
  surface_ = surface;
  if (clipKind_ == ERROR || surface.bits == nullptr || !TranslationOf(hdc, &offset_)) return;
  // The clip box on the surface, in device coordinates.
  RECT area = clipBox_;
  OffsetRect(&area, offset_.x, offset_.y);
  const RECT bounds = {0, 0, surface.width, surface.height};
  // Nothing of the surface shows, so direct_ is true with no rectangles: writes succeed and touch
  // nothing.
  if (clipKind_ == NULLREGION || !IntersectRect(&area, &area, &bounds)) {
    direct_ = true;
    return;
  }
  // A simple clip is its box; a complex one goes by its rectangles.
  if (clipKind_ == COMPLEXREGION) {
    // When the rectangles cannot be read, direct_ stays false and callers draw the slow way.
    direct_ = ReadClipRects(hdc, area);
    return;
  }
  // A simple region is exactly its box, already clipped to the surface.
  rects_.push_back(area);
  direct_ = true;
}

RECT SDibDirectWriter::VisiblePart(const RECT& rc) const {
  if (clipKind_ == ERROR) return rc;
  RECT visible;
  // No overlap gives an empty rectangle, which ForEachPart treats as done with nothing written.
  if (!IntersectRect(&visible, &rc, &clipBox_)) SetRectEmpty(&visible);
  return visible;
}

template <class F>
bool SDibDirectWriter::ForEachPart(const RECT& visible, F write) const {
  if (!captured_ || !direct_) return false;
  if (IsRectEmpty(&visible)) return true;
  RECT area = visible;
  // From logical to device coordinates, the space the rectangles in rects_ use.
  OffsetRect(&area, offset_.x, offset_.y);
  // Whatever GDI still holds back must land before the pixels are touched.
  GdiFlush();
  for (const RECT& rc : rects_) {
    RECT part;
    if (!IntersectRect(&part, &rc, &area)) continue;
    // The row pointer is at the part's top row; each writer adds part.left itself. With width 800
    // and part.top 10 it is bits + 8000.
    write(part, surface_.bits + static_cast<size_t>(part.top) * surface_.width);
  }
  return true;
}

bool SDibDirectWriter::Fill(const RECT& visible, DWORD pixel) const {
  return ForEachPart(visible, [&](const RECT& part, DWORD* row) {
    for (LONG y = part.top; y < part.bottom; ++y, row += surface_.width) {
      FillPixels(row + part.left, part.right - part.left, pixel);
    }
  });
}

bool SDibDirectWriter::CopyDrawn(const RECT& visible, const DWORD* src, int stride) const {
  // src's top-left pixel lies at visible's top-left corner.
  const LONG left = visible.left + offset_.x;
  const LONG top = visible.top + offset_.y;
  return ForEachPart(visible, [&](const RECT& part, DWORD* row) {
    const DWORD* in = src + static_cast<size_t>(part.top - top) * stride + (part.left - left);
    const LONG width = part.right - part.left;
    for (LONG y = part.top; y < part.bottom; ++y, row += surface_.width, in += stride) {
      DWORD* out = row + part.left;
      for (LONG x = 0; x < width; ++x) {
        // Only pixels whose alpha byte is 0 are copied, and they are made opaque; any other src
        // pixel leaves the surface as it is.
        if ((in[x] & 0xFF000000u) == 0) out[x] = in[x] | 0xFF000000u;
      }
    }
  });
}

bool SDibDirectWriter::CopyRows(const RECT& visible, const RECT& out, const DWORD* rows,
                                int stride, const DWORD* rowOf, int rowOfStep) const {
  const LONG left = out.left + offset_.x;
  const LONG top = out.top + offset_.y;
  return ForEachPart(visible, [&](const RECT& part, DWORD* row) {
    const size_t width = static_cast<size_t>(part.right - part.left);
    for (LONG y = part.top; y < part.bottom; ++y, row += surface_.width) {
      // The part row's distance below out's top picks the source row number from rowOf.
      const DWORD number = rowOf[static_cast<size_t>(y - top) * rowOfStep];
      // Example: stride 256, number 3, part.left 40 and left 30 give rows + 778.
      const DWORD* in = rows + static_cast<size_t>(number) * stride + (part.left - left);
      std::copy(in, in + width, row + part.left);
    }
  });
}

bool SDibDirectWriter::Map(const RECT& visible, const ChannelMaps& maps) const {
  return ForEachPart(visible, [&](const RECT& part, DWORD* row) {
    for (LONG y = part.top; y < part.bottom; ++y, row += surface_.width) {
      for (LONG x = part.left; x < part.right; ++x) {
        const DWORD px = row[x];
        // Each byte goes through its own table, as ChannelMaps describes the blend.
        row[x] = static_cast<DWORD>(maps.b[px & 0xFF]) |
                 static_cast<DWORD>(maps.g[(px >> 8) & 0xFF]) << 8 |
                 static_cast<DWORD>(maps.r[(px >> 16) & 0xFF]) << 16 |
                 static_cast<DWORD>(maps.a[px >> 24]) << 24;
      }
    }
  });
}

bool SDibDirectWriter::AllOpaque(const RECT& visible) const {
  bool opaque = true;
  const bool read = ForEachPart(visible, [&](const RECT& part, DWORD* row) {
    // The row loop also stops once one pixel is found not opaque.
    for (LONG y = part.top; y < part.bottom && opaque; ++y, row += surface_.width) {
      for (LONG x = part.left; x < part.right; ++x) {
        if ((row[x] >> 24) != 0xFF) {
          opaque = false;
          break;
        }
      }
    }
  });
  // A surface that cannot be read directly also answers false.
  return read && opaque;
}

bool SDibDirectWriter::MakeOpaque(const RECT& visible) const {
  return ForEachPart(visible, [&](const RECT& part, DWORD* row) {
    for (LONG y = part.top; y < part.bottom; ++y, row += surface_.width) {
      for (LONG x = part.left; x < part.right; ++x) row[x] |= 0xFF000000u;
    }
  });
}

}  // namespace SWUI
