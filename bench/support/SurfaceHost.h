// A host window's part for element benchmarks that paint: the repaints the elements ask for
// wait until the tree asks the host to update, as a host window's invalid region waits for its
// paint, and are then painted into its memory surface. The capture is recorded, so elements
// that drag with the mouse work as in a host.
#pragma once
#include <windows.h>

#include <algorithm>
#include <vector>

#include "BenchContainer.h"
#include "core/SApplication.h"
#include "core/SWindow.h"

namespace bench {

class SurfaceHost : public BenchContainer {
 public:
  explicit SurfaceHost(SWUI::IRenderTarget* surface) : surface_(surface) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"SwuiBenchSurfaceHost";
    RegisterClassW(&wc);
    hwnd_ = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            wc.hInstance, nullptr);
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~SurfaceHost() { DestroyWindow(hwnd_); }
  SurfaceHost(const SurfaceHost&) = delete;
  SurfaceHost& operator=(const SurfaceHost&) = delete;

  bool Ready() const { return hwnd_ != nullptr; }

  HWND GetHostHwnd() override { return hwnd_; }
  // A surface of its own: what shows is what the paint draws.
  SWUI::IRenderTarget* OnGetRenderTarget(const RECT& rc, DWORD) override {
    SWUI::IRenderTarget* rt = nullptr;
    SWUI::SApplication::getSingleton().GetRenderFactory()->CreateRenderTarget(
        &rt, std::max<LONG>(1, rc.right - rc.left), std::max<LONG>(1, rc.bottom - rc.top));
    if (rt != nullptr) rt->SetViewportOrg(POINT{-rc.left, -rc.top});
    return rt;
  }
  void OnReleaseRenderTarget(SWUI::IRenderTarget* pRT, const RECT&, DWORD gdcFlags) override {
    pRT->Release();
    if (gdcFlags != SWUI::GRT_NODRAW) UpdateWindow();
  }
  BOOL UpdateWindow() override {
    RepaintDirty(surface_);
    return TRUE;
  }
  SWUI::SwndHandle OnGetSwndCapture() const override { return capture_; }
  SWUI::SwndHandle OnSetSwndCapture(SWUI::SwndHandle swnd) override {
    const SWUI::SwndHandle old = capture_;
    capture_ = swnd;
    return old;
  }
  BOOL OnReleaseSwndCapture() override {
    capture_ = 0;
    return TRUE;
  }
  // No timeline drives this host's elements.
  BOOL RegisterTimelineHandler(SWUI::ITimelineHandler*) override { return FALSE; }
  BOOL UnregisterTimelineHandler(SWUI::ITimelineHandler*) override { return FALSE; }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }

  SWUI::IRenderTarget* surface_;
  HWND hwnd_ = nullptr;
  SWUI::SwndHandle capture_ = 0;
};

}  // namespace bench
