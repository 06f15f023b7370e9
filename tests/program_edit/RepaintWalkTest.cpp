// The whole program, connected to the simulated processor, driven by a seeded random walk of a
// user's and the processor's moves: clicks, fader and handle drags, the wheel, typed values,
// page switches, colour schemes, languages, window sizes (the minimum and 1119 x 640 among
// them), maximise and restore, connect and disconnect, the processor's own changes; then the
// screenshot tour's stops in random order: its window sizes, every page and the mic's second
// parameter tab, the colour schemes and the languages as the menu sets them. After every step
// the main window shows exactly what its tree drawn from scratch shows: once what was
// invalidated is painted, as the screen shows it, and after two full repaints as the window
// system asks for them (the second copies what the first kept). Each time the memory target
// holds the tree drawn from scratch with every element's own cache made anew for it, and after
// the first the window, read back from its DC where it lies on the screen, shows the memory
// target. The walk runs a fixed list of seeds (kSeeds); TEVARO_SEED or TEVARO_SEEDS runs others.
#include <doctest/doctest.h>
#include <windows.h>

#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "CApplication.h"
#include "CMainDlg.h"
#include "CUIEventHandler.h"
#include "EditRig.h"
#include "HidDevice/CDeviceController.h"
#include "HidDevice/CDeviceManager.h"
#include "HidDevice/ParamDesc.h"
#include "RandomWalk.h"
#include "StepTally.h"
#include "SystemRepaint.h"
#include "TreePixels.h"
#include "control/SCheckBox.h"
#include "control/SComboBox.h"
#include "control/SEdit.h"
#include "control/SRadioBox.h"
#include "control/SSliderBar.h"
#include "control/STabCtrl.h"
#include "controls/SChromeTabCtrl.h"
#include "core/SWindow.h"

using SWUI::SWindow;

namespace {

// Every run walks these seeds. First the seeds that found stale pictures (a seed that finds
// one from now on joins them), then a spread.
const std::vector<uint32_t> kSeeds = {
    // Found a filter's handle at the plot's right edge cut off after a switch to page 3 or 4.
    2006, 2011, 2012, 2013,
    // Found an EQ handle drawn beyond the plot's right edge.
    1339194968,
    // The spread.
    1, 2};

// Each seed walks first the steps of the walk the seeds above were found with, whose choices
// stay as they were so that a seed repeats its walk, then the screenshot tour's stops.
constexpr int kSteps = 150;
constexpr int kTourSteps = 40;
// Mismatches reported in detail before the walk gives up (each is followed by a resize that
// makes the window draw everything anew).
constexpr int kMismatchesReported = 6;
// The longest wait for what a step set going (a reply of the processor) to arrive.
constexpr DWORD kSettleMs = 3000;
// The longest one seed's walk may take: about 25 s on two quiet cores, up to 230 s on a machine
// busy with other builds and test programs.
constexpr DWORD kSeedMs = 600000;

constexpr int kConnectToggle = 1000;
// What the program answers a notification of the processor with.
constexpr int kNotificationAck = 0x7F;
// The main output page (3): its low-pass filter's range and frequency, and the filter's pill.
constexpr int kMainPage = 3;
constexpr int kLowPassRange = 8411;
constexpr int kLowPassFreq = 2426;
constexpr int kLowPassPill = 927;
// The centre page (4): its high-pass filter's range and frequency.
constexpr int kCentrePage = 4;
constexpr int kCentreHighPassRange = 8510;
constexpr int kCentreHighPassFreq = 2525;
// A range's third item: x100, the widest.
constexpr int kWidestRange = 2;
// The menu's commands: the languages (Chinese, English) and the first colour scheme.
constexpr int kFirstLanguageCommand = 51;
constexpr int kFirstSchemeCommand = 71;
constexpr int kSchemeCount = 6;

// The kinds of step, as counted: the first walks' kinds in the order of their weights, then the
// tour's.
enum Kind {
  kPage,
  kFaderDragged,
  kHandleDragged,
  kWheel,
  kTyped,
  kButtonClicked,
  kComboChosen,
  kWindowSized,
  kMaximisedOrRestored,
  kScheme,
  kConnectToggled,
  kLanguage,
  kProcessorBank,
  kNotification,
  kMouseOver,
  kPlugged,
  kTourDefaultSize,
  kTourMinimumSize,
  kTourSmallScreen,
  kTourLargeSize,
  kTourMicWidth,
  kTourTopBarWidth,
  kTourPage,
  kTourMicSecondTab,
  kMenuScheme,
  kMenuLanguage,
  kKindCount
};
const char* const kKindNames[] = {"page",
                                  "fader dragged",
                                  "handle dragged",
                                  "wheel",
                                  "typed",
                                  "button clicked",
                                  "combo box item",
                                  "window sized",
                                  "maximised or restored",
                                  "colour scheme",
                                  "connect toggled",
                                  "language",
                                  "processor's bank changed",
                                  "notification",
                                  "mouse over",
                                  "plugged or unplugged",
                                  "tour: 1280x720",
                                  "tour: the minimum 1000x640",
                                  "tour: 1024x700",
                                  "tour: 1920x1080",
                                  "tour: a mic page width",
                                  "tour: a top bar width",
                                  "tour: a page",
                                  "tour: the mic's second tab",
                                  "menu: colour scheme",
                                  "menu: language"};
static_assert(sizeof kKindNames / sizeof kKindNames[0] == kKindCount, "a name for every kind");

// The window sizes of the screenshot tour: the layout's own, the minimum, a 1024-pixel screen's
// and a large screen's; the widths it shows the mic's page at (700 high) and the top bar at
// (720 high).
struct TourSize {
  Kind kind;
  SIZE size;
};
const std::vector<TourSize> kTourSizes = {
    {kTourDefaultSize, {1280, 720}}, {kTourMinimumSize, {1000, 640}},
    {kTourSmallScreen, {1024, 700}}, {kTourLargeSize, {1920, 1080}},
    {kTourMicWidth, {1100, 700}},    {kTourMicWidth, {1280, 700}},
    {kTourMicWidth, {1366, 700}},    {kTourMicWidth, {1600, 700}},
    {kTourMicWidth, {1920, 700}},    {kTourTopBarWidth, {1050, 720}},
    {kTourTopBarWidth, {1099, 720}}, {kTourTopBarWidth, {1100, 720}},
    {kTourTopBarWidth, {1150, 720}}, {kTourTopBarWidth, {1200, 720}},
    {kTourTopBarWidth, {1201, 720}}, {kTourTopBarWidth, {1400, 720}}};

HWND Main() { return ProgramRig::MainHwnd(); }

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

std::string Where(POINT pt) {
  return "(" + std::to_string(pt.x) + "," + std::to_string(pt.y) + ")";
}

POINT Centre(const RECT& rc) { return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; }

LPARAM At(POINT pt) { return MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)); }

