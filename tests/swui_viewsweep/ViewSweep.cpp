// The adapter views under hostile use, seeded: each round opens one view (list, multi-column,
// tile, tree or combo view) from XML with attribute values drawn from a hostile pool, gives it
// an adapter that changes its data inside its own callbacks, and a selection handler that does
// the same, then runs random steps (insert, delete, sort, expand, select, scroll, resize,
// show/hide, column moves, mouse, keys, paint). After every step the view must agree with its
// data: counts, the selection in range, no removed row or item handed to the adapter, and every
// panel the adapter built either on screen or waiting for reuse. The seed is printed;
// TEVARO_SWEEP_SEED repeats a run.
#include <doctest/doctest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ComboRig.h"
#include "SweepRig.h"
#include "TestListAdapter.h"
#include "TestMcAdapter.h"
#include "TestTreeAdapter.h"
#include "control/EventLVSelChanging.h"
#include "control/EventTVSelChanging.h"
#include "control/SComboView.h"
#include "control/SHeaderCtrl.h"
#include "control/SMCListView.h"
#include "control/STileView.h"
#include "control/STreeView.h"
#include "core/MemberFunctionSlot.h"

using namespace SWUI;

namespace {

// Parent for top-level items, the branch told after broad changes, and the item that
// RandomTreeItem(true) may return.
constexpr HSTREEITEM kRoot = ITvAdapter::ITEM_ROOT;
// Steps per round, and rounds per run: a fixed number (about 20 s on two quiet cores), so that
// every run sweeps the same cases however fast the machine is.
constexpr int kSteps = 60;
// Round r uses kind r % 5, so 400 rounds give each of the five kinds 80 rounds of 60 steps.
constexpr int kRounds = 400;

// Order must match kKindNames (Fail indexes it by the enum value) and the rounds % 5 cycle of the
// test case.
enum class Kind { List, MultiColumn, Tile, Tree, Combo };
const char* const kKindNames[] = {"list", "mclist", "tile", "tree", "combo"};

// Sizes as an attribute may give them: ordinary, zero, negative, huge, malformed.
const wchar_t* const kSizes[] = {L"20", L"1", L"0", L"-1", L"-30", L"7.5", L"20dp", L"1e9",
                                 L"99999999999", L"2147483647", L"0x7fffffff", L"abc", L"",
                                 L"3.4e38", L"-0", L"0.0001"};

// Every random choice is drawn from rng_, which is seeded once, so one seed replays the same
// layouts, data and steps. A round's view pointers and adapters live in the members below and are
// cleared when Round ends.
class Sweep : public ComboRig {
 public:
  explicit Sweep(uint32_t seed) : rng_(seed) {}

  // Result in [0, n), or 0 when n <= 0, so callers can pass an empty count: with count 0,
  // Pick(count) and Pick(count + 1) both give 0.
  int Pick(int n) { return n > 0 ? static_cast<int>(rng_() % static_cast<uint32_t>(n)) : 0; }
  // True when Pick(100) falls in 0..percent-1; Chance(15) is true for 15 of the 100 values.
  bool Chance(int percent) { return Pick(100) < percent; }
  std::wstring Size() { return kSizes[Pick(static_cast<int>(std::size(kSizes)))]; }
  // One time in five gives 0 to 2, otherwise 10 to 49. These are the header column widths, which
  // stay numeric while other attributes draw hostile sizes.
  std::wstring SaneSize() { return std::to_wstring(Pick(5) == 0 ? Pick(3) : 10 + Pick(40)); }

  // One round: a view of that kind, kSteps steps. False with the first broken rule reported.
  bool Round(int round, Kind kind) {
    // kind_ and round_ are set before Build so that any Fail, including one at "open", reports
    // them.
    kind_ = kind;
    round_ = round;
    Build();
    bool ok = Check("open");
    // Stops at the first broken rule; step_ names that step in the report.
    for (int step = 0; ok && step < kSteps; ++step) {
      step_ = step;
      const std::string what = Step();
      ok = Check(what);
    }
    // After the host closes, every panel the adapter built must have been released.
    Close();
    // tree_ is only set in tree rounds, because it is reset at the end of every round; alive_ is
    // bound by HookRows to the list adapter in use.
    const int alive = tree_ != nullptr ? tree_->PanelsAlive() : alive_();
    if (ok && alive != 0) ok = Fail("close", "panels alive after the host is gone");
    // The pointers are cleared because View() and AdapterView() pick the view kind from them, so a
    // stale treeView_ would send a list round's steps to a tree.
    listView_ = nullptr;
    treeView_ = nullptr;
    combo_ = nullptr;
    mcView_ = nullptr;
    plain_.Reset();
    mc_.Reset();
    tree_.Reset();
    return ok;
  }

