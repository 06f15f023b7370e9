// Static text: one line, or lines broken at line feeds and at the rectangle's width; a layout's
// written backslash-n read as a line feed, a program's text shown whole; measuring; placing the
// block of lines vertically.
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "CtrlRig.h"
#include "core/STranslator.h"

using namespace SWUI;

namespace {

// Static text that logs the stretches it draws.
class LineLog : public SStatic {
 public:
  struct Line {
    std::wstring text;
    RECT rc;
  };
  std::vector<Line> lines;

 protected:
  // Records each stretch instead of drawing it. A negative cchText means the stretch runs from
  // iBegin to the terminating null, so both lengths give the same logged text. Nothing reaches the
  // render target, so the tests read layout only from the logged rectangles.
  void DrawLine(IRenderTarget*, LPCWSTR pszBuf, int iBegin, int cchText, LPRECT pRect,
                UINT) override {
    const std::wstring line =
        cchText < 0 ? std::wstring(pszBuf + iBegin) : std::wstring(pszBuf + iBegin, cchText);
    lines.push_back(Line{line, *pRect});
  }
};

// Measures with length -1 so the whole null-terminated string counts. The tests take cy of one
// character as the line height and cx as widths to build expected rectangles.
SIZE Measure(IRenderTarget* rt, const wchar_t* text) {
  SIZE size = {0, 0};
  rt->MeasureText(text, -1, &size);
  return size;
}

}  // namespace

TEST_CASE(
    "multi-line text breaks at LF and where the next character passes the edge, never at a "
    "backslash and an n the text holds") {
  CtrlRig rig;
  IRenderTarget* rt = rig.render.Target();
  // Expected lines stack lineH + 5 apart. The 5 is the gap that interHeight 0 removes in the
  // measuring test below.
  const int lineH = Measure(rt, L"A").cy;
  // A rectangle exactly two W wide holds two and no more, so "WWWWW" breaks as WW, WW, W.
  const int ww = Measure(rt, L"WW").cx;
  // multi is the multiLines attribute (0 or 1), width is the rectangle's width from left 10, and
  // lines are the stretches expected in order.
  struct Case {
    const wchar_t* text;
    int multi;
    int width;
    std::vector<std::wstring> lines;
  } cases[] = {
      {L"one\ntwo", 1, 500, {L"one", L"two"}},
      {L"C:\\users\\nobody", 1, 500, {L"C:\\users\\nobody"}},  // a path in a message
      {L"one\\ntwo", 0, 500, {L"one\\ntwo"}},
      {L"WWWWW", 1, ww, {L"WW", L"WW", L"W"}},
      {L"WW", 1, 1, {L"W", L"W"}},  // a line always takes one character
      {L"a\\", 1, 500, {L"a\\"}},   // a lone backslash at the end stays
  };
  for (const Case& c : cases) {
    CAPTURE(std::wstring(c.text));
    LineLog text;
    // multiLines is set before each draw; with 0 the whole text is drawn as one stretch, backslash
    // and n included.
    text.SetAttribute(SStringW(L"multiLines"), SStringW(c.multi ? L"1" : L"0"), TRUE);
    // The bottom at 400 leaves room for every case's lines, so no line is cut off by height.
    RECT rc = {10, 20, 10 + c.width, 400};
    text.DrawText(rt, c.text, -1, &rc, DT_LEFT);
    REQUIRE(text.lines.size() == c.lines.size());
    for (size_t i = 0; i < c.lines.size(); ++i) {
      CHECK(text.lines[i].text == c.lines[i]);
      // Placement is checked only for multi-line cases; a single line's rectangle is left to the
      // aligned draw.
      if (!c.multi) continue;
      // For example, the second line (i = 1) starts at 20 + lineH + 5 and ends lineH below that.
      const int top = 20 + static_cast<int>(i) * (lineH + 5);
      CHECK(text.lines[i].rc.top == top);
      CHECK(text.lines[i].rc.bottom == top + lineH);
      CHECK(text.lines[i].rc.left == 10);
    }
  }
}

