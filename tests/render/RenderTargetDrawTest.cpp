// The render target's drawing operations by their pixels: bitmaps 1:1 and from other targets'
// surfaces, saved states, icons, strokes, raster operations, clipping of huge areas and the
// alpha backup at its edges.
#include <doctest/doctest.h>
#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "IRenderFactory.h"
#include "RenderRig.h"
#include "base/AlphaChannelBackup.h"

using namespace SWUI;

namespace {

// Colours handed to the target (clears, pens, brushes, text) put red in the low byte, while
// surface pixels put red in bits 16-23. These constants are in the stored form, so ClearRect(...,
// 0xFF0000FF) is what later counts as IsRed.
constexpr DWORD kRed = 0xFFFF0000u;    // raw pixel of opaque 0xFF0000FF
constexpr DWORD kBlue = 0xFF0000FFu;   // raw pixel of opaque 0xFFFF0000
constexpr DWORD kGreen = 0xFF00FF00u;  // raw pixel of opaque 0xFF00FF00

// Wraps a raw pointer through Attach. Each caller uses it right after a Create call, so the
// wrapper ends up holding the object that call handed back.
template <class T>
RefPtrAssign<T> Adopt(T* raw) {
  RefPtrAssign<T> p;
  p.Attach(raw);
  return p;
}

// Creates the pen, makes it the target's current pen and returns it wrapped. The previous pen is
// not asked for (nullptr). REQUIRE ends the test case if creation fails.
RefPtrAssign<IPen> SelectPen(RenderRig& t, COLORREF cr, int width, int style = PS_SOLID) {
  IPen* pen = nullptr;
  REQUIRE(t.Target()->CreatePen(style, cr, width, &pen) == S_OK);
  t.Target()->SelectObject(pen, nullptr);
  return Adopt(pen);
}

// Same pattern as SelectPen, for a solid brush that fills and filled shapes will use.
RefPtrAssign<IBrush> SelectBrush(RenderRig& t, COLORREF cr) {
  IBrush* brush = nullptr;
  REQUIRE(t.Target()->CreateSolidColorBrush(cr, &brush) == S_OK);
  t.Target()->SelectObject(brush, nullptr);
  return Adopt(brush);
}

// AddRef followed by Release leaves the count unchanged, and Release answers the count, so this
// reads how many references the object holds at that moment.
LONG RefCount(IObjRef* obj) {
  obj->AddRef();
  return obj->Release();
}

bool IsRed(DWORD p) { return p == kRed; }
// Alpha 0x80 after a blend at half strength (GDI may round down by one).
bool IsHalf(DWORD p) { return (p >> 24) == 0x80 || (p >> 24) == 0x7F; }
// Opaque red blended at half strength: premultiplied, so red equals alpha.
bool IsHalfRed(DWORD p) { return IsHalf(p) && ((p >> 16) & 0xFF) == (p >> 24) && (p & 0xFFFF) == 0; }
bool IsBlue(DWORD p) { return p == kBlue; }
// A fresh surface reads 0 in every pixel in these tests, so counting non-zero pixels counts
// whatever was drawn.
bool NotZero(DWORD p) { return p != 0; }

// An icon of 16 x 16 whose colour bitmap holds one raw pixel value throughout (alpha 0 in
// every pixel makes an icon without an alpha channel) and whose mask lets every pixel show.
HICON MakeIcon(DWORD pixel) {
  std::vector<DWORD> px(16 * 16, pixel);
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = 16;
  // A negative height makes the DIB top-down, so px[0] is the top-left pixel and the memcpy fills
  // rows in screen order.
  bmi.bmiHeader.biHeight = -16;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP color = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  REQUIRE(color != nullptr);
  memcpy(bits, px.data(), px.size() * 4);
  // A 1-bit mask of 16 x 16 needs 2 bytes per row. All zero bits in the AND mask let the colour
  // bitmap show in every pixel.
  std::vector<BYTE> zeros(2 * 16, 0);
  HBITMAP mask = CreateBitmap(16, 16, 1, 1, zeros.data());
  // TRUE marks an icon, so the two hotspot fields are ignored.
  ICONINFO info = {TRUE, 0, 0, mask, color};
  HICON icon = CreateIconIndirect(&info);
  // CreateIconIndirect takes copies of both bitmaps, so they are deleted here whether or not the
  // icon was made; the REQUIRE comes after so nothing leaks on failure.
  DeleteObject(color);
  DeleteObject(mask);
  REQUIRE(icon != nullptr);
  return icon;
}

}  // namespace

TEST_CASE("1:1 bitmap drawing reads only inside its source") {
  RenderRig t(10, 10);
  // Two cells of 4 x 2: red, then blue.
  std::vector<DWORD> px(8 * 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 8; ++x) px[y * 8 + x] = x < 4 ? kRed : kBlue;
  }
  // An 8 x 2 strip: columns 0-3 red, columns 4-7 blue, 8 pixels of each colour.
  RefPtrAssign<IBitmap> strip = t.MakeBitmap(8, 2, px.data());
  const RECT dest = {0, 0, 10, 10};

  SUBCASE("an offset source with a larger destination draws the rest of the bitmap") {
    // Source offset 4 starts at the first blue column. Only the 4 x 2 left in the bitmap is drawn,
    // not the 10 x 10 destination, giving 8 blue pixels and no red.
    REQUIRE(t.Target()->DrawBitmap(&dest, strip, 4, 0, 0xFF) == S_OK);
    CHECK(t.CountPixels(IsBlue) == 8);
    CHECK(t.CountPixels(IsRed) == 0);
    CHECK(t.Pixel(3, 1) == kBlue);
  }
  SUBCASE("a cell drawn at natural size does not bleed into the next cell") {
    const RECT cell = {0, 0, 4, 2};
    // EM_NULL draws the cell at its own size, so only source columns 0-3 reach the surface: 4 x 2
    // = 8 red pixels.
    REQUIRE(t.Target()->DrawBitmapEx(&dest, strip, &cell, EM_NULL, 0xFF) == S_OK);
    CHECK(t.CountPixels(IsRed) == 8);
    CHECK(t.CountPixels(IsBlue) == 0);
  }
  SUBCASE("a negative offset leaves the destination's first columns alone") {
    // Offset -2 means the source begins two columns before the bitmap. Destination columns 0-1
    // stay empty, red lands in 2-5 and blue in 6-9.
    REQUIRE(t.Target()->DrawBitmap(&dest, strip, -2, 0, 0xFF) == S_OK);
    CHECK(t.Pixel(1, 0) == 0u);
    CHECK(t.Pixel(2, 0) == kRed);
    CHECK(t.Pixel(9, 1) == kBlue);
    CHECK(t.CountPixels(IsRed) == 8);
    CHECK(t.CountPixels(IsBlue) == 8);
  }
  SUBCASE("an offset past the bitmap draws nothing and is no failure") {
    // Offset 8 equals the bitmap width, so no source column remains. The call still answers S_OK.
    CHECK(t.Target()->DrawBitmap(&dest, strip, 8, 0, 0xFF) == S_OK);
    CHECK(t.CountPixels(NotZero) == 0);
  }
}