  // The text of the first broken rule, printed by the test case.
  std::string failure;

 private:
  // ---- the view and its adapter -------------------------------------------------------------
  void Build() {
    std::wstring xml;
    switch (kind_) {
      case Kind::List:
        // Width 120 to 269 and height 60 to 179; the template gets itemHeight or defHeight with
        // even odds.
        xml = L"<listview name='v' pos='10,10,@" + std::to_wstring(120 + Pick(150)) + L",@" +
              std::to_wstring(60 + Pick(120)) + L"' dividerSize='" + Size() + L"' wantTab='" +
              std::to_wstring(Pick(2)) + L"'><template " +
              (Chance(50) ? L"itemHeight='" : L"defHeight='") + Size() + L"'/></listview>";
        break;
      case Kind::MultiColumn:
        xml = L"<mclistview name='v' pos='10,10,@240,@150' headerHeight='" + Size() +
              L"'><header name='h'><items><item width='" + SaneSize() + L"'>A</item><item width='" +
              SaneSize() + L"'>B</item><item width='" + SaneSize() +
              L"'>C</item></items></header><template itemHeight='" + Size() +
              L"'/></mclistview>";
        break;
      case Kind::Tile:
        xml = L"<tileview name='v' pos='10,10,@220,@150' marginSize='" + Size() +
              L"'><template itemWidth='" + Size() + L"' itemHeight='" + Size() +
              L"'/></tileview>";
        break;
      case Kind::Tree:
        xml = L"<treeview name='v' pos='10,10,@220,@150' indent='" + Size() + L"'/>";
        break;
      case Kind::Combo:
        xml = L"<comboview name='v' pos='10,10,@120,@20' dropDown='0' animateTime='0'>"
              L"<listStyle><template itemHeight='" +
              Size() + L"'/></listStyle></comboview>";
        break;
    }
    const std::wstring layout =
        L"<SWUI width='300' height='220'><root colorBkgnd='#ffffff'>" + xml + L"</root></SWUI>";
    // Kept so Fail can print the layout that broke.
    layout_ = layout;
    HostOptions options;
    options.pos = {100, 100};
    Open(layout_.c_str(), options);
    SWindow* v = Find(L"v");
    // Items are added and the selection handler is subscribed before SetAdapter, so the view's
    // first layout already sees a filled tree that may change under it.
    if (kind_ == Kind::Tree) {
      treeView_ = dynamic_cast<STreeView*>(v);
      tree_.Attach(new TestTreeAdapter);
      for (int i = 0, n = Pick(30); i < n; ++i) AddTreeItem();
      tree_->onGetView = [this](HSTREEITEM) { MaybeChangeTree(); };
      treeView_->SubscribeEvent(EventTVSelChanging::EventID,
                                Subscriber(&Sweep::OnTreeSelChanging, this));
      treeView_->SetAdapter(tree_);
    } else {
      if (kind_ == Kind::Combo) {
        combo_ = dynamic_cast<SComboView*>(v);
        listView_ = combo_->GetListView();
      } else {
        listView_ = dynamic_cast<SListView*>(v);
      }
      // Null for list, tile and combo views; only a multi-column view takes mc_.
      mcView_ = dynamic_cast<SMCListView*>(v);
      // Both adapters are built each list round, with 0 to 39 rows, and only one is set; the other
      // is released with it at the end of the round.
      plain_.Attach(new TestListAdapter(Pick(40), 20));
      mc_.Attach(new TestMcAdapter(3, Pick(40), 20));
      if (mcView_ != nullptr) {
        HookRows(mc_.Get());
      } else {
        HookRows(plain_.Get());
      }
      listView_->SubscribeEvent(EventLVSelChanging::EventID,
                                Subscriber(&Sweep::OnListSelChanging, this));
      if (mcView_ != nullptr) {
        listView_->SetAdapter(mc_);
      } else {
        listView_->SetAdapter(plain_);
      }
    }
    // Lets queued work finish before the first Check.
    Drain();
  }

