// Images through the providers and the manager, decoded by the render factory's decoder.
#include <doctest/doctest.h>
#include <windows.h>

#include <string>

#include "IBitmap.h"
#include "IImgX.h"
#include "IRenderFactory.h"
#include "RenderModule.h"
#include "TempFolder.h"
#include "ZipFixtures.h"
#include "core/SApplication.h"
#include "res.mgr/SResImageLoaders.h"
#include "res.mgr/SResProviderFiles.h"
#include "res.mgr/SResProviderPE.h"
#include "res.mgr/SResProviderZip.h"

using namespace SWUI;

namespace {

// Checks that PNG bytes embedded in the test module load as bitmaps and IImgX images through the
// PE, folder and zip providers and through the application's reference lookup, and that the memory
// loaders give null on bad input or without a decoder. ReadSelfResource takes the raw PNG out of
// the module, so the same bytes can be written to a temp folder and packed into a zip. DecodingApp
// builds the GDI render factory and gives it the GDI+ decoder factory before making the
// SApplication, and tears them down in reverse. CheckSize asserts the 3 x 2 size and then releases
// the bitmap it is given.
std::string ReadSelfResource(LPCWSTR type, LPCWSTR name) {
  SResProviderPE pe;
  pe.Init(reinterpret_cast<WPARAM>(GetModuleHandleW(nullptr)), 0);
  // A missing resource has size 0, so the string stays empty, GetRawBuffer is skipped and callers
  // must check the size themselves.
  std::string bytes(pe.GetRawBufferSize(type, name), '\0');
  if (!bytes.empty()) pe.GetRawBuffer(type, name, &bytes[0], bytes.size());
  return bytes;
}

// An application whose render factory decodes through GDI+.
struct DecodingApp {
  DecodingApp() {
    IObjRef* obj = nullptr;
    CreateRenderFactory_GDI(&obj);
    render = static_cast<IRenderFactory*>(obj);
    IObjRef* decoders = nullptr;
    REQUIRE(CreateImgDecoderFactoryByName(L"imgdecoder-gdip", &decoders));
    render->SetImgDecoderFactory(static_cast<IImgDecoderFactory*>(decoders));
    decoders->Release();
    app = new SApplication(render, GetModuleHandleW(nullptr));
  }
  ~DecodingApp() {
    // The application is deleted before the render factory it was built on is released.
    delete app;
    render->Release();
  }
  IRenderFactory* render = nullptr;
  SApplication* app = nullptr;
};

void CheckSize(IBitmap* bitmap) {
  REQUIRE(bitmap != nullptr);
  CHECK(bitmap->Width() == 3);
  CHECK(bitmap->Height() == 2);
  bitmap->Release();
}

}  // namespace

TEST_CASE("images load from the module, a folder and a file reference") {
  DecodingApp fixture;
  SApplication& app = *fixture.app;
  std::string png = ReadSelfResource(L"PNG", L"IMG_SMALL");
  // More than eight bytes, so the loads below are not exercised on an empty or truncated buffer.
  REQUIRE(png.size() > 8);

  SResProviderPE pe;
  REQUIRE(pe.Init(reinterpret_cast<WPARAM>(GetModuleHandleW(nullptr)), 0));
  // The type is matched without regard to case: "png" finds the resource stored as "PNG", as
  // "img"/"SMALL" does for the folder below.
  CheckSize(pe.LoadImage(L"png", L"IMG_SMALL"));
  IImgX* img = pe.LoadImgX(L"PNG", L"IMG_SMALL");
  REQUIRE(img != nullptr);
  CHECK(img->GetFrameCount() == 1);
  img->Release();
  CHECK(pe.LoadImage(L"LAYOUT", L"XML_TEST") == nullptr);  // not an image: no frames

  TempFolder dir;
  std::wstring file = dir.Write(L"small.png", png);
  // The index maps the name "small" under type IMG to the file written above; the folder provider
  // resolves names through it.
  dir.Write(L"uires.idx", "<resource><IMG><file name=\"small\" path=\"small.png\"/></IMG></resource>");
  SResProviderFiles files;
  REQUIRE(files.Init(reinterpret_cast<WPARAM>(dir.Path().c_str()), 0));
  CheckSize(files.LoadImage(L"IMG", L"small"));
  img = files.LoadImgX(L"img", L"SMALL");
  REQUIRE(img != nullptr);
  img->Release();

  // A package without a render factory of its own makes both kinds of image with the
  // application's.
  fixtures::ZipEntrySpec index, picture;
  index.name = "uires.idx";
  index.data = "<resource><IMG><file name=\"small\" path=\"small.png\"/></IMG></resource>";
  picture.name = "small.png";
  picture.data = png;
  const std::wstring package = dir.Write(L"small.zip", fixtures::MakeZip({index, picture}));
  // Value-initialised, so every field but the zip path is zero.
  ZipResParam param{};
  param.pszZipFile = package.c_str();
  SResProviderZip zip;
  REQUIRE(zip.Init(reinterpret_cast<WPARAM>(&param), 0));
  CheckSize(zip.LoadImage(L"IMG", L"small"));
  img = zip.LoadImgX(L"IMG", L"small");
  REQUIRE(img != nullptr);
  CHECK(img->GetFrameCount() == 1);
  img->Release();

  // A "file:" reference reads the path after the prefix straight from disk, the prefix matches in
  // any case, and a path that does not exist gives null.
  CheckSize(app.LoadImageByRef((L"file:" + file).c_str()));
  CheckSize(app.LoadImageByRef((L"FILE:" + file).c_str()));
  CHECK(app.LoadImageByRef((L"file:" + dir.Path() + L"\\absent.png").c_str()) == nullptr);

  // The PE provider is registered only for the "PNG:" lookups and removed before pe, a stack
  // object, goes out of scope.
  app.AddResProvider(&pe);
  CheckSize(app.LoadImageByRef(L"PNG:IMG_SMALL"));
  CHECK(app.LoadImageByRef(L"PNG:NOT_THERE") == nullptr);
  app.RemoveResProvider(&pe);

  // A zero length gives null even with a valid pointer, and bytes that are not an image give null.
  CHECK(LoadBitmapFromMemory(png.data(), 0) == nullptr);
  CHECK(LoadImgXFromMemory("not an image", 12) == nullptr);
}

TEST_CASE("the image loaders give null without a decoder or an application") {
  std::string png = ReadSelfResource(L"PNG", L"IMG_SMALL");
  CHECK(LoadBitmapFromMemory(png.data(), png.size()) == nullptr);  // no application
  IObjRef* obj = nullptr;
  CreateRenderFactory_GDI(&obj);
  auto* render = static_cast<IRenderFactory*>(obj);
  {
    SApplication app(render, GetModuleHandleW(nullptr));
    CHECK(LoadImgXFromMemory(png.data(), png.size()) == nullptr);  // no decoder factory
    CHECK(LoadBitmapFromMemory(png.data(), png.size()) == nullptr);
  }
  // The application was destroyed at the closing brace above, before its render factory is
  // released.
  render->Release();
}
