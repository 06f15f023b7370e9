// Building owner-drawn menus from XML, their attributes, item data and who holds what.
#include <doctest/doctest.h>

#include <string>

#include "MenuRig.h"
#include "control/SMenuODWnd.h"
#include "core/SRicheditMenuDef.h"
#include "core/SSkinPoolMgr.h"

using namespace SWUI;

namespace {

// Looks up the application's rich-edit menu definition singleton and returns its menu template
// node. The cast is unchecked, so the rig's application must have that singleton registered.
pugi::xml_node EditMenuTemplate(SApplication& app) {
  auto* def = static_cast<SRicheditMenuDef*>(app.GetSingleton(SINGLETON_RICHEDITMENUDEF));
  return def->GetMenuTemplate();
}

// Writes the text's bytes as they are, with no terminator and no byte-order mark, to a temporary
// file. The path is the temp directory, a fixed prefix, the process id and the given name, so two
// test processes do not share a file. CREATE_ALWAYS overwrites a leftover file, and the caller
// deletes the file. The WriteFile result is not checked.
std::wstring TempFile(const wchar_t* name, const char* text) {
  wchar_t dir[MAX_PATH];
  REQUIRE(GetTempPathW(MAX_PATH, dir) != 0);
  std::wstring path = std::wstring(dir) + L"tevaro-menu-" + std::to_wstring(GetCurrentProcessId()) + name;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  REQUIRE(file != INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, text, static_cast<DWORD>(strlen(text)), &written, nullptr);
  CloseHandle(file);
  return path;
}

// Converts both strings to SStringW and returns SetAttribute's HRESULT so each case can compare it
// with the expected code.
HRESULT Set(SMenuAttr* attr, const wchar_t* name, const wchar_t* value) {
  return attr->SetAttribute(SStringW(name), SStringW(value), FALSE);
}

}  // namespace

TEST_CASE_FIXTURE(MenuRig, "the edit menu template builds six owner-drawn items that its skins can draw") {
  REQUIRE(systemResourceFailures == 0);
  SMenu menu;
  REQUIRE(menu.LoadMenu(EditMenuTemplate(app)));
  HMENU h = menu.GetHMenu();
  REQUIRE(GetMenuItemCount(h) == 6);
  // The arrays run parallel by position. Entry 4 is the separator: a null text marks it, its id is
  // 0, and its icon value is never read.
  const UINT ids[] = {1, 2, 3, 4, 0, 5};
  const int icons[] = {3, 4, 5, -1, 0, -1};
  const wchar_t* texts[] = {L"cut", L"copy", L"paste", L"delete", nullptr, L"select all"};
  for (int i = 0; i < 6; ++i) {
    CAPTURE(i);
    MENUITEMINFOW mii = ItemInfo(h, i);
    CHECK((mii.fType & MFT_OWNERDRAW) != 0);
    CHECK(mii.wID == ids[i]);
    const SMenuItemData* data = SMenu::GetItemData(h, i, MF_BYPOSITION);
    // Separators carry no item data, so GetItemData yields null and the icon and text checks are
    // skipped.
    if (texts[i] == nullptr) {
      CHECK((mii.fType & MFT_SEPARATOR) != 0);
      CHECK(data == nullptr);
      continue;
    }
    REQUIRE(data != nullptr);
    CHECK(data->iIcon == icons[i]);
    CHECK(data->strText == texts[i]);
    CHECK(data->vHotKey == 0);
  }
  SMenuAttr* attr = menu.GetMenuAttr();
  REQUIRE(attr != nullptr);
  CHECK(attr->GetItemHeight() == 26);
  CHECK(attr->GetIconMargin() == 4);
  CHECK(attr->GetTextMargin() == 8);
  CHECK(attr->GetTrCtx() == L"editmenu");
  // The icons named by the template exist in the program's icon skin.
  REQUIRE(attr->GetIconSkin() != nullptr);
  // Pointer identity: the attribute holds the very skin object the pool returns for that name at
  // scale 100.
  CHECK(attr->GetIconSkin() == SSkinPoolMgr::getSingleton().GetSkin(L"_skin.sys.icons", 100));
  // The highest icon index the template uses is 5 (paste), so the skin needs more than five
  // states.
  CHECK(attr->GetIconSkin()->GetStates() > 5);

  // One menu per object.
  CHECK_FALSE(menu.LoadMenu(EditMenuTemplate(app)));
  // Loading from a resource is refused too, and the unchanged handle shows the first menu was
  // kept.
  CHECK_FALSE(menu.LoadMenu(L"SMENU", L"XML_EDITMENU"));
  CHECK(menu.GetHMenu() == h);
}

