// Modal dialogs, message boxes and drop-down windows, driven from inside their loops.
#include <doctest/doctest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "HostHarness.h"
#include "ModalDriver.h"
#include "TestElements.h"
#include "control/SIconWnd.h"
#include "control/STabCtrl.h"
#include "core/SDefMsgLoopFactory.h"
#include "core/SDropDownWnd.h"
#include "core/SHostDialog.h"
#include "core/SMessageBoxImpl.h"
#include "core/SMsgTemplate.h"

using namespace SWUI;

namespace {

// A dialog built from layout text when WM_INITDIALOG arrives; onInit runs after that.
class TestDialog : public SHostDialog {
 public:
  // REQUIRE fails the test here, at construction, if the layout text does not parse, before any
  // dialog window exists.
  explicit TestDialog(const wchar_t* layout) { REQUIRE(doc.load_string(layout)); }

  // Only WM_INITDIALOG for map 0 and this dialog's own window is taken over. The elements are
  // built from doc, then onInit runs, and TRUE is returned so the base class never sees the
  // message. Every other message goes on to SHostDialog, after WM_SHOWWINDOW is noted.
  BOOL ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,
                            DWORD mapId) override {
    if (mapId == 0 && hWnd == m_hWnd && msg == WM_INITDIALOG) {
      InitFromXml(doc.child(L"SWUI"), 0, 0);
      if (onInit) onInit(*this);
      // FALSE is the result for WM_INITDIALOG whether or not onInit moved the focus.
      lResult = FALSE;
      return TRUE;
    }
    // A nonzero wParam means the window is being shown. The first test uses this flag to tell that
    // a dialog ended during WM_INITDIALOG was never shown.
    if (msg == WM_SHOWWINDOW && wParam) shown = true;
    return SHostDialog::ProcessWindowMessage(hWnd, msg, wParam, lParam, lResult, mapId);
  }

  // Looks the name up below the root. Click dereferences the result, so the name must exist in the
  // layout.
  SWindow* Find(LPCWSTR name) const { return GetRoot()->FindChildByName(name); }
  // A click on an element, posted to the dialog.
  void Click(LPCWSTR name) {
    // The point is the centre of the element's rectangle. For 'ok' in kDialog, read as origin
    // 10,80 and size 60,30, the rectangle is 10,80 to 70,110 and the point is 40,95.
    const RECT rc = Find(name)->GetWindowRect();
    const LPARAM pt = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    ::PostMessageW(m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, pt);
    ::PostMessageW(m_hWnd, WM_LBUTTONUP, 0, pt);
  }

  // Holds the parsed layout for as long as the dialog, since WM_INITDIALOG reads it only once the
  // window exists.
  pugi::xml_document doc;
  // Optional. When set, it runs after the elements are built, so it can find them by name, focus
  // them or end the dialog.
  std::function<void(TestDialog&)> onInit;
  bool shown = false;
};

// The ids 1 and 2 are IDOK and IDCANCEL, so a click on either ends a dialog with that standard
// code.
const wchar_t kDialog[] =
    L"<SWUI width='200' height='120'><root colorBkgnd='#ffffff'>"
    L" <window name='ok' id='1' pos='10,80,@60,@30'/>"
    L" <window name='cancel' id='2' pos='80,80,@60,@30'/>"
    L"</root></SWUI>";

// The pixels of an icon drawn at 32 x 32, to tell icons apart.
std::vector<DWORD> IconPixels(HICON icon) {
  BITMAPINFO bmi = {};
  bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
  bmi.bmiHeader.biWidth = 32;
  // A negative height makes the DIB top-down, so row 0 is the top of the icon.
  bmi.bmiHeader.biHeight = -32;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bmp = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bmp);
  DrawIconEx(dc, 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL);
  // Drawing must be finished before the section's memory is read.
  GdiFlush();
  // The 32 * 32 pixels are copied out before the bitmap is deleted, because bits points into the
  // DIB section's own memory.
  std::vector<DWORD> px(static_cast<DWORD*>(bits), static_cast<DWORD*>(bits) + 32 * 32);
  // The old object is selected back first, so the bitmap is no longer selected when it is deleted.
  SelectObject(dc, old);
  DeleteObject(bmp);
  DeleteDC(dc);
  return px;
}

}  // namespace

TEST_CASE(
    "EndDialog while WM_INITDIALOG is handled: the code comes back, nothing shows, the owner is "
    "enabled again") {
  HostHarness h;
  h.Open(L"<SWUI width='50' height='50'><root/></SWUI>");
  TestDialog dlg(kDialog);
  dlg.onInit = [](TestDialog& d) { d.EndDialog(5); };
  ModalDriver guard({});
  // DoModal gives back the code passed to EndDialog inside WM_INITDIALOG, although the loop never
  // ran a step.
  CHECK(dlg.DoModal(h.Hwnd()) == 5);
  CHECK_FALSE(dlg.shown);
  CHECK(IsWindowEnabled(h.Hwnd()));
  // The window is gone once DoModal returns, so the handle is cleared.
  CHECK(dlg.m_hWnd == nullptr);
  CHECK_FALSE(guard.TimedOut());
}

