// The menu bar under hostile input. Every level of every button's menu is first opened once
// with the keys (a level is built, and makes its surfaces, when it first shows); then each
// round presses a button and, while menus run, posts random keys (arrows, letters, Home, End,
// Alt and a few more), moves, clicks and right clicks to the host and to the open levels at
// every tick of a 10 ms thread timer, then Escape to every open level, tick after tick, until
// none shows and no popup window of the thread but the host shows either (a window a level
// showed for itself must go back with it). After a warm-up the thread's windows and live GDI
// handles stay where they were, and Escape always ends what is open. The seed is printed; TEVARO_SWEEP_SEED repeats a run.
#include <doctest/doctest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "HostHarness.h"
#include "SweepRig.h"
#include "control/SMenuBar.h"
#include "control/SMenuEx.h"
#include "control/SMenuExItem.h"
#include "control/SMenuExRoot.h"
#include "control/SMenuExRunData.h"
#include "control/SMenuItem.h"

using namespace SWUI;

namespace {

// What a level makes when it first shows (its window, the translucent host's dummy window, its
// surfaces and caches) stays with it while the bar lives: the tour makes all of it before the
// first count, so that what is left to grow is what a round keeps.
constexpr int kWarmUp = 20;
constexpr int kRounds = 100;
// Ticks of Escape to the open levels after which what is still open has stalled.
constexpr int kStallTicks = 300;
// Far above what a loaded machine takes, and below the test's timeout, so that a slow sweep
// fails with its seed rather than being killed.
constexpr DWORD kWallClockMs = 150000;

const wchar_t kLayout[] =
    L"<SWUI width='320' height='200'><root colorBkgnd='#ffffff'>"
    L"<menubar name='bar' pos='0,0,-0,@22'><menus>"
    L" <menuItem menuName='menu_deep'>File</menuItem>"
    L" <menuItem menuName='menu_b'>Edit</menuItem>"
    L" <menuItem menuName='menu_none'>Gone</menuItem>"
    L" <menuItem menuName='menu_deep'>View</menuItem>"
    L"</menus></menubar></root></SWUI>";

struct Counts {
  int windows = 0;
  // Live GDI handles, regions apart: the regions are the ones that follow the paints.
  int gdi = 0;
  int regions = 0;
};

// GetGuiResources answers 0 under Wine: the handle table is probed instead. A handle's low
// word is its place in the table, and a handle whose high word is zero names whatever lives
// there.
BOOL CALLBACK CountWindow(HWND, LPARAM param) {
  ++*reinterpret_cast<int*>(param);
  return TRUE;
}

struct PopupSearch {
  HWND host;
  std::vector<HWND> shown;
};

BOOL CALLBACK AddShownPopup(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<PopupSearch*>(param);
  if (hwnd != search->host && IsWindowVisible(hwnd) &&
      (GetWindowLongW(hwnd, GWL_STYLE) & WS_POPUP) != 0) {
    search->shown.push_back(hwnd);
  }
  return TRUE;
}

Counts Measure() {
  Counts counts;
  EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&counts.windows));
  for (UINT_PTR index = 1; index < 0x10000; ++index) {
    const DWORD type = GetObjectType(reinterpret_cast<HGDIOBJ>(index));
    if (type == OBJ_REGION) {
      ++counts.regions;
    } else if (type != 0) {
      ++counts.gdi;
    }
  }
  return counts;
}

class BarSweep : public HostHarness {
 public:
  BarSweep() : HostHarness(true) {
    Open(kLayout);
    bar = Find<SMenuBar>(L"bar");
    REQUIRE(bar->Init(Hwnd()));
    // Buttons inserted at run time, one of them for a menu that does not exist.
    REQUIRE(bar->Insert(L"Tools", L"menu_deep"));
    REQUIRE(bar->Insert(L"Front", L"menu_a", 0));
    REQUIRE_FALSE(bar->Insert(L"Lost", L"menu_none", 2));
    REQUIRE(bar->GetItemCount() == 5);
    s_sweep = this;
    timer_ = SetTimer(nullptr, 0, 10, &BarSweep::OnTick);
    REQUIRE(timer_ != 0);
  }
  ~BarSweep() {
    KillTimer(nullptr, timer_);
    s_sweep = nullptr;
  }