// With no room left for a middle part, the 3 destination columns are split between the sides: the
// left margin's two columns and the right margin's outermost column (source column 3, blue).
TEST_CASE("a nine-patch narrower than its two side margins keeps parts of the sides") {
  RenderRig t(8, 2);
  // Columns 0-1 red, 2-3 blue; margins of 2 at both sides.
  std::vector<DWORD> px = {kRed, kRed, kBlue, kBlue, kRed, kRed, kBlue, kBlue};
  RefPtrAssign<IBitmap> src = t.MakeBitmap(4, 2, px.data());
  const RECT whole = {0, 0, 4, 2};
  const RECT margins = {2, 0, 2, 0};
  const RECT narrow = {0, 0, 3, 2};
  REQUIRE(t.Target()->DrawBitmap9Patch(&narrow, src, &whole, &margins, EM_STRETCH, 0xFF) ==
          S_OK);
  CHECK(t.Pixel(0, 0) == kRed);
  CHECK(t.Pixel(1, 1) == kRed);
  CHECK(t.Pixel(2, 0) == kBlue);  // the last column of the right part
  CHECK(t.Pixel(3, 0) == 0u);
  // Narrower than the left margin alone: only its first columns.
  const RECT tiny = {5, 0, 6, 2};
  // One column is less than the 2-column left margin, so only that margin's first column (red) is
  // drawn at x = 5, and x = 6 stays empty.
  REQUIRE(t.Target()->DrawBitmap9Patch(&tiny, src, &whole, &margins, EM_STRETCH, 0xFF) == S_OK);
  CHECK(t.Pixel(5, 0) == kRed);
  CHECK(t.Pixel(6, 0) == 0u);
}

TEST_CASE("another target's surface draws stretched, tiled, scaled and onto itself") {
  RenderRig t(8, 8);
  IRenderTarget* raw = nullptr;
  REQUIRE(t.Target()->CreateCompatibleRenderTarget(SIZE{2, 2}, &raw) == S_OK);
  RefPtrAssign<IRenderTarget> other = Adopt(raw);
  const RECT small = {0, 0, 2, 2};
  other->ClearRect(&small, 0xFF0000FF);
  // The other target's current bitmap is its surface, so it can be passed wherever an IBitmap
  // source is expected.
  auto* surface = static_cast<IBitmap*>(other->GetCurrentObject(OT_BITMAP));
  const RECT dest = {0, 0, 8, 8};

  REQUIRE(t.Target()->DrawBitmapEx(&dest, surface, &small, EM_STRETCH, 0xFF) == S_OK);
  // A 2 x 2 all-red source covers 8 x 8 whether stretched or tiled, so both modes must give all 64
  // pixels red.
  CHECK(t.CountPixels(IsRed) == 64);
  t.Target()->ClearRect(&dest, 0);
  REQUIRE(t.Target()->DrawBitmapEx(&dest, surface, &small, EM_TILE, 0xFF) == S_OK);
  CHECK(t.CountPixels(IsRed) == 64);

  IBitmap* scaled = nullptr;
  REQUIRE(surface->Scale(&scaled, 4, 4, kHigh_FilterLevel) == S_OK);
  // Index 15 of a 4 x 4 result is its bottom-right pixel (row 3, column 3). It must stay red after
  // high-quality filtering of the solid source.
  CHECK(static_cast<const DWORD*>(scaled->GetPixelBits())[15] == kRed);
  scaled->Release();

  // The target's own surface, copied onto another part of itself.
  t.Target()->ClearRect(&dest, 0);
  const RECT corner = {0, 0, 2, 2};
  // 0xFFFF0000 in colour order is blue, which is kBlue in stored form.
  t.Target()->ClearRect(&corner, 0xFFFF0000);
  const RECT farCorner = {6, 6, 8, 8};
  // The source is the very surface being drawn into. The 2 x 2 blue corner has to arrive at 6..8
  // intact.
  REQUIRE(t.Target()->DrawBitmapEx(&farCorner, t.Surface(), &corner, EM_NULL, 0xFF) == S_OK);
  CHECK(t.Pixel(7, 7) == kBlue);
}

