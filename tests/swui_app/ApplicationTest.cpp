// The application object: singletons and their order, services, system resources, XML
// documents, the named-ID table, translation and the main loop.
#include <doctest/doctest.h>
#include <windows.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "FakeLogMgr.h"
#include "FakeResProvider.h"
#include "RenderModule.h"
#include "TempFolder.h"
#include "core/CSimpleWndHelper.h"
#include "core/SApplication.h"
#include "core/SDefMsgLoopFactory.h"
#include "core/SDefToolTipFactory.h"
#include "core/SMessageLoop.h"
#include "core/SRicheditMenuDef.h"
#include "core/SUiDef.h"

using namespace SWUI;

namespace {

// Holds one reference to a GDI render factory for the fixture's life. REQUIRE stops the test case
// if the factory cannot be created.
struct RenderFactory {
  RenderFactory() {
    IObjRef* obj = nullptr;
    REQUIRE(CreateRenderFactory_GDI(&obj));
    factory = static_cast<IRenderFactory*>(obj);
  }
  ~RenderFactory() { factory->Release(); }
  IRenderFactory* factory = nullptr;
};

// Members are built in declaration order, so the render factory exists before the application that
// takes it and is released only after the application is destroyed.
struct AppFixture {
  RenderFactory render;
  SApplication app{render.factory, GetModuleHandleW(nullptr)};
};

// Answers tr with a fixed result; writes "translated" when given a buffer.
class FakeTranslator : public TObjRefImpl<ITranslatorMgr> {
 public:
  explicit FakeTranslator(int answer) : answer_(answer) {}
  void SetLanguage(LPCWSTR) override {}
  void GetLanguage(wchar_t name[64]) override { name[0] = 0; }
  BOOL CreateTranslator(ITranslator**) override { return FALSE; }
  BOOL InstallTranslator(ITranslator*) override { return FALSE; }
  BOOL UninstallTranslator(REFGUID) override { return FALSE; }
  // Returns answer_ in every case except one: a positive answer with a buffer shorter than it
  // gives -1. Answer 11 with a 64-character buffer writes "translated" (10 characters plus its
  // terminator) and returns 11.
  int tr(LPCWSTR, LPCWSTR, wchar_t* buf, int bufLen) override {
    if (answer_ > 0 && buf != nullptr) {
      if (bufLen < answer_) return -1;
      wcscpy(buf, L"translated");
    }
    return answer_;
  }
  BOOL UpdateLogFont(LPCWSTR, LOGFONTW*) override { return FALSE; }

 private:
  int answer_;
};

// Records its name when its last reference goes.
template <class Base>
class Recorded : public Base {
 public:
  // Passes the remaining arguments on to Base's constructor by value.
  template <class... Args>
  Recorded(std::vector<std::string>* log, const char* name, Args... args)
      : Base(args...), log_(log), name_(name) {}
  // Appends the name before the base's final release runs, which may delete the object.
  void OnFinalRelease() override {
    log_->push_back(name_);
    Base::OnFinalRelease();
  }

 private:
  std::vector<std::string>* log_;
  const char* name_;
};

// A render factory that makes nothing.
class NullRenderFactory : public TObjRefImpl<IRenderFactory> {
 public:
  IImgDecoderFactory* GetImgDecoderFactory() override { return nullptr; }
  void SetImgDecoderFactory(IImgDecoderFactory*) override {}
  BOOL CreateRenderTarget(IRenderTarget**, int, int) override { return FALSE; }
  BOOL CreateFont(IFont**, const LOGFONTW&) override { return FALSE; }
  BOOL CreateBitmap(IBitmap**) override { return FALSE; }
  BOOL CreateRegion(IRegion**) override { return FALSE; }
  BOOL Reserved9(void*) override { return FALSE; }
  BOOL Reserved10(void*, void*) override { return FALSE; }
  BOOL Reserved11(void*) override { return FALSE; }
};

// Answers every request for a script module with S_FALSE and no module.
class NullScriptFactory : public TObjRefImpl<IScriptFactory> {
 public:
  HRESULT CreateScriptModule(SHostWnd*, IScriptModule** ppModule) override {
    *ppModule = nullptr;
    return S_FALSE;
  }
};

const char kSkin[] = "<skin><imglist name=\"a\"/></skin>";
const char kEditMenu[] = "<editmenu><item id=\"1\">cut</item></editmenu>";
// A message box template that carries both frameSize and minSize. A later case shows that one with
// only minSize is refused.
const char kMsgBox[] = "<SWUI frameSize=\"10,10,10,10\" minSize=\"200,100\"><root/></SWUI>";

}  // namespace

