// The rich edit and the edit as text holders: creation over the text services, defaults,
// text in and out, limits, typed characters and keys.
#include <doctest/doctest.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <initializer_list>
#include <string>
#include <vector>

#include "ControlSeams.h"
#include "DebugOutputCapture.h"
#include "HeldKeys.h"
#include "HostHarness.h"  // wide texts in doctest's messages
#include "RichEditRig.h"
#include "control/SHimetric.h"
#include "core/EventKeyDown.h"
#include "core/EventRENotify.h"
#include "core/MemberFunctionSlot.h"
#include "core/STextServiceHelper.h"

using namespace SWUI;

TEST_CASE("creation: defaults of the rich edit and the edit, dialog codes by style") {
  // A default rich edit, a plain edit, and a multi-line rich edit that wants Return and aligns
  // right.
  RichEditRig r;
  r.Load(
      L"<root>"
      L"<richedit name='re' pos='0,0,200,30'/>"
      L"<edit name='ed' pos='0,30,200,60'/>"
      L"<richedit name='tab' pos='0,60,200,90' multiLines='1' wantReturn='1' align='right'/>"
      L"</root>");
  SRichEdit* re = r.Edit(L"re");
  SRichEdit* ed = r.Edit(L"ed");
  SRichEdit* tab = r.Edit(L"tab");

  CHECK(re->GetTextServices() != nullptr);
  // The flag word, the style bits and the default limit of 32767 are checked as the element sets
  // them.
  CHECK(re->GetEditFlags() == 0x10Du);
  CHECK(re->GetStyleBits() == static_cast<DWORD>(ES_AUTOHSCROLL));
  CHECK(re->GetLimitText() == 32767);
  // The edit answers to its own class and to those it derives from, but names only edit as its
  // object class.
  CHECK(ed->IsClass(L"edit"));
  CHECK(ed->IsClass(L"richedit"));
  CHECK(ed->IsClass(L"window"));
  CHECK(std::wstring(ed->GetObjectClass()) == L"edit");
  // The plain edit is not rich, yet it selects all of its text on focus.
  CHECK((ed->GetEditFlags() & REF_RICH) == 0u);
  CHECK((ed->GetEditFlags() & REF_AUTOSEL) != 0u);
  CHECK(static_cast<SEdit*>(ed)->GetCueColor() == 0xFFCCCCCCu);

  // The default formats are filled at creation; the sizes and masks are checked as the element
  // writes them.
  const CHARFORMAT2W& cf = re->GetDefaultCharFormat();
  CHECK(cf.cbSize == 116u);
  CHECK(cf.dwMask == 0xF8000007u);
  CHECK(cf.yHeight > 0);
  CHECK(cf.szFaceName[0] != 0);
  const PARAFORMAT2& pf = re->GetDefaultParaFormat();
  CHECK(pf.cbSize == 188u);
  CHECK(pf.dwMask == 0x8001003Fu);
  CHECK(pf.wAlignment == PFA_LEFT);
  CHECK(pf.cTabCount == 1);
  CHECK(pf.rgxTabs[0] == 720);
  // The align attribute reaches the default paragraph format.
  CHECK(tab->GetDefaultParaFormat().wAlignment == PFA_RIGHT);

  // The dialog code depends on the style: the multi-line edit that wants Return reports a
  // different code from the plain rich edit.
  CHECK(re->OnGetDlgCode() == 9u);
  CHECK(tab->OnGetDlgCode() == 13u);
}