TEST_CASE("a pop brings back the objects, text colour and origin of its push") {
  RenderRig t(16, 16);
  IRenderTarget* rt = t.Target();
  RefPtrAssign<IPen> outer = SelectPen(t, 0xFF0000FF, 1);
  IPen* const outerPen = outer;
  rt->SetTextColor(0x80123456);
  rt->SetViewportOrg(POINT{1, 1});
  const RECT all = {-1, -1, 15, 15};
  REQUIRE(rt->PushClipRect(&all, RGN_AND) == S_OK);
  // Read while the pen is selected, wrapped by `outer` and saved by the push, so at least two
  // references are expected.
  const LONG held = RefCount(outer);
  RefPtrAssign<IPen> inner = SelectPen(t, 0xFF00FF00, 1);
  rt->SetTextColor(0xFF000000);
  rt->OffsetViewportOrg(3, 3, nullptr);
  // Drops this wrapper's reference. The pointer compare after PopClip relies on the saved state
  // having kept the pen alive.
  outer = nullptr;  // the saved state keeps the outer pen alive
  CHECK(held >= 2);

  REQUIRE(rt->PopClip() == S_OK);
  IPen* current = static_cast<IPen*>(rt->GetCurrentObject(OT_PEN));
  CHECK(current == outerPen);
  CHECK(rt->GetTextColor() == 0x80123456u);
  POINT org{};
  rt->GetViewportOrg(&org);
  CHECK(org.x == 1);
  CHECK(org.y == 1);
  // And the device context draws with what the target reports.
  const RECT box = {0, 0, 4, 4};
  REQUIRE(rt->DrawRectangle(&box) == S_OK);
  // The fresh surface has alpha 0. The outline changes the colour bytes and leaves that alpha,
  // giving 0x00FF0000.
  CHECK(t.Pixel(0, 0) == 0x00FF0000u);  // red outline, the surface's alpha kept

  SUBCASE("RestoreClip to a cookie unwinds every later save") {
    int first = 0;
    // The cookie is taken with nothing pushed, so restoring to it must undo both later saves and
    // the text colours set between them.
    REQUIRE(rt->SaveClip(&first) == S_OK);
    rt->SetTextColor(0xFF111111);
    rt->SaveClip(nullptr);
    rt->SetTextColor(0xFF222222);
    REQUIRE(rt->RestoreClip(first) == S_OK);
    CHECK(rt->GetTextColor() == 0x80123456u);
    // Nothing is left to pop: the clip is the whole surface again.
    RECT clip{};
    rt->GetClipBox(&clip);
    CHECK(clip.right - clip.left == 16);
  }
}

// CreateFont answers a truth value here, not an HRESULT, so REQUIRE tests it directly. The face is
// fixed to Arial so that heights alone set the metrics.
RefPtrAssign<IFont> SelectFont(RenderRig& t, int height) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  wcscpy(lf.lfFaceName, L"Arial");
  IFont* font = nullptr;
  REQUIRE(t.Factory()->CreateFont(&font, lf));
  t.Target()->SelectObject(font, nullptr);
  return Adopt(font);
}

// What the device context itself holds, read through a lent context.
struct ContextState {
  HGDIOBJ font;
  COLORREF textColor;
  int bkMode;
  UINT textAlign;
  RECT clip;
};

ContextState StateOf(IRenderTarget* rt) {
  // The context is lent and must be given back with ReleaseDC before the target is used again.
  HDC dc = rt->GetDC(0);
  ContextState state{::GetCurrentObject(dc, OBJ_FONT), ::GetTextColor(dc), ::GetBkMode(dc),
                     ::GetTextAlign(dc), {}};
  ::GetClipBox(dc, &state.clip);
  rt->ReleaseDC(dc);
  return state;
}

bool SameState(const ContextState& a, const ContextState& b) {
  return a.font == b.font && a.textColor == b.textColor && a.bkMode == b.bkMode &&
         a.textAlign == b.textAlign && EqualRect(&a.clip, &b.clip);
}

TEST_CASE("nested pushes and pops bring back the clip, font, colours and what a borrower changed") {
  RenderRig t(16, 16);
  IRenderTarget* rt = t.Target();
  RefPtrAssign<IFont> outer = SelectFont(t, 12);
  rt->SetTextColor(0xFF102030);
  const RECT left = {0, 0, 8, 16};
  const RECT top = {0, 0, 16, 4};
  const RECT all = {0, 0, 16, 16};
  // The baseline: font 12, colour 0xFF102030, no clip pushed. The last pop and the cookie restore
  // must both come back to it exactly.
  const ContextState before = StateOf(rt);

  REQUIRE(rt->PushClipRect(&left, RGN_AND) == S_OK);
  const ContextState inLeft = StateOf(rt);
  RefPtrAssign<IFont> middle = SelectFont(t, 14);
  rt->SetTextColor(0xFF405060);
  REQUIRE(rt->PushClipRect(&top, RGN_AND) == S_OK);
  RefPtrAssign<IFont> inner = SelectFont(t, 16);
  rt->SetTextColor(0xFF708090);
  // A borrower changes what the target never tracks, inside the innermost push.
  HDC dc = rt->GetDC(0);
  ::SetBkMode(dc, OPAQUE);
  ::SetTextAlign(dc, TA_BASELINE);
  rt->ReleaseDC(dc);
  // The clip is now left ∩ top, 8 x 4, so only 32 pixels turn red.
  rt->ClearRect(&all, 0xFF0000FF);
  CHECK(t.CountPixels(IsRed) == 8 * 4);

  REQUIRE(rt->PopClip() == S_OK);
  CHECK(rt->GetCurrentObject(OT_FONT) == static_cast<IFont*>(middle));
  CHECK(rt->GetTextColor() == 0xFF405060u);
  ContextState now = StateOf(rt);
  // The borrower set OPAQUE and TA_BASELINE inside the inner push. The pop must undo these too,
  // though the target never set them.
  CHECK(now.bkMode == TRANSPARENT);
  CHECK(now.textAlign == 0u);
  CHECK(EqualRect(&now.clip, &inLeft.clip));
  // The context holds a plain COLORREF, so the alpha byte of 0xFF405060 is gone there.
  CHECK(now.textColor == 0x00405060u);
  rt->ClearRect(&all, 0xFFFF0000);
  // Back to the left clip alone: 8 x 16 = 128 pixels.
  CHECK(t.CountPixels(IsBlue) == 8 * 16);

  REQUIRE(rt->PopClip() == S_OK);
  CHECK(rt->GetCurrentObject(OT_FONT) == static_cast<IFont*>(outer));
  CHECK(SameState(StateOf(rt), before));

  SUBCASE("a restore to a cookie unwinds the pushes made after it") {
    int cookie = 0;
    REQUIRE(rt->SaveClip(&cookie) == S_OK);
    rt->PushClipRect(&left, RGN_AND);
    // The returned wrapper is a temporary, so the test's own reference to this font ends at once.
    SelectFont(t, 20);
    rt->PushClipRect(&top, RGN_AND);
    rt->SetTextColor(0xFF000000);
    REQUIRE(rt->RestoreClip(cookie) == S_OK);
    CHECK(rt->GetCurrentObject(OT_FONT) == static_cast<IFont*>(outer));
    CHECK(SameState(StateOf(rt), before));
    rt->ClearRect(&all, 0xFF00FF00);
    // All 16 x 16 pixels turn green, so no pushed clip survived the restore.
    CHECK(t.CountPixels([](DWORD p) { return p == kGreen; }) == 256);
  }
}