TEST_CASE_FIXTURE(MenuRig, "a menu resource is the document's \"menu\" element") {
  const std::wstring good = TempFile(L"good.xml", "<menu><item id=\"7\">seven</item><sep/><x/></menu>");
  const std::wstring other = TempFile(L"other.xml", "<editmenu><item id=\"7\">seven</item></editmenu>");
  SMenu menu;
  CHECK_FALSE(menu.LoadMenu(L"file", other.c_str()));
  // A missing file fails like a wrong root element, and neither failure leaves a handle behind.
  CHECK_FALSE(menu.LoadMenu(L"file", (good + L".missing").c_str()));
  CHECK(menu.GetHMenu() == nullptr);
  REQUIRE(menu.LoadMenu(L"file", good.c_str()));
  // The item and the separator make the two entries, and the unknown element adds none.
  CHECK(GetMenuItemCount(menu.GetHMenu()) == 2);  // unknown elements are skipped
  CHECK(ItemInfo(menu.GetHMenu(), 0).wID == 7);
  DeleteFileW(good.c_str());
  DeleteFileW(other.c_str());
}

TEST_CASE_FIXTURE(MenuRig, "item flags, texts and user data come from the item elements") {
  SMenu menu;
  // Element text is trimmed ("  spaced  " gives "spaced"), and the text attribute serves when
  // there is no content. "&amp;" reaches the item as '&', so "Dis&abled" gets hot key 'a'.
  // popup='1' makes a sub-menu even with no children, and a nested item makes one too.
  Load(menu, L"<menu><item id='1' check='1' userData='0x10'>  spaced  </item>"
             L"<item id='2' radio='1' text='from attribute'/>"
             L"<item id='3' disable='1' icon='2'>Dis&amp;abled</item>"
             L"<item popup='1' disable='1'>empty sub</item>"
             L"<item>sub<item id='4'>inner</item></item></menu>");
  HMENU h = menu.GetHMenu();
  REQUIRE(GetMenuItemCount(h) == 5);
  struct Expect {
    UINT type, state;
    const wchar_t* text;
    int icon;
    ULONG_PTR userData;
    WCHAR hotKey;
    bool popup;
  };
  // One row per position. The hot key is the character after '&', lower-cased, or 0 when there is
  // none.
  const Expect expected[] = {
      {MFT_OWNERDRAW, MFS_CHECKED, L"spaced", -1, 0x10, 0, false},
      {MFT_OWNERDRAW | MFT_RADIOCHECK, MFS_CHECKED, L"from attribute", -1, 0, 0, false},
      {MFT_OWNERDRAW, MF_GRAYED, L"Dis&abled", 2, 0, L'a', false},
      {MFT_OWNERDRAW, MF_GRAYED, L"empty sub", -1, 0, 0, true},
      {MFT_OWNERDRAW, 0, L"sub", -1, 0, 0, true},
  };
  for (int i = 0; i < 5; ++i) {
    CAPTURE(i);
    MENUITEMINFOW mii = ItemInfo(h, i);
    CHECK((mii.fType & (MFT_OWNERDRAW | MFT_RADIOCHECK)) == expected[i].type);
    CHECK((mii.fState & (MFS_CHECKED | MFS_GRAYED)) == expected[i].state);
    CHECK((mii.hSubMenu != nullptr) == expected[i].popup);
    const SMenuItemData* data = SMenu::GetItemData(h, i, MF_BYPOSITION);
    REQUIRE(data != nullptr);
    CHECK(data->strText == expected[i].text);
    CHECK(data->iIcon == expected[i].icon);
    CHECK(data->dwUserData == expected[i].userData);
    CHECK(data->vHotKey == expected[i].hotKey);
  }
  HMENU sub = ItemInfo(h, 4).hSubMenu;
  CHECK(SMenu::GetItemData(sub, 0, MF_BYPOSITION)->strText == L"inner");
  // Sub-menus share the root's attribute object rather than getting their own.
  CHECK(SMenuAttr::OfMenu(sub) == menu.GetMenuAttr());

  // Items by command, sub-menus included.
  CHECK(menu.GetMenuUserData(1, MF_BYCOMMAND) == 0x10);
  // Lookup by command reaches id 4 inside the sub-menu.
  CHECK(menu.SetMenuUserData(4, MF_BYCOMMAND, 99));
  CHECK(menu.GetMenuUserData(4, MF_BYCOMMAND) == 99);
  // Changing the text recomputes the hot key: "&Radio" gives 'r'.
  CHECK(menu.ModifyMenuString(2, MF_BYCOMMAND, L"&Radio"));
  CHECK(SMenu::GetItemData(h, 1, MF_BYPOSITION)->strText == L"&Radio");
  CHECK(SMenu::GetItemData(h, 1, MF_BYPOSITION)->vHotKey == L'r');
  // An unknown command fails, and its user data reads as 0.
  CHECK_FALSE(menu.ModifyMenuString(42, MF_BYCOMMAND, L"none"));
  CHECK(menu.GetMenuUserData(42, MF_BYCOMMAND) == 0);
}