TEST_CASE("a layout writes a line break as backslash-n: its texts, tips and translations read "
          "it as a line feed; a text the program sets keeps it as it is") {
  CtrlRig rig;
  // One message whose translation is written with a backslash and an n between "Saved" and "as".
  pugi::xml_document lang;
  REQUIRE(lang.load_string(
      L"<language name='t'><context name=''><message><source>Saved as %s.</source>"
      L"<translation>Saved\\nas %s.</translation></message></context></language>"));
  SAutoRefPtr<ITranslator> tr;
  tr.Attach(new STranslator());
  pugi::xml_node language = lang.child(L"language");
  REQUIRE(tr->Load(&language, STranslator::kLoadXmlNode));
  wchar_t buf[32] = {};
  // The buffer holds 32 wide characters; a positive return means a translation was found and
  // copied.
  REQUIRE(tr->tr(L"Saved as %s.", L"", buf, 32) > 0);
  CHECK(std::wstring(buf) == L"Saved\nas %s.");

  // The body text, the tip attribute and the text attribute are each written with backslash-n, and
  // all three come back with a real line feed.
  rig.Load(L"<root><text name='content' multiLines='1' tip='tip\\nline'>one\\ntwo</text>"
           L"<text name='attr' multiLines='1' text='three\\nfour'/></root>");
  CHECK(rig.Find(L"content")->GetWindowText() == L"one\ntwo");
  CHECK(rig.Find(L"content")->GetToolTipText() == L"tip\nline");
  CHECK(rig.Find(L"attr")->GetWindowText() == L"three\nfour");
  SWindow* message = rig.Find(L"attr");
  // Text set by the program keeps its backslashes: the "\n" in "\nobody" stays two characters.
  message->SetWindowText(L"C:\\users\\nobody\\config.ini");
  CHECK(message->GetWindowText() == L"C:\\users\\nobody\\config.ini");
  message->SetToolTipText(L"C:\\new");
  CHECK(message->GetToolTipText() == L"C:\\new");
}

TEST_CASE("measuring multi-line text: the widest line's end and the last line's bottom") {
  CtrlRig rig;
  IRenderTarget* rt = rig.render.Target();
  LineLog text;
  text.SetAttribute(SStringW(L"multiLines"), SStringW(L"1"), TRUE);
  RECT rc = {10, 20, 300, 300};
  // DT_CALCRECT only grows rc to fit: no stretch is logged, and right and bottom report the text's
  // extent.
  text.DrawText(rt, L"one\ntwo", -1, &rc, DT_LEFT | DT_CALCRECT);
  CHECK(text.lines.empty());  // nothing drawn
  const int lineH = Measure(rt, L"A").cy;
  // With two lines and the default gap: 20 + lineH + 5 + lineH.
  CHECK(rc.bottom == 20 + 2 * lineH + 5);
  const int widest = std::max(Measure(rt, L"one").cx, Measure(rt, L"two").cx);
  CHECK(rc.right == 10 + widest);

  // interHeight 0 drops the gap, so three lines measure exactly 3 * lineH from the top at 0.
  text.SetAttribute(SStringW(L"interHeight"), SStringW(L"0"), TRUE);
  rc = RECT{0, 0, 300, 300};
  text.DrawText(rt, L"a\nb\nc", -1, &rc, DT_CALCRECT);
  CHECK(rc.bottom == 3 * lineH);
}

TEST_CASE(
    "a vertically centred or bottom-aligned block of lines lands in the middle or at the bottom") {
  CtrlRig rig;
  IRenderTarget* rt = rig.render.Target();
  const int lineH = Measure(rt, L"A").cy;
  // The block is two lines plus one gap; the rectangle is 200 high (100..300).
  const int block = 2 * lineH + 5;
  for (UINT format : {UINT(DT_VCENTER), UINT(DT_BOTTOM), UINT(DT_TOP)}) {
    CAPTURE(format);
    LineLog text;
    text.SetAttribute(SStringW(L"multiLines"), SStringW(L"1"), TRUE);
    RECT rc = {0, 100, 300, 300};
    text.DrawText(rt, L"one\ntwo", -1, &rc, format);
    REQUIRE(text.lines.size() == 2u);
    // Centred puts the block's top at 100 plus half the spare height, bottom-aligned puts it at
    // 300 - block, and top-aligned leaves it at 100.
    const int expected = format == DT_VCENTER  ? 100 + (200 - block) / 2
                         : format == DT_BOTTOM ? 300 - block
                                               : 100;
    CHECK(text.lines[0].rc.top == expected);
    CHECK(text.lines[1].rc.bottom == expected + block);
  }
}

TEST_CASE("static text lets the mouse through to what lies below") {
  CtrlRig rig;
  rig.Load(
      L"<root><window name='under' pos='0,0,100,100'><text pos='0,0,100,100'>hi</text>"
      L"</window></root>");
  // The hit at (50,50) falls on the text, yet the lookup returns the window beneath it.
  CHECK(rig.root->SwndFromPoint(POINT{50, 50}, FALSE) == rig.Find(L"under")->GetSwnd());
}