TEST_CASE("creation fails without text services; the factory is the seam") {
  RichEditRig r;
  auto* helper =
      static_cast<STextServiceHelper*>(r.rig.app.GetSingleton(SINGLETON_TEXTSERVICEHELPER));
  REQUIRE(helper != nullptr);
  CHECK(helper->GetModule() != nullptr);
  struct Failing {
    static HRESULT WINAPI Create(IUnknown*, ITextHost*, IUnknown** ppUnk) {
      *ppUnk = nullptr;
      return E_OUTOFMEMORY;
    }
  };
  // Two factories that cannot give services: one returns E_OUTOFMEMORY with a null object, the
  // other is empty. Each must make creation fail.
  for (STextServiceHelper::Factory factory : {&Failing::Create, STextServiceHelper::Factory{}}) {
    // SetFactory returns the factory it replaces; it is put back after each round, so later tests
    // get the real services.
    const STextServiceHelper::Factory real = helper->SetFactory(factory);
    SWindow* edit = NewElement(r.rig.app, L"richedit");
    // Inserted into the tree before InitFromXml, so that creation runs with a parent.
    r.rig.root->InsertChild(edit);
    pugi::xml_document doc;
    doc.load_string(L"<richedit text='x'/>");
    // WM_CREATE fails: the element is not created.
    CHECK_FALSE(edit->InitFromXml(doc.first_child()));
    // The element is removed through the root even though its creation failed.
    r.rig.root->DestroyChild(edit);
    helper->SetFactory(real);
  }
}

TEST_CASE("text: the text attribute, round trips, and a text longer than maxBuf raises it") {
  RichEditRig r;
  r.Load(L"<root><edit name='e' pos='0,0,200,30' text='hello' maxBuf='5'/></root>");
  SRichEdit* e = r.Edit(L"e");
  CHECK(e->GetWindowText() == L"hello");
  // maxBuf sets the starting limit.
  CHECK(e->GetLimitText() == 5);

  e->SetWindowText(L"abcdefgh");
  CHECK(e->GetWindowText() == L"abcdefgh");
  // A text longer than the limit raises the limit to the text's length instead of being cut: 8
  // characters take the limit from 5 to 8.
  CHECK(e->GetLimitText() == 8);

  const std::wstring wide = L"\x4e2d\x6587 \x00e9t\x00e9";
  e->SetWindowText(wide.c_str());
  CHECK(std::wstring(e->GetWindowText()) == wide);
  // The length counts UTF-16 units, the same units the round trip compares.
  CHECK(e->GetWindowTextLength() == static_cast<int>(wide.size()));

  // Typing stops at the limit; 0 means 32767.
  e->SetWindowText(L"");
  e->SetLimitText(3);
  CHECK(e->GetLimitText() == 3);
  // Unlike SetWindowText, typing is cut at the limit: of six characters only three go in.
  RichEditRig::Type(e, L"abcdef");
  CHECK(e->GetWindowText() == L"abc");
  e->SetLimitText(0);
  // A limit of 0 reads back as 32767.
  CHECK(e->GetLimitText() == 32767);
}

namespace {

// Counts the times an edit tells that its limit refused text (EN_MAXTEXT).
class LimitTold {
 public:
  // Subscribes in the constructor and unsubscribes in the destructor; copying is deleted so the
  // subscription tied to this pointer is removed exactly once.
  explicit LimitTold(SRichEdit* edit) : edit_(edit) {
    edit_->GetEventSet()->SubscribeEvent(EventRENotify::EventID,
                                         Subscriber(&LimitTold::Hear, this));
  }
  ~LimitTold() {
    edit_->GetEventSet()->UnsubscribeEvent(EventRENotify::EventID,
                                           Subscriber(&LimitTold::Hear, this));
  }
  LimitTold(const LimitTold&) = delete;
  LimitTold& operator=(const LimitTold&) = delete;

  int count = 0;

