/*
 * Draws into a 32-bit bitmap selected into a GDI memory device context without letting GDI spoil
 * its alpha bytes. Each drawing call tries a direct path first, writing pixels through the cached
 * writer_ that Writer captures and that calls changing the clip, origin, bitmap or transform
 * forget. Translucent or unsuitable drawing goes through an SGdiAlphaLayer on scratch_, and some
 * plain GDI calls run under alpha backups. The current pen, brush, bitmap and font are kept as
 * counted records beside a cache of the handles actually selected. Saves form the saved_ stack:
 * full saves follow SaveDC levels, while clip pushes copy only the clip until the context is lent
 * out or transformed.
 */
#include "SRenderTarget_GDI.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <optional>
#include <vector>

#include "SBitmap_GDI.h"
#include "SBrush_GDI.h"
#include "SFont_GDI.h"
#include "SGdiAlphaLayer.h"
#include "SPen_GDI.h"
#include "SQuietFont.h"
#include "SRegion_GDI.h"
#include "base/AlphaChannelBackup.h"
#include "base/PixelMath.h"

namespace SWUI {

namespace {

// What GetPixel and SetPixel return when there is no pixel to reach: a point off the selected
// bitmap, no bitmap, or bits that cannot be locked. Its alpha byte is 0.
constexpr COLORREF kOutside = 0x00FFFFFF;

// Each down-cast goes through the interface type first, so it starts from that base; nothing
// checks the object's real type, which the caller's interface or ObjectType switch has to vouch
// for.
SPen_GDI* PenOf(IRenderObj* obj) { return static_cast<SPen_GDI*>(static_cast<IPen*>(obj)); }
SBrush_GDI* BrushOf(IRenderObj* obj) {
  return static_cast<SBrush_GDI*>(static_cast<IBrush*>(obj));
}
SBitmap_GDI* BitmapOf(IRenderObj* obj) {
  return static_cast<SBitmap_GDI*>(static_cast<IBitmap*>(obj));
}
SFont_GDI* FontOf(IRenderObj* obj) { return static_cast<SFont_GDI*>(static_cast<IFont*>(obj)); }

// The alpha a brush draws with: opaque for a bitmap brush, the colour's alpha for a solid one.
BYTE BrushAlpha(IBrush* brush) {
  // No brush counts as opaque, so the layer then blends at full strength.
  if (brush == nullptr) return 0xFF;
  SBrush_GDI* b = BrushOf(brush);
  return b->IsBitmap() ? 0xFF : GetAValue(b->GetColor());
}

// A missing pen reads as opaque and one pixel wide.
BYTE PenAlpha(IPen* pen) { return pen == nullptr ? 0xFF : GetAValue(PenOf(pen)->GetColor()); }
int PenWidth(IPen* pen) { return pen == nullptr ? 1 : PenOf(pen)->GetWidth(); }

// Selects a GDI object for the lifetime of the scope.
class ScopedSelect {
 public:
  // SelectObject returns null when it fails; the destructor then puts nothing back.
  ScopedSelect(HDC dc, HGDIOBJ obj) : dc_(dc), old_(::SelectObject(dc, obj)) {}
  ~ScopedSelect() {
    if (old_ != nullptr) ::SelectObject(dc_, old_);
  }
  ScopedSelect(const ScopedSelect&) = delete;
  ScopedSelect& operator=(const ScopedSelect&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// A solid brush of a colour's low 24 bits and the null pen, selected into a device context
// for the lifetime of the scope: a shape filled in one colour without an outline.
class SolidFill {
 public:
  // The alpha byte is masked off because CreateSolidBrush takes a plain colour; the layer the fill
  // is drawn into supplies the translucency. If the brush cannot be made, nothing is selected and
  // Ready is false.
  SolidFill(HDC dc, COLORREF cr) : brush_(::CreateSolidBrush(cr & 0x00FFFFFF)) {
    if (brush_ == nullptr) return;
    dc_ = dc;
    oldBrush_ = ::SelectObject(dc, brush_);
    oldPen_ = ::SelectObject(dc, GetStockObject(NULL_PEN));
  }
  ~SolidFill() {
    if (brush_ == nullptr) return;
    // The pen and brush go back before the brush is deleted, so that it is no longer selected when
    // deleted.
    if (oldPen_ != nullptr) ::SelectObject(dc_, oldPen_);
    if (oldBrush_ != nullptr) ::SelectObject(dc_, oldBrush_);
    DeleteObject(brush_);
  }
  SolidFill(const SolidFill&) = delete;
  SolidFill& operator=(const SolidFill&) = delete;
  bool Ready() const { return brush_ != nullptr; }

 private:
  HBRUSH brush_;
  HDC dc_ = nullptr;
  HGDIOBJ oldBrush_ = nullptr;
  HGDIOBJ oldPen_ = nullptr;
};

// A bitmap selected for reading into the target's source device context for the lifetime of
// the scope. A bitmap is selected into one device context at a time: when it is another
// target's surface (or this target's own), the context gets a copy of its pixels instead, so
// that it is drawn from its bits all the same.
class SourceDC {
 public:
  SourceDC(HDC dc, IBitmap* bmp) : dc_(dc) {
    if (dc_ == nullptr) return;
    // SelectObject fails when the bitmap is already selected into another context or has no
    // handle; only then are its pixels copied.
    old_ = ::SelectObject(dc_, BitmapOf(bmp)->GetBitmap());
    if (old_ == nullptr) SelectCopy(bmp);
  }
  ~SourceDC() {
    if (old_ != nullptr) ::SelectObject(dc_, old_);
    if (copy_ != nullptr) DeleteObject(copy_);
  }
  SourceDC(const SourceDC&) = delete;
  SourceDC& operator=(const SourceDC&) = delete;
  // Null when the bitmap has no pixels or there is no source context.
  HDC Get() const { return old_ != nullptr ? dc_ : nullptr; }

 private:
  void SelectCopy(IBitmap* bmp) {
    // Rows of 32-bit pixels need no padding, so the copy is Width x Height x 4 bytes: 10 x 4
    // pixels are 160 bytes. Without pixels, or when the copy cannot be made or selected, old_
    // stays null and Get reports no context; copy_ is still deleted by the destructor.
    const void* pixels = bmp->GetPixelBits();
    if (pixels == nullptr) return;
    void* bits = nullptr;
    copy_ = SBitmap_GDI::CreateDIB32(static_cast<int>(bmp->Width()),
                                     static_cast<int>(bmp->Height()), &bits);
    if (copy_ == nullptr) return;
    memcpy(bits, pixels, static_cast<size_t>(bmp->Width()) * bmp->Height() * 4);
    old_ = ::SelectObject(dc_, copy_);
  }

  HDC dc_;
  HGDIOBJ old_ = nullptr;
  HBITMAP copy_ = nullptr;
};

// Saves the alpha bytes of an area for the lifetime of the scope, so that a GDI call made
// meanwhile changes colour only.
class ScopedAlphaBackup {
 public:
  ScopedAlphaBackup(HDC dc, const RECT& rc) { BackupAlphaChannel(dc, &rc, &backup_); }
  // GdiFlush makes GDI finish batched drawing before the saved alpha bytes go back; restored
  // earlier, a pending call could still overwrite them.
  ~ScopedAlphaBackup() {
    GdiFlush();
    RestoreAlphaChannel(&backup_);
  }
  ScopedAlphaBackup(const ScopedAlphaBackup&) = delete;
  ScopedAlphaBackup& operator=(const ScopedAlphaBackup&) = delete;

 private:
  AlphaChannelBackup backup_{};
};

// A negative d shrinks: Inflated({0,0,10,10}, -2) gives {2,2,8,8}.
RECT Inflated(const RECT& rc, int d) { return RECT{rc.left - d, rc.top - d, rc.right + d, rc.bottom + d}; }

}  // namespace

SRenderTarget_GDI::SRenderTarget_GDI(IRenderFactory* pRenderFactory, int nWid, int nHei)
    : factory_(pRenderFactory) {
  // The fresh context's stock pen, brush, bitmap and font are recorded in original_, the fallback
  // wherever a render object has no handle or a saved record is null.
  dc_ = CreateCompatibleDC(nullptr);
  if (dc_ != nullptr) {
    // A transparent background leaves the pixels between glyphs alone; GM_ADVANCED lets
    // SetWorldTransform work.
    SetBkMode(dc_, TRANSPARENT);
    SetGraphicsMode(dc_, GM_ADVANCED);
    original_[OT_PEN] = ::GetCurrentObject(dc_, OBJ_PEN);
    original_[OT_BRUSH] = ::GetCurrentObject(dc_, OBJ_BRUSH);
    original_[OT_BITMAP] = ::GetCurrentObject(dc_, OBJ_BITMAP);
    original_[OT_FONT] = ::GetCurrentObject(dc_, OBJ_FONT);
  }
  // srcDC_ is only ever the context a drawn bitmap is selected into for reading, through SourceDC.
  srcDC_ = CreateCompatibleDC(nullptr);
  // Every bitmap drawn from is selected into it, each time selecting its font again.
  SQuietFont::SelectInto(srcDC_);

  IPen* pen = nullptr;
  // The defaults are opaque black (alpha byte 0xFF) and kept by counted reference; each one that
  // is made is selected at once, so the records start filled.
  if (SUCCEEDED(CreatePen(PS_SOLID, 0xFF000000, 1, &pen)) && pen != nullptr) {
    defPen_.Attach(pen);
    SelectObject(pen, nullptr);
  }
  IBrush* brush = nullptr;
  if (SUCCEEDED(CreateSolidColorBrush(0xFF000000, &brush)) && brush != nullptr) {
    defBrush_.Attach(brush);
    SelectObject(brush, nullptr);
  }
  // Font and bitmap come from the factory: without one the target has neither, and SelectedSurface
  // then finds nothing to write into directly.
  if (pRenderFactory != nullptr) {
    LOGFONTW lf{};
    // A positive height asks for a cell 20 logical units high.
    lf.lfHeight = 20;
    wcscpy(lf.lfFaceName, L"\x5B8B\x4F53");
    IFont* font = nullptr;
    if (pRenderFactory->CreateFont(&font, lf) && font != nullptr) {
      defFont_.Attach(font);
      SelectObject(font, nullptr);
    }
    IBitmap* bmp = nullptr;
    if (pRenderFactory->CreateBitmap(&bmp) && bmp != nullptr) {
      defBmp_.Attach(bmp);
      // The surface is sized before it is selected, so the context gets its final handle.
      bmp->Init(nWid, nHei, nullptr);
      SelectObject(bmp, nullptr);
    }
  }
}

SRenderTarget_GDI::~SRenderTarget_GDI() {
  // The device context goes first, so that no selected object is still in use when the
  // counted references below release it.
  if (dc_ != nullptr) DeleteDC(dc_);
  // Each saved record still owns the clip region SaveClipOnly gave it; the spare regions and
  // pushRegion_ are deleted by DropSpareRegions.
  if (srcDC_ != nullptr) DeleteDC(srcDC_);
  for (const SavedState& state : saved_) {
    if (state.clip != nullptr) DeleteObject(state.clip);
  }
  DropSpareRegions();
}

// A render object without a handle yet, such as a bitmap before Init, falls back to the context's
// original object of its type; an unknown type gives null, which SelectHandle and the bitmap
// selects skip.
HGDIOBJ SRenderTarget_GDI::SelectableHandle(IRenderObj* pObj) const {
  HGDIOBJ handle = HandleOf(pObj);
  if (handle != nullptr) return handle;
  const int type = pObj->ObjectType();
  return type >= OT_PEN && type <= OT_FONT ? original_[type] : nullptr;
}

HGDIOBJ SRenderTarget_GDI::HandleOf(IRenderObj* pObj) {
  switch (pObj->ObjectType()) {
    case OT_PEN:
      return PenOf(pObj)->GetPen();
    case OT_BRUSH:
      return BrushOf(pObj)->GetBrush();
    case OT_BITMAP:
      return BitmapOf(pObj)->GetBitmap();
    case OT_FONT:
      return FontOf(pObj)->GetFont();
    default:
      return nullptr;
  }
}

HRESULT SRenderTarget_GDI::CreateCompatibleRenderTarget(SIZE szTarget,
                                                        IRenderTarget** ppRenderTarget) {
  if (ppRenderTarget == nullptr) return E_INVALIDARG;
  *ppRenderTarget = new SRenderTarget_GDI(factory_, szTarget.cx, szTarget.cy);
  return S_OK;
}

HRESULT SRenderTarget_GDI::CreatePen(int iStyle, COLORREF cr, int cWidth, IPen** ppPen) {
  if (ppPen == nullptr) return E_INVALIDARG;
  *ppPen = new SPen_GDI(factory_, iStyle, cr, cWidth);
  return S_OK;
}

HRESULT SRenderTarget_GDI::CreateSolidColorBrush(COLORREF cr, IBrush** ppBrush) {
  if (ppBrush == nullptr) return E_INVALIDARG;
  *ppBrush = SBrush_GDI::CreateSolidBrush(factory_, cr);
  return *ppBrush != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT SRenderTarget_GDI::CreateBitmapBrush(IBitmap* pBmp, IBrush** ppBrush) {
  if (ppBrush == nullptr || pBmp == nullptr) return E_INVALIDARG;
  *ppBrush = SBrush_GDI::CreateBitmapBrush(factory_, BitmapOf(pBmp)->GetBitmap());
  return *ppBrush != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT SRenderTarget_GDI::CreateRegion(IRegion** ppRegion) {
  if (ppRegion == nullptr) return E_INVALIDARG;
  *ppRegion = nullptr;
  // On any failure *ppRegion stays null.
  if (!factory_ || !factory_->CreateRegion(ppRegion) || *ppRegion == nullptr) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT SRenderTarget_GDI::Resize(SIZE sz) {
  if (!curBmp_) return E_UNEXPECTED;
  // A surface kept at its size keeps its pixels: remaking it costs milliseconds at every call
  // of a caller that only makes sure of the size.
  const SIZE now = curBmp_->Size();
  // Surface bits that are gone (GetPixelBits null) are remade even at an unchanged size.
  if (now.cx == sz.cx && now.cy == sz.cy && curBmp_->GetPixelBits() != nullptr) return S_OK;
  // The cached writer refers to the old surface and has to be forgotten before Init replaces it.
  writer_.Forget();
  // The bitmap cannot be remade while selected: hold a placeholder meanwhile.
  HBITMAP placeholder = CreateCompatibleBitmap(dc_, 0, 0);
  ::SelectObject(dc_, placeholder);
  const HRESULT hr = curBmp_->Init(sz.cx, sz.cy, nullptr);
  ::SelectObject(dc_, SelectableHandle(curBmp_));
  if (placeholder != nullptr) DeleteObject(placeholder);
  // The layers' scratch surface grows again to what the new size needs.
  scratch_.Free();
  return hr;
}

HRESULT SRenderTarget_GDI::OffsetViewportOrg(int xOff, int yOff, LPPOINT lpPoint) {
  writer_.Forget();
  // The old origin is reported before the offset is added; origin_ is the target's own copy, added
  // by the clip pushes and PixelAt and subtracted by GetClipRegion.
  if (lpPoint != nullptr) *lpPoint = origin_;
  origin_.x += xOff;
  origin_.y += yOff;
  ::SetViewportOrgEx(dc_, origin_.x, origin_.y, nullptr);
  return S_OK;
}

HRESULT SRenderTarget_GDI::GetViewportOrg(LPPOINT lpPoint) {
  if (lpPoint != nullptr) *lpPoint = origin_;
  return S_OK;
}

HRESULT SRenderTarget_GDI::SetViewportOrg(POINT pt) {
  writer_.Forget();
  origin_ = pt;
  ::SetViewportOrgEx(dc_, origin_.x, origin_.y, nullptr);
  return S_OK;
}

int SRenderTarget_GDI::SaveState() {
  // SaveDC's level is both the record's and the value returned; 0 means SaveDC failed and nothing
  // is recorded. The record copies the current objects, text colour and origin, so a restore puts
  // the records back together with the context.
  const int level = ::SaveDC(dc_);
  if (level == 0) return 0;
  SavedState state{level, false, nullptr, curBmp_, curPen_, curBrush_, curFont_, textColor_, origin_};
  saved_.push_back(state);
  return level;
}

bool SRenderTarget_GDI::SaveClipOnly() {
  // A save for pushes that copies only the clip, with level 0 marking that it holds no SaveDC; a
  // spare region is reused rather than made.
  HRGN clip = TakeRegion();
  if (clip == nullptr) return false;
  // GetClipRgn returns 1 with a clip, 0 without one (the record then holds null and its pop
  // selects no clip), and -1 on error, which sends the caller to SaveState.
  const int had = ::GetClipRgn(dc_, clip);
  if (had < 0) {
    GiveRegion(clip);
    return false;
  }
  if (had == 0) {
    GiveRegion(clip);
    clip = nullptr;
  }
  SavedState state{0, true, clip, curBmp_, curPen_, curBrush_, curFont_, textColor_, origin_};
  saved_.push_back(state);
  return true;
}

void SRenderTarget_GDI::SaveWholeContext() {
  // Before the context is lent out or its transform changes, neither of which a clip-only record
  // could undo, the newest push gets a full SaveDC of its own, once. Full saves and an empty stack
  // are left alone.
  if (saved_.empty()) return;
  SavedState& newest = saved_.back();
  if (newest.push && newest.level == 0) newest.level = ::SaveDC(dc_);
}

HRGN SRenderTarget_GDI::TakeRegion() {
  // Regions are reused so that pushes and pops do not create a GDI object each time; a new empty
  // one is made only when none is spare.
  if (spareRegions_.empty()) return CreateRectRgn(0, 0, 0, 0);
  HRGN rgn = spareRegions_.back();
  spareRegions_.pop_back();
  return rgn;
}

void SRenderTarget_GDI::GiveRegion(HRGN rgn) {
  if (rgn != nullptr) spareRegions_.push_back(rgn);
}

void SRenderTarget_GDI::DropSpareRegions() {
  for (HRGN rgn : spareRegions_) DeleteObject(rgn);
  spareRegions_.clear();
  if (pushRegion_ != nullptr) DeleteObject(pushRegion_);
  pushRegion_ = nullptr;
}

void SRenderTarget_GDI::TakeRecords(SavedState& state) {
  // A save of the whole context was restored by RestoreDC, objects and all; a push's save
  // selects again only what changed since (after a RestoreDC of its own, everything).
  const bool select = state.push;
  const bool all = state.push && state.level > 0;
  // After RestoreDC the handle cache no longer matches the context, so it is cleared and every
  // object is selected again.
  if (all) ForgetSelections();
  // For each kind the record is put back in any case; only a push selects again. Pens, brushes and
  // fonts go through SelectHandle, whose cache skips a handle already in the context; bitmaps
  // bypass it and are selected only when the record changed or the whole context was restored.
  auto take = [&](auto& current, auto& saved, int type) {
    const bool changed = current.Get() != saved.Get();
    if (changed) current = saved;
    if (!select) return;
    // A null saved object falls back to the context's original of that type.
    HGDIOBJ handle = saved ? SelectableHandle(saved) : original_[type];
    if (type != OT_BITMAP) {
      SelectHandle(type, handle);
    } else if ((changed || all) && handle != nullptr) {
      ::SelectObject(dc_, handle);
    }
  };
  take(curBmp_, state.bmp, OT_BITMAP);
  take(curPen_, state.pen, OT_PEN);
  take(curBrush_, state.brush, OT_BRUSH);
  take(curFont_, state.font, OT_FONT);
  if (select) SelectTextColor(state.textColor);
  textColor_ = state.textColor;
  // The viewport origin is sent only when it differs, or after RestoreDC.
  if (select && (all || origin_.x != state.origin.x || origin_.y != state.origin.y)) {
    ::SetViewportOrgEx(dc_, state.origin.x, state.origin.y, nullptr);
  }
  origin_ = state.origin;
}

void SRenderTarget_GDI::PopState() {
  writer_.Forget();
  // Popping an empty stack does nothing beyond forgetting the writer.
  if (saved_.empty()) return;
  SavedState& state = saved_.back();
  // A full save goes through RestoreState, which also drops anything newer.
  if (!state.push) {
    RestoreState(state.level);
    return;
  }
  // A push restores its SaveDC if SaveWholeContext made one, then selects the saved clip (null
  // removes the clip) and returns the region to the spares.
  if (state.level > 0) ::RestoreDC(dc_, state.level);
  ::SelectClipRgn(dc_, state.clip);
  GiveRegion(state.clip);
  TakeRecords(state);
  saved_.pop_back();
  // With nothing saved, the spare regions are deleted, so none are held between outermost saves.
  if (saved_.empty()) DropSpareRegions();
}

void SRenderTarget_GDI::RestoreState(int level) {
  writer_.Forget();
  if (level < 0) {
    // A negative level pops that many records, as RestoreDC's relative levels do: -2 pops the two
    // newest.
    for (int i = level; i < 0 && !saved_.empty(); ++i) PopState();
    return;
  }
  // Level 0, or a failed RestoreDC, changes nothing.
  if (level == 0 || !::RestoreDC(dc_, level)) return;
  ForgetSelections();
  // The device context is back in the state saved at that level: so are the records. The
  // saves after it are gone with it.
  while (!saved_.empty() && (saved_.back().level == 0 || saved_.back().level > level)) {
    GiveRegion(saved_.back().clip);
    saved_.pop_back();
  }
  // A level this target never recorded leaves the remaining records as they are.
  if (saved_.empty() || saved_.back().level != level) return;
  SavedState& state = saved_.back();
  // A push upgraded to a full save carries its own clip, selected again after RestoreDC.
  if (state.push) ::SelectClipRgn(dc_, state.clip);
  GiveRegion(state.clip);
  TakeRecords(state);
  saved_.pop_back();
  if (saved_.empty()) DropSpareRegions();
}

// Every push saves first, even when it then fails, so that the caller's PopClip always
// matches a save of its own.
HRESULT SRenderTarget_GDI::PushClipRect(LPCRECT pRect, UINT mode) {
  writer_.Forget();
  // SaveClipOnly is tried first; SaveState serves when the clip cannot be copied.
  if (!SaveClipOnly()) SaveState();
  if (pRect == nullptr) return E_INVALIDARG;
  // pushRegion_ is one scratch region for every push; ExtSelectClipRgn copies it into the context,
  // so it can be overwritten at the next push.
  if (pushRegion_ == nullptr) pushRegion_ = CreateRectRgn(0, 0, 0, 0);
  if (pushRegion_ == nullptr) return E_OUTOFMEMORY;
  RECT rc = *pRect;
  // The rectangle is in the caller's coordinates and the clip in device units: {0,0,10,10} at
  // origin (5,3) clips to {5,3,15,13}. mode combines it with the current clip; RGN_AND, for one,
  // intersects.
  OffsetRect(&rc, origin_.x, origin_.y);
  SetRectRgn(pushRegion_, rc.left, rc.top, rc.right, rc.bottom);
  ExtSelectClipRgn(dc_, pushRegion_, static_cast<int>(mode));
  return S_OK;
}

HRESULT SRenderTarget_GDI::PushClipRegion(IRegion* pRegion, UINT mode) {
  writer_.Forget();
  if (!SaveClipOnly()) SaveState();
  if (pRegion == nullptr) return E_INVALIDARG;
  if (pushRegion_ == nullptr) pushRegion_ = CreateRectRgn(0, 0, 0, 0);
  if (pushRegion_ == nullptr) return E_OUTOFMEMORY;
  ::CombineRgn(pushRegion_, static_cast<SRegion_GDI*>(pRegion)->GetRegion(), nullptr, RGN_COPY);
  OffsetRgn(pushRegion_, origin_.x, origin_.y);
  ExtSelectClipRgn(dc_, pushRegion_, static_cast<int>(mode));
  return S_OK;
}

HRESULT SRenderTarget_GDI::PopClip() {
  PopState();
  return S_OK;
}

HRESULT SRenderTarget_GDI::ExcludeClipRect(LPCRECT pRc) {
  writer_.Forget();
  // Logical coordinates, which GDI moves by the viewport origin itself; no record is saved, so the
  // change lasts until a pop or a restore of an earlier save.
  if (pRc == nullptr) return E_INVALIDARG;
  ::ExcludeClipRect(dc_, pRc->left, pRc->top, pRc->right, pRc->bottom);
  return S_OK;
}

HRESULT SRenderTarget_GDI::IntersectClipRect(LPCRECT pRc) {
  writer_.Forget();
  // Same coordinates and lifetime as ExcludeClipRect.
  if (pRc == nullptr) return E_INVALIDARG;
  ::IntersectClipRect(dc_, pRc->left, pRc->top, pRc->right, pRc->bottom);
  return S_OK;
}

HRESULT SRenderTarget_GDI::SaveClip(int* pnState) {
  // A full save despite the name: RestoreClip takes the level handed back, which is 0 when the
  // save failed.
  const int state = SaveState();
  if (pnState != nullptr) *pnState = state;
  return S_OK;
}

HRESULT SRenderTarget_GDI::RestoreClip(int nState) {
  RestoreState(nState);
  return S_OK;
}

HRESULT SRenderTarget_GDI::GetClipRegion(IRegion** ppRegion) {
  if (ppRegion == nullptr) return E_INVALIDARG;
  IRegion* region = nullptr;
  // Without a clip, or when it cannot be read, the empty region CreateRegion made is returned with
  // S_OK.
  HRESULT hr = CreateRegion(&region);
  if (FAILED(hr)) return hr;
  HRGN clip = CreateRectRgn(0, 0, 0, 0);
  if (clip != nullptr && ::GetClipRgn(dc_, clip) == 1) {
    region->CopyFromHRGN(clip);
    // The clip is in device units; moving it back by the origin returns it in the caller's
    // coordinates.
    region->Offset(POINT{-origin_.x, -origin_.y});
  }
  if (clip != nullptr) DeleteObject(clip);
  *ppRegion = region;
  return S_OK;
}

HRESULT SRenderTarget_GDI::GetClipBox(LPRECT prc) {
  if (prc == nullptr) return E_INVALIDARG;
  ::GetClipBox(dc_, prc);
  return S_OK;
}

HRESULT SRenderTarget_GDI::DrawText(LPCWSTR pszText, int cchLen, LPRECT pRc, UINT uFormat) {
  if (pszText == nullptr || pRc == nullptr) return E_INVALIDARG;
  // Measuring draws nothing, so it needs no layer; a failed measure leaves an empty rectangle at
  // the same top-left.
  if (uFormat & DT_CALCRECT) {
    if (::DrawTextW(dc_, pszText, cchLen, pRc, uFormat) == 0) {
      pRc->right = pRc->left;
      pRc->bottom = pRc->top;
    }
    return S_OK;
  }
  // cchLen -1 means a terminated string, as DrawTextW takes it; 0 draws nothing.
  if (cchLen == 0) return S_OK;
  // Opaque text over opaque pixels goes straight into the context; anything else is drawn into a
  // layer over the rectangle that blends at the text colour's alpha.
  if (DrawTextDirect(pszText, cchLen, pRc, uFormat)) return S_OK;
  SGdiAlphaLayer layer(dc_, scratch_, Writer(), *pRc, GetAValue(textColor_), true);
  if (layer.GetDC() != nullptr) ::DrawTextW(layer.GetDC(), pszText, cchLen, pRc, uFormat);
  return S_OK;
}

bool SRenderTarget_GDI::DrawTextDirect(LPCWSTR pszText, int cchLen, LPRECT pRc, UINT uFormat) {
  // The layer clips what it draws to the rectangle; DrawText clips its glyphs to it only
  // without DT_NOCLIP, and never the underline of a prefix character, which is drawn apart.
  if (GetAValue(textColor_) != 0xFF || (uFormat & DT_NOCLIP)) return false;
  if (!(uFormat & DT_NOPREFIX)) {
    // Any '&' would have its underline drawn outside the glyph clip, so with prefixes processed
    // such text goes to the layer.
    const size_t len = cchLen < 0 ? wcslen(pszText) : static_cast<size_t>(cchLen);
    if (std::find(pszText, pszText + len, L'&') != pszText + len) return false;
  }
  const SDibDirectWriter& writer = Writer();
  const RECT visible = writer.VisiblePart(*pRc);
  // Nothing visible counts as drawn, so DrawText skips the layer as well.
  if (IsRectEmpty(&visible)) return true;
  // The layer's own context draws with the defaults; the target's must draw alike. Only a
  // borrower of the context changes them: asked again after every lend.
  if (!textDefaults_) {
    if (::GetTextAlign(dc_) != 0 || ::GetTextCharacterExtra(dc_) != 0 ||
        ::GetBkMode(dc_) != TRANSPARENT) {
      return false;
    }
    textDefaults_ = true;
  }
  // Only when every visible pixel is already opaque can the alpha be set to 0xFF afterwards
  // without changing what lies under the text.
  if (!writer.AllOpaque(visible)) return false;
  // The previous mode is put back only when SetGraphicsMode reported it; 0 means the call failed.
  const int mode = ::SetGraphicsMode(dc_, GM_COMPATIBLE);
  ::DrawTextW(dc_, pszText, cchLen, pRc, uFormat);
  if (mode != 0) ::SetGraphicsMode(dc_, mode);
  // Batched text has to land before MakeOpaque writes the alpha bytes, or it could overwrite them.
  GdiFlush();
  // GDI left the alpha of what it drew at 0; everything under the text was opaque.
  writer.MakeOpaque(visible);
  return true;
}

HRESULT SRenderTarget_GDI::MeasureText(LPCWSTR pszText, int cchLen, SIZE* psz) {
  if (pszText == nullptr || psz == nullptr) return E_INVALIDARG;
  if (cchLen < 0) cchLen = static_cast<int>(wcslen(pszText));
  // Measured with the font in the context; zeroed first, so a failed call reports 0 x 0.
  psz->cx = psz->cy = 0;
  ::GetTextExtentPoint32W(dc_, pszText, cchLen, psz);
  return S_OK;
}

HRESULT SRenderTarget_GDI::TextOut(int x, int y, LPCWSTR lpszString, int nCount) {
  if (lpszString == nullptr) return E_INVALIDARG;
  if (nCount < 0) nCount = static_cast<int>(wcslen(lpszString));
  SIZE sz = {0, 0};
  MeasureText(lpszString, nCount, &sz);
  RECT rc = {x, y, x + sz.cx, y + sz.cy};
  // Drawn as a single line in its measured box, e.g. 40 x 16 at (10,5) gives {10,5,50,21}, so it
  // takes the same direct or layered path as DrawText.
  return DrawText(lpszString, nCount, &rc, DT_SINGLELINE);
}

HRESULT SRenderTarget_GDI::DrawRectangle(LPCRECT pRect) {
  if (pRect == nullptr) return E_INVALIDARG;
  if (!curPen_) return E_INVALIDARG;
  RECT rc = *pRect;
  const int width = PenWidth(curPen_);
  // A one-pixel pen draws its outline one column and row in from the right and bottom edges; a
  // wider pen draws on a rectangle shrunk by half its width, e.g. width 4 on {0,0,20,20} draws on
  // {2,2,18,18}.
  if (width <= 1) {
    rc.right -= 1;
    rc.bottom -= 1;
  } else {
    rc = Inflated(rc, -(width / 2));
  }
  // The null brush leaves the inside unpainted.
  ScopedSelect nullBrush(dc_, GetStockObject(NULL_BRUSH));
  // The alpha bytes of the rectangle (and one more column and row) are kept; an outline
  // drawn where the rectangle's numbers say reaches no deeper than its pen is wide.
  POINT viewport = {0, 0};
  GetViewportOrgEx(dc_, &viewport);
  POINT offset;
  // The band backup needs the writer's surface offset to equal the viewport origin, so the
  // rectangle maps to surface pixels by that offset, and the target's own pen in the context,
  // since a borrower may have changed it.
  if (Writer().Offset(&offset) && offset.x == viewport.x && offset.y == viewport.y &&
      ::GetCurrentObject(dc_, OBJ_PEN) == PenOf(curPen_)->GetPen()) {
    RECT area = {pRect->left, pRect->top, pRect->right + 1, pRect->bottom + 1};
    OffsetRect(&area, offset.x, offset.y);
    // The depth kept along the edges is the pen's width (at least 1) plus 2, 3 for a one-pixel
    // pen, rather than the whole inside.
    frameBackup_.Save(SelectedSurface(), area, std::max(width, 1) + 2);
    ::Rectangle(dc_, rc.left, rc.top, rc.right, rc.bottom);
    GdiFlush();
    frameBackup_.Restore();
    return S_OK;
  }
  // Otherwise the alpha bytes of the whole rectangle are kept.
  ScopedAlphaBackup keepAlpha(dc_, *pRect);
  ::Rectangle(dc_, rc.left, rc.top, rc.right, rc.bottom);
  return S_OK;
}

HRESULT SRenderTarget_GDI::FillRectangle(LPCRECT pRect) {
  if (pRect == nullptr) return E_INVALIDARG;
  // A solid brush covers the whole rectangle in its colour.
  if (curBrush_ && !BrushOf(curBrush_)->IsBitmap()) {
    HBRUSH brush = BrushOf(curBrush_)->GetBrush();
    // Only when the brush's handle is the one in the context does its colour stand for what GDI
    // would paint.
    if (brush != nullptr && ::GetCurrentObject(dc_, OBJ_BRUSH) == brush) {
      return FillUniform(*pRect, BrushOf(curBrush_)->GetColor());
    }
  }
  // Bitmap brushes, and brushes not in the context, are painted by GDI inside a layer that blends
  // at the brush's alpha.
  SGdiAlphaLayer layer(dc_, scratch_, Writer(), *pRect, BrushAlpha(curBrush_), false);
  if (layer.GetDC() != nullptr) {
    // Without a pen GDI's Rectangle leaves the right column and the bottom row out.
    ScopedSelect nullPen(layer.GetDC(), GetStockObject(NULL_PEN));
    ::Rectangle(layer.GetDC(), pRect->left, pRect->top, pRect->right + 1, pRect->bottom + 1);
  }
  return S_OK;
}

HRESULT SRenderTarget_GDI::FillSolidRect(LPCRECT pRect, COLORREF cr) {
  if (pRect == nullptr) return E_INVALIDARG;
  return FillUniform(*pRect, cr);
}

SDibDirectWriter::Surface SRenderTarget_GDI::SelectedSurface() const {
  // An empty surface (null bits) tells the writer nothing can be written in place; the bits are
  // read without locking.
  SDibDirectWriter::Surface surface = {nullptr, 0, 0};
  if (!curBmp_) return surface;
  SBitmap_GDI* bmp = BitmapOf(curBmp_);
  // Another bitmap may have been selected through the device context itself.
  if (bmp->GetBitmap() == nullptr || ::GetCurrentObject(dc_, OBJ_BITMAP) != bmp->GetBitmap()) {
    return surface;
  }
  surface.bits = static_cast<DWORD*>(const_cast<void*>(bmp->GetPixelBits()));
  surface.width = static_cast<LONG>(bmp->Width());
  surface.height = static_cast<LONG>(bmp->Height());
  return surface;
}

const SDibDirectWriter& SRenderTarget_GDI::Writer() {
  // While the device context is lent out nothing read of it can be relied on.
  if (lentDCs_ > 0 || !writer_.Captured()) writer_.Capture(dc_, SelectedSurface());
  return writer_;
}

HRESULT SRenderTarget_GDI::FillUniform(const RECT& rc, COLORREF cr) {
  // The alpha is the colour's top byte, e.g. 0x80FF0000 fills at 0x80.
  const BYTE alpha = static_cast<BYTE>(cr >> 24);
  // A blend at constant alpha 0 changes no pixel.
  if (alpha == 0) return S_OK;
  const SDibDirectWriter& writer = Writer();
  const RECT visible = writer.VisiblePart(rc);
  if (IsRectEmpty(&visible)) return S_OK;
  // An opaque layer's pixels replace the surface's: written in place where they can be.
  if (alpha == 0xFF && writer.Fill(visible, SGdiAlphaLayer::OpaquePixel(cr))) return S_OK;
  // When Fill declines, or the colour is translucent, the visible part is blended through the
  // scratch surface.
  SGdiAlphaLayer::BlendSolid(dc_, scratch_, visible, cr);
  return S_OK;
}

HRESULT SRenderTarget_GDI::DrawRoundRect(LPCRECT pRect, POINT pt) {
  if (pRect == nullptr) return E_INVALIDARG;
  if (!curPen_) return E_INVALIDARG;
  // The layer spans the rectangle grown by half the pen's width, room for an outline centred on
  // its edge: width 5 adds 2 pixels on each side.
  SGdiAlphaLayer layer(dc_, scratch_, Writer(), Inflated(*pRect, PenWidth(curPen_) / 2),
                       PenAlpha(curPen_), true);
  // RoundRect takes the corner ellipse's width and height, twice the pt given here.
  if (layer.GetDC() != nullptr) {
    ScopedSelect nullBrush(layer.GetDC(), GetStockObject(NULL_BRUSH));
    ::RoundRect(layer.GetDC(), pRect->left, pRect->top, pRect->right, pRect->bottom, pt.x * 2,
                pt.y * 2);
  }
  return S_OK;
}

HRESULT SRenderTarget_GDI::FillRoundRect(LPCRECT pRect, POINT pt) {
  if (pRect == nullptr) return E_INVALIDARG;
  SGdiAlphaLayer layer(dc_, scratch_, Writer(), *pRect, BrushAlpha(curBrush_), true);
  if (layer.GetDC() != nullptr) {
    ScopedSelect nullPen(layer.GetDC(), GetStockObject(NULL_PEN));
    ::RoundRect(layer.GetDC(), pRect->left, pRect->top, pRect->right, pRect->bottom, pt.x,
                pt.y);
  }
  return S_OK;
}

HRESULT SRenderTarget_GDI::FillSolidRoundRect(LPCRECT pRect, POINT pt, COLORREF cr) {
  if (pRect == nullptr) return E_INVALIDARG;
  SGdiAlphaLayer layer(dc_, scratch_, Writer(), *pRect, GetAValue(cr), false);
  if (layer.GetDC() == nullptr) return S_OK;
  // The layer blends at the colour's alpha while SolidFill paints its low 24 bits without an
  // outline; pt is doubled as in DrawRoundRect.
  SolidFill fill(layer.GetDC(), cr);
  if (fill.Ready()) {
    ::RoundRect(layer.GetDC(), pRect->left, pRect->top, pRect->right, pRect->bottom, pt.x * 2,
                pt.y * 2);
  }
  return S_OK;
}

HRESULT SRenderTarget_GDI::ClearRect(LPCRECT pRect, COLORREF cr) {
  if (pRect == nullptr) return E_INVALIDARG;
  // Only what can show is written.
  const SDibDirectWriter& writer = Writer();
  const RECT rc = writer.VisiblePart(*pRect);
  if (IsRectEmpty(&rc)) return S_OK;
  // The colour's own bytes reordered to B, G, R, A, not premultiplied.
  const DWORD pixel = (cr & 0xFF000000u) | ((cr & 0xFFu) << 16) | (cr & 0xFF00u) |
                      ((cr >> 16) & 0xFFu);
  if (writer.Fill(rc, pixel)) return S_OK;
  // Where Fill declines, the pixel is copied through the scratch surface; only that failing
  // reports E_OUTOFMEMORY.
  return SGdiAlphaLayer::CopySolid(dc_, scratch_, rc, pixel) ? S_OK : E_OUTOFMEMORY;
}

HRESULT SRenderTarget_GDI::InvertRect(LPCRECT pRect) {
  if (pRect == nullptr) return E_INVALIDARG;
  // InvertRect would invert the alpha bytes as well; saving them keeps the flip to colour.
  ScopedAlphaBackup keepAlpha(dc_, *pRect);
  return ::InvertRect(dc_, pRect) ? S_OK : E_UNEXPECTED;
}

HRESULT SRenderTarget_GDI::DrawEllipse(LPCRECT pRect) {
  if (pRect == nullptr) return E_INVALIDARG;
  if (!curPen_) return E_INVALIDARG;
  // Grown by half the pen's width for an outline centred on the edge, as in DrawRoundRect.
  SGdiAlphaLayer layer(dc_, scratch_, Writer(), Inflated(*pRect, PenWidth(curPen_) / 2),
                       PenAlpha(curPen_), true);
  if (layer.GetDC() != nullptr) {
    ScopedSelect nullBrush(layer.GetDC(), GetStockObject(NULL_BRUSH));
    ::Ellipse(layer.GetDC(), pRect->left, pRect->top, pRect->right, pRect->bottom);
  }
  return S_OK;
}

HRESULT SRenderTarget_GDI::FillEllipse(LPCRECT pRect) {
  if (pRect == nullptr) return E_INVALIDARG;
  SGdiAlphaLayer layer(dc_, scratch_, Writer(), *pRect, BrushAlpha(curBrush_), true);
  if (layer.GetDC() != nullptr) {
    ::Ellipse(layer.GetDC(), pRect->left, pRect->top, pRect->right, pRect->bottom);
  }
  return S_OK;
}

HRESULT SRenderTarget_GDI::FillSolidEllipse(LPCRECT pRect, COLORREF cr) {
  if (pRect == nullptr) return E_INVALIDARG;
  SGdiAlphaLayer layer(dc_, scratch_, Writer(), *pRect, GetAValue(cr), false);
  if (layer.GetDC() == nullptr) return S_OK;
  SolidFill fill(layer.GetDC(), cr);
  if (fill.Ready()) ::Ellipse(layer.GetDC(), pRect->left, pRect->top, pRect->right, pRect->bottom);
  return S_OK;
}

namespace {

// The two radial points of an arc of a rectangle, in single precision as GDI callers expect.
void ArcPoints(const RECT& rc, float startAngle, float sweepAngle, POINT* first, POINT* second) {
  // Angles are in degrees, clockwise on screen since y grows downward. first is the sweep's end
  // and second its start, so GDI's default counterclockwise arc from first to second covers the
  // sweep: start 0, sweep 90 on {0,0,100,100} gives first (50,100) and second (100,50).
  const float pi = 3.1415925025939941f;
  const float a1 = startAngle * pi / 180.0f;
  const float a2 = (startAngle + sweepAngle) * pi / 180.0f;
  const int cx = (rc.left + rc.right) / 2;
  const int cy = (rc.top + rc.bottom) / 2;
  const int rx = cx - rc.left;
  const int ry = cy - rc.top;
  // The casts truncate toward zero, so a point can fall a pixel short toward the centre.
  first->x = cx + static_cast<int>(std::cos(a2) * static_cast<float>(rx));
  first->y = cy + static_cast<int>(std::sin(a2) * static_cast<float>(ry));
  second->x = cx + static_cast<int>(std::cos(a1) * static_cast<float>(rx));
  second->y = cy + static_cast<int>(std::sin(a1) * static_cast<float>(ry));
}

}  // namespace

HRESULT SRenderTarget_GDI::DrawArc(LPCRECT pRect, float startAngle, float sweepAngle,
                                   BOOL useCenter) {
  if (pRect == nullptr) return E_INVALIDARG;
  if (!curPen_) return E_INVALIDARG;
  SGdiAlphaLayer layer(dc_, scratch_, Writer(), Inflated(*pRect, PenWidth(curPen_) / 2),
                       PenAlpha(curPen_), true);
  if (layer.GetDC() != nullptr) {
    ScopedSelect nullBrush(layer.GetDC(), GetStockObject(NULL_BRUSH));
    POINT p1;
    POINT p2;
    ArcPoints(*pRect, startAngle, sweepAngle, &p1, &p2);
    // With useCenter the arc is closed into a wedge through the centre; without it only the curve
    // is stroked.
    if (useCenter) {
      ::Pie(layer.GetDC(), pRect->left, pRect->top, pRect->right, pRect->bottom, p1.x, p1.y,
            p2.x, p2.y);
    } else {
      ::Arc(layer.GetDC(), pRect->left, pRect->top, pRect->right, pRect->bottom, p1.x, p1.y,
            p2.x, p2.y);
    }
  }
  return S_OK;
}

HRESULT SRenderTarget_GDI::FillArc(LPCRECT pRect, float startAngle, float sweepAngle) {
  if (pRect == nullptr) return E_INVALIDARG;
  SGdiAlphaLayer layer(dc_, scratch_, Writer(), *pRect, BrushAlpha(curBrush_), true);
  if (layer.GetDC() != nullptr) {
    ScopedSelect nullPen(layer.GetDC(), GetStockObject(NULL_PEN));
    POINT p1;
    POINT p2;
    ArcPoints(*pRect, startAngle, sweepAngle, &p1, &p2);
    ::Pie(layer.GetDC(), pRect->left, pRect->top, pRect->right, pRect->bottom, p1.x, p1.y,
          p2.x, p2.y);
  }
  return S_OK;
}

HRESULT SRenderTarget_GDI::DrawLines(LPPOINT pPt, size_t nCount) {
  if (pPt == nullptr || nCount == 0) return E_INVALIDARG;
  if (!curPen_) return E_INVALIDARG;
  RECT box = {100000, 100000, 0, 0};
  for (size_t i = 0; i < nCount; ++i) {
    if (pPt[i].x < box.left) box.left = pPt[i].x;
    if (pPt[i].y < box.top) box.top = pPt[i].y;
    if (pPt[i].x > box.right) box.right = pPt[i].x;
    if (pPt[i].y > box.bottom) box.bottom = pPt[i].y;
  }
  const int w = PenWidth(curPen_);
  // The layer spans the points' box one pixel out at the top-left and the pen's width out at the
  // bottom-right: points (10,10) and (30,20) with width 2 give {9,9,32,22}.
  const RECT rc = {box.left - 1, box.top - 1, box.right + w, box.bottom + w};
  SGdiAlphaLayer layer(dc_, scratch_, Writer(), rc, PenAlpha(curPen_), true);
  if (layer.GetDC() != nullptr) ::Polyline(layer.GetDC(), pPt, static_cast<int>(nCount));
  return S_OK;
}

HRESULT SRenderTarget_GDI::GradientFill(LPCRECT pRect, BOOL bVert, COLORREF crBegin,
                                        COLORREF crEnd, BYTE byAlpha) {
  if (pRect == nullptr) return E_INVALIDARG;
  TRIVERTEX v[2] = {};
  v[0].x = pRect->left;
  v[0].y = pRect->top;
  // TRIVERTEX channels are 16 bits wide: an 8-bit channel is shifted up, 0xFF becoming 0xFF00.
  v[0].Red = static_cast<COLOR16>(GetRValue(crBegin) << 8);
  v[0].Green = static_cast<COLOR16>(GetGValue(crBegin) << 8);
  v[0].Blue = static_cast<COLOR16>(GetBValue(crBegin) << 8);
  v[0].Alpha = 0xFF00;
  v[1].x = pRect->right;
  v[1].y = pRect->bottom;
  v[1].Red = static_cast<COLOR16>(GetRValue(crEnd) << 8);
  v[1].Green = static_cast<COLOR16>(GetGValue(crEnd) << 8);
  v[1].Blue = static_cast<COLOR16>(GetBValue(crEnd) << 8);
  v[1].Alpha = 0xFF00;
  // One rectangle from vertex 0 at the top-left to vertex 1 at the bottom-right; bVert runs the
  // colours top to bottom, otherwise left to right.
  GRADIENT_RECT gr = {0, 1};
  const ULONG mode = bVert ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H;
  // A fully opaque gradient goes straight into the context with opaque vertex alpha.
  if (byAlpha == 0xFF) {
    ::GradientFill(dc_, v, 2, &gr, 1, mode);
    return S_OK;
  }
  // The layer takes the pixels whose alpha GDI left at 0 as drawn: the vertices carry alpha 0
  // so that the gradient shows at byAlpha.
  v[0].Alpha = v[1].Alpha = 0;
  SGdiAlphaLayer layer(dc_, scratch_, Writer(), *pRect, byAlpha, false);
  if (layer.GetDC() != nullptr) ::GradientFill(layer.GetDC(), v, 2, &gr, 1, mode);
  return S_OK;
}

namespace {

// What DrawIconEx will cover of an icon and whether its colour bitmap carries an alpha
// channel of its own (any alpha byte not 0); icons without one make GDI write alpha 0.
struct IconShape {
  SIZE size = {0, 0};
  bool hasAlpha = false;
};

IconShape ShapeOf(const ICONINFO& info, int cx, int cy, UINT flags) {
  IconShape shape;
  BITMAP bm{};
  // The size comes from the colour bitmap, or from the mask for a monochrome icon.
  HBITMAP sizer = info.hbmColor != nullptr ? info.hbmColor : info.hbmMask;
  if (sizer != nullptr && GetObjectW(sizer, sizeof(bm), &bm) != 0) {
    shape.size.cx = bm.bmWidth;
    // A monochrome icon stacks its AND and XOR masks in one bitmap.
    shape.size.cy = info.hbmColor != nullptr ? bm.bmHeight : bm.bmHeight / 2;
  }
  // As DrawIconEx sizes it: DI_DEFAULTSIZE gives the system icon size, and a non-zero cx or cy
  // overrides either; with neither, the bitmap's own size stands.
  if (flags & DI_DEFAULTSIZE) {
    shape.size.cx = GetSystemMetrics(SM_CXICON);
    shape.size.cy = GetSystemMetrics(SM_CYICON);
  }
  if (cx != 0) shape.size.cx = cx;
  if (cy != 0) shape.size.cy = cy;
  // Only a 32-bit colour bitmap can carry alpha; anything else leaves hasAlpha false, so the
  // caller keeps the alpha bytes.
  if (info.hbmColor == nullptr || bm.bmBitsPixel != 32 || bm.bmWidth <= 0) return shape;
  const int height = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
  // Icons of up to 64 x 64 are read without an allocation.
  constexpr size_t kStackPixels = 64 * 64;
  DWORD stackPixels[kStackPixels];
  std::vector<DWORD> heapPixels;
  const size_t count = static_cast<size_t>(bm.bmWidth) * height;
  if (count > kStackPixels) heapPixels.resize(count);
  DWORD* px = count > kStackPixels ? heapPixels.data() : stackPixels;
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = bm.bmWidth;
  // A negative height asks GetDIBits for top-down rows; bmHeight may have either sign, hence the
  // absolute value above.
  bmi.bmiHeader.biHeight = -height;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  // GetDIBits needs a device context; the screen's is borrowed and released at once.
  HDC screen = ::GetDC(nullptr);
  const int rows = GetDIBits(screen, info.hbmColor, 0, height, px, &bmi, DIB_RGB_COLORS);
  if (screen != nullptr) ::ReleaseDC(nullptr, screen);
  // A partial read counts as no alpha channel.
  if (rows != height) return shape;
  // The scan stops at the first non-zero alpha byte.
  for (size_t i = 0; i < count && !shape.hasAlpha; ++i) shape.hasAlpha = (px[i] >> 24) != 0;
  return shape;
}

}  // namespace

HRESULT SRenderTarget_GDI::DrawIconEx(int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth,
                                      UINT diFlags) {
  if (hIcon == nullptr) return E_INVALIDARG;
  ICONINFO info{};
  if (!GetIconInfo(hIcon, &info)) return S_FALSE;
  const IconShape shape = ShapeOf(info, cxWidth, cyWidth, diFlags);
  // GetIconInfo hands over both bitmaps, which the caller must delete; they serve here only to
  // find the shape.
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
  BOOL drawn;
  {
    // Without an alpha channel, the covered area's alpha bytes are saved and then restored as the
    // scope closes, before the result is returned.
    std::optional<ScopedAlphaBackup> keepAlpha;
    if (!shape.hasAlpha) {
      const RECT rc = {xLeft, yTop, xLeft + shape.size.cx, yTop + shape.size.cy};
      keepAlpha.emplace(dc_, rc);
    }
    drawn = ::DrawIconEx(dc_, xLeft, yTop, hIcon, cxWidth, cyWidth, 0, nullptr, diFlags);
  }
  return drawn ? S_OK : S_FALSE;
}

HRESULT SRenderTarget_GDI::Blend1To1(HDC src, IBitmap* pBitmap, const RECT& dest,
                                     const RECT& source, BYTE byAlpha) {
  int xs = source.left;
  int ys = source.top;
  int xd = dest.left;
  int yd = dest.top;
  // Destination columns and rows that face no pixel of the bitmap stay untouched.
  if (xs < 0) {
    xd -= xs;
    xs = 0;
  }
  if (ys < 0) {
    yd -= ys;
    ys = 0;
  }
  const int right = std::min<int>(source.right, static_cast<int>(pBitmap->Width()));
  const int bottom = std::min<int>(source.bottom, static_cast<int>(pBitmap->Height()));
  // The drawn size is the smaller of what the destination and the bitmap leave: dest {0,0,50,50}
  // and source from x 10 on a 40-wide bitmap give w = min(50, 30) = 30.
  const int w = std::min<int>(dest.right - xd, right - xs);
  const int h = std::min<int>(dest.bottom - yd, bottom - ys);
  if (w <= 0 || h <= 0) return S_OK;
  const RECT cell = {xs, ys, xs + w, ys + h};
  const RECT out = {xd, yd, xd + w, yd + h};
  if (DrawCellDirect(src, pBitmap, cell, out, CellFit::kOneToOne, byAlpha)) return S_OK;
  // The blend uses each pixel's own alpha scaled by byAlpha, which takes premultiplied source
  // pixels.
  BLENDFUNCTION bf = {AC_SRC_OVER, 0, byAlpha, AC_SRC_ALPHA};
  return ::AlphaBlend(dc_, xd, yd, w, h, src, xs, ys, w, h, bf) ? S_OK : E_FAIL;
}

const ChannelMaps* SRenderTarget_GDI::BlendMapsOf(DWORD pixel) {
  // Maps are looked up by exact pixel; a miss makes them with UniformBlendMaps (null when that
  // fails) and keeps at most eight, dropping the oldest.
  for (const KnownMaps& known : blendMaps_) {
    if (known.pixel == pixel) return &known.maps;
  }
  KnownMaps made;
  made.pixel = pixel;
  if (!SGdiAlphaLayer::UniformBlendMaps(pixel, &made.maps)) return nullptr;
  constexpr size_t kKnownMaps = 8;
  if (blendMaps_.size() >= kKnownMaps) blendMaps_.erase(blendMaps_.begin());
  blendMaps_.push_back(made);
  return &blendMaps_.back().maps;
}

bool SRenderTarget_GDI::DrawCellDirect(HDC src, IBitmap* pBitmap, const RECT& cell,
                                       const RECT& out, CellFit fit, BYTE byAlpha) {
  // True only when the cell was drawn here; false sends the caller to AlphaBlend. Only
  // full-strength blends onto a non-empty area, with a writer offset, qualify.
  if (byAlpha != 0xFF || out.right <= out.left || out.bottom <= out.top) return false;
  const SDibDirectWriter& writer = Writer();
  POINT offset;
  if (!writer.Offset(&offset)) return false;
  const SBitmap_GDI::PixelSummary summary = BitmapOf(pBitmap)->Summarize(cell);
  if (summary.uniform) {
    const DWORD alpha = summary.pixel >> 24;
    // A clear premultiplied pixel leaves every pixel under it as it was.
    if (summary.pixel == 0) return true;
    // Premultiplied colour never exceeds its alpha; anything else is left to the blend.
    if ((summary.pixel & 0xFF) > alpha || ((summary.pixel >> 8) & 0xFF) > alpha ||
        ((summary.pixel >> 16) & 0xFF) > alpha) {
      return false;
    }
    const RECT visible = writer.VisiblePart(out);
    // An opaque uniform cell replaces the visible part outright; a translucent one, such as
    // 0x80404040 whose channels are all at most 0x80, blends through per-channel maps.
    if (alpha == 0xFF) return writer.Fill(visible, summary.pixel);
    const ChannelMaps* maps = BlendMapsOf(summary.pixel);
    return maps != nullptr && writer.Map(visible, *maps);
  }
  if (!summary.opaque) return false;
  // Opaque pixels blended at full strength replace what is under them.
  const int sw = cell.right - cell.left;
  const int sh = cell.bottom - cell.top;
  switch (fit) {
    case CellFit::kOneToOne:
      ::BitBlt(dc_, out.left, out.top, sw, sh, src, cell.left, cell.top, SRCCOPY);
      break;
    case CellFit::kStretch: {
      // The row-copying stretch is tried first, and SNearestStretch draws when it declines.
      if (!StretchOpaqueDirect(src, cell, out, writer.VisiblePart(out))) {
        SNearestStretch::Stretch(dc_, out, src, cell);
      }
      break;
    }
    case CellFit::kTile: {
      // Tiles start at out's top-left and repeat every sw by sh; the clip is narrowed to out for
      // the loop and put back by RestoreDC.
      const int saved = ::SaveDC(dc_);
      ::IntersectClipRect(dc_, out.left, out.top, out.right, out.bottom);
      for (int y = out.top; y < out.bottom; y += sh) {
        for (int x = out.left; x < out.right; x += sw) {
          ::BitBlt(dc_, x, y, sw, sh, src, cell.left, cell.top, SRCCOPY);
        }
      }
      ::RestoreDC(dc_, saved);
      break;
    }
  }
  return true;
}

bool SRenderTarget_GDI::StretchOpaqueDirect(HDC src, const RECT& cell, const RECT& out,
                                            const RECT& visible) {
  // Below this many pixels shown, or without rows to repeat, the one stretch costs as little.
  constexpr LONG kLeastPixels = 32 * 1024;
  const LONG width = out.right - out.left;
  const LONG height = out.bottom - out.top;
  const LONG shown = (visible.right - visible.left) * (visible.bottom - visible.top);
  // The rows span out's whole width, shown or not, at the cell's height: more than this many
  // pixels of them (a tall cell, a width beyond any screen) are left to the one stretch.
  constexpr long long kMostRowPixels = 1 << 20;
  const LONG cellHeight = cell.bottom - cell.top;
  // E.g. a 16-row cell stretched to 400 x 300 and fully shown: 120000 pixels shown, 300 rows
  // against 16, and 400 x 16 = 6400 row pixels, so it is taken.
  if (shown < kLeastPixels || height <= cellHeight ||
      static_cast<long long>(width) * cellHeight > kMostRowPixels) {
    return false;
  }
  const bool drawn =
      stretch_.Prepare(src, cell, width, height) &&
      Writer().CopyRows(visible, out, stretch_.Rows(), stretch_.Stride(), stretch_.RowOf(),
                        stretch_.RowStep());
  // The prepared rows are freed whether or not the copy succeeds; on failure the caller stretches
  // instead.
  stretch_.Free();
  return drawn;
}

HRESULT SRenderTarget_GDI::DrawBitmap(LPCRECT pRcDest, IBitmap* pBitmap, int xSrc, int ySrc,
                                      BYTE byAlpha) {
  if (pRcDest == nullptr || pBitmap == nullptr) return E_INVALIDARG;
  SourceDC src(srcDC_, pBitmap);
  if (src.Get() == nullptr) return E_FAIL;
  // The source runs from (xSrc, ySrc) to the bitmap's far edges, so Blend1To1 draws whatever of it
  // fits the destination.
  const RECT source = {xSrc, ySrc, static_cast<LONG>(pBitmap->Width()),
                       static_cast<LONG>(pBitmap->Height())};
  return Blend1To1(src.Get(), pBitmap, *pRcDest, source, byAlpha);
}

HRESULT SRenderTarget_GDI::DrawBitmapEx(LPCRECT pRcDest, IBitmap* pBitmap, LPCRECT pRcSrc,
                                        UINT expandMode, BYTE byAlpha) {
  if (pRcDest == nullptr || pBitmap == nullptr || pRcSrc == nullptr) return E_INVALIDARG;
  SourceDC src(srcDC_, pBitmap);
  if (src.Get() == nullptr) return E_FAIL;
  return DrawBitmapFrom(src.Get(), pBitmap, *pRcDest, *pRcSrc, expandMode, byAlpha);
}

HRESULT SRenderTarget_GDI::DrawBitmapFrom(HDC src, IBitmap* pBitmap, const RECT& dest,
                                          const RECT& source, UINT expandMode, BYTE byAlpha) {
  // Only the low word picks the mode: EM_NULL draws 1:1, EM_STRETCH scales, and any other value
  // tiles.
  const UINT mode = LOWORD(expandMode);
  if (mode == EM_NULL) return Blend1To1(src, pBitmap, dest, source, byAlpha);
  BLENDFUNCTION bf = {AC_SRC_OVER, 0, byAlpha, AC_SRC_ALPHA};
  const int sw = source.right - source.left;
  const int sh = source.bottom - source.top;
  // An empty source skips the direct path; the AlphaBlend fallback takes the source size as given.
  if (mode == EM_STRETCH) {
    if (sw > 0 && sh > 0 &&
        DrawCellDirect(src, pBitmap, source, dest, CellFit::kStretch, byAlpha)) {
      return S_OK;
    }
    ::AlphaBlend(dc_, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, src,
                 source.left, source.top, sw, sh, bf);
    return S_OK;
  }
  // Tiles of an empty source would never advance: nothing to draw.
  if (sw <= 0 || sh <= 0) return S_OK;
  if (DrawCellDirect(src, pBitmap, source, dest, CellFit::kTile, byAlpha)) return S_OK;
  // Tiles start at the destination's top-left and are clipped to it: a 16-wide source across 40
  // columns draws at x 0, 16 and 32, the last cut to 8 columns.
  const int saved = ::SaveDC(dc_);
  ::IntersectClipRect(dc_, dest.left, dest.top, dest.right, dest.bottom);
  for (int y = dest.top; y < dest.bottom; y += sh) {
    for (int x = dest.left; x < dest.right; x += sw) {
      ::AlphaBlend(dc_, x, y, sw, sh, src, source.left, source.top, sw, sh, bf);
    }
  }
  ::RestoreDC(dc_, saved);
  return S_OK;
}

namespace {

// Shrinks one axis of a nine-patch whose two margins exceed the destination's extent.
void FitMargins(LONG* x, LONG* u, LONG marginLow, LONG marginHigh, LONG extent) {
  // x holds this axis's four destination edges and u the source's: outer, inside each margin,
  // outer. The low margin has priority: margins 6 and 6 in an extent of 10 keep the low one whole
  // and cut the high one to its outer 4 pixels; a low margin of at least the extent shows only its
  // first extent pixels; a low margin beside a high one of at least the extent shows only the high
  // one's last extent pixels.
  if (marginLow + marginHigh <= extent) return;
  if (marginLow >= extent) {
    u[1] = u[2] = u[3] = u[0] + extent;
    x[1] = x[2] = x[3] = x[0] + extent;
  } else if (marginHigh < extent) {
    u[2] = u[3] - (extent - marginLow);
    x[2] = x[1];
  } else {
    u[0] = u[1] = u[2] = u[3] - extent;
    x[0] = x[1] = x[2] = x[3] - extent;
  }
}

}  // namespace

HRESULT SRenderTarget_GDI::DrawBitmap9Patch(LPCRECT pRcDest, IBitmap* pBitmap, LPCRECT pRcSrc,
                                            LPCRECT pRcSourMargin, UINT expandMode,
                                            BYTE byAlpha) {
  if (pRcDest == nullptr || pBitmap == nullptr || pRcSrc == nullptr || pRcSourMargin == nullptr) {
    return E_INVALIDARG;
  }
  const RECT& d = *pRcDest;
  const RECT& s = *pRcSrc;
  const RECT& m = *pRcSourMargin;
  // The margins must fit the source: checked wide, so that a huge one cannot wrap into place.
  auto fits = [](LONG lo, LONG hi, LONG marginLo, LONG marginHi) {
    return marginLo >= 0 && marginHi >= 0 &&
           static_cast<long long>(marginLo) + marginHi <= static_cast<long long>(hi) - lo;
  };
  if (!fits(s.left, s.right, m.left, m.right) || !fits(s.top, s.bottom, m.top, m.bottom)) {
    return S_FALSE;
  }
  // SaturatedSum clamps at the LONG limits rather than overflowing.
  LONG x[4] = {d.left, SaturatedSum(d.left, m.left), SaturatedSum(d.right, -m.right), d.right};
  LONG u[4] = {s.left, s.left + m.left, s.right - m.right, s.right};
  LONG y[4] = {d.top, SaturatedSum(d.top, m.top), SaturatedSum(d.bottom, -m.bottom), d.bottom};
  LONG v[4] = {s.top, s.top + m.top, s.bottom - m.bottom, s.bottom};
  FitMargins(x, u, m.left, m.right, d.right - d.left);
  FitMargins(y, v, m.top, m.bottom, d.bottom - d.top);
  // One source context serves all nine parts.
  SourceDC srcDC(srcDC_, pBitmap);
  if (srcDC.Get() == nullptr) return E_FAIL;
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      // Empty source parts, such as the edges of a zero margin, are skipped.
      if (u[i + 1] <= u[i] || v[j + 1] <= v[j]) continue;
      // Corners are drawn 1:1; edges and the centre follow expandMode, so they stretch or tile to
      // fill.
      const bool corner = (i != 1) && (j != 1);
      const RECT src = {u[i], v[j], u[i + 1], v[j + 1]};
      const RECT dst = {x[i], y[j], x[i + 1], y[j + 1]};
      DrawBitmapFrom(srcDC.Get(), pBitmap, dst, src,
                     corner ? static_cast<UINT>(EM_NULL) : expandMode, byAlpha);
    }
  }
  return S_OK;
}

HRESULT SRenderTarget_GDI::BitBlt(LPCRECT pRcDest, IRenderTarget* pRTSour, int xSrc, int ySrc,
                                  DWORD dwRop) {
  if (pRcDest == nullptr || pRTSour == nullptr) return E_INVALIDARG;
  // The source target lends its context, saving its newest push and forgetting its selections,
  // until ReleaseDC.
  HDC src = pRTSour->GetDC(0);
  {
    std::optional<ScopedAlphaBackup> keepAlpha;
    // SRCCOPY copies the alpha bytes along with the colour; other raster operations keep the
    // destination's alpha.
    if (dwRop != SRCCOPY) keepAlpha.emplace(dc_, *pRcDest);
    ::BitBlt(dc_, pRcDest->left, pRcDest->top, pRcDest->right - pRcDest->left,
             pRcDest->bottom - pRcDest->top, src, xSrc, ySrc, dwRop);
  }
  pRTSour->ReleaseDC(src);
  return S_OK;
}

HRESULT SRenderTarget_GDI::AlphaBlend(LPCRECT pRcDest, IRenderTarget* pRTSrc, LPCRECT pRcSrc,
                                      BYTE byAlpha) {
  if (pRcDest == nullptr || pRTSrc == nullptr || pRcSrc == nullptr) return E_INVALIDARG;
  HDC src = pRTSrc->GetDC(0);
  BLENDFUNCTION bf = {AC_SRC_OVER, 0, byAlpha, AC_SRC_ALPHA};
  // Unlike Blend1To1, nothing is clipped to the source's bounds, and the source is stretched when
  // the two sizes differ.
  const BOOL ok = ::AlphaBlend(dc_, pRcDest->left, pRcDest->top, pRcDest->right - pRcDest->left,
                               pRcDest->bottom - pRcDest->top, src, pRcSrc->left, pRcSrc->top,
                               pRcSrc->right - pRcSrc->left, pRcSrc->bottom - pRcSrc->top, bf);
  pRTSrc->ReleaseDC(src);
  return ok ? S_OK : E_FAIL;
}

IRenderObj* SRenderTarget_GDI::GetCurrentObject(int uType) {
  // Reports the records, which can differ from what a borrower of the context has selected.
  switch (uType) {
    case OT_PEN:
      return curPen_;
    case OT_BRUSH:
      return curBrush_;
    case OT_BITMAP:
      return curBmp_;
    case OT_FONT:
      return curFont_;
    default:
      return nullptr;
  }
}

HRESULT SRenderTarget_GDI::SelectDefaultObject(int objType, IRenderObj** pOldObj) {
  if (pOldObj != nullptr) *pOldObj = nullptr;
  IRenderObj* def = nullptr;
  switch (objType) {
    case OT_PEN:
      def = defPen_;
      break;
    case OT_BRUSH:
      def = defBrush_;
      break;
    case OT_BITMAP:
      def = defBmp_;
      break;
    case OT_FONT:
      def = defFont_;
      break;
    default:
      return E_INVALIDARG;
  }
  // A default that could not be made at construction is null here.
  if (def == nullptr) return E_INVALIDARG;
  // Already current: nothing changes, and S_FALSE says so.
  if (GetCurrentObject(objType) == def) return S_FALSE;
  return SelectObject(def, pOldObj);
}

HRESULT SRenderTarget_GDI::SelectObject(IRenderObj* pObj, IRenderObj** pOldObj) {
  if (pOldObj != nullptr) *pOldObj = nullptr;
  if (pObj == nullptr) return E_INVALIDARG;
  // previous keeps the old object alive across the reassignment; Detach hands that reference to
  // the caller, and without pOldObj it is released at return.
  RefPtrAssign<IRenderObj> previous;
  switch (pObj->ObjectType()) {
    case OT_PEN:
      previous = curPen_.Get();
      curPen_ = static_cast<IPen*>(pObj);
      break;
    case OT_BRUSH:
      previous = curBrush_.Get();
      curBrush_ = static_cast<IBrush*>(pObj);
      break;
    case OT_BITMAP:
      previous = curBmp_.Get();
      curBmp_ = static_cast<IBitmap*>(pObj);
      // Drawn into from now on: its pixels change behind its back.
      BitmapOf(pObj)->MarkSurface();
      writer_.Forget();
      break;
    case OT_FONT:
      previous = curFont_.Get();
      curFont_ = static_cast<IFont*>(pObj);
      break;
    // An object of another type changes nothing.
    default:
      return S_OK;
  }
  HGDIOBJ handle = SelectableHandle(pObj);
  // Bitmaps bypass the handle cache: each select of one goes to GDI.
  if (pObj->ObjectType() != OT_BITMAP) {
    SelectHandle(pObj->ObjectType(), handle);
  } else if (handle != nullptr) {
    ::SelectObject(dc_, handle);
  }
  if (pOldObj != nullptr) *pOldObj = previous.Detach();
  return S_OK;
}

void SRenderTarget_GDI::SelectHandle(int type, HGDIOBJ handle) {
  // selected_ caches the last handle this target put into the context for each type, so a repeated
  // pen or font select costs no GDI call; ForgetSelections clears it whenever the context may have
  // changed behind it. A null handle leaves the context's object as it is.
  if (handle == nullptr || handle == selected_[type]) return;
  ::SelectObject(dc_, handle);
  selected_[type] = handle;
}

void SRenderTarget_GDI::SelectTextColor(COLORREF color) {
  // Only the colour bits are compared: changing just the alpha, e.g. 0x80000000 to 0xFF000000,
  // makes no GDI call, while textColor_ keeps the alpha for the layers.
  if (colorSelected_ && ((color ^ dcTextColor_) & 0x00FFFFFF) == 0) return;
  ::SetTextColor(dc_, color & 0x00FFFFFF);
  dcTextColor_ = color & 0x00FFFFFF;
  colorSelected_ = true;
}

void SRenderTarget_GDI::ForgetSelections() {
  // Called after RestoreDC and on every lend; clearing textDefaults_ makes DrawTextDirect check
  // the text defaults again.
  for (HGDIOBJ& handle : selected_) handle = nullptr;
  colorSelected_ = false;
  textDefaults_ = false;
}

COLORREF SRenderTarget_GDI::SetTextColor(COLORREF color) {
  // The old colour is returned whole, alpha included.
  const COLORREF old = textColor_;
  textColor_ = color;
  SelectTextColor(color);
  return old;
}

HDC SRenderTarget_GDI::GetDC(UINT uFlag) {
  // Whatever the borrower changes, the pop of the newest push undoes.
  SaveWholeContext();
  getDCFlags_ = uFlag;
  // Whoever holds the device context may change its clip, mapping, bitmap or selections.
  ++lentDCs_;
  // lentDCs_ counts outstanding lends; while it is above 0, Writer captures the context at every
  // call.
  ForgetSelections();
  writer_.Forget();
  return dc_;
}

void SRenderTarget_GDI::ReleaseDC(HDC hdc) {
  // Only this target's own context is taken back. Selections stay forgotten, so the next select of
  // each object goes to GDI again.
  if (hdc != dc_) return;
  getDCFlags_ = 0;
  if (lentDCs_ > 0) --lentDCs_;
  writer_.Forget();
}

HRESULT SRenderTarget_GDI::SetTransform(const float matrix[6], float oldMatrix[6]) {
  writer_.Forget();
  if (matrix == nullptr) return E_INVALIDARG;
  // The old matrix is read before anything changes; a failed read leaves the transform alone.
  if (oldMatrix != nullptr && FAILED(GetTransform(oldMatrix))) return E_FAIL;
  // The newest push is upgraded to a full save, since a clip-only record could not undo the
  // transform.
  SaveWholeContext();
  const XFORM xf = {matrix[0], matrix[1], matrix[2], matrix[3], matrix[4], matrix[5]};
  return ::SetWorldTransform(dc_, &xf) ? S_OK : E_FAIL;
}

HRESULT SRenderTarget_GDI::GetTransform(float matrix[6]) const {
  if (matrix == nullptr) return E_INVALIDARG;
  XFORM xf{};
  if (!::GetWorldTransform(dc_, &xf)) return E_FAIL;
  // XFORM's eM11, eM12, eM21, eM22, eDx, eDy map to indices 0 through 5, the same order
  // SetTransform reads.
  matrix[0] = xf.eM11;
  matrix[1] = xf.eM12;
  matrix[2] = xf.eM21;
  matrix[3] = xf.eM22;
  matrix[4] = xf.eDx;
  matrix[5] = xf.eDy;
  return S_OK;
}

DWORD* SRenderTarget_GDI::PixelAt(int x, int y, size_t* index) {
  if (!curBmp_) return nullptr;
  // x and y are in the caller's coordinates, moved by origin_ into surface pixels: (3,4) at origin
  // (10,20) reaches pixel (13,24), index 24 x width + 13. A non-null result must be unlocked by
  // the caller.
  x += origin_.x;
  y += origin_.y;
  const int width = static_cast<int>(curBmp_->Width());
  const int height = static_cast<int>(curBmp_->Height());
  if (x < 0 || y < 0 || x >= width || y >= height) return nullptr;
  auto* bits = static_cast<DWORD*>(curBmp_->LockPixelBits());
  if (bits == nullptr) return nullptr;
  *index = static_cast<size_t>(y) * width + x;
  return bits;
}

COLORREF SRenderTarget_GDI::GetPixel(int x, int y) {
  // Pending GDI drawing has to land before the pixel is read.
  GdiFlush();
  size_t index = 0;
  DWORD* bits = PixelAt(x, y, &index);
  if (bits == nullptr) return kOutside;
  // The stored 32-bit value is returned as it is, not reordered into a COLORREF's byte order.
  const COLORREF value = bits[index];
  curBmp_->UnlockPixelBits(bits);
  return value;
}

COLORREF SRenderTarget_GDI::SetPixel(int x, int y, COLORREF cr) {
  GdiFlush();
  size_t index = 0;
  DWORD* bits = PixelAt(x, y, &index);
  if (bits == nullptr) return kOutside;
  const COLORREF old = bits[index];
  // cr is stored as given, likewise without reordering or premultiplying.
  bits[index] = cr;
  curBmp_->UnlockPixelBits(bits);
  return old;
}

}  // namespace SWUI
