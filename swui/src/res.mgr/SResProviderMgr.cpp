/*
 * Keeps an ordered list of resource providers, holding a reference to each, and asks the most
 * recently added provider first. Each public method takes m_cs. LoadImageByRef caches images by
 * provider and by lower-cased type and name, and numbers them in request order.
 * PendingImageSources uses that order to list images whose pixels are still deferred, and
 * ResampledImage shares scaled copies of cached images. Removing a provider forgets its images and
 * their scaled copies. Cursors loaded by name stay cached until RemoveAll destroys them.
 */
#include "res.mgr/SResProviderMgr.h"

#include <algorithm>
#include <cwchar>

#include "core/SAttrParse.h"
#include "core/SAutoLock.h"
#include "base/SString.h"
#include "core/SUiDef.h"
#include "res.mgr/SResFile.h"
#include "core/SApplication.h"
#include "res.mgr/SDeferredBitmap.h"
#include "res.mgr/SResImageLoaders.h"

namespace SWUI {

namespace {

struct SysCursor {
  LPCWSTR name;
  WORD id;
};

// System cursor names, mapped to ids that are passed to LoadCursorW with no module.
const SysCursor kSysCursors[] = {
    {L"arrow", 32512},    {L"ibeam", 32513},    {L"wait", 32514},   {L"cross", 32515},
    {L"uparrow", 32516},  {L"size", 32640},     {L"sizenwse", 32642}, {L"sizenesw", 32643},
    {L"sizewe", 32644},   {L"sizens", 32645},   {L"sizeall", 32646}, {L"no", 32648},
    {L"hand", 32649},     {L"help", 32651},
};

// The two parts of a reference "left:right" split at its first colon; false when it holds
// no colon.
bool SplitRef(LPCWSTR ref, SStringW* left, SStringW* right) {
  if (ref == nullptr) return false;
  SArray<SStringW> parts;
  // For "png:logo" the parts are "png" and "logo". A reference without a colon gives another count
  // and is refused.
  if (SplitResType(SStringW(ref), parts) != 2) return false;
  *left = parts[0];
  *right = parts[1];
  return true;
}

}  // namespace

SResProviderMgr::SResProviderMgr() = default;

SResProviderMgr::~SResProviderMgr() { RemoveAll(); }

void SResProviderMgr::RemoveAll() {
  SAutoLock lock(m_cs);
  std::vector<IResProvider*> providers;
  // The list is swapped out first, so the providers are released only after the image cache is
  // cleared.
  providers.swap(m_providers);
  // Null forgets every cached image.
  ForgetImages(nullptr);
  for (IResProvider* provider : providers) provider->Release();
  for (auto& entry : m_cursors) DestroyCursor(entry.second);
  m_cursors.clear();
}

bool SResProviderMgr::IsFileType(LPCWSTR type) {
  return type != nullptr && lstrcmpiW(type, L"file") == 0;
}

LPCWSTR SResProviderMgr::SysCursorName2ID(LPCWSTR name) {
  // Integer resource ids are not names, so null is returned for them.
  if (name == nullptr || IS_INTRESOURCE(name)) return nullptr;
  for (const SysCursor& cursor : kSysCursors) {
    if (lstrcmpiW(cursor.name, name) == 0) return MAKEINTRESOURCEW(cursor.id);
  }
  return nullptr;
}

void SResProviderMgr::AddResProvider(IResProvider* provider, LPCWSTR uidef) {
  if (provider == nullptr) return;
  SAutoLock lock(m_cs);
  // Lookups walk the list backwards, so the latest provider added is asked first.
  m_providers.push_back(provider);
  provider->AddRef();
  if (uidef == nullptr) return;
  SUiDef* defs = SUiDef::getSingletonPtr();
  if (defs == nullptr) return;
  IUiDefInfo* info = defs->CreateUiDefInfo(provider, uidef);
  if (info == nullptr) return;
  // The reference from CreateUiDefInfo is released once the info has been handed to SetUiDef.
  defs->SetUiDef(info);
  info->Release();
}

void SResProviderMgr::RemoveResProvider(IResProvider* provider) {
  SAutoLock lock(m_cs);
  for (auto it = m_providers.rbegin(); it != m_providers.rend(); ++it) {
    if (*it == provider) {
      // std::next(it).base() gives the forward iterator at the same element. Only the most
      // recently added entry of a provider added twice is removed.
      m_providers.erase(std::next(it).base());
      ForgetImages(provider);
      provider->Release();
      return;
    }
  }
}

IResProvider* SResProviderMgr::GetMatchResProvider(LPCWSTR type, LPCWSTR name) {
  SAutoLock lock(m_cs);
  for (auto it = m_providers.rbegin(); it != m_providers.rend(); ++it) {
    if ((*it)->HasResource(type, name)) return *it;
  }
  return nullptr;
}

size_t SResProviderMgr::GetRawBufferSize(LPCWSTR type, LPCWSTR name) {
  SAutoLock lock(m_cs);
  if (type == nullptr) return 0;
  // Type "file", in any letter case, reads name as a path on disk and bypasses the providers.
  if (IsFileType(type)) return SResFile::GetSize(name);
  IResProvider* provider = GetMatchResProvider(type, name);
  return provider != nullptr ? provider->GetRawBufferSize(type, name) : 0;
}

BOOL SResProviderMgr::GetRawBuffer(LPCWSTR type, LPCWSTR name, LPVOID buf, size_t size) {
  SAutoLock lock(m_cs);
  if (type == nullptr) return FALSE;
  if (IsFileType(type)) return SResFile::Read(name, buf, size);
  IResProvider* provider = GetMatchResProvider(type, name);
  return provider != nullptr ? provider->GetRawBuffer(type, name, buf, size) : FALSE;
}

HICON SResProviderMgr::LoadIcon(LPCWSTR name, int cx, int cy, BOOL fromFile) {
  SAutoLock lock(m_cs);
  if (name == nullptr) return nullptr;
  if (fromFile) {
    return static_cast<HICON>(::LoadImageW(nullptr, name, IMAGE_ICON, cx, cy, LR_LOADFROMFILE));
  }
  IResProvider* provider = GetMatchResProvider(L"ICON", name);
  return provider != nullptr ? provider->LoadIcon(name, cx, cy) : nullptr;
}

HICON SResProviderMgr::LoadIconByRef(LPCWSTR ref) {
  SAutoLock lock(m_cs);
  if (ref == nullptr) return nullptr;
  SStringW name, size;
  // Without a colon, the whole reference is the icon name, loaded at its own size.
  if (!SplitRef(ref, &name, &size)) return LoadIcon(ref, 0, 0, FALSE);
  // A size below 0 asks for the icon's own size, as none does.
  const int n = std::max(SAttrParse::Int(size), 0);
  return LoadIcon(name, n, n, FALSE);
}

IBitmap* SResProviderMgr::LoadImageByRef(LPCWSTR ref) {
  SAutoLock lock(m_cs);
  SStringW type, name;
  if (!SplitRef(ref, &type, &name)) return nullptr;
  if (IsFileType(type)) return LoadBitmapFromFile(name);
  IResProvider* provider = GetMatchResProvider(type, name);
  if (provider == nullptr) return nullptr;
  // Resource names and types are found in any letter case.
  wchar_t address[2 * sizeof(void*) + 2];
  swprintf(address, sizeof(address) / sizeof(address[0]), L"%p|",
           static_cast<void*>(provider));
  SStringW lowered = type + L":" + name;
  lowered.MakeLower();
  const std::wstring key = std::wstring(address) + static_cast<LPCWSTR>(lowered);
  auto cached = m_images.find(key);
  if (cached != m_images.end()) {
    // Each caller gets its own reference to the shared image.
    cached->second.image->AddRef();
    return cached->second.image;
  }
  // The provider makes the image (the built-in ones decode it when it is first drawn); the
  // manager shares it among every reference to the same resource.
  IBitmap* image = provider->LoadImage(type, name);
  if (image == nullptr) return nullptr;
  // m_imageRequests numbers images in the order they were first requested.
  m_images[key] = CachedImage{provider, image, m_imageRequests++};
  return image;
}

std::vector<SAutoRefPtr<IBitmapSource>> SResProviderMgr::PendingImageSources() {
  SAutoLock lock(m_cs);
  std::vector<const CachedImage*> pending;
  for (const auto& entry : m_images) {
    if (entry.second.image->PendingSource() != nullptr) pending.push_back(&entry.second);
  }
  // Sorted by request order, so a consumer taking sources in list order starts with the image
  // requested earliest.
  std::sort(pending.begin(), pending.end(),
            [](const CachedImage* a, const CachedImage* b) { return a->order < b->order; });
  std::vector<SAutoRefPtr<IBitmapSource>> sources;
  for (const CachedImage* cached : pending) sources.emplace_back(cached->image->PendingSource());
  return sources;
}

IBitmap* SResProviderMgr::ResampledImage(IBitmap* image, int width, int height) {
  SAutoLock lock(m_cs);
  if (image == nullptr) return nullptr;
  bool shared = false;
  for (const auto& entry : m_images) shared = shared || entry.second.image == image;
  // Images outside the cache get a fresh scaled copy on every call. Only cached images have their
  // copies shared, matched by image and size.
  if (!shared) return DeferredResample(image, width, height);
  for (const ResampledKey& known : m_resampled) {
    if (known.image == image && known.width == width && known.height == height) {
      known.copy->AddRef();
      return known.copy;
    }
  }
  IBitmap* copy = DeferredResample(image, width, height);
  if (copy != nullptr) m_resampled.push_back(ResampledKey{image, width, height, copy});
  return copy;
}

void SResProviderMgr::ForgetImages(IResProvider* provider) {
  for (auto it = m_images.begin(); it != m_images.end();) {
    // A null provider matches every entry.
    if (provider != nullptr && it->second.provider != provider) {
      ++it;
      continue;
    }
    IBitmap* image = it->second.image;
    // Scaled copies of a forgotten image are dropped along with it.
    m_resampled.erase(std::remove_if(m_resampled.begin(), m_resampled.end(),
                                     [&](const ResampledKey& k) { return k.image == image; }),
                      m_resampled.end());
    it = m_images.erase(it);
  }
}

HCURSOR SResProviderMgr::LoadCursor(LPCWSTR idOrName, BOOL fromFile) {
  SAutoLock lock(m_cs);
  if (idOrName == nullptr) return nullptr;
  // Numeric ids load system cursors directly and are not cached.
  if (IS_INTRESOURCE(idOrName)) return ::LoadCursorW(nullptr, idOrName);
  if (LPCWSTR sysId = SysCursorName2ID(idOrName)) return ::LoadCursorW(nullptr, sysId);

  auto cached = m_cursors.find(idOrName);
  if (cached != m_cursors.end()) return cached->second;

  HCURSOR cursor = nullptr;
  if (fromFile) {
    cursor = static_cast<HCURSOR>(::LoadImageW(nullptr, idOrName, IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE));
  } else if (IResProvider* provider = GetMatchResProvider(L"CURSOR", idOrName)) {
    cursor = provider->LoadCursor(idOrName);
  }
  // Failed loads are not cached, so a later call tries again.
  if (cursor != nullptr) m_cursors[idOrName] = cursor;
  return cursor;
}

}  // namespace SWUI
