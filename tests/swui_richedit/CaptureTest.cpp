// A selection being made with the mouse ends when the edit loses the capture without the
// button's release: passing over the text afterwards selects nothing more. Hidden, an edit
// asks for the cursor again only where the mouse was over it.
#include <doctest/doctest.h>

#include <string>

#include "HostHarness.h"
#include "control/SRichEdit.h"

using namespace SWUI;

namespace {

CHARRANGE Selection(SWindow* edit) {
  CHARRANGE range = {0, 0};
  edit->SSendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  return range;
}

}  // namespace

TEST_CASE("a selection the mouse was making ends when the edit loses the capture") {
  HostHarness h(true);
  h.Open(L"<SWUI width='240' height='60'><root colorBkgnd='#ffffff'>"
         L"<edit name='e' pos='10,10,@220,@24' text='some words to select here'/>"
         L"</root></SWUI>");
  SWindow* edit = h.Find(L"e");
  const RECT rc = edit->GetWindowRect();
  const int y = (rc.top + rc.bottom) / 2;
  // Focused first, so that the press places the caret rather than selecting all.
  h.Click(POINT{rc.left + 4, y});
  h.MouseDown(POINT{rc.left + 4, y});
  h.MouseMove(POINT{rc.left + 60, y}, MK_LBUTTON);
  const CHARRANGE dragged = Selection(edit);
  REQUIRE(dragged.cpMax > dragged.cpMin);
  SendMessageW(h.Hwnd(), WM_CANCELMODE, 0, 0);  // a message box comes up
  h.Drain();
  CHECK(h.host->OnGetSwndCapture() == 0u);
  h.MouseMove(POINT{rc.right - 10, y});
  const CHARRANGE after = Selection(edit);
  CHECK(after.cpMin == dragged.cpMin);
  CHECK(after.cpMax == dragged.cpMax);
}

TEST_CASE("a page of edits hidden asks for the cursor again only for the edit under the mouse") {
  struct Case {
    const char* what;
    const wchar_t* under;  // what the mouse is over when the page goes
    int asked;             // WM_SETCURSOR posted to the host
  };
  const Case cases[] = {
      {"an edit of the page", L"e3", 1},
      {"the page beside its edits", L"gap", 0},
  };
  for (const Case& c : cases) {
    CAPTURE(std::string(c.what));
    HostHarness h(true);
    h.Open(L"<SWUI width='240' height='200'><root colorBkgnd='#ffffff'>"
           L"<window name='page' pos='0,0,-0,-0'>"
           L"<edit name='e1' pos='10,10,@100,@20'/><edit name='e2' pos='10,40,@100,@20'/>"
           L"<edit name='e3' pos='10,70,@100,@20'/><edit name='e4' pos='10,100,@100,@20'/>"
           L"<edit name='e5' pos='10,130,@100,@20'/><edit name='e6' pos='10,160,@100,@20'/>"
           L"<window name='gap' pos='130,10,@80,@80'/>"
           L"</window></root></SWUI>");
    h.MouseMove(h.CenterOf(c.under));
    h.Drain();
    h.Find(L"page")->SetVisible(FALSE);
    int asked = 0;
    MSG msg;
    while (PeekMessageW(&msg, h.Hwnd(), WM_SETCURSOR, WM_SETCURSOR, PM_REMOVE)) ++asked;
    CHECK(asked == c.asked);
  }
}