TEST_CASE(
    "a running dialog disables its owner; keys, the close box and its buttons end it with their "
    "ids") {
  HostHarness h;
  h.Open(L"<SWUI width='50' height='50'><root/></SWUI>");
  struct Case {
    const char* what;
    std::function<void(TestDialog&)> act;
    INT_PTR code;
  };
  // Each action runs inside the dialog's loop. Return maps to IDOK, and Escape and WM_CLOSE map to
  // IDCANCEL. Clicks give the element's id. A second EndDialog does not replace the first code, so
  // 3 comes back, not 4.
  const Case cases[] = {
      {"Escape", [](TestDialog& d) { PostMessageW(d.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0); }, IDCANCEL},
      {"Return", [](TestDialog& d) { PostMessageW(d.m_hWnd, WM_KEYDOWN, VK_RETURN, 0); }, IDOK},
      {"WM_CLOSE", [](TestDialog& d) { PostMessageW(d.m_hWnd, WM_CLOSE, 0, 0); }, IDCANCEL},
      {"click id 1", [](TestDialog& d) { d.Click(L"ok"); }, IDOK},
      {"click id 2", [](TestDialog& d) { d.Click(L"cancel"); }, IDCANCEL},
      {"EndDialog twice",
       [](TestDialog& d) {
         d.EndDialog(3);
         d.EndDialog(4);
       },
       3},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    TestDialog dlg(kDialog);
    bool ownerDisabled = false;
    // The steps run while DoModal's loop is live. After 3000 the last lambda ends the dialog with
    // -1, so a stuck case returns a code that matches no expected value instead of hanging.
    ModalDriver drive({[&] {
                        // The owner's state must be read inside the loop, because DoModal enables
                        // it again before returning.
                        ownerDisabled = !IsWindowEnabled(h.Hwnd());
                        CHECK(IsWindowVisible(dlg.m_hWnd));
                        c.act(dlg);
                      }},
                      3000, [&] { dlg.EndDialog(-1); });
    CHECK(dlg.DoModal(h.Hwnd()) == c.code);
    CHECK(ownerDisabled);
    CHECK(IsWindowEnabled(h.Hwnd()));
    CHECK_FALSE(drive.TimedOut());
  }
}

TEST_CASE("a dialog opens with its first Tab stop focused, where what is typed goes, unless "
          "WM_INITDIALOG focused another; with no stop, with nothing") {
  HostHarness h;
  // Registering KeyTakerWnd lets the 'keytaker' tag in the layouts below make elements that record
  // the messages they receive.
  h.app.TplRegisterFactory<KeyTakerWnd>();
  h.Open(L"<SWUI width='50' height='50'><root/></SWUI>");
  const wchar_t kFields[] =
      L"<SWUI width='200' height='120'><root>"
      L" <caption pos='0,0,-0,24'><imgbtn name='close' id='2' pos='-22,2,@20,@20'/></caption>"
      L" <keytaker name='first' focusable='1' pos='10,30,@60,@20'/>"
      L" <keytaker name='second' focusable='1' pos='10,60,@60,@20'/>"
      L"</root></SWUI>";
  const wchar_t kNoStop[] =
      L"<SWUI width='200' height='120'><root>"
      L" <caption pos='0,0,-0,24'><imgbtn name='close' id='2' pos='-22,2,@20,@20'/></caption>"
      L" <window name='text' pos='10,30,@60,@20'/>"
      L"</root></SWUI>";
  struct Case {
    const char* what;
    const wchar_t* layout;
    const wchar_t* chosen;   // focused by WM_INITDIALOG's handling, or null
    const wchar_t* focused;  // once shown, or null for none
  };
  const Case cases[] = {{"the first stop", kFields, nullptr, L"first"},
                        {"chosen at initialisation", kFields, L"second", L"second"},
                        {"no stop", kNoStop, nullptr, nullptr}};
  for (const Case& c : cases) {
    CAPTURE(c.what);
    TestDialog dlg(c.layout);
    // A focus set while WM_INITDIALOG is handled must survive the dialog being shown.
    if (c.chosen != nullptr) dlg.onInit = [&](TestDialog& d) { d.Find(c.chosen)->SetFocus(); };
    std::wstring focused = L"(none)";
    std::vector<UINT> keys;
    // The first step reads the focus and types a character. The second step, which runs after that
    // character has been handled, copies what the expected element received and then ends the
    // dialog.
    ModalDriver drive({[&] {
                         // GetSwndFromHandle yields null when no element has the focus, and
                         // focused then keeps "(none)".
                         if (SWindow* wnd = SWindow::GetSwndFromHandle(dlg.GetFocus())) {
                           focused = wnd->GetName();
                         }
                         PostMessageW(dlg.m_hWnd, WM_CHAR, L'x', 1);
                       },
                       [&] {
                         if (c.focused != nullptr) {
                           keys = static_cast<KeyTakerWnd*>(dlg.Find(c.focused))->keys;
                         }
                         dlg.EndDialog(1);
                       }},
                      3000, [&] { dlg.EndDialog(-1); });
    CHECK(dlg.DoModal(h.Hwnd()) == 1);
    CHECK_FALSE(drive.TimedOut());
    CHECK(focused == (c.focused != nullptr ? c.focused : L"(none)"));
    // Exactly one WM_CHAR means the typed character reached the focused element and nothing else
    // was recorded there.
    if (c.focused != nullptr) CHECK(keys == std::vector<UINT>{WM_CHAR});
  }
}

