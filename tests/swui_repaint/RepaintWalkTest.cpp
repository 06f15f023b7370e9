// A host with every kind of control the framework offers, some inside clipping containers,
// some overlapping, changed by a seeded random walk: setters, states, styles, texts, children
// added, removed and raised, scrolling, list selections, combo drop-downs, layers set at run
// time, host resizes, hover and presses; and, weighted so that every seed takes them, what the
// first walks took seldom or never: boxes whose children reach outside them hidden and
// destroyed, attributes answered S_FALSE, alpha elements and their frames, elements disabled or
// hidden unpainted, moves and raises over other elements, drawing at once into translucent
// elements. After every step the window shows exactly what the tree drawn from scratch shows:
// once what was invalidated is painted, as the screen would be, and after two full repaints as
// the window system asks for them (the second copies what the first kept). Each time the memory
// target holds the tree drawn from scratch with every element's own cache made anew for it, and
// after the first the window, read back from its DC, shows the memory target. The walk runs a
// fixed list of seeds (kSeeds); TEVARO_SEED or TEVARO_SEEDS runs others. The known ways to stale
// pixels are cases of their own.
#include <doctest/doctest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "HostHarness.h"
#include "RandomWalk.h"
#include "StepTally.h"
#include "SystemRepaint.h"
#include "TestListAdapter.h"
#include "TreePixels.h"
#include "WalkElements.h"
#include "control/SComboBase.h"
#include "control/SListBox.h"
#include "control/SListView.h"
#include "control/SProgress.h"
#include "control/SScrollBar.h"
#include "control/SScrollView.h"
#include "control/SSpinButtonCtrl.h"
#include "control/SStatic.h"
#include "control/STabCtrl.h"
#include "control/SToggle.h"

using namespace SWUI;