TEST_CASE("a font or colour selected again reaches the device context whatever changed it") {
  RenderRig t(8, 8);
  IRenderTarget* rt = t.Target();
  RefPtrAssign<IFont> font = SelectFont(t, 12);
  rt->SetTextColor(0xFF102030);
  const ContextState first = StateOf(rt);
  // A borrower selects its own and gives the context back.
  HDC dc = rt->GetDC(0);
  ::SelectObject(dc, GetStockObject(SYSTEM_FONT));
  ::SetTextColor(dc, 0x00ABCDEF);
  rt->ReleaseDC(dc);
  rt->SelectObject(font, nullptr);
  rt->SetTextColor(0xFF102030);
  CHECK(SameState(StateOf(rt), first));
  // The font object made again with another handle.
  LOGFONTW lf{};
  lf.lfHeight = 20;
  wcscpy(lf.lfFaceName, L"Arial");
  // UpdateFont makes a new GDI font inside the same object. Selecting that object again must put
  // the new handle in the context, so the 20-high font measures at least 18 tall.
  REQUIRE(font->UpdateFont(&lf));
  rt->SelectObject(font, nullptr);
  SIZE size = {};
  rt->MeasureText(L"X", 1, &size);
  CHECK(size.cy >= 18);
}

TEST_CASE("text takes the font selected last, whatever fonts were selected before it") {
  // Every way text is measured, drawn or handed out finds the font selected last, as a target
  // given only that font does, whatever fonts were selected and released before it.
  constexpr int kSize = 40;
  const RECT all = {0, 0, kSize, kSize};
  // Clears to white, runs one way, and answers all 40 x 40 pixels, so any font-dependent result
  // can be compared pixel by pixel.
  const auto outcome = [&](RenderRig& t, const std::function<void(RenderRig&)>& way) {
    t.Target()->ClearRect(&all, 0xFFFFFFFF);
    way(t);
    std::vector<DWORD> seen;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) seen.push_back(t.Pixel(x, y));
    }
    return seen;
  };
  struct Way {
    const char* what;
    std::function<void(RenderRig&)> act;
  };
  // Turns a number into a black dot in row 0 at column value % 40, so a measured value shows up in
  // the pixel comparison. For example, 45 marks column 5.
  const auto record = [](RenderRig& t, LONG value) {
    const RECT dot = {value % kSize, 0, value % kSize + 1, 1};
    t.Target()->ClearRect(&dot, 0xFF000000);
  };
  const Way ways[] = {
      {"measured", [&](RenderRig& t) {
         SIZE size = {};
         t.Target()->MeasureText(L"Wg", 2, &size);
         // Width and height folded into one value, so a change in either usually moves the dot.
         record(t, size.cx + size.cy * 7);
       }},
      {"drawn straight", [](RenderRig& t) {
         t.Target()->SetTextColor(0xFF000000);
         RECT rc = {0, 0, kSize, kSize};
         t.Target()->DrawText(L"Wg", 2, &rc, DT_SINGLELINE | DT_NOPREFIX);
       }},
      {"drawn through a layer", [](RenderRig& t) {
         // The only difference from the straight way is alpha 0x80 in the text colour, which the
         // test names as the layer path.
         t.Target()->SetTextColor(0x80000000);
         RECT rc = {0, 0, kSize, kSize};
         t.Target()->DrawText(L"Wg", 2, &rc, DT_SINGLELINE | DT_NOPREFIX);
       }},
      {"handed out", [&](RenderRig& t) {
         HDC dc = t.Target()->GetDC(0);
         LOGFONTW lf{};
         ::GetObjectW(::GetCurrentObject(dc, OBJ_FONT), sizeof lf, &lf);
         t.Target()->ReleaseDC(dc);
         // lfHeight may be negative (character height) or positive (cell height). Only its size is
         // recorded.
         record(t, lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight);
       }},
      {"drawn after tiles", [&](RenderRig& t) {
         RefPtrAssign<IBitmap> tile = t.SolidBitmap(3, 3, kRed);
         const RECT tiled = {0, 30, 20, 40};
         const RECT source = {0, 0, 3, 3};
         t.Target()->DrawBitmapEx(&tiled, tile, &source, EM_TILE, 0xFF);
         RECT clip{};
         t.Target()->GetClipBox(&clip);
         // The clip box after tiling is recorded, so clip state that the tiling leaves behind also
         // shows up in the pixels.
         record(t, clip.right - clip.left + clip.bottom - clip.top);
         t.Target()->SetTextColor(0xFF000000);
         RECT rc = {0, 0, kSize, 30};
         t.Target()->DrawText(L"Wg", 2, &rc, DT_SINGLELINE | DT_NOPREFIX);
       }},
  };
  for (const Way& way : ways) {
    CAPTURE(std::string(way.what));
    RenderRig only(kSize, kSize);
    // The reference target: only the wanted 20-high font ever selected.
    RefPtrAssign<IFont> wanted = SelectFont(only, 20);
    // Lent once: the context holds that font whatever each way does of its own.
    HDC lent = only.Target()->GetDC(0);
    only.Target()->ReleaseDC(lent);
    const std::vector<DWORD> expected = outcome(only, way.act);
    RenderRig t(kSize, kSize);
    RefPtrAssign<IFont> small = SelectFont(t, 10);
    RECT rc = all;
    // Drawing makes the 10-high font reach the context before the other selections.
    t.Target()->DrawText(L"W", 1, &rc, DT_SINGLELINE);  // the small one reaches the context
    RefPtrAssign<IFont> big = SelectFont(t, 28);
    RefPtrAssign<IFont> last = SelectFont(t, 20);
    // The last wrapper of the small font goes here. Whatever the context still held must not leak
    // into any way's result.
    small = nullptr;  // released while the context may still hold it
    CHECK(outcome(t, way.act) == expected);
  }
  // Through a layer the glyphs stand where that font draws them straight.
  const auto inkBox = [&](const std::vector<DWORD>& seen) {
    // Starts inverted (left = 40, right = 0), so the first non-white pixel sets every edge; with
    // no ink the box stays inverted.
    RECT box = {kSize, kSize, 0, 0};
    for (int i = 0; i < kSize * kSize; ++i) {
      if (seen[i] == 0xFFFFFFFFu) continue;
      const LONG x = i % kSize;
      const LONG y = i / kSize;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
             std::max(box.bottom, y + 1)};
    }
    return box;
  };
  RenderRig straight(kSize, kSize);
  RefPtrAssign<IFont> font = SelectFont(straight, 20);
  RenderRig layered(kSize, kSize);
  RefPtrAssign<IFont> other = SelectFont(layered, 10);
  RefPtrAssign<IFont> same = SelectFont(layered, 20);
  // ways[1] draws opaque text and ways[2] draws alpha text. The layered target also saw a 10-high
  // font before the 20-high one.
  const RECT straightInk = inkBox(outcome(straight, ways[1].act));
  const RECT layeredInk = inkBox(outcome(layered, ways[2].act));
  // Makes sure real glyphs were drawn, so the equality below is not between two empty boxes.
  CHECK(straightInk.bottom - straightInk.top > 10);
  CHECK(EqualRect(&straightInk, &layeredInk));
}