  // Opens every level of every button's menu with the keys, the highlight passing over every
  // item, so that each level is built and painted more than once.
  bool Tour() {
    round_ = -1;
    for (int button = 0; button < bar->GetItemCount(); ++button) {
      closingTicks_ = 0;
      script_.clear();
      scriptAt_ = 0;
      TourKeys(bar->GetItem(button)->GetMenu(), -1, &script_);
      script_.push_back(VK_ESCAPE);
      phase_ = Phase::Script;
      Press(button);
      if (!Settle() || !stall.empty()) return false;
    }
    return true;
  }

  // One round. A round that does not end is described in stall.
  void Round(int round) {
    rng_ = sweep::CaseRng(sweep::Seed(), static_cast<uint64_t>(round));
    round_ = round;
    ticks_ = 0;
    closingTicks_ = 0;
    hostileTicks_ = 3 + Below(28);
    phase_ = Phase::Hostile;
    Press(Below(static_cast<size_t>(bar->GetItemCount())));
    // Bounded far above the stall's ticks: the ticks decide.
    if (!PumpUntil([this] { return phase_ == Phase::Closing && Quiet(); }, 60000) &&
        stall.empty()) {
      stall = Describe("did not end");
    }
  }

  // Waits until no level shows, no menu runs and the queue is empty.
  bool Settle() {
    phase_ = Phase::Closing;
    return PumpUntil(
        [this] {
          MSG msg;
          return Quiet() && !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
        },
        30000);
  }

  SMenuBar* bar = nullptr;
  // The first round that did not end, described.
  std::string stall;

 private:
  // Hostile: random input for hostileTicks_ ticks. Closing: Escape to every open level.
  // Script: the tour's keys, one a tick while a level shows.
  enum class Phase { Hostile, Closing, Script };

