// Resource images decoded on worker threads before their first drawing (SDecodeAhead): the
// drawing finds them decoded, waits for a decode that runs, or decodes what no worker reached,
// and each way the pixels are those of a decode at the drawing, and each image decodes once.
#include <doctest/doctest.h>
#include <windows.h>

#include <cstring>
#include <new>
#include <vector>

#include "IImgX.h"
#include "RecordedDecodesRig.h"
#include "res.mgr/SDecodeAhead.h"
#include "res.mgr/SDeferredBitmap.h"
#include "res.mgr/SResImageLoaders.h"

using namespace SWUI;

namespace {

const wchar_t* const kImages[] = {L"IMG:_SYS_CHECKBOX", L"IMG:_SYS_RADIO", L"IMG:_SYS_BTN_NORMAL",
                                  L"IMG:_SYS_SCROLLBAR", L"IMG:_SYS_BORDER", L"IMG:_SYS_DROPBTN"};
constexpr DWORD kWaitMs = 20000;

struct AheadRig : RecordedDecodesRig {
  AheadRig() : RecordedDecodesRig(8, 8) {}

  SAutoRefPtr<IBitmap> Image(const wchar_t* ref) {
    SAutoRefPtr<IBitmap> image;
    image.Attach(t.app.LoadImageByRef(ref));
    REQUIRE(image != nullptr);
    return image;
  }
  // The image's encoded bytes decoded now, on this thread, into a bitmap of their own.
  SAutoRefPtr<IBitmap> DecodedHere(const wchar_t* name) {
    std::vector<BYTE> bytes(t.app.GetRawBufferSize(L"IMG", name));
    REQUIRE(t.app.GetRawBuffer(L"IMG", name, bytes.data(), bytes.size()));
    SAutoRefPtr<IBitmap> bitmap;
    bitmap.Attach(LoadBitmapFromMemory(t.Factory(), bytes.data(), bytes.size()));
    REQUIRE(bitmap != nullptr);
    return bitmap;
  }
  RecordingDecoders::Tally Here() const { return decoders->OnThread(GetCurrentThreadId()); }
  RecordingDecoders::Tally Ahead() const { return decoders->OffThread(GetCurrentThreadId()); }
};

// Read first: a deferred bitmap knows its size before its pixels, and may end empty.
bool SamePixels(IBitmap* a, IBitmap* b) {
  const void* pa = a->GetPixelBits();
  const void* pb = b->GetPixelBits();
  if (a->Width() != b->Width() || a->Height() != b->Height()) return false;
  if (pa == nullptr || pb == nullptr) return pa == pb;
  return memcmp(pa, pb, a->Width() * a->Height() * 4) == 0;
}

// A decoder factory whose decodes say that they began: the test then knows a worker is in or
// past a decode, holding the image's source.
class AnnouncingDecoders : public TObjRefImpl<IImgDecoderFactory> {
 public:
  AnnouncingDecoders(IImgDecoderFactory* inner, HANDLE began) : inner_(inner), began_(began) {}
  BOOL CreateImgX(IImgX** ppImgDecoder) override {
    if (!inner_->CreateImgX(ppImgDecoder)) return FALSE;
    SetEvent(began_);
    return TRUE;
  }
  LPCWSTR GetDescription() const override { return inner_->GetDescription(); }

 private:
  SAutoRefPtr<IImgDecoderFactory> inner_;
  HANDLE began_;
};

// A decoder factory whose first decode fails as a passing shortage does (no frames, or
// std::bad_alloc thrown) and whose later ones are the inner factory's.
class FailingOnceDecoders : public TObjRefImpl<IImgDecoderFactory> {
 public:
  enum class Failure { kNoFrames, kThrows };
  FailingOnceDecoders(IImgDecoderFactory* inner, Failure failure)
      : inner_(inner), failure_(failure) {}
  BOOL CreateImgX(IImgX** ppImgDecoder) override {
    IImgX* img = nullptr;
    if (!inner_->CreateImgX(&img) || img == nullptr) return FALSE;
    *ppImgDecoder = new Image(img, this);
    return TRUE;
  }
  LPCWSTR GetDescription() const override { return inner_->GetDescription(); }
  // The thread the failed decode ran on; 0 before it.
  DWORD FailedOn() const { return static_cast<DWORD>(failedOn_); }

