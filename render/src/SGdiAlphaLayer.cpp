/*
 * Draws through a constant-alpha layer with GDI. The constructor reserves the shared scratch
 * surface for the visible part of the rectangle and lends it the target's pen, brush and font. It
 * may copy the target's pixels in, and then sets every alpha byte to 0xFF. The destructor, through
 * BlendBack, treats each pixel whose alpha byte became 0 as drawn. It either copies those pixels
 * straight onto the target through SDibDirectWriter or turns the scratch into a premultiplied
 * layer and alpha-blends it, and then hands the objects back. The static helpers cover
 * single-colour cases, and UniformBlendMaps records what AlphaBlend does to each byte value.
 */
#include "SGdiAlphaLayer.h"

#include "FillPixels.h"
#include "SBitmap_GDI.h"
#include "SQuietFont.h"

namespace SWUI {

namespace {

// Fills the scratch surface's top-left width x height pixels with one value and maps visible's
// top-left corner to them; false when the scratch cannot be had.
bool FillScratch(SGdiScratchSurface& scratch, const RECT& visible, DWORD pixel) {
  const int width = visible.right - visible.left;
  const int height = visible.bottom - visible.top;
  if (width <= 0 || height <= 0 || !scratch.Reserve(width, height)) return false;
  DWORD* row = scratch.Bits();
  for (int y = 0; y < height; ++y, row += scratch.Stride()) FillPixels(row, width, pixel);
  // The viewport shift maps logical visible.left, visible.top to scratch pixel (0,0), so callers
  // keep the target's coordinates.
  SetViewportOrgEx(scratch.GetDC(), -visible.left, -visible.top, nullptr);
  return true;
}

// Blends the scratch surface's picture of rc onto the target (the scratch context maps rc's
// top-left corner to its own origin).
void BlendScratch(HDC target, HDC scratch, const RECT& rc, BYTE alpha) {
  // AC_SRC_ALPHA treats the scratch pixels as premultiplied; alpha scales the whole layer.
  BLENDFUNCTION bf = {AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
  const int width = rc.right - rc.left;
  const int height = rc.bottom - rc.top;
  ::AlphaBlend(target, rc.left, rc.top, width, height, scratch, rc.left, rc.top, width, height,
               bf);
}

// A 256 x 1 section selected into a memory device context of its own.
class RowSurface {
 public:
  RowSurface() {
    bitmap_ = SBitmap_GDI::CreateDIB32(256, 1, reinterpret_cast<void**>(&bits_));
    dc_ = bitmap_ != nullptr ? CreateCompatibleDC(nullptr) : nullptr;
    // Ready goes by old_, so a failed selection counts as not ready as well.
    if (dc_ != nullptr) old_ = ::SelectObject(dc_, bitmap_);
  }
  ~RowSurface() {
    if (dc_ != nullptr) {
      if (old_ != nullptr) ::SelectObject(dc_, old_);
      DeleteDC(dc_);
    }
    if (bitmap_ != nullptr) DeleteObject(bitmap_);
  }
  RowSurface(const RowSurface&) = delete;
  RowSurface& operator=(const RowSurface&) = delete;
  bool Ready() const { return old_ != nullptr; }
  HDC GetDC() const { return dc_; }
  DWORD* Bits() const { return bits_; }

 private:
  HBITMAP bitmap_ = nullptr;
  DWORD* bits_ = nullptr;
  HDC dc_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

}  // namespace

// Measures the platform's own blend rather than computing it, so the tables match AlphaBlend
// exactly. Each under pixel carries one value in all four bytes, and channels blend independently,
// so one 256-pixel row covers every byte value.
bool SGdiAlphaLayer::UniformBlendMaps(DWORD pixel, ChannelMaps* maps) {
  RowSurface under;
  RowSurface over;
  if (!under.Ready() || !over.Ready()) return false;
  for (DWORD v = 0; v < 256; ++v) {
    // Example: v = 0x40 gives 0x40404040.
    under.Bits()[v] = v | v << 8 | v << 16 | v << 24;
    over.Bits()[v] = pixel;
  }
  BLENDFUNCTION bf = {AC_SRC_OVER, 0, 0xFF, AC_SRC_ALPHA};
  if (!::AlphaBlend(under.GetDC(), 0, 0, 256, 1, over.GetDC(), 0, 0, 256, 1, bf)) return false;
  // The blend must land before its result is read from the bits.
  GdiFlush();
  for (int v = 0; v < 256; ++v) {
    const DWORD px = under.Bits()[v];
    maps->b[v] = static_cast<BYTE>(px);
    maps->g[v] = static_cast<BYTE>(px >> 8);
    maps->r[v] = static_cast<BYTE>(px >> 16);
    maps->a[v] = static_cast<BYTE>(px >> 24);
  }
  return true;
}

void SGdiAlphaLayer::BlendSolid(HDC hdcTarget, SGdiScratchSurface& scratch, const RECT& visible,
                                COLORREF cr) {
  // The colour's top byte becomes the blend's constant alpha; 0x80, for instance, lays the fill at
  // about half strength.
  if (!FillScratch(scratch, visible, OpaquePixel(cr))) return;
  BlendScratch(hdcTarget, scratch.GetDC(), visible, static_cast<BYTE>(cr >> 24));
}

bool SGdiAlphaLayer::CopySolid(HDC hdcTarget, SGdiScratchSurface& scratch, const RECT& visible,
                               DWORD pixel) {
  if (!FillScratch(scratch, visible, pixel)) return false;
  ::BitBlt(hdcTarget, visible.left, visible.top, visible.right - visible.left,
           visible.bottom - visible.top, scratch.GetDC(), visible.left, visible.top, SRCCOPY);
  return true;
}

SGdiAlphaLayer::SGdiAlphaLayer(HDC hdcTarget, SGdiScratchSurface& scratch,
                               const SDibDirectWriter& writer, const RECT& rc, BYTE byAlpha,
                               bool bCopy)
    : target_(hdcTarget),
      scratch_(scratch),
      writer_(writer),
      alpha_(byAlpha),
      rc_(writer.VisiblePart(rc)),
      copy_(bCopy) {
  width_ = rc_.right - rc_.left;
  height_ = rc_.bottom - rc_.top;
  // On failure dc_ stays null, so the destructor skips both the blend and the object swap.
  if (width_ <= 0 || height_ <= 0 || !scratch_.Reserve(width_, height_)) return;
  dc_ = scratch_.GetDC();
  SetViewportOrgEx(dc_, -rc_.left, -rc_.top, nullptr);

  // The target's pen, brush and font are taken out, with stock objects put in their place, and
  // selected into the scratch context. Drawing there then looks as it would on the target; the
  // destructor returns them.
  pen_ = ::SelectObject(target_, GetStockObject(BLACK_PEN));
  brush_ = ::SelectObject(target_, GetStockObject(BLACK_BRUSH));
  font_ = ::SelectObject(target_, GetStockObject(DEFAULT_GUI_FONT));
  ::SelectObject(dc_, pen_);
  ::SelectObject(dc_, brush_);
  ::SelectObject(dc_, font_);
  ::SetTextColor(dc_, ::GetTextColor(target_));

  // In copy mode the layer starts as the target's own pixels, for drawing that depends on what is
  // underneath.
  if (copy_) {
    ::BitBlt(dc_, rc_.left, rc_.top, width_, height_, target_, rc_.left, rc_.top, SRCCOPY);
  }
  // The BitBlt must land before Prime touches the bits.
  GdiFlush();
  Prime();
}

void SGdiAlphaLayer::Prime() {
  DWORD* row = scratch_.Bits();
  for (int y = 0; y < height_; ++y, row += scratch_.Stride()) {
    if (copy_) {
      // The copied colours are kept with alpha 0xFF; otherwise every pixel starts as opaque black
      // 0xFF000000.
      for (int x = 0; x < width_; ++x) row[x] |= 0xFF000000u;
    } else {
      FillPixels(row, width_, 0xFF000000u);
    }
  }
}

void SGdiAlphaLayer::BlendBack() {
  // At full strength the drawn pixels replace the target's and the others leave it alone.
  if (alpha_ == 0xFF && writer_.CopyDrawn(rc_, scratch_.Bits(), scratch_.Stride())) return;
  DWORD* row = scratch_.Bits();
  for (int y = 0; y < height_; ++y, row += scratch_.Stride()) {
    for (int x = 0; x < width_; ++x) {
      // Untouched pixels become 0, fully transparent, and drawn ones become opaque in their
      // colour. For example 0xFF000000 becomes 0, and 0x00102030 becomes 0xFF102030.
      row[x] = (row[x] & 0xFF000000u) ? 0 : (row[x] | 0xFF000000u);
    }
  }
  BlendScratch(target_, dc_, rc_, alpha_);
}

SGdiAlphaLayer::~SGdiAlphaLayer() {
  if (dc_ == nullptr) return;
  // Drawing made through dc_ must land before BlendBack reads the scratch bits.
  GdiFlush();
  BlendBack();
  // Give the target its objects back; the scratch context keeps only stock objects, and a font
  // that draws nothing (SQuietFont).
  ::SelectObject(dc_, GetStockObject(BLACK_PEN));
  ::SelectObject(dc_, GetStockObject(BLACK_BRUSH));
  // When no quiet font is available, the stock GUI font takes its place.
  HGDIOBJ quiet = SQuietFont::Get();
  ::SelectObject(dc_, quiet != nullptr ? quiet : GetStockObject(DEFAULT_GUI_FONT));
  ::SelectObject(target_, pen_);
  ::SelectObject(target_, brush_);
  ::SelectObject(target_, font_);
}

}  // namespace SWUI
