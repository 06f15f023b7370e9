// Resources compiled into a module of the program (its PE resource section).
#pragma once
#include <windows.h>

#include "res.mgr/SResProviderBase.h"

namespace SWUI {

class SResProviderPE : public SResProviderBase {
 public:
  // The module resource type of a type text: BITMAP, ICON, CURSOR and HTML (any case) map to
  // the standard types; every other text names a custom type.
  static LPCWSTR MapResourceType(LPCWSTR type);

  // wParam is the module handle; lParam is ignored. Fails for a null module and for a module
  // that holds no resources at all, so a caller learns at once that nothing can be served.
  BOOL Init(WPARAM wParam, LPARAM lParam) override;
  BOOL HasResource(LPCWSTR type, LPCWSTR name) override;
  HINSTANCE GetModule() const { return m_hResInst; }

 private:
  // The module's resource of a type text (MapResourceType); a cursor may be an animated one.
  HRSRC Find(LPCWSTR type, LPCWSTR name) const;
  // The module's own icon, bitmap or cursor; an animated cursor too.
  HANDLE LoadHandle(UINT imageType, LPCWSTR name, int cx, int cy) override;
  size_t Size(LPCWSTR type, LPCWSTR name) const override;
  // An empty resource reads as none.
  bool Read(LPCWSTR type, LPCWSTR name, std::vector<BYTE>* bytes) const override;

  HINSTANCE m_hResInst = nullptr;
};

}  // namespace SWUI
