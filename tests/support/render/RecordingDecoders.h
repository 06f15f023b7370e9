// An image decoder factory that passes every decode on to the one it wraps and keeps a copy
// of each encoded image it was asked to decode: put on a render factory
// (SetImgDecoderFactory), it counts what is decoded through it and lets the same images be
// decoded again by another decoder, and times those decodes, on whichever threads they run.
#pragma once
#include <windows.h>

#include <vector>

#include "IImgDecoderFactory.h"
#include "core/SCriticalSection.h"

class RecordingDecoders : public SWUI::IImgDecoderFactory {
 public:
  // Holds a reference to inner.
  explicit RecordingDecoders(SWUI::IImgDecoderFactory* inner);
  ~RecordingDecoders() override;
  RecordingDecoders(const RecordingDecoders&) = delete;
  RecordingDecoders& operator=(const RecordingDecoders&) = delete;

  LONG AddRef() override;
  LONG Release() override;
  void OnFinalRelease() override { delete this; }
  BOOL CreateImgX(SWUI::IImgX** ppImgDecoder) override;
  HRESULT SaveImage(SWUI::IBitmap* pImg, LPCWSTR pszFileName, const void* pFormat) override;
  LPCWSTR GetDescription() const override;

  // Every encoded image decoded from memory so far, in the order the decodes began (a copy:
  // other threads may be decoding).
  std::vector<std::vector<BYTE>> Images() const;
  size_t Count() const;
  // Milliseconds spent in the wrapped decoder's decodes from memory so far.
  double DecodeMs() const;
  // The decodes from memory that ran on one thread, and on any other.
  struct Tally {
    size_t count;
    double ms;
  };
  Tally OnThread(DWORD threadId) const;
  Tally OffThread(DWORD threadId) const;

 private:
  class Recorded;
  struct Decode {
    DWORD thread;
    double ms;
  };
  size_t Begin(const BYTE* bytes, size_t size);
  void End(size_t index, double ms);
  Tally Sum(DWORD threadId, bool on) const;

  SWUI::IImgDecoderFactory* inner_;
  mutable SWUI::SCriticalSection lock_;
  std::vector<std::vector<BYTE>> images_;
  std::vector<Decode> decodes_;  // one per image, its time once it ended
  volatile LONG refs_ = 1;
};
