#include "res.mgr/SDecodeAhead.h"

#include <process.h>

#include <utility>

namespace SWUI {

SDecodeAhead::SDecodeAhead(std::vector<SAutoRefPtr<IBitmapSource>> sources,
                           IImgDecoderFactory* decoders, int threads)
    : sources_(std::move(sources)), decoders_(decoders) {
  if (decoders_ == nullptr || sources_.empty() || threads <= 0) return;
  // Reserved first: a handle is kept the moment its thread runs.
  threads_.reserve(static_cast<size_t>(threads));
  for (int i = 0; i < threads; ++i) {
    const uintptr_t thread =
        _beginthreadex(nullptr, 0, &SDecodeAhead::WorkerBody, this, 0, nullptr);
    if (thread == 0) break;
    threads_.push_back(reinterpret_cast<HANDLE>(thread));
  }
}

SDecodeAhead::~SDecodeAhead() {
  InterlockedExchange(&stop_, 1);
  for (HANDLE thread : threads_) {
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
  }
}

bool SDecodeAhead::Wait(DWORD timeoutMs) {
  if (threads_.empty()) return true;
  const DWORD waited = WaitForMultipleObjects(static_cast<DWORD>(threads_.size()),
                                              threads_.data(), TRUE, timeoutMs);
  return waited < WAIT_OBJECT_0 + threads_.size();
}

unsigned __stdcall SDecodeAhead::WorkerBody(void* self) {
  // An exception that left the thread would end the process. The source whose decode threw
  // (std::bad_alloc, most likely) keeps its bytes for its drawing to decode, as one that
  // failed; this worker takes no more, since memory is short, and leaves the rest to the
  // others and to the drawings.
  try {
    static_cast<SDecodeAhead*>(self)->Work();
  } catch (...) {
    return 1;
  }
  return 0;
}

void SDecodeAhead::Work() {
  for (;;) {
    if (stop_ != 0) return;
    const LONG taken = InterlockedIncrement(&next_) - 1;
    if (taken < 0 || static_cast<size_t>(taken) >= sources_.size()) return;
    sources_[static_cast<size_t>(taken)]->Prepare(decoders_);
  }
}

}  // namespace SWUI
