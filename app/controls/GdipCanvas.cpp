/*
 * Draws through GDI+'s flat API on one graphics object, made either on a render target's device
 * context or straight on a caller's pixel buffer. Each drawing call makes its own pen, brush or
 * path, held by a unique_ptr whose deleter is the matching GDI+ delete function, so every early
 * return frees it. Every drawing method returns false while graphics_ is null, so a canvas whose
 * construction failed draws nothing. The destructor frees the graphics object before the bitmap or
 * device context it draws on.
 */
#include "controls/GdipCanvas.h"

#include <algorithm>
#include <memory>

#include "IRenderFactory.h"
#include "core/SApplication.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

struct PenDeleter {
  void operator()(GpPen* pen) const { GdipDeletePen(pen); }
};
struct BrushDeleter {
  void operator()(GpBrush* brush) const { GdipDeleteBrush(brush); }
};
struct PathDeleter {
  void operator()(GpPath* path) const { GdipDeletePath(path); }
};
using PenPtr = std::unique_ptr<GpPen, PenDeleter>;
using BrushPtr = std::unique_ptr<GpBrush, BrushDeleter>;
using PathPtr = std::unique_ptr<GpPath, PathDeleter>;

// Null on any failure: when the dot style cannot be set, the pen already made is deleted on
// return, so a dotted stroke never falls back to a solid one.
PenPtr NewPen(ARGB color, float width, GdipCanvas::Stroke stroke = GdipCanvas::Stroke::kSolid) {
  GpPen* made = nullptr;
  if (GdipCreatePen1(color, width, UnitPixel, &made) != Ok) return nullptr;
  PenPtr pen(made);
  if (stroke == GdipCanvas::Stroke::kDotted && GdipSetPenDashStyle(made, DashStyleDot) != Ok) {
    return nullptr;
  }
  return pen;
}

BrushPtr NewSolidBrush(ARGB color) {
  GpSolidFill* brush = nullptr;
  if (GdipCreateSolidFill(color, &brush) != Ok) return nullptr;
  return BrushPtr(brush);
}

}  // namespace

// The device context is held from here until the destructor releases it through rt_; it is kept
// even when GDI+ fails, so it is still released.
GdipCanvas::GdipCanvas(SWUI::IRenderTarget* pRT) : rt_(pRT) {
  if (rt_ == nullptr) return;
  dc_ = rt_->GetDC(0);
  if (dc_ == nullptr) return;
  if (GdipCreateFromHDC(dc_, &graphics_) != Ok) {
    // Reset so that IsReady and the destructor see no graphics object after a failed creation.
    graphics_ = nullptr;
    return;
  }
  GdipSetSmoothingMode(graphics_, SmoothingModeAntiAlias);
}

// The stride width * 4 is four bytes a pixel with rows packed. GDI+ draws into the caller's buffer
// in place, so that buffer must outlive the canvas.
GdipCanvas::GdipCanvas(void* bits, int width, int height) {
  if (bits == nullptr || width <= 0 || height <= 0) return;
  if (GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppPARGB,
                                static_cast<BYTE*>(bits), &bitmap_) != Ok) {
    bitmap_ = nullptr;
    return;
  }
  // GpBitmap derives from GpImage in the flat API, so the graphics context is taken from the
  // bitmap as an image.
  GpImage* image = bitmap_;
  if (GdipGetImageGraphicsContext(image, &graphics_) != Ok) {
    graphics_ = nullptr;
    return;
  }
  GdipSetSmoothingMode(graphics_, SmoothingModeAntiAlias);
}

// The graphics object goes first because it draws on the bitmap or device context; dc_ is set only
// when rt_ was not null.
GdipCanvas::~GdipCanvas() {
  if (graphics_ != nullptr) GdipDeleteGraphics(graphics_);
  if (bitmap_ != nullptr) GdipDisposeImage(bitmap_);
  if (dc_ != nullptr) rt_->ReleaseDC(dc_);
}

// A new layer is attached as created, and an existing one is resized. Either way the whole layer
// is then cleared to 0 in every channel, which adds nothing when blended premultiplied. A size
// such as {0, 5} returns false and leaves the layer untouched.
bool GdipCanvas::PrepareLayer(SWUI::SAutoRefPtr<SWUI::IRenderTarget>* layer, SIZE size) {
  if (size.cx <= 0 || size.cy <= 0) return false;
  if (*layer == nullptr) {
    SWUI::IRenderFactory* factory = SWUI::SApplication::getSingleton().GetRenderFactory();
    SWUI::IRenderTarget* made = nullptr;
    if (factory == nullptr || !factory->CreateRenderTarget(&made, size.cx, size.cy)) return false;
    layer->Attach(made);
  } else if (FAILED((*layer)->Resize(size))) {
    return false;
  }
  const RECT whole = {0, 0, size.cx, size.cy};
  return SUCCEEDED((*layer)->ClearRect(&whole, 0));
}

// The framework keeps alpha in the top byte and red in the low one: 0x80112233 gives alpha 0x80,
// red 0x33, green 0x22 and blue 0x11, so 0x80332211.
ARGB GdipCanvas::ToArgb(COLORREF cr) {
  const ARGB alpha = (cr >> 24) & 0xFF;
  return alpha << 24 | static_cast<ARGB>(GetRValue(cr)) << 16 |
         static_cast<ARGB>(GetGValue(cr)) << 8 | GetBValue(cr);
}

bool GdipCanvas::ClipTo(const RECT& rc) { return SetClip(rc, CombineModeIntersect); }

bool GdipCanvas::ReplaceClip(const RECT& rc) { return SetClip(rc, CombineModeReplace); }

