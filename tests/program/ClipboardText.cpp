/*
 * Reads the clipboard's Unicode text for tests, or empties it, each call opening the clipboard and
 * closing it again.
 */
#include "ClipboardText.h"

#include <doctest/doctest.h>

std::wstring ClipboardText(HWND owner) {
  std::wstring text;
  if (!OpenClipboard(owner)) return L"(clipboard not open)";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  // Closed whether or not text was found.
  CloseClipboard();
  return text;
}

void ClearClipboard(HWND owner) {
  REQUIRE(OpenClipboard(owner));
  ::EmptyClipboard();
  CloseClipboard();
}
