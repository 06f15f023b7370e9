/*
 * Each recorder's constructor stores itself in this file's pointer for its kind and binds its
 * control's seam to one of the functions here, which append each call's arguments to that
 * recorder. Its destructor unbinds the seam before clearing the pointer, so no call reaches a
 * recorder that is gone. The REQUIRE in each constructor refuses a second recorder of a kind while
 * one lives.
 */
#include "ControlSeams.h"

#include <doctest/doctest.h>

#include "control/SCaption.h"
#include "control/SLink.h"
#include "control/SRichEdit.h"

using namespace SWUI;

namespace {

LinkLaunches* g_launches = nullptr;
CaptionCommands* g_commands = nullptr;
EditBeeps* g_beeps = nullptr;

HINSTANCE WINAPI RecordLaunch(HWND hwnd, LPCWSTR operation, LPCWSTR file, LPCWSTR parameters,
                              LPCWSTR directory, INT show) {
  const bool bare = hwnd == nullptr && parameters == nullptr && directory == nullptr;
  g_launches->launches.push_back(LinkLaunches::Launch{operation != nullptr ? operation : L"",
                                                      file != nullptr ? file : L"", show, bare});
  // ShellExecuteW reports success as a value above 32, so 33 is the smallest value a caller using
  // that rule takes as a launch.
  return reinterpret_cast<HINSTANCE>(33);  // above 32: success
}

LRESULT WINAPI RecordSend(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  g_commands->sent.push_back(CaptionCommands::Sent{hwnd, msg, wParam, lParam});
  return 0;
}

BOOL WINAPI ReportVersion(LPOSVERSIONINFOW info) {
  // Only the extended structure has wProductType, so the caller must have sized the block for it
  // before the cast below writes there.
  REQUIRE(info->dwOSVersionInfoSize == sizeof(OSVERSIONINFOEXW));
  auto* ex = reinterpret_cast<OSVERSIONINFOEXW*>(info);
  ex->dwMajorVersion = g_commands->major;
  ex->dwMinorVersion = 1;
  ex->wProductType = g_commands->product;
  return TRUE;
}

BOOL WINAPI RecordBeep(UINT type) {
  g_beeps->beeps.push_back(type);
  return TRUE;
}

}  // namespace

LinkLaunches::LinkLaunches() {
  REQUIRE(g_launches == nullptr);
  g_launches = this;
  SLink::BindShellExecute(RecordLaunch);
}

LinkLaunches::~LinkLaunches() {
  SLink::BindShellExecute(nullptr);
  g_launches = nullptr;
}

CaptionCommands::CaptionCommands() {
  REQUIRE(g_commands == nullptr);
  g_commands = this;
  SCaption::BindSendMessage(RecordSend);
  SCaption::BindGetVersionEx(ReportVersion);
}

CaptionCommands::~CaptionCommands() {
  SCaption::BindSendMessage(nullptr);
  SCaption::BindGetVersionEx(nullptr);
  g_commands = nullptr;
}

EditBeeps::EditBeeps() {
  REQUIRE(g_beeps == nullptr);
  g_beeps = this;
  SRichEdit::BindMessageBeep(RecordBeep);
}

EditBeeps::~EditBeeps() {
  SRichEdit::BindMessageBeep(nullptr);
  g_beeps = nullptr;
}
