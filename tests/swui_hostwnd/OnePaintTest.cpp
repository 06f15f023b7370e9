// One paint per change: what one input or one call changes (a wheel notch, a thumb dragged, a
// header caption resized with the list under it, a list box's hover or selection) is painted
// and pushed once, never a half-done state first; what the program sets (rows filled one by
// one, a selection, a bar's position) is asked for and painted with the rest (a page built with
// combo boxes paints nothing half-built). And what a change asks for shows: a scroll bar's
// position set with no redraw, an attribute a class takes itself.
#include <doctest/doctest.h>

#include <functional>
#include <string>

#include "ElementRig.h"
#include "HostHarness.h"
#include "TreePixels.h"
#include "base/SXmlMark.h"
#include "control/EventScroll.h"
#include "control/SComboBox.h"
#include "control/SListBox.h"
#include "control/SListCtrl.h"
#include "control/SScrollBar.h"
#include "control/SScrollView.h"

using namespace SWUI;

namespace {

// Lies under everything else and holds it: as a test class it is never held in the cached
// background, and with children it is never a kept leaf, so every paint draws it once.
class PaintTally : public SWindow {
  SWUI_CLASS_NAME(SWindow, L"tally")

 public:
  int paints = 0;

 protected:
  LRESULT OnCount(UINT, WPARAM, LPARAM) {
    ++paints;
    SetMsgHandled(FALSE);
    return 0;
  }

  SWND_BEGIN_MSG_MAP()
  SWND_MESSAGE_HANDLER(WM_PAINT, OnCount)
  SWND_END_MSG_MAP(SWindow)
};

// A scroll view with content to scroll, a list box under hot tracking and one without, a list
// control with two columns, a scroll bar and an edit.
const wchar_t kLayout[] =
    L"<SWUI width='420' height='300' sendWheel2Hover='1'><root colorBkgnd='#ffffff'>"
    L" <tally name='tally' pos='0,0,-0,-0'>"
    L"  <scrollview name='sv' pos='4,4,@150,@120' viewSize='130,600' colorBkgnd='#f0f0f0'>"
    L"   <window pos='10,10,@100,@560' colorBkgnd='#a0c0e0'/>"
    L"   <window pos='20,40,@50,@20' colorBkgnd='#802020'/>"
    L"  </scrollview>"
    L"  <listbox name='hot' pos='160,4,@100,@80' hotTrack='1' itemHeight='16'"
    L"   colorItemHotBkgnd='#c0e0c0' colorItemSelBkgnd='#3060c0'>"
    L"   <items><item text='one'/><item text='two'/><item text='three'/></items>"
    L"  </listbox>"
    L"  <listbox name='sel' pos='160,90,@100,@60' itemHeight='16' colorItemSelBkgnd='#3060c0'"
    L"   colorSelText='#ffffff'>"
    L"   <items><item text='one'/><item text='two'/><item text='three'/></items>"
    L"  </listbox>"
    L"  <listctrl name='lc' pos='4,130,@250,@120' itemHeight='16' colorBkgnd='#ffffff'>"
    L"   <header name='hd' itemSwapEnable='0'/>"
    L"  </listctrl>"
    L"  <scrollbar name='bar' pos='270,4,@16,@200' min='0' max='99' page='10' value='0'/>"
    L"  <edit name='edit' pos='300,220,@100,@24'/>"
    L" </tally>"
    L"</root></SWUI>";

struct Rig : HostHarness {
  Rig() : HostHarness(true) {
    app.TplRegisterFactory<PaintTally>();
    Open(kLayout);
    auto* list = Find<SListCtrl>(L"lc");
    list->InsertColumn(0, L"A", 80);
    list->InsertColumn(1, L"B", 80);
    for (int i = 0; i < 4; ++i) list->InsertItem(i, (L"r" + std::to_wstring(i)).c_str());
    tally = Find<PaintTally>(L"tally");
    Settle();
  }

  // Full repaints until the cached background is drawn and every leaf kept what it drew, and
  // the count starts anew.
  void Settle() {
    Drain();
    for (int i = 0; i < 3; ++i) RepaintAll();
    tally->paints = 0;
  }
  // The scroll bar moves the scroll view's content as its owner would: its position, five
  // pixels a step, at every scroll it announces.
  void ScrollViewWithBar() {
    auto* bar = Find<SScrollBar>(L"bar");
    auto* view = Find<SScrollView>(L"sv");
    bar->SubscribeEvent(EventScroll::EventID, FnSlot([bar, view](EventArgs* e) {
                          auto* scroll = static_cast<EventScroll*>(e);
                          int pos = scroll->nPos;
                          if (scroll->nSbCode == SB_LINEDOWN) pos = bar->SetPos(pos + 1);
                          view->SetViewOrigin(POINT{0, pos * 5});
                          return true;
                        }));
  }
  bool Shows(const std::string& what) {
    return TreePixels::ShowsWhatIsDrawn(host->GetMemRenderTarget(), Root(), what, L"");
  }

