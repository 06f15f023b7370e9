// Images decoded on worker threads ahead of their first drawing, while the UI thread goes on
// (building a window, say): each source is prepared (IBitmapSource::Prepare) in the order
// given, with the decoder given. A drawing that comes first decodes for itself and the
// workers skip that image; one that comes while its decode runs waits for it, and one whose
// decode failed or threw decodes for itself. The bitmaps themselves stay the UI thread's: the
// workers touch only the sources.
#pragma once
#include <windows.h>

#include <vector>

#include "IBitmapSource.h"
#include "IImgDecoderFactory.h"
#include "base/SAutoRefPtr.h"

namespace SWUI {

class SDecodeAhead {
 public:
  // Starts up to `threads` workers (fewer when the system makes fewer: with none, every image
  // is decoded when first drawn, as without this object).
  SDecodeAhead(std::vector<SAutoRefPtr<IBitmapSource>> sources, IImgDecoderFactory* decoders,
               int threads);
  // Stops the workers after the image each is decoding, and waits for them.
  ~SDecodeAhead();
  SDecodeAhead(const SDecodeAhead&) = delete;
  SDecodeAhead& operator=(const SDecodeAhead&) = delete;

  // Waits up to timeoutMs for the workers to end (each when no source is left, or at once
  // after a decode that threw); true when they have.
  bool Wait(DWORD timeoutMs);
  size_t Workers() const { return threads_.size(); }

 private:
  static unsigned __stdcall WorkerBody(void* self);
  void Work();

  std::vector<SAutoRefPtr<IBitmapSource>> sources_;
  SAutoRefPtr<IImgDecoderFactory> decoders_;
  // The next source to take, and whether the workers are to stop.
  volatile LONG next_ = 0;
  volatile LONG stop_ = 0;
  std::vector<HANDLE> threads_;
};

}  // namespace SWUI