TEST_CASE("Escape and Return pass over a disabled or hidden button") {
  HostHarness h;
  // 'ok' is hidden and 'cancel' disabled, so neither key may end the dialog. Only the third step's
  // code 9 can come back; 1 or 2 would mean a key pressed a button anyway.
  TestDialog dlg(
      L"<SWUI width='200' height='120'><root>"
      L" <window name='ok' id='1' pos='10,80,@60,@30' visible='0'/>"
      L" <window name='cancel' id='2' pos='80,80,@60,@30' enable='0'/>"
      L"</root></SWUI>");
  ModalDriver drive(
      {[&] { PostMessageW(dlg.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0); },
       [&] { PostMessageW(dlg.m_hWnd, WM_KEYDOWN, VK_RETURN, 0); }, [&] { dlg.EndDialog(9); }},
      3000, [&] { dlg.EndDialog(-1); });
  CHECK(dlg.DoModal(nullptr) == 9);
}

TEST_CASE("a WM_QUIT that ends a dialog's loop is posted again for the loop outside") {
  HostHarness h;
  TestDialog dlg(kDialog);
  // The quit message ends the dialog's loop before any code is set.
  ModalDriver drive({[] { PostQuitMessage(42); }}, 3000, [&] { dlg.EndDialog(-1); });
  // kRunning from DoModal means the loop ended without EndDialog.
  CHECK(dlg.DoModal(nullptr) == SHostDialog::kRunning);
  MSG msg;
  // The WM_QUIT is found in the thread's queue again with its exit code 42, for the loop outside
  // the dialog to see.
  REQUIRE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  CHECK(msg.wParam == 42u);
  CHECK_FALSE(IsWindow(dlg.m_hWnd));
}

namespace {

// A loop factory that counts the loops given back to it.
class CountingLoops : public SDefMsgLoopFactory {
 public:
  // Counts each loop, then passes it on to the base class so it is still freed.
  void DestroyMsgLoop(SMessageLoop* loop) override {
    ++givenBack;
    SDefMsgLoopFactory::DestroyMsgLoop(loop);
  }
  int givenBack = 0;
};

}  // namespace

TEST_CASE("a dialog's loop goes back to the factory that made it, whatever the application's "
          "factory is by then") {
  HostHarness h;
  SAutoRefPtr<CountingLoops> first;
  // Attach takes the new object without adding a reference, so the smart pointer holds the only
  // one.
  first.Attach(new CountingLoops());
  REQUIRE(h.app.SetMsgLoopFactory(first));
  SAutoRefPtr<CountingLoops> second;
  second.Attach(new CountingLoops());
  {
    TestDialog dlg(kDialog);
    REQUIRE(h.app.SetMsgLoopFactory(second));  // the application's loop goes back to first
    CHECK(first->givenBack == 1);
  }
  // The dialog's loop, made while first was the factory, goes back to first when the dialog is
  // destroyed, and second receives none.
  CHECK(first->givenBack == 2);
  CHECK(second->givenBack == 0);
}

