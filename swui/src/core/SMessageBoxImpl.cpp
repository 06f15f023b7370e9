/*
 * Shows a message box built from the application's message template, or hands the call to the
 * system box or a bound replacement when there is no template. With a template, text, caption and
 * type are stored and the dialog runs modally. On WM_INITDIALOG it builds its tree, then picks the
 * button set from the type's low four bits and shows the tab page whose index is the button count
 * minus one. It then sets the title, text and icon, sizes itself to the text and centres. A
 * command whose id lies from IDOK to IDNO ends the dialog with that id.
 */
#include "core/SMessageBoxImpl.h"

#include "control/SIconWnd.h"
#include "control/STabCtrl.h"
#include "control/STabPage.h"
#include "core/EventCmd.h"
#include "core/SAttrParse.h"
#include "core/SMsgTemplate.h"
#include "res.mgr/SNamedValueGetters.h"
#include "res.mgr/SXmlNoCase.h"

namespace SWUI {

namespace {

struct MsgButton {
  int id;
  LPCWSTR word;  // the default caption, and the "buttonText" child that gives the real one
};

struct MsgButtonSet {
  int count;
  // Slots past count are {0, nullptr}.
  MsgButton buttons[3];
};

// By the type's low four bits (MB_OK .. MB_RETRYCANCEL).
constexpr MsgButtonSet kButtonSets[] = {
    {1, {{IDOK, L"ok"}, {0, nullptr}, {0, nullptr}}},
    {2, {{IDOK, L"ok"}, {IDCANCEL, L"cancel"}, {0, nullptr}}},
    {3, {{IDABORT, L"abort"}, {IDRETRY, L"retry"}, {IDIGNORE, L"ignore"}}},
    {3, {{IDYES, L"yes"}, {IDNO, L"no"}, {IDCANCEL, L"cancel"}}},
    {2, {{IDYES, L"yes"}, {IDNO, L"no"}, {0, nullptr}}},
    {2, {{IDRETRY, L"retry"}, {IDCANCEL, L"cancel"}, {0, nullptr}}},
};

// Checked at compile time: each count is 1 to 3, used slots have both an id and a word, and unused
// slots have neither.
constexpr bool ButtonSetsAreConsistent() {
  for (const MsgButtonSet& set : kButtonSets) {
    if (set.count < 1 || set.count > 3) return false;
    for (int i = 0; i < 3; ++i) {
      const bool used = i < set.count;
      if (used != (set.buttons[i].word != nullptr) || used != (set.buttons[i].id != 0))
        return false;
    }
  }
  return true;
}
static_assert(sizeof(kButtonSets) / sizeof(kButtonSets[0]) == MB_RETRYCANCEL + 1,
              "one button set per type from MB_OK to MB_RETRYCANCEL");
static_assert(ButtonSetsAreConsistent(), "each set names exactly its count of buttons");

// Button elements on the page, by position.
constexpr LPCWSTR kButtonNames[3] = {L"button1st", L"button2nd", L"button3rd"};
// Captions are kept to this many characters.
constexpr int kMaxCaption = 19;

// A type whose low bits name no set is an OK box.
const MsgButtonSet& ButtonSetOf(UINT type) {
  // Example: MB_YESNO | MB_ICONQUESTION has low bits 4, the yes/no set; a value above
  // MB_RETRYCANCEL falls back to the OK set.
  const UINT index = type & 0xF;
  return kButtonSets[index <= MB_RETRYCANCEL ? index : MB_OK];
}

// A replacement for the system box; while it is null, MessageBoxW is used.
SMessageBoxImpl::SystemMessageBoxFn g_systemMessageBox = nullptr;

}  // namespace

SMessageBoxImpl::SMessageBoxImpl() : SHostDialog(nullptr) {}

void SMessageBoxImpl::BindSystemMessageBox(SystemMessageBoxFn fn) { g_systemMessageBox = fn; }

INT_PTR SMessageBoxImpl::MessageBox(HWND hOwner, LPCWSTR text, LPCWSTR caption, UINT type) {
  // Without a template, none of this object's state is used.
  if (!GetMsgTemplate()) {
    SystemMessageBoxFn fn = g_systemMessageBox != nullptr ? g_systemMessageBox : ::MessageBoxW;
    return fn(hOwner, text, caption, type);
  }
  // A null text or caption becomes an empty string.
  m_strText = text != nullptr ? text : L"";
  m_strCaption = caption != nullptr ? caption : L"";
  m_uType = type;
  return DoModal(hOwner);
}

BOOL SMessageBoxImpl::HandleEvent(EventArgs* evt) {
  // The range IDOK..IDNO holds every id in the button sets; other commands go to the base dialog.
  if (evt != nullptr && evt->GetID() == EventCmd::EventID && evt->idFrom >= IDOK &&
      evt->idFrom <= IDNO) {
    EndDialog(evt->idFrom);
    return TRUE;
  }
  return SHostDialog::HandleEvent(evt);
}

BOOL SMessageBoxImpl::ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                           LRESULT& lResult, DWORD mapId) {
  // Handled here for this window's own map only, so the base does not see this message.
  if (mapId == 0 && hWnd == m_hWnd && msg == WM_INITDIALOG) {
    OnInitDialog();
    lResult = FALSE;
    return TRUE;
  }
  return SHostDialog::ProcessWindowMessage(hWnd, msg, wParam, lParam, lResult, mapId);
}

