// The resource manager: provider order, the pseudo-type "file", icon and image references,
// cursors and raw buffers.
#include <doctest/doctest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "FakeResProvider.h"
#include "IBitmap.h"
#include "IRenderFactory.h"
#include "RenderModule.h"
#include "RawRead.h"
#include "TempFolder.h"
#include "core/SApplication.h"
#include "res.mgr/SResProviderMgr.h"

using SWUI::SResProviderMgr;

TEST_CASE("the newest provider wins and the older one serves after its removal") {
  auto* older = new FakeResProvider();
  auto* newer = new FakeResProvider();
  older->Add(L"LAYOUT", L"XML_MAINWND", "old");
  older->Add(L"LAYOUT", L"ONLY_OLD", "only old");
  newer->Add(L"LAYOUT", L"XML_MAINWND", "new");
  {
    SResProviderMgr mgr;
    mgr.AddResProvider(older);
    mgr.AddResProvider(newer);
    // One reference from new plus the one the manager took on add.
    CHECK(older->GetRefCount() == 2);
    CHECK(mgr.GetMatchResProvider(L"LAYOUT", L"XML_MAINWND") == newer);
    CHECK(ReadRaw(mgr, L"LAYOUT", L"XML_MAINWND") == "new");
    CHECK(ReadRaw(mgr, L"LAYOUT", L"ONLY_OLD") == "only old");
    CHECK(ReadRaw(mgr, L"LAYOUT", L"MISSING") == "<none>");
    // A null type matches nothing and gives size 0.
    CHECK(mgr.GetRawBufferSize(nullptr, L"XML_MAINWND") == 0);

    mgr.RemoveResProvider(newer);
    CHECK(newer->GetRefCount() == 1);
    CHECK(ReadRaw(mgr, L"LAYOUT", L"XML_MAINWND") == "old");
    mgr.RemoveResProvider(newer);  // absent: nothing happens
    CHECK(newer->GetRefCount() == 1);
  }
  CHECK(older->GetRefCount() == 1);  // the manager released what it held
  older->Release();
  newer->Release();
}

TEST_CASE("the same provider added twice is removed newest entry first") {
  auto* a = new FakeResProvider();
  auto* b = new FakeResProvider();
  a->Add(L"IMG", L"x", "a");
  b->Add(L"IMG", L"x", "b");
  SResProviderMgr mgr;
  mgr.AddResProvider(a);
  mgr.AddResProvider(b);
  mgr.AddResProvider(a);
  mgr.RemoveResProvider(a);  // the later entry goes; b is now the newest
  CHECK(ReadRaw(mgr, L"IMG", L"x") == "b");
  // a started at 1 and was added twice; one removal leaves one manager reference: 1 + 2 - 1 = 2.
  CHECK(a->GetRefCount() == 2);
  a->Release();
  b->Release();
}

TEST_CASE("file references read the disk and never ask a provider") {
  TempFolder dir;
  std::wstring file = dir.Write(L"data.bin", "0123456789");
  auto* provider = new FakeResProvider();
  SResProviderMgr mgr;
  mgr.AddResProvider(provider);

  // The pseudo-type "file" matches in any case.
  for (LPCWSTR type : {L"file", L"FILE", L"File"}) {
    CAPTURE(std::string(type, type + wcslen(type)));
    CHECK(mgr.GetRawBufferSize(type, file.c_str()) == 10);
    CHECK(ReadRaw(mgr, type, file.c_str()) == "0123456789");
  }
  // A missing file gives size 0.
  CHECK(mgr.GetRawBufferSize(L"file", (dir.Path() + L"\\missing.bin").c_str()) == 0);
  // A drive letter's colon belongs to the path: the reference splits at its first colon.
  CHECK(mgr.LoadImageByRef((L"file:" + dir.Path() + L"\\missing.png").c_str()) == nullptr);
  CHECK(mgr.LoadImageByRef(L"FILE:C:\\no\\such.png") == nullptr);
  // hasCalls and imageLoads count the provider's lookups; zero shows the file path never consulted
  // it.
  CHECK(provider->hasCalls == 0);
  CHECK(provider->imageLoads == 0);

  // A reference without a colon names nothing.
  CHECK(mgr.LoadImageByRef(L"justaname") == nullptr);
  CHECK(provider->hasCalls == 0);
  provider->Release();
}

