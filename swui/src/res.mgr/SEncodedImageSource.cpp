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
    // What the bitmap's own load does with a decode: the first frame, or nothing.
    hr = frames_ > 0 ? pBitmap->InitFromFrame(decoded_->GetFrame(0)) : S_FALSE;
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
  IImgX* img = nullptr;
  if (!pDecoders->CreateImgX(&img) || img == nullptr) return;
  decoded_.Attach(img);
  frames_ = decoded_->LoadFromMemory(bytes_.data(), bytes_.size());
  std::vector<BYTE>().swap(bytes_);
}

}  // namespace SWUI