  PaintTally* tally = nullptr;
};

}  // namespace

TEST_CASE("one change, one paint: the bar and the content it scrolls, a header and its list, "
          "a list box's two rows") {
  struct Case {
    const char* what;
    std::function<void(Rig&)> before;  // brings the rig to where the change starts
    std::function<void(Rig&)> change;
  };
  const Case cases[] = {
      {"a wheel notch over a scroll view", nullptr,
       [](Rig& r) {
         r.Wheel(POINT{60, 60}, -WHEEL_DELTA);
         CHECK(r.Find<SScrollView>(L"sv")->GetViewOrigin().y > 0);
       }},
      {"a scroll view's thumb dragged",
       [](Rig& r) {
         const RECT rc = r.Find<SScrollView>(L"sv")->GetSbPartRect(TRUE, SB_THUMBTRACK);
         const POINT thumb = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
         r.MouseMove(thumb);
         r.MouseDown(thumb);
       },
       [](Rig& r) {
         const RECT rc = r.Find<SScrollView>(L"sv")->GetSbPartRect(TRUE, SB_THUMBTRACK);
         r.MouseMove(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 + 30}, MK_LBUTTON);
         CHECK(r.Find<SScrollView>(L"sv")->GetViewOrigin().y > 0);
       }},
      {"a header caption resized, the list's columns following",
       [](Rig& r) {
         const RECT hd = r.RectOf(L"hd");
         const POINT divider = {hd.left + 79, (hd.top + hd.bottom) / 2};
         r.MouseMove(divider);
         r.MouseDown(divider);
       },
       [](Rig& r) {
         const RECT hd = r.RectOf(L"hd");
         r.MouseMove(POINT{hd.left + 110, (hd.top + hd.bottom) / 2}, MK_LBUTTON);
       }},
      {"a list box's hover from row to row",
       [](Rig& r) {
         const RECT rc = r.RectOf(L"hot");
         r.MouseMove(POINT{rc.left + 10, rc.top + 8});
       },
       [](Rig& r) {
         const RECT rc = r.RectOf(L"hot");
         r.MouseMove(POINT{rc.left + 10, rc.top + 24});
       }},
      {"a list box's selection moved by a press",
       [](Rig& r) {
         r.Find<SListBox>(L"sel")->SetCurSel(0);
         // The third row, above where the list control covers the box.
         const RECT rc = r.RectOf(L"sel");
         r.MouseMove(POINT{rc.left + 10, rc.top + 35});
       },
       [](Rig& r) {
         const RECT rc = r.RectOf(L"sel");
         r.MouseDown(POINT{rc.left + 10, rc.top + 35});
         CHECK(r.Find<SListBox>(L"sel")->GetCurSel() == 2);
       }},
      {"a stand-alone bar's thumb dragged, its owner scrolling a view in answer",
       [](Rig& r) {
         r.ScrollViewWithBar();
         const RECT rc = r.Find<SScrollBar>(L"bar")->GetPartRect(SB_THUMBTRACK);
         const POINT thumb = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
         r.MouseMove(thumb);
         r.MouseDown(thumb);
       },
       [](Rig& r) {
         const RECT rc = r.Find<SScrollBar>(L"bar")->GetPartRect(SB_THUMBTRACK);
         r.MouseMove(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 + 40}, MK_LBUTTON);
         CHECK(r.Find<SScrollView>(L"sv")->GetViewOrigin().y > 0);
       }},
      {"a stand-alone bar's arrow pressed, its owner scrolling a view in answer",
       [](Rig& r) { r.ScrollViewWithBar(); },
       [](Rig& r) {
         const RECT rc = r.Find<SScrollBar>(L"bar")->GetPartRect(SB_LINEDOWN);
         const POINT arrow = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
         r.MouseMove(arrow);
         r.Drain();
         r.Paint();
         r.tally->paints = 0;
         r.MouseDown(arrow);
         CHECK(r.Find<SScrollView>(L"sv")->GetViewOrigin().y > 0);
       }},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    Rig r;
    if (c.before) {
      c.before(r);
      r.Drain();
      r.Paint();
      r.tally->paints = 0;
    }
    c.change(r);
    CHECK(r.tally->paints == 1);
    // That one paint showed the whole change.
    r.Shows(what);
  }
}

