#include "FreshCaches.h"

#include <doctest/doctest.h>

#include "IRenderFactory.h"
#include "core/SApplication.h"

using namespace SWUI;

namespace {

// The element's cache and what it remembers of its drawing are its own protected members, not
// something the framework lends out: named through a class derived from the element, their
// member pointers reach them on any element.
struct CacheMembers : SWindow {
  static SAutoRefPtr<IRenderTarget>& Cache(SWindow* wnd) {
    return wnd->*(&CacheMembers::m_cacheRT);
  }
  static SAutoRefPtr<IRenderObj>& Font(SWindow* wnd) { return wnd->*(&CacheMembers::m_cacheFont); }
  static COLORREF& TextColor(SWindow* wnd) { return wnd->*(&CacheMembers::m_cacheTextColor); }
  static DWORD& Flags(SWindow* wnd) { return wnd->*(&CacheMembers::m_dwFlags); }
};

// The surface an element's cache is, as the element makes it: as big as its window rectangle,
// its origin at the rectangle's top left; null when no cache can cover the rectangle.
SAutoRefPtr<IRenderTarget> NewCache(const RECT& rc) {
  const LONG width = rc.right - rc.left;
  const LONG height = rc.bottom - rc.top;
  SAutoRefPtr<IRenderTarget> cache;
  if (width <= 0 || height <= 0 || width > 0x7FFF || height > 0x7FFF) return cache;
  IRenderTarget* made = nullptr;
  REQUIRE(
      SApplication::getSingleton().GetRenderFactory()->CreateRenderTarget(&made, width, height));
  cache.Attach(made);
  cache->SetViewportOrg(POINT{-rc.left, -rc.top});
  return cache;
}

}  // namespace

FreshCaches::FreshCaches(SWindow* root) { Renew(root); }

FreshCaches::~FreshCaches() {
  for (Saved& saved : saved_) {
    SWindow* wnd = saved.wnd;
    CacheMembers::Cache(wnd) = saved.cache;
    CacheMembers::Font(wnd) = saved.font;
    CacheMembers::TextColor(wnd) = saved.textColor;
    DWORD& flags = CacheMembers::Flags(wnd);
    flags = saved.dirty ? (flags | SWF_CACHEDIRTY) : (flags & ~static_cast<DWORD>(SWF_CACHEDIRTY));
  }
}

void FreshCaches::Renew(SWindow* wnd) {
  // Whether the element has a cache now or not: one drawn as it now is has one whenever its
  // rectangle can hold it.
  if (wnd->IsDrawToCache()) {
    DWORD& flags = CacheMembers::Flags(wnd);
    saved_.push_back(Saved{wnd, CacheMembers::Cache(wnd), CacheMembers::Font(wnd),
                           CacheMembers::TextColor(wnd), (flags & SWF_CACHEDIRTY) != 0});
    CacheMembers::Cache(wnd) = NewCache(wnd->GetWindowRect());
    CacheMembers::Font(wnd).Reset();
    CacheMembers::TextColor(wnd) = CR_INVALID;
    flags |= SWF_CACHEDIRTY;
  }
  for (SWindow* child = wnd->GetWindow(GSW_FIRSTCHILD); child != nullptr;
       child = child->GetWindow(GSW_NEXTSIBLING)) {
    Renew(child);
  }
}