TEST_CASE("a destination one byte short gives error 122 and stays untouched") {
  TempFolder dir;
  std::wstring file = dir.Write(L"five.bin", "abcde");
  auto* provider = new FakeResProvider();
  provider->Add(L"XML", L"five", "abcde");
  SResProviderMgr mgr;
  mgr.AddResProvider(provider);

  struct Case {
    LPCWSTR type;
    LPCWSTR name;
  };
  for (Case c : {Case{L"file", file.c_str()}, Case{L"XML", L"five"}}) {
    // For both the disk path and a provider, a destination one byte smaller than the 5-byte data
    // is refused with error 122 and left unchanged, and a full read afterwards still gives all
    // five bytes.
    CHECK(RefusesShortBuffer(mgr, c.type, c.name));
    CHECK(ReadRaw(mgr, c.type, c.name) == "abcde");
  }
  provider->Release();
}

TEST_CASE("icon references carry an optional size after the colon") {
  auto* provider = new FakeResProvider();
  // The icon's bytes are empty; the fake only records the name and size it is asked for.
  provider->Add(L"ICON", L"ICON_LOGO", "");
  SResProviderMgr mgr;
  mgr.AddResProvider(provider);

  struct Case {
    LPCWSTR ref;
    int size;
  };
  // The size is read from the digits after the colon: "32" and "16px" give 32 and 16, "0x20" gives
  // 32 as hex, while "big" or "-16" give 0, the same as no size.
  for (Case c : {Case{L"ICON_LOGO:32", 32}, Case{L"ICON_LOGO", 0}, Case{L"ICON_LOGO:16px", 16},
                 Case{L"ICON_LOGO:big", 0}, Case{L"ICON_LOGO:0x20", 32}, Case{L"ICON_LOGO:-16", 0}}) {
    CAPTURE(c.size);
    provider->lastIcon.clear();
    mgr.LoadIconByRef(c.ref);
    CHECK(provider->lastIcon == L"ICON_LOGO");
    CHECK(provider->lastIconCx == c.size);
    CHECK(provider->lastIconCy == c.size);
  }
  provider->lastIcon.clear();
  CHECK(mgr.LoadIconByRef(L"OTHER:32") == nullptr);  // no provider holds it
  CHECK(provider->lastIcon.empty());
  provider->Release();
}

TEST_CASE("system cursor names answer without a provider; other cursors load once") {
  auto* provider = new FakeResProvider();
  provider->Add(L"CURSOR", L"mycursor", "");
  SResProviderMgr mgr;
  mgr.AddResProvider(provider);

  struct Case {
    LPCWSTR name;
    LPCWSTR id;
  };
  // Names match without regard to case and give the same handle LoadCursorW returns for the stock
  // id.
  for (Case c : {Case{L"hand", IDC_HAND}, Case{L"HAND", IDC_HAND}, Case{L"arrow", IDC_ARROW},
                 Case{L"IBeam", IDC_IBEAM}, Case{L"help", IDC_HELP}, Case{L"sizeall", IDC_SIZEALL}}) {
    CHECK(mgr.LoadCursor(c.name) == LoadCursorW(nullptr, c.id));
  }
  // A stock id passed directly is also answered without the provider.
  CHECK(mgr.LoadCursor(IDC_WAIT) == LoadCursorW(nullptr, IDC_WAIT));
  CHECK(provider->hasCalls == 0);
  CHECK(SResProviderMgr::SysCursorName2ID(L"Help") == IDC_HELP);
  // A name not in the system table gives null.
  CHECK(SResProviderMgr::SysCursorName2ID(L"pointer") == nullptr);

  HCURSOR first = mgr.LoadCursor(L"mycursor");
  REQUIRE(first != nullptr);
  // The second load returns the cached handle; the provider's cursor loader ran only once.
  CHECK(mgr.LoadCursor(L"mycursor") == first);
  CHECK(provider->cursorLoads == 1);
  CHECK(mgr.LoadCursor(L"unknown") == nullptr);  // no provider holds it
  // A name that is neither a system cursor nor cached is looked up in the provider.
  CHECK(provider->hasCalls > 0);
  provider->Release();
}

