// Asks a host window of another process of the program about its elements through the host's
// inspection messages (the host sends each element's record back with WM_COPYDATA to a message
// window of the asking process). Used by the scripts' window helper and the felt benchmark's
// driver, which find elements of the running program by name.
#pragma once
#include <windows.h>

#include <string>

#include "core/SHostWnd.h"

class HostInspector {
 public:
  // The window class of the program's host windows (main window, dialogs and tips).
  static constexpr const wchar_t* kHostClassName = L"ECFEE99B-F190-4D7B-AF56-2FF31AC3C597";
  // A program that does not answer within this time counts as gone.
  static constexpr UINT kAnswerMs = 10000;

  HostInspector();
  ~HostInspector();
  HostInspector(const HostInspector&) = delete;
  HostInspector& operator=(const HostInspector&) = delete;

  // SendMessageTimeoutW with the answer's time limit; false when the window did not answer.
  static bool Ask(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, DWORD_PTR* result);

  // Tells the host where to send its records; false when it refuses.
  bool Attach(HWND host);
  // The record of an element (0: the root); false when the host sends none.
  bool Info(HWND host, DWORD swnd, SWUI::SWNDINFO* info);
  // The first visible element below swnd, in tree order, named wanted (or, written #n, of id
  // n); hidden subtrees are passed over. Attach first.
  bool FindElement(HWND host, DWORD swnd, const std::wstring& wanted, SWUI::SWNDINFO* found);
  // The screen rectangle of the first visible element of that name in host's tree (attaches
  // itself); false when there is none.
  bool ElementOnScreen(HWND host, const std::wstring& wanted, RECT* rc);

 private:
  static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
  static bool Matches(const SWUI::SWNDINFO& info, const std::wstring& wanted);
  DWORD_PTR Related(HWND host, DWORD swnd, int code);

  HWND wnd_ = nullptr;
  SWUI::SWNDINFO last_ = {};
  bool received_ = false;
};