  // The closures hold a raw adapter pointer, which plain_ or mc_ keep alive until Round resets
  // them after Close. This lets Check and Step handle both list adapters alike, and makes the
  // view's own callbacks able to change the data while it lays out.
  template <class A>
  void HookRows(A* adapter) {
    rowCount_ = [adapter] { return adapter->GetCount(); };
    pastEnd_ = [adapter] { return adapter->pastEndAsked; };
    alive_ = [adapter] { return adapter->PanelsAlive(); };
    change_ = [this, adapter] { ChangeRows(adapter); };
    adapter->onGetView = [this](int) { MaybeChangeRows(); };
    adapter->onDesiredSize = [this](int) { MaybeChangeRows(); };
    adapter->onViewType = [this](int) { MaybeChangeRows(); };
  }

  // ---- data that changes under the view -------------------------------------------------
  template <class A>
  void ChangeRows(A* adapter) {
    // The count before the change decides both the positions drawn here and whether an item change
    // may be told.
    const int count = adapter->GetCount();
    switch (Pick(4)) {
      case 0: adapter->Erase(Pick(count)); break;
      case 1:
        // A height of 5 to 44 at position 0 to count; types gains one entry at its end.
        adapter->heights.insert(adapter->heights.begin() + Pick(count + 1), 5 + Pick(40));
        adapter->types.push_back(0);
        break;
      case 2: adapter->Resize(Pick(8), 20); break;
      default:
        // The count stays the same. With count 5 and Pick giving 2, rows 0 to 4 become 2,3,4,0,1.
        std::rotate(adapter->heights.begin(), adapter->heights.begin() + Pick(count + 1),
                    adapter->heights.end());
        break;
    }
    // A row's own change is told only when the count stayed: the adapter's contract.
    const int told = adapter->GetCount() == count ? Pick(4) : Pick(3);
    switch (told) {
      case 0: adapter->NotifyInvalidated(); break;
      // Index -1 to count, so one before the first row and one past the last are told too; count 4
      // gives -1..4.
      case 3: adapter->NotifyItemChanged(Pick(count + 2) - 1); break;
      default: adapter->NotifyChanged(); break;
    }
  }

  // Called from inside adapter callbacks with a 4 percent chance. nested_ below 3 bounds the
  // recursion when a notification makes the view call the adapter again.
  void MaybeChangeRows() {
    if (nested_ < 3 && Chance(4)) {
      ++nested_;
      change_();
      --nested_;
    }
  }

  // Walks handles 1 to Count() and skips removed ones. Returns 0 when nothing is live and the root
  // was not wanted.
  HSTREEITEM RandomTreeItem(bool withRoot) {
    std::vector<HSTREEITEM> live;
    if (withRoot) live.push_back(kRoot);
    for (HSTREEITEM h = 1; h <= tree_->Count(); ++h) {
      if (!tree_->IsRemoved(h)) live.push_back(h);
    }
    return live.empty() ? 0 : live[static_cast<size_t>(Pick(static_cast<int>(live.size())))];
  }

  void AddTreeItem() {
    const HSTREEITEM parent = RandomTreeItem(true);
    // The parent may be the root. The height is 0 one time in six, otherwise 5 to 44.
    const HSTREEITEM h = tree_->Add(parent, Pick(6) == 0 ? 0 : 5 + Pick(40), Pick(300));
    // Set directly without its own notification; ChangeTree notifies after it, and Build adds
    // items before SetAdapter.
    tree_->At(h).expanded = Chance(50) ? TRUE : FALSE;
  }

  void ChangeTree() {
    // Stays the root for an add, or when no item was found.
    HSTREEITEM told = kRoot;
    switch (Pick(4)) {
      case 0: AddTreeItem(); break;
      case 1:
        if (const HSTREEITEM h = RandomTreeItem(false)) {
          // The parent is read before Remove, while the item is still reachable.
          told = tree_->At(h).parent;
          tree_->Remove(h);
        }
        break;
      case 2:
        if (const HSTREEITEM h = RandomTreeItem(true)) {
          std::vector<HSTREEITEM>& children = tree_->At(h).children;
          std::reverse(children.begin(), children.end());
          told = h;
        }
        break;
      default:
        if (const HSTREEITEM h = RandomTreeItem(false)) {
          tree_->ExpandItem(h, TVC_TOGGLE);  // tells the view itself
          // Returns early, skipping the notification below.
          return;
        }
        break;
    }
    // Half the time the branch is told as changed; otherwise it is told as invalidated, from the
    // root or from that branch.
    if (Chance(50)) {
      tree_->NotifyBranchChanged(told);
    } else {
      tree_->NotifyBranchInvalidated(Chance(50) ? kRoot : told);
    }
  }

