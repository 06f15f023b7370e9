// The GDI render target and render objects: selection, clipping, pixels, and drawing that
// keeps the surface's alpha channel intact.
#include <doctest/doctest.h>
#include <windows.h>

#include <cstring>
#include <vector>

#include "IRenderFactory.h"
#include "RenderRig.h"

using namespace SWUI;


TEST_CASE("ClearRect writes the colour unblended; pixels outside the surface answer 0xFFFFFF") {
  RenderRig t(8, 8);
  const RECT rc = {2, 2, 6, 6};
  REQUIRE(t.Target()->ClearRect(&rc, 0x80102030) == S_OK);
  // 0xAABBGGRR in, raw B, G, R, A pixel (0xAARRGGBB) out.
  CHECK(t.Pixel(2, 2) == 0x80302010u);
  CHECK(t.Pixel(5, 5) == 0x80302010u);
  // The rectangle's right and bottom edges are exclusive, so {2, 2, 6, 6} sets columns and rows 2
  // to 5: (6, 6) stays 0, and 4 x 4 gives the 16 set pixels counted below.
  CHECK(t.Pixel(6, 6) == 0u);
  CHECK(t.CountPixels([](DWORD p) { return p != 0; }) == 16);

  // Column 8 is one past the last on an 8-wide surface, so SetPixel there gives the same 0xFFFFFF
  // answer as GetPixel at x = -1. An in-range SetPixel answers 0 here.
  CHECK(t.Target()->GetPixel(-1, 0) == 0xFFFFFFu);
  CHECK(t.Target()->SetPixel(8, 0, 0x12345678) == 0xFFFFFFu);
  // (0, 0) lies outside the cleared square. The value reads back byte for byte, with no R/B swap
  // like the one ClearRect shows.
  CHECK(t.Target()->SetPixel(0, 0, 0x11223344) == 0u);
  CHECK(t.Pixel(0, 0) == 0x11223344u);

  // The viewport origin moves logical coordinates.
  t.Target()->SetViewportOrg(POINT{2, 2});
  // With the origin at {2, 2}, logical (0, 0) is device (2, 2), inside the cleared square. Logical
  // -3 is device -1, off the surface. Pixel follows the origin as GetPixel does.
  CHECK(t.Pixel(0, 0) == 0x80302010u);
  CHECK(t.Target()->GetPixel(-3, 0) == 0xFFFFFFu);
}

TEST_CASE("a pushed clip limits drawing until it is popped") {
  RenderRig t(8, 8);
  const RECT clip = {0, 0, 4, 8};
  const RECT all = {0, 0, 8, 8};
  // With RGN_AND and a right edge of 4, only columns 0 to 3 can be drawn.
  REQUIRE(t.Target()->PushClipRect(&clip, RGN_AND) == S_OK);
  t.Target()->ClearRect(&all, 0xFF0000FF);
  CHECK(t.Pixel(3, 0) == 0xFFFF0000u);
  CHECK(t.Pixel(4, 0) == 0u);
  IRegion* rgn = nullptr;
  // The region is handed out with a reference that the caller releases.
  REQUIRE(t.Target()->GetClipRegion(&rgn) == S_OK);
  RECT box{};
  rgn->GetRgnBox(&box);
  CHECK(box.right == 4);
  rgn->Release();
  // Once the clip is popped, the whole surface takes drawing again, so (7, 7), outside the old
  // clip, gets the new colour.
  t.Target()->PopClip();
  t.Target()->ClearRect(&all, 0xFF00FF00);
  CHECK(t.Pixel(7, 7) == 0xFF00FF00u);
}

