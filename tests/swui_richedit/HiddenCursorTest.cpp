// An edit hidden under the cursor has the host find the cursor again (the text services' I-beam
// over what is no longer there); edits made on a page not shown yet, or hidden with their page
// while the cursor is elsewhere, ask for nothing: each request is a hit test that runs ahead of
// the page's paint.
#include <doctest/doctest.h>

#include <pugixml.hpp>
#include <vector>

#include "HostHarness.h"
#include "base/SXmlMark.h"
#include "control/SRichEdit.h"

using namespace SWUI;

namespace {

const wchar_t kLayout[] =
    L"<SWUI width='300' height='120'><root colorBkgnd='#ffffff'>"
    L" <window name='page' pos='0,0,@200,-0'>"
    L"  <edit name='a' pos='10,10,@180,@24' text='one'/>"
    L"  <edit name='b' pos='10,40,@180,@24' text='two'/>"
    L"  <edit name='c' pos='10,70,@180,@24' text='three'/>"
    L" </window>"
    L" <window name='later' pos='200,0,-0,-0' visible='0'/>"
    L"</root></SWUI>";

// How many cursor requests the host's queue holds (they stay queued, behind the rest).
int CursorRequests(HWND host) {
  std::vector<MSG> taken;
  MSG msg;
  while (PeekMessageW(&msg, host, WM_SETCURSOR, WM_SETCURSOR, PM_REMOVE)) taken.push_back(msg);
  for (const MSG& m : taken) PostMessageW(m.hwnd, m.message, m.wParam, m.lParam);
  return static_cast<int>(taken.size());
}

}  // namespace

TEST_CASE("an edit hidden under the cursor has the cursor found again; edits built or hidden "
          "away from it ask nothing") {
  HostHarness h(true);
  h.Open(kLayout);
  const HWND host = h.Hwnd();
  SWindow* page = h.Find(L"page");

  SUBCASE("edits built on a page not shown yet") {
    pugi::xml_document doc;
    REQUIRE(doc.load_string(L"<page><edit pos='0,0,@80,@24'/><edit pos='0,30,@80,@24'/>"
                            L"<edit pos='0,60,@80,@24'/></page>"));
    h.MouseMove(POINT{250, 60});
    SWindow* later = h.Find(L"later");
    later->CreateChildren(doc.first_child());
    later->RequestRelayout(later, TRUE);
    SXmlMark::ClearMarks(doc);
    CHECK(CursorRequests(host) == 0);
  }

  SUBCASE("a page of edits hidden while the cursor lies beside them") {
    h.MouseMove(POINT{250, 60});
    page->SetVisible(FALSE, TRUE);
    CHECK(CursorRequests(host) == 0);
  }

  SUBCASE("a page of edits hidden while the cursor lies over one: the I-beam goes") {
    h.MouseMove(h.CenterOf(L"b"));
    SendMessageW(host, WM_SETCURSOR, reinterpret_cast<WPARAM>(host),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    REQUIRE(GetCursor() == LoadCursorW(nullptr, IDC_IBEAM));
    page->SetVisible(FALSE, TRUE);
    CHECK(CursorRequests(host) == 1);
    h.Drain();
    CHECK(GetCursor() == LoadCursorW(nullptr, IDC_ARROW));
  }
}
