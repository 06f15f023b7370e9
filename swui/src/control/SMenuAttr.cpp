/*
 * Holds the look of a menu tree built by SMenu: skins, item metrics, text colours, font and
 * translation context, set from XML through SetAttribute and completed in OnInitFinished. Each
 * constructed object registers itself in a process-wide set under a lock and leaves it on
 * destruction. That lets OfMenu tell whether a menu's data word, written by SetAsMenuData, still
 * points to a living object before it is used.
 */
#include "control/SMenuAttr.h"

#include <unordered_set>

#include "core/SAttrParse.h"
#include "core/SAutoLock.h"
#include "core/SFontPool.h"
#include "core/SSkinPoolMgr.h"
#include "res.mgr/SNamedValueGetters.h"

namespace SWUI {

namespace {

// Built-in skins of menus.
const int kSkinMenuCheck = 23;
const int kSkinMenuSep = 24;
const int kSkinMenuItem = 27;

// The live attribute objects. Menus may be built on any UI thread, hence the lock. Made on
// first use and never destroyed, so an attribute object outliving the statics still finds it.
struct LiveAttrs {
  SCriticalSection lock;
  std::unordered_set<const SMenuAttr*> set;
};

LiveAttrs& Live() {
  static LiveAttrs* live = new LiveAttrs();
  return *live;
}

// GetSysColor leaves the top byte zero; this sets it to 0xFF.
COLORREF Opaque(int sysColor) { return GetSysColor(sysColor) | 0xFF000000u; }

ISkinObj* BuiltinSkin(int index) {
  SSkinPoolMgr* pools = SSkinPoolMgr::getSingletonPtr();
  // Null when no skin pool exists yet.
  return pools != nullptr ? pools->GetBuiltinSkin(index, 100) : nullptr;
}

}  // namespace

SMenuAttr::SMenuAttr()
    : m_itemSkin(BuiltinSkin(kSkinMenuItem)),
      m_sepSkin(BuiltinSkin(kSkinMenuSep)),
      m_checkSkin(BuiltinSkin(kSkinMenuCheck)),
      m_colorText(Opaque(COLOR_MENUTEXT)),
      m_colorTextSel(Opaque(COLOR_HIGHLIGHTTEXT)),
      m_colorTextGray(Opaque(COLOR_GRAYTEXT)) {
  LiveAttrs& live = Live();
  SAutoLock lock(live.lock);
  live.set.insert(this);
}

SMenuAttr::~SMenuAttr() {
  LiveAttrs& live = Live();
  SAutoLock lock(live.lock);
  // From here OfMenu returns null for any menu still holding this address.
  live.set.erase(this);
}

SMenuAttr* SMenuAttr::OfMenu(HMENU hMenu) {
  if (hMenu == nullptr || !IsMenu(hMenu)) return nullptr;
  MENUINFO mi = {};
  mi.cbSize = sizeof(mi);
  mi.fMask = MIM_MENUDATA;
  // A zero data word means the menu carries no attribute object.
  if (!GetMenuInfo(hMenu, &mi) || mi.dwMenuData == 0) return nullptr;
  auto* attr = reinterpret_cast<const SMenuAttr*>(mi.dwMenuData);
  LiveAttrs& live = Live();
  SAutoLock lock(live.lock);
  // The address is only looked up in the set; it is not dereferenced unless found.
  return live.set.count(attr) != 0 ? const_cast<SMenuAttr*>(attr) : nullptr;
}

BOOL SMenuAttr::SetAsMenuData(HMENU hMenu) {
  MENUINFO mi = {};
  mi.cbSize = sizeof(mi);
  mi.fMask = MIM_MENUDATA;
  mi.dwMenuData = reinterpret_cast<ULONG_PTR>(this);
  // Returns SetMenuInfo's result and takes no reference; callers add one themselves.
  return SetMenuInfo(hMenu, &mi);
}

HRESULT SMenuAttr::SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  using P = SAttrParse;
  HRESULT hr = S_OK;
  if (P::IsName(name, L"itemSkin")) {
    // An unknown skin name gives E_FAIL and keeps the previous skin.
    hr = ParseSkin(value, m_itemSkin);
  } else if (P::IsName(name, L"iconSkin")) {
    hr = ParseSkin(value, m_iconSkin);
  } else if (P::IsName(name, L"sepSkin")) {
    hr = ParseSkin(value, m_sepSkin);
  } else if (P::IsName(name, L"checkSkin")) {
    hr = ParseSkin(value, m_checkSkin);
  } else if (P::IsName(name, L"itemHeight")) {
    m_itemHeight = P::Int(value);
  } else if (P::IsName(name, L"iconMargin")) {
    m_iconMargin = P::Int(value);
  } else if (P::IsName(name, L"textMargin")) {
    m_textMargin = P::Int(value);
  } else if (P::IsName(name, L"maxWidth")) {
    m_maxWidth = P::Int(value);
  } else if (P::IsName(name, L"colorText")) {
    hr = ParseNamedColor(value, &m_colorText);
  } else if (P::IsName(name, L"colorTextSel")) {
    hr = ParseNamedColor(value, &m_colorTextSel);
  } else if (P::IsName(name, L"cororTextGray")) {
    hr = ParseNamedColor(value, &m_colorTextGray);
  } else if (P::IsName(name, L"iconSize")) {
    int size[2] = {0, 0};
    // Exactly two numbers are needed; otherwise E_INVALIDARG is returned at once, skipping
    // AfterAttribute.
    if (P::List(value, size, 2, P::kWholeText) != 2) return E_INVALIDARG;
    m_iconSize = SIZE{size[0], size[1]};
  } else if (P::IsName(name, L"font")) {
    SFontPool* fonts = SFontPool::getSingletonPtr();
    // Font failures also return before AfterAttribute.
    if (fonts == nullptr) return E_FAIL;
    SAutoRefPtr<IFont> font = fonts->GetFont(value, 100);
    if (font == nullptr) return E_FAIL;
    m_font = font;
  } else if (P::IsName(name, L"trCtx")) {
    m_trCtx = GetNamedString(value);
  } else {
    // Names not handled above go to the base class.
    return SMenuAttrBase::SetAttribute(name, value, bLoading);
  }
  return AfterAttribute(name, value, bLoading, hr);
}

void SMenuAttr::OnInitFinished(pugi::xml_node) {
  // A height of 0 falls back to the item skin's height.
  if (m_itemHeight == 0 && m_itemSkin != nullptr) m_itemHeight = m_itemSkin->GetSkinSize().cy;
  if (m_font == nullptr) {
    SFontPool* fonts = SFontPool::getSingletonPtr();
    // Without a font attribute, the pool's font for an empty name is used.
    if (fonts != nullptr) m_font = fonts->GetFont(SStringW(), 100);
  }
}

HRESULT SMenuAttr::ParseSkin(const SStringW& value, SAutoRefPtr<ISkinObj>& skin) {
  SSkinPoolMgr* pools = SSkinPoolMgr::getSingletonPtr();
  ISkinObj* found = pools != nullptr ? pools->GetSkin(value, 100) : nullptr;
  // A missing pool or unknown name gives E_FAIL and leaves the skin unchanged.
  if (found == nullptr) return E_FAIL;
  skin = found;
  return S_OK;
}

}  // namespace SWUI