// doctest reruns the test case from the top for each SUBCASE, so each one starts with a fresh,
// all-zero 16 x 16 rig.
TEST_CASE("drawing through the alpha layer and the alpha backup keeps the surface's alpha") {
  RenderRig t(16, 16);
  const RECT all = {0, 0, 16, 16};

  SUBCASE("a half-transparent fill blends at half strength and leaves other pixels alone") {
    t.Target()->ClearRect(&all, 0xFF000000);  // opaque black
    const RECT rc = {4, 4, 8, 8};
    // Alpha 0x80 is about half of 255, so white over black gives a channel near 0x80. The checks
    // allow 0x7E to 0x81 for rounding, and the surface alpha must stay 0xFF.
    REQUIRE(t.Target()->FillSolidRect(&rc, 0x80FFFFFF) == S_OK);
    const DWORD inside = t.Pixel(5, 5);
    CHECK((inside >> 24) == 0xFFu);
    CHECK((inside & 0xFF) >= 0x7E);
    CHECK((inside & 0xFF) <= 0x81);
    // (3, 3) and (8, 8) are the pixels just outside {4, 4, 8, 8}.
    CHECK(t.Pixel(3, 3) == 0xFF000000u);
    CHECK(t.Pixel(8, 8) == 0xFF000000u);
  }
  SUBCASE("a translucent gradient shows at its alpha, an opaque one is drawn directly") {
    const RECT rc = {0, 0, 16, 4};
    // The surface starts clear, so a white gradient at 0x80 must leave an alpha of 0x7F or 0x80.
    REQUIRE(t.Target()->GradientFill(&rc, FALSE, 0xFFFFFFFF, 0xFFFFFFFF, 0x80) == S_OK);
    const DWORD half = t.Pixel(8, 1);
    CHECK((half >> 24) >= 0x7F);
    CHECK((half >> 24) <= 0x80);
    const RECT below = {0, 8, 16, 12};
    REQUIRE(t.Target()->GradientFill(&below, TRUE, 0xFF0000FF, 0xFF0000FF, 0xFF) == S_OK);
    // Only the colour bits are checked: 0xFF0000FF reads back as raw 0xFF0000 in the low 24 bits.
    CHECK((t.Pixel(8, 9) & 0x00FFFFFFu) == 0x00FF0000u);
  }
  SUBCASE("opaque text on a transparent surface is opaque where drawn, untouched elsewhere") {
    REQUIRE(t.Target()->TextOut(0, 0, L"W", -1) == S_OK);
    const int drawn = t.CountPixels([](DWORD p) { return p != 0; });
    CHECK(drawn > 0);
    // No pixel the text touched may be partly transparent.
    CHECK(t.CountPixels([](DWORD p) { return p != 0 && (p >> 24) != 0xFF; }) == 0);
  }
  SUBCASE("an empty text draws nothing; measuring draws nothing") {
    RECT rc = {0, 0, 16, 16};
    // A length of 0 draws nothing, even though the string holds a character.
    CHECK(t.Target()->DrawText(L"W", 0, &rc, 0) == S_OK);
    RECT calc = {0, 0, 0, 0};
    // With DT_CALCRECT, calc gets a width and nothing is drawn. The count below covers both calls.
    CHECK(t.Target()->DrawText(L"WW", 2, &calc, DT_CALCRECT | DT_SINGLELINE) == S_OK);
    CHECK(calc.right > 0);
    CHECK(t.CountPixels([](DWORD p) { return p != 0; }) == 0);
  }
  SUBCASE("solid ellipses and round rectangles fill in their colour with no outline") {
    IPen* pen = nullptr;
    // 0xFFFF0000 in 0xAABBGGRR order is blue, so any blue pixel would mean the fill used the
    // selected pen.
    REQUIRE(t.Target()->CreatePen(PS_SOLID, 0xFFFF0000, 1, &pen) == S_OK);  // blue: must not show
    // The target keeps its own reference, as the selection test shows, so the pen can be released
    // at once.
    t.Target()->SelectObject(pen, nullptr);
    pen->Release();
    const DWORD red = 0xFFFF0000u;  // raw pixel of 0xFF0000FF
    REQUIRE(t.Target()->FillSolidEllipse(&all, 0xFF0000FF) == S_OK);
    CHECK(t.Pixel(8, 8) == red);
    // (0, 8) is on the left edge at half height, where the ellipse spanning the whole surface
    // reaches.
    CHECK(t.Pixel(0, 8) == red);
    CHECK(t.Pixel(0, 0) == 0u);  // outside the ellipse
    t.Target()->ClearRect(&all, 0);
    REQUIRE(t.Target()->FillSolidRoundRect(&all, POINT{4, 4}, 0xFF0000FF) == S_OK);
    CHECK(t.Pixel(8, 8) == red);
    CHECK(t.Pixel(0, 8) == red);
    CHECK(t.Pixel(0, 0) == 0u);  // cut by the 8 x 8 corner ellipse
    // Only the fill colour and untouched zero appear: nothing is blended or outlined.
    CHECK(t.CountPixels([](DWORD p) { return p != 0 && p != 0xFFFF0000u; }) == 0);
  }
  SUBCASE("a rectangle outline changes colour only, its right and bottom edge included") {
    t.Target()->ClearRect(&all, 0x40000000);
    IPen* pen = nullptr;
    REQUIRE(t.Target()->CreatePen(PS_SOLID, 0xFF0000FF, 1, &pen) == S_OK);
    t.Target()->SelectObject(pen, nullptr);
    pen->Release();
    const RECT rc = {2, 2, 10, 10};
    REQUIRE(t.Target()->DrawRectangle(&rc) == S_OK);
    // The colour is replaced but the alpha stays the surface's 0x40.
    CHECK(t.Pixel(2, 2) == 0x40FF0000u);
    CHECK(t.Pixel(9, 9) == 0x40FF0000u);
    // No pixel anywhere, the outline included, has its alpha changed.
    CHECK(t.CountPixels([](DWORD p) { return (p >> 24) != 0x40; }) == 0);
  }
}

