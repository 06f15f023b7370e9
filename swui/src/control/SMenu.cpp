/*
 * Wraps a Win32 popup menu whose items are all owner-drawn. Each non-separator item's data word
 * holds a heap SMenuItemData with its text, hotkey, icon and user data, and each menu's own data
 * word holds a reference-counted SMenuAttr shared by the whole tree. LoadMenu builds the tree from
 * XML through BuildMenu, AppendItem and NewSubMenu, and InsertMenu and AppendMenu add items later.
 * DeleteMenu and DestroyMenu give item data back through TakeItemData and drop each menu's
 * attribute reference in FreeMenuTree. TrackPopupMenu shows the menu with a temporary SMenuODWnd
 * as the owner window, so that window receives the owner-draw messages.
 */
#include "control/SMenu.h"

#include <memory>

#include "control/SMenuODWnd.h"
#include "core/SApplication.h"
#include "core/SAttrParse.h"
#include "core/SLog.h"
#include "res.mgr/SNamedValueGetters.h"

namespace SWUI {

namespace {

// Returns the raw data word, or 0 when it cannot be read, with no check that it points to an
// SMenuAttr.
ULONG_PTR MenuData(HMENU hMenu) {
  MENUINFO mi = {};
  mi.cbSize = sizeof(mi);
  mi.fMask = MIM_MENUDATA;
  return GetMenuInfo(hMenu, &mi) ? mi.dwMenuData : 0;
}

// dwMenuData stays 0 from the zero-initialisation, so this writes 0 into the menu's data word; the
// result of SetMenuInfo is ignored.
void ClearMenuData(HMENU hMenu) {
  MENUINFO mi = {};
  mi.cbSize = sizeof(mi);
  mi.fMask = MIM_MENUDATA;
  SetMenuInfo(hMenu, &mi);
}

// The data, type and sub-menu of an item; false when there is no such item.
bool QueryItem(HMENU hMenu, UINT pos, BOOL byPosition, MENUITEMINFOW* mii) {
  *mii = MENUITEMINFOW{};
  mii->cbSize = sizeof(*mii);
  mii->fMask = MIIM_DATA | MIIM_FTYPE | MIIM_SUBMENU;
  return GetMenuItemInfoW(hMenu, pos, byPosition, mii) != FALSE;
}

// Separators and items that are not owner-drawn carry no data of ours.
SMenuItemData* ItemDataOf(const MENUITEMINFOW& mii) {
  // A separator appended with MF_SEPARATOR | MF_OWNERDRAW still has MFT_OWNERDRAW set, so the
  // second test keeps its data word from being read as an SMenuItemData.
  if ((mii.fType & MFT_OWNERDRAW) == 0 || (mii.fType & MFT_SEPARATOR) != 0) return nullptr;
  return reinterpret_cast<SMenuItemData*>(mii.dwItemData);
}

// The data of an item leaving its menu, owned again: the menu held it only as a number.
std::unique_ptr<SMenuItemData> TakeItemData(const MENUITEMINFOW& mii) {
  // Callers that drop the result, as DeleteMenu and FreeMenuTree do, delete the data at once; a
  // null result owns nothing.
  return std::unique_ptr<SMenuItemData>(ItemDataOf(mii));
}

// True as soon as one element child exists, so text or comment nodes alone give false; AppendItem
// uses this to choose a sub-menu.
bool HasElementChild(pugi::xml_node node) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element) return true;
  }
  return false;
}

// A missing attribute gives 0.
UINT HelpIdOf(pugi::xml_node node) {
  return static_cast<UINT>(SAttrParse::Int(node, L"contextHelpId", 0));
}

}  // namespace

// An attached menu is left to its owner; a loaded one is destroyed together with its item data and
// attribute references.
SMenu::~SMenu() {
  if (!m_bAttached) DestroyMenu();
}

BOOL SMenu::LoadMenu(pugi::xml_node xmlMenu) {
  // Refuses a second load while a valid menu is held, and refuses a null node; a stale handle that
  // IsMenu rejects is simply replaced.
  if ((m_hMenu != nullptr && IsMenu(m_hMenu)) || !xmlMenu) return FALSE;
  HMENU hMenu = CreatePopupMenu();
  if (hMenu == nullptr) {
    SLog::Printf(LOG_LEVEL_ERROR, "swui", __FILE__, __LINE__, "SWUI::SMenu::LoadMenu",
                 "CreatePopupMenu failed, error %lu", GetLastError());
    return FALSE;
  }
  SAutoRefPtr<SMenuAttr> attr;
  // Attach adopts the new object's first reference instead of adding one.
  attr.Attach(new SMenuAttr());
  attr->InitFromXml(xmlMenu);
  // On failure the reference is still held by attr, not by the menu.
  if (!attr->SetAsMenuData(hMenu)) {
    ::DestroyMenu(hMenu);
    return FALSE;
  }
  attr.Detach();  // the menu's data holds the first reference from here on
  SetMenuContextHelpId(hMenu, HelpIdOf(xmlMenu));
  m_hMenu = hMenu;
  // FALSE marks the menu as loaded here, so the destructor destroys it.
  m_bAttached = FALSE;
  // BuildMenu returns nothing, so LoadMenu reports TRUE whatever items it managed to add.
  BuildMenu(hMenu, xmlMenu);
  return TRUE;
}