TEST_CASE("a push given nothing still saves, so its pop keeps the outer clip") {
  RenderRig t(8, 8);
  const RECT left = {0, 0, 4, 8};
  const RECT all = {0, 0, 8, 8};
  REQUIRE(t.Target()->PushClipRect(&left, RGN_AND) == S_OK);
  // The call fails with E_INVALIDARG yet still pushes a save, so the PopClip after it pairs with
  // that save. If nothing were saved, that pop would drop the left clip and the clear would fill
  // all 64 pixels.
  CHECK(t.Target()->PushClipRect(nullptr, RGN_AND) == E_INVALIDARG);
  t.Target()->PopClip();
  CHECK(t.Target()->PushClipRegion(nullptr, RGN_AND) == E_INVALIDARG);
  t.Target()->PopClip();
  t.Target()->ClearRect(&all, 0xFF0000FF);
  // Only the left 4 x 8 half, 32 pixels, takes the clear.
  CHECK(t.CountPixels(IsRed) == 32);
  // Pops the one valid push from the start of the case.
  t.Target()->PopClip();
}

TEST_CASE("icons without an alpha channel keep the surface's alpha over their whole size") {
  RenderRig t(20, 20);
  const RECT all = {0, 0, 20, 20};
  // Alpha 0x40 over black marks whether the icon keeps or replaces the surface alpha.
  t.Target()->ClearRect(&all, 0x40000000);

  // The stored value 0x000000FF is blue with alpha 0, so the icon counts as having no alpha
  // channel.
  HICON plain = MakeIcon(0x000000FF);  // blue, no alpha anywhere
  REQUIRE(t.Target()->DrawIconEx(2, 2, plain, 0, 0, DI_NORMAL) == S_OK);
  const RECT area = {2, 2, 18, 18};
  // The whole 16 x 16 icon area, 256 pixels, must take blue while keeping the surface's 0x40
  // alpha. The pixel outside at (1,1) stays unchanged.
  CHECK(t.CountEqual(area, 0x400000FFu) == 256);
  CHECK(t.Pixel(1, 1) == 0x40000000u);
  DestroyIcon(plain);

  t.Target()->ClearRect(&all, 0x40000000);
  // Every pixel has alpha 0xFF, so the icon's own alpha applies and the result is opaque blue.
  HICON alpha = MakeIcon(kBlue);  // opaque blue with its own alpha
  REQUIRE(t.Target()->DrawIconEx(2, 2, alpha, 0, 0, DI_NORMAL) == S_OK);
  CHECK(t.CountEqual(area, kBlue) == 256);
  DestroyIcon(alpha);
  CHECK(t.Target()->DrawIconEx(0, 0, nullptr, 0, 0, DI_NORMAL) == E_INVALIDARG);
}

TEST_CASE("fills and clears cover only what shows, however large the rectangle") {
  RenderRig t(8, 8);
  // The rectangle reaches far past the 8 x 8 surface on every side. Each call must cover exactly
  // the 64 visible pixels and still answer S_OK.
  const RECT huge = {-20000, -20000, 20000, 20000};
  REQUIRE(t.Target()->FillSolidRect(&huge, 0xFF0000FF) == S_OK);
  CHECK(t.CountPixels(IsRed) == 64);
  REQUIRE(t.Target()->ClearRect(&huge, 0xFFFF0000) == S_OK);
  CHECK(t.CountPixels(IsBlue) == 64);

  const RECT clip = {2, 2, 6, 6};
  // A 4 x 4 clip at 2..6 limits the brush fill and the ellipse to 16 pixels.
  t.Target()->PushClipRect(&clip, RGN_AND);
  RefPtrAssign<IBrush> brush = SelectBrush(t, 0xFF0000FF);
  REQUIRE(t.Target()->FillRectangle(&huge) == S_OK);
  // An ellipse inscribed in the huge rectangle covers the small clip completely, so it adds no
  // pixels outside the 16.
  REQUIRE(t.Target()->FillSolidEllipse(&huge, 0xFF0000FF) == S_OK);
  t.Target()->PopClip();
  CHECK(t.CountPixels(IsRed) == 16);
  CHECK(t.Pixel(2, 2) == kRed);

  // Wholly outside: nothing, and no failure.
  const RECT away = {100, 100, 120, 120};
  CHECK(t.Target()->FillSolidRect(&away, 0xFF00FF00) == S_OK);
  CHECK(t.Target()->ClearRect(&away, 0xFF00FF00) == S_OK);
  CHECK(t.CountPixels([](DWORD p) { return p == kGreen; }) == 0);
}

