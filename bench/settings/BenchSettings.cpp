// config.ini of 600,000 sections (15.6 MB, each section a setting of the user's) against an
// ordinary one, side by side in one run of the program tevaro.exe of the same build:
// - process start to the first paint, medians of 5 alternating runs (goal: at most 3x the
//   ordinary start);
// - WM_CLOSE to the end of the process, of the same runs, beside one write of the file the
//   close wrote, timed here through the program's own replacement of an existing file (goal: at
//   most 3x the ordinary close plus that write). Every close of the large file changes a setting (the
//   program adds its tab settings, which the file lacks), so it writes the file; it must be
//   read whole and clean again afterwards;
// - in this process, SettingsFile's load of the large file against reading its bytes, and its
//   save after a change against one write of the bytes it writes.
// The data folder's own config.ini is put back afterwards.
#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include <SimpleIni.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "CApplication.h"
#include "FileBytes.h"
#include "ProcessRun.h"
#include "SettingsFile.h"

namespace {

constexpr int kRounds = 5;
constexpr int kSections = 600000;

std::wstring ModuleFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::wstring module = path;
  return module.substr(0, module.find_last_of(L"\\/") + 1);
}

// The program's config.ini in this prefix.
std::wstring SettingsPath() {
  wchar_t folder[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, folder))) return {};
  return std::wstring(folder) + L"\\" + CApplication::kDataFolderName + L"\\" +
         CApplication::kSettingsFileName;
}

const char kOrdinary[] = "[Config]\r\nLang = 1\r\ncolorIndex = 0\r\n";

// The program's settings first, then the user's sections, laid out as the settings write them.
std::string LargeSettings() {
  std::string text = kOrdinary;
  text.reserve(16 << 20);
  for (int i = 1; i < kSections; ++i) {
    char line[48];
    snprintf(line, sizeof line, "\r\n[s%d]\r\nk = v%06d\r\n", i, i);
    text += line;
  }
  return text;
}

void Report(const char* what, double large, double ordinary, double ratio) {
  printf("%-34s 600,000 sections %9.1f ms   ordinary %9.1f ms   ratio %6.2f\n", what, large,
         ordinary, ratio);
}

// The large file as the last close left it: read whole and clean, its sections all there.
bool ReadsWhole(const std::wstring& path, std::string* bytes) {
  SettingsFile file(path, CApplication::SettingsSections());
  CSimpleIniW settings(true);
  if (file.Load(&settings) != SettingsFile::Outcome::kRead) return false;
  return ReadSmallFile(path, SettingsFile::kMaxBytes, bytes) &&
         bytes->find("[s599999]") != std::string::npos &&
         settings.GetValue(L"TabSel", L"index", nullptr) != nullptr;
}

void ProcessFigures(const std::wstring& path) {
  const std::wstring tevaro = ModuleFolder() + L"..\\..\\app\\tevaro.exe";
  const std::string large = LargeSettings();
  std::vector<double> paint[2], close[2], write;
  bool saved = true;
  for (int round = 0; round < kRounds; ++round) {
    for (int which = 0; which < 2; ++which) {
      if (!ReplaceFileWith(path, which == 0 ? std::string(kOrdinary) : large)) {
        printf("config.ini could not be written\n");
        return;
      }
      const bench::RunTimes t = bench::StartPaintClose(tevaro, L"", CApplication::kHostClassName);
      paint[which].push_back(t.firstPaint);
      close[which].push_back(t.close);
    }
    // What the close wrote, written once more by the same routine over a file of its own, as
    // the close replaced config.ini.
    std::string written;
    saved = saved && ReadsWhole(path, &written);
    const std::wstring copy = path + L".bench-write";
    ReplaceFileWith(copy, written);
    const double start = bench::NowMs();
    ReplaceFileWith(copy, written);
    write.push_back(bench::NowMs() - start);
    DeleteFileW(copy.c_str());
  }
  if (!bench::AllRan(paint[0]) || !bench::AllRan(paint[1]) || !bench::AllRan(close[0]) ||
      !bench::AllRan(close[1])) {
    printf("a run did not paint within 60 s or did not end within 15 s of WM_CLOSE\n");
    return;
  }
  const double paintLarge = bench::Median(paint[1]), paintOrdinary = bench::Median(paint[0]);
  const double closeLarge = bench::Median(close[1]), closeOrdinary = bench::Median(close[0]);
  const double oneWrite = bench::Median(write);
  printf("config.ini of 600,000 sections (%.1f MB) against an ordinary one, medians of %d\n",
         large.size() / 1e6, kRounds);
  Report("start to first paint (goal 3)", paintLarge, paintOrdinary, paintLarge / paintOrdinary);
  Report("WM_CLOSE to end", closeLarge, closeOrdinary, closeLarge / closeOrdinary);
  printf("%-34s %9.1f ms; (close - write) / ordinary close: ratio %6.2f (goal 3)\n",
         "  one write of the file closed", oneWrite, (closeLarge - oneWrite) / closeOrdinary);
  printf("%-34s %s\n", "  the file after each close",
         saved ? "read whole and clean, every section kept" : "NOT read whole: a save failed");
}

// SettingsFile in this process: its load of the large file against reading the bytes, its save
// after a change against one write of what it writes.
void InProcessFigures(const std::wstring& path) {
  const std::string large = LargeSettings();
  if (!ReplaceFileWith(path, large)) return;
  SettingsFile file(path, CApplication::SettingsSections());
  CSimpleIniW settings(true);
  const bench::Timing load = bench::BestOfAlternating(
      [&] { file.Load(&settings); },
      [&] {
        std::string bytes;
        ReadSmallFile(path, SettingsFile::kMaxBytes, &bytes);
      },
      2000.0);
  printf("%-34s ours %9.1f ms   reading the bytes %9.1f ms   ratio %6.2f\n",
         "SettingsFile load, 600,000 sections", load.ours, load.bare, load.ours / load.bare);
  int change = 0;
  std::string written;
  const bench::Timing save = bench::BestOfAlternating(
      [&] {
        settings.SetLongValue(L"Config", L"colorIndex", ++change % 9);
        file.Save(settings);
      },
      [&] {
        if (written.empty()) ReadSmallFile(path, SettingsFile::kMaxBytes, &written);
        ReplaceFileWith(path + L".bench-write", written);
      },
      2000.0);
  DeleteFileW((path + L".bench-write").c_str());
  printf("%-34s ours %9.1f ms   one write        %9.1f ms   ratio %6.2f\n",
         "SettingsFile save after a change", save.ours, save.bare, save.ours / save.bare);
}

}  // namespace

int main() {
  const std::wstring path = SettingsPath();
  if (path.empty()) {
    printf("no data folder\n");
    return 1;
  }
  CreateDirectoryW(path.substr(0, path.find_last_of(L'\\')).c_str(), nullptr);
  const std::wstring kept = path + L".bench";
  const bool had = MoveFileExW(path.c_str(), kept.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
  ProcessFigures(path);
  InProcessFigures(path);
  DeleteFileW(path.c_str());
  if (had) MoveFileExW(kept.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
  return 0;
}
