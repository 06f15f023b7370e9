// Resources stored as loose files in a folder, listed by the folder's index "uires.idx".
#pragma once
#include <windows.h>

#include <string>
#include <unordered_map>

#include "base/SString.h"
#include "res.mgr/SResKey.h"
#include "res.mgr/SResProviderBase.h"

namespace SWUI {

class SResProviderFiles : public SResProviderBase {
 public:
  // wParam is the folder path (LPCWSTR); lParam is ignored. Reads the folder's index;
  // fails when it is missing, malformed or has no root "resource", and then keeps serving the
  // folder it served before (none on a new provider).
  BOOL Init(WPARAM wParam, LPARAM lParam) override;
  BOOL HasResource(LPCWSTR type, LPCWSTR name) override;

  // The file of a resource: the folder, a backslash and the indexed relative path; empty
  // when the index does not list it.
  SStringW GetResPath(LPCWSTR type, LPCWSTR name) const;
  SStringW GetFolder() const { return m_strPath; }

 private:
  // The file loaded by the system (LoadImageW), a bitmap as a DIB section.
  HANDLE LoadHandle(UINT imageType, LPCWSTR name, int cx, int cy) override;
  size_t Size(LPCWSTR type, LPCWSTR name) const override;
  bool Read(LPCWSTR type, LPCWSTR name, std::vector<BYTE>* bytes) const override;

  SStringW m_strPath;
  std::unordered_map<SResKey, std::wstring, SResKey::Hasher> m_mapFiles;
};

}  // namespace SWUI