  void MaybeChangeTree() {
    if (nested_ < 3 && Chance(4)) {
      ++nested_;
      ChangeTree();
      --nested_;
    }
  }

  // Vetoes 15 percent of changes, and in 25 percent changes the rows while the selection is in
  // flight.
  bool OnListSelChanging(EventLVSelChanging* evt) {
    if (Chance(15)) evt->bCancel = TRUE;
    if (Chance(25)) MaybeChangeRowsNow();
    return false;
  }
  // Unlike MaybeChangeRows there is no chance and no cap here. nested_ is still raised, so adapter
  // callbacks set off by this change count the depth.
  void MaybeChangeRowsNow() {
    ++nested_;
    change_();
    --nested_;
  }
  bool OnTreeSelChanging(EventTVSelChanging* evt) {
    if (Chance(15)) evt->bCancel = TRUE;
    if (Chance(25)) {
      ++nested_;
      // Removes the very item about to become selected, but only when it is still live, then tells
      // the root.
      if (Chance(50) && evt->hNewSel != 0 && !tree_->IsRemoved(evt->hNewSel)) {
        tree_->Remove(evt->hNewSel);
        tree_->NotifyBranchChanged(kRoot);
      } else {
        ChangeTree();
      }
      --nested_;
    }
    return false;
  }

  // ---- one step ----------------------------------------------------------------------------
  SWindow* View() const {
    // A combo comes first: moves, hides and pointer events aim at the combo, while AdapterView
    // gives its inner list.
    if (combo_ != nullptr) return combo_;
    if (treeView_ != nullptr) return treeView_;
    return listView_;
  }
  SAdapterViewBase* AdapterView() const {
    return treeView_ != nullptr ? static_cast<SAdapterViewBase*>(treeView_) : listView_;
  }
  POINT PointInView() {
    const RECT rc = View()->GetWindowRect();
    // The window rectangle widened by 5 on every side. For left 10 and right 130, x runs from 5 to
    // 134, so some events land just outside. An empty or inverted rectangle still works, because
    // Pick returns 0.
    return POINT{rc.left - 5 + Pick(rc.right - rc.left + 10), rc.top - 5 + Pick(rc.bottom - rc.top + 10)};
  }

