// A host with every kind of control the framework offers, some inside clipping containers,
// some overlapping, changed by a seeded random walk: setters, states, styles, texts, children
// added, removed and raised, scrolling, list selections, combo drop-downs, layers set at run
// time, host resizes, hover and presses. After every step the window shows exactly what the
// tree drawn from scratch shows: once what was invalidated is painted (at most steps, as the
// screen would be), and after a full repaint through the host. The seed is printed;
// TEVARO_SEED repeats a walk. The known ways to stale pixels are cases of their own.
#include <doctest/doctest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "HostHarness.h"
#include "RandomWalk.h"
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

constexpr int kEpisodes = 3;
constexpr int kStepsPerEpisode = 100;
// Mismatches reported in detail before the walk gives up (each is followed by a resize that
// makes the host draw everything anew, so that the next one is a fault of its own).
constexpr int kMismatchesReported = 8;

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

// A full repaint through the host, as the window system asks for one.
void RepaintWhole(HostHarness& h) {
  h.Root()->Invalidate();
  h.Paint();
}

// One episode of the walk over a host opened anew: the state a long walk drifts into (hidden
// panels, elements moved away, layers) is left behind at every episode.
class Walk {
 public:
  Walk(RandomWalk& walk, int episode, int& mismatches)
      : walk_(walk), episode_(episode), mismatches_(mismatches) {
    OpenWalkHost(h_);
  }

  void Run() {
    for (int step = 1; step <= kStepsPerEpisode && mismatches_ < kMismatchesReported; ++step) {
      const std::string what = Step();
      h_.Drain();
      std::ostringstream where;
      where << "seed " << walk_.Seed() << ", episode " << episode_ << ", step " << step << " ("
            << what << ")";
      const std::wstring png = L"repaint_walk_" + std::to_wstring(walk_.Seed()) + L"_" +
                               std::to_wstring(episode_) + L"_" + std::to_wstring(step);
      // As the screen would: what was invalidated first, at most steps; the window then shows
      // what a drawing from scratch shows.
      if (!walk_.OneIn(3)) {
        h_.Paint();
        if (!Shows(where.str() + ", repaint of what was invalidated", png + L"_invalid")) {
          continue;
        }
      }
      // One full repaint, or two: the second copies what the first kept.
      const int wholes = walk_.Between(1, 2);
      for (int round = 1; round <= wholes; ++round) {
        RepaintWhole(h_);
        if (!Shows(where.str() + ", full repaint " + std::to_string(round), png)) break;
      }
    }
  }

 private:
  // Whether the window shows the tree drawn from scratch; after a mismatch (reported) the
  // caches are drawn anew.
  bool Shows(const std::string& what, const std::wstring& png) {
    if (TreePixels::ShowsWhatIsDrawn(h_.host->GetMemRenderTarget(), h_.Root(), what, png)) {
      return true;
    }
    ++mismatches_;
    DrawAnew();
    return false;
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
    for (int i = 0; i < 3; ++i) RepaintWhole(h_);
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

  // One step; answers what it did.
  std::string Step() {
    switch (walk_.Weighted({3, 2, 2, 2, 3, 3, 2, 2, 2, 2, 3, 4, 2, 2, 2, 6, 2, 6, 3, 2, 2, 1, 1})) {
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
        if (added.empty()) return "nothing added to remove";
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
        if (wnd == h_.Find(L"caption")) return "caption left where it is";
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
          if (!view->IsVisible(TRUE)) return "no list view to move along";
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

  HostHarness h_{true};
  RandomWalk& walk_;
  const int episode_;
  int& mismatches_;
};

}  // namespace

TEST_CASE("repaint walk: after every step a full repaint shows the tree drawn from scratch") {
  RandomWalk walk("repaint walk");
  int mismatches = 0;
  for (int episode = 1; episode <= kEpisodes && mismatches < kMismatchesReported; ++episode) {
    Walk(walk, episode, mismatches).Run();
  }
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
    for (int i = 0; i < 3; ++i) RepaintWhole(h);
    c.change(h);
    h.Drain();
    h.Paint();
    const auto shows = [&](const std::string& after) {
      return TreePixels::ShowsWhatIsDrawn(h.host->GetMemRenderTarget(), h.Root(),
                                          what + ", " + after, L"");
    };
    if (!shows("repaint of what was invalidated")) continue;
    for (int round = 1; round <= 2; ++round) {
      RepaintWhole(h);
      if (!shows("full repaint " + std::to_string(round))) break;
    }
  }
}