TEST_CASE("object selection hands out references and refuses what has no default") {
  RenderRig t(4, 4);
  // No reference is taken here. The pointer only serves to compare with what SelectObject gives
  // back.
  IRenderObj* defPen = t.Target()->GetCurrentObject(OT_PEN);
  IPen* pen = nullptr;
  REQUIRE(t.Target()->CreatePen(PS_SOLID, 0xFF00FF00, 2, &pen) == S_OK);
  CHECK(pen->GetRenderFactory() == t.Factory());
  IRenderObj* old = nullptr;
  REQUIRE(t.Target()->SelectObject(pen, &old) == S_OK);
  CHECK(old == defPen);
  // CreatePen gave one reference and the selection added one, so releasing leaves 1.
  CHECK(pen->Release() == 1);  // the target holds the other reference
  IRenderObj* back = nullptr;
  // The selected pen comes back through back, carrying the target's reference, so releasing it
  // drops the count to 0.
  REQUIRE(t.Target()->SelectDefaultObject(OT_PEN, &back) == S_OK);
  CHECK(back == static_cast<IRenderObj*>(pen));
  CHECK(back->Release() == 0);
  // This is the reference to the default pen that SelectObject handed out.
  old->Release();

  IRegion* rgn = nullptr;
  REQUIRE(t.Target()->CreateRegion(&rgn) == S_OK);
  CHECK(t.Target()->SelectObject(rgn, nullptr) == S_OK);
  // Selecting a region succeeds, yet no region becomes the current object.
  CHECK(t.Target()->GetCurrentObject(OT_RGN) == nullptr);
  rgn->Release();
  // The target answers E_NOINTERFACE even for IID_IUnknown.
  CHECK(t.Target()->QueryInterface(IID_IUnknown, nullptr) == E_NOINTERFACE);
  CHECK(t.Target()->Reserved59(nullptr, 0, 0) == E_NOTIMPL);
}

TEST_CASE("bitmaps draw 1:1, tiled, and as nine-patches") {
  RenderRig t(10, 10);
  IBitmap* src = nullptr;
  REQUIRE(t.Factory()->CreateBitmap(&src));
  // The 16 pixels are opaque, and the checks below find the same raw value on the target.
  std::vector<DWORD> px(16, 0xFF0000FFu);  // opaque blue
  REQUIRE(src->Init(4, 4, px.data()) == S_OK);
  const RECT dest = {0, 0, 10, 10};
  const RECT whole = {0, 0, 4, 4};

  SUBCASE("tiling fills the destination, clipped at its edges") {
    REQUIRE(t.Target()->DrawBitmapEx(&dest, src, &whole, EM_TILE, 0xFF) == S_OK);
    // Tiles start at columns and rows 0, 4 and 8. The last ones are cut to 2 pixels, and all 100
    // pixels are covered.
    CHECK(t.CountPixels([](DWORD p) { return p == 0xFF0000FFu; }) == 100);
  }
  SUBCASE("1:1 drawing copies no more than the bitmap holds") {
    REQUIRE(t.Target()->DrawBitmap(&dest, src, 0, 0, 0xFF) == S_OK);
    // The bitmap's 4 x 4 = 16 pixels are copied, and the rest of the 10 x 10 destination stays 0.
    CHECK(t.CountPixels([](DWORD p) { return p == 0xFF0000FFu; }) == 16);
  }
  SUBCASE("margins wider than the source draw nothing") {
    const RECT margins = {3, 0, 3, 0};
    // Left plus right margin is 3 + 3 = 6, more than the width of 4, so the result is S_FALSE and
    // nothing is drawn.
    CHECK(t.Target()->DrawBitmap9Patch(&dest, src, &whole, &margins, EM_STRETCH, 0xFF) == S_FALSE);
    CHECK(t.CountPixels([](DWORD p) { return p != 0; }) == 0);
    const RECT fit = {1, 1, 1, 1};
    // Margins of 1 + 1 = 2 fit in 4, and the stretched patches cover all 100 pixels.
    CHECK(t.Target()->DrawBitmap9Patch(&dest, src, &whole, &fit, EM_STRETCH, 0xFF) == S_OK);
    CHECK(t.CountPixels([](DWORD p) { return p == 0xFF0000FFu; }) == 100);
  }
  src->Release();
}