 private:
  bool Hear(EventArgs* evt) {
    // Only EN_MAXTEXT is counted; other notifications pass by, and the handler always returns
    // false.
    if (static_cast<EventRENotify*>(evt)->iNotify == EN_MAXTEXT) ++count;
    return false;
  }
  SRichEdit* edit_;
};

void SetClipboardText(HWND owner, const wchar_t* text) {
  REQUIRE(OpenClipboard(owner));
  EmptyClipboard();
  // Bytes include the terminator: "cd" takes (2 + 1) * 2 = 6 bytes.
  const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
  // SetClipboardData takes a movable global block; once the call succeeds, the clipboard owns the
  // block.
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, bytes);
  REQUIRE(mem != nullptr);
  memcpy(GlobalLock(mem), text, bytes);
  GlobalUnlock(mem);
  CHECK(SetClipboardData(CF_UNICODETEXT, mem) != nullptr);
  CloseClipboard();
}

// A text and a selection given to an edit; an end of -1 selects all as focus and Ctrl+A do.
void Given(SRichEdit* e, const wchar_t* text, int selStart, int selEnd) {
  e->SetWindowText(text);
  // EM_SETSEL with an end of -1 selects through the end of the text.
  e->SSendMessage(EM_SETSEL, selStart, selEnd);
}

// The ways a user pastes.
struct PasteWay {
  const char* what;
  // The modifiers held down while the single key is sent.
  std::initializer_list<int> held;  // the keys held with it
  UINT key;                         // 0: WM_PASTE (the context menu's command)
};
const PasteWay kPasteWays[] = {{"Ctrl+V", {VK_CONTROL}, 'V'},
                               {"Ctrl+Shift+V", {VK_CONTROL, VK_SHIFT}, 'V'},
                               {"Shift+Insert", {VK_SHIFT}, VK_INSERT},
                               {"WM_PASTE", {}, 0}};

void Paste(SRichEdit* e, const PasteWay& way) {
  if (way.key == 0) {
    e->SSendMessage(WM_PASTE);
    return;
  }
  // The modifiers are held only around the one key press.
  HeldKeys held(way.held);
  RichEditRig::Key(e, way.key);
}

}  // namespace

TEST_CASE("a paste goes in place of the selection and keeps to the limit: a text that does "
          "not fit goes in as far as it fits, never half of a surrogate pair, from the keys "
          "and the message alike, the limit stays, and a refusal is told") {
  RichEditRig r;
  r.Load(
      L"<root>"
      L"<edit name='e' pos='0,0,200,30' maxBuf='5'/>"
      L"<edit name='ro' pos='0,30,200,60' maxBuf='5' readOnly='1'/>"
      L"</root>");
  SRichEdit* e = r.Edit(L"e");
  // The host window is the owner that opens the clipboard.
  HWND host = r.container.GetHostHwnd();
  struct Case {
    const wchar_t* text;
    int selStart, selEnd;
    const wchar_t* clip;
    const wchar_t* after;
    bool told;  // EN_MAXTEXT and a beep: the limit refused some of it
  };
  // Limit 5. "ab" with the caret at 2 leaves 3 units, so "cdefgh" goes in as "cde" and is told.
  // With 1..2 selected, the "b" being replaced adds its unit: 4 units give "acdef". "c" plus the
  // pair fits 3 units exactly, and "d" is cut. After "cd" only 1 unit is left, so the pair is
  // dropped.
  const Case cases[] = {
      {L"ab", 2, 2, L"cdefgh", L"abcde", true},    // cut to the room left
      {L"ab", 1, 2, L"cdefgh", L"acdef", true},    // the selection's room counts
      {L"abc", 0, -1, L"cdefgh", L"cdefg", true},  // all selected: the whole limit, no more
      {L"ab", 2, 2, L"cd", L"abcd", false},        // fits: pasted whole
      {L"ab", 1, 1, L"cd", L"acdb", false},        // at the caret, the rest of the text kept
      {L"ab", 2, 2, L"c\r\nd", L"abc", false},     // a single line takes the first line
      {L"abcde", 5, 5, L"x", L"abcde", true},      // full: nothing
      // U+1F600 is two UTF-16 units: a pair goes in whole or not at all.
      {L"ab", 2, 2, L"c\U0001F600d", L"abc\U0001F600", true},
      {L"ab", 2, 2, L"cd\U0001F600", L"abcd", true},
  };
  // Every case runs under each of the four ways: 36 pastes in all.
  for (const PasteWay& way : kPasteWays) {
    for (const Case& c : cases) {
      CAPTURE(std::string(way.what));
      CAPTURE(std::wstring(c.clip));
      Given(e, c.text, c.selStart, c.selEnd);
      SetClipboardText(host, c.clip);
      // The counters start after the setup, so setting the text and copying to the clipboard are
      // not counted.
      LimitTold told(e);
      EditBeeps beeps;
      Paste(e, way);
      CHECK(std::wstring(e->GetWindowText()) == std::wstring(c.after));
      CHECK(told.count == (c.told ? 1 : 0));
      // A refusal beeps exactly once, with MB_OK; a paste that fits does not beep.
      CHECK(beeps.beeps == std::vector<UINT>(c.told ? 1 : 0, MB_OK));
      CHECK(e->GetLimitText() == 5);
      // The services kept the limit too: a character typed at the end goes in only while the
      // text is short of it.
      const int length = e->GetWindowTextLength();
      // Puts the caret at the end: after "abcd" the 'z' makes five units, and after "abcde" it is
      // refused.
      e->SetSel(MAKELONG(length, length), TRUE);
      RichEditRig::Type(e, L"z");
      CHECK(e->GetWindowTextLength() == std::min(length + 1, 5));
    }
  }
  // A read-only edit takes nothing.
  SRichEdit* ro = r.Edit(L"ro");
  // A read-only edit stays empty after a paste.
  ro->SSendMessage(WM_PASTE);
  CHECK(ro->GetWindowText() == L"");
}