 private:
  class Image : public TObjRefImpl<IImgX> {
   public:
    Image(IImgX* inner, FailingOnceDecoders* owner) : owner_(owner) { inner_.Attach(inner); }
    int LoadFromMemory(void* pBuf, size_t bufLen) override {
      const LONG self = static_cast<LONG>(GetCurrentThreadId());
      if (InterlockedCompareExchange(&owner_->failedOn_, self, 0) != 0) {
        return inner_->LoadFromMemory(pBuf, bufLen);
      }
      if (owner_->failure_ == Failure::kThrows) throw std::bad_alloc();
      return 0;
    }
    int LoadFromFileW(LPCWSTR pszFileName) override { return inner_->LoadFromFileW(pszFileName); }
    UINT GetFrameCount() override { return inner_->GetFrameCount(); }
    IImgFrame* GetFrame(UINT iFrame) override { return inner_->GetFrame(iFrame); }

   private:
    SAutoRefPtr<IImgX> inner_;
    SAutoRefPtr<FailingOnceDecoders> owner_;
  };

  SAutoRefPtr<IImgDecoderFactory> inner_;
  const Failure failure_;
  volatile LONG failedOn_ = 0;
};

}  // namespace

TEST_CASE("shared images decoded ahead on workers are drawn with a decode's pixels, once each") {
  for (int threads : {1, 2}) {
    CAPTURE(threads);
    AheadRig r;
    std::vector<SAutoRefPtr<IBitmap>> images;
    for (const wchar_t* ref : kImages) images.push_back(r.Image(ref));
    // The same image named again waits once.
    CHECK(r.Image(L"img:_sys_checkbox") == images[0]);
    const std::vector<SAutoRefPtr<IBitmapSource>> sources = r.t.app.PendingImageSources();
    REQUIRE(sources.size() == std::size(kImages));
    // In the order the images were first asked for.
    for (size_t i = 0; i < sources.size(); ++i) CHECK(sources[i] == images[i]->PendingSource());

    SDecodeAhead ahead(sources, r.decoders, threads);
    CHECK(ahead.Workers() == static_cast<size_t>(threads));
    REQUIRE(ahead.Wait(kWaitMs));
    CHECK(r.Ahead().count == std::size(kImages));
    CHECK(r.Here().count == 0);
    // Still deferred on the UI thread: the drawing takes what the workers decoded.
    for (size_t i = 0; i < std::size(kImages); ++i) {
      CHECK(images[i]->PendingSource() != nullptr);
      CHECK(SamePixels(images[i], r.DecodedHere(kImages[i] + 4)));
      CHECK(images[i]->PendingSource() == nullptr);
    }
    CHECK(r.Ahead().count == std::size(kImages));
    CHECK(r.Here().count == std::size(kImages));  // the comparisons' own decodes
    CHECK(r.t.app.PendingImageSources().empty());
  }
}

TEST_CASE("a drawing decodes what no worker reached and waits for a decode that runs") {
  AheadRig r;
  SAutoRefPtr<IBitmap> image = r.Image(kImages[0]);
  const SAutoRefPtr<IBitmapSource> source = image->PendingSource();
  REQUIRE(source != nullptr);

  SUBCASE("drawn first: the worker that comes later skips it") {
    CHECK(SamePixels(image, r.DecodedHere(kImages[0] + 4)));
    CHECK(r.Here().count == 2);
    SDecodeAhead ahead({source}, r.decoders, 1);
    REQUIRE(ahead.Wait(kWaitMs));
    CHECK(r.Ahead().count == 0);
  }
  SUBCASE("drawn while a worker decodes it: the drawing takes that decode") {
    const HANDLE began = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    REQUIRE(began != nullptr);
    SAutoRefPtr<IImgDecoderFactory> announcing;
    announcing.Attach(new AnnouncingDecoders(r.decoders, began));
    SDecodeAhead ahead({source}, announcing, 1);
    REQUIRE(WaitForSingleObject(began, kWaitMs) == WAIT_OBJECT_0);
    CHECK(SamePixels(image, r.DecodedHere(kImages[0] + 4)));
    CHECK(r.Ahead().count == 1);
    CHECK(r.Here().count == 1);  // the comparison's
    CloseHandle(began);
  }
  SUBCASE("workers stopped at once: the image is decoded once, by whoever came first") {
    { SDecodeAhead ahead({source}, r.decoders, 1); }
    CHECK(SamePixels(image, r.DecodedHere(kImages[0] + 4)));
    CHECK(r.Here().count + r.Ahead().count == 2);  // with the comparison's
  }
}

