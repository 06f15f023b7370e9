/*
 * Runs rich edits under a container that records what they ask of their host. RecordingContainer
 * owns a real popup window: its procedure stores, for each popup menu opened on it, which commands
 * were enabled, while the container keeps one reference per registered drop target and the last
 * caret calls. RichEditRig loads the module's system resources into an element rig and links the
 * root and the recording container both ways, and its destructor links the root back to the rig's
 * own container. The remaining helpers send keys, characters and clicks, read the selection and
 * count painted pixels.
 */
#include "RichEditRig.h"

#include <doctest/doctest.h>

#include "res.mgr/SResProviderPE.h"

using namespace SWUI;

namespace {

// Registered once per process and shared by every container the tests create.
const wchar_t kHostClass[] = L"SwuiRichEditTestHost";

// Timer callback that closes whatever menu is being tracked, so a menu the posted keys never close
// cannot hang the test.
void CALLBACK EndMenuLater(HWND, UINT, UINT_PTR, DWORD) { EndMenu(); }

}  // namespace

// ---- RecordingContainer --------------------------------------------------------------------

RecordingContainer::RecordingContainer(int width, int height) : TestContainer(width, height) {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = HostProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kHostClass;
  RegisterClassW(&wc);  // fails harmlessly when already registered
  // A popup the size of the container, with no owner; the rig's elements use it as their host
  // window.
  host_ = CreateWindowExW(0, kHostClass, L"rich edit host", WS_POPUP, 100, 100, width, height,
                          nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  REQUIRE(host_ != nullptr);
  // Messages sent during CreateWindowExW, before this runs, find no container pointer and go
  // straight to DefWindowProcW.
  SetWindowLongPtrW(host_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

RecordingContainer::~RecordingContainer() {
  // Releases the reference taken at registration for each target still registered.
  for (auto& entry : dropTargets) entry.second->Release();
  DestroyWindow(host_);
}

LRESULT CALLBACK RecordingContainer::HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<RecordingContainer*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Only WM_INITMENUPOPUP is recorded; returning 0 lets the menu open as the edit built it.
  if (self != nullptr && msg == WM_INITMENUPOPUP) {
    HMENU menu = reinterpret_cast<HMENU>(wParam);
    std::map<UINT, bool> states;
    for (int pos = 0; pos < GetMenuItemCount(menu); ++pos) {
      const UINT id = GetMenuItemID(menu, pos);
      // Separators report id 0 and items that open submenus report -1; neither holds a command, so
      // both are skipped.
      if (id == 0 || id == static_cast<UINT>(-1)) continue;
      // An item is enabled when neither flag is set: an item marked MF_GRAYED is stored as false.
      // Each popup appends one map to menus, in the order of opening.
      states[id] = (GetMenuState(menu, pos, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) == 0;
    }
    self->menus.push_back(states);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

BOOL RecordingContainer::RegisterDragDrop(SwndHandle swnd, IDropTarget* target) {
  // A null target and a second registration for the same handle are refused, which leaves the
  // first target and its reference in place.
  if (target == nullptr || dropTargets.count(swnd) != 0) return FALSE;
  target->AddRef();
  dropTargets[swnd] = target;
  return TRUE;
}

BOOL RecordingContainer::RevokeDragDrop(SwndHandle swnd) {
  auto it = dropTargets.find(swnd);
  if (it == dropTargets.end()) return FALSE;
  it->second->Release();
  dropTargets.erase(it);
  return TRUE;
}

// The bitmap and size are ignored; a new caret starts hidden, and caretShows keeps its count
// across carets.
BOOL RecordingContainer::CreateCaret(SwndHandle owner, HBITMAP, int, int) {
  caretOwner = owner;
  caretVisible = false;
  return TRUE;
}

BOOL RecordingContainer::ShowCaret(BOOL show) {
  // caretShows counts only the calls that show; caretVisible follows the latest call.
  if (show) ++caretShows;
  caretVisible = show != FALSE;
  return TRUE;
}

BOOL RecordingContainer::SetCaretPos(int x, int y) {
  caretPos = POINT{x, y};
  return TRUE;
}

// ---- RichEditRig ---------------------------------------------------------------------------

RichEditRig::RichEditRig(int width, int height) : rig(width, height), container(width, height) {
  auto* provider = new SResProviderPE();
  // Init is given the module handle as its WPARAM, and loading the system resources must report 0.
  REQUIRE(provider->Init(reinterpret_cast<WPARAM>(GetModuleHandleW(nullptr)), 0));
  CHECK(rig.app.LoadSystemNamedResource(provider) == 0u);
  rig.app.AddResProvider(provider);
  provider->Release();
  // The root and the container must point at each other before anything is loaded, so that new
  // elements reach this container.
  rig.root->SetContainer(&container);
  container.SetRoot(rig.root);
}

RichEditRig::~RichEditRig() {
  // The elements go with the element rig, after this container: they revoke their drop
  // targets from the rig's own.
  rig.root->SetContainer(&rig.container);
}

void RichEditRig::Load(const wchar_t* xml) { rig.Load(xml); }

SRichEdit* RichEditRig::Edit(LPCWSTR name) const {
  SWindow* wnd = rig.Find(name);
  // REQUIRE ends the test when the named element is not a rich edit; the edit kind passes too,
  // since it answers to the rich edit's class.
  REQUIRE(wnd->IsClass(SRichEdit::ClassName()));
  return static_cast<SRichEdit*>(wnd);
}

void RichEditRig::Type(SWindow* wnd, const std::wstring& text) {
  // One WM_CHAR per UTF-16 unit with a repeat count of 1, so a surrogate pair arrives as two
  // messages.
  for (wchar_t ch : text) wnd->SSendMessage(WM_CHAR, ch, 1);
}

BOOL RichEditRig::Key(SWindow* wnd, UINT vk) {
  BOOL handled = FALSE;
  // handled is what the element reports back; a key left to the host comes back as FALSE.
  wnd->SSendMessage(WM_KEYDOWN, vk, 1, &handled);
  return handled;
}

void RichEditRig::Click(SWindow* wnd, int x, int y) {
  wnd->SSendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  wnd->SSendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

CHARRANGE RichEditRig::Selection(SWindow* wnd) {
  // Starts at -1 so that a message leaving the range untouched shows up as -1 rather than as an
  // empty selection at 0.
  CHARRANGE range = {-1, -1};
  wnd->SSendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  return range;
}

int RichEditRig::CountInClient(SWindow* wnd, bool (*pred)(DWORD)) {
  // Paints first, so the count reads the current frame.
  rig.Paint();
  return rig.render.CountIn(wnd->GetClientRect(), pred);
}

std::pair<int, int> RichEditRig::RowsWith(SWindow* wnd, bool (*pred)(DWORD)) {
  rig.Paint();
  const RECT rc = wnd->GetClientRect();
  int first = -1;
  int last = -1;
  // Scans every row of the client; the break ends a row at its first match, so first and last are
  // rows, not pixels, and both stay -1 when no pixel matches.
  for (int y = rc.top; y < rc.bottom; ++y) {
    for (int x = rc.left; x < rc.right; ++x) {
      if (!pred(rig.Pixel(x, y))) continue;
      if (first < 0) first = y;
      last = y;
      break;
    }
  }
  return {first, last};
}

void ContextMenuWithKeys(RichEditRig& rig, SWindow* wnd, const std::vector<UINT>& keys) {
  HWND host = rig.container.GetHostHwnd();
  // The keys are posted before the menu opens, so that the menu's own loop reads them once the
  // press below opens it; the timer ends the menu after 5000 ms if they do not.
  for (UINT key : keys) PostMessageW(host, WM_KEYDOWN, key, 0);
  const UINT_PTR guard = SetTimer(nullptr, 0, 5000, EndMenuLater);
  const RECT rc = wnd->GetClientRect();
  wnd->SSendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(rc.left + 5, rc.top + 5));
  KillTimer(nullptr, guard);
  MSG rest;
  while (PeekMessageW(&rest, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&rest);
}

// Ignores the top byte: 0xFFFFFFFF and 0x00FFFFFF are both white.
bool IsWhite(DWORD px) { return (px & 0xFFFFFF) == 0xFFFFFF; }

bool IsInk(DWORD px) {
  const int r = (px >> 16) & 0xFF;
  const int g = (px >> 8) & 0xFF;
  const int b = px & 0xFF;
  // Ink when the channel sum is below 480 (a mean under 160): 0x808080 sums to 384 and counts,
  // 0xC0C0C0 sums to 576 and does not.
  return r + g + b < 3 * 160;
}
