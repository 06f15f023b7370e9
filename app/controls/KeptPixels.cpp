#include "controls/KeptPixels.h"

#include <cstring>

#include "IBitmap.h"
#include "IRegion.h"
#include "IRenderFactory.h"
#include "core/SApplication.h"

using namespace SWUI;

namespace {

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A 32-bit surface of the size, made, or kept (pixels and all) when it has the size already.
bool PrepareSurface(SAutoRefPtr<IRenderTarget>* surface, SIZE size) {
  if (*surface == nullptr) {
    IRenderFactory* factory = SApplication::getSingleton().GetRenderFactory();
    IRenderTarget* made = nullptr;
    if (factory == nullptr || !factory->CreateRenderTarget(&made, size.cx, size.cy)) return false;
    surface->Attach(made);
    return true;
  }
  return SUCCEEDED((*surface)->Resize(size));
}

// The pixels of a surface's selected bitmap: premultiplied 32-bit, top-down, `width` a row.
struct SurfacePixels {
  DWORD* bits = nullptr;
  int width = 0;
  int height = 0;

  // Those of `surface` when it has any; `writable` only for a surface of the grid's own.
  bool Take(IRenderTarget* surface, bool writable) {
    auto* bitmap = static_cast<IBitmap*>(surface->GetCurrentObject(OT_BITMAP));
    if (bitmap == nullptr) return false;
    bits = static_cast<DWORD*>(writable ? bitmap->LockPixelBits()
                                        : const_cast<void*>(bitmap->GetPixelBits()));
    width = static_cast<int>(bitmap->Width());
    height = static_cast<int>(bitmap->Height());
    return bits != nullptr;
  }
  bool Holds(const RECT& rc) const {
    return rc.left >= 0 && rc.top >= 0 && rc.right <= width && rc.bottom <= height;
  }
  DWORD* At(int x, int y) const { return bits + static_cast<size_t>(y) * width + x; }
};

// Whether two rows of pixels are the same: compared in blocks without an early exit, which the
// compiler does many pixels at a time.
bool SameRow(const DWORD* a, const DWORD* b, int count) {
  constexpr int kBlock = 64;
  int x = 0;
  for (; x + kBlock <= count; x += kBlock) {
    DWORD differs = 0;
    for (int k = 0; k < kBlock; ++k) differs |= a[x + k] ^ b[x + k];
    if (differs != 0) return false;
  }
  for (; x < count; ++x) {
    if (a[x] != b[x]) return false;
  }
  return true;
}

// Only a target drawn without a transform maps element pixels one to one.
bool IsPlainTarget(IRenderTarget* pRT) {
  float matrix[6] = {};
  if (FAILED(pRT->GetTransform(matrix))) return false;
  return matrix[0] == 1.0f && matrix[1] == 0.0f && matrix[2] == 0.0f && matrix[3] == 1.0f &&
         matrix[4] == 0.0f && matrix[5] == 0.0f;
}

// The part of `window` the target paints, when that is one rectangle (a paint of several
// areas leaves stale pixels between them, which are no ground to compare).
bool PaintsOneRect(IRenderTarget* pRT, const RECT& window, RECT* area) {
  pRT->GetClipBox(area);
  IntersectRect(area, area, &window);
  SAutoRefPtr<IRegion> clip;
  IRegion* made = nullptr;
  if (FAILED(pRT->GetClipRegion(&made)) || made == nullptr) return false;
  clip.Attach(made);
  if (clip->IsEmpty()) return true;  // no clip region: the box is all of it
  const int kind = clip->CombineRect(&window, RGN_AND);
  return kind == NULLREGION || kind == SIMPLEREGION;
}

}  // namespace

bool KeptPixels::GroundKey::operator==(const GroundKey& other) const {
  return stamp == other.stamp && target == other.target && surface == other.surface &&
         origin.x == other.origin.x && origin.y == other.origin.y;
}

KeptPixels::GroundKey KeptPixels::KeyOf(IRenderTarget* pRT, UINT stamp) {
  GroundKey key;
  key.stamp = stamp;
  key.target = pRT;
  key.surface = pRT->GetCurrentObject(OT_BITMAP);
  pRT->GetViewportOrg(&key.origin);
  return key;
}

