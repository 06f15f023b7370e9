/*
 * Implements the recording factory. CreateImgX wraps each decoder the inner factory makes in a
 * Recorded object, and its LoadFromMemory reports to the owner before and after passing the call
 * on. Begin copies the encoded bytes and appends a Decode entry for the calling thread under
 * lock_, returning the entry's index. End fills in the elapsed milliseconds at that index. The
 * queries take the same lock, so they can run while other threads decode; a decode that has begun
 * but not ended counts as zero milliseconds.
 */
#include "RecordingDecoders.h"

#include "core/SAutoLock.h"

using namespace SWUI;

namespace {

// Ticks per second of the performance counter, used to turn a counter difference into
// milliseconds.
double Frequency() {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  return static_cast<double>(f.QuadPart);
}

}  // namespace

// Decoder wrapper handed out by CreateImgX. It owns the one reference to the inner decoder that
// CreateImgX received and releases it when its own count reaches zero. It keeps owner_ as a plain
// pointer and adds no reference of its own to the owner.
class RecordingDecoders::Recorded : public IImgX {
 public:
  Recorded(IImgX* inner, RecordingDecoders* owner) : inner_(inner), owner_(owner) {}
  ~Recorded() override { inner_->Release(); }
  Recorded(const Recorded&) = delete;
  Recorded& operator=(const Recorded&) = delete;
  LONG AddRef() override { return InterlockedIncrement(&refs_); }
  LONG Release() override {
    const LONG left = InterlockedDecrement(&refs_);
    if (left == 0) OnFinalRelease();
    return left;
  }
  void OnFinalRelease() override { delete this; }
  int LoadFromMemory(void* pBuf, size_t bufLen) override {
    // Begin runs before the decode, so Images lists decodes in the order they began, even when
    // they overlap on several threads.
    const size_t index = owner_->Begin(static_cast<const BYTE*>(pBuf), bufLen);
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    const int frames = inner_->LoadFromMemory(pBuf, bufLen);
    QueryPerformanceCounter(&end);
    // Ticks times 1000 over ticks per second gives milliseconds: 30,000 ticks at a frequency of
    // 10,000,000 is 3 ms.
    owner_->End(index, static_cast<double>(end.QuadPart - start.QuadPart) * 1000.0 / Frequency());
    return frames;
  }
  // Only decodes from memory are recorded and timed; loads from a file pass straight through.
  int LoadFromFileW(LPCWSTR pszFileName) override { return inner_->LoadFromFileW(pszFileName); }
  UINT GetFrameCount() override { return inner_->GetFrameCount(); }
  IImgFrame* GetFrame(UINT iFrame) override { return inner_->GetFrame(iFrame); }

 private:
  IImgX* inner_;
  RecordingDecoders* owner_;
  // Starts at 1 for the reference handed to the caller of CreateImgX.
  volatile LONG refs_ = 1;
};

// Keeps its own reference on the wrapped factory, released in the destructor.
RecordingDecoders::RecordingDecoders(IImgDecoderFactory* inner) : inner_(inner) {
  inner_->AddRef();
}

RecordingDecoders::~RecordingDecoders() { inner_->Release(); }

LONG RecordingDecoders::AddRef() { return InterlockedIncrement(&refs_); }

LONG RecordingDecoders::Release() {
  const LONG left = InterlockedDecrement(&refs_);
  if (left == 0) OnFinalRelease();
  return left;
}

BOOL RecordingDecoders::CreateImgX(IImgX** ppImgDecoder) {
  IImgX* img = nullptr;
  // Fails without writing the out pointer when that pointer is null or the inner factory makes no
  // decoder.
  if (ppImgDecoder == nullptr || !inner_->CreateImgX(&img) || img == nullptr) return FALSE;
  *ppImgDecoder = new Recorded(img, this);
  return TRUE;
}

HRESULT RecordingDecoders::SaveImage(IBitmap* pImg, LPCWSTR pszFileName, const void* pFormat) {
  return inner_->SaveImage(pImg, pszFileName, pFormat);
}

LPCWSTR RecordingDecoders::GetDescription() const { return inner_->GetDescription(); }

// images_ and decodes_ grow together under the lock, so the returned index addresses the matching
// entry in both.
size_t RecordingDecoders::Begin(const BYTE* bytes, size_t size) {
  SAutoLock lock(lock_);
  images_.emplace_back(bytes, bytes + size);
  decodes_.push_back(Decode{GetCurrentThreadId(), 0.0});
  return decodes_.size() - 1;
}

// index must be one that Begin returned; decodes_ only grows, so the index stays valid while other
// decodes are appended.
void RecordingDecoders::End(size_t index, double ms) {
  SAutoLock lock(lock_);
  decodes_[index].ms = ms;
}

// Returns a copy made under the lock, so the caller can keep reading it while decodes go on.
std::vector<std::vector<BYTE>> RecordingDecoders::Images() const {
  SAutoLock lock(lock_);
  return images_;
}

size_t RecordingDecoders::Count() const {
  SAutoLock lock(lock_);
  return images_.size();
}

double RecordingDecoders::DecodeMs() const {
  SAutoLock lock(lock_);
  double ms = 0.0;
  for (const Decode& decode : decodes_) ms += decode.ms;
  return ms;
}

RecordingDecoders::Tally RecordingDecoders::OnThread(DWORD threadId) const {
  return Sum(threadId, true);
}

RecordingDecoders::Tally RecordingDecoders::OffThread(DWORD threadId) const {
  return Sum(threadId, false);
}

// Counts the entries whose thread equals threadId when on is true, and the others when it is
// false. Entries on threads 5, 5 and 7 with threadId 5 give a count of 2 on the thread and 1 off
// it.
RecordingDecoders::Tally RecordingDecoders::Sum(DWORD threadId, bool on) const {
  SAutoLock lock(lock_);
  Tally tally = {0, 0.0};
  for (const Decode& decode : decodes_) {
    if ((decode.thread == threadId) != on) continue;
    ++tally.count;
    tally.ms += decode.ms;
  }
  return tally;
}