// RECT's right and bottom are exclusive, so {10, 20, 30, 50} becomes x 10, y 20, width 20, height
// 30.
bool GdipCanvas::SetClip(const RECT& rc, CombineMode mode) {
  return graphics_ != nullptr &&
         GdipSetClipRectI(graphics_, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                          mode) == Ok;
}

bool GdipCanvas::Translate(float dx, float dy) {
  // Prepending applies the offset before any transform already set, so dx and dy are in the
  // current coordinates.
  return graphics_ != nullptr &&
         GdipTranslateWorldTransform(graphics_, dx, dy, MatrixOrderPrepend) == Ok;
}

bool GdipCanvas::DrawLines(const PointF* points, int count, ARGB color, float width) {
  // A polyline needs at least two points and a polygon at least three; fewer are refused before
  // any pen or brush is made.
  if (graphics_ == nullptr || count < 2) return false;
  PenPtr pen = NewPen(color, width);
  return pen != nullptr && GdipDrawLines(graphics_, pen.get(), points, count) == Ok;
}

bool GdipCanvas::FillPolygon(const PointF* points, int count, ARGB color) {
  if (graphics_ == nullptr || count < 3) return false;
  BrushPtr brush = NewSolidBrush(color);
  return brush != nullptr &&
         GdipFillPolygon(graphics_, brush.get(), points, count, FillModeAlternate) == Ok;
}

bool GdipCanvas::FillEllipseGradient(const RectF& rc, ARGB center, ARGB rim) {
  if (graphics_ == nullptr) return false;
  GpPath* made = nullptr;
  if (GdipCreatePath(FillModeAlternate, &made) != Ok) return false;
  PathPtr path(made);
  if (GdipAddPathEllipse(path.get(), rc.X, rc.Y, rc.Width, rc.Height) != Ok) return false;
  GpPathGradient* gradient = nullptr;
  // The gradient brush is shaped by the ellipse path and is freed through BrushPtr as a GpBrush.
  if (GdipCreatePathGradientFromPath(path.get(), &gradient) != Ok) return false;
  BrushPtr brush(gradient);
  // The centre is set to the rectangle's middle explicitly: rc (10, 20, 40, 30) gives (30, 35).
  const PointF middle(rc.X + rc.Width / 2, rc.Y + rc.Height / 2);
  // Passed by pointer because GDI+ takes the count of surround colours in and writes back how many
  // it used; one colour serves the whole rim.
  INT rims = 1;
  if (GdipSetPathGradientCenterPoint(gradient, &middle) != Ok ||
      GdipSetPathGradientCenterColor(gradient, center) != Ok ||
      GdipSetPathGradientSurroundColorsWithCount(gradient, &rim, &rims) != Ok) {
    return false;
  }
  return GdipFillPath(graphics_, brush.get(), path.get()) == Ok;
}

bool GdipCanvas::DrawEllipse(const RectF& rc, ARGB color, float width) {
  if (graphics_ == nullptr) return false;
  PenPtr pen = NewPen(color, width);
  return pen != nullptr &&
         GdipDrawEllipse(graphics_, pen.get(), rc.X, rc.Y, rc.Width, rc.Height) == Ok;
}

// 0x00E81020 gives red 0x20 + 0x39 = 0x59, green 0x10 + 0x39 = 0x49, blue 0xE8 + 0x39 capped at
// 0xFF, so 0x00FF4959.
COLORREF GdipCanvas::RimColor(COLORREF center) {
  COLORREF rim = center & 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    // Saturating: a wrapped channel would turn a light centre dark (0xE8 + 0x39 -> 0x21).
    const DWORD channel = std::min<DWORD>(((center >> shift) & 0xFF) + 0x39, 0xFF);
    rim |= channel << shift;
  }
  return rim;
}

// The clip set by ClipTo stays on the canvas after the call. The fill comes first so that the
// outline lies on top of it, and the outline is drawn even when the fill failed. The result is
// false if either part failed.
bool GdipCanvas::DrawHandleDisc(const RECT& rc, COLORREF center) {
  if (IsRectEmpty(&rc) || !ClipTo(rc)) return false;
  const RectF body(static_cast<float>(rc.left), static_cast<float>(rc.top),
                   static_cast<float>(rc.right - rc.left), static_cast<float>(rc.bottom - rc.top));
  const ARGB argb = ToArgb(center);
  const bool filled = FillEllipseGradient(body, argb, ToArgb(RimColor(center)));
  return DrawEllipse(body, argb, 1.0f) && filled;
}

bool GdipCanvas::DrawLine(const PointF& from, const PointF& to, ARGB color, float width,
                          Stroke stroke) {
  if (graphics_ == nullptr) return false;
  PenPtr pen = NewPen(color, width, stroke);
  return pen != nullptr && GdipDrawLine(graphics_, pen.get(), from.X, from.Y, to.X, to.Y) == Ok;
}

bool GdipCanvas::DrawRectangle(const RectF& rc, ARGB color, float width) {
  if (graphics_ == nullptr) return false;
  PenPtr pen = NewPen(color, width);
  return pen != nullptr &&
         GdipDrawRectangle(graphics_, pen.get(), rc.X, rc.Y, rc.Width, rc.Height) == Ok;
}

bool GdipCanvas::DrawArc(const RectF& rc, float start, float sweep, ARGB color, float width,
                         Stroke stroke) {
  if (graphics_ == nullptr) return false;
  PenPtr pen = NewPen(color, width, stroke);
  return pen != nullptr &&
         GdipDrawArc(graphics_, pen.get(), rc.X, rc.Y, rc.Width, rc.Height, start, sweep) == Ok;
}
