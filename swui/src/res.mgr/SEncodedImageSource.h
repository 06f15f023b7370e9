// The pixels of an encoded image (a PNG's bytes) for a deferred bitmap: decoded by the bitmap's
// own decoder when the bitmap first needs them, or ahead of that on another thread (Prepare)
// by the decoder given there. Whichever comes first decodes; the first drawing waits for a
// decode that runs and takes its frame, so the pixels are those of a decode at the drawing.
#pragma once
#include <windows.h>

#include <vector>

#include "IBitmapSource.h"
#include "IImgX.h"
#include "base/SAutoRefPtr.h"
#include "base/TObjRefImpl.h"
#include "core/SCriticalSection.h"

namespace SWUI {

class SEncodedImageSource : public TObjRefImpl<IBitmapSource> {
 public:
  explicit SEncodedImageSource(std::vector<BYTE> bytes);

  // S_OK with the first frame's pixels, else E_FAIL (the bitmap is then left empty).
  HRESULT MakePixels(IBitmap* pBitmap) override;
  // Nothing when a decoder cannot be made or the decode fails or throws: MakePixels then
  // decodes as if never prepared.
  void Prepare(IImgDecoderFactory* pDecoders) override;

 private:
  // Held through a decode and through MakePixels.
  SCriticalSection lock_;
  // Until the image is decoded.
  std::vector<BYTE> bytes_;
  // A decode done ahead that gave frames, until MakePixels takes it.
  SAutoRefPtr<IImgX> decoded_;
  bool made_ = false;
};

}  // namespace SWUI