TEST_CASE_FIXTURE(MenuRig, "item attributes read as every attribute: names in any case, "
                           "hexadecimal, false only for \"0\"") {
  SMenu menu;
  Load(menu, L"<menu><item ID='0x10' CHECK='true' UserData='0x20'>a</item>"
             L"<item id='2' check='0' disable='0' radio='0'>b</item></menu>");
  HMENU h = menu.GetHMenu();
  REQUIRE(GetMenuItemCount(h) == 2);
  // The hexadecimal "0x10" becomes command id 16.
  CHECK(GetMenuItemID(h, 0) == 16);
  CHECK((ItemInfo(h, 0).fState & MFS_CHECKED) != 0);
  CHECK(menu.GetMenuUserData(16, MF_BYCOMMAND) == 0x20);
  const MENUITEMINFOW plain = ItemInfo(h, 1);
  CHECK((plain.fState & (MFS_CHECKED | MFS_GRAYED)) == 0);
  CHECK((plain.fType & MFT_RADIOCHECK) == 0);
}

TEST_CASE_FIXTURE(MenuRig, "hot keys answer menu characters by position, separators counted") {
  SMenu menu;
  Load(menu, L"<menu><item id='1'>Cu&amp;t</item><item id='2'>&amp;Copy</item><sep/>"
             L"<item id='3'>Trailing&amp;</item><item id='4'>&amp;1 first</item></menu>");
  // The owner-draw window is bound to the menu's attribute object so WM_MENUCHAR can be sent to it
  // directly.
  SMenuODWnd odWnd(nullptr, menu.GetMenuAttr());
  REQUIRE(odWnd.Create(nullptr, WS_POPUP, WS_EX_NOACTIVATE, 0, 0, 0, 0, nullptr, nullptr));
  struct Case {
    WCHAR ch;
    LRESULT expected;
  };
  // The high word 2 is MNC_EXECUTE and the low word is the item's position. The positions are Cut
  // 0, Copy 1, separator 2, Trailing& 3 and "&1 first" 4, so '1' gives 0x20004. Matching ignores
  // case. A trailing '&' makes no hot key, so '&' and 'x' both give 0.
  for (Case c : {Case{L't', 0x20000}, Case{L'T', 0x20000}, Case{L'C', 0x20001}, Case{L'c', 0x20001},
                 Case{L'x', 0}, Case{L'&', 0}, Case{L'1', 0x20004}}) {
    CAPTURE(static_cast<int>(c.ch));
    const LRESULT r = SendMessageW(odWnd.m_hWnd, WM_MENUCHAR, MAKEWPARAM(c.ch, MF_POPUP),
                                   reinterpret_cast<LPARAM>(menu.GetHMenu()));
    CHECK(r == c.expected);
  }
  // A foreign menu's item data is never read.
  HMENU foreign = CreatePopupMenu();
  // The item data here is an arbitrary integer, so the handler has to recognise the menu as not
  // its own before treating that data as a pointer.
  AppendMenuW(foreign, MF_OWNERDRAW, 9, reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(0x1234)));
  CHECK(SendMessageW(odWnd.m_hWnd, WM_MENUCHAR, 't', reinterpret_cast<LPARAM>(foreign)) == 0);
  DestroyMenu(foreign);
}

