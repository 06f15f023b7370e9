/*
 * Loads riched20.dll once and hands out its CreateTextServices entry, which SetFactory can
 * replace. It also keeps up to 16 text hosts keyed by byte strings, each holding one reference. A
 * reusable measuring render target has its font and text colour reset every time it is handed out.
 */
#include "core/STextServiceHelper.h"

#include "RenderFactoryUtil.h"
#include "core/SLog.h"

namespace SWUI {

const IID kIidTextServices = {
    0x8D33F740, 0xCF58, 0x11CE, {0xA8, 0x9D, 0x00, 0xAA, 0x00, 0x6C, 0xAD, 0xC5}};
const IID kIidTextHost = {
    0xC5BDD8D0, 0xD26E, 0x11CE, {0xA8, 0x9E, 0x00, 0xAA, 0x00, 0x6C, 0xAD, 0xC5}};

STextServiceHelper::STextServiceHelper() {
  m_hRiched = LoadLibraryW(L"riched20.dll");
  if (m_hRiched == nullptr) {
    SLog::Printf(LOG_LEVEL_ERROR, "swui", __FILE__, __LINE__, "STextServiceHelper",
                 "riched20.dll could not be loaded, error %lu", GetLastError());
    return;
  }
  m_factory = reinterpret_cast<Factory>(
      reinterpret_cast<void*>(GetProcAddress(m_hRiched, "CreateTextServices")));
  if (m_factory == nullptr) {
    SLog::Printf(LOG_LEVEL_ERROR, "swui", __FILE__, __LINE__, "STextServiceHelper",
                 "riched20.dll has no CreateTextServices");
    // Without the entry point the library is freed at once. m_factory is null here, so
    // CreateTextServices reports E_NOTIMPL.
    FreeLibrary(m_hRiched);
    m_hRiched = nullptr;
  }
}

STextServiceHelper::~STextServiceHelper() {
  // The painters' services live in the library.
  ReleasePainters();
  if (m_hRiched != nullptr) FreeLibrary(m_hRiched);
}

HRESULT STextServiceHelper::CreateTextServices(IUnknown* punkOuter, ITextHost* pHost,
                                               IUnknown** ppUnk) const {
  if (ppUnk == nullptr) return E_POINTER;
  *ppUnk = nullptr;
  // The out pointer is already null, so a caller sees null on this failure too.
  if (m_factory == nullptr) return E_NOTIMPL;
  return m_factory(punkOuter, pHost, ppUnk);
}

STextServiceHelper::Factory STextServiceHelper::SetFactory(Factory factory) {
  Factory old = m_factory;
  m_factory = factory;
  // Kept hosts are dropped whenever the factory changes, and the old factory goes back to the
  // caller.
  ReleasePainters();
  return old;
}

ITextHost* STextServiceHelper::FindPainter(const std::vector<BYTE>& key) const {
  for (const Painter& painter : m_painters) {
    if (painter.key == key) return painter.host;
  }
  return nullptr;
}

void STextServiceHelper::KeepPainter(const std::vector<BYTE>& key, ITextHost* host) {
  if (host == nullptr) return;
  // Edits of a program come in a few configurations; more than this are not kept for long.
  constexpr size_t kPainters = 16;
  // The oldest entry is evicted first. FindPainter does not reorder entries, so a host in steady
  // use is evicted like any other.
  if (m_painters.size() >= kPainters) {
    m_painters.front().host->Release();
    m_painters.erase(m_painters.begin());
  }
  host->AddRef();
  m_painters.push_back(Painter{key, host});
}

IRenderTarget* STextServiceHelper::MeasuringTarget() {
  // Made once at 0 by 0. Its first text colour is recorded, so later hand-outs can restore it
  // after a caller changes it.
  if (m_measuring == nullptr) {
    m_measuring = RenderFactoryUtil::NewRenderTarget(0, 0);
    if (m_measuring == nullptr) return nullptr;
    m_measuringColor = m_measuring->GetTextColor();
  } else {
    m_measuring->SelectDefaultObject(OT_FONT, nullptr);
    m_measuring->SetTextColor(m_measuringColor);
  }
  return m_measuring;
}

void STextServiceHelper::ReleasePainters() {
  std::vector<Painter> painters;
  // The list is emptied before any Release runs, so a Release that reaches back into this helper
  // finds no hosts.
  painters.swap(m_painters);
  for (Painter& painter : painters) painter.host->Release();
}

}  // namespace SWUI