  static void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD) {
    if (s_sweep != nullptr) s_sweep->Tick();
  }

  void Tick() {
    const std::vector<HWND> open = OpenLevels();
    if (phase_ == Phase::Script) {
      if (open.empty()) return;
      if (scriptAt_ < script_.size()) {
        PostMessageW(Hwnd(), WM_KEYDOWN, script_[scriptAt_++], 1);
        return;
      }
      // The script's last Escape left levels open: they are closed as a round's are.
      phase_ = Phase::Closing;
    }
    if (phase_ == Phase::Hostile) {
      if (ticks_++ < hostileTicks_) {
        PostRandomInput(open);
        return;
      }
      phase_ = Phase::Closing;
    }
    // Once the levels are closed, Escape goes on to whatever popup still shows, as a user
    // would press it at what is left on the screen.
    const std::vector<HWND> shown = open.empty() ? ShownPopups() : open;
    if (shown.empty()) return;
    if (++closingTicks_ > kStallTicks) {
      if (stall.empty()) stall = Describe(open.empty() ? "left popups shown" : "stalled");
      // Ended by force, so that the sweep can report.
      SMenuEx::ExitPopupMenu(0);
      for (HWND popup : ShownPopups()) ShowWindow(popup, SW_HIDE);
      return;
    }
    for (HWND popup : shown) PostMessageW(popup, WM_KEYDOWN, VK_ESCAPE, 1);
  }

  bool Quiet() const {
    return OpenLevels().empty() && SMenuExRunData::Current() == nullptr && !bar->IsMenuShown() &&
           ShownPopups().empty();
  }

  std::string Describe(const char* what) const {
    const SMenuExRunData* data = SMenuExRunData::Current();
    return (round_ < 0 ? std::string("the tour") : "round " + std::to_string(round_)) + " " + what +
           ": " + std::to_string(OpenLevels().size()) + " levels shown, " +
           (data != nullptr ? std::to_string(data->GetLevelCount()) + " in the running menu"
                            : std::string("no menu running")) +
           ", " + std::to_string(ShownPopups().size()) + " popup windows shown besides the host" +
           ", seed " + std::to_string(sweep::Seed());
  }

  // The thread's popup windows that show, the host apart: the open levels and whatever else a
  // menu showed.
  std::vector<HWND> ShownPopups() const {
    PopupSearch search{Hwnd(), {}};
    EnumThreadWindows(GetCurrentThreadId(), AddShownPopup, reinterpret_cast<LPARAM>(&search));
    return search.shown;
  }

  // Every level of every button's menu that shows.
  std::vector<HWND> OpenLevels() const {
    std::vector<HWND> open;
    for (int i = 0; i < bar->GetItemCount(); ++i) AddOpen(bar->GetItem(i)->GetMenu(), &open);
    return open;
  }
  static void AddOpen(SMenuEx* level, std::vector<HWND>* open) {
    if (level == nullptr || level->m_hWnd == nullptr) return;
    if (IsWindowVisible(level->m_hWnd)) open->push_back(level->m_hWnd);
    SMenuExRoot* root = level->GetMenuRoot();
    if (root == nullptr) return;
    for (SWindow* child = root->GetWindow(GSW_FIRSTCHILD); child != nullptr;
         child = child->GetWindow(GSW_NEXTSIBLING)) {
      if (auto* item = dynamic_cast<SMenuExItem*>(child)) AddOpen(item->PeekSubMenu(), open);
    }
  }

  // The keys that, from the highlight at pos (-1: none), pass over every item of the level and
  // open, tour and close every sub-menu level below it.
  static void TourKeys(SMenuEx* level, int pos, std::vector<UINT>* keys) {
    SMenuExRoot* root = level->GetMenuRoot();
    std::vector<SMenuExItem*> items;
    for (SMenuExItem* item = root->GetNextMenuItem(nullptr, TRUE);
         item != nullptr && (items.empty() || item != items.front());
         item = root->GetNextMenuItem(item, TRUE)) {
      items.push_back(item);
    }
    const int count = static_cast<int>(items.size());
    auto down = [&] {
      keys->push_back(VK_DOWN);
      pos = (pos + 1) % count;
    };
    for (int i = 0; i < count; ++i) down();
    for (int i = 0; i < count; ++i) {
      SMenuEx* sub = items[static_cast<size_t>(i)]->GetSubMenu();
      if (sub == nullptr) continue;
      while (pos != i) down();
      keys->push_back(VK_RIGHT);
      TourKeys(sub, 0, keys);
      keys->push_back(VK_ESCAPE);
    }
  }

  int Below(size_t n) { return n == 0 ? 0 : static_cast<int>(rng_() % static_cast<uint32_t>(n)); }

  void Press(int button) {
    const RECT rc = bar->GetItem(button)->GetWindowRect();
    const POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    MouseMove(pt);
    // The press runs the menu's loop inside the drain; the ticks drive it.
    MouseDown(pt, WM_LBUTTONDOWN);
    MouseUp(pt, WM_LBUTTONUP);
  }

  // A key, a move, a click or a right click, on the host (mostly over the bar) or on an open
  // level.
  void PostRandomInput(const std::vector<HWND>& open) {
    HWND target = Hwnd();
    if (!open.empty() && Below(2) == 0) target = open[static_cast<size_t>(Below(open.size()))];
    RECT rc;
    GetClientRect(target, &rc);
    POINT pt = {Below(static_cast<size_t>(rc.right) + 1),
                Below(static_cast<size_t>(rc.bottom) + 1)};
    if (target == Hwnd() && Below(3) != 0) pt.y = Below(22);
    const int kind = Below(10);
    if (kind < 4) {
      PostRandomKey(target);
      return;
    }
    POINT screen = pt;
    ClientToScreen(target, &screen);
    SetCursorPos(screen.x, screen.y);
    const LPARAM at = MAKELPARAM(pt.x, pt.y);
    if (kind < 7) {
      PostMessageW(target, WM_MOUSEMOVE, 0, at);
    } else if (kind < 9) {
      PostMessageW(target, Below(4) == 0 ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON, at);
      PostMessageW(target, WM_LBUTTONUP, 0, at);
    } else {
      PostMessageW(target, WM_RBUTTONDOWN, MK_RBUTTON, at);
      PostMessageW(target, WM_RBUTTONUP, 0, at);
    }
  }

  // Alt alone or with a letter goes as the system keys.
  void PostRandomKey(HWND target) {
    static const UINT kKeys[] = {VK_LEFT, VK_RIGHT, VK_UP,    VK_DOWN,   VK_HOME,  VK_END,
                                 VK_MENU, 'A',      'B',      'C',       'D',      'E',
                                 'F',     'G',      'H',      'I',       'J',      'X',
                                 VK_F10,  VK_TAB,   VK_SPACE, VK_RETURN, VK_ESCAPE};
    const UINT vk = kKeys[Below(sizeof(kKeys) / sizeof(kKeys[0]))];
    const bool alt = vk == VK_MENU || (vk >= 'A' && vk <= 'Z' && Below(4) == 0);
    const LPARAM down = alt ? (1 | (1 << 29)) : 1;
    const LPARAM up = down | (3u << 30);
    PostMessageW(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, down);
    PostMessageW(target, alt ? WM_SYSKEYUP : WM_KEYUP, vk, up);
  }

  static BarSweep* s_sweep;
  UINT_PTR timer_ = 0;
  std::mt19937 rng_;
  int round_ = 0;
  Phase phase_ = Phase::Closing;
  int ticks_ = 0;
  int hostileTicks_ = 0;
  int closingTicks_ = 0;
  std::vector<UINT> script_;
  size_t scriptAt_ = 0;
};