// A FakeLogMgr is installed as the framework's log sink for the whole case, so the application's
// create-singleton and delete-singleton lines can be read back in order after it is gone.
TEST_CASE("the application builds and tears down its singletons in their fixed order") {
  auto* log = new FakeLogMgr();
  SLog::SetLogManager(log);
  {
    RenderFactory render;
    SApplication app(render.factory, GetModuleHandleW(nullptr));
    CHECK(SApplication::getSingletonPtr() == &app);
    CHECK(app.GetSingleton(SINGLETON_UIDEF) == SUiDef::getSingletonPtr());
    // Index 10 is the last slot that answers here, since 11 gives null.
    CHECK(app.GetSingleton(10) == CSimpleWndHelper::getSingletonPtr());
    CHECK(app.GetSingleton(11) == nullptr);
    // -1 cast to unsigned is the largest possible index, so it checks the upper range test.
    CHECK(app.GetSingleton(static_cast<unsigned int>(-1)) == nullptr);
    for (unsigned int i = 0; i < SINGLETON_COUNT; ++i) CHECK(app.GetSingleton(i) != nullptr);
  }
  SLog::SetLogManager(nullptr);
  CHECK(SApplication::getSingletonPtr() == nullptr);
  CHECK(SUiDef::getSingletonPtr() == nullptr);

  std::vector<std::string> order;
  for (const std::string& line : log->lines) {
    if (line.find("singleton") != std::string::npos) order.push_back(line);
  }
  std::vector<std::string> expected;
  // Creation runs from 0 to 10 except that 6 is made before 5, and deletion is the exact reverse.
  for (int i : {0, 1, 2, 3, 4, 6, 5, 7, 8, 9, 10}) expected.push_back("create singleton " + std::to_string(i));
  for (int i : {10, 9, 8, 7, 5, 6, 4, 3, 2, 1, 0}) expected.push_back("delete singleton " + std::to_string(i));
  CHECK(order == expected);
  // The log manager is released only after the application is gone and the sink is cleared, since
  // its lines were read above.
  log->Release();
}

TEST_CASE_FIXTURE(AppFixture, "the application's defaults and services") {
  CHECK(app.GetRenderFactory() == render.factory);
  CHECK(app.GetTranslator() != nullptr);
  CHECK(app.GetToolTipFactory() != nullptr);
  CHECK(app.GetMsgLoopFactory() != nullptr);
  CHECK(app.GetMsgLoop() != nullptr);
  CHECK(app.GetLogManager() == nullptr);
  CHECK(app.GetRealWndHandler() == nullptr);
  IScriptModule* module = nullptr;
  CHECK(app.CreateScriptModule(nullptr, &module) == E_FAIL);  // no script factory

  wchar_t exe[MAX_PATH];
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring dir(exe);
  // Cuts the executable's path at its last backslash, which gives its folder with no trailing
  // separator.
  dir.resize(dir.rfind(L'\\'));
  CHECK(std::wstring(app.GetAppDir()) == dir);

  // Setters keep one reference and release the old service.
  auto* log = new FakeLogMgr();
  app.SetLogManager(log);
  // A count of 2 is the test's own reference plus the one the application keeps. Setting the same
  // object again leaves it at 2.
  CHECK(log->GetRefCount() == 2);
  app.SetLogManager(log);
  CHECK(log->GetRefCount() == 2);
  // While installed, the application's log manager receives the framework's lines.
  SLog::Write(LOG_LEVEL_INFO, "swui", __FILE__, __LINE__, __func__, "routed line");
  CHECK(log->lines == std::vector<std::string>{"routed line"});
  app.SetLogManager(nullptr);
  CHECK(log->GetRefCount() == 1);
  log->Release();
}

