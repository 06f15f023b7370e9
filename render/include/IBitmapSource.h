// Where the pixels of a deferred bitmap come from (IBitmap::InitDeferred): asked once, when
// the bitmap's pixels are first read or drawn, and never when only its size is asked. Counted
// (interlocked): the bitmap holds one reference until the pixels are made.
#pragma once
#include <windows.h>

#include "base/IObjRef.h"

namespace SWUI {

struct IBitmap;
struct IImgDecoderFactory;

struct IBitmapSource : IObjRef {
  // Gives pBitmap its pixels (Init, InitFromFrame or a load); a source that fails leaves the
  // bitmap empty (0 x 0). Called on the bitmap's thread.
  virtual HRESULT MakePixels(IBitmap* pBitmap) = 0;
  // Does ahead, on any thread, the part of MakePixels that needs no bitmap (a decode through
  // pDecoders), so that MakePixels finds it done, or waits for it while it runs, and gives the
  // pixels it would have made itself. Does nothing once MakePixels has run, and nothing for a
  // source without such a part (the default). One that fails, or throws (std::bad_alloc),
  // leaves the source as if never prepared: MakePixels then does the whole of it.
  virtual void Prepare(IImgDecoderFactory* pDecoders) { (void)pDecoders; }

 protected:
  ~IBitmapSource() = default;
};

}  // namespace SWUI
