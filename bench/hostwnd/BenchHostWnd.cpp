// Figures of the host window, each beside a bare baseline run in the same process: start to
// first paint of a host built from a layout of 200 elements against a bare window created,
// painted once and closed (the goal is a ratio of at most 1.5); a full repaint and push of a
// 1024 x 768 host against one BitBlt of the same surface; mouse moves routed across a tree of
// 200 elements against moves a bare window procedure takes; the feel of a hover and a drag: a
// list box's hot row following the mouse and a scroll view's bar dragged by its thumb, each
// move shown at once, against a bare window that repaints a row of the same size at once on
// each move.
#include <windows.h>

#include <cstdio>
#include <pugixml.hpp>
#include <string>

#include "BenchClock.h"
#include "BenchFactory.h"
#include "IImgDecoderFactory.h"
#include "IRenderFactory.h"
#include "RenderModule.h"
#include "core/SApplication.h"
#include "control/SPanel.h"
#include "core/SHostWnd.h"
#include "base/SXmlMark.h"

using namespace SWUI;

namespace {

const wchar_t kBareClass[] = L"BenchBareHostWnd";

void Report(const char* what, double ours, double bare) {
  printf("%-46s ours %9.3f ms   bare %9.3f ms   ratio %7.2f\n", what, ours, bare,
         bare > 0 ? ours / bare : 0.0);
}

// 20 rows of 10 elements (200), each row a panel: with or without backgrounds.
std::wstring Layout(int width, int height, bool backgrounds) {
  std::wstring xml = L"<SWUI width='" + std::to_wstring(width) + L"' height='" +
                     std::to_wstring(height) + L"'><root" +
                     (backgrounds ? L" colorBkgnd='#ffffff'" : L"") + L">";
  const int rowHeight = height / 20;
  const int cellWidth = width / 10;
  for (int row = 0; row < 20; ++row) {
    xml += L"<window pos='0," + std::to_wstring(row * rowHeight) + L",-0,@" +
           std::to_wstring(rowHeight) + L"'>";
    for (int col = 1; col < 10; ++col) {
      xml += L"<window pos='" + std::to_wstring(col * cellWidth) + L",2,@" +
             std::to_wstring(cellWidth - 4) + L",-2'";
      if (backgrounds) xml += (col % 2) != 0 ? L" colorBkgnd='#4080c0'" : L" colorBkgnd='#c08040'";
      xml += L"/>";
    }
    xml += L"</window>";
  }
  return xml + L"</root></SWUI>";
}

// The area a bare window repaints at once on each mouse move: a list row's size.
constexpr RECT kBareRow = {10, 10, 190, 30};

LRESULT CALLBACK BareProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hWnd, &ps);
    FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EndPaint(hWnd, &ps);
    return 0;
  }
  if (msg == WM_MOUSEMOVE) {
    if (wParam == MK_SHIFT) {  // the hover's baseline: shown at once
      InvalidateRect(hWnd, &kBareRow, FALSE);
      UpdateWindow(hWnd);
    }
    return 0;
  }
  return DefWindowProcW(hWnd, msg, wParam, lParam);
}

void RegisterBare() {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = BareProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kBareClass;
  RegisterClassW(&wc);
}

// What a running program's loop would do between two runs.
void Drain() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// A host built from layout text, shown and painted once.
SHostWnd* OpenHost(const std::wstring& layout, pugi::xml_document& doc) {
  doc.load_string(layout.c_str());
  auto* host = new SHostWnd();
  host->CreateEx(nullptr, WS_POPUP | WS_CLIPCHILDREN, 0, 0, 0, 1, 1);
  host->InitFromXml(doc.child(L"SWUI"), 0, 0);
  ShowWindow(host->m_hWnd, SW_SHOWNOACTIVATE);
  UpdateWindow(host->m_hWnd);
  return host;
}

void CloseHost(SHostWnd* host, pugi::xml_document& doc) {
  delete host;
  SXmlMark::ClearMarks(doc);
}