TEST_CASE_FIXTURE(AppFixture, "the measuring target is kept and handed out with its default font") {
  IRenderTarget* rt = app.GetMeasureTarget();
  REQUIRE(rt != nullptr);
  // The font selected when the target is handed out, compared against after a later hand-out.
  IRenderObj* initial = rt->GetCurrentObject(OT_FONT);
  SIZE before = {};
  rt->MeasureText(L"Wg", 2, &before);
  // A measure selects its element's font and leaves it there.
  LOGFONTW lf{};
  lf.lfHeight = 40;
  wcscpy(lf.lfFaceName, L"Arial");
  IFont* big = nullptr;
  REQUIRE(render.factory->CreateFont(&big, lf));
  rt->SelectObject(big, nullptr);
  big->Release();
  SIZE large = {};
  rt->MeasureText(L"Wg", 2, &large);
  // A 40-unit Arial is taller than the default, which shows the measure used the font selected by
  // the caller.
  CHECK(large.cy > before.cy);
  // The next one starts from the default again, on the same target.
  CHECK(app.GetMeasureTarget() == rt);
  CHECK(rt->GetCurrentObject(OT_FONT) == initial);
  SIZE after = {};
  rt->MeasureText(L"Wg", 2, &after);
  CHECK(after.cx == before.cx);
  CHECK(after.cy == before.cy);
}

TEST_CASE("teardown releases the services in their fixed order") {
  std::vector<std::string> released;
  // Each service appends its name on final release, which records the order in which the
  // application drops them.
  auto* render = new Recorded<NullRenderFactory>(&released, "render");
  {
    SApplication app(render, GetModuleHandleW(nullptr));
    render->Release();  // the application now holds the last reference
    auto* translator = new Recorded<FakeTranslator>(&released, "translator", 0);
    auto* tooltips = new Recorded<SDefToolTipFactory>(&released, "tooltip");
    auto* loops = new Recorded<SDefMsgLoopFactory>(&released, "msgloop");
    auto* log = new Recorded<FakeLogMgr>(&released, "log");
    auto* realWnd = new Recorded<TObjRefImpl<IObjRef>>(&released, "realwnd");
    auto* script = new Recorded<NullScriptFactory>(&released, "script");
    auto* attrs = new Recorded<TObjRefImpl<IObjRef>>(&released, "attrs");
    app.SetTranslator(translator);
    app.SetToolTipFactory(tooltips);
    REQUIRE(app.SetMsgLoopFactory(loops));
    app.SetLogManager(log);
    app.SetRealWndHandler(realWnd);
    app.SetScriptFactory(script);
    app.SetAttrStorageFactory(attrs);
    // After these releases the application holds the only reference to each service, so its
    // teardown triggers every final release.
    for (IObjRef* service : std::initializer_list<IObjRef*>{translator, tooltips, loops, log,
                                                            realWnd, script, attrs}) {
      service->Release();
    }
    // A non-null sentinel shows that the call overwrites the out pointer with the factory's null.
    IScriptModule* module = reinterpret_cast<IScriptModule*>(1);
    CHECK(app.CreateScriptModule(nullptr, &module) == S_FALSE);  // the factory's answer
    CHECK(module == nullptr);
    // Nothing has been released yet, because the application keeps every service alive.
    CHECK(released.empty());
  }
  // The render factory, which was passed at construction, goes between the translator and the
  // script factory rather than first or last.
  const std::vector<std::string> expected = {"attrs", "log", "msgloop", "tooltip",
                                             "translator", "render", "script", "realwnd"};
  CHECK(released == expected);
}