BOOL SMenu::LoadMenu(LPCWSTR type, LPCWSTR name) {
  if (m_hMenu != nullptr && IsMenu(m_hMenu)) return FALSE;
  SApplication* app = SApplication::getSingletonPtr();
  pugi::xml_document doc;
  // Fails without an application object or when the resource does not load; a root that is not a
  // menu element yields a null node, which the other overload refuses.
  if (app == nullptr || !app->LoadXmlDocument(doc, name, type)) return FALSE;
  return LoadMenu(doc.child(L"menu"));
}

BOOL SMenu::Attach(HMENU hMenu) {
  if (m_hMenu != nullptr && IsMenu(m_hMenu)) return FALSE;
  // Only a menu whose data word points to a live SMenuAttr can be attached.
  if (SMenuAttr::OfMenu(hMenu) == nullptr) return FALSE;
  m_hMenu = hMenu;
  m_bAttached = TRUE;
  return TRUE;
}

// Ownership of the handle leaves with it; nothing is freed here.
HMENU SMenu::Detach() {
  HMENU hMenu = m_hMenu;
  m_hMenu = nullptr;
  m_bAttached = FALSE;
  return hMenu;
}

UINT SMenu::TrackPopupMenu(UINT flags, int x, int y, HWND hOwner, LPCRECT prcExclude) {
  SMenuAttr* attr = GetMenuAttr();
  if (attr == nullptr) return 0;
  // odWnd lives only for the length of this call.
  SMenuODWnd odWnd(hOwner, attr);
  if (odWnd.Create(nullptr, WS_POPUP, WS_EX_NOACTIVATE, 0, 0, 0, 0, nullptr, nullptr) == nullptr) {
    return 0;
  }
  if (IsWindow(hOwner) && IsWindowEnabled(hOwner)) SetForegroundWindow(hOwner);
  // TrackPopupMenu would ignore the rectangle; the extended call keeps it free.
  TPMPARAMS params = {};
  params.cbSize = sizeof(params);
  if (prcExclude != nullptr) params.rcExclude = *prcExclude;
  // TPM_RETURNCMD is always added so the chosen command comes back here rather than as a message
  // to odWnd; 0 means nothing was chosen.
  const UINT cmd = static_cast<UINT>(TrackPopupMenuEx(m_hMenu, flags | TPM_RETURNCMD, x, y,
                                                      odWnd.m_hWnd,
                                                      prcExclude != nullptr ? &params : nullptr));
  odWnd.DestroyWindow();
  // When the caller did not ask for the return value, the command is forwarded synchronously:
  // flags 0 and a chosen id 1001 give SendMessageW(hOwner, WM_COMMAND, 1001, 0), and 1001 is still
  // returned.
  if (cmd != 0 && (flags & TPM_RETURNCMD) == 0 && IsWindow(hOwner)) {
    SendMessageW(hOwner, WM_COMMAND, cmd, 0);
  }
  return cmd;
}