TEST_CASE("decoded ahead or at the drawing, an image's bitmap ends the same, empty if it breaks") {
  AheadRig r;
  std::vector<BYTE> intact(r.t.app.GetRawBufferSize(L"IMG", L"_SYS_RADIO"));
  REQUIRE(r.t.app.GetRawBuffer(L"IMG", L"_SYS_RADIO", intact.data(), intact.size()));
  // The header (signature and IHDR) reads; the chunks after it are noise.
  std::vector<BYTE> broken(intact.begin(), intact.begin() + 33);
  broken.resize(intact.size(), 0x5A);
  struct Case {
    const char* what;
    const std::vector<BYTE>& bytes;
    bool drawn;
    size_t decodesHere;  // the comparison's, and for a body the worker failed its one retry
  };
  const Case cases[] = {{"intact", intact, true, 1}, {"broken body", broken, false, 2}};
  for (const Case& c : cases) {
    CAPTURE(c.what);
    const size_t before = r.Here().count;
    SAutoRefPtr<IBitmap> ahead;
    ahead.Attach(DeferredImageFromBytes(r.t.Factory(), c.bytes));
    SAutoRefPtr<IBitmap> atDrawing;
    atDrawing.Attach(DeferredImageFromBytes(r.t.Factory(), c.bytes));
    REQUIRE(ahead != nullptr);
    REQUIRE(atDrawing != nullptr);
    CHECK(ahead->Width() > 0);
    {
      SDecodeAhead workers({ahead->PendingSource()}, r.decoders, 1);
      REQUIRE(workers.Wait(kWaitMs));
    }
    CHECK(SamePixels(ahead, atDrawing));
    CHECK((ahead->GetPixelBits() != nullptr) == c.drawn);
    CHECK(ahead->PendingSource() == nullptr);
    CHECK(r.Here().count - before == c.decodesHere);
  }
}

TEST_CASE("a decode ahead that fails or throws leaves the image to its drawing, which decodes it") {
  using Failure = FailingOnceDecoders::Failure;
  struct Case {
    const char* what;
    Failure failure;
  };
  const Case cases[] = {{"no frames", Failure::kNoFrames}, {"std::bad_alloc", Failure::kThrows}};
  for (const Case& c : cases) {
    CAPTURE(c.what);
    AheadRig r;
    SAutoRefPtr<FailingOnceDecoders> failing;
    failing.Attach(new FailingOnceDecoders(r.decoders, c.failure));
    // The drawings decode through it too, as in the program.
    r.t.Factory()->SetImgDecoderFactory(failing);
    SAutoRefPtr<IBitmap> failed = r.Image(kImages[0]);
    SAutoRefPtr<IBitmap> next = r.Image(kImages[1]);
    {
      SDecodeAhead ahead(r.t.app.PendingImageSources(), failing, 1);
      REQUIRE(ahead.Workers() == 1);
      REQUIRE(ahead.Wait(kWaitMs));
    }  // the worker ended and is joined; the process lives
    REQUIRE(failing->FailedOn() != 0);
    CHECK(failing->FailedOn() != GetCurrentThreadId());
    CHECK(failed->PendingSource() != nullptr);
    CHECK(SamePixels(failed, r.DecodedHere(kImages[0] + 4)));
    CHECK(failed->GetPixelBits() != nullptr);
    // Decoded on the worker or at its drawing, whether the worker went on or stopped.
    CHECK(SamePixels(next, r.DecodedHere(kImages[1] + 4)));
    CHECK(next->GetPixelBits() != nullptr);
    // Each image decoded once, and each comparison's: the failed one only at its drawing.
    CHECK(r.Here().count + r.Ahead().count == 4);
  }
}
