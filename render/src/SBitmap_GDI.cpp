/*
 * Keeps a bitmap's pixels in a 32-bit top-down DIB section. Init, InitFromFrame and the loaders
 * each call Free, then CreateDIB32, then set the section, its bits and its size together.
 * InitDeferred records only a size and a source, and MakePixelsNow asks that source for the pixels
 * on the first access. The pixel accessors pass through MakeDeferred and GdiFlush, so readers see
 * finished drawing. Summarize answers per-rectangle opacity and uniformity, keeping its answers in
 * summaries_ until LockPixelBits or Free clears them.
 */
#include "SBitmap_GDI.h"

#include <cstdint>
#include <cstring>

#include "IImgDecoderFactory.h"
#include "IRenderFactory.h"
#include "RefPtrAssign.h"

namespace SWUI {

SBitmap_GDI::SBitmap_GDI(IRenderFactory* pRenderFactory) : SBitmapBase_GDI(pRenderFactory) {}

SBitmap_GDI::~SBitmap_GDI() { Free(); }

namespace {

// Rectangles whose summary a bitmap remembers: the cells and nine-patch parts of a skin image.
constexpr size_t kSummaries = 32;

}  // namespace

// Returns the bitmap to its empty state. It also drops a pending source and the remembered
// summaries, which described pixels that are gone.
void SBitmap_GDI::Free() {
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
  bitmap_ = nullptr;
  bits_ = nullptr;
  width_ = height_ = 0;
  source_ = nullptr;
  summaries_.clear();
}

HRESULT SBitmap_GDI::InitDeferred(int nWid, int nHei, IBitmapSource* pSource) {
  Free();
  // Free has already run, so a rejected call leaves the bitmap empty rather than keeping an
  // earlier section.
  if (pSource == nullptr || nWid <= 0 || nHei <= 0) return E_INVALIDARG;
  width_ = nWid;
  height_ = nHei;
  source_ = pSource;
  return S_OK;
}

void SBitmap_GDI::MakePixelsNow() const {
  // The source is moved into a local reference and source_ is cleared before MakePixels runs. An
  // initialiser called on self inside MakePixels (its Free clears source_) cannot drop the source
  // mid-call, and a re-entering MakeDeferred finds nothing pending.
  RefPtrAssign<IBitmapSource> source = source_;
  source_ = nullptr;
  // The pixels are made from const accessors such as GetPixelBits; the section fields themselves
  // are not mutable.
  auto* self = const_cast<SBitmap_GDI*>(this);
  // Whatever the source does, the bitmap ends with pixels or empty, never with a size alone.
  if (FAILED(source->MakePixels(self)) || bitmap_ == nullptr) self->Free();
}

SBitmap_GDI::PixelSummary SBitmap_GDI::Summarize(const RECT& rc) const {
  // Both flags false is the "neither" answer given to surfaces and to rectangles that are empty or
  // reach outside the bitmap.
  PixelSummary none = {false, false, 0};
  if (surface_ || rc.left < 0 || rc.top < 0 || rc.right > width_ || rc.bottom > height_ ||
      rc.left >= rc.right || rc.top >= rc.bottom) {
    return none;
  }
  // Only an exact rectangle match reuses an answer; an overlapping rectangle is computed afresh.
  for (const Summary& known : summaries_) {
    if (EqualRect(&known.rc, &rc)) return known.summary;
  }
  // This may make a deferred bitmap's pixels; a bitmap that is still empty afterwards answers
  // neither.
  const auto* px = static_cast<const DWORD*>(GetPixelBits());
  if (px == nullptr) return none;
  // Row-major index: with width_ 10, rc.top 2 and rc.left 3 the first pixel is px[23].
  const DWORD first = px[static_cast<size_t>(rc.top) * width_ + rc.left];
  PixelSummary summary = {true, true, first};
  // Rows stop once both flags are false, since nothing further can change the answer.
  for (LONG y = rc.top; y < rc.bottom && (summary.opaque || summary.uniform); ++y) {
    const DWORD* row = px + static_cast<size_t>(y) * width_;
    for (LONG x = rc.left; x < rc.right; ++x) {
      if ((row[x] >> 24) != 0xFF) summary.opaque = false;
      if (row[x] != first) summary.uniform = false;
    }
  }
  // At 32 remembered rectangles the oldest is dropped first.
  if (summaries_.size() >= kSummaries) summaries_.erase(summaries_.begin());
  summaries_.push_back(Summary{rc, summary});
  return summary;
}

HBITMAP SBitmap_GDI::CreateDIB32(int nWid, int nHei, void** ppBits) {
  *ppBits = nullptr;
  if (nWid <= 0 || nHei <= 0) return nullptr;
  // Caps the section at 0x7FFFFFFF bytes: 32768 x 16384 x 4 = 2147483648 is one byte too many and
  // gives null.
  if (static_cast<uint64_t>(nWid) * static_cast<uint64_t>(nHei) * 4 > 0x7FFFFFFFu) return nullptr;
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = nWid;
  // A negative height makes the section top-down: row 0 comes first in memory, which every pixel
  // index here assumes.
  bmi.bmiHeader.biHeight = -nHei;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  HDC screen = ::GetDC(nullptr);
  HBITMAP bmp = CreateDIBSection(screen, &bmi, DIB_RGB_COLORS, ppBits, nullptr, 0);
  if (screen != nullptr) ::ReleaseDC(nullptr, screen);
  // A section without a bits pointer is useless to callers that write pixels, so it is deleted.
  if (bmp != nullptr && *ppBits == nullptr) {
    DeleteObject(bmp);
    bmp = nullptr;
  }
  return bmp;
}

void* SBitmap_GDI::LockPixelBits() {
  MakeDeferred();
  // Pending GDI drawing must reach the bits before the caller reads or writes them.
  GdiFlush();
  // Whoever holds the bits may write them.
  summaries_.clear();
  return bits_;
}

const void* SBitmap_GDI::GetPixelBits() const {
  MakeDeferred();
  GdiFlush();
  return bits_;
}

HRESULT SBitmap_GDI::Init(int nWid, int nHei, const void* pBits) {
  Free();
  void* bits = nullptr;
  HBITMAP bmp = CreateDIB32(nWid, nHei, &bits);
  if (bmp == nullptr) return E_OUTOFMEMORY;
  // A section's memory comes zeroed from the system, like all memory it commits: writing the
  // zeros again would touch every page of a window-sized surface that may never be drawn.
  if (pBits != nullptr) memcpy(bits, pBits, static_cast<size_t>(nWid) * nHei * 4);
  bitmap_ = bmp;
  bits_ = bits;
  width_ = nWid;
  height_ = nHei;
  return S_OK;
}

HRESULT SBitmap_GDI::InitFromFrame(IImgFrame* pImgFrame) {
  if (pImgFrame == nullptr) return E_INVALIDARG;
  UINT wid = 0;
  UINT hei = 0;
  if (!pImgFrame->GetSize(&wid, &hei)) wid = hei = 0;
  // Larger values would turn negative in the int cast below.
  if (wid > 0x7FFFFFFFu || hei > 0x7FFFFFFFu) return E_OUTOFMEMORY;
  HRESULT hr = Init(static_cast<int>(wid), static_cast<int>(hei), nullptr);
  if (FAILED(hr)) return hr;
  // Rows are packed tightly: a frame 100 wide copies 400 bytes a row into a 400 x hei buffer. On
  // failure the zeroed section of that size stays.
  if (!pImgFrame->CopyPixels(nullptr, wid * 4, wid * 4 * hei, static_cast<BYTE*>(bits_))) {
    return E_FAIL;
  }
  return S_OK;
}

HRESULT SBitmap_GDI::LoadImage(LPCWSTR pszFileName, const BYTE* pBuf, size_t szLen) {
  IImgDecoderFactory* decoders = factory_ != nullptr ? factory_->GetImgDecoderFactory() : nullptr;
  if (decoders == nullptr) return E_FAIL;
  IImgX* raw = nullptr;
  if (!decoders->CreateImgX(&raw) || raw == nullptr) return E_OUTOFMEMORY;
  RefPtrAssign<IImgX> img;
  img.Attach(raw);
  // A buffer, when given, wins over the file name.
  const int frames = pBuf != nullptr ? img->LoadFromMemory(const_cast<BYTE*>(pBuf), szLen)
                                     : img->LoadFromFileW(pszFileName);
  // Returns before any Free, so when nothing decodes the bitmap keeps whatever it held.
  if (frames <= 0) return S_FALSE;
  // Only the first frame is used.
  return InitFromFrame(img->GetFrame(0));
}

HRESULT SBitmap_GDI::LoadFromFile(LPCWSTR pszFileName) {
  if (pszFileName == nullptr) return E_INVALIDARG;
  return LoadImage(pszFileName, nullptr, 0);
}

HRESULT SBitmap_GDI::LoadFromMemory(const BYTE* pBuf, size_t szLen) {
  // An empty buffer answers S_FALSE, unlike a null file name, which answers E_INVALIDARG.
  if (pBuf == nullptr || szLen == 0) return S_FALSE;
  return LoadImage(nullptr, pBuf, szLen);
}

}  // namespace SWUI