TEST_CASE("strokes and fills keep to their geometry") {
  RenderRig t(24, 24);
  IRenderTarget* rt = t.Target();

  SUBCASE("a rectangle fill covers the whole rectangle") {
    RefPtrAssign<IBrush> brush = SelectBrush(t, 0xFF0000FF);
    const RECT rc = {2, 2, 12, 12};
    REQUIRE(rt->FillRectangle(&rc) == S_OK);
    // 10 x 10 = 100 pixels inside the rectangle, and none outside it.
    CHECK(t.CountEqual(rc, kRed) == 100);
    CHECK(t.CountPixels(IsRed) == 100);
  }
  SUBCASE("a wide round-rectangle outline keeps its outer half") {
    RefPtrAssign<IPen> pen = SelectPen(t, 0xFF0000FF, 4);
    const RECT rc = {6, 6, 18, 18};
    REQUIRE(rt->DrawRoundRect(&rc, POINT{2, 2}) == S_OK);
    // x = 4 is two columns left of the rectangle's edge at 6, which is half the pen width of 4, so
    // the stroke is centred on the edge.
    CHECK(t.Pixel(4, 12) == kRed);  // outside the rectangle, inside the pen
    CHECK(t.Pixel(12, 12) == 0u);   // no fill
  }
  SUBCASE("an ellipse outline does not fill with the selected brush") {
    RefPtrAssign<IBrush> brush = SelectBrush(t, 0xFF00FF00);
    RefPtrAssign<IPen> pen = SelectPen(t, 0xFF0000FF, 1);
    const RECT rc = {2, 2, 22, 22};
    REQUIRE(rt->DrawEllipse(&rc) == S_OK);
    CHECK(t.Pixel(12, 12) == 0u);
    // (2,12) is the leftmost point of an ellipse in 2..22 centred at (12,12).
    CHECK(t.Pixel(2, 12) == kRed);
    CHECK(t.CountPixels([](DWORD p) { return p == kGreen; }) == 0);
  }
  SUBCASE("a wide rectangle outline is deflated into its rectangle") {
    RefPtrAssign<IPen> pen = SelectPen(t, 0xFF0000FF, 4);
    const RECT all = {0, 0, 24, 24};
    rt->ClearRect(&all, 0x80000000);
    const RECT rc = {4, 4, 20, 20};
    REQUIRE(rt->DrawRectangle(&rc) == S_OK);
    // With the rectangle at 4..20 and a pen of 4, the outline starts at x = 4 and nothing is drawn
    // at x = 3, so the stroke lies inside the rectangle.
    CHECK(t.Pixel(4, 10) == 0x80FF0000u);  // colour changed, alpha kept
    CHECK(t.Pixel(3, 10) == 0x80000000u);
    CHECK(t.Pixel(12, 12) == 0x80000000u);
  }
  SUBCASE("arcs, pies and polylines draw through the pen's alpha") {
    RefPtrAssign<IPen> pen = SelectPen(t, 0x800000FF, 1);
    const RECT rc = {2, 2, 22, 22};
    // Starts at 3 o'clock and sweeps 90 degrees. The test expects it to end up in the lower-right
    // quarter.
    REQUIRE(rt->DrawArc(&rc, 0.0f, 90.0f, FALSE) == S_OK);
    // The quarter from 3 o'clock towards 6 o'clock (y grows downwards).
    const RECT lowerRight = {12, 12, 24, 24};
    const RECT upperLeft = {0, 0, 12, 12};
    CHECK(t.CountIn(lowerRight, NotZero) > 10);
    CHECK(t.CountIn(upperLeft, NotZero) == 0);
    const int drawn = t.CountPixels(NotZero);
    // Every pixel the half-alpha pen touched has alpha 0x80 or 0x7F. No pixel is darker or opaque.
    CHECK(t.CountPixels([](DWORD p) { return p != 0 && !IsHalf(p); }) == 0);
    // Starts at 9 o'clock and sweeps up to 12 o'clock. TRUE adds the two radii, so (12,7), five
    // above the centre (12,12), lies on the vertical one.
    REQUIRE(rt->DrawArc(&rc, 180.0f, 90.0f, TRUE) == S_OK);  // with the two radii
    CHECK(t.Pixel(12, 7) != 0u);                             // on the vertical radius
    CHECK(t.CountPixels(NotZero) > drawn);

    const RECT all = {0, 0, 24, 24};
    rt->ClearRect(&all, 0);
    // Two segments, along row 1 and down column 20. (10,1) and (20,10) lie on them, and (10,10)
    // lies inside the unclosed corner.
    POINT line[3] = {{1, 1}, {20, 1}, {20, 20}};
    REQUIRE(rt->DrawLines(line, 3) == S_OK);
    CHECK(IsHalfRed(t.Pixel(10, 1)));
    CHECK(IsHalfRed(t.Pixel(20, 10)));
    CHECK(t.Pixel(10, 10) == 0u);
  }
  SUBCASE("a filled pie takes the brush, not the pen") {
    RefPtrAssign<IPen> pen = SelectPen(t, 0xFF00FF00, 1);
    RefPtrAssign<IBrush> brush = SelectBrush(t, 0xFF0000FF);
    const RECT rc = {2, 2, 22, 22};
    // The same lower-right quarter as the arc. (15,15) falls inside the pie and (8,8) outside, and
    // the green pen draws nothing.
    REQUIRE(rt->FillArc(&rc, 0.0f, 90.0f) == S_OK);
    CHECK(t.Pixel(15, 15) == kRed);
    CHECK(t.Pixel(8, 8) == 0u);
    CHECK(t.CountPixels([](DWORD p) { return p == kGreen; }) == 0);
  }
}

