// The felt figures: the program (tevaro.exe of the same build) driven from outside as a hand
// drives it, beside the bare program (bench_program_bare: stripped, the program's DLL imports,
// the least Win32 for the same gestures) driven the same way in the same run, interleaved
// round by round, medians. Run under X with a window manager by felt.sh; the program finds no
// device there and runs on its own defaults, as it does without one. Each figure is one line
//   felt: <what> <ours> ms, bare <theirs> ms, ratio <r> (goal <g>)
// - an EQ handle dragged: each move a frame, from the move sent to the window painted; and the
//   slowest tenth of those frames (the 90th percentile);
// - a page switch by a click on its tab, once the page was built, beside the bare program's
//   page switch; the goal is against the program's own steady full repaint (the whole client
//   invalidated and painted, as after an uncover), which has a line of its own; and each
//   page's first build, the slowest of them;
// - the pointer moved between two buttons that draw their hover;
// - a wheel notch over a slider (the bare program: over a value it shows);
// - a close after start-up has settled: WM_CLOSE to the end of the process.
// How the end of each step is seen is TargetWindow's affair; the same for both programs.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "BareLayout.h"
#include "BenchClock.h"
#include "HostInspector.h"
#include "ProgramProcess.h"
#include "TargetWindow.h"

namespace {

namespace L = bare_layout;

const wchar_t kBareClass[] = L"BenchProgramBareWnd";
constexpr int kRounds = 5;
constexpr int kPages = 7;
constexpr int kDragMoves = 40;     // a round's frames: up 10 steps, down 20, up 10
constexpr int kDragStep = 3;       // pixels a move, about a hand's at 60 frames a second
constexpr int kHoverMoves = 20;
constexpr int kWheelNotches = 20;
constexpr int kFullRepaints = 10;
constexpr int kEqPage = 3;         // the program's page that shows the EQ editor
constexpr DWORD kSettleMs = 2000;  // what the program does after its first paint, waited out
const RECT kPlace = {40, 40, 1320, 760};

// Where the gestures go in one program, in client coordinates.
struct Places {
  POINT tabs[kPages];
  POINT buttons[2];
  POINT wheel;
  // The centre of the handle to drag, asked when the drag starts (it moves with the drags).
  std::function<bool(POINT*)> handle;
  // Whether the page is the one shown, and the handle's centre as it is drawn now: checks
  // that the gestures did what they are timed for (the bare program's are taken as done).
  std::function<bool(int)> showsPage;
  std::function<bool(POINT*)> drawnHandle;
};

struct Figure {
  std::vector<double> ours;
  std::vector<double> bare;
};

double Median(std::vector<double> v) {
  if (v.empty()) return -1.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The value the slowest tenth of the samples reach or exceed.
double SlowestTenth(std::vector<double> v) {
  if (v.empty()) return -1.0;
  std::sort(v.begin(), v.end());
  return v[v.size() * 9 / 10];
}

double Slowest(const std::vector<double>& v) {
  return v.empty() ? -1.0 : *std::max_element(v.begin(), v.end());
}

void Felt(const char* what, double ours, double bare, const std::string& goal) {
  printf("felt: %s %.2f ms, bare %.2f ms, ratio %.2f (goal %s)\n", what, ours, bare,
         bare > 0 ? ours / bare : 0.0, goal.c_str());
  fflush(stdout);
}

std::string Format(const char* format, double value) {
  char text[128];
  snprintf(text, sizeof text, format, value);
  return text;
}

POINT Centre(const RECT& rc) { return L::Centre(rc); }

// The program's pages, by the names of their elements, in the order of their tabs.
const wchar_t* const kPageNames[kPages] = {
    L"tab_page_music", L"tab_page_mic", L"tab_page_effect", L"tab_page_main",
    L"tab_page_center", L"tab_page_sub", L"tab_page_sur"};

// The client rectangle of the program's element of that name.
bool ElementRect(HWND wnd, const wchar_t* name, RECT* rc) {
  HostInspector spy;
  RECT screen;
  if (!spy.ElementOnScreen(wnd, name, &screen)) return false;
  POINT corners[2] = {{screen.left, screen.top}, {screen.right, screen.bottom}};
  MapWindowPoints(nullptr, wnd, corners, 2);
  *rc = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  return true;
}

bool ProgramPlaces(HWND wnd, Places* places) {
  RECT strip, import, exportButton, slider;
  if (!ElementRect(wnd, L"orv_chromeTab", &strip) || !ElementRect(wnd, L"#9000", &import) ||
      !ElementRect(wnd, L"#9001", &exportButton) || !ElementRect(wnd, L"#2000", &slider)) {
    return false;
  }
  const int width = (strip.right - strip.left) / kPages;
  for (int page = 0; page < kPages; ++page) {
    places->tabs[page] = {strip.left + width * page + width / 2, (strip.top + strip.bottom) / 2};
  }
  places->buttons[0] = Centre(import);
  places->buttons[1] = Centre(exportButton);
  places->wheel = Centre(slider);
  places->handle = [wnd](POINT* pt) {
    RECT rc;
    if (!ElementRect(wnd, L"#900", &rc)) {
      printf("felt driver: the EQ handle #900 was not found among the shown elements\n");
      for (int page = 0; page < kPages; ++page) {
        RECT shown;
        if (ElementRect(wnd, kPageNames[page], &shown)) {
          printf("felt driver: page %d shows\n", page + 1);
        }
      }
      Sleep(1000);
      printf("felt driver: a second later the handle is %s\n",
             ElementRect(wnd, L"#900", &rc) ? "found" : "still not found");
      return false;
    }
    *pt = Centre(rc);
    return true;
  };
  places->drawnHandle = places->handle;
  places->showsPage = [wnd](int page) {
    RECT rc;
    return ElementRect(wnd, kPageNames[page], &rc);
  };
  return true;
}

Places BarePlaces() {
  Places places;
  for (int page = 0; page < kPages; ++page) places.tabs[page] = Centre(L::Tab(page));
  places.buttons[0] = Centre(L::Button(0));
  places.buttons[1] = Centre(L::Button(1));
  places.wheel = Centre(L::ValueBox());
  places.handle = [](POINT* pt) {
    *pt = L::HandleStart();
    return true;
  };
  places.showsPage = [](int) { return true; };
  return places;
}

// One program under the hand: its window and where things are.
struct Subject {
  TargetWindow window;
  Places places;
};

// Milliseconds of one step, until painted; negative when the program did not answer.
template <class F>
double Timed(TargetWindow& window, F step) {
  const double start = bench::NowMs();
  if (!step() || !window.WaitPainted()) return -1.0;
  return bench::NowMs() - start;
}

bool Keep(std::vector<double>* into, double ms) {
  if (ms < 0) return false;
  into->push_back(ms);
  return true;
}

bool Click(Subject& s, POINT at) {
  return s.window.Press(at) && s.window.Release(at);
}

// Each page's tab clicked in turn, the first page last; the first visits of a page (the
// first round) apart from the visits of a page already built.
bool PageSwitches(Subject& s, bool firstRound, std::vector<double>* built,
                  std::vector<double>* first) {
  if (!s.window.PointerTo(s.places.tabs[0])) return false;
  for (int step = 1; step <= kPages; ++step) {
    const int page = step % kPages;
    const POINT at = s.places.tabs[page];
    const double ms = Timed(s.window, [&] { return Click(s, at); });
    if (!Keep(firstRound && page != 0 ? first : built, ms)) return false;
    if (firstRound && !s.places.showsPage(page)) {
      printf("felt driver: a click on the tab of page %d did not show it\n", page + 1);
      return false;
    }
  }
  return true;
}

bool Hovers(Subject& s, std::vector<double>* into) {
  if (!s.window.PointerTo(s.places.buttons[0])) return false;
  for (int move = 1; move <= kHoverMoves; ++move) {
    const POINT at = s.places.buttons[move % 2];
    if (!Keep(into, Timed(s.window, [&] { return s.window.Move(at, false); }))) return false;
  }
  return true;
}

bool Wheels(Subject& s, std::vector<double>* into) {
  if (!s.window.PointerTo(s.places.wheel)) return false;
  for (int notch = 0; notch < kWheelNotches; ++notch) {
    const short delta = notch % 2 == 0 ? WHEEL_DELTA : -WHEEL_DELTA;
    if (!Keep(into, Timed(s.window, [&] { return s.window.Wheel(s.places.wheel, delta); }))) {
      return false;
    }
  }
  return true;
}

// Whether the handle follows the drag: at the top of the first leg it is drawn above where
// it was pressed (the program's handle moves by the gain's steps).
bool Followed(Subject& s, POINT start) {
  POINT now;
  if (!s.places.drawnHandle || (s.places.drawnHandle(&now) && now.y < start.y - kDragStep)) {
    return true;
  }
  printf("felt driver: the handle did not follow the drag\n");
  return false;
}

// The handle pressed, moved up, down and up again back to where it was, released; each move
// one frame.
bool Drag(Subject& s, bool check, std::vector<double>* frames) {
  POINT at;
  if (!s.places.handle(&at) || !s.window.PointerTo(at)) return false;
  if (Timed(s.window, [&] { return s.window.Press(at); }) < 0) return false;
  const POINT start = at;
  for (int move = 0; move < kDragMoves; ++move) {
    const int leg = move < kDragMoves / 4 ? -1 : move < kDragMoves * 3 / 4 ? 1 : -1;
    at.y += leg * kDragStep;
    if (!Keep(frames, Timed(s.window, [&] { return s.window.Move(at, true); }))) return false;
    if (check && move == kDragMoves / 4 - 1 && !Followed(s, start)) return false;
  }
  return Timed(s.window, [&] { return s.window.Release(start); }) >= 0;
}

bool FullRepaints(Subject& s, std::vector<double>* into) {
  for (int i = 0; i < kFullRepaints; ++i) {
    if (!Keep(into, Timed(s.window, [&] { return s.window.InvalidateAll(); }))) return false;
  }
  return true;
}

struct Figures {
  Figure drag, built, first, hover, wheel, repaint, close;
};

std::vector<double>* Side(Figure* figure, bool isOurs) {
  return isOurs ? &figure->ours : &figure->bare;
}

// One round of every gesture, each on the program and then on the bare program, the window
// driven raised above the other.
bool Round(Subject& ours, Subject& bare, bool firstRound, Figures* f) {
  auto both = [&](const char* what, const std::function<bool(Subject&, bool)>& gesture) {
    if (ours.window.PlaceOnTop(kPlace) && gesture(ours, true) &&
        bare.window.PlaceOnTop(kPlace) && gesture(bare, false)) {
      return true;
    }
    printf("felt driver: %s stopped; the program: %s; the bare program: %s\n", what,
           *ours.window.LastFailure() ? ours.window.LastFailure() : "no failure",
           *bare.window.LastFailure() ? bare.window.LastFailure() : "no failure");
    return false;
  };
  return both("page switches",
              [&](Subject& s, bool o) {
                return PageSwitches(s, firstRound, Side(&f->built, o), Side(&f->first, o));
              }) &&
         both("full repaints",
              [&](Subject& s, bool o) { return FullRepaints(s, Side(&f->repaint, o)); }) &&
         both("hovers", [&](Subject& s, bool o) { return Hovers(s, Side(&f->hover, o)); }) &&
         both("wheel notches", [&](Subject& s, bool o) { return Wheels(s, Side(&f->wheel, o)); }) &&
         both("the drag", [&](Subject& s, bool o) {
           // The editor's page first (not timed), then the drag. The real pointer goes to the
           // tab first, as a hand's would: left where the wheel turned, a move the system
           // makes of it (after the window was raised) would reach the pressed tab as a drag
           // away from it and undo the click.
           return s.window.PointerTo(s.places.tabs[kEqPage]) &&
                  Timed(s.window, [&] { return Click(s, s.places.tabs[kEqPage]); }) >= 0 &&
                  Drag(s, firstRound, Side(&f->drag, o));
         });
}

bool StartBoth(ProgramProcess& ourProc, ProgramProcess& bareProc, const std::wstring& ourExe,
               const std::wstring& bareExe, HWND* ourWnd, HWND* bareWnd) {
  if (!ourProc.Start(ourExe) || !bareProc.Start(bareExe)) return false;
  *ourWnd = ourProc.WaitForWindow(HostInspector::kHostClassName, 60000.0);
  *bareWnd = bareProc.WaitForWindow(kBareClass, 60000.0);
  if (*ourWnd == nullptr || *bareWnd == nullptr) return false;
  ourProc.Settle(kSettleMs);
  bareProc.Settle(kSettleMs);
  return true;
}

bool Gestures(const std::wstring& ourExe, const std::wstring& bareExe, Figures* f) {
  ProgramProcess ourProc;
  ProgramProcess bareProc;
  HWND ourWnd = nullptr;
  HWND bareWnd = nullptr;
  if (!StartBoth(ourProc, bareProc, ourExe, bareExe, &ourWnd, &bareWnd)) {
    printf("felt driver: the programs did not start and paint\n");
    return false;
  }
  Subject ours = {TargetWindow(ourWnd), {}};
  Subject bare = {TargetWindow(bareWnd), BarePlaces()};
  if (!ours.window.PlaceOnTop(kPlace) || !ProgramPlaces(ourWnd, &ours.places)) {
    printf("felt driver: the program's tabs, buttons or slider were not found\n");
    return false;
  }
  for (int round = 0; round < kRounds; ++round) {
    if (!Round(ours, bare, round == 0, f)) {
      printf("felt driver: round %d stopped: a program did not answer or paint\n", round + 1);
      return false;
    }
  }
  ourProc.CloseAndTime(ourWnd);
  bareProc.CloseAndTime(bareWnd);
  return true;
}

// Started, settled, closed: the program and the bare program in turn.
bool Closes(const std::wstring& ourExe, const std::wstring& bareExe, Figure* close) {
  for (int round = 0; round < kRounds; ++round) {
    for (int which = 0; which < 2; ++which) {
      ProgramProcess proc;
      if (!proc.Start(which == 0 ? ourExe : bareExe)) return false;
      const HWND wnd =
          proc.WaitForWindow(which == 0 ? HostInspector::kHostClassName : kBareClass, 60000.0);
      if (wnd == nullptr) return false;
      proc.Settle(kSettleMs);
      if (!Keep(which == 0 ? &close->ours : &close->bare, proc.CloseAndTime(wnd))) return false;
    }
  }
  return true;
}

void Report(const Figures& f) {
  Felt("drag frame (EQ handle)", Median(f.drag.ours), Median(f.drag.bare), "2");
  Felt("drag frame, slowest tenth", SlowestTenth(f.drag.ours), SlowestTenth(f.drag.bare),
       "ours <= 8 ms");
  const double repaint = Median(f.repaint.ours);
  Felt("steady full repaint", repaint, Median(f.repaint.bare), "none set");
  const double built = Median(f.built.ours);
  Felt("page switch by click, page built", built, Median(f.built.bare),
       Format("3x our steady full repaint, now %.1fx", repaint > 0 ? built / repaint : 0.0));
  Felt("page switch, first build (slowest page)", Slowest(f.first.ours), Slowest(f.first.bare),
       "ours <= 50 ms");
  Felt("hover between two buttons", Median(f.hover.ours), Median(f.hover.bare), "none set");
  Felt("wheel notch over a slider", Median(f.wheel.ours), Median(f.wheel.bare), "none set");
  printf("felt driver: %zu drag frames, %zu page switches, %zu first builds, %zu hovers, "
         "%zu notches, %zu full repaints each; slowest drag frame ours %.2f ms, bare %.2f ms\n",
         f.drag.ours.size(), f.built.ours.size(), f.first.ours.size(), f.hover.ours.size(),
         f.wheel.ours.size(), f.repaint.ours.size(), Slowest(f.drag.ours),
         Slowest(f.drag.bare));
}

std::wstring ModuleFolder() {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return std::wstring();
  const std::wstring whole(path, length);
  return whole.substr(0, whole.find_last_of(L"\\/") + 1);
}

}  // namespace

// The program and the bare program of the same build, found from this executable's folder.
int wmain() {
  const std::wstring folder = ModuleFolder();
  const std::wstring ourExe = folder + L"..\\..\\app\\tevaro.exe";
  const std::wstring bareExe = folder + L"..\\program\\bench_program_bare.exe";
  Figures f;
  if (!Gestures(ourExe, bareExe, &f)) return 1;
  Report(f);
  if (!Closes(ourExe, bareExe, &f.close)) {
    printf("felt driver: a close round failed (no paint within 60 s or no end within 15 s)\n");
    return 1;
  }
  Felt("close after start-up settled", Median(f.close.ours), Median(f.close.bare), "2");
  return 0;
}