// Returns empty, so SetupButtons takes every caption from the template.
SStringW SMessageBoxImpl::GetButtonText(int) const { return SStringW(); }

void SMessageBoxImpl::OnDialogKey(UINT vk) {
  // Return ends with the first button's id (IDYES in a yes/no box); any other dialog key ends with
  // IDCANCEL, even in a box without a cancel button.
  EndDialog(vk == VK_RETURN ? ButtonSetOf(m_uType).buttons[0].id : IDCANCEL);
}

void SMessageBoxImpl::OnInitDialog() {
  RECT rc;
  ::GetClientRect(m_hWnd, &rc);
  InitFromXml(GetMsgTemplate(), rc.right - rc.left, rc.bottom - rc.top);
  SetupButtons(m_uType);
  SWindow* root = GetRoot();
  if (SWindow* title = root->FindChildByName(L"msgtitle")) {
    // An empty caption shows "prompt".
    title->SetWindowText(m_strCaption.IsEmpty() ? SStringW(L"prompt") : m_strCaption);
  }
  if (SWindow* text = root->FindChildByName(L"msgtext")) text->SetWindowText(m_strText);
  OnSetIcon(m_uType);
  // Runs last because it measures the text that was set above.
  FitToText();
}

void SMessageBoxImpl::SetupButtons(UINT type) {
  const MsgButtonSet& set = ButtonSetOf(type);
  auto* pages = GetRoot()->FindChildByName2<STabCtrl>(L"btnSwitch");
  if (pages == nullptr) return;
  // A focused tab control would switch its pages by the arrow keys, to buttons without ids.
  pages->SetAttribute(SStringW(L"focusable"), SStringW(L"0"), TRUE);
  pages->SetCurSel(set.count - 1);
  SWindow* page = pages->GetItem(set.count - 1);
  if (page == nullptr) return;

  // Without a buttonText child, child_value gives an empty string, so each caption falls back to
  // its word.
  pugi::xml_node captions = SXmlNoCase::Child(GetMsgTemplate(), L"buttonText");
  for (int i = 0; i < set.count; ++i) {
    SWindow* button = page->FindChildByName(kButtonNames[i]);
    if (button == nullptr) continue;
    const MsgButton& def = set.buttons[i];
    SStringW id;
    id.Format(L"%d", def.id);
    // The set's id goes on the button, so its click carries an id that HandleEvent accepts.
    button->SetAttribute(SStringW(L"id"), id, FALSE);
    SStringW caption = GetButtonText(def.id);
    if (caption.IsEmpty()) {
      caption = captions.child(def.word).child_value();
      caption.Trim();
      // A trimmed child value is resolved as a named string; with none, the word itself is used,
      // so a bare yes/no box shows "yes" and "no".
      caption = caption.IsEmpty() ? SStringW(def.word) : GetNamedString(caption);
    }
    // A caption of 25 characters keeps its first 19.
    if (caption.GetLength() > kMaxCaption) caption = caption.Left(kMaxCaption);
    button->SetWindowText(caption);  // translated in the host's context as it is set
  }
}

