/*
 * Serves resources embedded in a loaded module. Init accepts a module handle only when the module
 * has at least one resource type, and the other methods look resources up in that module. Find
 * maps four text type names to the system's numeric types, and falls back from group cursors to
 * animated cursors. Read copies the bytes it finds, and LoadHandle builds icons, bitmaps and
 * cursors, trying animated cursor data first.
 */
#include "res.mgr/SResProviderPE.h"

namespace SWUI {

namespace {

const LPCWSTR kCursorType = MAKEINTRESOURCEW(12);  // RT_GROUP_CURSOR
const LPCWSTR kAniCursorType = MAKEINTRESOURCEW(21);  // RT_ANICURSOR

// Enumeration callback: it sets the flag passed through the LONG_PTR and returns FALSE, so
// enumeration stops after the first type.
BOOL CALLBACK StopAtFirstType(HMODULE, LPWSTR, LONG_PTR found) {
  *reinterpret_cast<bool*>(found) = true;
  return FALSE;
}

bool ModuleHasResources(HMODULE module) {
  bool found = false;
  EnumResourceTypesW(module, StopAtFirstType, reinterpret_cast<LONG_PTR>(&found));
  return found;
}

bool IsType(LPCWSTR type, LPCWSTR word) { return lstrcmpiW(type, word) == 0; }

}  // namespace

LPCWSTR SResProviderPE::MapResourceType(LPCWSTR type) {
  // Integer ids pass through unchanged. Only the four known names, compared without case, are
  // mapped, and any other string is used as given.
  if (IS_INTRESOURCE(type)) return type;
  if (IsType(type, L"BITMAP")) return RT_BITMAP;
  if (IsType(type, L"ICON")) return RT_GROUP_ICON;
  if (IsType(type, L"CURSOR")) return kCursorType;
  if (IsType(type, L"HTML")) return RT_HTML;
  return type;
}

BOOL SResProviderPE::Init(WPARAM wParam, LPARAM) {
  HINSTANCE module = reinterpret_cast<HINSTANCE>(wParam);
  if (module == nullptr || !ModuleHasResources(module)) return FALSE;
  m_hResInst = module;
  return TRUE;
}

HRSRC SResProviderPE::Find(LPCWSTR type, LPCWSTR name) const {
  if (m_hResInst == nullptr || type == nullptr || name == nullptr) return nullptr;
  LPCWSTR mapped = MapResourceType(type);
  HRSRC res = FindResourceW(m_hResInst, name, mapped);
  // A cursor not found as a group cursor is looked for again as an animated cursor.
  if (res == nullptr && mapped == kCursorType) res = FindResourceW(m_hResInst, name, kAniCursorType);
  return res;
}

bool SResProviderPE::Read(LPCWSTR type, LPCWSTR name, std::vector<BYTE>* bytes) const {
  HRSRC res = Find(type, name);
  if (res == nullptr) return false;
  const DWORD size = SizeofResource(m_hResInst, res);
  // A zero-sized resource is never loaded, so Read reports it as false.
  HGLOBAL global = size != 0 ? LoadResource(m_hResInst, res) : nullptr;
  const BYTE* data = global != nullptr ? static_cast<const BYTE*>(LockResource(global)) : nullptr;
  if (data == nullptr) return false;
  bytes->assign(data, data + size);
  return true;
}

BOOL SResProviderPE::HasResource(LPCWSTR type, LPCWSTR name) { return Find(type, name) != nullptr; }

HANDLE SResProviderPE::LoadHandle(UINT imageType, LPCWSTR name, int cx, int cy) {
  if (m_hResInst == nullptr || name == nullptr) return nullptr;
  if (imageType == IMAGE_ICON) return ::LoadImageW(m_hResInst, name, IMAGE_ICON, cx, cy, 0);
  if (imageType == IMAGE_BITMAP) return ::LoadBitmapW(m_hResInst, name);
  std::vector<BYTE> ani;
  if (Read(kAniCursorType, name, &ani)) {
    return CreateIconFromResource(ani.data(), static_cast<DWORD>(ani.size()), FALSE, 0x00030000);
  }
  return ::LoadCursorW(m_hResInst, name);
}

size_t SResProviderPE::Size(LPCWSTR type, LPCWSTR name) const {
  HRSRC res = Find(type, name);
  return res != nullptr ? SizeofResource(m_hResInst, res) : 0;
}

}  // namespace SWUI