namespace {

// The framework's own message box template, loaded from the program's resources by the
// harness (SYS_XML_MSGBOX).
struct MsgBoxRig : HostHarness {
  // The constructor fails the test unless a message box template is loaded. The destructor clears
  // it, so tests after this one start without a template.
  MsgBoxRig() : HostHarness(true) { REQUIRE(GetMsgTemplate()); }
  ~MsgBoxRig() { ClearMsgTemplate(); }
};

// The box's element of a name inside the current button page.
SWindow* Shown(SMessageBoxImpl& box, LPCWSTR name) {
  // btnSwitch holds one page per button set, and its current selection is the page shown. A null
  // result means the shown page has no element of that name, which the tests use to check that a
  // button is absent.
  auto* pages = box.GetRoot()->FindChildByName2<STabCtrl>(L"btnSwitch");
  REQUIRE(pages != nullptr);
  SWindow* page = pages->GetItem(pages->GetCurSel());
  REQUIRE(page != nullptr);
  CHECK(page->IsVisible(TRUE));
  return page->FindChildByName(name);
}

// Posts a press and release at the element's centre, like TestDialog::Click, so both go through
// the box's loop in order.
void ClickOn(SMessageBoxImpl& box, SWindow* wnd) {
  const RECT rc = wnd->GetWindowRect();
  const LPARAM pt = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  PostMessageW(box.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, pt);
  PostMessageW(box.m_hWnd, WM_LBUTTONUP, 0, pt);
}

// Returns a caption of its own for "yes".
class CaptionedBox : public SMessageBoxImpl {
 protected:
  // Every other id gets an empty string. The test below expects such buttons to keep the
  // template's own caption.
  SStringW GetButtonText(int id) const override {
    return id == IDYES ? SStringW(L"Sure") : SStringW();
  }
};

}  // namespace

TEST_CASE_FIXTURE(MsgBoxRig,
                  "every modal dialog and message box is active and holds the keyboard focus once "
                  "shown, a tool window too: Escape typed at once closes it") {
  Open(L"<SWUI width='50' height='50'><root/></SWUI>");
  // The key goes wherever the keyboard focus is.
  auto escapeTyped = [](HWND dialog) {
    // Both the active window and the keyboard focus must be the dialog's own window.
    CHECK(GetActiveWindow() == dialog);
    CHECK(GetFocus() == dialog);
    // Posting to GetFocus rather than to the dialog means that, if the focus were elsewhere, the
    // key would miss the dialog and the test would run out of time.
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
  };
  const wchar_t kToolDialog[] =
      L"<SWUI width='200' height='120' toolWindow='1'><root>"
      L" <window name='cancel' id='2' pos='80,80,@60,@30'/>"
      L"</root></SWUI>";
  // A normal dialog first, then one with toolWindow set, each expected to close on Escape with
  // IDCANCEL.
  for (const wchar_t* layout : {kDialog, kToolDialog}) {
    CAPTURE(layout == kToolDialog);
    TestDialog dlg(layout);
    ModalDriver drive({[&] { escapeTyped(dlg.m_hWnd); }}, 3000, [&] { dlg.EndDialog(-1); });
    CHECK(dlg.DoModal(Hwnd()) == IDCANCEL);
    CHECK_FALSE(drive.TimedOut());
  }
  SMessageBoxImpl box;
  ModalDriver drive({[&] { escapeTyped(box.m_hWnd); }}, 3000, [&] { box.EndDialog(-1); });
  // The same check is made for a message box with OK and Cancel.
  CHECK(box.MessageBox(Hwnd(), L"x", L"", MB_OKCANCEL) == IDCANCEL);
  CHECK_FALSE(drive.TimedOut());
}

TEST_CASE_FIXTURE(MsgBoxRig,
                  "a message box opens with its first button focused; Tab goes round the buttons "
                  "shown and Space presses the one focused") {
  SMessageBoxImpl box;
  std::vector<std::wstring> visited;
  auto look = [&] {
    SWindow* wnd = SWindow::GetSwndFromHandle(box.GetFocus());
    visited.push_back(wnd != nullptr ? wnd->GetName() : L"(none)");
  };
  // Four Tabs, each after a look at the focus, then a last look and Space.
  std::vector<ModalDriver::Step> steps(4, [&] {
    look();
    PostMessageW(box.m_hWnd, WM_KEYDOWN, VK_TAB, 1);
  });
  steps.push_back([&] {
    look();
    // The key-down lParam has repeat count 1 in its low word. The key-up form also sets bits 30
    // and 31, the previous-state and transition flags.
    PostMessageW(box.m_hWnd, WM_KEYDOWN, VK_SPACE, 0x00390001);
    PostMessageW(box.m_hWnd, WM_KEYUP, VK_SPACE, 0xC0390001);
  });
  ModalDriver drive(std::move(steps), 3000, [&] { box.EndDialog(-1); });
  CHECK(box.MessageBox(nullptr, L"Save?", L"", MB_YESNOCANCEL) == IDNO);
  CHECK_FALSE(drive.TimedOut());
  CHECK(visited == std::vector<std::wstring>{L"button1st", L"button2nd", L"button3rd",
                                             L"button1st", L"button2nd"});
}