TEST_CASE_FIXTURE(AppFixture, "system resources report what failed and the provider leaves again") {
  struct Case {
    bool skin, editMenu, msgBox;
    UINT expected;
  };
  // expected is a failure mask: 0 with all three templates supplied and 7 with none. Skin alone
  // gives 6 and the edit menu alone gives 5, so a missing skin sets 1, a missing edit menu 2 and a
  // missing message box 4.
  for (Case c : {Case{true, false, false, 6}, Case{true, true, true, 0},
                 Case{false, false, false, 7}, Case{false, true, false, 5}}) {
    CAPTURE(c.expected);
    auto* provider = new FakeResProvider();
    if (c.skin) provider->Add(L"XML", L"SYS_XML_SKIN", kSkin);
    if (c.editMenu) provider->Add(L"XML", L"SYS_XML_EDITMENU", kEditMenu);
    if (c.msgBox) provider->Add(L"XML", L"SYS_XML_MSGBOX", kMsgBox);
    CHECK(app.LoadSystemNamedResource(provider) == c.expected);
    // The count is back at 1 and no provider matches afterwards, so the provider is used only
    // during the call and removed again.
    CHECK(provider->GetRefCount() == 1);
    CHECK(app.GetMatchResProvider(L"XML", L"SYS_XML_SKIN") == nullptr);
    provider->Release();
  }
  // The edit menu template loaded in the passing cases stays in the rich-edit menu singleton after
  // its provider is gone.
  auto* menu = static_cast<SRicheditMenuDef*>(app.GetSingleton(SINGLETON_RICHEDITMENUDEF));
  CHECK(std::wstring(menu->GetMenuTemplate().name()) == L"editmenu");

  // A message box template without its sizes is refused.
  auto* provider = new FakeResProvider();
  provider->Add(L"XML", L"SYS_XML_MSGBOX", "<SWUI minSize=\"1,1\"/>");
  // Only the message box bit is checked, because the skin and edit menu are missing here too.
  CHECK((app.LoadSystemNamedResource(provider) & SYSRES_MSGBOX_FAILED) != 0);
  provider->Release();
}

TEST_CASE_FIXTURE(AppFixture, "XML documents come from files or from the providers") {
  TempFolder dir;
  std::wstring file = dir.Write(L"doc.xml", "<root a=\"file\"/>");
  pugi::xml_document doc;
  // With type FILE, the name is read as a path on disk.
  CHECK(app.LoadXmlDocument(doc, file.c_str(), L"FILE"));
  CHECK(std::wstring(doc.child(L"root").attribute(L"a").value()) == L"file");
  CHECK_FALSE(app.LoadXmlDocument(doc, (dir.Path() + L"\\none.xml").c_str(), L"file"));

  auto* older = new FakeResProvider();
  auto* newer = new FakeResProvider();
  older->Add(L"LAYOUT", L"main", "<root a=\"older\"/>");
  newer->Add(L"LAYOUT", L"main", "<root a=\"newer\"/>");
  newer->Add(L"LAYOUT", L"broken", "<root");
  // The provider added later is searched first, so newer answers for main.
  app.AddResProvider(older);
  app.AddResProvider(newer);
  CHECK(app.LoadXmlDocument(doc, L"main", L"LAYOUT"));
  CHECK(std::wstring(doc.child(L"root").attribute(L"a").value()) == L"newer");
  // A document that does not parse fails the load, as does a name that no provider holds.
  CHECK_FALSE(app.LoadXmlDocument(doc, L"broken", L"LAYOUT"));
  CHECK_FALSE(app.LoadXmlDocument(doc, L"absent", L"LAYOUT"));

  // A read that fails must not be parsed as if it had filled the buffer.
  newer->FailReads(true);
  CHECK_FALSE(app.LoadXmlDocument(doc, L"main", L"LAYOUT"));
  // Each provider is removed from the application before the test releases its own reference.
  app.RemoveResProvider(newer);
  app.RemoveResProvider(older);
  older->Release();
  newer->Release();
}

