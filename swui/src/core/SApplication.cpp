/*
 * Sets up and tears down the application object, which owns the framework's singletons, factories,
 * message loop and named IDs. It also loads XML resources, translates text and creates objects by
 * name. The constructor creates the singletons in a fixed order, then attaches default translator,
 * tooltip and message-loop factories. It then reads the module directory, builds the message loop
 * and registers the system objects. The destructor releases the loop before the singletons and
 * drops the factory references after them. Singletons live in one owned holder and are reached by
 * index through GetSingleton.
 */
#include "core/SApplication.h"

#include <cwchar>
#include <memory>

#include "core/CSimpleWndHelper.h"
#include "core/ISkinObj.h"
#include "core/SAutoLock.h"
#include "core/SDefMsgLoopFactory.h"
#include "core/SDefToolTipFactory.h"
#include "core/SFontPool.h"
#include "core/SMessageLoop.h"
#include "core/SMsgTemplate.h"
#include "core/SNullTranslator.h"
#include "core/SObjectDefaultRegister.h"
#include "core/SRicheditMenuDef.h"
#include "core/SScriptTimer.h"
#include "core/SSkinPoolMgr.h"
#include "core/SStylePoolMgr.h"
#include "core/STextServiceHelper.h"
#include "core/STimer2.h"
#include "core/SUiDef.h"
#include "core/SWindowFinder.h"
#include "core/SWindowMgr.h"
#include "layout/ILayout.h"
#include "res.mgr/SResXml.h"

namespace SWUI {

namespace {

// Construction order of the singletons; teardown runs it backwards.
const int kSingletonOrder[SINGLETON_COUNT] = {0, 1, 2, 3, 4, 6, 5, 7, 8, 9, 10};

// The order of singleton creation and deletion is part of the framework's contract, so it is
// traced to an installed log manager (never to the debugger output).
void TraceSingleton(const char* action, int index) {
  // Nothing is printed while no log manager is installed.
  if (SLog::GetLogManager() == nullptr) return;
  SLog::Printf(LOG_LEVEL_TRACE, "swui", __FILE__, __LINE__, "SWUI::SApplication",
               "%s singleton %d", action, index);
}

}  // namespace

// One unique_ptr slot per singleton: CreateSingletons fills them, and DestroySingletons empties
// them in reverse creation order before the holder itself goes.
struct SApplication::Singletons {
  std::unique_ptr<SUiDef> uiDef;
  std::unique_ptr<SWindowMgr> windowMgr;
  std::unique_ptr<STimer2> timer;
  std::unique_ptr<SScriptTimer> scriptTimer;
  std::unique_ptr<SFontPool> fontPool;
  std::unique_ptr<SStylePoolMgr> stylePoolMgr;
  std::unique_ptr<SSkinPoolMgr> skinPoolMgr;
  std::unique_ptr<SWindowFinder> windowFinder;
  std::unique_ptr<STextServiceHelper> textServiceHelper;
  std::unique_ptr<SRicheditMenuDef> richeditMenuDef;
  std::unique_ptr<CSimpleWndHelper> simpleWndHelper;