TEST_CASE_FIXTURE(MsgBoxRig,
                  "MB_YESNO|MB_ICONQUESTION: two buttons 6 and 7, the question icon, the prompt "
                  "title, a click on 7 gives 7") {
  SMessageBoxImpl box;
  ModalDriver drive(
      {[&] {
        SWindow* yes = Shown(box, L"button1st");
        SWindow* no = Shown(box, L"button2nd");
        REQUIRE(yes != nullptr);
        REQUIRE(no != nullptr);
        // MB_YESNO shows two buttons, so the shown page has no third.
        CHECK(Shown(box, L"button3rd") == nullptr);
        CHECK(yes->GetID() == IDYES);
        CHECK(no->GetID() == IDNO);
        CHECK(yes->GetWindowText() == SStringW(L"Yes"));
        CHECK(no->GetWindowText() == SStringW(L"No"));
        CHECK(box.GetRoot()->FindChildByName(L"msgtitle")->GetWindowText() == SStringW(L"prompt"));
        CHECK(box.GetRoot()->FindChildByName(L"msgtext")->GetWindowText() == SStringW(L"Really?"));
        auto* icon = box.GetRoot()->FindChildByName2<SIconWnd>(L"msgicon");
        REQUIRE(icon != nullptr);
        REQUIRE(icon->GetIcon() != nullptr);
        // The icons are compared by their drawn pixels, because the handles differ even when the
        // pictures match.
        CHECK(IconPixels(icon->GetIcon()) == IconPixels(LoadIconW(nullptr, IDI_QUESTION)));
        CHECK(IconPixels(icon->GetIcon()) != IconPixels(LoadIconW(nullptr, IDI_HAND)));
        RECT rc;
        GetWindowRect(box.m_hWnd, &rc);
        // The text is short here, so the box keeps its minimum size of 280 by 150.
        CHECK(rc.right - rc.left == 280);  // at least minSize
        CHECK(rc.bottom - rc.top == 150);
        CHECK(HostHarness::SavePng(box, L"msgbox_yesno_question"));
        ClickOn(box, no);
      }},
      3000, [&] { box.EndDialog(-1); });
  CHECK(box.MessageBox(nullptr, L"Really?", L"", MB_YESNO | MB_ICONQUESTION) == IDNO);
  CHECK_FALSE(drive.TimedOut());
}

TEST_CASE_FIXTURE(
    MsgBoxRig,
    "message boxes: close box, unknown type bits, long texts, captions of the program, no icon") {
  std::wstring longText;
  // 60 repeats of "words " make 360 characters, long enough to wrap and grow the box past its
  // minimum.
  for (int i = 0; i < 60; ++i) longText += L"words ";
  {
    SMessageBoxImpl box;
    // The close box on a set that includes Cancel gives IDCANCEL.
    ModalDriver drive({[&] { PostMessageW(box.m_hWnd, WM_CLOSE, 0, 0); }}, 3000,
                      [&] { box.EndDialog(-1); });
    CHECK(box.MessageBox(nullptr, L"x", L"Title", MB_YESNOCANCEL) == IDCANCEL);
  }
  {
    // Low bits beyond the six sets: an OK box. Its title is the caption; no icon bits hide
    // the icon; the size follows the text.
    SMessageBoxImpl box;
    ModalDriver drive(
        {[&] {
          SWindow* ok = Shown(box, L"button1st");
          REQUIRE(ok != nullptr);
          CHECK(ok->GetID() == IDOK);
          CHECK(Shown(box, L"button2nd") == nullptr);
          CHECK(box.GetRoot()->FindChildByName(L"msgtitle")->GetWindowText() == SStringW(L"Title"));
          CHECK_FALSE(box.GetRoot()->FindChildByName(L"msgicon")->IsVisible(FALSE));
          SWindow* text = box.GetRoot()->FindChildByName(L"msgtext");
          const SIZE desired = text->GetDesiredSize(-1, -1);
          RECT rc;
          GetWindowRect(box.m_hWnd, &rc);
          // The margins are 60 left and 20 right of the text, and 50 above and 56 below it. Each
          // side grows only when the text's desired size exceeds the minimum.
          CHECK(rc.right - rc.left == std::max<LONG>(280, desired.cx + 20 + 60));
          CHECK(rc.bottom - rc.top == std::max<LONG>(150, desired.cy + 50 + 56));
          // The text spans its parent's height.
          CHECK(text->GetWindowRect().top == 50);
          CHECK(text->GetWindowRect().bottom == (rc.bottom - rc.top) - 56);
          CHECK(HostHarness::SavePng(box, L"msgbox_long_text"));
          // The box is as tall as the text draws: the rows between the text's area and the
          // buttons hold only the background.
          IRenderTarget* rt = box.GetMemRenderTarget();
          // The background is sampled at x 5, in the middle of the six rows between the text's
          // area and the buttons. The mask drops the top byte.
          const DWORD background = rt->GetPixel(5, rc.bottom - rc.top - 53) & 0xFFFFFF;
          int strays = 0;
          // Scans those six rows across the text's width, from x 60 to the right margin. Any pixel
          // that differs from the background means text was drawn outside its area.
          for (int y = rc.bottom - rc.top - 56; y < rc.bottom - rc.top - 50; ++y) {
            for (int x = 60; x < rc.right - rc.left - 20; ++x) {
              if ((rt->GetPixel(x, y) & 0xFFFFFF) != background) ++strays;
            }
          }
          CHECK(strays == 0);
          // Return as typed: the focused button clicks when the key comes up.
          PostMessageW(box.m_hWnd, WM_KEYDOWN, VK_RETURN, 0);
          // The Return press takes effect only once the key-up arrives.
          PostMessageW(box.m_hWnd, WM_KEYUP, VK_RETURN, 0xC0000001);
        }},
        3000, [&] { box.EndDialog(-1); });
    // Type 0x0F has its low four bits past the six known button sets, so an OK box is expected. No
    // icon bits are set, so the icon is hidden.
    CHECK(box.MessageBox(nullptr, longText.c_str(), L"Title", 0x0F) == IDOK);
  }
  {
    CaptionedBox box;
    ModalDriver drive({[&] {
                        CHECK(Shown(box, L"button1st")->GetWindowText() == SStringW(L"Sure"));
                        CHECK(Shown(box, L"button2nd")->GetWindowText() == SStringW(L"No"));
                        ClickOn(box, Shown(box, L"button1st"));
                      }},
                      3000, [&] { box.EndDialog(-1); });
    CHECK(box.MessageBox(nullptr, L"x", L"t", MB_YESNO) == IDYES);
  }
}