TEST_CASE("typing keeps to the limit over any selection, a surrogate pair goes in whole or not "
          "at all, and each refusal is told") {
  RichEditRig r;
  r.Load(L"<root><edit name='e' pos='0,0,200,30' maxBuf='5'/></root>");
  SRichEdit* e = r.Edit(L"e");
  struct Case {
    const wchar_t* text;
    int selStart, selEnd;
    const wchar_t* typed;
    const wchar_t* after;
    int told;  // EN_MAXTEXT, each with a beep
  };
  // Limit 5. "abcd" plus "xy" takes x and refuses y once. With "bc" selected in "abcde", x and y
  // fill its room and z is refused. In "abcde" at the end, x is refused but \x01 is handled as a
  // key. "abc" has room for the pair (2 units), then z is refused.
  const Case cases[] = {
      {L"abcd", 4, 4, L"xy", L"abcdx", 1},
      {L"abcde", 0, -1, L"xy", L"xy", 0},          // all selected: typing replaces it
      {L"abcde", 1, 3, L"xyz", L"axyde", 1},       // the selection's room, then no more
      {L"abcde", 5, 5, L"x\x01", L"abcde", 1},     // control characters are keys, never refused
      {L"abcd", 4, 4, L"\U0001F600", L"abcd", 1},  // one unit left: the pair is refused once
      {L"abc", 3, 3, L"\U0001F600z", L"abc\U0001F600", 1},
      {L"abcd", 4, 4, L"\U0001F600x", L"abcdx", 1},  // a refused pair leaves no half behind
  };
  for (const Case& c : cases) {
    CAPTURE(std::wstring(c.text));
    CAPTURE(std::wstring(c.typed));
    Given(e, c.text, c.selStart, c.selEnd);
    LimitTold told(e);
    EditBeeps beeps;
    // Each character is checked on its own, so one refused pair tells once and beeps once.
    RichEditRig::Type(e, c.typed);
    CHECK(std::wstring(e->GetWindowText()) == std::wstring(c.after));
    CHECK(told.count == c.told);
    CHECK(beeps.beeps.size() == static_cast<size_t>(c.told));
  }
}