namespace {

// Every run walks these seeds. First the seeds that found stale pictures (a seed that finds
// one from now on joins them), then a spread.
const std::vector<uint32_t> kSeeds = {
    // Found stale pictures: children left outside a hidden or destroyed element, an attribute
    // answered S_FALSE never shown, an alpha element's frame blended twice, a tab page switch,
    // a pointer move, a list view's scroll-bar column after a press.
    932543091, 2593449075, 2605863782, 2870651283, 3499948466, 4120922714, 4121240087, 498820463,
    1003, 1010, 1011, 1026, 1027, 1029, 1036,
    // Found an edit's alignment painted before its text was laid out anew, and a press on one
    // bar of a view leaving the other bar drawn hot.
    2001871798, 2301194126, 1683846758,
    // Found an element raised, and an element's text colour changed, whose child reaches
    // beyond it: the child left as it was there.
    1195650477, 2214965229,
    // Found a translucent list box's own cache drawn with its parent's old text colour.
    3675116455, 2289342822, 4093506197,
    // Found a translucent label made unlayered drawing nothing: it had no cache of its own.
    39905712,
    // Found a translucent kept leaf moved beneath two kept leaves that overlap: the earlier
    // one copied back there what the later one had kept.
    1957078392,
    // The spread.
    1, 2, 3, 4, 5};

// Each seed walks these episodes, each over a host opened anew (the state a long walk drifts
// into, hidden panels, elements moved away, layers, is left behind at every episode): first the
// episodes of the walk the seeds above were found with, whose choices stay as they were so that
// a seed repeats its walk, then the episodes weighted to what those took seldom or never.
constexpr int kFirstEpisodes = 3;
constexpr int kSearchingEpisodes = 1;
constexpr int kStepsPerEpisode = 100;
// Mismatches reported in detail for one seed before its walk gives up (each is followed by a
// resize that makes the host draw everything anew, so that the next one is a fault of its own).
constexpr int kMismatchesReported = 8;

// The kinds of step, as counted; the first walks' kinds first, in the order of their weights.
enum Kind {
  kText,
  kShownOrHidden,
  kEnabledOrDisabled,
  kChecked,
  kAttribute,
  kStyleColour,
  kChildAdded,
  kAddedDestroyed,
  kRaised,
  kMoved,
  kScrolled,
  kListSelection,
  kCombo,
  kRangeValue,
  kPageOrSpin,
  kLayer,
  kHostSized,
  kMouseMoved,
  kPressed,
  kOwnFrame,
  kOwnFill,
  kMouseLeft,
  kFrames,
  // Taken by the searching episodes alone.
  kOverflowAdded,
  kOverflowHidden,
  kOverflowDestroyed,
  kUnsaidAttribute,
  kAlpha,
  kUnpainted,
  kMovedOver,
  kRaisedOver,
  kAtOnceTranslucent,
  kKindCount
};
const char* const kKindNames[] = {"text set",
                                  "shown or hidden",
                                  "enabled or disabled",
                                  "checked or toggled",
                                  "attribute",
                                  "style colour",
                                  "child added",
                                  "added child destroyed",
                                  "raised",
                                  "moved",
                                  "scrolled",
                                  "list box selection",
                                  "combo box",
                                  "range value",
                                  "page or spin",
                                  "layer",
                                  "host sized",
                                  "mouse moved",
                                  "pressed",
                                  "own frame",
                                  "own fill",
                                  "mouse left",
                                  "animation frames",
                                  "overflowing box added",
                                  "overflowing box or its parent hidden or shown",
                                  "overflowing box destroyed",
                                  "attribute answered S_FALSE",
                                  "alpha 128 or back",
                                  "disabled or hidden unpainted",
                                  "moved over another element",
                                  "raised over another element",
                                  "drawn at once into a translucent element"};
static_assert(sizeof kKindNames / sizeof kKindNames[0] == kKindCount, "a name for every kind");

// Frames, texts, images, buttons, check and radio buttons, a toggle, a link, a list box with a
// scroll bar, elements of the walk's own; a scroll view with children; a tab control whose
// pages hold a slider, a progress bar, an edit, a group with a combo box and two list views; a
// scroll bar; a spin button with its buddy; a window over the panel, the scroll view and the
// tab control.
const wchar_t kLayout[] =
    L"<SWUI width='360' height='270'><root colorBkgnd='#f4f4f4'>"
    L" <caption name='caption' pos='0,0,-0,@22' colorBkgnd='#d0dae6'>"
    L"  <text name='title' pos='4,3,@100,@16'>Walk</text>"
    L"  <imgbtn name='close' pos='-20,3,@16,@16' skin='_skin.sys.btn.close'/>"
    L" </caption>"
    L" <window name='panel' pos='4,26,@176,@120' colorBkgnd='#e6e6e6' margin='1'"
    L"  colorBorder='#707070'>"
    L"  <text name='label' pos='4,3,@70,@16' colorText='#202020'>Label</text>"
    L"  <img name='img' pos='78,3,@16,@16' skin='_skin.sys.checkbox'/>"
    L"  <button name='button' pos='98,2,@72,@20'>Button</button>"
    L"  <check name='check' pos='4,24,@64,@18'>Check</check>"
    L"  <toggle name='toggle' pos='70,26'/>"
    L"  <link name='link' pos='110,24,@60,@18'>Link</link>"
    L"  <ownframe name='ownframe' pos='4,46,@40,@30' margin='3' colorBkgnd='#ffffff'/>"
    L"  <ownfill name='ownfill' pos='48,46,@40,@30'/>"
    L"  <listbox name='listbox' pos='92,46,@80,@68' colorBkgnd='#ffffff' itemHeight='16'"
    L"   colorItemSelBkgnd='#3060c0' colorSelText='#ffffff' colorItemHotBkgnd='#c8d8f0'"
    L"   hotTrack='1'>"
    L"   <items><item text='one'/><item text='two'/><item text='three'/><item text='four'/>"
    L"    <item text='five'/><item text='six'/><item text='seven'/><item text='eight'/></items>"
    L"  </listbox>"
    L"  <window name='radios' pos='4,80,@84,@36'>"
    L"   <radio name='radioA' pos='0,0,@84,@18' checked='1'>Radio A</radio>"
    L"   <radio name='radioB' pos='0,18,@84,@18'>Radio B</radio>"
    L"  </window>"
    L" </window>"
    L" <scrollview name='scrollview' pos='184,26,@172,@120' viewSize='260,240'"
    L"  colorBkgnd='#fafafa' margin='1' colorBorder='#707070'>"
    L"  <text name='svtext' pos='4,4,@120,@16'>Scrolled text</text>"
    L"  <button name='svbutton' pos='4,24,@80,@22'>Inside</button>"
    L"  <window name='svbox' pos='90,30,@100,@60' colorBkgnd='#c0d8c0'>"
    L"   <text name='svinner' pos='2,2,@90,@16'>inner</text>"
    L"  </window>"
    L"  <progress name='svprogress' pos='4,100,@150,@12' value='40'/>"
    L"  <ownfill name='svfill' pos='160,140,@60,@60'/>"
    L" </scrollview>"
    L" <tabctrl name='tabs' pos='4,150,@200,@116' tabHeight='20' tabWidth='60'"
    L"  colorBkgnd='#eaeaea'>"
    L"  <page title='One'>"
    L"   <text name='pagetext' pos='4,4,@100,@16'>Page one</text>"
    L"   <sliderbar name='slider' pos='4,24,@150,@20' value='30'/>"
    L"   <progress name='progress' pos='4,48,@150,@12' value='60'/>"
    L"   <edit name='edit' pos='4,64,@90,@22'>edit</edit>"
    L"  </page>"
    L"  <page title='Two'>"
    L"   <group name='group' pos='4,2,@180,@84' text='Group'>"
    L"    <text name='grouptext' pos='8,18,@100,@16'>in a group</text>"
    L"    <combobox name='combo' pos='8,40,@120,@22' dropDown='1' animateTime='0' curSel='0'>"
    L"     <items><item text='alpha'/><item text='beta'/><item text='gamma'/></items>"
    L"    </combobox>"
    L"   </group>"
    L"  </page>"
    L"  <page title='Three'>"
    L"   <listview name='listview' pos='0,0,@98,-0'>"
    L"    <template itemHeight='18' colorHover='#d8e4ff' colorSelected='#a8c0f0'/>"
    L"   </listview>"
    L"   <rowsatonce name='rowsatonce' pos='100,0,-0,-0'>"
    L"    <template itemHeight='18' colorHover='#d8e4ff' colorSelected='#a8c0f0'/>"
    L"   </rowsatonce>"
    L"  </page>"
    L" </tabctrl>"
    L" <scrollbar name='scrollbar' pos='208,150,@14,@116' vertical='1' max='99' page='10'"
    L"  value='20'/>"
    L" <window name='over' pos='226,150,@130,@116' colorBkgnd='#dde8f0'>"
    L"  <text name='overtext' pos='4,4,@120,@16'>Beneath</text>"
    L"  <text name='spinvalue' pos='4,30,@60,@22' colorBkgnd='#ffffff'>0</text>"
    L"  <spinButton name='spin' pos='66,30,@16,@22' buddy='spinvalue' max='9'/>"
    L"  <ownfill name='corner' pos='-20,-20,-0,-0'/>"
    L" </window>"
    L" <window name='floater' pos='150,110,@70,@52' colorBkgnd='#f0c8c8' margin='2'"
    L"  colorBorder='#a04040'>"
    L"  <text name='floattext' pos='2,2,@60,@16'>Above</text>"
    L" </window>"
    L"</root></SWUI>";

const std::vector<COLORREF> kColors = {0xFF000000, 0xFFFF0000, 0xFF00A000, 0xFF0000FF,
                                       0xFF808080, 0xFFC0C000, 0xFFFFFFFF, 0xFF20C0C0};
const std::vector<std::wstring> kColorTexts = {L"#000000", L"#ff0000", L"#00a000", L"#0000ff",
                                               L"#808080", L"#c0c000", L"#ffffff", L"#20c0c0"};
const std::vector<std::wstring> kTexts = {L"a", L"Text", L"Longer text here",
                                          L"",  L"42",   L"two words"};
// Children a step adds, placed by the step.
const std::vector<std::wstring> kAdded = {
    L"<text colorText='#0000c0'>added</text>",
    L"<window colorBkgnd='#e0c060'/>",
    L"<button>added</button>",
    L"<check>added</check>",
    L"<ownfill/>",
    L"<window colorBkgnd='#60a0e0' margin='2' colorBorder='#000000'><text>in</text></window>"};

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

std::string NameOf(SWindow* wnd) {
  const LPCWSTR name = wnd->GetName();
  if (name != nullptr && *name != L'\0') return Narrow(name);
  return Narrow(wnd->GetObjectClass());
}

POINT Centre(const RECT& rc) { return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; }

// The rectangle moved (and cut, when larger) into the bounds, as layouts place children.
RECT Inside(RECT rc, const RECT& bounds) {
  OffsetRect(&rc, std::max<LONG>(0, bounds.left - rc.left), std::max<LONG>(0, bounds.top - rc.top));
  OffsetRect(&rc, std::min<LONG>(0, bounds.right - rc.right),
             std::min<LONG>(0, bounds.bottom - rc.bottom));
  IntersectRect(&rc, &rc, &bounds);
  return rc;
}

// The walk's host: the layout, the walk's own elements, rows in both list views, painted; the
// timers that would run on their own held, so that only the steps change anything.
void OpenWalkHost(HostHarness& h) {
  h.app.TplRegisterFactory<OwnFillWnd>();
  h.app.TplRegisterFactory<OwnFrameWnd>();
  h.app.TplRegisterFactory<RowsAtOnceView>();
  h.heldTimers = true;
  h.Open(kLayout);
  // Wherever the cursor was left, it hovers nothing of the new host.
  h.MouseLeave();
  for (const wchar_t* name : {L"listview", L"rowsatonce"}) {
    SAutoRefPtr<TestListAdapter> rows;
    rows.Attach(new TestListAdapter(12, 18));
    h.Find<SListView>(name)->SetAdapter(rows);
  }
  h.Drain();
  h.Paint();
}

// One episode of the walk over a host opened anew.
class Walk {
 public:
  Walk(RandomWalk& walk, StepTally& tally, int episode, int& mismatches)
      : walk_(walk), tally_(tally), episode_(episode), mismatches_(mismatches) {
    OpenWalkHost(h_);
  }

