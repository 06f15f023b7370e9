/*
 * Lays out a row of SMenuItem buttons, each of which loads a named menu. Buttons come from
 * menuItem elements under menus or from Insert, take their look from the stored btnStyle copy, and
 * are kept in m_arrItems in display order. UpdateChildrenPosition places them side by side. The
 * bar subscribes to each button's destroy event so a button that goes early leaves the list and
 * the active and closing pointers, and OnDestroy cuts these links before the bar goes.
 */
#include "control/SMenuBar.h"

#include <algorithm>

#include "control/EventSelectMenu.h"
#include "control/SMenuItem.h"
#include "core/EventSwndDestroy.h"
#include "core/MemberFunctionSlot.h"
#include "base/SXmlMark.h"
#include "res.mgr/SNamedValueGetters.h"
#include "res.mgr/SXmlNoCase.h"

namespace SWUI {

SMenuBar::SMenuBar() {
  // Registers EventSelectMenu so subscribers can listen on the bar.
  GetEventSet()->AddEvent<EventSelectMenu>();
}

SMenuBar::~SMenuBar() = default;

BOOL SMenuBar::Init(HWND hHost) {
  // Init only stores the host after checking that it is a window.
  if (!::IsWindow(hHost)) return FALSE;
  m_hHost = hHost;
  return TRUE;
}

SMenuItem* SMenuBar::GetItem(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetItemCount()) return nullptr;
  return m_arrItems[nIndex];
}

BOOL SMenuBar::Insert(LPCWSTR pszTitle, LPCWSTR pszMenuName, int nIndex) {
  // A null or empty menu name is refused before any button is made.
  if (pszMenuName == nullptr || *pszMenuName == L'\0') return FALSE;
  SMenuItem* item = new SMenuItem(this, pszMenuName);
  if (!item->IsMenuLoaded()) {
    // A button whose menu fails to load is destroyed without joining the tree.
    item->DestroyWindow();
    return FALSE;
  }
  InsertChild(item);
  // Its events (the chosen command among them) reach the bar's subscribers first.
  item->SetOwner(this);
  // The first element under the stored style root; with no btnStyle seen, the node is null.
  pugi::xml_node style = m_xmlStyle.first_child().first_child();
  while (style && style.type() != pugi::node_element) style = style.next_sibling();
  const BOOL created = item->InitFromXml(style);
  // Marks left by the init are cleared so the same style serves the next button.
  SXmlMark::ClearMarks(m_xmlStyle);
  // A button that refused its creation has left the tree already.
  if (!created) return FALSE;
  if (pszTitle != nullptr) item->SetWindowText(pszTitle);
  // An out-of-range index, -1 included, appends.
  if (nIndex < 0 || nIndex > GetItemCount()) nIndex = GetItemCount();
  m_arrItems.insert(m_arrItems.begin() + nIndex, item);
  item->SubscribeEvent(EventSwndDestroy::EventID, Subscriber(&SMenuBar::OnItemDestroy, this));
  UpdateChildrenPosition();
  return TRUE;
}

BOOL SMenuBar::CreateChildren(pugi::xml_node xmlNode) {
  const pugi::xml_node style = SXmlNoCase::Child(xmlNode, L"btnStyle");
  if (style) {
    m_xmlStyle.reset();
    m_xmlStyle.append_copy(style);
  }
  const pugi::xml_node menus = SXmlNoCase::Child(xmlNode, L"menus");
  for (pugi::xml_node node = menus.first_child(); node; node = node.next_sibling()) {
    if (node.type() != pugi::node_element || !SXmlNoCase::NameEquals(node.name(), L"menuItem")) {
      continue;
    }
    SStringW title(node.child_value());
    title.Trim();
    title = GetNamedString(title);
    const SStringW menuName(SXmlNoCase::Attribute(node, L"menuName").value());
    Insert(title.IsEmpty() ? nullptr : title.c_str(), menuName, -1);
  }
  return TRUE;
}

void SMenuBar::UpdateChildrenPosition() {
  const RECT rc = GetClientRect();
  // Buttons start one pixel in with a one-pixel gap: with kButtonWidth 60 the second starts at
  // left + 62.
  RECT button = {rc.left + 1, rc.top, rc.left + 1 + kButtonWidth, rc.top + kButtonHeight};
  for (SMenuItem* item : m_arrItems) {
    item->Move(&button);
    OffsetRect(&button, kButtonWidth + 1, 0);
  }
}

bool SMenuBar::OnItemDestroy(EventArgs* evt) {
  for (SMenuItem* item : m_arrItems) {
    // Compared as IObject pointers because that is the sender's type.
    if (evt->sender != static_cast<IObject*>(item)) continue;
    ForgetItem(item);
    break;
  }
  return false;
}

void SMenuBar::ForgetItem(SMenuItem* item) {
  if (m_pActiveItem == item) m_pActiveItem = nullptr;
  if (m_pClosingItem == item) m_pClosingItem = nullptr;
  // The item is present, since OnItemDestroy found it in the array.
  m_arrItems.erase(std::find(m_arrItems.begin(), m_arrItems.end(), item));
  UpdateChildrenPosition();
}

void SMenuBar::OnDestroy() {
  // A button taken out of the bar may outlive it: it must neither call back nor hand its
  // events to the bar.
  for (SMenuItem* item : m_arrItems) {
    item->GetEventSet()->UnsubscribeEvent(EventSwndDestroy::EventID,
                                          Subscriber(&SMenuBar::OnItemDestroy, this));
    // The owner is cleared only while it is still this bar.
    if (item->GetOwner() == this) item->SetOwner(nullptr);
  }
  m_arrItems.clear();
  m_pActiveItem = nullptr;
  m_pClosingItem = nullptr;
  SWindow::OnDestroy();
}

}  // namespace SWUI