TEST_CASE("regions, fonts and bitmaps keep their own rules") {
  RenderRig t(2, 2);
  IRegion* a = nullptr;
  IRegion* b = nullptr;
  REQUIRE(t.Factory()->CreateRegion(&a));
  REQUIRE(t.Factory()->CreateRegion(&b));
  const RECT big = {0, 0, 10, 10};
  const RECT left = {0, 0, 5, 10};
  const RECT line = {0, 3, 10, 3};
  a->CombineRect(&big, RGN_COPY);
  CHECK(a->PtInRegion(9, 9));
  b->CombineRect(&left, RGN_OR);
  // This leaves big minus left, that is columns 5 to 9.
  a->CombineRgn(b, RGN_DIFF);
  CHECK_FALSE(a->PtInRegion(1, 1));
  CHECK(a->PtInRegion(6, 1));
  // RGN_COPY replaces a with b's shape outright.
  a->CombineRgn(b, RGN_COPY);
  CHECK(a->PtInRegion(1, 1));
  CHECK_FALSE(a->PtInRegion(6, 1));
  // In a 10 x 10 ellipse the corner falls outside and the centre inside.
  a->CombineEllipse(&big, RGN_COPY);
  CHECK_FALSE(a->PtInRegion(0, 0));
  CHECK(a->PtInRegion(5, 5));
  a->Clear();
  CHECK(a->IsEmpty());
  // Top and bottom are both 3, so the rectangle has no height and the region stays empty.
  b->CombineRect(&line, RGN_COPY);
  CHECK(b->IsEmpty());
  a->Release();
  b->Release();

  for (LONG weight : {600L, 700L, 800L}) {
    LOGFONTW lf{};
    lf.lfHeight = 12;
    lf.lfWeight = weight;
    IFont* font = nullptr;
    REQUIRE(t.Factory()->CreateFont(&font, lf));
    // Only a weight of exactly 700 counts as bold. Neither 600 nor 800 does.
    CHECK(font->IsBold() == (weight == 700 ? TRUE : FALSE));
    lf.lfHeight = 30;
    // Updating with a new height changes the size that TextSize reports, from 12 to 30.
    CHECK(font->UpdateFont(&lf));
    CHECK(font->TextSize() == 30);
    font->Release();
  }

  IBitmap* bmp = nullptr;
  REQUIRE(t.Factory()->CreateBitmap(&bmp));
  // A zero width fails with E_OUTOFMEMORY.
  CHECK(bmp->Init(0, 5, nullptr) == E_OUTOFMEMORY);
  CHECK(bmp->Init(0x10000, 0x10000, nullptr) == E_OUTOFMEMORY);  // width x height x 4 overflows
  // After the failed Init calls the bitmap has no pixel bits.
  CHECK(bmp->GetPixelBits() == nullptr);
  bmp->Release();
}

TEST_CASE("a surface made or resized without pixels is clear, whatever was drawn before") {
  RenderRig t(64, 48);
  // Answers false on the first nonzero pixel, and false when the bitmap has no bits.
  auto allClear = [](IBitmap* bitmap) {
    const auto* px = static_cast<const DWORD*>(bitmap->GetPixelBits());
    const size_t count = static_cast<size_t>(bitmap->Width()) * bitmap->Height();
    for (size_t i = 0; i < count; ++i) {
      if (px[i] != 0) return false;
    }
    return px != nullptr;
  };
  // Sizes of surfaces freed just before, so that any memory handed on would be found.
  for (const SIZE size : {SIZE{64, 48}, SIZE{300, 200}, SIZE{1280, 720}, SIZE{1024, 720}}) {
    IBitmap* used = nullptr;
    REQUIRE(t.Factory()->CreateBitmap(&used));
    REQUIRE(used->Init(size.cx, size.cy, nullptr) == S_OK);
    CHECK(allClear(used));
    auto* bytes = static_cast<BYTE*>(used->LockPixelBits());
    // Width x height x 4 bytes covers every byte of the 32-bit pixels.
    memset(bytes, 0xA5, static_cast<size_t>(size.cx) * size.cy * 4);
    used->Release();
    IBitmap* fresh = nullptr;
    REQUIRE(t.Factory()->CreateBitmap(&fresh));
    REQUIRE(fresh->Init(size.cx, size.cy, nullptr) == S_OK);
    // A bitmap made right after, at the same size, must still read all zero.
    CHECK(allClear(fresh));
    fresh->Release();
  }
  // The target's own surface, drawn on and then given another size.
  const RECT all = {0, 0, 64, 48};
  t.Target()->FillSolidRect(&all, 0xFF336699);
  // The width grows from 64 to 80 while the height shrinks from 48 to 40.
  REQUIRE(t.Target()->Resize(SIZE{80, 40}) == S_OK);
  IBitmap* surface = static_cast<IBitmap*>(t.Target()->GetCurrentObject(OT_BITMAP));
  REQUIRE(surface != nullptr);
  CHECK(surface->Width() == 80);
  // After the resize every pixel is zero, despite the fill before it.
  CHECK(allClear(surface));
}