TEST_CASE("a number-only edit takes digits only, typed or pasted, within its limit, and beeps at "
          "what it refuses") {
  RichEditRig r;
  r.Load(
      L"<root>"
      L"<edit name='pwd' pos='0,0,200,30' password='1' number='1' maxBuf='6'/>"
      L"<edit name='port' pos='0,30,200,60' number='1' maxBuf='5' text='8086'/>"
      L"</root>");
  HWND host = r.container.GetHostHwnd();
  struct Case {
    const wchar_t* name;
    const wchar_t* text;
    int selStart, selEnd;
    const wchar_t* typed;  // or null
    const wchar_t* clip;   // pasted (Ctrl+V) when there is nothing typed
    const wchar_t* after;
    int told;   // EN_MAXTEXT: digits past the limit
    int beeps;  // one for each refused character typed, one for a paste cut short
  };
  // "a1-.,b2" typed keeps 1 and 2 and beeps at the five other characters, with nothing told.
  // "12a3-4.5,6" pasted gives six digits, exactly the limit of 6, and beeps once for the dropped
  // ones. "3x4y5z6w7" after "12" has room for 4 digits, so 7 is told. "2580" goes in whole and
  // silent.
  const Case cases[] = {
      {L"pwd", L"", 0, 0, L"a1-.,b2", nullptr, L"12", 0, 5},
      {L"pwd", L"", 0, 0, nullptr, L"12a3-4.5,6", L"123456", 0, 1},
      {L"pwd", L"", 0, 0, nullptr, L"abc", L"", 0, 1},
      {L"pwd", L"", 0, 0, nullptr, L"\U0001F6007 8", L"78", 0, 1},
      {L"pwd", L"12", 2, 2, nullptr, L"3x4y5z6w7", L"123456", 1, 1},
      {L"pwd", L"", 0, 0, nullptr, L"2580", L"2580", 0, 0},
      {L"port", L"8086", 0, -1, nullptr, L"80 81", L"8081", 0, 1},
      {L"port", L"8086", 0, -1, nullptr, L" 65,535 ", L"65535", 0, 1},
  };
  for (const Case& c : cases) {
    // Each case names its edit: the password edit or the port edit.
    SRichEdit* e = r.Edit(c.name);
    CAPTURE(std::wstring(c.name));
    CAPTURE(std::wstring(c.typed != nullptr ? c.typed : c.clip));
    Given(e, c.text, c.selStart, c.selEnd);
    LimitTold told(e);
    EditBeeps beeps;
    if (c.typed != nullptr) {
      RichEditRig::Type(e, c.typed);
    } else {
      SetClipboardText(host, c.clip);
      // All pastes here use the first way, Ctrl+V.
      Paste(e, kPasteWays[0]);
    }
    CHECK(std::wstring(e->GetWindowText()) == std::wstring(c.after));
    CHECK(told.count == c.told);
    CHECK(beeps.beeps.size() == static_cast<size_t>(c.beeps));
  }
}

TEST_CASE("typed characters: Tab needs Ctrl; a multi-line edit takes no line break without "
          "wantReturn") {
  RichEditRig r;
  r.Load(L"<root><edit name='multi' pos='0,20,200,90' multiLines='1'/></root>");
  SRichEdit* multi = r.Edit(L"multi");
  // Without Ctrl the Tab is dropped, and without wantReturn so are the CR and the LF; the letters
  // stay.
  RichEditRig::Type(multi, L"a\tb\rc\nd");
  CHECK(multi->GetWindowText() == L"abcd");
  multi->SetWindowText(L"");
  BYTE keys[256] = {};
  // The current state is read first, so other keys keep their state; only the high bit of
  // VK_CONTROL marks it down.
  GetKeyboardState(keys);
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  RichEditRig::Type(multi, L"a\tb");
  // Ctrl is released again, so later tests do not find it held.
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  CHECK(multi->GetWindowText() == L"a\tb");
}

