/*
 * Makes the window system's restore repaint happen at once: a WM_SIZE of the current size, the
 * whole client invalidated, and UpdateWindow sending WM_PAINT.
 */
#include "SystemRepaint.h"

#include <doctest/doctest.h>

namespace SystemRepaint {

void AsRestored(HWND hwnd) {
  RECT client;
  REQUIRE(GetClientRect(hwnd, &client));
  const WPARAM kind = IsZoomed(hwnd) ? SIZE_MAXIMIZED : SIZE_RESTORED;
  SendMessageW(hwnd, WM_SIZE, kind,
               MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
  REQUIRE(InvalidateRect(hwnd, nullptr, FALSE));
  REQUIRE(UpdateWindow(hwnd));
}

}  // namespace SystemRepaint