  // Fourteen outcomes: data changes take 0 and 1, and paint takes 12 and 13.
  std::string Step() {
    SAdapterViewBase* view = AdapterView();
    switch (Pick(14)) {
      case 0:
      case 1:
        if (tree_ != nullptr) {
          ChangeTree();
        } else {
          change_();
        }
        return "change the data";
      case 2: {
        const int code = Pick(9);
        // Codes 0 to 7 pass as they are, and 8 becomes SB_THUMBTRACK. The position runs from -50
        // to 2949.
        view->OnScroll(Chance(80), static_cast<UINT>(code == 8 ? SB_THUMBTRACK : code),
                       Pick(3000) - 50);
        return "scroll";
      }
      case 3:
        if (treeView_ != nullptr) {
          // One time in five clears the selection; a tree with no live items also gets 0.
          treeView_->SetSel(Chance(20) ? 0 : RandomTreeItem(false), Chance(50));
        } else if (combo_ != nullptr && Chance(50)) {
          // Indexes -2 to count+1, so both sides of the range are tried.
          combo_->SetCurSel(Pick(rowCount_() + 4) - 2);
        } else {
          listView_->SetSel(Pick(rowCount_() + 4) - 2, Chance(50));
        }
        return "select";
      case 4: {
        // The rectangle may be empty or inverted: left up to 59, right as low as 0.
        const RECT rc = {Pick(60), Pick(60), Pick(300), Pick(220)};
        View()->Move(&rc);
        return "resize";
      }
      case 5:
        View()->SetVisible(!View()->IsVisible(FALSE), TRUE);
        return "show or hide";
      case 6:
        if (mcView_ != nullptr) {
          if (Chance(30)) {
            // Position -1 to 3, width 0 to 119.
            mcView_->InsertColumn(Pick(5) - 1, L"N", static_cast<float>(Pick(120)));
          } else if (Chance(40)) {
            mcView_->DeleteColumn(Pick(4));
          } else if (SHeaderCtrl* header = mcView_->GetHeaderCtrl()) {
            // A caption dragged to another place, or a divider dragged.
            const RECT rc = header->GetWindowRect();
            // Clamped so an empty or inverted header still gives a positive range.
            const int width = std::max<int>(rc.right - rc.left, 1);
            const int y = (rc.top + rc.bottom) / 2;
            MouseDown(POINT{rc.left + Pick(width), y});
            MouseMove(POINT{rc.left + Pick(width), y}, MK_LBUTTON);
            // This move may go up to 20 px past either end of the header.
            MouseMove(POINT{rc.left + Pick(width + 40) - 20, y}, MK_LBUTTON);
            MouseUp(POINT{rc.left + Pick(width), y});
          }
          return "column insert, delete or move";
        }
        if (treeView_ != nullptr) {
          if (const HSTREEITEM h = RandomTreeItem(false)) treeView_->EnsureVisible(h);
          return "ensure visible";
        }
        // Row -1 to count.
        listView_->EnsureVisible(Pick(rowCount_() + 2) - 1);
        return "ensure visible";
      case 7:
        if (mcView_ != nullptr && mcView_->GetHeaderCtrl() != nullptr) {
          // Drawn before the click, so a click that reaches the adapter meets either value.
          mc_->sortAnswer = Chance(70);
          const RECT rc = mcView_->GetHeaderCtrl()->GetWindowRect();
          Click(POINT{rc.left + Pick(std::max<int>(rc.right - rc.left, 1)),
                      (rc.top + rc.bottom) / 2});
          return "sort by a header click";
        }
        Click(PointInView());
        return "click";
      case 8:
        MouseMove(PointInView());
        return "mouse move";
      case 9:
        Wheel(PointInView(), Chance(50) ? WHEEL_DELTA : -WHEEL_DELTA);
        return "wheel";
      case 10: {
        static const UINT kKeys[] = {VK_UP,   VK_DOWN, VK_LEFT, VK_RIGHT, VK_PRIOR,
                                     VK_NEXT, VK_HOME, VK_END,  VK_TAB,   VK_SPACE};
        // Focus first, so the key goes to the view.
        view->SetFocus();
        KeyDown(kKeys[Pick(static_cast<int>(std::size(kKeys)))]);
        return "key";
      }
      case 11:
        if (combo_ != nullptr) {
          if (combo_->IsDropDownOpen()) {
            KeyDown(VK_ESCAPE);
          } else {
            combo_->DropDown();
            // Lets the drop-down finish opening before the checks.
            Drain();
          }
          return "drop-down opened or closed";
        }
        if (treeView_ != nullptr) {
          // The same adapter is set again while the view holds rows for it.
          treeView_->SetAdapter(tree_);
        } else if (mcView_ != nullptr) {
          listView_->SetAdapter(mc_);
        } else {
          listView_->SetAdapter(plain_);
        }
        return "the adapter set again";
      default:
        Paint();
        return "paint";
    }
  }

  // ---- the rules -----------------------------------------------------------------------------
  bool Fail(const std::string& what, const char* rule) {
    char buf[512];
    SAdapterViewBase* view = AdapterView();
    // -1 marks values that do not apply: count in tree rounds, first and selection without a list
    // view.
    const int count = treeView_ != nullptr ? -1 : rowCount_();
    const int first = listView_ != nullptr ? listView_->GetFirstVisible() : -1;
    const int sel = listView_ != nullptr ? listView_->GetSel() : -1;
    // snprintf cuts off a long layout at 512 bytes.
    snprintf(buf, sizeof(buf),
             "round %d (%s), step %d after \"%s\": %s (count %d, selection %d, first %d, "
             "%d on screen, %d recycled)\n  %ls",
             round_, kKindNames[static_cast<int>(kind_)], step_, what.c_str(), rule, count, sel,
             first, view->GetVisibleCount(), view->GetRecycledCount(), layout_.c_str());
    // Returns false so callers can end with return Fail(...).
    failure = buf;
    return false;
  }