TEST_CASE("what the program sets is asked for, and painted with the rest in one paint: rows "
          "filled cell by cell, a list box's selection, a bar's position") {
  struct Case {
    const char* what;
    std::function<void(Rig&)> change;
  };
  const Case cases[] = {
      {"rows filled cell by cell",
       [](Rig& r) {
         auto* list = r.Find<SListCtrl>(L"lc");
         for (int row = 0; row < 4; ++row) {
           for (int col = 0; col < 2; ++col) {
             std::wstring text = L"c" + std::to_wstring(row * 2 + col);
             ListCellInfo cell;
             cell.mask = SLVIF_TEXT;
             cell.strText = &text[0];
             cell.cchTextMax = -1;
             CHECK(list->SetSubItem(row, col, &cell));
           }
         }
       }},
      {"a list box's selection set twice",
       [](Rig& r) {
         CHECK(r.Find<SListBox>(L"sel")->SetCurSel(0));
         CHECK(r.Find<SListBox>(L"sel")->SetCurSel(2));
       }},
      {"a scroll bar's position set twice",
       [](Rig& r) {
         CHECK(r.Find<SScrollBar>(L"bar")->SetPos(40) == 40);
         CHECK(r.Find<SScrollBar>(L"bar")->SetPos(80) == 80);
       }},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    Rig r;
    c.change(r);
    CHECK(r.tally->paints == 0);
    r.Drain();
    r.Paint();
    CHECK(r.tally->paints == 1);
    r.Shows(what);
  }
}

TEST_CASE("a setter only asks: a list box's selection set, and a combo box built with a "
          "selection while the window shows, paint nothing until the host paints them") {
  Rig r;
  r.Find<SListBox>(L"sel")->SetCurSel(2);
  CHECK(r.tally->paints == 0);
  r.Drain();
  r.Paint();
  r.tally->paints = 0;
  // As a page is built when first shown, after the tab's own change asked for its area: a
  // combo box selects its item as it is made, and the window must not be painted with the
  // rest of the page still missing.
  r.Find(L"sv")->Invalidate();
  pugi::xml_document page;
  REQUIRE(page.load_string(
      L"<page><combobox name='combo' pos='300,4,@100,@24' curSel='1' animateTime='0'>"
      L"<items><item text='one'/><item text='two'/></items></combobox>"
      L"<window name='after' pos='300,40,@100,@24' colorBkgnd='#20a020'/></page>"));
  r.tally->CreateChildren(page.first_child());
  r.tally->RequestRelayout(r.tally, TRUE);
  SXmlMark::ClearMarks(page);
  CHECK(r.tally->paints == 0);
  CHECK(r.Find<SComboBox>(L"combo")->GetCurSel() == 1);
  r.Drain();
  r.Paint();
  CHECK(r.tally->paints == 1);
  r.Shows("a selection set, a combo box built");
  // A wheel notch over the combo box steps its selection, shown in one paint.
  r.tally->paints = 0;
  r.Wheel(r.CenterOf(L"combo"), WHEEL_DELTA);
  CHECK(r.Find<SComboBox>(L"combo")->GetCurSel() == 0);
  CHECK(r.tally->paints == 1);
  r.Shows("a wheel notch over a combo box");
}

TEST_CASE("what a change asks for shows: a bar's position set with no redraw, an attribute a "
          "class takes itself") {
  struct Case {
    const char* what;
    std::function<void(Rig&)> change;
  };
  const Case cases[] = {
      {"a scroll bar's position set with the redraw flag off",
       [](Rig& r) {
         SCROLLINFO si = {};
         si.cbSize = sizeof(si);
         si.fMask = SIF_POS;
         si.nPos = 80;
         r.Find(L"bar")->SSendMessage(SBM_SETSCROLLINFO, FALSE, reinterpret_cast<LPARAM>(&si));
       }},
      {"an edit's cue text",
       [](Rig& r) {
         r.Find(L"edit")->SetAttribute(SStringW(L"cueText"), SStringW(L"type"), FALSE);
       }},
      {"an edit's cue colour, the cue shown",
       [](Rig& r) {
         r.Find(L"edit")->SetAttribute(SStringW(L"cueText"), SStringW(L"type"), FALSE);
         r.Settle();
         r.Find(L"edit")->SetAttribute(SStringW(L"cueColor"), SStringW(L"#ff0000"), FALSE);
       }},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    Rig r;
    c.change(r);
    r.Drain();
    r.Paint();
    if (!r.Shows(what + ", the paint of what was invalidated")) continue;
    r.RepaintAll();
    r.Shows(what + ", a full repaint");
  }
}