TEST_CASE_FIXTURE(MsgBoxRig, "button captions are kept to 19 characters") {
  pugi::xml_document doc;
  doc.append_copy(GetMsgTemplate());
  // Replaces the caption for OK with 25 characters in a copy of the template. The box is expected
  // to show only the first 19.
  doc.child(L"SWUI").child(L"buttonText").child(L"ok").text().set(L"ABCDEFGHIJKLMNOPQRSTUVWXY");
  // The edited copy becomes the template for the box below. The fixture's destructor clears it
  // afterwards.
  REQUIRE(SetMsgTemplate(doc.child(L"SWUI")));
  SMessageBoxImpl box;
  ModalDriver drive(
      {[&] {
        CHECK(Shown(box, L"button1st")->GetWindowText() == SStringW(L"ABCDEFGHIJKLMNOPQRS"));
        box.EndDialog(IDOK);
      }},
      3000, [&] { box.EndDialog(-1); });
  CHECK(box.MessageBox(nullptr, L"x", L"t", MB_OK) == IDOK);
}

namespace {

// Sends key-down and key-up, since the message box tests above show a button pressed by a key only
// once the key comes up.
void PostKey(SMessageBoxImpl& box, UINT vk) {
  PostMessageW(box.m_hWnd, WM_KEYDOWN, vk, 0);
  PostMessageW(box.m_hWnd, WM_KEYUP, vk, 0xC0000001);
}

// A button set: the type and its buttons' ids, first to last.
struct BoxCase {
  UINT type;
  // The ids of the buttons from button1st onwards; the count also picks the expected page of
  // btnSwitch.
  std::vector<int> ids;
};

// What comes before a box is closed: nothing; Tab and every arrow; a press on the button row
// beside the buttons and every arrow.
enum class Before { kNothing, kTabThenArrows, kPressThenArrows };

// How it is closed.
constexpr int kByReturn = -2;
constexpr int kByEscape = -1;  // else a click on the button of that index

// Indexed by a button's position, the same index that CheckClosing's close argument uses for a
// click.
constexpr LPCWSTR kButtonNames[] = {L"button1st", L"button2nd", L"button3rd"};

// Runs a box of the set, gives it the keys or the press, checks that it still shows its own
// buttons and that its button row has not taken the focus, then closes it.
void CheckClosing(const BoxCase& c, Before before, int close) {
  SMessageBoxImpl box;
  // The row is looked up again on each call rather than kept.
  auto row = [&box] { return box.GetRoot()->FindChildByName2<STabCtrl>(L"btnSwitch"); };
  const int count = static_cast<int>(c.ids.size());
  ModalDriver drive(
      {[&] {
         // A single Tab moves the focus from button1st to button2nd when there is more than one
         // button.
         if (before == Before::kTabThenArrows) PostKey(box, VK_TAB);
         if (before == Before::kPressThenArrows) {
           const RECT rc = row()->GetWindowRect();
           // The press is 4 pixels inside the row's left edge, beside the buttons. It checks that
           // such a press does not give the row the focus.
           const LPARAM pt = MAKELPARAM(rc.left + 4, (rc.top + rc.bottom) / 2);
           PostMessageW(box.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, pt);
           PostMessageW(box.m_hWnd, WM_LBUTTONUP, 0, pt);
         }
         if (before != Before::kNothing) {
           // Arrow keys are sent after either action. The expected result below ignores them, so
           // they must not move the focused button.
           for (UINT vk : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN}) PostKey(box, vk);
         }
       },
       [&] {
         // The page shown must be the one for this number of buttons: index count - 1, for example
         // 2 for MB_YESNOCANCEL.
         CHECK(row()->GetCurSel() == count - 1);
         CHECK(box.GetFocus() != row()->GetSwnd());
         for (int i = 0; i < 3; ++i) {
           SWindow* button = Shown(box, kButtonNames[i]);
           REQUIRE((button != nullptr) == (i < count));
           if (button != nullptr) CHECK(button->GetID() == c.ids[i]);
         }
         if (close == kByReturn) {
           PostKey(box, VK_RETURN);
         } else if (close == kByEscape) {
           PostKey(box, VK_ESCAPE);
         } else {
           ClickOn(box, Shown(box, kButtonNames[close]));
         }
       }},
      3000, [&] { box.EndDialog(-1); });
  // Return is the focused button's: the box opens with its first focused, and Tab moves on
  // to the next.
  const int focused = before == Before::kTabThenArrows && count > 1 ? 1 : 0;
  const INT_PTR expected =
      close == kByReturn ? c.ids[focused] : close == kByEscape ? IDCANCEL : c.ids[close];
  CHECK(box.MessageBox(nullptr, L"x", L"t", c.type) == expected);
  CHECK_FALSE(drive.TimedOut());
}

}  // namespace