BarSweep* BarSweep::s_sweep = nullptr;

}  // namespace

TEST_CASE_FIXTURE(BarSweep,
                  "menu bar sweep: hostile input keeps no window or GDI handle, and Escape "
                  "ends every open level and leaves no popup shown") {
  const uint32_t seed = sweep::Seed();
  fprintf(stdout, "menu bar sweep: seed %u (TEVARO_SWEEP_SEED repeats it)\n", seed);
  fflush(stdout);
  sweep::Watchdog dog("menu bar", 90000);
  const DWORD start = GetTickCount();
  int round = 0;
  bool guardPassed = false;
  auto run = [&](int rounds) {
    for (int i = 0; i < rounds && stall.empty() && !guardPassed; ++i, ++round) {
      guardPassed = GetTickCount() - start > kWallClockMs;
      dog.Enter("round " + std::to_string(round));
      Round(round);
    }
    dog.Enter("settling after round " + std::to_string(round));
    if (!Settle() && stall.empty())
      stall = "the menus did not settle after round " + std::to_string(round);
  };
  const Counts bare = Measure();
  dog.Enter("the tour of the levels");
  REQUIRE_MESSAGE(Tour(), stall);
  const Counts toured = Measure();
  run(kWarmUp);
  const Counts warm = Measure();
  run(kRounds);
  const Counts end = Measure();
  dog.Enter("");
  fprintf(stdout,
          "menu bar sweep: seed %u; windows, GDI handles (regions apart): %d, %d (%d) built, "
          "%d, %d (%d) every level shown, %d, %d (%d) after %d rounds of warm-up, %d, %d (%d) "
          "after %d more\n",
          seed, bare.windows, bare.gdi, bare.regions, toured.windows, toured.gdi, toured.regions,
          warm.windows, warm.gdi, warm.regions, kWarmUp, end.windows, end.gdi, end.regions,
          round - kWarmUp);
  fflush(stdout);
  CHECK_MESSAGE(!guardPassed, "the sweep passed its wall-clock guard after ", round,
                " rounds, seed ", seed);
  CHECK_MESSAGE(stall.empty(), stall);
  CHECK_MESSAGE(end.windows == warm.windows, "seed ", seed);
  CHECK_MESSAGE(end.gdi == warm.gdi, "seed ", seed);
  CHECK_MESSAGE(end.regions == warm.regions, "seed ", seed);
}