TEST_CASE("text colour alpha reaches the glyphs") {
  RenderRig t(40, 24);
  t.Target()->SetTextColor(0x800000FF);
  REQUIRE(t.Target()->TextOut(2, 2, L"WM", -1) == S_OK);
  CHECK(t.CountPixels(NotZero) > 0);
  // Antialiased glyph edges may fall below 0x80, but no pixel may exceed the text colour's alpha.
  CHECK(t.CountPixels([](DWORD p) { return (p >> 24) > 0x80; }) == 0);
}

TEST_CASE("raster operations and blends between targets") {
  RenderRig t(8, 8);
  IRenderTarget* rt = t.Target();
  IRenderTarget* raw = nullptr;
  REQUIRE(rt->CreateCompatibleRenderTarget(SIZE{8, 8}, &raw) == S_OK);
  RefPtrAssign<IRenderTarget> src = Adopt(raw);
  const RECT all = {0, 0, 8, 8};
  // In stored form this is 0x80FF0000, red with alpha 0x80.
  src->ClearRect(&all, 0x800000FF);  // straight values: red 0xFF at alpha 0x80

  REQUIRE(rt->BitBlt(&all, src, 0, 0, SRCCOPY) == S_OK);
  CHECK(t.Pixel(3, 3) == 0x80FF0000u);  // a plain copy takes the alpha too

  rt->ClearRect(&all, 0x40000000);
  REQUIRE(rt->BitBlt(&all, src, 0, 0, SRCINVERT) == S_OK);
  // Black XOR red gives red. The destination's 0x40 alpha stays.
  CHECK(t.Pixel(3, 3) == 0x40FF0000u);  // other operations change colour only

  rt->ClearRect(&all, 0);
  src->ClearRect(&all, 0xFF0000FF);
  const RECT half = {0, 0, 4, 4};
  // The 4 x 4 quarter of an opaque red source is stretched over 8 x 8 at constant alpha 0x80,
  // giving premultiplied half red.
  REQUIRE(rt->AlphaBlend(&all, src, &half, 0x80) == S_OK);
  CHECK(IsHalfRed(t.Pixel(5, 5)));

  SUBCASE("InvertRect inverts colour and keeps the alpha") {
    rt->ClearRect(&all, 0x80000000);
    const RECT rc = {2, 2, 6, 6};
    REQUIRE(rt->InvertRect(&rc) == S_OK);
    // Black inverts to white in the 4 x 4 area. (6,6) lies outside because right and bottom are
    // exclusive.
    CHECK(t.CountEqual(rc, 0x80FFFFFFu) == 16);
    CHECK(t.Pixel(6, 6) == 0x80000000u);
  }
}

TEST_CASE("selection leaves no released handle in the device context") {
  RenderRig t(4, 4);
  IRenderTarget* rt = t.Target();
  HDC dc = rt->GetDC(0);

  // A non-null sentinel proves that each call writes `old`, here setting it to nullptr.
  IRenderObj* old = reinterpret_cast<IRenderObj*>(1);
  CHECK(rt->SelectDefaultObject(OT_BRUSH, &old) == S_FALSE);
  CHECK(old == nullptr);
  old = reinterpret_cast<IRenderObj*>(1);
  // A region has no default object to select, so the call fails and still clears `old`.
  CHECK(rt->SelectDefaultObject(OT_RGN, &old) == E_INVALIDARG);
  CHECK(old == nullptr);

  RefPtrAssign<IBitmap> surface = t.SolidBitmap(4, 4, kRed);
  rt->SelectObject(surface, nullptr);
  // The context is still lent, so its current bitmap can be read straight after each selection.
  HGDIOBJ surfaceHandle = ::GetCurrentObject(dc, OBJ_BITMAP);
  IBitmap* empty = nullptr;
  REQUIRE(t.Factory()->CreateBitmap(&empty));
  // After this the target alone holds the solid bitmap. Selecting another one must take its handle
  // out of the context before the bitmap goes.
  surface = nullptr;  // the target holds the last reference
  REQUIRE(rt->SelectObject(empty, nullptr) == S_OK);
  empty->Release();
  CHECK(::GetCurrentObject(dc, OBJ_BITMAP) != surfaceHandle);
  // With nothing to read, GetPixel answers 0xFFFFFF, and a fill still answers S_OK.
  CHECK(rt->GetPixel(0, 0) == 0xFFFFFFu);  // nothing to read from an empty bitmap
  const RECT all = {0, 0, 4, 4};
  CHECK(rt->FillSolidRect(&all, 0xFF0000FF) == S_OK);  // and nothing to draw into
  rt->ReleaseDC(dc);
}