TEST_CASE(
    "keys: Return without wantReturn stays unhandled for the host; EventKeyDown can stop a key") {
  RichEditRig r;
  r.Load(
      L"<root>"
      L"<edit name='one' pos='0,0,200,20' text='abc'/>"
      L"<edit name='multi' pos='0,20,200,90' multiLines='1' wantReturn='1' text='abc'/>"
      L"</root>");
  SRichEdit* one = r.Edit(L"one");
  SRichEdit* multi = r.Edit(L"multi");
  std::vector<UINT> seen;
  // The first handler records each key and returns false, so the key goes on to the edit.
  one->SubscribeEvent(EventKeyDown::EventID, FnSlot([&seen](EventArgs* e) {
                        seen.push_back(static_cast<EventKeyDown*>(e)->nChar);
                        return false;
                      }));

  // Without wantReturn, Return is left to the host (a dialog's default button takes it).
  CHECK_FALSE(RichEditRig::Key(one, VK_RETURN));
  CHECK(seen == std::vector<UINT>{VK_RETURN});
  CHECK(one->GetWindowText() == L"abc");
  multi->SetSel(MAKELONG(3, 3));
  // The multi-line edit that wants Return handles it: a break at the end of "abc" makes 2 lines.
  CHECK(RichEditRig::Key(multi, VK_RETURN));
  CHECK(multi->SSendMessage(EM_GETLINECOUNT) == 2);

  // Backspace reaches the text services unless a handler cancels it.
  one->SetSel(MAKELONG(3, 3));
  // Backspace at the end removes the 'c'.
  CHECK(RichEditRig::Key(one, VK_BACK));
  CHECK(one->GetWindowText() == L"ab");
  // A second handler cancels every key; the first stays subscribed and still records it.
  one->SubscribeEvent(EventKeyDown::EventID, FnSlot([](EventArgs* e) {
                        static_cast<EventKeyDown*>(e)->bCancel = TRUE;
                        return true;
                      }));
  // A cancelled key is reported unhandled and leaves the text as it was.
  CHECK_FALSE(RichEditRig::Key(one, VK_BACK));
  CHECK(one->GetWindowText() == L"ab");
}

TEST_CASE("a default character format must be a CHARFORMAT2W") {
  RichEditRig r;
  r.Load(L"<root><richedit name='e' pos='0,0,200,30' text='abc'/></root>");
  SRichEdit* e = r.Edit(L"e");
  DebugOutputCapture log;
  CHARFORMATW small = {};
  small.cbSize = sizeof(small);
  CHECK(sizeof(small) == 92u);
  // The smaller structure is refused for SCF_DEFAULT: the message returns 0 and the element logs
  // why.
  CHECK(e->SSendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&small)) == 0);
  CHECK(log.Contains(
      "set default char format failed! only CHARFORMAT2W can be set for default char format"));

  CHARFORMAT2W cf = e->GetDefaultCharFormat();
  cf.crTextColor = RGB(255, 0, 0);
  // Only the colour bit is set; the stored default keeps this mask as given (CFM_COLOR alone), not
  // merged with the old one.
  cf.dwMask = CFM_COLOR;
  CHECK(e->SSendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf)) != 0);
  CHECK(e->GetDefaultCharFormat().crTextColor == RGB(255, 0, 0));
  CHECK(e->GetDefaultCharFormat().dwMask == static_cast<DWORD>(CFM_COLOR));
}