TEST_CASE_FIXTURE(MsgBoxRig,
                  "whatever keys came first, a box of each button set keeps its buttons and is "
                  "closed by each of them, by Return (the focused button) and by Escape (IDCANCEL)") {
  const BoxCase boxes[] = {
      {MB_OK, {IDOK}},
      {MB_OKCANCEL, {IDOK, IDCANCEL}},
      {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}},
      {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}},
      {MB_YESNO, {IDYES, IDNO}},
      {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}},
  };
  // The framework's template, then the program's.
  pugi::xml_document program;
  // The program's own template comes from its resources, under the name XML_MSGBOX of type LAYOUT.
  HRSRC found = FindResourceW(nullptr, L"XML_MSGBOX", L"LAYOUT");
  REQUIRE(found != nullptr);
  REQUIRE(program.load_buffer(LockResource(LoadResource(nullptr, found)),
                              SizeofResource(nullptr, found)));
  for (bool programs : {false, true}) {
    // Once the program's template is set, it stays for the rest of the loop. The fixture clears it
    // at the end.
    if (programs) REQUIRE(SetMsgTemplate(program.child(L"SWUI")));
    for (const BoxCase& c : boxes) {
      for (Before before : {Before::kNothing, Before::kTabThenArrows, Before::kPressThenArrows}) {
        // Close runs from kByReturn and kByEscape to one click per button. For the six sets that
        // makes 25 ways, times three lead-ins and two templates, for 150 boxes.
        for (int close = kByReturn; close < static_cast<int>(c.ids.size()); ++close) {
          CAPTURE(programs);
          CAPTURE(c.type);
          CAPTURE(static_cast<int>(before));
          CAPTURE(close);
          CheckClosing(c, before, close);
        }
      }
    }
  }
}

namespace {

struct SystemBoxCall {
  HWND owner;
  std::wstring text;
  std::wstring caption;
  UINT type;
};
// Global because a plain function pointer can carry no captured state.
std::vector<SystemBoxCall> g_systemBoxCalls;

// Always answers IDRETRY, so the test can tell that the answer came from this function.
int WINAPI RecordSystemBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  g_systemBoxCalls.push_back(SystemBoxCall{owner, text, caption, type});
  return IDRETRY;
}

}  // namespace

TEST_CASE("without a template the system's message box answers, through its replaceable function") {
  HostHarness h;
  // With no template, SMessageBox must fall back to the bound system function.
  ClearMsgTemplate();
  SMessageBoxImpl::BindSystemMessageBox(&RecordSystemBox);
  g_systemBoxCalls.clear();
  CHECK(SMessageBox(nullptr, L"text", L"caption", MB_RETRYCANCEL) == IDRETRY);
  // The binding is undone before any REQUIRE can end the test early and leave the recorder in
  // place for later tests.
  SMessageBoxImpl::BindSystemMessageBox(nullptr);
  REQUIRE(g_systemBoxCalls.size() == 1);
  CHECK(g_systemBoxCalls[0].text == L"text");
  CHECK(g_systemBoxCalls[0].caption == L"caption");
  CHECK(g_systemBoxCalls[0].type == static_cast<UINT>(MB_RETRYCANCEL));
}