BOOL SMessageBoxImpl::OnSetIcon(UINT type) {
  auto* icon = GetRoot()->FindChildByName2<SIconWnd>(L"msgicon");
  if (icon == nullptr) return FALSE;
  LPCWSTR sysIcon = nullptr;
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
      sysIcon = IDI_HAND;
      break;
    case MB_ICONQUESTION:
      sysIcon = IDI_QUESTION;
      break;
    case MB_ICONEXCLAMATION:
      sysIcon = IDI_EXCLAMATION;
      break;
    case MB_ICONASTERISK:
      sysIcon = IDI_ASTERISK;
      break;
    default:
      break;
  }
  // The element owns and destroys its icon: it gets a copy of the shared system icon.
  HICON hIcon = sysIcon != nullptr ? ::CopyIcon(::LoadIconW(nullptr, sysIcon)) : nullptr;
  if (hIcon == nullptr) {
    icon->SetVisible(FALSE, TRUE);
  } else {
    icon->SetIcon(hIcon);
  }
  return TRUE;
}

void SMessageBoxImpl::FitToText() {
  SWindow* root = GetRoot();
  SWindow* text = root->FindChildByName(L"msgtext");
  pugi::xml_node tmpl = GetMsgTemplate();
  int frameEdges[4] = {0, 0, 0, 0};
  int minEdges[2] = {0, 0};
  // Both lists start at zero; the frame is read as left, top, right, bottom.
  SAttrParse::List(SStringW(SXmlNoCase::Attribute(tmpl, L"frameSize").value()), frameEdges, 4);
  SAttrParse::List(SStringW(SXmlNoCase::Attribute(tmpl, L"minSize").value()), minEdges, 2);
  const RECT frame = {frameEdges[0], frameEdges[1], frameEdges[2], frameEdges[3]};
  const SIZE minSize = {minEdges[0], minEdges[1]};
  root->UpdateLayout();
  SIZE size = minSize;
  if (text != nullptr) {
    const SIZE desired = text->GetDesiredSize(-1, -1);
    // The text's left offset stands in for the left frame edge. Example: desired width 200, left
    // 40 and right frame 20 give 260, unless minSize is wider.
    const int width = desired.cx + frame.right + text->GetWindowRect().left;
    const int height = desired.cy + frame.top + frame.bottom;
    if (width > size.cx) size.cx = width;
    if (height > size.cy) size.cy = height;
  }
  // From now on the box keeps this size: a relayout must not shrink it to its content again.
  GetHostAttr().SetWidth(SLayoutSize(static_cast<float>(size.cx), px));
  GetHostAttr().SetHeight(SLayoutSize(static_cast<float>(size.cy), px));
  ::SetWindowPos(m_hWnd, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Laid out again at the new size before the text is placed.
  root->UpdateLayout();
  if (text != nullptr && text->GetParent() != nullptr) {
    RECT rc = text->GetWindowRect();
    const RECT parent = text->GetParent()->GetWindowRect();
    rc.top = parent.top;
    rc.bottom = parent.bottom;
    // The text keeps its horizontal span and takes its parent's full height.
    text->Move(&rc);
  }
  CenterWindow();
}

INT_PTR SMessageBox(HWND hOwner, LPCWSTR text, LPCWSTR caption, UINT type) {
  // Each call makes its own box, which lasts until its modal loop ends.
  SMessageBoxImpl box;
  return box.MessageBox(hOwner, text, caption, type);
}

}  // namespace SWUI