TEST_CASE_FIXTURE(MenuRig, "attributes of the menu: defaults, names, values refused") {
  SMenu menu;
  Load(menu, L"<menu/>");
  SMenuAttr* attr = menu.GetMenuAttr();
  REQUIRE(attr != nullptr);
  CHECK(std::wstring(attr->GetObjectClass()) == L"menuattr");
  CHECK(attr->GetObjectType() == -1);
  CHECK(attr->GetIconMargin() == 2);
  CHECK(attr->GetTextMargin() == 5);
  CHECK(attr->GetIconSize().cx == 16);
  CHECK(attr->GetIconSize().cy == 16);
  CHECK(attr->GetMaxWidth() == -1);
  CHECK(attr->GetFont() != nullptr);
  // The item height is expected to follow the default item skin's height.
  ISkinObj* itemSkin = SSkinPoolMgr::getSingleton().GetBuiltinSkin(27, 100);
  REQUIRE(itemSkin != nullptr);
  CHECK(attr->GetItemSkin() == itemSkin);
  CHECK(attr->GetItemHeight() == itemSkin->GetSkinSize().cy);
  CHECK(attr->GetSepSkin() == SSkinPoolMgr::getSingleton().GetBuiltinSkin(24, 100));
  CHECK(attr->GetCheckSkin() == SSkinPoolMgr::getSingleton().GetBuiltinSkin(23, 100));
  CHECK(attr->GetIconSkin() == nullptr);
  // The default colours are the system colours with the alpha byte forced to 0xFF.
  CHECK(attr->GetTextColor() == (GetSysColor(COLOR_MENUTEXT) | 0xFF000000u));
  CHECK(attr->GetTextSelColor() == (GetSysColor(COLOR_HIGHLIGHTTEXT) | 0xFF000000u));
  CHECK(attr->GetTextGrayColor() == (GetSysColor(COLOR_GRAYTEXT) | 0xFF000000u));

  struct Case {
    const wchar_t* name;
    const wchar_t* value;
    HRESULT hr;
  };
  // For colours, "#RRGGBB" is stored byte-swapped with full alpha, and an empty value is refused.
  // iconSize needs exactly two comma-separated numbers; hexadecimal and spaces are allowed, and
  // any other shape gives E_INVALIDARG. An unknown skin name gives E_FAIL.
  const Case cases[] = {
      {L"cororTextGray", L"#102030", S_OK}, {L"colorTextGray", L"#102030", E_FAIL},
      {L"COLORTEXT", L"#405060", S_OK},     {L"colorTextSel", L"", E_FAIL},
      {L"iconSize", L"20,24", S_OK},        {L"iconSize", L"20", E_INVALIDARG},
      {L"iconSize", L"20,24,1", E_INVALIDARG}, {L"iconSize", L"20,24x", E_INVALIDARG},
      {L"iconSize", L"0x14, 0x18", S_OK},   {L"itemSkin", L"no.such.skin", E_FAIL},
      {L"maxWidth", L"0x40", S_OK},         {L"contextHelpId", L"5", E_FAIL},
  };
  for (const Case& c : cases) {
    const std::string name(c.name, c.name + wcslen(c.name));
    CAPTURE(name);
    CHECK(Set(attr, c.name, c.value) == c.hr);
  }
  // "#102030" read as red 0x10, green 0x20 and blue 0x30 becomes 0xFF302010, and "#405060" becomes
  // 0xFF605040.
  CHECK(attr->GetTextGrayColor() == 0xFF302010u);
  CHECK(attr->GetTextColor() == 0xFF605040u);
  // The refused empty value left the default in place.
  CHECK(attr->GetTextSelColor() == (GetSysColor(COLOR_HIGHLIGHTTEXT) | 0xFF000000u));
  CHECK(attr->GetIconSize().cx == 20);
  CHECK(attr->GetIconSize().cy == 24);
  // The failed skin lookup kept the previous item skin.
  CHECK(attr->GetItemSkin() == itemSkin);
  CHECK(attr->GetMaxWidth() == 0x40);
}

