/*
 * Implements the shared parts of a resource provider on top of Read, Size, LoadHandle and
 * ImageFactory, which a derived provider supplies. Icon, bitmap and cursor loads all go through
 * LoadHandle with a Windows image type. Images are read as bytes and turned into deferred bitmaps.
 * Raw copies check the size both before and after reading.
 */
#include "res.mgr/SResProviderBase.h"

#include <cstring>
#include <utility>

#include "res.mgr/SDeferredBitmap.h"
#include "res.mgr/SResImageLoaders.h"

namespace SWUI {

LPCWSTR SResProviderBase::TypeOf(UINT imageType) {
  switch (imageType) {
    case IMAGE_ICON:
      return L"ICON";
    case IMAGE_CURSOR:
      return L"CURSOR";
    default:
      return L"BITMAP";
  }
}

HICON SResProviderBase::LoadIcon(LPCWSTR name, int cx, int cy) {
  return static_cast<HICON>(LoadHandle(IMAGE_ICON, name, cx, cy));
}

HBITMAP SResProviderBase::LoadBitmap(LPCWSTR name) {
  return static_cast<HBITMAP>(LoadHandle(IMAGE_BITMAP, name, 0, 0));
}

HCURSOR SResProviderBase::LoadCursor(LPCWSTR name) {
  return static_cast<HCURSOR>(LoadHandle(IMAGE_CURSOR, name, 0, 0));
}

IRenderFactory* SResProviderBase::Factory() const {
  IRenderFactory* own = ImageFactory();
  // A provider without its own factory uses the application's.
  return own != nullptr ? own : CurrentRenderFactory();
}

IBitmap* SResProviderBase::LoadImage(LPCWSTR type, LPCWSTR name) {
  std::vector<BYTE> bytes;
  IRenderFactory* factory = Factory();
  if (factory == nullptr || !Read(type, name, &bytes) || bytes.empty()) return nullptr;
  return DeferredImageFromBytes(factory, std::move(bytes));
}

IImgX* SResProviderBase::LoadImgX(LPCWSTR type, LPCWSTR name) {
  std::vector<BYTE> bytes;
  if (!Read(type, name, &bytes)) return nullptr;
  return LoadImgXFromMemory(Factory(), bytes.data(), bytes.size());
}

BOOL SResProviderBase::GetRawBuffer(LPCWSTR type, LPCWSTR name, LPVOID buf, size_t size) {
  std::vector<BYTE> bytes;
  // When the stored size already exceeds the buffer, nothing is read and the call fails with
  // ERROR_INSUFFICIENT_BUFFER.
  const bool fits = Size(type, name) <= size;
  if (fits && !Read(type, name, &bytes)) return FALSE;
  // Checked again once read: a file may have grown in between.
  if (!fits || bytes.size() > size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  // An empty resource succeeds without touching buf, even when buf is null.
  if (bytes.empty()) return TRUE;
  if (buf == nullptr) return FALSE;
  memcpy(buf, bytes.data(), bytes.size());
  return TRUE;
}

}  // namespace SWUI
