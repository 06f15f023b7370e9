/*
 * Builds bitmaps whose pixels are made only when first needed. Each maker wraps the pixel work in
 * an IBitmapSource and gives it, with a known width and height, to a new bitmap through
 * InitDeferred. The work can come from a function, from PNG bytes whose size is read from their
 * header, or from an existing image to be scaled later. Bytes without a PNG header are decoded at
 * once instead.
 */
#include "res.mgr/SDeferredBitmap.h"

#include <cstring>
#include <memory>

#include "IBitmapSource.h"
#include "IRenderFactory.h"
#include "SEncodedImageSource.h"
#include "base/SAutoRefPtr.h"
#include "base/TObjRefImpl.h"
#include "res.mgr/SResImageLoaders.h"

namespace SWUI {

namespace {

// Adapts any callable to IBitmapSource so that NewDeferredBitmap can defer arbitrary pixel work.
class FunctionSource : public TObjRefImpl<IBitmapSource> {
 public:
  explicit FunctionSource(std::function<HRESULT(IBitmap*)> make) : make_(std::move(make)) {}
  HRESULT MakePixels(IBitmap* pBitmap) override { return make_(pBitmap); }

 private:
  std::function<HRESULT(IBitmap*)> make_;
};

// A new bitmap of the factory whose pixels source makes; one reference, or null.
IBitmap* DeferredBitmapOf(IRenderFactory* factory, int width, int height,
                          IBitmapSource* source) {
  IBitmap* bitmap = nullptr;
  if (factory == nullptr || width <= 0 || height <= 0 || !factory->CreateBitmap(&bitmap) ||
      bitmap == nullptr) {
    return nullptr;
  }
  if (FAILED(bitmap->InitDeferred(width, height, source))) {
    bitmap->Release();
    return nullptr;
  }
  return bitmap;
}

DWORD BigEndian(const BYTE* p) {
  return static_cast<DWORD>(p[0]) << 24 | static_cast<DWORD>(p[1]) << 16 |
         static_cast<DWORD>(p[2]) << 8 | p[3];
}

}  // namespace

IBitmap* NewDeferredBitmap(IRenderFactory* factory, int width, int height,
                           std::function<HRESULT(IBitmap*)> make) {
  SAutoRefPtr<IBitmapSource> source;
  source.Attach(new FunctionSource(std::move(make)));
  return DeferredBitmapOf(factory, width, height, source);
}

bool PeekPngSize(const void* data, size_t size, SIZE* out) {
  static const BYTE kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  const auto* p = static_cast<const BYTE*>(data);
  // The 24 bytes cover the 8-byte signature, the IHDR chunk's 4-byte length and 4-byte type, and
  // the width and height fields at offsets 16 and 20.
  if (p == nullptr || size < 24 || memcmp(p, kSignature, 8) != 0 ||
      memcmp(p + 12, "IHDR", 4) != 0) {
    return false;
  }
  const DWORD width = BigEndian(p + 16);
  const DWORD height = BigEndian(p + 20);
  // Zero sizes and sizes above the LONG maximum are refused, so the casts below stay positive.
  if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return false;
  out->cx = static_cast<LONG>(width);
  out->cy = static_cast<LONG>(height);
  return true;
}

IBitmap* DeferredImageFromBytes(IRenderFactory* factory, std::vector<BYTE> bytes) {
  SIZE size;
  // Without a readable PNG header the size is unknown, so the image is loaded at once.
  if (!PeekPngSize(bytes.data(), bytes.size(), &size)) {
    return LoadBitmapFromMemory(factory, bytes.data(), bytes.size());
  }
  SAutoRefPtr<IBitmapSource> source;
  source.Attach(new SEncodedImageSource(std::move(bytes)));
  return DeferredBitmapOf(factory, size.cx, size.cy, source);
}

IBitmap* DeferredResample(IBitmap* image, int width, int height) {
  if (image == nullptr) return nullptr;
  // The lambda captures from, a reference-holding pointer, so the source image is still reachable
  // when the scaling runs.
  SAutoRefPtr<IBitmap> from(image);
  return NewDeferredBitmap(image->GetRenderFactory(), width, height, [from](IBitmap* bitmap) {
    IBitmap* made = nullptr;
    // Scales to the deferred bitmap's own size, then copies the result's pixels in. After this
    // point holder releases the scaled copy on every return path.
    if (FAILED(from->Scale(&made, static_cast<int>(bitmap->Width()),
                           static_cast<int>(bitmap->Height()), kHigh_FilterLevel)) ||
        made == nullptr) {
      return E_FAIL;
    }
    SAutoRefPtr<IBitmap> holder;
    holder.Attach(made);
    return bitmap->Init(static_cast<int>(made->Width()), static_cast<int>(made->Height()),
                        made->GetPixelBits());
  });
}

}  // namespace SWUI