  void Run() {
    const bool searching = episode_ > kFirstEpisodes;
    for (int step = 1; step <= kStepsPerEpisode && mismatches_ < kMismatchesReported; ++step) {
      idle_ = false;
      const int kind = searching ? SearchingKind() : FirstKind();
      const std::string what = searching ? SearchingStep(kind) : Step(kind);
      if (!idle_) tally_.Took(kind);
      h_.Drain();
      Compare(step, what, searching);
    }
  }

 private:
  // What was invalidated painted, as the screen would, then two full repaints as the window
  // system asks for them: each time the window shows what the tree drawn from scratch shows.
  // Repaints leave the tree as it is: one drawing serves them all.
  void Compare(int step, const std::string& what, bool searching) {
    std::ostringstream where;
    where << "seed " << walk_.Seed() << ", episode " << episode_ << ", step " << step << " ("
          << what << ")";
    const std::wstring png = L"repaint_walk_" + std::to_wstring(walk_.Seed()) + L"_" +
                             std::to_wstring(episode_) + L"_" + std::to_wstring(step);
    // The first walks compared what was invalidated at two steps in three and repainted whole
    // once or twice, drawing both from the seed: the draws are taken still (and skipped where
    // those walks skipped them), so that their seeds walk as they did.
    const bool comparedFirst = searching || !walk_.OneIn(3);
    h_.Paint();
    const std::vector<DWORD> drawn = TreePixels::DrawnFromScratch(h_.Root());
    // Told not to redraw or not, an element asks for its repaint: what was invalidated shows it.
    const bool painted =
        Shows(drawn, where.str() + ", repaint of what was invalidated", png + L"_invalid", true);
    if (!searching && (painted || !comparedFirst)) static_cast<void>(walk_.Between(1, 2));
    if (!painted) return;
    for (int round = 1; round <= 2; ++round) {
      SystemRepaint::AsRestored(h_.Hwnd());
      if (!Shows(drawn, where.str() + ", full repaint " + std::to_string(round), png, false)) {
        return;
      }
    }
  }

  // Whether the window shows the drawing; after a mismatch (reported) the caches are drawn
  // anew.
  // The window is read after the paint of what was invalidated only: a full repaint pushes the
  // whole client, and reading the window at every comparison made a seed's walk twice as long.
  bool Shows(const std::vector<DWORD>& drawn, const std::string& what, const std::wstring& png,
             bool readWindow) {
    if (TreePixels::ShowsDrawing(readWindow ? h_.Hwnd() : nullptr, h_.host->GetMemRenderTarget(),
                                 h_.Root()->GetWindowRect(), drawn, what, png)) {
      return true;
    }
    ++mismatches_;
    DrawAnew();
    return false;
  }

  // A step that found nothing to do: not counted as taken.
  std::string Idle(const std::string& what) {
    idle_ = true;
    return what;
  }

  // A step that took another kind than the one drawn (what the drawn one needs first).
  void TakenAs(int kind) {
    idle_ = true;
    tally_.Took(kind);
  }

  // Every element of the tree but the root, in tree order.
  std::vector<SWindow*> Elements() const {
    std::vector<SWindow*> all;
    std::function<void(SWindow*)> collect = [&](SWindow* wnd) {
      for (SWindow* child = wnd->GetWindow(GSW_FIRSTCHILD); child != nullptr;
           child = child->GetWindow(GSW_NEXTSIBLING)) {
        all.push_back(child);
        collect(child);
      }
    };
    collect(h_.Root());
    return all;
  }

  std::vector<SWindow*> Named(const std::string& name) const {
    std::vector<SWindow*> found;
    for (SWindow* wnd : Elements()) {
      if (NameOf(wnd) == name) found.push_back(wnd);
    }
    return found;
  }

  template <class T>
  std::vector<T*> Of() const {
    std::vector<T*> found;
    for (SWindow* wnd : Elements()) {
      if (T* typed = dynamic_cast<T*>(wnd)) found.push_back(typed);
    }
    return found;
  }

  SWindow* AnyElement() { return walk_.Pick(Elements()); }

  // A leaf: what a layer, a style or a text changes most plainly.
  SWindow* AnyLeaf() {
    std::vector<SWindow*> leaves;
    for (SWindow* wnd : Elements()) {
      if (wnd->GetWindow(GSW_FIRSTCHILD) == nullptr) leaves.push_back(wnd);
    }
    return walk_.Pick(leaves);
  }

  // After a mismatch: a resize and back, which draws every cache anew.
  void DrawAnew() {
    RECT rc;
    GetClientRect(h_.Hwnd(), &rc);
    Resize(rc.right + 1, rc.bottom);
    Resize(rc.right, rc.bottom);
    for (int i = 0; i < 3; ++i) SystemRepaint::AsRestored(h_.Hwnd());
  }