  // Calls fn with the holder of the singleton at an index (SingletonType); nothing for
  // another index.
  template <class Fn>
  void Visit(unsigned int index, Fn&& fn) {
    // Each case returns fn's void result, so this switch alone maps an index to its slot; the
    // switch in CreateSingletons must list the same indices.
    switch (index) {
      case SINGLETON_UIDEF: return fn(uiDef);
      case SINGLETON_WINDOWMGR: return fn(windowMgr);
      case SINGLETON_TIMER: return fn(timer);
      case SINGLETON_SCRIPTTIMER: return fn(scriptTimer);
      case SINGLETON_FONTPOOL: return fn(fontPool);
      case SINGLETON_STYLEPOOLMGR: return fn(stylePoolMgr);
      case SINGLETON_SKINPOOLMGR: return fn(skinPoolMgr);
      case SINGLETON_WINDOWFINDER: return fn(windowFinder);
      case SINGLETON_TEXTSERVICEHELPER: return fn(textServiceHelper);
      case SINGLETON_RICHEDITMENUDEF: return fn(richeditMenuDef);
      case SINGLETON_SIMPLEWNDHELPER: return fn(simpleWndHelper);
      default: return;
    }
  }
};

SApplication::SApplication(IRenderFactory* renderFactory, HINSTANCE instance,
                           LPCWSTR hostClassName, ISystemObjectRegister* reg, BOOL imeEnabled)
    : m_renderFactory(renderFactory), m_hInst(instance) {
  SLayeredWindowApi::Resolve(&m_fnUpdateLayeredWindow, &m_fnUpdateLayeredWindowIndirect);
  // The singletons come before the translator, the factories and the registration; the font pool
  // among them receives m_renderFactory, already set by the initializer list.
  CreateSingletons(hostClassName, imeEnabled);

  m_translator.Attach(new SNullTranslator());
  m_tooltipFactory.Attach(new SDefToolTipFactory());
  m_msgLoopFactory.Attach(new SDefMsgLoopFactory());

  InitAppDir();
  // Built from the default factory just attached; SetMsgLoopFactory can replace it later while it
  // is not running.
  m_pMsgLoop = MakeMsgLoop(m_msgLoopFactory);
  RegisterSystemObjects(reg);
}

SApplication::~SApplication() {
  // The measure target and the message loop are released first, before the singletons and the
  // render factory.
  m_measureTarget = nullptr;
  m_pMsgLoop.reset();
  RemoveAll();
  // Runs before the render factory reference is dropped below, so the font pool built with that
  // factory goes while the factory is still held.
  DestroySingletons();
  m_strAppDir = SStringW();
  m_namedID = SNamedID();
  m_attrStorageFactory = nullptr;
  m_logManager = nullptr;
  m_msgLoopFactory = nullptr;
  m_tooltipFactory = nullptr;
  m_translator = nullptr;
  m_renderFactory = nullptr;
  m_scriptFactory = nullptr;
  m_realWndHandler = nullptr;
}

void SApplication::CreateSingletons(LPCWSTR hostClassName, BOOL imeEnabled) {
  m_singletons = std::make_unique<Singletons>();
  Singletons& s = *m_singletons;
  // kSingletonOrder fixes the sequence, and each creation is traced right after it, so the log
  // shows the actual order.
  for (int index : kSingletonOrder) {
    switch (index) {
      case SINGLETON_UIDEF: s.uiDef = std::make_unique<SUiDef>(); break;
      case SINGLETON_WINDOWMGR: s.windowMgr = std::make_unique<SWindowMgr>(); break;
      case SINGLETON_TIMER: s.timer = std::make_unique<STimer2>(); break;
      case SINGLETON_SCRIPTTIMER: s.scriptTimer = std::make_unique<SScriptTimer>(); break;
      case SINGLETON_FONTPOOL: s.fontPool = std::make_unique<SFontPool>(m_renderFactory); break;
      case SINGLETON_STYLEPOOLMGR: s.stylePoolMgr = std::make_unique<SStylePoolMgr>(); break;
      case SINGLETON_SKINPOOLMGR: s.skinPoolMgr = std::make_unique<SSkinPoolMgr>(); break;
      case SINGLETON_WINDOWFINDER: s.windowFinder = std::make_unique<SWindowFinder>(); break;
      case SINGLETON_TEXTSERVICEHELPER:
        s.textServiceHelper = std::make_unique<STextServiceHelper>();
        break;
      case SINGLETON_RICHEDITMENUDEF:
        s.richeditMenuDef = std::make_unique<SRicheditMenuDef>();
        break;
      case SINGLETON_SIMPLEWNDHELPER:
        s.simpleWndHelper = std::make_unique<CSimpleWndHelper>(m_hInst, hostClassName, imeEnabled);
        break;
    }
    TraceSingleton("create", index);
  }
}

void SApplication::DestroySingletons() {
  // Walks kSingletonOrder backwards: where creation runs 4, 6, 5, 7, teardown runs 7, 5, 6, 4, so
  // each singleton outlives those created after it.
  for (int i = SINGLETON_COUNT - 1; i >= 0; --i) {
    const int index = kSingletonOrder[i];
    // The slot is left null, so GetSingleton answers null for it afterwards.
    m_singletons->Visit(index, [](auto& slot) { slot.reset(); });
    TraceSingleton("delete", index);
  }
}

void SApplication::InitAppDir() {
  // The spare element and the zero fill keep the buffer terminated even when the path is cut at
  // MAX_PATH.
  wchar_t path[MAX_PATH + 1] = {0};
  DWORD len = GetModuleFileNameW(m_hInst, path, MAX_PATH);
  // A result of MAX_PATH means the path was truncated, so it counts as failure, and m_strAppDir is
  // left as it was.
  if (len == 0 || len >= MAX_PATH) {
    SLog::Printf(LOG_LEVEL_ERROR, "swui", __FILE__, __LINE__, "SWUI::SApplication::SApplication",
                 "GetModuleFileNameW failed, error %lu", GetLastError());
    return;
  }
  // Cuts at the last backslash to keep the directory, e.g. C:\App\demo.exe becomes C:\App; a name
  // without a backslash is kept whole.
  wchar_t* slash = wcsrchr(path, L'\\');
  if (slash != nullptr) *slash = 0;
  m_strAppDir = path;
}

void SApplication::RegisterSystemObjects(ISystemObjectRegister* reg) {
  SAutoRefPtr<ISystemObjectRegister> holder;
  // A null register is replaced by the default one; holder keeps it alive until the function
  // returns, across all four registration calls.
  if (reg == nullptr) {
    holder.Attach(new SObjectDefaultRegister());
    reg = holder;
  }
  // Layouts, skins, windows, then interpolators, in this order each time.
  reg->RegisterLayouts(this);
  reg->RegisterSkins(this);
  reg->RegisterWindows(this);
  reg->RegisterInterpolator(this);
}

// Null for an index outside SingletonType or for a slot already emptied; callers cast the result
// to that index's type, as LoadSystemNamedResource does.
void* SApplication::GetSingleton(unsigned int index) const {
  void* singleton = nullptr;
  m_singletons->Visit(index, [&singleton](auto& slot) { singleton = slot.get(); });
  return singleton;
}

int SApplication::Run(HWND mainWnd) {
  m_hMainWnd = mainWnd;
  // Without a message loop, Run returns 0 at once.
  int ret = m_pMsgLoop != nullptr ? m_pMsgLoop->Run() : 0;
  // The main window is destroyed after the loop returns, if it still exists.
  if (m_hMainWnd != nullptr && IsWindow(m_hMainWnd)) DestroyWindow(m_hMainWnd);
  return ret;
}

BOOL SApplication::LoadXmlDocument(pugi::xml_document& doc, LPCWSTR name, LPCWSTR type) {
  // Forwards with no provider, so the search below picks one by type and name.
  return LoadXmlDocument(name, type, doc, nullptr);
}

BOOL SApplication::LoadXmlDocument(LPCWSTR name, LPCWSTR type, pugi::xml_document& doc,
                                   IResProvider* provider) {
  if (name == nullptr) return FALSE;
  // A provider found by the search must stay in the list until it has been read.
  SAutoLock lock(m_cs);
  if (provider == nullptr) {
    // A file type reads name as a path from disk, as UTF-8, without any provider.
    if (IsFileType(type)) {
      return doc.load_file(name, pugi::parse_default, pugi::encoding_utf8) ? TRUE : FALSE;
    }
    // FALSE when no registered provider matches the type and name.
    provider = GetMatchResProvider(type, name);
    if (provider == nullptr) return FALSE;
  }
  return LoadResXml(provider, type, name, doc) ? TRUE : FALSE;
}

// The provider is added for this call and removed at the end. Each of the three documents that
// fails sets its own bit in the result, so 0 means all three loaded.
UINT SApplication::LoadSystemNamedResource(IResProvider* provider) {
  UINT failed = 0;
  AddResProvider(provider, nullptr);
  {
    // Each document lives in its own scope and is freed before the next is parsed.
    pugi::xml_document doc;
    if (LoadXmlDocument(L"SYS_XML_SKIN", L"XML", doc, provider)) {
      static_cast<SSkinPoolMgr*>(GetSingleton(SINGLETON_SKINPOOLMGR))
          ->LoadBuiltinSkins(doc.child(L"skin"));
    } else {
      failed |= SYSRES_SKIN_FAILED;
    }
  }
  {
    pugi::xml_document doc;
    if (LoadXmlDocument(L"SYS_XML_EDITMENU", L"XML", doc, provider)) {
      static_cast<SRicheditMenuDef*>(GetSingleton(SINGLETON_RICHEDITMENUDEF))
          ->SetMenuTemplate(doc.child(L"editmenu"));
    } else {
      failed |= SYSRES_EDITMENU_FAILED;
    }
  }
  {
    pugi::xml_document doc;
    // Counts as failed whether the document is missing or SetMsgTemplate rejects its root node.
    if (!LoadXmlDocument(L"SYS_XML_MSGBOX", L"XML", doc, provider) ||
        !SetMsgTemplate(doc.child(L"SWUI"))) {
      failed |= SYSRES_MSGBOX_FAILED;
    }
  }
  RemoveResProvider(provider);
  return failed;
}

void SApplication::InitXmlNamedID(const SNamedID::NAMEDVALUE* entries, int count, BOOL) {
  // The old table is discarded even when entries is null; the BOOL argument is ignored.
  m_namedID = SNamedID();
  if (entries == nullptr) return;
  for (int i = 0; i < count; ++i) {
    // A name without its terminator inside the field is over-long: skip it, never read on.
    if (wcsnlen(entries[i].strName, kMaxNamedIdLength) >= kMaxNamedIdLength) continue;
    m_namedID.Add(entries[i].strName, entries[i].value);
  }
}

int SApplication::Str2ID(const SStringW& name) const {
  // Names this long were never added by InitXmlNamedID, so they answer 0 without a lookup.
  if (name.GetLength() >= kMaxNamedIdLength) return 0;
  return m_namedID.Get(name);
}

SStringW SApplication::Translate(const SStringW& src, const SStringW& ctx) const {
  if (m_translator == nullptr) return src;
  // The first call passes no buffer and only asks for the length needed.
  int needed = m_translator->tr(src, ctx, nullptr, 0);
  // 0 is "unknown"; -1 is "buffer too small", which with no buffer carries no length.
  if (needed <= 0) return src;
  SStringW out;
  // The second call fills a buffer of exactly that length; any failure along the way returns the
  // source text unchanged.
  wchar_t* buf = out.GetBuffer(needed);
  if (buf == nullptr) return src;
  int got = m_translator->tr(src, ctx, buf, needed);
  if (got <= 0) return src;
  out.ReleaseBuffer();
  return out;
}

IObject* SApplication::CreateWindowByName(LPCWSTR name) {
  return CreateObject(SObjectInfo(name, 1));
}

ISkinObj* SApplication::CreateSkinByName(LPCWSTR name) {
  return TakeObjectAs<ISkinObj>(CreateObject(SObjectInfo(name, OBJ_TYPE_SKIN)));
}

IInterpolator* SApplication::CreateInterpolatorByName(LPCWSTR name) {
  return TakeObjectAs<IInterpolator>(CreateObject(SObjectInfo(name, OBJ_TYPE_INTERPOLATOR)));
}

ILayout* SApplication::CreateLayoutByName(LPCWSTR name) {
  return TakeObjectAs<ILayout>(CreateObject(SObjectInfo(name, OBJ_TYPE_LAYOUT)));
}

IRenderTarget* SApplication::GetMeasureTarget() {
  // Made lazily at 0 × 0 for measuring text; a failed creation leaves it null, so the next call
  // tries again.
  if (m_measureTarget == nullptr && m_renderFactory != nullptr) {
    IRenderTarget* made = nullptr;
    if (m_renderFactory->CreateRenderTarget(&made, 0, 0)) m_measureTarget.Attach(made);
  }
  // Selected again on every call, since the same target is handed to every caller.
  if (m_measureTarget != nullptr) m_measureTarget->SelectDefaultObject(OT_FONT, nullptr);
  return m_measureTarget;
}

void SApplication::SetTranslator(ITranslatorMgr* translator) { m_translator = translator; }

void SApplication::SetToolTipFactory(IToolTipFactory* factory) { m_tooltipFactory = factory; }

void SApplication::SetLogManager(ILogMgr* logManager) { m_logManager = logManager; }

void SApplication::SetRealWndHandler(IObjRef* handler) { m_realWndHandler = handler; }

void SApplication::SetScriptFactory(IScriptFactory* factory) { m_scriptFactory = factory; }

HRESULT SApplication::CreateScriptModule(SHostWnd* host, IScriptModule** ppModule) {
  if (m_scriptFactory == nullptr) return E_FAIL;
  return m_scriptFactory->CreateScriptModule(host, ppModule);
}

void SApplication::SetAttrStorageFactory(IObjRef* factory) { m_attrStorageFactory = factory; }

BOOL SApplication::SetMsgLoopFactory(IMsgLoopFactory* factory) {
  if (factory == nullptr) return FALSE;
  // Refused while the current loop runs, because resetting it would destroy the loop inside its
  // own Run.
  if (m_pMsgLoop != nullptr && m_pMsgLoop->IsRunning()) return FALSE;
  // The old loop is released before the factory is replaced, and a new loop is then built from the
  // new factory.
  m_pMsgLoop.reset();
  m_msgLoopFactory = factory;
  m_pMsgLoop = MakeMsgLoop(m_msgLoopFactory);
  return TRUE;
}

}  // namespace SWUI
