// What a click on the page tabs, a language change and a colour-scheme change cost the main
// window until it has painted, in this process, each against a steady full repaint of the page
// shown (the page painted again with nothing changed):
// - the first switch to each page, which builds it (goal: at most 50 ms);
// - a switch to each page once it is built, from the page before it: the click on its tab and
//   the paint that follows, median of 15 (goal: at most 3x the steady repaint); and every
//   page in turn, as a hand clicking through them;
// - a language change and a colour-scheme change, their paint and their write of config.ini,
//   median of 9 (goal: at most 5x), the full repaint after each, and that write alone (the
//   window shows the change before it);
// - beside them, what any change of how the tree lies (a page shown, a tint) costs the full
//   repaint after it, which draws the host's cached background anew, and the one after that.
// The data folder's config.ini is set aside while it runs (the program starts from its defaults
// and its saves go to a file of its own) and put back afterwards.
#include <windows.h>
// After windows.h, which they need.
#include <gdiplus.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "CApplication.h"
#include "CMainDlg.h"
#include "control/STabCtrl.h"
#include "controls/SChromeTabCtrl.h"
#include "core/SApplication.h"
#include "core/SWindow.h"

namespace {

constexpr int kSwitchRuns = 15;
constexpr int kChangeRuns = 9;
// The main menu's commands (CUIEventMenu.cpp).
constexpr int kCmdChinese = 51;
constexpr int kCmdEnglish = 52;
constexpr int kCmdFirstSkin = 71;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

void Report(const char* what, double ours, double steady, double goal) {
  printf("%-40s %8.3f ms   steady repaint %7.3f ms   ratio %6.2f (goal %.0f)\n", what, ours,
         steady, steady > 0 ? ours / steady : 0.0, goal);
}

std::wstring SettingsPath() {
  wchar_t folder[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, folder))) return {};
  return std::wstring(folder) + L"\\" + CApplication::kDataFolderName + L"\\" +
         CApplication::kSettingsFileName;
}

class Bench {
 public:
  explicit Bench(CMainDlg* window)
      : window_(window),
        wnd_(window->m_hWnd),
        strip_(dynamic_cast<SWUI::SChromeTabCtrl*>(
            window->GetRoot()->FindChildByName(L"orv_chromeTab"))),
        pages_(dynamic_cast<SWUI::STabCtrl*>(window->GetRoot()->FindChildByName(L"orv_tab"))) {}

  bool Ready() const { return strip_ != nullptr && pages_ != nullptr; }
  int Count() const { return strip_->GetTabCount(); }

