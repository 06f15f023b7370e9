/*
 * Creates bitmaps and decoded images from memory or a file through a render factory, by default
 * the application's. Each loader first makes an empty object from the factory and then loads into
 * it. The object keeps its reference and is returned only when the load gave an image; otherwise
 * it is released and null is returned.
 */
#include "res.mgr/SResImageLoaders.h"

#include "IBitmap.h"
#include "IImgDecoderFactory.h"
#include "IImgX.h"
#include "IRenderFactory.h"
#include "core/SApplication.h"

namespace SWUI {

namespace {

IBitmap* NewBitmap(IRenderFactory* factory) {
  IBitmap* bitmap = nullptr;
  if (factory == nullptr || !factory->CreateBitmap(&bitmap)) return nullptr;
  return bitmap;
}

IImgX* NewImgX(IRenderFactory* factory) {
  if (factory == nullptr) return nullptr;
  IImgDecoderFactory* decoders = factory->GetImgDecoderFactory();
  IImgX* img = nullptr;
  if (decoders == nullptr || !decoders->CreateImgX(&img)) return nullptr;
  return img;
}

// A decoder that finds no frame answers S_FALSE: that is no image either, so only S_OK keeps
// the bitmap.
IBitmap* KeepIfLoaded(IBitmap* bitmap, HRESULT hr) {
  if (hr == S_OK) return bitmap;
  bitmap->Release();
  return nullptr;
}

// A frame count of zero or less means the decode failed.
IImgX* KeepIfFrames(IImgX* img, int frames) {
  if (frames > 0) return img;
  img->Release();
  return nullptr;
}

}  // namespace

IRenderFactory* CurrentRenderFactory() {
  SApplication* app = SApplication::getSingletonPtr();
  // Null when no application exists, and then every loader that uses the default factory answers
  // null.
  return app != nullptr ? app->GetRenderFactory() : nullptr;
}

IBitmap* LoadBitmapFromMemory(IRenderFactory* factory, const void* data, size_t size) {
  // Empty input is refused before any object is created.
  if (data == nullptr || size == 0) return nullptr;
  IBitmap* bitmap = NewBitmap(factory);
  if (bitmap == nullptr) return nullptr;
  return KeepIfLoaded(bitmap, bitmap->LoadFromMemory(static_cast<const BYTE*>(data), size));
}

IImgX* LoadImgXFromMemory(IRenderFactory* factory, const void* data, size_t size) {
  if (data == nullptr || size == 0) return nullptr;
  IImgX* img = NewImgX(factory);
  if (img == nullptr) return nullptr;
  return KeepIfFrames(img, img->LoadFromMemory(const_cast<void*>(data), size));
}

IBitmap* LoadBitmapFromMemory(const void* data, size_t size) {
  return LoadBitmapFromMemory(CurrentRenderFactory(), data, size);
}

IImgX* LoadImgXFromMemory(const void* data, size_t size) {
  return LoadImgXFromMemory(CurrentRenderFactory(), data, size);
}

IBitmap* LoadBitmapFromFile(LPCWSTR path) {
  // A null or empty path gives null without touching the factory.
  if (path == nullptr || *path == 0) return nullptr;
  IBitmap* bitmap = NewBitmap(CurrentRenderFactory());
  if (bitmap == nullptr) return nullptr;
  return KeepIfLoaded(bitmap, bitmap->LoadFromFile(path));
}

}  // namespace SWUI
