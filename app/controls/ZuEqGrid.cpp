#include "controls/ZuEqGrid.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <iterator>

#include "IBitmap.h"
#include "IFont.h"
#include "IPen.h"
#include "IRegion.h"
#include "IRenderFactory.h"
#include "controls/GridLine.h"
#include "controls/ZuEQ.h"
#include "core/SApplication.h"

using namespace SWUI;

namespace {

struct FreqLine {
  double freq;      // 0: the plot's left edge (zeroXFreq)
  LPCWSTR label;    // null: unlabelled
};

const FreqLine kFreqLines[] = {
    {0, nullptr},         {20, L"20Hz"},       {30, nullptr},       {40, nullptr},
    {50, L"50Hz"},        {60, nullptr},       {70, nullptr},       {80, nullptr},
    {90, nullptr},        {100, L"100Hz"},     {200, L"200Hz"},     {300, nullptr},
    {400, nullptr},       {500, L"500Hz"},     {600, nullptr},      {700, nullptr},
    {800, nullptr},       {900, nullptr},      {1000, L"1kHz"},     {2000, L"2kHz"},
    {3000, nullptr},      {4000, nullptr},     {5000, L"5kHz"},     {6000, nullptr},
    {7000, nullptr},      {8000, nullptr},     {9000, nullptr},     {10000, L"10kHz"},
    {20000, L"20kHz"},
};
static_assert(sizeof(kFreqLines) / sizeof(kFreqLines[0]) == 29, "29 frequency lines");

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A 32-bit surface of the size, made, or kept (pixels and all) when it has the size already.
bool PrepareGridSurface(SAutoRefPtr<IRenderTarget>* surface, SIZE size) {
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

bool ZuEqGrid::Look::operator==(const Look& other) const {
  return SameRect(window, other.window) && SameRect(client, other.client) &&
         std::equal(std::begin(margins), std::end(margins), std::begin(other.margins)) &&
         std::equal(std::begin(scale), std::end(scale), std::begin(other.scale)) &&
         border == other.border && text == other.text &&
         std::memcmp(&font, &other.font, sizeof font) == 0;
}

ZuEqGrid::Look ZuEqGrid::CurrentLook(IRenderTarget* pRT) const {
  const EqPlotGeometry& g = *geometry_;
  Look look;
  look.window = GetWindowRect();
  look.client = g.client;
  const int margins[4] = {g.ldist, g.tdist, g.rdist, g.bdist};
  std::copy(std::begin(margins), std::end(margins), look.margins);
  const int scale[5] = {g.dbMax, g.dbMin, g.nKedu, g.dbKeduVal, g.zeroXFreq};
  std::copy(std::begin(scale), std::end(scale), look.scale);
  look.border = m_style.GetBorderColor();
  look.text = pRT->GetTextColor();
  if (auto* font = static_cast<IFont*>(pRT->GetCurrentObject(OT_FONT))) {
    if (const LOGFONTW* lf = font->LogFont()) look.font = *lf;
  }
  return look;
}

bool ZuEqGrid::GroundKey::operator==(const GroundKey& other) const {
  return generation == other.generation && target == other.target &&
         surface == other.surface && origin.x == other.origin.x && origin.y == other.origin.y;
}

ZuEqGrid::GroundKey ZuEqGrid::CurrentGround(IRenderTarget* pRT) {
  GroundKey key;
  key.generation = editor_ != nullptr ? editor_->GroundGeneration(this) : 0;
  key.target = pRT;
  key.surface = pRT->GetCurrentObject(OT_BITMAP);
  pRT->GetViewportOrg(&key.origin);
  return key;
}

void ZuEqGrid::OnPaint(IRenderTarget* pRT) {
  if (geometry_ == nullptr || geometry_->IsEmpty()) return;
  SPainter painter;
  BeforePaint(pRT, painter);
  const Look look = CurrentLook(pRT);
  const GroundKey ground = CurrentGround(pRT);
  RECT area = {0, 0, 0, 0};
  if (!IsPlainTarget(pRT)) {
    DrawGrid(pRT);
  } else if (keptValid_ && look == kept_ && ground.generation != 0 && ground == keptGround_ &&
             CopyKept(pRT)) {
    // The same ground on the same target: the kept grid is what a drawing would give.
  } else if (!PaintsOneRect(pRT, look.window, &area)) {
    DrawGrid(pRT);
  } else if (keptValid_ && look == kept_) {
    PaintOverKept(pRT, area, ground);
  } else {
    PaintNew(pRT, look, area, ground);
  }
  AfterPaint(pRT, painter);
}

bool ZuEqGrid::CopyKept(IRenderTarget* pRT) {
  const RECT& window = kept_.window;
  RECT area;
  pRT->GetClipBox(&area);
  if (!IntersectRect(&area, &area, &window)) return true;
  return SUCCEEDED(pRT->BitBlt(&area, withGrid_, area.left - window.left, area.top - window.top,
                               SRCCOPY));
}

void ZuEqGrid::PaintOverKept(IRenderTarget* pRT, const RECT& area, const GroundKey& ground) {
  if (IsRectEmpty(&area)) return;
  const RECT& window = kept_.window;
  const bool whole = SameRect(area, window);
  const Ground beneath = CompareGround(pRT, area, whole);
  if (beneath == Ground::kSame &&
      SUCCEEDED(pRT->BitBlt(&area, withGrid_, area.left - window.left, area.top - window.top,
                            SRCCOPY))) {
    // All of the kept ground was seen to be the ground of this count.
    if (whole) keptGround_ = ground;
    return;
  }
  DrawGrid(pRT);
  // A partial paint only draws: the kept grid stays good for the ground it was kept over.
  if (beneath == Ground::kTaken) {
    keptValid_ = TakeWhole(pRT, withGrid_, window);
    keptGround_ = ground;
  }
}

ZuEqGrid::Ground ZuEqGrid::CompareGround(IRenderTarget* pRT, const RECT& area, bool take) {
  SurfacePixels shown;
  SurfacePixels kept;
  POINT origin = {0, 0};
  pRT->GetViewportOrg(&origin);
  RECT onTarget = area;
  OffsetRect(&onTarget, origin.x, origin.y);
  RECT inKept = area;
  OffsetRect(&inKept, -kept_.window.left, -kept_.window.top);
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

void ZuEqGrid::PaintNew(IRenderTarget* pRT, const Look& look, const RECT& area,
                        const GroundKey& ground) {
  keptValid_ = false;
  const RECT& window = look.window;
  const SIZE size = {window.right - window.left, window.bottom - window.top};
  const bool whole = SameRect(area, window) && size.cx > 0 && size.cy > 0 &&
                     PrepareGridSurface(&beneath_, size) && PrepareGridSurface(&withGrid_, size) &&
                     TakeWhole(pRT, beneath_, window);
  DrawGrid(pRT);
  if (!whole || !TakeWhole(pRT, withGrid_, window)) return;
  kept_ = look;
  keptGround_ = ground;
  keptValid_ = true;
}

bool ZuEqGrid::TakeWhole(IRenderTarget* pRT, IRenderTarget* surface, const RECT& window) {
  const RECT whole = {0, 0, window.right - window.left, window.bottom - window.top};
  return SUCCEEDED(surface->BitBlt(&whole, pRT, window.left, window.top, SRCCOPY));
}

void ZuEqGrid::DrawGrid(IRenderTarget* pRT) {
  ++drawCount_;
  SAutoRefPtr<IPen> pen;
  const COLORREF border = m_style.GetBorderColor();
  if (border != CR_INVALID) {
    IPen* made = nullptr;
    pRT->CreatePen(PS_SOLID, border, 1, &made);
    pen.Attach(made);
  }
  SAutoRefPtr<IRenderObj> oldPen;
  if (pen != nullptr) {
    IRenderObj* old = nullptr;
    pRT->SelectObject(pen, &old);
    oldPen.Attach(old);
  }
  DrawDbRows(pRT, pen != nullptr);
  DrawFrequencyLines(pRT, pen != nullptr);
  if (pen != nullptr) pRT->SelectObject(oldPen, nullptr);
}

void ZuEqGrid::DrawDbRows(IRenderTarget* pRT, bool lines) {
  const EqPlotGeometry& g = *geometry_;
  const int rowDb = (g.dbMax - g.dbMin) / g.nKedu;
  const int right = g.client.right - g.rdist;
  for (int k = 0; k <= g.nKedu; ++k) {
    const int value = g.dbMax - k * rowDb;
    const int y = g.PlotTop() + k * g.rowHeight;
    if (lines) GridLine::Draw(pRT, g.PlotLeft(), y, right, y);
    if (value % g.dbKeduVal != 0) continue;
    wchar_t text[24];
    const int len = swprintf(text, 24, L"%ddB", value);
    RECT box = {g.client.left + 2, y - 7, g.client.left + g.ldist - 2, y - 7 + g.rowHeight + 2};
    pRT->DrawText(text, len, &box, DT_RIGHT | DT_SINGLELINE);
  }
}

void ZuEqGrid::DrawFrequencyLines(IRenderTarget* pRT, bool lines) {
  const EqPlotGeometry& g = *geometry_;
  const int bottom = g.client.bottom - g.bottomGap;
  for (const FreqLine& line : kFreqLines) {
    const int x = g.GridLineX(line.freq > 0 ? line.freq : g.zeroXFreq);
    if (lines) GridLine::Draw(pRT, x, g.PlotTop(), x, bottom);
    if (line.label != nullptr) {
      pRT->TextOut(x - 12, bottom + 2, line.label, static_cast<int>(wcslen(line.label)));
    }
  }
}