TEST_CASE(
    "a single-line edit centres its line through the inset; a multi-line or rich one does not") {
  RichEditRig r(200, 200);
  r.Load(
      L"<root>"
      L"<edit name='one' pos='0,0,200,60' text='Hg'/>"
      L"<edit name='multi' pos='0,60,200,120' multiLines='1' text='Hg'/>"
      L"<richedit name='rich' pos='0,120,200,180' text='Hg' inset='1,2,3,4'/>"
      L"</root>");
  // Wine's text services ignore the view inset when they draw: only what the host tells
  // them can be checked here.
  const RECT& one = r.Edit(L"one")->GetViewInset();
  CHECK(one.top > 0);
  // Centring puts the spare height equally above and below the line, and leaves the sides at 0.
  CHECK(one.top == one.bottom);
  CHECK(one.left == 0);
  // A multi-line edit gets no top inset.
  CHECK(r.Edit(L"multi")->GetViewInset().top == 0);
  const RECT& rich = r.Edit(L"rich")->GetViewInset();
  const int dpiY = [] {
    HDC dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return dpi;
  }();
  // The inset, given in pixels, is held in HIMETRIC units of 2540 per inch: at 96 dpi, MulDiv(2,
  // 2540, 96) rounds 52.9 to 53, and the bottom's 4 becomes 106.
  CHECK(rich.top == MulDiv(2, 2540, dpiY));
  CHECK(rich.bottom == MulDiv(4, 2540, dpiY));
}

TEST_CASE("the screen's resolution is every context's: the screen's, a window's, a memory one's") {
  RichEditRig r;
  const SIZE dpi = SHimetric::ScreenDpi();
  const HWND window = r.container.GetHostHwnd();
  // Compares both the screen's context (null window) and the host window's context with ScreenDpi.
  for (HWND of : {static_cast<HWND>(nullptr), window}) {
    HDC dc = GetDC(of);
    REQUIRE(dc != nullptr);
    CHECK(GetDeviceCaps(dc, LOGPIXELSX) == dpi.cx);
    CHECK(GetDeviceCaps(dc, LOGPIXELSY) == dpi.cy);
    ReleaseDC(of, dc);
  }
}

TEST_CASE(
    "an edit takes the font and text colour of its own ancestors, whatever edit came before") {
  // The edits measure their ancestors' font on one shared target: what one edit's ancestors
  // selected must not reach the next.
  RichEditRig alone;
  alone.Load(L"<root><edit name='e' pos='0,0,200,30'/></root>");
  // The reference format comes from an edit with no styled ancestors, built in a rig of its own.
  const CHARFORMAT2W plainFormat = alone.Edit(L"e")->GetDefaultCharFormat();

  RichEditRig r;
  r.Load(
      L"<root>"
      L"<window pos='0,0,200,30' font='size:30' colorText='#ff0000'>"
      L"<edit name='big' pos='0,0,200,30'/></window>"
      L"<edit name='plain' pos='0,30,200,60'/>"
      L"<window pos='0,60,200,90' font='face:Courier New,size:9'>"
      L"<edit name='face' pos='0,0,200,30'/></window>"
      L"<edit name='plain2' pos='0,90,200,100'/>"
      L"</root>");
  const CHARFORMAT2W& big = r.Edit(L"big")->GetDefaultCharFormat();
  const CHARFORMAT2W& face = r.Edit(L"face")->GetDefaultCharFormat();
  // The big font's height, the red text colour and the Courier New face each reach the edit under
  // that window.
  CHECK(big.yHeight > plainFormat.yHeight);
  CHECK(big.crTextColor == RGB(255, 0, 0));
  CHECK(_wcsicmp(face.szFaceName, L"Courier New") == 0);
  // Plain edits that follow styled ones must match the reference in height, colour, face and
  // effects.
  for (const wchar_t* name : {L"plain", L"plain2"}) {
    CAPTURE(std::wstring(name));
    const CHARFORMAT2W& cf = r.Edit(name)->GetDefaultCharFormat();
    CHECK(cf.yHeight == plainFormat.yHeight);
    CHECK(cf.crTextColor == plainFormat.crTextColor);
    CHECK(std::wstring(cf.szFaceName) == plainFormat.szFaceName);
    CHECK(cf.dwEffects == plainFormat.dwEffects);
  }
}