  bool Check(const std::string& what) {
    // Queued work runs before counting, so pending layout is settled.
    Drain();
    SAdapterViewBase* view = AdapterView();
    // The rows of a shown view are built for its data by the time it is painted.
    const bool shown = view->IsVisible(TRUE) != FALSE;
    if (shown) Paint();
    // Every panel the adapter has alive must be either on screen or recycled.
    const int held = view->GetVisibleCount() + view->GetRecycledCount();
    if (treeView_ != nullptr) {
      // The counter is never reset during a round, so one bad request fails every later check.
      if (tree_->removedAsked != 0) return Fail(what, "a removed item was handed to the adapter");
      const HSTREEITEM sel = treeView_->GetSel();
      if (sel != 0 && tree_->IsRemoved(sel)) return Fail(what, "a removed item is the selection");
      if (tree_->PanelsAlive() != held) return Fail(what, "panels alive differ from panels held");
      if (shown) {
        int shownRows = 0;
        for (HSTREEITEM h = 1; h <= tree_->Count(); ++h) {
          SItemPanel* panel = treeView_->GetItemPanel(h);
          if (panel == nullptr) continue;
          if (tree_->IsRemoved(h)) return Fail(what, "a removed item has a row");
          // A row's item index must be its own handle.
          if (panel->GetItemIndex() != static_cast<LPARAM>(h)) return Fail(what, "a row shows another item");
          ++shownRows;
        }
        // Each on-screen panel must belong to a live item found by this walk.
        if (shownRows != view->GetVisibleCount()) return Fail(what, "rows and items disagree");
      }
      return true;
    }
    const int count = rowCount_();
    // The counter must stay 0 for the whole round.
    if (pastEnd_() != 0) return Fail(what, "a row past the count was asked for");
    const int sel = listView_->GetSel();
    // -1 means no selection; with count 0, only -1 passes.
    if (sel < -1 || sel >= count) return Fail(what, "the selection is out of range");
    if (combo_ != nullptr && (combo_->GetCurSel() < -1 || combo_->GetCurSel() >= count)) {
      return Fail(what, "the combo's selection is out of range");
    }
    if (alive_() != held) return Fail(what, "panels alive differ from panels held");
    if (shown) {
      if (view->GetVisibleCount() > count) return Fail(what, "more rows on screen than rows");
      const int first = listView_->GetFirstVisible();
      // -1 is allowed for an empty list.
      if (first < -1 || first >= count) return Fail(what, "the first row is past the count");
      // On-screen rows are contiguous: panel i shows row first + i.
      for (int i = 0; i < view->GetVisibleCount(); ++i) {
        SItemPanel* panel = listView_->GetItemPanel(first + i);
        if (panel == nullptr || panel->GetItemIndex() != first + i) {
          return Fail(what, "a row's panel shows another row");
        }
      }
    }
    return true;
  }

  std::mt19937 rng_;
  Kind kind_ = Kind::List;
  int round_ = 0;
  int step_ = 0;
  // Depth of data changes made from inside view callbacks and selection handlers.
  int nested_ = 0;
  std::wstring layout_;
  SListView* listView_ = nullptr;
  SMCListView* mcView_ = nullptr;
  STreeView* treeView_ = nullptr;
  SComboView* combo_ = nullptr;
  SAutoRefPtr<TestListAdapter> plain_;
  SAutoRefPtr<TestMcAdapter> mc_;
  SAutoRefPtr<TestTreeAdapter> tree_;
  // Bound by HookRows; never called in tree rounds.
  std::function<int()> rowCount_;
  std::function<int()> pastEnd_;
  std::function<int()> alive_;
  std::function<void()> change_;
};

}  // namespace

TEST_CASE("adapter views: seeded sweep of hostile use") {
  const uint32_t seed = sweep::Seed();
  FakeWorkArea area(768);
  Sweep sweep(seed);
  const DWORD start = GetTickCount();
  int rounds = 0;
  bool ok = true;
  // Stops after the first failed round; rounds then counts that round too.
  for (; ok && rounds < kRounds; ++rounds) {
    ok = sweep.Round(rounds, static_cast<Kind>(rounds % 5));
  }
  // Printed whether the run passes or fails, so the seed is always in the log.
  printf("sweep views: seed %u, %d rounds of %d steps, %.1f s%s%s\n", seed, rounds, kSteps,
         (GetTickCount() - start) / 1000.0, ok ? "" : ", failed: ", sweep.failure.c_str());
  fflush(stdout);
  // Attaches the seed and the failure text to the CHECK's report.
  INFO("seed " << seed << ": " << sweep.failure);
  CHECK(ok);
}