  // Presses and releases the mouse on the tab at a position of the strip, as a hand does, and
  // lets the window paint what that asked for.
  void Click(int position) {
    SWUI::SWindow* tab = strip_->GetTab(position);
    if (tab == nullptr) return;
    const RECT rc = tab->GetWindowRect();
    const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    SendMessageW(wnd_, WM_MOUSEMOVE, 0, at);
    SendMessageW(wnd_, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(wnd_, WM_LBUTTONUP, 0, at);
    handled_ = bench::NowMs();
    UpdateWindow(wnd_);
  }

  // The whole tree painted again and pushed, nothing changed.
  void PaintNow() {
    window_->OnRedraw(window_->GetRoot()->GetWindowRect());
    UpdateWindow(wnd_);
  }

  double SteadyRepaint() {
    PaintNow();
    PaintNow();
    std::vector<double> runs;
    for (int i = 0; i < 21; ++i) {
      const double t = bench::NowMs();
      PaintNow();
      runs.push_back(bench::NowMs() - t);
    }
    return Median(runs);
  }

  void FirstBuilds() {
    for (int position = 1; position < Count(); ++position) {
      const double t = bench::NowMs();
      Click(position);
      const double first = bench::NowMs() - t;
      const double steady = SteadyRepaint();
      char what[64];
      snprintf(what, sizeof what, "first switch to page %d (built)", position + 1);
      printf("%-40s %8.3f ms   steady repaint %7.3f ms   (goal 50 ms)\n", what, first, steady);
    }
  }

  void Switches() {
    for (int position = 0; position < Count(); ++position) {
      const int from = (position + Count() - 1) % Count();
      std::vector<double> runs;
      std::vector<double> handler;
      for (int i = 0; i < kSwitchRuns; ++i) {
        Click(from);
        PaintNow();
        const double t = bench::NowMs();
        Click(position);
        runs.push_back(bench::NowMs() - t);
        handler.push_back(handled_ - t);
      }
      const double steady = SteadyRepaint();
      char what[64];
      snprintf(what, sizeof what, "switch to page %d by click", position + 1);
      Report(what, Median(runs), steady, 3);
      printf("  %-38s %8.3f ms\n", "of which the click before its paint", Median(handler));
    }
  }

  // Every page in turn, as a hand clicking through them does: each switch by click and its
  // paint, rounds after the first (which paints pages not seen since their build), median.
  void Rounds() {
    std::vector<double> runs;
    for (int round = 0; round < 6; ++round) {
      for (int position = 0; position < Count(); ++position) {
        const double t = bench::NowMs();
        Click(position);
        if (round > 0) runs.push_back(bench::NowMs() - t);
      }
    }
    Report("switch to the next page, every page in turn", Median(runs), SteadyRepaint(), 3);
  }

  // What any change of how the tree lies costs the full repaints after it: the first draws the
  // host's cached background anew (a paint of the whole root does so at once), the second is a
  // steady one.
  void TreeChanged() {
    std::vector<double> first;
    std::vector<double> second;
    for (int i = 0; i < 9; ++i) {
      PaintNow();
      window_->MarkTreeChanged();
      double t = bench::NowMs();
      PaintNow();
      first.push_back(bench::NowMs() - t);
      t = bench::NowMs();
      PaintNow();
      second.push_back(bench::NowMs() - t);
    }
    const double steady = SteadyRepaint();
    printf("%-40s %8.3f ms   steady repaint %7.3f ms   ratio %6.2f\n",
           "paint after the tree changed", Median(first), steady, Median(first) / steady);
    printf("%-40s %8.3f ms   steady repaint %7.3f ms   ratio %6.2f\n",
           "  the paint after it", Median(second), steady,
           Median(second) / steady);
  }

  // The write of config.ini that each such change makes (its settings changed): part of the
  // figures above, though the window shows the change before it.
  void SettingsSave() {
    CApplication& app = CApplication::Get();
    std::vector<double> runs;
    for (int i = 0; i < kChangeRuns; ++i) {
      app.Settings().SetLongValue(L"Config", L"colorIndex", i % 2);
      const double t = bench::NowMs();
      app.SaveSettings();
      runs.push_back(bench::NowMs() - t);
    }
    printf("%-40s %8.3f ms\n", "config.ini written after a change", Median(runs));
  }

  // A menu command, the paint it asks for and its write of config.ini, alternating between two
  // commands; and the full repaint after it, which the next hover or tip would wait on as well.
  void Changes(const char* what, int first, int second) {
    std::vector<double> runs;
    std::vector<double> after;
    for (int i = 0; i < kChangeRuns * 2; ++i) {
      PaintNow();
      double t = bench::NowMs();
      window_->PageLogic().OnMenuCommand(i % 2 == 0 ? first : second);
      UpdateWindow(wnd_);
      runs.push_back(bench::NowMs() - t);
      t = bench::NowMs();
      PaintNow();
      after.push_back(bench::NowMs() - t);
    }
    const double steady = SteadyRepaint();
    Report(what, Median(runs), steady, 5);
    printf("%-40s %8.3f ms   steady repaint %7.3f ms   ratio %6.2f\n", "  the paint after it",
           Median(after), steady, Median(after) / steady);
  }

 private:
  CMainDlg* window_;
  HWND wnd_;
  SWUI::SChromeTabCtrl* strip_;
  SWUI::STabCtrl* pages_;
  // When the last click's messages were handled, before its paint.
  double handled_ = 0.0;
};

void Run(HINSTANCE instance) {
  CApplication& app = CApplication::Get();
  if (!app.InitApp(instance)) {
    printf("InitApp failed\n");
    return;
  }
  app.LoadSettings();
  auto window = std::make_unique<CMainDlg>(L"LAYOUT:XML_MAINWND");
  if (window->CreateEx(GetDesktopWindow(), WS_CAPTION, 0, 0, 0, 0, 0) == nullptr) {
    printf("the main window was not created\n");
    return;
  }
  const HWND wnd = window->m_hWnd;
  SendMessageW(wnd, WM_INITDIALOG, 0, 0);
  window->CenterWindow(wnd);
  ShowWindow(wnd, SW_SHOWNORMAL);
  UpdateWindow(wnd);
  SendMessageW(wnd, CMainDlg::kMsgAfterFirstPaint, 0, 0);
  {
    Bench bench(window.get());
    if (!bench.Ready()) {
      printf("the page tabs were not found\n");
    } else {
      bench.FirstBuilds();
      bench.TreeChanged();
      bench.Switches();
      bench.Rounds();
      bench.Changes("language change", kCmdEnglish, kCmdChinese);
      bench.Changes("colour scheme change", kCmdFirstSkin + 1, kCmdFirstSkin);
      bench.SettingsSave();
    }
  }
  PostMessageW(wnd, WM_CLOSE, 0, 0);
  app.SwuiApp()->Run(wnd);
  app.SetMainWindow(nullptr);
  window.reset();
  app.CleanupApp();
  CApplication::Destroy();
}

}  // namespace

int wmain() {
  const std::wstring path = SettingsPath();
  const std::wstring kept = path + L".bench";
  const bool had =
      !path.empty() && MoveFileExW(path.c_str(), kept.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
  OleInitialize(nullptr);
  ULONG_PTR gdiplus = 0;
  Gdiplus::GdiplusStartupInput input;
  if (Gdiplus::GdiplusStartup(&gdiplus, &input, nullptr) != Gdiplus::Ok) gdiplus = 0;
  Run(GetModuleHandleW(nullptr));
  if (gdiplus != 0) Gdiplus::GdiplusShutdown(gdiplus);
  OleUninitialize();
  if (!path.empty()) DeleteFileW(path.c_str());
  if (had) MoveFileExW(kept.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
  return 0;
}
