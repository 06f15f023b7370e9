// The clipboard as the tests read it: its text, and emptied before a test copies.
#pragma once
#include <windows.h>

#include <string>

// The clipboard's Unicode text, opened for the window (null: the thread); "(clipboard not
// open)" when it cannot be opened, empty when it holds no text.
std::wstring ClipboardText(HWND owner = nullptr);
void ClearClipboard(HWND owner = nullptr);