TEST_CASE("providers may be added and removed on one thread while another reads") {
  auto* stable = new FakeResProvider();
  stable->Add(L"XML", L"stable", "always");
  SResProviderMgr mgr;
  mgr.AddResProvider(stable);

  // Adds and removes the same provider 32 times per round, so the manager's list keeps changing
  // size while the main thread reads.
  struct Churn {
    SResProviderMgr* mgr;
    volatile LONG stop;
    static DWORD WINAPI Run(void* arg) {
      auto* self = static_cast<Churn*>(arg);
      // stop is volatile and set with InterlockedExchange, so the loop sees the change.
      while (!self->stop) {
        auto* extra = new FakeResProvider();
        extra->Add(L"XML", L"extra", "x");
        for (int i = 0; i < 32; ++i) self->mgr->AddResProvider(extra);
        for (int i = 0; i < 32; ++i) self->mgr->RemoveResProvider(extra);
        extra->Release();
      }
      return 0;
    }
  } churn{&mgr, 0};
  HANDLE thread = CreateThread(nullptr, 0, Churn::Run, &churn, 0, nullptr);
  REQUIRE(thread != nullptr);
  int misses = 0;
  for (int i = 0; i < 20000; ++i) {
    // A read that fails to find the stable entry while the list is changing counts as a miss; the
    // test expects none.
    if (ReadRaw(mgr, L"XML", L"stable") != "always") ++misses;
  }
  InterlockedExchange(&churn.stop, 1);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  CHECK(misses == 0);
  // Every extra provider was removed before the thread ended, so nothing answers "extra".
  CHECK(mgr.GetMatchResProvider(L"XML", L"extra") == nullptr);
  stable->Release();
}

TEST_CASE("an image reference asks the matching provider's LoadImage, once per resource") {
  SWUI::IObjRef* obj = nullptr;
  SWUI::CreateRenderFactory_GDI(&obj);
  auto* render = static_cast<SWUI::IRenderFactory*>(obj);
  {
    SWUI::SApplication app(render, GetModuleHandleW(nullptr));
    // A provider that makes its images itself: 7 x 3, whatever its bytes say.
    auto* provider = new FakeResProvider();
    provider->Add(L"IMG", L"logo", "not an encoded image");
    // makeImage returns a 7 x 3 bitmap from the render factory, or null if creation or Init fails,
    // whatever the stored bytes are.
    provider->makeImage = [render] {
      SWUI::IBitmap* made = nullptr;
      if (render->CreateBitmap(&made) && made->Init(7, 3, nullptr) != S_OK) {
        made->Release();
        made = nullptr;
      }
      return made;
    };
    app.AddResProvider(provider);
    SWUI::IBitmap* first = app.LoadImageByRef(L"IMG:logo");
    REQUIRE(first != nullptr);
    CHECK(first->Width() == 7u);
    CHECK(first->Height() == 3u);
    // The provider is asked with the whole reference, type and name together.
    CHECK(provider->lastImage == L"IMG:logo");
    SWUI::IBitmap* again = app.LoadImageByRef(L"IMG:logo");
    CHECK(again == first);  // shared, the provider asked once
    CHECK(provider->imageLoads == 1);
    CHECK(app.LoadImageByRef(L"IMG:absent") == nullptr);
    CHECK(provider->imageLoads == 1);  // no provider has it: none asked
    // Each returned pointer is released once.
    if (again != nullptr) again->Release();
    first->Release();
    // Removed before the application is destroyed at the closing brace.
    app.RemoveResProvider(provider);
    provider->Release();
  }
  render->Release();
}