TEST_CASE_FIXTURE(AppFixture, "the named-ID table answers by exact name") {
  // Each name is copied into the fixed strName buffer. The set includes a pair that differs only
  // in case and the value 65535.
  SNamedID::NAMEDVALUE entries[4] = {};
  const wchar_t* names[] = {L"btn_ok", L"Btn_Cancel", L"edit_name", L"x"};
  const int ids[] = {100, 101, 65535, 7};
  for (int i = 0; i < 4; ++i) {
    wcscpy(entries[i].strName, names[i]);
    entries[i].value = ids[i];
  }
  app.InitXmlNamedID(entries, 4, FALSE);  // unsorted: the table sorts them
  CHECK(app.Str2ID(L"btn_ok") == 100);
  CHECK(app.Str2ID(L"Btn_Cancel") == 101);
  CHECK(app.Str2ID(L"edit_name") == 65535);
  CHECK(app.Str2ID(L"x") == 7);
  // Matching is case-sensitive: BTN_OK and btn_cancel miss, and a miss gives 0, as does the empty
  // name.
  CHECK(app.Str2ID(L"BTN_OK") == 0);
  CHECK(app.Str2ID(L"btn_cancel") == 0);
  CHECK(app.Str2ID(L"missing") == 0);
  CHECK(app.Str2ID(L"") == 0);

  // Names of 50 characters or more do not fit: never found, never stored.
  SNamedID::NAMEDVALUE longEntry = {};
  wmemset(longEntry.strName, L'a', 50);  // a 50-character name
  longEntry.value = 9;
  // TRUE marks the single entry as already sorted, and the call replaces the earlier table.
  app.InitXmlNamedID(&longEntry, 1, TRUE);
  CHECK(app.Str2ID(SStringW(longEntry.strName)) == 0);
  // Neither a shorter nor a longer run of a's matches the stored name.
  CHECK(app.Str2ID(std::wstring(49, L'a').c_str()) == 0);
  CHECK(app.Str2ID(std::wstring(200, L'a').c_str()) == 0);
  CHECK(app.Str2ID(L"btn_ok") == 0);  // the table was replaced
}

TEST_CASE_FIXTURE(AppFixture, "Translate falls back to the source text") {
  CHECK(std::wstring(app.Translate(L"Hello", L"ctx")) == L"Hello");  // the null translator
  struct Case {
    int answer;
    const wchar_t* expected;
  };
  // Answers of 0 and -1 give the source text back, while a positive answer gives the text the
  // translator wrote into the buffer.
  for (Case c : {Case{0, L"Hello"}, Case{-1, L"Hello"}, Case{11, L"translated"}}) {
    CAPTURE(c.answer);
    auto* translator = new FakeTranslator(c.answer);
    // SetTranslator takes its own reference, so the test's reference can be released at once.
    app.SetTranslator(translator);
    translator->Release();
    CHECK(std::wstring(app.Translate(L"Hello", L"ctx")) == c.expected);
  }
}

namespace {

// On WM_APP tries to replace the running loop's factory, then ends the loop.
struct ReplaceWhileRunning : SWUI::IMessageFilter {
  SApplication* app = nullptr;
  BOOL result = -1;
  // Runs inside the loop before dispatch. Returning TRUE keeps WM_APP from reaching the static
  // window.
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message != WM_APP) return FALSE;
    auto* factory = new SDefMsgLoopFactory();
    result = app->SetMsgLoopFactory(factory);
    factory->Release();
    // 42 becomes the loop's exit code, which Run returns.
    PostQuitMessage(42);
    return TRUE;
  }
};

}  // namespace

TEST_CASE_FIXTURE(AppFixture, "Run returns the exit code and destroys the main window") {
  HWND wnd = CreateWindowExW(0, L"STATIC", L"main", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
  REQUIRE(wnd != nullptr);
  ReplaceWhileRunning filter;
  filter.app = &app;
  app.GetMsgLoop()->AddMessageFilter(&filter);
  // Posted before Run, so it is waiting in the queue when the loop starts.
  PostMessageW(wnd, WM_APP, 0, 0);
  CHECK(app.Run(wnd) == 42);
  CHECK(filter.result == FALSE);  // refused while the loop ran
  // Run destroys the main window when the loop ends, yet GetMainWnd still reports its old handle.
  CHECK_FALSE(IsWindow(wnd));
  CHECK(app.GetMainWnd() == wnd);

  auto* factory = new SDefMsgLoopFactory();
  // Once the loop has stopped, replacing the factory succeeds, and the application keeps its own
  // reference to the new one.
  CHECK(app.SetMsgLoopFactory(factory));
  CHECK(app.GetMsgLoopFactory() == factory);
  CHECK(factory->GetRefCount() == 2);
  factory->Release();
  // A loop is still available afterwards, and it is not running.
  CHECK(app.GetMsgLoop() != nullptr);
  CHECK_FALSE(app.GetMsgLoop()->IsRunning());
}