void StartToFirstPaint(bool backgrounds) {
  const std::wstring layout = Layout(400, 300, backgrounds);
  const bench::Timing t = bench::BestOfAlternating(
      [&] {
        pugi::xml_document doc;
        CloseHost(OpenHost(layout, doc), doc);
        Drain();
      },
      [] {
        HWND hWnd = CreateWindowExW(0, kBareClass, L"", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
        ShowWindow(hWnd, SW_SHOWNOACTIVATE);
        UpdateWindow(hWnd);
        DestroyWindow(hWnd);
        Drain();
      },
      400.0);
  Report(backgrounds ? "start to first paint, 200 elements" : "  the same without backgrounds",
         t.ours, t.bare);
}

void FullRepaint(bool backgrounds) {
  pugi::xml_document doc;
  SHostWnd* host = OpenHost(Layout(1024, 768, backgrounds), doc);
  const RECT all = {0, 0, 1024, 768};
  HDC screen = GetDC(host->m_hWnd);
  HDC src = host->GetMemRenderTarget()->GetDC(0);
  const bench::Timing t = bench::BestOfAlternating(
      [&] {
        host->OnRedraw(all);
        UpdateWindow(host->m_hWnd);
      },
      [&] { BitBlt(screen, 0, 0, 1024, 768, src, 0, 0, SRCCOPY); }, 400.0);
  host->GetMemRenderTarget()->ReleaseDC(src);
  ReleaseDC(host->m_hWnd, screen);
  Report(backgrounds ? "full repaint and push, 1024 x 768" : "  the same without backgrounds",
         t.ours, t.bare);
  CloseHost(host, doc);
}

void MouseRouting() {
  pugi::xml_document doc;
  SHostWnd* host = OpenHost(Layout(400, 300, false), doc);
  HWND bare = CreateWindowExW(0, kBareClass, L"", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  int step = 0;
  // A point sweeping the window: a new element under it on most moves.
  auto next = [&step] {
    step = (step + 37) % (400 * 300);
    return MAKELPARAM(step % 400, (step / 400) % 300);
  };
  const bench::Timing t =
      bench::BestOfAlternating([&] { SendMessageW(host->m_hWnd, WM_MOUSEMOVE, 0, next()); },
                               [&] { SendMessageW(bare, WM_MOUSEMOVE, 0, next()); }, 400.0);
  printf("%-46s ours %9.0f /s   bare %9.0f /s   ratio %7.2f\n", "mouse moves routed, 200 elements",
         1000.0 / t.ours, 1000.0 / t.bare, t.ours / t.bare);
  DestroyWindow(bare);
  CloseHost(host, doc);
}

const wchar_t kFeelLayout[] =
    L"<SWUI width='420' height='320'><root colorBkgnd='#f0f0f0'>"
    L" <window pos='0,0,-0,@24' colorBkgnd='#d0dae6'><text pos='4,4,@200,@16'>Title</text></window>"
    L" <listbox name='list' pos='10,30,@190,@280' itemHeight='20' hotTrack='1'"
    L"  colorItemHotBkgnd='#c8d8f0' colorItemSelBkgnd='#3060c0' colorBkgnd='#ffffff'>"
    L"  <items><item text='one'/><item text='two'/><item text='three'/><item text='four'/>"
    L"   <item text='five'/><item text='six'/><item text='seven'/><item text='eight'/>"
    L"   <item text='nine'/><item text='ten'/><item text='eleven'/><item text='twelve'/></items>"
    L" </listbox>"
    L" <scrollview name='view' pos='210,30,@200,@280' viewSize='180,2000' colorBkgnd='#fafafa'"
    L"  sbSkin='_skin.sys.scrollbar'>"
    L"  <text pos='4,4,@120,@16'>Scrolled text</text>"
    L"  <button pos='4,24,@80,@22'>Inside</button>"
    L" </scrollview>"
    L"</root></SWUI>";

// Mouse moves that show at once: the list box's hot row moving between two rows, and the
// scroll view's thumb dragged up and down its bar. Each beside the bare window's move that
// repaints a row at once.
void HoverAndDragFeel() {
  pugi::xml_document doc;
  SHostWnd* host = OpenHost(kFeelLayout, doc);
  HWND bare = CreateWindowExW(0, kBareClass, L"", WS_POPUP, 0, 0, 420, 320, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  ShowWindow(bare, SW_SHOWNOACTIVATE);
  UpdateWindow(bare);
  auto bareMove = [&] { SendMessageW(bare, WM_MOUSEMOVE, MK_SHIFT, MAKELPARAM(50, 20)); };
  int hover = 0;
  const bench::Timing hoverTime = bench::BestOfAlternating(
      [&] {
        hover ^= 1;
        SendMessageW(host->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(60, 40 + 20 * hover));
      },
      bareMove, 400.0);
  Report("list box hover, one row to the next", hoverTime.ours, hoverTime.bare);

  // The vertical bar at the view's right edge; its thumb at the top.
  auto* view = dynamic_cast<SPanel*>(host->GetRoot()->FindChildByName(L"view"));
  const RECT bar = view != nullptr ? view->GetScrollBarRect(TRUE) : RECT{0, 0, 0, 0};
  if (IsRectEmpty(&bar)) {
    printf("the scroll view shows no bar: no drag measured\n");
  } else {
    const int barX = (bar.left + bar.right) / 2;
    const int thumbY = bar.top + (bar.right - bar.left) + 4;  // below the arrow
    SendMessageW(host->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(barX, thumbY));
    SendMessageW(host->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(barX, thumbY));
    int drag = 0;
    const bench::Timing dragTime = bench::BestOfAlternating(
        [&] {
          drag = (drag + 7) % 200;
          SendMessageW(host->m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(barX, thumbY + drag));
        },
        bareMove, 400.0);
    SendMessageW(host->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(barX, thumbY));
    Report("scroll view bar dragged by its thumb", dragTime.ours, dragTime.bare);
  }
  DestroyWindow(bare);
  CloseHost(host, doc);
}

}  // namespace

int main() {
  IObjRef* obj = nullptr;
  if (!CreateRenderFactory_GDI(&obj) || obj == nullptr) return 1;
  auto* factory = static_cast<IRenderFactory*>(obj);
  // The built-in skins' images are decoded as the program decodes them.
  IObjRef* decoders = nullptr;
  if (CreateImgDecoderFactoryByName(L"imgdecoder-gdip", &decoders) && decoders != nullptr) {
    factory->SetImgDecoderFactory(static_cast<IImgDecoderFactory*>(decoders));
    decoders->Release();
  }
  {
    SApplication app(factory, GetModuleHandleW(nullptr), L"BenchHostWnd");
    if (!bench::LoadBuiltInResources(app, true)) printf("the built-in skins did not load\n");
    RegisterBare();
    StartToFirstPaint(true);
    StartToFirstPaint(false);
    FullRepaint(true);
    FullRepaint(false);
    MouseRouting();
    HoverAndDragFeel();
  }
  factory->Release();
  return 0;
}