bool KeptPixels::Paint(IRenderTarget* pRT, const RECT& window, const void* look, size_t lookSize,
                       UINT stamp, const std::function<void()>& draw) {
  const auto* bytes = static_cast<const unsigned char*>(look);
  const bool sameLook = valid_ && SameRect(window, window_) && look_.size() == lookSize &&
                        std::memcmp(look_.data(), bytes, lookSize) == 0;
  const GroundKey ground = KeyOf(pRT, stamp);
  RECT area = {0, 0, 0, 0};
  if (!IsPlainTarget(pRT)) {
    draw();
    return true;
  }
  // The same ground on the same target: the kept drawing is what a drawing would give.
  if (sameLook && stamp != 0 && ground == ground_ && CopyKept(pRT)) return false;
  if (!PaintsOneRect(pRT, window, &area)) {
    draw();
    return true;
  }
  if (sameLook) return PaintOverKept(pRT, area, ground, draw);
  PaintNew(pRT, window, area, ground, draw);
  if (valid_) look_.assign(bytes, bytes + lookSize);
  return true;
}

bool KeptPixels::CopyKept(IRenderTarget* pRT) {
  RECT area;
  pRT->GetClipBox(&area);
  if (!IntersectRect(&area, &area, &window_)) return true;
  return SUCCEEDED(pRT->BitBlt(&area, drawn_, area.left - window_.left, area.top - window_.top,
                               SRCCOPY));
}

bool KeptPixels::PaintOverKept(IRenderTarget* pRT, const RECT& area, const GroundKey& ground,
                               const std::function<void()>& draw) {
  if (IsRectEmpty(&area)) return false;
  const bool whole = SameRect(area, window_);
  const Ground beneath = CompareGround(pRT, area, whole);
  if (beneath == Ground::kSame &&
      SUCCEEDED(pRT->BitBlt(&area, drawn_, area.left - window_.left, area.top - window_.top,
                            SRCCOPY))) {
    // All of the kept ground was seen to be the ground of this stamp.
    if (whole) ground_ = ground;
    return false;
  }
  draw();
  // A partial paint only draws: the kept drawing stays good for the ground it was kept over.
  if (beneath == Ground::kTaken) {
    valid_ = TakeWhole(pRT, drawn_);
    ground_ = ground;
  }
  return true;
}

KeptPixels::Ground KeptPixels::CompareGround(IRenderTarget* pRT, const RECT& area, bool take) {
  SurfacePixels shown;
  SurfacePixels kept;
  POINT origin = {0, 0};
  pRT->GetViewportOrg(&origin);
  RECT onTarget = area;
  OffsetRect(&onTarget, origin.x, origin.y);
  RECT inKept = area;
  OffsetRect(&inKept, -window_.left, -window_.top);
  if (!shown.Take(pRT, false) || !shown.Holds(onTarget) || !kept.Take(beneath_, take) ||
      !kept.Holds(inKept)) {
    return Ground::kUnknown;
  }
  const int width = area.right - area.left;
  for (int row = 0; row < area.bottom - area.top; ++row) {
    const DWORD* now = shown.At(onTarget.left, onTarget.top + row);
    if (SameRow(now, kept.At(inKept.left, inKept.top + row), width)) continue;
    if (!take) return Ground::kDiffers;
    // The rows compared so far are the same; the rest are taken as they are now.
    for (; row < area.bottom - area.top; ++row) {
      std::memcpy(kept.At(inKept.left, inKept.top + row),
                  shown.At(onTarget.left, onTarget.top + row), width * sizeof(DWORD));
    }
    return Ground::kTaken;
  }
  return Ground::kSame;
}

void KeptPixels::PaintNew(IRenderTarget* pRT, const RECT& window, const RECT& area,
                          const GroundKey& ground, const std::function<void()>& draw) {
  valid_ = false;
  window_ = window;
  const SIZE size = {window.right - window.left, window.bottom - window.top};
  const bool whole = SameRect(area, window) && size.cx > 0 && size.cy > 0 &&
                     PrepareSurface(&beneath_, size) && PrepareSurface(&drawn_, size) &&
                     TakeWhole(pRT, beneath_);
  draw();
  if (!whole || !TakeWhole(pRT, drawn_)) return;
  ground_ = ground;
  valid_ = true;
}

bool KeptPixels::TakeWhole(IRenderTarget* pRT, IRenderTarget* surface) const {
  const RECT whole = {0, 0, window_.right - window_.left, window_.bottom - window_.top};
  return SUCCEEDED(surface->BitBlt(&whole, pRT, window_.left, window_.top, SRCCOPY));
}