namespace {

struct DropRig : HostHarness {
  DropRig() {
    // Registers the 'dropowner' tag so the layout below makes a DropOwnerWnd, whose created and
    // destroyed counters the drop-down tests read.
    app.TplRegisterFactory<DropOwnerWnd>();
    Open(
        L"<SWUI width='200' height='100'><root><dropowner name='combo' "
        L"pos='10,10,@100,@20'/></root></SWUI>");
    owner = Find<DropOwnerWnd>(L"combo");
  }
  DropOwnerWnd* owner = nullptr;
};

}  // namespace

TEST_CASE_FIXTURE(DropRig,
                  "a drop-down ends with IDCANCEL outside itself, on Escape, losing the capture, "
                  "the focus or the application; IDOK on Return") {
  // A separate popup window that can take the focus or the mouse capture away from the drop-down.
  HWND stranger = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
  REQUIRE(stranger != nullptr);
  struct Case {
    const char* what;
    std::function<void(SDropDownWnd&)> act;
    UINT code;
  };
  const Case cases[] = {
      {"press outside",
       [](SDropDownWnd& d) {
         // SendMessageW runs the handler at once, so the exit code can be checked straight after,
         // without a message loop.
         SendMessageW(d.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-5, -5));
       },
       IDCANCEL},
      {"Return", [](SDropDownWnd& d) { SendMessageW(d.m_hWnd, WM_KEYDOWN, VK_RETURN, 0); }, IDOK},
      {"Escape", [](SDropDownWnd& d) { SendMessageW(d.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0); },
       IDCANCEL},
      {"press inside, release outside",
       [](SDropDownWnd& d) {
         SendMessageW(d.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
         SendMessageW(d.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(500, 5));
       },
       IDCANCEL},
      {"application deactivated",
       [](SDropDownWnd& d) { SendMessageW(d.m_hWnd, WM_ACTIVATEAPP, FALSE, 0); }, IDCANCEL},
      {"focus to another window",
       [&](SDropDownWnd& d) {
         SendMessageW(d.m_hWnd, WM_KILLFOCUS, reinterpret_cast<WPARAM>(stranger), 0);
       },
       IDCANCEL},
      {"capture taken by another window",
       [&](SDropDownWnd& d) {
         // The drop-down first holds the capture, then loses it to stranger. ReleaseCapture then
         // frees stranger's capture.
         SetCapture(d.m_hWnd);
         SetCapture(stranger);
         ReleaseCapture();
       },
       IDCANCEL},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    // The counters are reset so each case sees exactly one creation and one destruction.
    owner->created = owner->destroyed = 0;
    SDropDownWnd drop(owner);
    RECT rc = {300, 300, 400, 400};
    REQUIRE(drop.Create(&rc, nullptr));
    CHECK(owner->created == 1);
    // The drop-down's window is owned by the host window, not by the element.
    CHECK(GetWindow(drop.m_hWnd, GW_OWNER) == Hwnd());
    c.act(drop);
    CHECK(drop.GetExitCode() == c.code);
    // Ending the drop-down destroys its window and clears the handle, and the owner is told once.
    CHECK(drop.m_hWnd == nullptr);
    CHECK(owner->destroyed == 1);
    // A later EndDropDown must not change the exit code.
    drop.EndDropDown(IDOK);  // once ended it stays ended
    CHECK(drop.GetExitCode() == c.code);
  }
  DestroyWindow(stranger);
}

TEST_CASE_FIXTURE(
    DropRig,
    "a drop-down swallows a release it saw no press for, keeps clicks inside and never activates") {
  SDropDownWnd drop(owner);
  RECT rc = {300, 300, 400, 400};
  REQUIRE(drop.Create(&rc, nullptr));
  // A release with no press seen before it leaves the drop-down open.
  SendMessageW(drop.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(500, 5));
  CHECK(drop.GetExitCode() == SDropDownWnd::kOpen);
  // A press and release inside keep it open.
  SendMessageW(drop.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageW(drop.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(6, 6));
  CHECK(drop.GetExitCode() == SDropDownWnd::kOpen);
  // A mouse press may neither activate the drop-down nor pass the click on.
  CHECK(SendMessageW(drop.m_hWnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(Hwnd()), 0) ==
        MA_NOACTIVATEANDEAT);
  CHECK(drop.GetExitCode() == SDropDownWnd::kOpen);
  // The exit code is set only by this explicit end, and the owner sees one creation and one
  // destruction.
  drop.EndDropDown(IDOK);
  CHECK(drop.GetExitCode() == static_cast<UINT>(IDOK));
  CHECK(owner->created == 1);
  CHECK(owner->destroyed == 1);
}
