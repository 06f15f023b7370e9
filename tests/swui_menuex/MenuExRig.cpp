/*
 * Builds the fixtures the SMenuEx tests share: a popup owner window that records what the menus
 * send it, a screen area bound in place of the monitor query, and a rig that loads menu XML and
 * runs TrackPopupMenu while a ModalDriver posts its steps. OwnerWnd keeps the levels and indexes
 * from WM_INITMENUPOPUP, command ids, the ids and idFrom of events passed as UM_HANDLEEVENT, and
 * left presses, until Clear empties them. TestMenu loads kTestMenu into its menu and picks out the
 * item at position 2 and its sub-menu. Track returns TrackPopupMenu's result only after the steps
 * have run and the host's queue is drained.
 */
#include "MenuExRig.h"

#include <cwchar>

#include "control/SMenuExItem.h"
#include "core/EventArgs.h"
#include "base/SXmlMark.h"
#include "res.mgr/SResProviderPE.h"

using namespace SWUI;

namespace {

const wchar_t kOwnerClass[] = L"TevaroMenuExTestOwner";
// The area ScopedScreen::Area reports as both monitor and work area; the destructor rebinds the
// old query but leaves this value as the last scope set it.
RECT g_screen = {0, 0, 1024, 768};

}  // namespace

// Six top-level positions, the separator among them: One 0, Two 1, More 2 (no id, holding 31 and
// 32), separator 3, Four 4, and Five 5, which is disabled yet has a hot key.
const wchar_t kTestMenu[] =
    L"<menuRoot colorBkgnd='#ffffff' trCtx='test_ctx' textOffset='6'>"
    L" <menuItem id='1' text='One' hotKey='o'/>"
    L" <menuItem id='2' text='Two' hotKey='T'/>"
    L" <menuItem text='More'>"
    L"  <menuItem id='31' text='Thirty-one'/>"
    L"  <menuItem id='32' text='Thirty-two' hotKey='x'/>"
    L" </menuItem>"
    L" <sep/>"
    L" <menuItem id='4' text='Four'/>"
    L" <menuItem id='5' text='Five' enable='0' hotKey='f'/>"
    L"</menuRoot>";

// ---- OwnerWnd ----------------------------------------------------------------------------

OwnerWnd::OwnerWnd(RECT rc) {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = &OwnerWnd::Proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kOwnerClass;
  // The result is not checked, so each later OwnerWnd goes on with the class the first one
  // registered.
  RegisterClassW(&wc);
  // this travels as the creation parameter, so that Proc can store it at WM_NCCREATE.
  hwnd = CreateWindowExW(0, kOwnerClass, L"owner", WS_POPUP | WS_VISIBLE, rc.left, rc.top,
                         rc.right - rc.left, rc.bottom - rc.top, nullptr, nullptr,
                         GetModuleHandleW(nullptr), this);
  REQUIRE(hwnd != nullptr);
}

OwnerWnd::~OwnerWnd() { DestroyWindow(hwnd); }

void OwnerWnd::Clear() {
  initLevels.clear();
  initIndexes.clear();
  commands.clear();
  eventIds.clear();
  eventFrom.clear();
  presses = 0;
}

LRESULT CALLBACK OwnerWnd::Proc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  auto* self = reinterpret_cast<OwnerWnd*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
  // Messages that come before WM_NCCREATE find no pointer stored yet and get the default handling.
  if (self == nullptr) return DefWindowProcW(hWnd, msg, wParam, lParam);
  switch (msg) {
    case WM_INITMENUPOPUP:
      // wParam is read as the level's SMenuEx pointer, not as an HMENU.
      self->initLevels.push_back(reinterpret_cast<SMenuEx*>(wParam));
      self->initIndexes.push_back(lParam);
      return 0;
    case WM_COMMAND:
      self->commands.push_back(LOWORD(wParam));
      return 0;
    case UM_HANDLEEVENT: {
      auto* evt = reinterpret_cast<EventArgs*>(lParam);
      self->eventIds.push_back(evt->GetID());
      self->eventFrom.push_back(evt->idFrom);
      return 0;
    }
    case WM_LBUTTONDOWN:
      ++self->presses;
      return 0;
    default:
      return DefWindowProcW(hWnd, msg, wParam, lParam);
  }
}

// ---- ScopedScreen ------------------------------------------------------------------------

ScopedScreen::ScopedScreen(RECT rc) {
  g_screen = rc;
  // Bind hands back the query that was bound before, which the destructor puts back, so scopes can
  // nest.
  old_ = SMonitorAreaApi::Bind(&ScopedScreen::Area);
}

ScopedScreen::~ScopedScreen() { SMonitorAreaApi::Bind(old_); }

BOOL ScopedScreen::Area(HWND, SMonitorArea* area) {
  area->rcMonitor = g_screen;
  area->rcWork = g_screen;
  return TRUE;
}

// ---- MenuExRig ---------------------------------------------------------------------------

MenuExRig::MenuExRig(bool programLook) : h(true) {
  if (programLook) {
    auto* provider = new SResProviderPE();
    // The executable's own resources are added as a provider under uidef:xml_init; the local
    // reference taken by new is released once it has been added.
    REQUIRE(provider->Init(reinterpret_cast<WPARAM>(GetModuleHandleW(nullptr)), 0));
    h.app.AddResProvider(provider, L"uidef:xml_init");
    provider->Release();
  }
}

void MenuExRig::Load(SMenuEx& menu, const wchar_t* xml) {
  pugi::xml_document doc;
  REQUIRE(doc.load_string(xml));
  REQUIRE(menu.IniMenu(doc.first_child(), owner.hwnd));
  SXmlMark::ClearMarks(doc);
}

void MenuExRig::PostKeys(std::initializer_list<UINT> keys) {
  // Each post must succeed, since a lost key would leave a driven menu waiting for its watchdog.
  for (UINT vk : keys) REQUIRE(PostMessageW(owner.hwnd, WM_KEYDOWN, vk, 1));
}

int MenuExRig::Track(SMenuEx& menu, UINT flags, POINT pt, std::vector<ModalDriver::Step> steps,
                     int scale) {
  int result = 0;
  {
    // The driver is built before the call, so its steps run from inside the menu's own loop; a
    // loop still running at 3000 ms counts as timed out.
    ModalDriver drive(std::move(steps), 3000);
    result = menu.TrackPopupMenu(flags, pt.x, pt.y, owner.hwnd, scale);
    CHECK_FALSE(drive.TimedOut());
    CHECK(drive.Finished());
  }
  // Draining after the driver's scope lets whatever the run posted reach its window before the
  // caller checks the owner's records.
  h.Drain();
  return result;
}

TestMenu::TestMenu() {
  rig.Load(menu, kTestMenu);
  // By position, 2 is the "More" item that holds the sub-menu.
  more = menu.FindItem(2, MF_BYPOSITION);
  REQUIRE(more != nullptr);
  sub = more->GetSubMenu();
  REQUIRE(sub != nullptr);
}

RECT WindowRectOf(const SMenuEx& level) {
  // Starts at zeros, which is what a caller gets when GetWindowRect does not fill it.
  RECT rc = {0, 0, 0, 0};
  GetWindowRect(level.m_hWnd, &rc);
  return rc;
}
