#include "SEncodedImageSource.h"

#include <utility>

#include "IBitmap.h"
#include "IImgDecoderFactory.h"
#include "core/SAutoLock.h"

namespace SWUI {

SEncodedImageSource::SEncodedImageSource(std::vector<BYTE> bytes) : bytes_(std::move(bytes)) {}

HRESULT SEncodedImageSource::MakePixels(IBitmap* pBitmap) {
  SAutoLock lock(lock_);
  HRESULT hr;
  if (decoded_ != nullptr) {
    // What the bitmap's own load does with a decode that has frames: the first.
    hr = pBitmap->InitFromFrame(decoded_->GetFrame(0));
    decoded_ = nullptr;
  } else {
    hr = pBitmap->LoadFromMemory(bytes_.data(), bytes_.size());
  }
  made_ = true;
  // The encoded bytes are not needed again.
  std::vector<BYTE>().swap(bytes_);
  return hr == S_OK ? S_OK : E_FAIL;
}

void SEncodedImageSource::Prepare(IImgDecoderFactory* pDecoders) {
  SAutoLock lock(lock_);
  if (made_ || decoded_ != nullptr || pDecoders == nullptr) return;
  IImgX* raw = nullptr;
  if (!pDecoders->CreateImgX(&raw) || raw == nullptr) return;
  SAutoRefPtr<IImgX> img;
  img.Attach(raw);
  const int frames = img->LoadFromMemory(bytes_.data(), bytes_.size());
  // A decode that fails here may have failed for want of memory or of GDI+ on this thread, not
  // for the bytes: they stay, and the drawing decodes them as if never prepared. Damaged bytes
  // fail there too, once more, and the bitmap ends empty.
  if (frames <= 0) return;
  decoded_ = img;
  std::vector<BYTE>().swap(bytes_);
}

}  // namespace SWUI