  void Resize(int cx, int cy) {
    SetWindowPos(h_.Hwnd(), nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    h_.Drain();
  }

  // A point for the mouse: over a scroll bar (a list's, a view's or the scroll bar's own),
  // over a list's rows, or anywhere over an element.
  POINT Target(bool forPress) {
    RECT rc = {0, 0, 0, 0};
    switch (walk_.Weighted({3, 2, 2, 3})) {
      case 0: {
        std::vector<SPanel*> bars;
        for (SPanel* panel : Of<SPanel>()) {
          if (panel->IsVisible(TRUE) && panel->HasScrollBar(TRUE)) bars.push_back(panel);
        }
        if (!bars.empty()) rc = walk_.Pick(bars)->GetScrollBarRect(TRUE);
        break;
      }
      case 1:
        rc = h_.RectOf(L"scrollbar");
        break;
      case 2: {
        static const wchar_t* const kLists[] = {L"listbox", L"listview", L"rowsatonce"};
        rc = h_.RectOf(kLists[walk_.Below(3)]);
        break;
      }
      default:
        break;
    }
    for (int tries = 0; tries < 20; ++tries) {
      if (!IsRectEmpty(&rc)) {
        const POINT pt = {walk_.Between(rc.left, rc.right - 1),
                          walk_.Between(rc.top, rc.bottom - 1)};
        if (!forPress || Pressable(pt)) return pt;
      }
      rc = AnyElement()->GetWindowRect();
    }
    return Centre(h_.RectOf(L"listbox"));
  }

  // Not on what a press would turn into something else than painting: the caption moves the
  // window, an edit (a combo box's too) shows the caret, a link opens its address.
  bool Pressable(POINT pt) const {
    for (const wchar_t* name : {L"caption", L"edit", L"combo", L"link"}) {
      const RECT rc = h_.RectOf(name);
      if (PtInRect(&rc, pt)) return false;
    }
    return true;
  }

  std::string Where(POINT pt) {
    return "(" + std::to_string(pt.x) + "," + std::to_string(pt.y) + ")";
  }

  static std::string Rect(const RECT& rc) {
    return "(" + std::to_string(rc.left) + "," + std::to_string(rc.top) + ")-(" +
           std::to_string(rc.right) + "," + std::to_string(rc.bottom) + ")";
  }

  // ---- the first walks' steps ----------------------------------------------------------

  int FirstKind() {
    return walk_.Weighted({3, 2, 2, 2, 3, 3, 2, 2, 2, 2, 3, 4, 2, 2, 2, 6, 2, 6, 3, 2, 2, 1, 1});
  }

  // A step of one of the kinds the first walks took (kText .. kFrames); answers what it did.
  std::string Step(int kind) {
    switch (kind) {
      case 0: {
        SWindow* wnd = AnyElement();
        const std::wstring& text = walk_.Pick(kTexts);
        wnd->SetWindowText(text.c_str());
        return NameOf(wnd) + " text '" + Narrow(text) + "'";
      }
      case 1: {
        SWindow* wnd = AnyElement();
        const BOOL show = !wnd->IsVisible(FALSE);
        wnd->SetVisible(show, TRUE);
        return NameOf(wnd) + (show ? " shown" : " hidden");
      }
      case 2: {
        SWindow* wnd = AnyElement();
        const BOOL enable = wnd->IsDisabled(FALSE);
        wnd->EnableWindow(enable, TRUE);
        return NameOf(wnd) + (enable ? " enabled" : " disabled");
      }
      case 3: {
        if (walk_.OneIn(3)) {
          auto* toggle = h_.Find<SToggle>(L"toggle");
          const BOOL on = !toggle->GetToggle();
          walk_.OneIn(2);  // once whether to redraw: the draw keeps the walks of old seeds
          toggle->SetToggle(on);
          return std::string("toggle SetToggle(") + (on ? "1" : "0") + ")";
        }
        static const wchar_t* const kCheckable[] = {L"check", L"radioA", L"radioB"};
        SWindow* wnd = h_.Find(kCheckable[walk_.Below(3)]);
        const BOOL check = !wnd->IsChecked();
        wnd->SetCheck(check);
        return NameOf(wnd) + (check ? " checked" : " unchecked");
      }
      case 4: {
        SWindow* wnd = AnyElement();
        static const wchar_t* const kNames[] = {L"colorBkgnd", L"colorText", L"colorBorder",
                                                L"align"};
        const wchar_t* name = kNames[walk_.Below(4)];
        std::wstring value = walk_.Pick(kColorTexts);
        if (std::wstring(name) == L"align") {
          static const wchar_t* const kAligns[] = {L"left", L"center", L"right"};
          value = kAligns[walk_.Below(3)];
        }
        wnd->SetAttribute(SStringW(name), SStringW(value.c_str()), FALSE);
        return NameOf(wnd) + " attribute " + Narrow(name) + "=" + Narrow(value);
      }
      case 5: {
        // Mostly a label: one the host may hold in its cached background.
        SWindow* wnd =
            walk_.OneIn(3) ? AnyLeaf() : static_cast<SWindow*>(walk_.Pick(Of<SStatic>()));
        const size_t color = static_cast<size_t>(walk_.Below(static_cast<int>(kColors.size())));
        wnd->GetStyle().SetTextColor(0, kColors[color]);
        wnd->Invalidate();
        return NameOf(wnd) + " GetStyle().SetTextColor(" + Narrow(kColorTexts[color]) +
               "), Invalidate()";
      }
      case 6: {
        static const wchar_t* const kParents[] = {L"panel", L"svbox", L"over", L"floater",
                                                  L"radios"};
        SWindow* parent = walk_.OneIn(5) ? h_.Root() : h_.Find(kParents[walk_.Below(5)]);
        // Inside the parent, as layouts place children.
        const RECT rc = parent->GetClientRect();
        const int w = std::min<int>(walk_.Between(10, 60), rc.right - rc.left);
        const int hgt = std::min<int>(walk_.Between(8, 30), rc.bottom - rc.top);
        const int x = walk_.Between(0, rc.right - rc.left - w);
        const int y = walk_.Between(0, rc.bottom - rc.top - hgt);
        std::wstring xml = walk_.Pick(kAdded);
        const std::wstring attrs = L" name='added' pos='" + std::to_wstring(x) + L"," +
                                   std::to_wstring(y) + L",@" + std::to_wstring(w) + L",@" +
                                   std::to_wstring(hgt) + L"'";
        xml.insert(xml.find_first_of(L" />"), attrs);
        pugi::xml_document doc;
        REQUIRE(doc.load_string((L"<children>" + xml + L"</children>").c_str()));
        parent->CreateChildren(doc.child(L"children"));
        return "added to " + NameOf(parent) + ": " + Narrow(xml);
      }
      case 7: {
        std::vector<SWindow*> added;
        for (SWindow* wnd : Elements()) {
          if (NameOf(wnd) == "added") added.push_back(wnd);
        }
        if (added.empty()) return Idle("nothing added to remove");
        SWindow* wnd = walk_.Pick(added);
        const std::string parent = NameOf(wnd->GetParent());
        wnd->GetParent()->DestroyChild(wnd);
        return "an added child of " + parent + " destroyed";
      }
      case 8: {
        SWindow* wnd = AnyElement();
        wnd->BringWindowToTop();
        return NameOf(wnd) + " brought to the top";
      }
      case 9: {
        SWindow* wnd = AnyElement();
        if (wnd == h_.Find(L"caption")) return Idle("caption left where it is");
        RECT rc = wnd->GetWindowRect();
        OffsetRect(&rc, walk_.Between(-12, 12), walk_.Between(-12, 12));
        rc.right += walk_.Between(-4, 4);
        rc.bottom += walk_.Between(-4, 4);
        rc = Inside(rc, wnd->GetParent()->GetClientRect());
        wnd->Move(&rc);
        return NameOf(wnd) + " moved to (" + std::to_string(rc.left) + "," +
               std::to_string(rc.top) + ")-(" + std::to_string(rc.right) + "," +
               std::to_string(rc.bottom) + ")";
      }
      case 10: {
        switch (walk_.Below(3)) {
          case 0: {
            auto* view = h_.Find<SScrollView>(L"scrollview");
            const POINT origin = {walk_.Between(0, 120), walk_.Between(0, 140)};
            view->SetViewOrigin(origin);
            return "scroll view origin " + Where(origin);
          }
          case 1: {
            auto* list = h_.Find<SListBox>(L"listbox");
            const int pos = walk_.Between(0, 80);
            list->SetScrollPos(TRUE, pos);
            return "list box scrolled to " + std::to_string(pos);
          }
          default: {
            auto* bar = h_.Find<SScrollBar>(L"scrollbar");
            const int pos = walk_.Between(0, 99);
            bar->SetPos(pos);
            return "scroll bar SetPos(" + std::to_string(pos) + ")";
          }
        }
      }
      case 11: {
        auto* list = h_.Find<SListBox>(L"listbox");
        const int sel = walk_.Between(-1, list->GetCount() - 1);
        list->SetCurSel(sel);
        return "list box SetCurSel(" + std::to_string(sel) + ")";
      }
      case 12: {
        auto* combo = h_.Find<SComboBase>(L"combo");
        if (walk_.OneIn(3)) {
          combo->DropDown();
          h_.Drain();
          combo->CloseUp();
          return "combo box dropped down and closed";
        }
        const int sel = walk_.Between(0, 2);
        combo->SetCurSel(sel);
        return "combo box SetCurSel(" + std::to_string(sel) + ")";
      }
      case 13: {
        static const wchar_t* const kRanges[] = {L"slider", L"progress", L"svprogress"};
        const wchar_t* name = kRanges[walk_.Below(3)];
        const int value = walk_.Between(0, 100);
        h_.Find<SProgress>(name)->SetValue(value);
        return Narrow(name) + " SetValue(" + std::to_string(value) + ")";
      }
      case 14: {
        if (walk_.OneIn(3)) {
          const int value = walk_.Between(0, 9);
          h_.Find<SSpinButtonCtrl>(L"spin")->SetValue(value);
          return "spin SetValue(" + std::to_string(value) + ")";
        }
        const int page = walk_.Between(0, 2);
        h_.Find<STabCtrl>(L"tabs")->SetCurSel(page);
        return "tab control page " + std::to_string(page);
      }
      case 15: {
        // Mostly a leaf the panel holds, made layered: what it drew lies on the panel's cached background.
        static const wchar_t* const kLeaves[] = {L"label", L"img",     L"check",   L"toggle",
                                                 L"link",  L"ownfill", L"listbox", L"radioA"};
        SWindow* wnd = walk_.OneIn(3) ? AnyLeaf() : h_.Find(kLeaves[walk_.Below(8)]);
        static const wchar_t* const kLayers[][2] = {{L"layeredWindow", L"1"},
                                                    {L"layeredWindow", L"0"},
                                                    {L"alpha", L"128"},
                                                    {L"alpha", L"255"}};
        const auto& layer = kLayers[walk_.Weighted({4, 1, 1, 1})];
        wnd->SetAttribute(SStringW(layer[0]), SStringW(layer[1]), FALSE);
        return NameOf(wnd) + " attribute " + Narrow(layer[0]) + "=" + Narrow(layer[1]);
      }
      case 16: {
        static const SIZE kSizes[] = {{360, 270}, {400, 300}, {330, 240}, {380, 270}};
        RECT rc;
        GetClientRect(h_.Hwnd(), &rc);
        if (walk_.OneIn(3)) {
          // The size it has: the host lays out and repaints all the same.
          SendMessageW(h_.Hwnd(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
          return "WM_SIZE of the same size";
        }
        const SIZE size = kSizes[walk_.Below(4)];
        Resize(size.cx, size.cy);
        return "host resized to " + std::to_string(size.cx) + "x" + std::to_string(size.cy);
      }
      case 17: {
        if (walk_.OneIn(4)) {
          // Along a row of a list view: from the row's text to its button.
          auto* view = h_.Find<SListView>(walk_.OneIn(2) ? L"listview" : L"rowsatonce");
          if (!view->IsVisible(TRUE)) return Idle("no list view to move along");
          const RECT rc = view->GetWindowRect();
          const int y = rc.top + 9 + 18 * walk_.Below(4);
          h_.MouseMove({rc.left + 10, y});
          h_.MouseMove({view->GetScrollBarRect(TRUE).left - 10, y});
          return std::string("mouse along a row of ") + NameOf(view) + " at y " + std::to_string(y);
        }
        const POINT pt = Target(false);
        h_.MouseMove(pt);
        return "mouse moved to " + Where(pt);
      }
      case 18: {
        const POINT pt = Target(true);
        h_.MouseDown(pt);
        h_.MouseUp(pt);
        return "pressed and released at " + Where(pt);
      }
      case 19: {
        const COLORREF color = walk_.Pick(kColors);
        h_.Find<OwnFrameWnd>(L"ownframe")->SetFrame(color);
        return "ownframe SetFrame";
      }
      case 20: {
        static const wchar_t* const kFills[] = {L"ownfill", L"svfill", L"corner"};
        const wchar_t* name = kFills[walk_.Below(3)];
        h_.Find<OwnFillWnd>(name)->SetFill(walk_.Pick(kColors));
        return Narrow(name) + " SetFill";
      }
      case 21:
        h_.MouseLeave();
        return "mouse left the window";
      default: {
        const int frames = walk_.Between(1, 30);
        h_.Frames(frames);
        return std::to_string(frames) + " animation frames";
      }
    }
  }

  // ---- the searching episodes' steps ---------------------------------------------------

  // Every kind, those the first walks took seldom or never weighted up.
  int SearchingKind() {
    static const int kWeights[] = {2, 1, 1, 1, 2, 2, 2, 1, 1, 1, 2, 2, 1, 1, 2, 2,
                                   1, 3, 2, 1, 1, 1, 1, 4, 5, 4, 6, 6, 8, 8, 5, 6};
    static_assert(sizeof kWeights / sizeof kWeights[0] == kKindCount, "a weight for every kind");
    return walk_.Weighted(kWeights);
  }

  std::string SearchingStep(int kind) {
    switch (kind) {
      case kOverflowAdded:
      case kOverflowHidden:
      case kOverflowDestroyed:
        return Overflowing(kind);
      case kUnsaidAttribute:
        return UnsaidAttribute();
      case kAlpha:
        return Alpha(AlphaTarget());
      case kUnpainted:
        return Unpainted();
      case kMovedOver:
        return MovedOver();
      case kRaisedOver:
        return RaisedOver();
      case kAtOnceTranslucent:
        return AtOnceTranslucent();
      default:
        return Step(kind);
    }
  }

  // A box whose child reaches outside it (below and to the right), in a parent that does not
  // clip its children: hiding or destroying the box must take what the child drew outside it
  // too. With none there yet, each of the three adds one.
  std::string Overflowing(int kind) {
    const std::vector<SWindow*> boxes = Named("overflow");
    if (boxes.empty() || (kind == kOverflowAdded && boxes.size() < 3)) {
      if (kind != kOverflowAdded) TakenAs(kOverflowAdded);
      return AddOverflowing();
    }
    if (kind == kOverflowAdded) {
      TakenAs(kOverflowHidden);
      kind = kOverflowHidden;
    }
    SWindow* box = walk_.Pick(boxes);
    if (kind == kOverflowDestroyed) {
      const std::string parent = NameOf(box->GetParent());
      box->GetParent()->DestroyChild(box);
      return "an overflowing box in " + parent + " destroyed";
    }
    // The box, or now and then the element that holds it.
    SWindow* wnd = box;
    if (box->GetParent() != h_.Root() && walk_.OneIn(3)) wnd = box->GetParent();
    const BOOL show = !wnd->IsVisible(FALSE);
    wnd->SetVisible(show, TRUE);
    return (wnd == box ? "an overflowing box"
                       : "the parent " + NameOf(wnd) + " of an overflowing box") +
           (show ? " shown" : " hidden");
  }

  std::string AddOverflowing() {
    static const wchar_t* const kParents[] = {L"panel", L"over", L"floater", L"radios", L"svbox"};
    SWindow* parent = walk_.OneIn(4) ? h_.Root() : h_.Find(kParents[walk_.Below(5)]);
    static const wchar_t* const kChildren[] = {
        L"<text pos='0,0,@40,@30' colorText='#800000' colorBkgnd='#f0e0a0'>reaches out</text>",
        L"<window pos='6,2,@44,@20' colorBkgnd='#40a040'/>", L"<ownfill pos='0,4,@24,@24'/>",
        L"<window pos='2,0,@30,@26' colorBkgnd='#e0e0ff' margin='2' colorBorder='#202080'>"
        L"<text pos='0,0,@40,@16'>deeper</text></window>"};
    const wchar_t* child = kChildren[walk_.Below(4)];
    const RECT rc = parent->GetClientRect();
    const int x = walk_.Between(0, std::max<int>(0, rc.right - rc.left - 40));
    const int y = walk_.Between(0, std::max<int>(0, rc.bottom - rc.top - 8));
    const std::wstring xml = L"<children><window name='overflow' pos='" + std::to_wstring(x) +
                             L"," + std::to_wstring(y) + L",@40,@8' colorBkgnd='#c0a0e0'>" + child +
                             L"</window></children>";
    pugi::xml_document doc;
    REQUIRE(doc.load_string(xml.c_str()));
    parent->CreateChildren(doc.child(L"children"));
    return "an overflowing box added to " + NameOf(parent) + " at (" + std::to_string(x) + "," +
           std::to_string(y) + "): " + Narrow(child);
  }

  // An attribute whose handler answers S_FALSE (nothing more to do) and yet changes the look.
  std::string UnsaidAttribute() {
    enum Values { kColour, kRound, kIcon, kSkin, kArrow, kFlag };
    struct Unsaid {
      const wchar_t* element;
      const wchar_t* name;
      Values values;
    };
    static const Unsaid kUnsaid[] = {{L"listbox", L"colorText", kColour},
                                     {L"listbox", L"colorSelText", kColour},
                                     {L"listbox", L"colorItemBkgnd", kColour},
                                     {L"listbox", L"colorItemSelBkgnd", kColour},
                                     {L"listbox", L"colorItemHotBkgnd", kColour},
                                     {L"listbox", L"colorItemBkgnd2", kColour},
                                     {L"group", L"colorLine1", kColour},
                                     {L"group", L"colorLine2", kColour},
                                     {L"group", L"round", kRound},
                                     {L"img", L"iconIndex", kIcon},
                                     {L"check", L"skin", kSkin},
                                     {L"radioB", L"skin", kSkin},
                                     {L"listbox", L"sbArrowSize", kArrow},
                                     {L"scrollview", L"sbArrowSize", kArrow},
                                     {L"listview", L"sbArrowSize", kArrow},
                                     {L"label", L"multiLines", kFlag}};
    const Unsaid& unsaid =
        kUnsaid[walk_.Below(static_cast<int>(sizeof kUnsaid / sizeof kUnsaid[0]))];
    std::wstring value;
    switch (unsaid.values) {
      case kColour:
        value = walk_.Pick(kColorTexts);
        break;
      case kRound:
        value = std::to_wstring(walk_.Pick(std::vector<int>{0, 3, 8}));
        break;
      case kIcon:
        value = std::to_wstring(walk_.Between(0, 3));
        break;
      case kSkin:
        value = walk_.OneIn(2) ? L"_skin.sys.radio" : L"_skin.sys.checkbox";
        break;
      case kArrow:
        value = std::to_wstring(walk_.Pick(std::vector<int>{8, 16, 24}));
        break;
      default:
        value = walk_.OneIn(2) ? L"1" : L"0";
        break;
    }
    SWindow* wnd = h_.Find(unsaid.element);
    wnd->SetAttribute(SStringW(unsaid.name), SStringW(value.c_str()), FALSE);
    return NameOf(wnd) + " attribute " + Narrow(unsaid.name) + "=" + Narrow(value);
  }

  // Mostly an element with a frame of its own or children: what an alpha changes beyond a
  // leaf's client.
  SWindow* AlphaTarget() {
    static const wchar_t* const kFramed[] = {L"ownframe", L"panel",     L"floater", L"scrollview",
                                             L"listbox",  L"over",      L"radios",  L"svbox",
                                             L"slider",   L"rowsatonce"};
    return walk_.OneIn(4) ? AnyElement() : h_.Find(kFramed[walk_.Below(10)]);
  }

  // Alpha 128, or back to opaque; an element with a frame of its own at times draws a new frame
  // in the same step.
  std::string Alpha(SWindow* wnd) {
    const bool translucent = wnd->GetStyle().GetAlpha() == 0xFF;
    wnd->SetAttribute(SStringW(L"alpha"), SStringW(translucent ? L"128" : L"255"), FALSE);
    std::string what = NameOf(wnd) + " attribute alpha=" + (translucent ? "128" : "255");
    if (auto* framed = dynamic_cast<OwnFrameWnd*>(wnd)) {
      if (walk_.OneIn(2)) {
        framed->SetFrame(walk_.Pick(kColors));
        what += ", then SetFrame";
      }
    }
    return what;
  }

  // Disabled, enabled, hidden or shown with no repaint asked for: the element asks for one all
  // the same, and no drawing kept from before it shows.
  std::string Unpainted() {
    // Mostly what draws its disabled look: the slider, the list box and the scroll bar, which
    // do not say they draw states, most often.
    static const wchar_t* const kLeaves[] = {L"slider",   L"slider",  L"slider",    L"listbox",
                                             L"listbox",  L"listbox", L"scrollbar", L"scrollbar",
                                             L"progress", L"spin",    L"check",     L"toggle",
                                             L"button",   L"link",    L"radioA",    L"svbutton"};
    SWindow* wnd = walk_.OneIn(5) ? AnyElement() : h_.Find(kLeaves[walk_.Below(16)]);
    if (walk_.OneIn(4)) {
      const BOOL show = !wnd->IsVisible(FALSE);
      wnd->SetVisible(show, FALSE);
      return NameOf(wnd) + (show ? " shown" : " hidden") + ", no repaint asked";
    }
    const BOOL enable = wnd->IsDisabled(FALSE);
    wnd->EnableWindow(enable, FALSE);
    return NameOf(wnd) + (enable ? " enabled" : " disabled") + ", no repaint asked";
  }

  // Whether one element is the other or holds it.
  static bool Related(SWindow* a, SWindow* b) {
    for (SWindow* p = a; p != nullptr; p = p->GetParent()) {
      if (p == b) return true;
    }
    for (SWindow* p = b; p != nullptr; p = p->GetParent()) {
      if (p == a) return true;
    }
    return false;
  }

  // An element moved, inside its parent as layouts place children, onto another element's
  // area: mostly one drawn after it (a later sibling, or a later sibling of an ancestor, which
  // must stay on top of it), else any.
  std::string MovedOver() {
    static const wchar_t* const kMovers[] = {L"check",   L"button",   L"toggle",  L"link",
                                             L"ownfill", L"ownframe", L"listbox", L"radioA",
                                             L"radioB",  L"svbutton", L"slider",  L"progress",
                                             L"img",     L"label",    L"radios",  L"floater"};
    SWindow* wnd = walk_.OneIn(4) ? AnyElement() : h_.Find(kMovers[walk_.Below(16)]);
    if (wnd == h_.Find(L"caption")) return Idle("caption left where it is");
    const RECT area = wnd->GetParent()->GetClientRect();
    std::vector<SWindow*> others;
    std::vector<SWindow*> later;
    bool after = false;
    for (SWindow* other : Elements()) {
      after = after || other == wnd;
      RECT common;
      const RECT rc = other->GetWindowRect();
      if (!Related(wnd, other) && other->IsVisible(TRUE) && IntersectRect(&common, &rc, &area)) {
        others.push_back(other);
        if (after) later.push_back(other);
      }
    }
    if (others.empty()) return Idle(NameOf(wnd) + " has nothing to move over");
    SWindow* other = !later.empty() && !walk_.OneIn(3) ? walk_.Pick(later) : walk_.Pick(others);
    const RECT from = wnd->GetWindowRect();
    const RECT onto = other->GetWindowRect();
    const LONG w = from.right - from.left;
    const LONG hgt = from.bottom - from.top;
    const LONG x =
        walk_.Between(onto.left - w / 2, std::max<LONG>(onto.left - w / 2, onto.right - w / 2));
    const LONG y = walk_.Between(onto.top - hgt / 2,
                                 std::max<LONG>(onto.top - hgt / 2, onto.bottom - hgt / 2));
    const RECT rc = Inside(RECT{x, y, x + w, y + hgt}, area);
    wnd->Move(&rc);
    return NameOf(wnd) + " moved over " + NameOf(other) + " to " + Rect(rc);
  }

  // An element raised above a sibling it overlaps (moved onto it first when it does not).
  std::string RaisedOver() {
    SWindow* wnd = AnyElement();
    SWindow* parent = wnd->GetParent();
    std::vector<SWindow*> siblings;
    for (SWindow* s = parent->GetWindow(GSW_FIRSTCHILD); s != nullptr;
         s = s->GetWindow(GSW_NEXTSIBLING)) {
      if (s != wnd) siblings.push_back(s);
    }
    if (siblings.empty() || wnd == h_.Find(L"caption")) return Idle(NameOf(wnd) + " left alone");
    SWindow* sibling = walk_.Pick(siblings);
    const RECT rc = wnd->GetWindowRect();
    const RECT under = sibling->GetWindowRect();
    RECT common;
    std::string what;
    if (!IntersectRect(&common, &rc, &under)) {
      const LONG w = rc.right - rc.left;
      const LONG hgt = rc.bottom - rc.top;
      const LONG x = walk_.Between(under.left - w / 2,
                                   std::max<LONG>(under.left - w / 2, under.right - w / 2));
      const LONG y = walk_.Between(under.top - hgt / 2,
                                   std::max<LONG>(under.top - hgt / 2, under.bottom - hgt / 2));
      const RECT to = Inside(RECT{x, y, x + w, y + hgt}, parent->GetClientRect());
      wnd->Move(&to);
      what = NameOf(wnd) + " moved to " + Rect(to) + " and ";
    }
    wnd->BringWindowToTop();
    return what + NameOf(wnd) + " brought to the top over " + NameOf(sibling);
  }

  // An element that draws parts of itself at once (rows, a selection, its scroll bars), made
  // translucent at an earlier step, drawing at once: what it draws must be blended as a paint
  // blends it. With none translucent yet, one is made so.
  std::string AtOnceTranslucent() {
    static const wchar_t* const kAtOnce[] = {L"listbox", L"rowsatonce", L"listview", L"scrollbar"};
    const wchar_t* name = kAtOnce[walk_.Below(4)];
    SWindow* wnd = h_.Find(name);
    if (wnd->GetStyle().GetAlpha() == 0xFF || wnd->IsLayeredWindow()) {
      TakenAs(kAlpha);
      if (wnd->IsLayeredWindow()) {
        wnd->SetAttribute(SStringW(L"layeredWindow"), SStringW(L"0"), FALSE);
      }
      wnd->SetAttribute(SStringW(L"alpha"), SStringW(L"128"), FALSE);
      return NameOf(wnd) + " attribute alpha=128, to be drawn at once";
    }
    if (!wnd->IsVisible(TRUE)) {
      auto* tabs = h_.Find<STabCtrl>(L"tabs");
      if (wnd->GetParent()->GetParent() == tabs && tabs->GetCurSel() != 2 &&
          tabs->IsVisible(TRUE)) {
        TakenAs(kPageOrSpin);
        tabs->SetCurSel(2);
        return "tab control page 2, to draw at once into " + NameOf(wnd);
      }
      return Idle(NameOf(wnd) + " is not shown to draw at once");
    }
    const RECT rc = wnd->GetWindowRect();
    if (auto* list = dynamic_cast<SListBox*>(wnd)) {
      switch (walk_.Below(3)) {
        case 0: {
          const int sel = walk_.Between(-1, list->GetCount() - 1);
          list->SetCurSel(sel);
          return "translucent list box SetCurSel(" + std::to_string(sel) + ")";
        }
        case 1: {
          const POINT pt = {walk_.Between(rc.left + 2, rc.right - 20),
                            walk_.Between(rc.top + 2, rc.bottom - 3)};
          h_.MouseMove(pt);
          return "mouse over the translucent list box's rows at " + Where(pt);
        }
        default: {
          const int pos = walk_.Between(0, 80);
          list->SetScrollPos(TRUE, pos);
          return "translucent list box scrolled to " + std::to_string(pos);
        }
      }
    }
    if (auto* view = dynamic_cast<SListView*>(wnd)) {
      const RECT bar = view->GetScrollBarRect(TRUE);
      const int y = rc.top + 9 + 18 * walk_.Below(4);
      if (walk_.OneIn(3) && !IsRectEmpty(&bar)) {
        const POINT pt = {(bar.left + bar.right) / 2, walk_.Between(bar.top, bar.bottom - 1)};
        h_.MouseDown(pt);
        h_.MouseUp(pt);
        return "pressed and released on the translucent " + NameOf(view) + "'s scroll bar at " +
               Where(pt);
      }
      h_.MouseMove({rc.left + 10, y});
      h_.MouseMove({(IsRectEmpty(&bar) ? rc.right : bar.left) - 10, y});
      h_.Frames(walk_.Between(1, 30));
      return "mouse along a row of the translucent " + NameOf(view) + " at y " + std::to_string(y);
    }
    if (walk_.OneIn(2)) {
      const POINT pt = {(rc.left + rc.right) / 2, walk_.OneIn(2) ? rc.top + 4 : rc.bottom - 4};
      h_.MouseDown(pt);
      h_.MouseUp(pt);
      return "translucent scroll bar's arrow pressed at " + Where(pt);
    }
    const int pos = walk_.Between(0, 99);
    h_.Find<SScrollBar>(L"scrollbar")->SetPos(pos);
    return "translucent scroll bar SetPos(" + std::to_string(pos) + ")";
  }

  HostHarness h_{true};
  RandomWalk& walk_;
  StepTally& tally_;
  const int episode_;
  int& mismatches_;
  bool idle_ = false;
};

}  // namespace

TEST_CASE("repaint walk: after every step the window shows the tree drawn from scratch") {
  const RandomWalk::Seeds run = RandomWalk::SeedsOfRun(kSeeds);
  StepTally tally("repaint walk", {std::begin(kKindNames), std::end(kKindNames)});
  int failed = 0;
  for (uint32_t seed : run.seeds) {
    RandomWalk walk("repaint walk", seed);
    int mismatches = 0;
    for (int episode = 1;
         episode <= kFirstEpisodes + kSearchingEpisodes && mismatches < kMismatchesReported;
         ++episode) {
      Walk(walk, tally, episode, mismatches).Run();
    }
    RandomWalk::Report("repaint walk", seed, mismatches);
    failed += mismatches > 0 ? 1 : 0;
  }
  tally.Print();
  std::printf("repaint walk: %zu seeds, %d failed\n", run.seeds.size(), failed);
  // The fixed seeds take every kind of step: a change that leaves a kind out shows here.
  if (run.fixed) CHECK_MESSAGE(tally.Untaken().empty(), "kinds never taken: " << tally.Untaken());
}

TEST_CASE("repaint: the known ways to stale pixels show at the next full repaint") {
  // Each from the walk's host once its caches are drawn and what its leaves drew is kept.
  struct Case {
    const char* what;
    std::function<void(HostHarness&)> prepare;
    std::function<void(HostHarness&)> change;
  };
  const auto none = [](HostHarness&) {};
  const auto scrollBarOf = [](HostHarness& h, const wchar_t* name) {
    return h.Find<SPanel>(name)->GetScrollBarRect(TRUE);
  };
  const auto alphaOf = [](const wchar_t* name) {
    return [name](HostHarness& h) {
      h.Find(name)->SetAttribute(SStringW(L"alpha"), SStringW(L"128"), FALSE);
    };
  };
  const Case cases[] = {
      {"a list box's selection, then a WM_SIZE of the same size", none,
       [](HostHarness& h) {
         h.Find<SListBox>(L"listbox")->SetCurSel(1);
         RECT rc;
         GetClientRect(h.Hwnd(), &rc);
         SendMessageW(h.Hwnd(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
       }},
      // The mouse first over the element (its hover state is what it was kept with), then
      // from one of its parts to another.
      {"the mouse from a list view's scroll bar arrow to its thumb",
       [&](HostHarness& h) {
         h.Find<STabCtrl>(L"tabs")->SetCurSel(2);
         const RECT bar = scrollBarOf(h, L"listview");
         h.MouseMove({(bar.left + bar.right) / 2, bar.top + 4});
       },
       [&](HostHarness& h) {
         // The view starts at the top: its thumb lies right below the arrow, as long as wide.
         const RECT bar = scrollBarOf(h, L"listview");
         h.MouseMove({(bar.left + bar.right) / 2, bar.top + (bar.right - bar.left) + 6});
       }},
      {"a scroll bar's arrow pressed", none,
       [](HostHarness& h) {
         const RECT rc = h.RectOf(L"scrollbar");
         const POINT arrow = {(rc.left + rc.right) / 2, rc.bottom - 4};
         h.MouseDown(arrow);
         h.MouseUp(arrow);
       }},
      {"the mouse from a row's text to its button, in a list view whose rows draw at once",
       [&](HostHarness& h) {
         h.Find<STabCtrl>(L"tabs")->SetCurSel(2);
         h.MouseMove({h.RectOf(L"rowsatonce").left + 10, h.RectOf(L"rowsatonce").top + 27});
       },
       [&](HostHarness& h) {
         h.MouseMove({scrollBarOf(h, L"rowsatonce").left - 10, h.RectOf(L"rowsatonce").top + 27});
         h.Frames(30);
       }},
      {"a held label's text colour set through its style, then invalidated", none,
       [](HostHarness& h) {
         SWindow* label = h.Find(L"label");
         label->GetStyle().SetTextColor(0, 0xFFFF0000);
         label->Invalidate();
       }},
      {"an element's frame drawn from a member of its own", none,
       [](HostHarness& h) { h.Find<OwnFrameWnd>(L"ownframe")->SetFrame(0xFF00A000); }},
      {"a leaf made layered at run time", none,
       [](HostHarness& h) {
         h.Find(L"check")->SetAttribute(SStringW(L"layeredWindow"), SStringW(L"1"), FALSE);
       }},
      // A translucent element is drawn through a cache of its own, frame and all: each part
      // is blended over what lies beneath once, the scroll bars of a list view (its frame)
      // as much as its rows.
      {"a list view at alpha 128 shown by a page switch", alphaOf(L"listview"),
       [](HostHarness& h) { h.Find<STabCtrl>(L"tabs")->SetCurSel(2); }},
      {"a press on the tab of a page with a list view at alpha 128 whose rows draw at once",
       alphaOf(L"rowsatonce"),
       [](HostHarness& h) {
         RECT tab;
         REQUIRE(h.Find<STabCtrl>(L"tabs")->GetItemRect(2, &tab));
         // Its left end: the floater covers the rest.
         const POINT at = {tab.left + 6, tab.bottom - 4};
         h.MouseDown(at);
         h.MouseUp(at);
       }},
      {"a layered label given alpha 128, then no longer layered: drawn through a cache of its own",
       [&](HostHarness& h) {
         h.Find(L"label")->SetAttribute(SStringW(L"layeredWindow"), SStringW(L"1"), FALSE);
         alphaOf(L"label")(h);
       },
       [](HostHarness& h) {
         h.Find(L"label")->SetAttribute(SStringW(L"layeredWindow"), SStringW(L"0"), FALSE);
       }},
      {"a translucent frame of an element at alpha 128, drawn again", alphaOf(L"ownframe"),
       [](HostHarness& h) { h.Find<OwnFrameWnd>(L"ownframe")->SetFrame(0x800000FF); }},
      // A paint draws a parent's frame over its children; the list box's scroll bar, lit
      // under the mouse and drawn at once, stays under the frame of the panel it reaches
      // over.
      {"a list box reaching over its parent's frame, its scroll bar lit under the mouse",
       [](HostHarness& h) {
         RECT rc = h.RectOf(L"panel");
         rc.right -= 4;
         h.Find(L"panel")->Move(&rc);
       },
       [&](HostHarness& h) {
         const RECT bar = scrollBarOf(h, L"listbox");
         h.MouseMove({bar.left + 2, (bar.top + bar.bottom) / 2});
       }},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    HostHarness h(true);
    OpenWalkHost(h);
    c.prepare(h);
    h.Drain();
    for (int i = 0; i < 3; ++i) SystemRepaint::AsRestored(h.Hwnd());
    c.change(h);
    h.Drain();
    h.Paint();
    const auto shows = [&](const std::string& after) {
      return TreePixels::ShowsWhatIsDrawn(h.host->GetMemRenderTarget(), h.Root(),
                                          what + ", " + after, L"");
    };
    if (!shows("repaint of what was invalidated")) continue;
    for (int round = 1; round <= 2; ++round) {
      SystemRepaint::AsRestored(h.Hwnd());
      if (!shows("full repaint " + std::to_string(round))) break;
    }
  }
}