TEST_CASE_FIXTURE(MenuRig, "every menu of a tree holds one attribute reference, released once") {
  SMenu menu;
  Load(menu, L"<menu><item id='1'>a</item><item>sub<item id='2'>b</item>"
             L"<item>subsub<item id='3'>c</item></item></item></menu>");
  SMenuAttr* attr = menu.GetMenuAttr();
  REQUIRE(attr != nullptr);
  attr->AddRef();  // the test's own, to watch the count
  // The root, sub and subsub menus each hold one reference, plus the test's own, which makes 4.
  CHECK(attr->GetRefCount() == 4);

  // A new sub-menu joins the tree; one of another tree keeps its own attribute object.
  HMENU fresh = CreatePopupMenu();
  CHECK(menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(fresh), L"fresh"));
  CHECK(attr->GetRefCount() == 5);
  CHECK(SMenuAttr::OfMenu(fresh) == attr);
  CHECK(menu.InsertMenu(0, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr));
  CHECK(ItemInfo(menu.GetHMenu(), 0).fType == (MFT_SEPARATOR | MFT_OWNERDRAW));
  // A separator adds no menu, so the count stays 5, and it is made owner-drawn like every other
  // item.
  CHECK(attr->GetRefCount() == 5);

  // A menu whose data belongs to someone else is refused, its data untouched.
  static char foreignData[72];
  HMENU foreign = CreatePopupMenu();
  MENUINFO mi = {};
  mi.cbSize = sizeof(mi);
  mi.fMask = MIM_MENUDATA;
  // The menu data points at a plain buffer, not an attribute object, so it counts as another
  // owner's.
  mi.dwMenuData = reinterpret_cast<ULONG_PTR>(foreignData);
  REQUIRE(SetMenuInfo(foreign, &mi));
  CHECK_FALSE(menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(foreign), L"foreign"));
  SMenu other;
  CHECK_FALSE(other.Attach(foreign));
  // Attaching a null handle fails and leaves the object empty.
  CHECK_FALSE(other.Attach(nullptr));
  CHECK(other.GetHMenu() == nullptr);
  DestroyMenu(foreign);

  // Deleting the sub-menu item frees its tree: two menus' references.
  const int count = GetMenuItemCount(menu.GetHMenu());
  // The separator inserted at 0 shifted the items: separator 0, a 1, sub 2, fresh 3.
  HMENU sub = ItemInfo(menu.GetHMenu(), 2).hSubMenu;
  REQUIRE(sub != nullptr);
  CHECK(menu.DeleteMenu(2, MF_BYPOSITION));
  CHECK(GetMenuItemCount(menu.GetHMenu()) == count - 1);
  CHECK_FALSE(IsMenu(sub));
  // Deleting sub destroys it and subsub, which takes the count from 5 to 3.
  CHECK(attr->GetRefCount() == 3);

  {
    // An attached menu is used, not owned.
    SMenu view;
    CHECK(view.Attach(menu.GetHMenu()));
    CHECK_FALSE(view.Attach(menu.GetHMenu()));
    CHECK(view.GetMenuUserData(1, MF_BYCOMMAND) == 0);
  }
  CHECK(IsMenu(menu.GetHMenu()));
  CHECK(attr->GetRefCount() == 3);

  HMENU root = menu.GetHMenu();
  // Destroys the root and the fresh sub-menu, leaving only the test's reference, so the count goes
  // from 3 to 1.
  menu.DestroyMenu();
  CHECK_FALSE(IsMenu(root));
  CHECK_FALSE(IsMenu(fresh));
  CHECK(menu.GetHMenu() == nullptr);
  CHECK(attr->GetRefCount() == 1);
  menu.DestroyMenu();  // nothing left to release
  CHECK(attr->GetRefCount() == 1);
  // The last reference is gone, so the attribute object no longer exists.
  attr->Release();
  // Once released the object is no longer trusted, whatever a stale menu says.
  CHECK(SMenuAttr::OfMenu(root) == nullptr);
}
