// What the resource providers share: an image, a decoded image and the raw bytes of a resource
// are its bytes read whole; an icon, a bitmap and a cursor are one kind of load, as LoadImageW
// has it. A provider says how large a resource is, how to read it, how to load such a handle
// and whether it has a resource.
#pragma once
#include <windows.h>

#include <vector>

#include "base/TObjRefImpl.h"
#include "res.mgr/IResProvider.h"

namespace SWUI {

struct IRenderFactory;

class SResProviderBase : public TObjRefImpl<IResProvider> {
 public:
  HICON LoadIcon(LPCWSTR name, int cx, int cy) override;
  HBITMAP LoadBitmap(LPCWSTR name) override;
  HCURSOR LoadCursor(LPCWSTR name) override;
  // A PNG decoded when first drawn, any other kind at once.
  IBitmap* LoadImage(LPCWSTR type, LPCWSTR name) override;
  IImgX* LoadImgX(LPCWSTR type, LPCWSTR name) override;
  size_t GetRawBufferSize(LPCWSTR type, LPCWSTR name) override { return Size(type, name); }
  // A resource larger than the buffer is refused before it is read.
  BOOL GetRawBuffer(LPCWSTR type, LPCWSTR name, LPVOID buf, size_t size) override;

 protected:
  // The resource type of IMAGE_ICON, IMAGE_BITMAP and IMAGE_CURSOR: "ICON", "BITMAP", "CURSOR".
  static LPCWSTR TypeOf(UINT imageType);

  // An icon (at cx x cy; 0 for the others), a bitmap or a cursor by its IMAGE_ kind; null when
  // there is none.
  virtual HANDLE LoadHandle(UINT imageType, LPCWSTR name, int cx, int cy) = 0;
  // The resource's size in bytes; 0 when it is absent.
  virtual size_t Size(LPCWSTR type, LPCWSTR name) const = 0;
  // The resource's bytes, whole; false when it is absent or cannot be read.
  virtual bool Read(LPCWSTR type, LPCWSTR name, std::vector<BYTE>* bytes) const = 0;
  // The render factory the provider's images are made with; null: the running application's.
  virtual IRenderFactory* ImageFactory() const { return nullptr; }

 private:
  IRenderFactory* Factory() const;
};

}  // namespace SWUI