// ---- a user's moves, through the main window's messages ----------------------------------

void MouseTo(POINT pt, WPARAM keys = 0) { SendMessageW(Main(), WM_MOUSEMOVE, keys, At(pt)); }

void Click(POINT pt) {
  MouseTo(pt);
  SendMessageW(Main(), WM_LBUTTONDOWN, MK_LBUTTON, At(pt));
  SendMessageW(Main(), WM_LBUTTONUP, 0, At(pt));
}

void Drag(POINT from, POINT to) {
  MouseTo(from);
  SendMessageW(Main(), WM_LBUTTONDOWN, MK_LBUTTON, At(from));
  const POINT half = {(from.x + to.x) / 2, (from.y + to.y) / 2};
  MouseTo(half, MK_LBUTTON);
  MouseTo(to, MK_LBUTTON);
  SendMessageW(Main(), WM_LBUTTONUP, 0, At(to));
}

// Wheel notches at a client point, as the system sends them: the point on the screen.
void Wheel(POINT client, int notches) {
  POINT screen = client;
  ClientToScreen(Main(), &screen);
  const short delta = static_cast<short>(notches > 0 ? WHEEL_DELTA : -WHEEL_DELTA);
  for (int i = 0; i < (notches > 0 ? notches : -notches); ++i) {
    SendMessageW(Main(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)),
                 MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
  }
}

// Characters typed and a key to end with, posted as the keyboard's are (the loop handles them
// before the walk's next tick).
void Type(const std::wstring& text, UINT endKey) {
  for (wchar_t ch : text) PostMessageW(Main(), WM_CHAR, ch, 1);
  if (endKey != 0) PostMessageW(Main(), WM_KEYDOWN, endKey, 1);
}