TEST_CASE("Resize remakes the surface empty; a 0 x 0 target draws nothing and fails nowhere") {
  RenderRig t(4, 4);
  IRenderTarget* rt = t.Target();
  const RECT all = {0, 0, 4, 4};
  rt->ClearRect(&all, 0xFF0000FF);
  // To the size it has, the surface stays: the same bitmap, the same pixels.
  HDC dc = rt->GetDC(0);
  const HGDIOBJ before = ::GetCurrentObject(dc, OBJ_BITMAP);
  rt->ReleaseDC(dc);
  // Resizing to the current size keeps the same bitmap handle and the 16 red pixels.
  REQUIRE(rt->Resize(SIZE{4, 4}) == S_OK);
  dc = rt->GetDC(0);
  CHECK(::GetCurrentObject(dc, OBJ_BITMAP) == before);
  rt->ReleaseDC(dc);
  CHECK(t.CountPixels(IsRed) == 16);
  // A new size gives a new, empty 6 x 3 surface that takes a full clear of 18 pixels.
  REQUIRE(rt->Resize(SIZE{6, 3}) == S_OK);
  CHECK(t.Surface()->Width() == 6u);
  CHECK(t.Surface()->Height() == 3u);
  CHECK(t.CountPixels(NotZero) == 0);
  const RECT wide = {0, 0, 6, 3};
  rt->ClearRect(&wide, 0xFF0000FF);
  CHECK(t.CountPixels(IsRed) == 18);

  RenderRig zero(0, 0);
  IRenderTarget* z = zero.Target();
  CHECK(zero.Surface()->Width() == 0u);
  RefPtrAssign<IPen> pen = SelectPen(zero, 0xFF0000FF, 1);
  RefPtrAssign<IBrush> brush = SelectBrush(zero, 0xFF0000FF);
  const RECT rc = {0, 0, 10, 10};
  POINT pts[2] = {{0, 0}, {5, 5}};
  // On a 0 x 0 surface every shape, line, text and gradient answers S_OK and draws nothing.
  // GetPixel and SetPixel both answer 0xFFFFFF.
  CHECK(z->FillSolidRect(&rc, 0xFF0000FF) == S_OK);
  CHECK(z->ClearRect(&rc, 0xFF0000FF) == S_OK);
  CHECK(z->DrawRectangle(&rc) == S_OK);
  CHECK(z->DrawEllipse(&rc) == S_OK);
  CHECK(z->FillRoundRect(&rc, POINT{2, 2}) == S_OK);
  CHECK(z->DrawLines(pts, 2) == S_OK);
  CHECK(z->TextOut(0, 0, L"x", -1) == S_OK);
  CHECK(z->GradientFill(&rc, TRUE, 0xFF000000, 0xFFFFFFFF, 0x80) == S_OK);
  CHECK(z->GetPixel(0, 0) == 0xFFFFFFu);
  CHECK(z->SetPixel(0, 0, 1) == 0xFFFFFFu);
}

TEST_CASE("the alpha backup saves only 32-bit pixels on the bitmap") {
  HDC dc = CreateCompatibleDC(nullptr);
  REQUIRE(dc != nullptr);
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = 8;
  bmi.bmiHeader.biHeight = -8;
  bmi.bmiHeader.biPlanes = 1;
  void* bits = nullptr;

  SUBCASE("a 24-bit bitmap gets no backup and the restore does nothing") {
    bmi.bmiHeader.biBitCount = 24;
    HBITMAP bmp = CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bmp);
    AlphaChannelBackup backup{};
    const RECT rc = {0, 0, 4, 4};
    // A 24-bit bitmap has no alpha to save. The call answers false, leaves `saved` null, and the
    // restore after it must do nothing.
    CHECK_FALSE(BackupAlphaChannel(dc, &rc, &backup));
    CHECK(backup.saved == nullptr);
    RestoreAlphaChannel(&backup);
    SelectObject(dc, old);
    DeleteObject(bmp);
  }
  SUBCASE("edges: clipped at the right and bottom, nothing for an area off the bitmap") {
    bmi.bmiHeader.biBitCount = 32;
    HBITMAP bmp = CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bmp);
    auto* px = static_cast<DWORD*>(bits);
    // Alpha 0x7F everywhere, so the restore can be told apart once alpha is zeroed.
    for (int i = 0; i < 64; ++i) px[i] = 0x7F000000u;

    AlphaChannelBackup backup{};
    const RECT past = {5, 5, 12, 12};
    REQUIRE(BackupAlphaChannel(dc, &past, &backup));
    CHECK(backup.saved != nullptr);
    // The area 5..12 is cut at the 8 x 8 bitmap's right and bottom edges, so only pixels 5..7 in
    // each direction are saved.
    CHECK(backup.rc.right == 8);
    CHECK(backup.rc.bottom == 8);
    for (int i = 0; i < 64; ++i) px[i] = 0x00112233u;
    RestoreAlphaChannel(&backup);
    // Restoring puts back only the saved alpha. The colour bytes written later stay, while (4,4),
    // outside the area, keeps alpha 0.
    CHECK(px[7 * 8 + 7] == 0x7F112233u);
    CHECK(px[5 * 8 + 5] == 0x7F112233u);
    CHECK(px[4 * 8 + 4] == 0x00112233u);

    const RECT before = {-10, -10, -2, -2};
    // An area wholly off the bitmap still answers true but saves nothing, and the restore after it
    // must do nothing.
    REQUIRE(BackupAlphaChannel(dc, &before, &backup));
    CHECK(backup.saved == nullptr);
    RestoreAlphaChannel(&backup);
    SelectObject(dc, old);
    DeleteObject(bmp);
  }
  DeleteDC(dc);
}

// Round rectangles, an ellipse, a pie with its arc, a half-alpha zigzag and text drawn on white.
// Only the PNG save is checked.
TEST_CASE("a sampler of strokes and fills, written for review") {
  RenderRig t(120, 60);
  IRenderTarget* rt = t.Target();
  const RECT all = {0, 0, 120, 60};
  rt->ClearRect(&all, 0xFFFFFFFF);
  RefPtrAssign<IPen> pen = SelectPen(t, 0xFF804000, 4);
  RefPtrAssign<IBrush> brush = SelectBrush(t, 0xFF40C0FF);
  const RECT a = {6, 6, 34, 34};
  rt->FillRoundRect(&a, POINT{10, 10});
  rt->DrawRoundRect(&a, POINT{5, 5});
  const RECT b = {44, 6, 72, 34};
  rt->DrawEllipse(&b);
  const RECT c = {82, 6, 110, 34};
  rt->FillArc(&c, 30.0f, 240.0f);
  rt->DrawArc(&c, 30.0f, 240.0f, FALSE);
  RefPtrAssign<IPen> thin = SelectPen(t, 0x800000FF, 2);
  POINT zigzag[5] = {{6, 50}, {30, 40}, {54, 56}, {78, 40}, {110, 52}};
  rt->DrawLines(zigzag, 5);
  rt->SetTextColor(0xFF000000);
  rt->TextOut(40, 38, L"Aa", -1);
  CHECK(t.SavePng(L"render_sampler", 3));
}
