// A selection being made with the mouse ends when the edit loses the capture without the
// button's release: passing over the text afterwards selects nothing more.
#include <doctest/doctest.h>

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