BOOL SMenu::InsertMenu(UINT pos, UINT flags, UINT_PTR idOrSubMenu, LPCWSTR text, int iIcon) {
  SMenuAttr* attr = GetMenuAttr();
  if (attr == nullptr) return FALSE;
  // With MF_OWNERDRAW the pointer passed as the item text is stored as the item's data.
  flags |= MF_OWNERDRAW;
  auto insert = [&](LPCWSTR item) {
    // A position of (UINT)-1 means append; MF_BYPOSITION is dropped because AppendMenuW takes no
    // position.
    if (pos == static_cast<UINT>(-1)) {
      return ::AppendMenuW(m_hMenu, flags & ~MF_BYPOSITION, idOrSubMenu, item);
    }
    return ::InsertMenuW(m_hMenu, pos, flags, idOrSubMenu, item);
  };
  // Separators get no item data and take no attribute reference.
  if ((flags & MF_SEPARATOR) != 0) return insert(nullptr);

  HMENU subMenu = nullptr;
  if ((flags & MF_POPUP) != 0) {
    HMENU candidate = reinterpret_cast<HMENU>(idOrSubMenu);
    if (!IsMenu(candidate)) return FALSE;
    // A menu that already carries a live attribute object is inserted as it is, taking no new
    // reference, and is left untouched if the insert fails.
    if (SMenuAttr::OfMenu(candidate) == nullptr) {
      // Data of some other owner would be overwritten and later misread.
      if (MenuData(candidate) != 0 || !attr->SetAsMenuData(candidate)) return FALSE;
      // The sub-menu's data word now counts as one reference, which FreeMenuTree gives back.
      attr->AddRef();
      subMenu = candidate;
    }
  }
  auto data = std::make_unique<SMenuItemData>();
  data->iIcon = iIcon;
  SetItemText(data.get(), SStringW(text));
  if (!insert(reinterpret_cast<LPCWSTR>(data.get()))) {
    // Gives back the sub-menu's claim so a failed insert leaves its data word and the reference
    // count as they were.
    if (subMenu != nullptr) {
      ClearMenuData(subMenu);
      attr->Release();
    }
    return FALSE;
  }
  // From here the menu owns the data; DeleteMenu or FreeMenuTree takes it back.
  data.release();
  return TRUE;
}

BOOL SMenu::AppendMenu(UINT flags, UINT_PTR idOrSubMenu, LPCWSTR text, int iIcon) {
  return InsertMenu(static_cast<UINT>(-1), flags, idOrSubMenu, text, iIcon);
}

BOOL SMenu::DeleteMenu(UINT pos, UINT flags) {
  if (GetMenuAttr() == nullptr) return FALSE;
  MENUITEMINFOW mii;
  // The item is read before removal, because once it is removed its data and sub-menu can no
  // longer be found through the menu.
  if (!QueryItem(m_hMenu, pos, (flags & MF_BYPOSITION) != 0, &mii)) return FALSE;
  // Removed rather than deleted, so that a sub-menu's tree can still be walked and freed.
  if (!::RemoveMenu(m_hMenu, pos, flags)) return FALSE;
  // The result is dropped, so the item data is deleted here.
  TakeItemData(mii);
  if (mii.hSubMenu != nullptr) {
    // RemoveMenu leaves the sub-menu alive, so its tree is freed and it is destroyed here.
    FreeMenuTree(mii.hSubMenu);
    ::DestroyMenu(mii.hSubMenu);
  }
  return TRUE;
}

BOOL SMenu::ModifyMenuString(UINT pos, UINT flags, LPCWSTR text) {
  // GetItemData returns null for menus without a live attribute, for separators and for missing
  // items.
  SMenuItemData* data = GetItemData(m_hMenu, pos, flags);
  if (data == nullptr) return FALSE;
  SetItemText(data, SStringW(text));
  return TRUE;
}

BOOL SMenu::SetMenuUserData(UINT pos, UINT flags, ULONG_PTR userData) {
  SMenuItemData* data = GetItemData(m_hMenu, pos, flags);
  if (data == nullptr) return FALSE;
  data->dwUserData = userData;
  return TRUE;
}

ULONG_PTR SMenu::GetMenuUserData(UINT pos, UINT flags) const {
  SMenuItemData* data = GetItemData(m_hMenu, pos, flags);
  // 0 means both "no such item" and a stored value of 0.
  return data != nullptr ? data->dwUserData : 0;
}

// Called directly, this frees and destroys the menu even when it is attached.
void SMenu::DestroyMenu() {
  if (m_hMenu != nullptr && IsMenu(m_hMenu)) {
    FreeMenuTree(m_hMenu);
    ::DestroyMenu(m_hMenu);
  }
  m_hMenu = nullptr;
  m_bAttached = FALSE;
}

SMenuItemData* SMenu::GetItemData(HMENU hMenu, UINT pos, UINT flags) {
  if (SMenuAttr::OfMenu(hMenu) == nullptr) return nullptr;
  MENUITEMINFOW mii;
  if (!QueryItem(hMenu, pos, (flags & MF_BYPOSITION) != 0, &mii)) return nullptr;
  return ItemDataOf(mii);
}

void SMenu::SetItemText(SMenuItemData* data, const SStringW& text) const {
  SApplication* app = SApplication::getSingletonPtr();
  SMenuAttr* attr = GetMenuAttr();
  // The menu's translation context is used only when both the application and the attribute exist;
  // otherwise the text is kept as given.
  data->strText = app != nullptr && attr != nullptr ? app->Translate(text, attr->GetTrCtx()) : text;
  // The hotkey comes from the untranslated text: "&Open" gives amp 0 and the key from 'O', while
  // "Save&" gives amp 4, not below the length 5, so no hotkey.
  const int amp = text.Find(L'&');
  data->vHotKey = (amp >= 0 && amp + 1 < text.GetLength()) ? MenuHotKeyChar(text[amp + 1]) : 0;
}