void Resize(int cx, int cy) {
  SetWindowPos(Main(), nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

SWUI::SChromeTabCtrl* Strip() {
  return static_cast<SWUI::SChromeTabCtrl*>(ProgramRig::Element(L"orv_chromeTab"));
}

// The page switch a click on a channel tab makes.
void ShowPage(int page) { Strip()->SetCurSel(Strip()->FindTabByOrdinal(page)); }

// A page as the screenshot tour shows it: the channel pages, and as page 7 the mic's page on its
// second parameter tab.
void ShowTourPage(int page) {
  ShowPage(page == 7 ? 1 : page);
  auto* micTabs = dynamic_cast<SWUI::STabCtrl*>(ProgramRig::Element(L"micparam_tab"));
  REQUIRE(micTabs != nullptr);
  micTabs->SetCurSel(page == 7 ? 1 : 0);
}

void Language(int language) {
  ProgramRig::App().ChangeLanguage(language);
  ProgramRig::Root()->SDispatchMessage(SWUI::UM_SETLANGUAGE);
}

// Every element of the main window that shows, in tree order.
std::vector<SWindow*> Shown() {
  std::vector<SWindow*> all;
  RECT client;
  GetClientRect(Main(), &client);
  std::function<void(SWindow*)> collect = [&](SWindow* wnd) {
    for (SWindow* child = wnd->GetWindow(SWUI::GSW_FIRSTCHILD); child != nullptr;
         child = child->GetWindow(SWUI::GSW_NEXTSIBLING)) {
      if (!child->IsVisible(TRUE)) continue;
      RECT rc = child->GetWindowRect();
      if (IntersectRect(&rc, &rc, &client)) all.push_back(child);
      collect(child);
    }
  };
  collect(ProgramRig::Root());
  return all;
}

template <class T>
std::vector<SWindow*> ShownOf() {
  std::vector<SWindow*> found;
  for (SWindow* wnd : Shown()) {
    if (dynamic_cast<T*>(wnd) != nullptr) found.push_back(wnd);
  }
  return found;
}

std::vector<SWindow*> ShownOfClass(const wchar_t* name) {
  std::vector<SWindow*> found;
  for (SWindow* wnd : Shown()) {
    if (std::wstring(wnd->GetObjectClass()) == name) found.push_back(wnd);
  }
  return found;
}

std::string NameOf(SWindow* wnd) {
  std::ostringstream out;
  out << Narrow(wnd->GetObjectClass());
  if (wnd->GetID() != 0) out << " " << wnd->GetID();
  const wchar_t* name = wnd->GetName();
  if (name != nullptr && *name != L'\0') out << " '" << Narrow(name) << "'";
  return out.str();
}

// ---- the walk ------------------------------------------------------------------------------

// The processor's EQ bands spread over the plot, as a working device's are (a blank bank puts
// every handle in one corner): peaks at rising frequencies, gains up and down, a middle Q.
ProgramRig::Step SpreadBands(EditRig& rig) {
  return Once([&rig] {
    rig.Device().Inspect([](SimProcessor& p) {
      for (int page = 0; page < CUIEventHandler::kPageCount; ++page) {
        const EqPageState& state = ProgramRig::Logic().Page(page);
        const int count = state.BandCount();
        for (int set : {state.FirstRow(), state.SecondRow()}) {
          if (set < 0) continue;
          for (int k = 0; k < count; ++k) {
            for (uint8_t* bank : {p.banks[0], p.banks[1]}) {
              SetImageParam(bank, BandRow(set, k, 0), 1);
              SetImageParam(bank, BandRow(set, k, 1), static_cast<uint16_t>(40 + 300 * k / count));
              SetImageParam(bank, BandRow(set, k, 2),
                            static_cast<uint16_t>(k % 2 == 0 ? 280 : 180));
              SetImageParam(bank, BandRow(set, k, 3), 20);
            }
          }
        }
      }
      return 0;
    });
  });
}

// Polled by the program rig at every tick of its timer: a step is done at one tick, what it
// set going (posted keys, the processor's replies) arrives in the loop, and the next tick
// repaints and compares.
class ProgramWalk {
 public:
  using Move = std::function<std::string()>;

  // A random walk of the seed, its steps counted in the tally; or the moves given (a scenario,
  // with no name, no tally and any seed).
  ProgramWalk(EditRig& rig, const char* name, uint32_t seed, StepTally* tally,
              std::vector<Move> scenario = {})
      : rig_(rig), walk_(name, seed), tally_(tally), scenario_(std::move(scenario)) {}

  int Mismatches() const { return mismatches_; }

  bool Tick() {
    if (!acted_) {
      const int steps =
          scenario_.empty() ? kSteps + kTourSteps : static_cast<int>(scenario_.size());
      if (step_ >= steps || mismatches_ >= kMismatchesReported) return true;
      ++step_;
      settled_ = nullptr;
      then_ = nullptr;
      pauseTicks_ = 0;
      what_ = scenario_.empty() ? Step() : scenario_[static_cast<size_t>(step_ - 1)]();
      acted_ = true;
      since_ = GetTickCount();
      return false;
    }
    // A user's pause within a step: the loop runs meanwhile (frames, timers, replies).
    if (pauseTicks_ > 0) {
      --pauseTicks_;
      return false;
    }
    if (then_) {
      what_ += then_();
      then_ = nullptr;
      since_ = GetTickCount();
      return false;
    }
    if (settled_ && !settled_() && GetTickCount() - since_ < kSettleMs) return false;
    acted_ = false;
    Compare();
    return false;
  }

 private:
  void Compare() {
    // An edit that holds the focus shows the caret, which the window draws over the tree:
    // the user clicks elsewhere first.
    SWindow* focus = SWindow::GetSwndFromHandle(ProgramRig::Main().GetFocus());
    if (dynamic_cast<SWUI::SEdit*>(focus) != nullptr) {
      ProgramRig::Element(kConnectToggle)->SetFocus();
    }
    std::ostringstream where;
    const std::string walked =
        scenario_.empty() ? "seed " + std::to_string(walk_.Seed()) : "scenario";
    where << walked << ", step " << step_ << " (" << what_ << ")";
    const std::wstring png =
        L"program_walk_" +
        (scenario_.empty() ? std::to_wstring(walk_.Seed()) : std::wstring(L"scenario")) + L"_" +
        std::to_wstring(step_);
    // What the window system asks to be painted (the loop painted most of it already): the
    // window then shows what a drawing from scratch shows. Repaints leave the tree as it is:
    // one drawing serves them all.
    UpdateWindow(Main());
    const std::vector<DWORD> drawn = TreePixels::DrawnFromScratch(ProgramRig::Root());
    if (!Shows(drawn, where.str() + ", repaint of what was invalidated", png + L"_invalid",
               true)) {
      return;
    }
    // Two full repaints as the window system asks for them, the second copying what the first
    // kept. The first walks drew from the seed whether to make one or two: the draw is taken
    // still, so that their seeds walk as they did.
    static_cast<void>(walk_.OneIn(3));
    for (int round = 1; round <= 2; ++round) {
      SystemRepaint::AsRestored(Main());
      if (!Shows(drawn, where.str() + ", full repaint " + std::to_string(round), png, false)) {
        return;
      }
    }
  }

  // Whether the window shows the drawing of its tree; after a mismatch (reported) the caches
  // are drawn anew.
  // The window is read after the paint of what was invalidated only: a full repaint pushes the
  // whole client, and reading the window at every comparison made a seed's walk twice as long.
  bool Shows(const std::vector<DWORD>& drawn, const std::string& what, const std::wstring& png,
             bool readWindow) {
    if (TreePixels::ShowsDrawing(readWindow ? Main() : nullptr,
                                 ProgramRig::Main().GetMemRenderTarget(),
                                 ProgramRig::Root()->GetWindowRect(), drawn, what, png)) {
      return true;
    }
    ++mismatches_;
    DrawAnew();
    return false;
  }

  // After a mismatch: a resize and back, which draws every cache anew.
  void DrawAnew() {
    RECT rc;
    GetWindowRect(Main(), &rc);
    Resize(rc.right - rc.left + 1, rc.bottom - rc.top);
    Resize(rc.right - rc.left, rc.bottom - rc.top);
    for (int i = 0; i < 3; ++i) SystemRepaint::AsRestored(Main());
  }

  SWindow* Pick(const std::vector<SWindow*>& among) {
    return among.empty() ? nullptr : walk_.Pick(among);
  }

  POINT Inside(SWindow* wnd) {
    const RECT rc = wnd->GetWindowRect();
    return {walk_.Between(rc.left, rc.right - 1), walk_.Between(rc.top, rc.bottom - 1)};
  }

  // Something of the window to point at: what takes input, mostly.
  SWindow* Target() {
    switch (walk_.Below(4)) {
      case 0:
        if (SWindow* slider = Pick(ShownOf<SWUI::SSliderBar>())) return slider;
        break;
      case 1:
        if (SWindow* handle = Pick(ShownOfClass(L"moveThumb"))) return handle;
        break;
      case 2:
        if (SWindow* eq = Pick(ShownOfClass(L"zueq"))) return eq;
        break;
      default:
        break;
    }
    return Pick(Shown());
  }

  // One step, counted in the tally unless it found nothing to do; answers what it did.
  std::string Step() {
    idle_ = false;
    const bool tour = step_ > kSteps;
    const int kind = tour ? TourKind() : FirstKind();
    const std::string what = tour ? TourAct(kind) : Act(kind);
    if (!idle_ && tally_ != nullptr) tally_->Took(kind);
    return what;
  }

  // A step that found nothing to do.
  std::string Idle(const std::string& what) {
    idle_ = true;
    return what;
  }

  int FirstKind() { return walk_.Weighted({3, 4, 6, 3, 3, 3, 2, 2, 1, 1, 2, 1, 1, 1, 4, 1}); }

  // Every kind but the first walks' window sizes, colour schemes and languages, which the tour's
  // take the place of; the tour's weighted up.
  int TourKind() {
    static const int kWeights[] = {1, 1, 2, 1, 1, 1, 1, 0, 1, 0, 1, 0, 1,
                                   1, 2, 1, 2, 2, 2, 2, 2, 2, 6, 2, 4, 3};
    static_assert(sizeof kWeights / sizeof kWeights[0] == kKindCount, "a weight for every kind");
    return walk_.Weighted(kWeights);
  }

  // A stop of the screenshot tour: one of its window sizes, a page, a colour scheme or a
  // language as the menu sets them.
  std::string TourAct(int kind) {
    switch (kind) {
      case kTourPage: {
        const int page = walk_.Below(CUIEventHandler::kPageCount);
        ShowTourPage(page);
        return "tour page " + std::to_string(page);
      }
      case kTourMicSecondTab:
        ShowTourPage(7);
        return "tour: the mic's second parameter tab";
      case kMenuScheme: {
        const int scheme = walk_.Below(kSchemeCount);
        ProgramRig::Send(WM_COMMAND, MAKEWPARAM(kFirstSchemeCommand + scheme, 0));
        return "menu: colour scheme " + std::to_string(scheme);
      }
      case kMenuLanguage: {
        const int language = walk_.Below(2);
        ProgramRig::Send(WM_COMMAND, MAKEWPARAM(kFirstLanguageCommand + language, 0));
        return "menu: language " + std::to_string(language);
      }
      default:
        break;
    }
    if (kind < kTourDefaultSize) return Act(kind);
    std::vector<SIZE> sizes;
    for (const TourSize& size : kTourSizes) {
      if (size.kind == kind) sizes.push_back(size.size);
    }
    const SIZE size = walk_.Pick(sizes);
    if (IsZoomed(Main())) SendMessageW(Main(), WM_SYSCOMMAND, SC_RESTORE, 0);
    Resize(size.cx, size.cy);
    return "tour: window " + std::to_string(size.cx) + "x" + std::to_string(size.cy);
  }

  // A step of the first walks' kinds (kPage .. kPlugged); answers what it did.
  std::string Act(int kind) {
    switch (kind) {
      case 0: {
        const int page = walk_.Below(CUIEventHandler::kPageCount);
        ShowPage(page);
        return "page " + std::to_string(page);
      }
      case 1: {
        SWindow* slider = Pick(ShownOf<SWUI::SSliderBar>());
        if (slider == nullptr) return Idle("no fader");
        const RECT rc = slider->GetWindowRect();
        const POINT from = Centre(rc);
        const POINT to = {walk_.Between(rc.left - 10, rc.right + 10),
                          walk_.Between(rc.top - 10, rc.bottom + 10)};
        Drag(from, to);
        return NameOf(slider) + " dragged from " + Where(from) + " to " + Where(to);
      }
      case 2: {
        // A band's handle, a filter's (wider than high), or a speaker's.
        std::vector<SWindow*> handles = ShownOfClass(L"moveThumb");
        if (walk_.OneIn(2)) {
          std::vector<SWindow*> filters;
          for (SWindow* wnd : handles) {
            const RECT rc = wnd->GetWindowRect();
            if (rc.right - rc.left > 2 * (rc.bottom - rc.top)) filters.push_back(wnd);
          }
          handles = filters;
        }
        if (walk_.OneIn(5)) handles = ShownOfClass(L"zucarthumb");
        SWindow* handle = Pick(handles);
        if (handle == nullptr) return Idle("no handle");
        const POINT from = Centre(handle->GetWindowRect());
        // Near, or to just beyond an edge of the plot it moves on.
        POINT to = {from.x + walk_.Between(-80, 80), from.y + walk_.Between(-30, 30)};
        if (walk_.OneIn(2)) {
          const RECT plot = handle->GetParent()->GetWindowRect();
          to = Inside(handle->GetParent());
          switch (walk_.Weighted({2, 2, 1, 1})) {
            case 0:
              to.x = plot.left - walk_.Between(0, 30);
              break;
            case 1:
              to.x = plot.right + walk_.Between(0, 30);
              break;
            case 2:
              to.y = plot.top - walk_.Between(0, 30);
              break;
            default:
              to.y = plot.bottom + walk_.Between(0, 30);
              break;
          }
        }
        Drag(from, to);
        return NameOf(handle) + " dragged from " + Where(from) + " to " + Where(to);
      }
      case 3: {
        SWindow* wnd = Target();
        if (wnd == nullptr) return Idle("nothing to wheel over");
        const POINT at = Inside(wnd);
        // A few notches, or enough to reach an end of any fader.
        int notches = walk_.OneIn(4) ? 160 : walk_.Between(1, 3);
        if (walk_.OneIn(2)) notches = -notches;
        Wheel(at, notches);
        return std::to_string(notches) + " wheel notches over " + NameOf(wnd) + " at " + Where(at);
      }
      case 4: {
        SWindow* edit = Pick(ShownOf<SWUI::SEdit>());
        if (edit == nullptr) return Idle("no edit");
        // A click into the edit, a pause, the keys.
        const POINT at = Centre(edit->GetWindowRect());
        Click(at);
        static const std::vector<std::wstring> kTyped = {L"145", L"0.5", L"-3",    L"1000",
                                                         L"12",  L"abc", L"20000", L"2"};
        const std::wstring text = walk_.Pick(kTyped);
        static const UINT kEnds[] = {VK_TAB, VK_RETURN, 0};
        const UINT end = kEnds[walk_.Below(3)];
        pauseTicks_ = walk_.Below(50);
        then_ = [edit, text, end] {
          edit->SetWindowText(L"");
          Type(text, end);
          return std::string(end == VK_TAB ? ", then Tab" : end == VK_RETURN ? ", then Enter" : "");
        };
        return "'" + Narrow(text) + "' typed into " + NameOf(edit) + " after a click at " +
               Where(at) + " and a pause";
      }
      case 5: {
        std::vector<SWindow*> buttons = ShownOf<SWUI::SCheckBox>();
        for (SWindow* radio : ShownOf<SWUI::SRadioBox>()) buttons.push_back(radio);
        SWindow* button = Pick(buttons);
        if (button == nullptr || button->GetID() == kConnectToggle)
          return Idle("no button clicked");
        const POINT at = Centre(button->GetWindowRect());
        Click(at);
        return NameOf(button) + " clicked at " + Where(at);
      }
      case 6: {
        SWindow* combo = Pick(ShownOf<SWUI::SComboBox>());
        if (combo == nullptr) return Idle("no combo box");
        auto* box = static_cast<SWUI::SComboBox*>(combo);
        const int item = walk_.Below(box->GetCount() > 0 ? box->GetCount() : 1);
        box->SetCurSel(item);
        return NameOf(combo) + " item " + std::to_string(item) + " chosen";
      }
      case 7: {
        static const SIZE kSizes[] = {
            {1000, 640}, {1119, 640}, {1280, 720}, {1024, 700}, {1100, 680}};
        const SIZE size = kSizes[walk_.Below(5)];
        Resize(size.cx, size.cy);
        return "window " + std::to_string(size.cx) + "x" + std::to_string(size.cy);
      }
      case 8: {
        const bool maximise = !IsZoomed(Main());
        SendMessageW(Main(), WM_SYSCOMMAND, maximise ? SC_MAXIMIZE : SC_RESTORE, 0);
        return maximise ? "maximised" : "restored";
      }
      case 9: {
        const int scheme = walk_.Below(6);
        ProgramRig::Logic().ApplyColorScheme(scheme);
        return "colour scheme " + std::to_string(scheme);
      }
      case 10: {
        const bool connected = EditRig::Controller().IsConnected();
        EditRig::PressSpace(kConnectToggle);
        return connected ? "disconnected" : "connected";
      }
      case 11: {
        const int language = walk_.Below(2);
        Language(language);
        return "language " + std::to_string(language);
      }
      case 12:
        return ProcessorChangesBank();
      case 13: {
        // The program acknowledges a notification, then refreshes what it shows of it.
        const size_t acks = rig_.Device().ReceivedCount(kNotificationAck);
        rig_.Device().SendNotification(true);
        CDeviceManager* manager = ProgramRig::App().DeviceManager();
        if (rig_.Device().IsPlugged() && manager != nullptr && manager->IsOpen()) {
          settled_ = [this, acks] { return rig_.Device().ReceivedCount(kNotificationAck) > acks; };
        }
        return "a notification from the processor";
      }
      case 14: {
        SWindow* wnd = walk_.OneIn(2) ? Target() : Pick(Shown());
        if (wnd == nullptr) return Idle("nothing to hover");
        const POINT at = Inside(wnd);
        MouseTo(at);
        return "mouse over " + NameOf(wnd) + " at " + Where(at);
      }
      default: {
        // As the system tells the program of a device coming and going.
        SimDevice& device = rig_.Device();
        Broadcast change(device.Path());
        if (!device.IsPlugged()) {
          device.Plug();
          ProgramRig::Send(WM_DEVICECHANGE, DBT_DEVICEARRIVAL, change.Param());
          return "the processor plugged in again";
        }
        device.Unplug();
        ProgramRig::Send(WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE, change.Param());
        return "the processor unplugged";
      }
    }
  }

  // The processor's own values of a few EQ bands change; the program reads them when it
  // connects again.
  std::string ProcessorChangesBank() {
    const int page = walk_.Below(CUIEventHandler::kPageCount);
    const EqPageState& state = ProgramRig::Logic().Page(page);
    if (state.BandCount() == 0)
      return Idle("the processor left page " + std::to_string(page) + " alone");
    const int band = walk_.Below(state.BandCount());
    const uint16_t freq = static_cast<uint16_t>(walk_.Between(0, 361));
    const uint16_t gain = static_cast<uint16_t>(walk_.Between(0, 360));
    const uint16_t q = static_cast<uint16_t>(walk_.Between(0, 100));
    const int set = state.FirstRow();
    rig_.Device().Inspect([&](SimProcessor& p) {
      for (uint8_t* bank : {p.banks[0], p.banks[1]}) {
        SetImageParam(bank, BandRow(set, band, 1), freq);
        SetImageParam(bank, BandRow(set, band, 2), gain);
        SetImageParam(bank, BandRow(set, band, 3), q);
      }
      return 0;
    });
    std::string what = "the processor's band " + std::to_string(band + 1) + " of page " +
                       std::to_string(page) + " changed";
    if (EditRig::Controller().IsConnected() && rig_.Device().IsPlugged()) {
      EditRig::PressSpace(kConnectToggle);
      EditRig::PressSpace(kConnectToggle);
      what += ", read at a new connect";
    }
    return what;
  }

  EditRig& rig_;
  RandomWalk walk_;
  StepTally* tally_;
  std::vector<Move> scenario_;
  bool idle_ = false;
  int step_ = 0;
  int mismatches_ = 0;
  bool acted_ = false;
  std::string what_;
  std::function<bool()> settled_;
  DWORD since_ = 0;
  int pauseTicks_ = 0;
  Move then_;
};

// At the minimum width, a page shown and one of its filters put at the top of its widest
// range with the wheel: the filter's handle then stands at the plot's right edge, and its
// right half reaches beyond the editor's panel to the window's edge. The moves given after.
std::vector<ProgramWalk::Move> FilterAtTop(int page, int rangeId, int freqId,
                                           std::vector<ProgramWalk::Move> then) {
  std::vector<ProgramWalk::Move> moves = {
      [] {
        Resize(1000, 640);
        return std::string("window 1000x640");
      },
      [page] {
        ShowPage(page);
        return "page " + std::to_string(page);
      },
      [rangeId] {
        static_cast<SWUI::SComboBox*>(ProgramRig::Element(rangeId))->SetCurSel(kWidestRange);
        return "range " + std::to_string(rangeId) + " x100";
      },
      [freqId] {
        const POINT at = Centre(ProgramRig::Element(freqId)->GetWindowRect());
        MouseTo(at);
        Wheel(at, 160);
        return "the wheel over frequency " + std::to_string(freqId) + " to its top";
      },
  };
  moves.insert(moves.end(), then.begin(), then.end());
  return moves;
}

ProgramWalk::Move PageMove(int page) {
  return [page] {
    ShowPage(page);
    return "page " + std::to_string(page);
  };
}

void RunScenario(const std::vector<ProgramWalk::Move>& moves) {
  EditRig rig;
  ProgramWalk walk(rig, nullptr, 1, nullptr, moves);
  rig.Run({SpreadBands(rig), rig.Connect(), [&] { return walk.Tick(); }}, 60000);
  CHECK_FALSE(rig.TimedOut());
}

// The tree drawn from scratch, over rc (client coordinates) alone.
std::vector<DWORD> DrawnWithin(const RECT& rc) {
  const RECT root = ProgramRig::Root()->GetWindowRect();
  const std::vector<DWORD> all = TreePixels::DrawnFromScratch(ProgramRig::Root());
  const LONG width = root.right - root.left;
  std::vector<DWORD> within;
  for (LONG y = rc.top; y < rc.bottom; ++y) {
    const auto row = all.begin() + (y - root.top) * width - root.left;
    within.insert(within.end(), row + rc.left, row + rc.right);
  }
  return within;
}

}  // namespace

TEST_CASE("program repaint walk: after every step the window shows the tree drawn from scratch") {
  const RandomWalk::Seeds run = RandomWalk::SeedsOfRun(kSeeds);
  StepTally tally("program repaint walk", {std::begin(kKindNames), std::end(kKindNames)});
  int failed = 0;
  for (uint32_t seed : run.seeds) {
    EditRig rig;
    ProgramWalk walk(rig, "program repaint walk", seed, &tally);
    rig.Run({SpreadBands(rig), rig.Connect(), [&] { return walk.Tick(); }}, kSeedMs);
    CHECK_MESSAGE(!rig.TimedOut(), "seed " << seed << ": the walk ran out of time");
    const int mismatches = walk.Mismatches() + (rig.TimedOut() ? 1 : 0);
    RandomWalk::Report("program repaint walk", seed, mismatches);
    failed += mismatches > 0 ? 1 : 0;
  }
  tally.Print();
  std::printf("program repaint walk: %zu seeds, %d failed\n", run.seeds.size(), failed);
  // The fixed seeds take every kind of step: a change that leaves a kind out shows here.
  if (run.fixed) CHECK_MESSAGE(tally.Untaken().empty(), "kinds never taken: " << tally.Untaken());
}

TEST_CASE("program repaint: a filter's handle at the top of a wide range leaves nothing behind") {
  // The window is then maximised and restored, and the music page shown.
  RunScenario(FilterAtTop(kMainPage, kLowPassRange, kLowPassFreq,
                          {[] {
                             SendMessageW(Main(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
                             return std::string("maximised");
                           },
                           [] {
                             SendMessageW(Main(), WM_SYSCOMMAND, SC_RESTORE, 0);
                             return std::string("restored");
                           },
                           PageMove(0)}));
}

TEST_CASE("program repaint: a filter's handle at the plot's right edge shows whole when its page "
          "is shown again") {
  // A page without the editor hides its panel; the centre page shows it again, and with it the
  // part of the high-pass handle that lies beyond the panel.
  RunScenario(FilterAtTop(kCentrePage, kCentreHighPassRange, kCentreHighPassFreq,
                          {PageMove(1), PageMove(kCentrePage)}));
}

TEST_CASE("program repaint: the low-pass pill at the plot's right edge looks the same after a page "
          "switch and after a minimise and restore") {
  // The pill's rectangle is its own and nothing clips it but the window: it runs over the
  // panel's border and margin to the window's edge, as the drawing from scratch shows, after the
  // switch (what was invalidated) as after the restore (a full repaint).
  const ProgramWalk::Move reachesBeyond = [] {
    SWindow* pill = ProgramRig::Element(kLowPassPill);
    RECT beyond = pill->GetWindowRect();
    beyond.left = ProgramRig::Element(L"containerWnd")->GetWindowRect().right;
    const RECT root = ProgramRig::Root()->GetWindowRect();
    REQUIRE(IntersectRect(&beyond, &beyond, &root));
    const std::vector<DWORD> with = DrawnWithin(beyond);
    pill->SetVisible(FALSE, FALSE);
    const std::vector<DWORD> without = DrawnWithin(beyond);
    pill->SetVisible(TRUE, FALSE);
    CHECK_MESSAGE(TreePixels::Differing(with, without) > 0,
                  "the pill's part beyond the panel is drawn");
    return std::string("the pill drawn beyond the panel");
  };
  RunScenario(FilterAtTop(kMainPage, kLowPassRange, kLowPassFreq,
                          {PageMove(0), PageMove(kMainPage), reachesBeyond, [] {
                             SendMessageW(Main(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
                             SendMessageW(Main(), WM_SYSCOMMAND, SC_RESTORE, 0);
                             return std::string("minimised and restored");
                           }}));
}
