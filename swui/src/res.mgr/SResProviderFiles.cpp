/*
 * Serves resources from a folder described by an XML index file, uires.idx. Init reads the index
 * into a map from type and name to a relative path, and it records the folder's full path. Every
 * lookup builds the folder, a backslash and that relative path. Size, Read and LoadHandle then
 * work on the file found there.
 */
#include "res.mgr/SResProviderFiles.h"

#include <pugixml.hpp>

#include "res.mgr/SResFile.h"

namespace SWUI {

namespace {

const int kMaxFolderPath = 1024;

}  // namespace

BOOL SResProviderFiles::Init(WPARAM wParam, LPARAM) {
  // The folder arrives as a wide-string pointer in wParam, and lParam is unused.
  LPCWSTR folder = reinterpret_cast<LPCWSTR>(wParam);
  if (folder == nullptr || *folder == 0) return FALSE;

  std::wstring indexPath(folder);
  indexPath += L"\\uires.idx";
  pugi::xml_document doc;
  if (!doc.load_file(indexPath.c_str(), pugi::parse_default, pugi::encoding_utf8)) return FALSE;
  pugi::xml_node root = doc.child(L"resource");
  if (!root) return FALSE;

  wchar_t full[kMaxFolderPath + 1] = {0};
  // The buffer holds kMaxFolderPath characters plus the terminator. For a longer path,
  // GetFullPathNameW reports the size it needs, which is above kMaxFolderPath and so is refused.
  DWORD len = GetFullPathNameW(folder, kMaxFolderPath + 1, full, nullptr);
  if (len == 0 || len > kMaxFolderPath) return FALSE;

  // Read aside: a folder that fails leaves the one served before in place.
  decltype(m_mapFiles) files;
  for (pugi::xml_node type = root.first_child(); type; type = type.next_sibling()) {
    // Each element under the root names a type, and its file children name the resources. Comments
    // and text nodes are skipped.
    if (type.type() != pugi::node_element) continue;
    for (pugi::xml_node file = type.child(L"file"); file; file = file.next_sibling(L"file")) {
      SResKey key;
      // An over-long type or name has no key: refuse the entry rather than cut it.
      if (!key.Assign(type.name(), file.attribute(L"name").value())) continue;
      files[key] = file.attribute(L"path").value();  // a later duplicate replaces
    }
  }
  m_mapFiles.swap(files);
  m_strPath = full;
  return TRUE;
}

SStringW SResProviderFiles::GetResPath(LPCWSTR type, LPCWSTR name) const {
  SResKey key;
  if (!key.Assign(type, name)) return SStringW();
  auto it = m_mapFiles.find(key);
  if (it == m_mapFiles.end()) return SStringW();
  SStringW path = m_strPath;
  path += L"\\";
  path += it->second.c_str();
  return path;
}

BOOL SResProviderFiles::HasResource(LPCWSTR type, LPCWSTR name) {
  SResKey key;
  return key.Assign(type, name) && m_mapFiles.count(key) != 0;
}

HANDLE SResProviderFiles::LoadHandle(UINT imageType, LPCWSTR name, int cx, int cy) {
  SStringW path = GetResPath(TypeOf(imageType), name);
  if (path.IsEmpty()) return nullptr;
  // Bitmaps are loaded as DIB sections, while icons and cursors use only the file flag.
  const UINT flags = LR_LOADFROMFILE | (imageType == IMAGE_BITMAP ? LR_CREATEDIBSECTION : 0);
  return ::LoadImageW(nullptr, path, imageType, cx, cy, flags);
}

size_t SResProviderFiles::Size(LPCWSTR type, LPCWSTR name) const {
  SStringW path = GetResPath(type, name);
  return path.IsEmpty() ? 0 : SResFile::GetSize(path);
}

bool SResProviderFiles::Read(LPCWSTR type, LPCWSTR name, std::vector<BYTE>* bytes) const {
  SStringW path = GetResPath(type, name);
  if (path.IsEmpty()) return false;
  bytes->resize(SResFile::GetSize(path));
  return SResFile::Read(path, bytes->data(), bytes->size()) != FALSE;
}

}  // namespace SWUI