void SMenu::BuildMenu(HMENU hMenu, pugi::xml_node xmlMenu) {
  for (pugi::xml_node child = xmlMenu.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    const SStringW tag(child.name());
    // Tags match case-sensitively, and any other element is ignored.
    if (tag == L"sep") {
      ::AppendMenuW(hMenu, MF_SEPARATOR | MF_OWNERDRAW, 0, nullptr);
    } else if (tag == L"item") {
      AppendItem(hMenu, child);
    }
  }
}

BOOL SMenu::AppendItem(HMENU hMenu, pugi::xml_node xmlItem) {
  auto data = std::make_unique<SMenuItemData>();
  using P = SAttrParse;
  data->iIcon = P::Int(xmlItem, L"icon", -1);
  data->dwUserData = static_cast<UINT>(P::Int(xmlItem, L"userData", 0));
  SStringW text(xmlItem.text().get());
  text.Trim();
  // The element's trimmed text wins over the text attribute.
  if (text.IsEmpty()) text = xmlItem.attribute(L"text").value();
  text = GetNamedString(text);
  SApplication* app = SApplication::getSingletonPtr();
  // Translated here with an empty context, and SetItemText translates the result again with the
  // menu's context.
  if (app != nullptr) text = app->Translate(text, SStringW());
  SetItemText(data.get(), text);

  const UINT id = static_cast<UINT>(P::Int(xmlItem, L"id", 0));
  const bool disable = P::Bool(xmlItem, L"disable", false);
  // A command item unless the element has element children or popup is true.
  if (!HasElementChild(xmlItem) && !P::Bool(xmlItem, L"popup", false)) {
    UINT flags = MF_OWNERDRAW;
    if (P::Bool(xmlItem, L"check", false)) flags |= MF_CHECKED;
    if (disable) flags |= MF_GRAYED;
    // A radio item always shows its mark.
    if (P::Bool(xmlItem, L"radio", false)) flags |= MFT_RADIOCHECK | MF_CHECKED;
    // On failure data is still owned locally and is deleted on return.
    if (!::AppendMenuW(hMenu, flags, id, reinterpret_cast<LPCWSTR>(data.get()))) return FALSE;
    data.release();
    return TRUE;
  }
  HMENU subMenu = NewSubMenu(xmlItem);
  if (subMenu == nullptr) return FALSE;
  const UINT flags = MF_POPUP | MF_OWNERDRAW | (disable ? MF_GRAYED : 0);
  if (!::AppendMenuW(hMenu, flags, reinterpret_cast<UINT_PTR>(subMenu),
                     reinterpret_cast<LPCWSTR>(data.get()))) {
    // Gives back the attribute reference taken by NewSubMenu before the handle is destroyed.
    FreeMenuTree(subMenu);
    ::DestroyMenu(subMenu);
    return FALSE;
  }
  data.release();
  // The sub-menu's items are added only after it is attached to its parent.
  BuildMenu(subMenu, xmlItem);
  return TRUE;
}

HMENU SMenu::NewSubMenu(pugi::xml_node xmlItem) const {
  SMenuAttr* attr = GetMenuAttr();
  HMENU subMenu = CreatePopupMenu();
  if (subMenu == nullptr) return nullptr;
  // Without a parent attribute no sub-menu is made, so every menu in the tree shares one
  // SMenuAttr.
  if (attr == nullptr || !attr->SetAsMenuData(subMenu)) {
    ::DestroyMenu(subMenu);
    return nullptr;
  }
  // Each sub-menu's data word holds its own reference.
  attr->AddRef();
  SetMenuContextHelpId(subMenu, HelpIdOf(xmlItem));
  return subMenu;
}

void SMenu::FreeMenuTree(HMENU hMenu) {
  // A menu without a live attribute is left as it is, item data included.
  SMenuAttr* attr = SMenuAttr::OfMenu(hMenu);
  if (attr == nullptr) return;
  // Cleared first: a menu met twice is released once.
  ClearMenuData(hMenu);
  // GetMenuItemCount returns -1 on failure, which skips the loop.
  const int count = GetMenuItemCount(hMenu);
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOW mii;
    if (!QueryItem(hMenu, static_cast<UINT>(i), TRUE, &mii)) continue;
    // Depth first, and only data and references are freed here; the handles go with the recursive
    // DestroyMenu of the top menu.
    if (mii.hSubMenu != nullptr) FreeMenuTree(mii.hSubMenu);
    TakeItemData(mii);
  }
  // Released last, after every item has been read; this may delete the attribute object.
  attr->Release();
}

}  // namespace SWUI
