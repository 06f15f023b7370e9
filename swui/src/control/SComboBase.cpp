/*
 * Base for combo boxes. It combines an optional edit part, a list that a subclass makes and fills,
 * a drop button skin and a popup window of type SDropDownWnd_ComboBox. DropDown fires
 * EventCBDropdown, picks a place below or above the combo and shows the popup. The popup calls
 * OnCreateDropDown and OnDestroyDropDown back, which style it and drive the button state, and
 * which fire EventCBSelChange when it closes with IDOK. Events from the list arrive through
 * HandleListEvent. Colorize, language and scale changes are forwarded to the popup's tree while it
 * is open. The edit's EN_CHANGE and ShowSelection keep the edit text and the selection consistent
 * by muting the edit's events.
 */
#include "control/SComboBase.h"

#include <richedit.h>

#include "base/PixelMath.h"
#include "control/EventCBDropdown.h"
#include "control/EventCBSelChange.h"
#include "control/SControlSkin.h"
#include "control/SDropDownWnd_ComboBox.h"
#include "core/EventCmd.h"
#include "core/EventSwndDestroy.h"
#include "core/MemberFunctionSlot.h"
#include "core/EventRENotify.h"
#include "core/SApplication.h"
#include "core/SAttrParse.h"
#include "core/SMonitorArea.h"
#include "core/SObjectFactoryMgr.h"
#include "core/SRootWindow.h"
#include "res.mgr/SNamedValueGetters.h"
#include "res.mgr/SXmlNoCase.h"

namespace SWUI {

namespace {

constexpr int kBuiltinDropBtnSkin = 7;  // "_skin.sys.dropbtn"

}  // namespace

// The drop height defaults to 200 dp and can be replaced by "dropHeight". The three events are
// registered here so that handlers can subscribe before any are fired.
SComboBase::SComboBase() : m_nDropHeight(200.0f, dp) {
  SetFlag(SWF_FOCUSABLE, TRUE);
  m_style.SetAttribute(SStringW(L"align"), SStringW(L"left"), TRUE);
  m_style.SetAttribute(SStringW(L"valign"), SStringW(L"middle"), TRUE);
  m_pSkinBtn = SControlSkin::Builtin(kBuiltinDropBtnSkin);
  m_evtSet.AddEvent<EventCBSelChange>();
  m_evtSet.AddEvent<EventRENotify>();
  m_evtSet.AddEvent<EventCBDropdown>();
}

SComboBase::~SComboBase() = default;

// ---- the list ----------------------------------------------------------------------------

int SComboBase::FindString(LPCWSTR pszFind, int iStart) {
  // A null string finds nothing, and a negative start is treated as 0. The first index whose raw
  // text equals pszFind wins. -1 means none.
  if (pszFind == nullptr) return -1;
  for (int i = iStart < 0 ? 0 : iStart; i < GetCount(); ++i) {
    if (GetLBText(i, TRUE) == pszFind) return i;
  }
  return -1;
}

void SComboBase::OnSelChanged() {
  EventCBSelChange evt(this);
  evt.nCurSel = GetCurSel();
  FireEvent(evt);
}

// ---- attributes and creation -------------------------------------------------------------

HRESULT SComboBase::HandleAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                    BOOL bLoading) {
  using P = SAttrParse;
  // Names handled here report S_FALSE through AfterAttribute, unless the button skin fails, which
  // gives E_FAIL. Unknown names return SWindow's own result and skip AfterAttribute.
  HRESULT hr = S_FALSE;
  if (P::IsName(strAttribName, L"dropDown")) {
    // A nonzero "dropDown" means no edit part is created (see CreateChildren), and it is also the
    // only mode in which the combo itself takes focus.
    m_bDropdown = P::NonZero(strValue);
  } else if (P::IsName(strAttribName, L"dropHeight")) {
    m_nDropHeight = GetNamedDimension(strValue);
  } else if (P::IsName(strAttribName, L"curSel")) {
    // This is only stored. CreateChildren applies it once the list exists, and -1 means leave
    // nothing selected.
    m_iInitSel = P::Int(strValue);
  } else if (P::IsName(strAttribName, L"btnSkin")) {
    if (!SControlSkin::Assign(m_pSkinBtn, strValue, GetScale())) hr = E_FAIL;
  } else if (P::IsName(strAttribName, L"animateTime")) {
    m_nAnimTime = P::Int(strValue);
  } else if (P::IsName(strAttribName, L"autoFitDropBtn")) {
    m_bAutoFitDropBtn = P::NonZero(strValue);
  } else {
    return SWindow::HandleAttribute(strAttribName, strValue, bLoading);
  }
  return AfterAttribute(strAttribName, strValue, bLoading, hr);
}

// The order matters. The drop-down style is copied first, then the edit is made (unless in
// dropDown mode), then the list, and only then the initial selection, because SetCurSel needs the
// list.
BOOL SComboBase::CreateChildren(pugi::xml_node xmlNode) {
  // The reset keeps a second call from stacking a second style copy, since ApplyDropdownStyle
  // reads only the first child.
  m_xmlDropdownStyle.reset();
  const pugi::xml_node dropStyle = SXmlNoCase::Child(xmlNode, L"dropdownStyle");
  if (dropStyle) m_xmlDropdownStyle.append_copy(dropStyle);
  if (!m_bDropdown) CreateEditPart(SXmlNoCase::Child(xmlNode, L"editStyle"));
  CreateListBox(xmlNode);
  if (m_iInitSel != -1) SetCurSel(m_iInitSel);
  return TRUE;
}

void SComboBase::CreateEditPart(pugi::xml_node xmlNode) {
  // The edit joins the tree before its XML is read, and its events stay muted while it
  // initialises.
  SComboEdit* edit = new SComboEdit(this);
  InsertChild(edit);
  BOOL made;
  {
    MuteEvents mute(edit);
    made = edit->InitFromXml(xmlNode);  // an empty node just creates it
  }
  if (!made) return;  // the failed edit was taken out of the tree and released
  m_pEdit = edit;
  // The edit's id is fixed at "-100" whatever its XML says.
  m_pEdit->SetAttribute(SStringW(L"id"), SStringW(L"-100"), TRUE);
  // ENM_CHANGE makes the edit report EN_CHANGE, which FireEvent turns into clearing the selection.
  m_pEdit->SSendMessage(EM_SETEVENTMASK, 0, ENM_CHANGE);
  // When the edit is destroyed, OnEditDestroy clears m_pEdit, so no later call reaches a dead
  // edit.
  m_pEdit->SubscribeEvent(EventSwndDestroy::EventID, Subscriber(&SComboBase::OnEditDestroy, this));
}

bool SComboBase::OnEditDestroy(EventArgs*) {
  m_pEdit = nullptr;
  return false;
}

// ---- texts, focus, geometry --------------------------------------------------------------

SStringW SComboBase::GetWindowText(BOOL bRawText) {
  // The text comes from the edit when there is one. Otherwise it is the selected item's text, or
  // empty when nothing is selected.
  if (m_pEdit != nullptr) return m_pEdit->GetWindowText(bRawText);
  const int sel = GetCurSel();
  return sel == -1 ? SStringW() : GetLBText(sel, bRawText);
}

// Setting text always clears the list selection, then mirrors the text into the edit.
void SComboBase::SetWindowText(LPCWSTR lpszText) {
  SWindow::SetWindowText(lpszText);
  SetCurSel(-1);
  if (m_pEdit != nullptr) m_pEdit->SetWindowText(lpszText);
}

// Without dropDown mode the combo isn't focusable itself; OnSetFocus hands focus on to the edit.
BOOL SComboBase::IsFocusable() const { return m_bDropdown && SWindow::IsFocusable(); }

// The button is as tall as the client area, with its width scaled to keep the skin's proportions.
// Example: a client 24 high with a 16x20 skin gives MulDiv(24, 16, 20) = 19. A skin with an empty
// extent gives 0.
int SComboBase::GetDropBtnWidth(const RECT& rcClient) const {
  const SIZE skin = SControlSkin::SizeOf(m_pSkinBtn);
  if (skin.cx <= 0 || skin.cy <= 0) return 0;
  return MulDiv(rcClient.bottom - rcClient.top, skin.cx, skin.cy);
}

// The slot is the rightmost button-width strip. Without autoFit the skin keeps its own size,
// centred in the slot. Example: right 200, height 24, width 19, skin 16x20 gives the rect
// 182,2,198,22.
void SComboBase::GetDropBtnRect(LPRECT prc) const {
  RECT rc = GetClientRect();
  const int width = GetDropBtnWidth(rc);
  rc.left = rc.right - width;
  if (!m_bAutoFitDropBtn && width > 0) {
    const SIZE skin = SControlSkin::SizeOf(m_pSkinBtn);
    rc.left += (width - skin.cx) / 2;
    rc.top += (rc.bottom - rc.top - skin.cy) / 2;
    rc.right = rc.left + skin.cx;
    rc.bottom = rc.top + skin.cy;
  }
  *prc = rc;
}

// The text area stops where the button slot begins.
void SComboBase::GetTextRect(LPRECT prect) const {
  SWindow::GetTextRect(prect);
  *prect = ShrinkRect(*prect, RECT{0, 0, GetDropBtnWidth(GetClientRect()), 0});
}

// The edit is kept over the text area each time the layout runs.
void SComboBase::UpdateChildrenPosition() {
  SWindow::UpdateChildrenPosition();
  if (m_pEdit == nullptr) return;
  RECT rc;
  GetTextRect(&rc);
  m_pEdit->Move(&rc);
}

// ---- tree-wide messages ------------------------------------------------------------------

void SComboBase::SendToOpenPopup(UINT uMsg, WPARAM wParam) {
  // A closed or never-made popup receives nothing. Messages enter through the popup's root, so the
  // list inside it gets them too.
  if (IsDropDownOpen()) m_pDropDownWnd->GetRoot()->SDispatchMessage(uMsg, wParam);
}

void SComboBase::OnColorize(COLORREF cr) {
  SWindow::OnColorize(cr);
  SControlSkin::Colorize(m_pSkinBtn, cr);
  SendToOpenPopup(UM_SETCOLORIZE, cr);
}

BOOL SComboBase::OnLanguageChanged() {
  const BOOL result = SWindow::OnLanguageChanged();
  SendToOpenPopup(UM_SETLANGUAGE, 0);
  return result;
}

void SComboBase::OnScaleChanged(int scale) {
  SWindow::OnScaleChanged(scale);
  ScaleSkin(m_pSkinBtn, scale);
  SendToOpenPopup(UM_SETSCALE, static_cast<WPARAM>(scale));
}

// ---- the list element ----------------------------------------------------------------------

SWindow* SComboBase::CreateListElement(LPCWSTR className) {
  // With no application singleton nothing is made, and the caller gets nullptr.
  SApplication* app = SApplication::getSingletonPtr();
  if (app == nullptr) return nullptr;
  return SObjectFactoryMgr::TakeObjectAs<SWindow>(app->CreateWindowByName(className));
}

// The container is set before InitFromXml. The "pos" that fills the popup and the id "-200" are
// applied after the style, so the style cannot override them.
void SComboBase::SetUpList(SWindow* list, pugi::xml_node style) {
  list->SetContainer(GetContainer());
  list->InitFromXml(style);
  list->SetAttribute(SStringW(L"pos"), SStringW(L"0,0,-0,-0"), TRUE);
  list->SetOwner(this);
  list->SetAttribute(SStringW(L"id"), SStringW(L"-200"), TRUE);
  list->SSendMessage(UM_SETSCALE, static_cast<WPARAM>(GetScale()));
}

// Null is allowed. The list gets WM_DESTROY before its reference is released.
void SComboBase::DestroyList(SWindow* list) {
  if (list == nullptr) return;
  list->SSendMessage(WM_DESTROY);
  list->Release();
}

// Only events from the given list, carrying kListId, while the popup is open count. A selection
// change fires OnSelChanged with the popup still open. A command closes it with IDCANCEL.
// Everything else returns FALSE to the caller.
BOOL SComboBase::HandleListEvent(EventArgs& evt, const SWindow* list, DWORD selChangedId) {
  if (list == nullptr || evt.sender != static_cast<const IObject*>(list) ||
      evt.idFrom != kListId || !IsDropDownOpen()) {
    return FALSE;
  }
  if (static_cast<DWORD>(evt.GetID()) == selChangedId) {
    OnSelChanged();
    return TRUE;
  }
  if (evt.GetID() == EventCmd::EventID) {
    CloseUp();
    return TRUE;
  }
  return FALSE;
}

// The edit's events are muted while its text is written, so the resulting EN_CHANGE does not clear
// the selection through FireEvent. If the edit is already muted, the change came from the edit
// itself and its typed text is left alone.
void SComboBase::ShowSelection() {
  if (m_pEdit != nullptr && !m_pEdit->GetEventSet()->IsMuted()) {
    MuteEvents mute(m_pEdit);
    m_pEdit->SetWindowText(GetLBText(GetCurSel()));
  }
  Invalidate();
}

// ---- events ------------------------------------------------------------------------------

BOOL SComboBase::FireEvent(EventArgs& evt) {
  // Typing in the edit (an unmuted EN_CHANGE) deselects the list. The edit is muted meanwhile, so
  // ShowSelection keeps the typed text.
  if (evt.GetID() == EventRENotify::EventID && m_pEdit != nullptr &&
      evt.sender == static_cast<IObject*>(m_pEdit) && !m_pEdit->GetEventSet()->IsMuted() &&
      static_cast<EventRENotify&>(evt).iNotify == EN_CHANGE) {
    MuteEvents mute(m_pEdit);
    SetCurSel(-1);
  }
  return SWindow::FireEvent(evt);
}

// ---- the drop-down -----------------------------------------------------------------------

BOOL SComboBase::IsDropDownOpen() const {
  return m_pDropDownWnd != nullptr && m_pDropDownWnd->IsOpen();
}

RECT SComboBase::GetScreenRect() const { return SDropDownWnd_ComboBox::ScreenRectOf(this); }

SMonitorArea SComboBase::GetMonitorArea() const { return SDropDownWnd_ComboBox::MonitorOf(this); }

// Nothing happens while the button shows pushed or the popup is open. EventCBDropdown fires before
// the height is read, so handlers can still change it. Example: combo top 400, bottom 424, height
// 200, work-area bottom 600: 624 is past 600, so the popup is placed above, 200..400.
void SComboBase::DropDown() {
  if (m_dwBtnState == BtnPushed || IsDropDownOpen()) return;
  if (m_pDropDownWnd == nullptr) m_pDropDownWnd = std::make_unique<SDropDownWnd_ComboBox>(this);
  EventCBDropdown evt(this);
  evt.pDropDown = m_pDropDownWnd.get();
  FireEvent(evt);

  const int height = GetListBoxHeight();
  const RECT rcCombo = GetScreenRect();
  RECT rc = {rcCombo.left, rcCombo.bottom, rcCombo.right, rcCombo.bottom + height};
  const BOOL downward = rc.bottom <= GetMonitorArea().rcWork.bottom;
  if (!downward) {
    rc.top = rcCombo.top - height;
    rc.bottom = rcCombo.top;
  }
  ShowDropDown(rc, downward);
}

// The popup is created on demand here too, so a direct call works without DropDown. Animation is
// used only when m_nAnimTime is at least 1. If it is off or fails, the popup is shown without
// activation. The result is whether mouse capture was taken.
BOOL SComboBase::ShowDropDown(const RECT& rcScreen, BOOL bDownward) {
  if (m_pDropDownWnd == nullptr) m_pDropDownWnd = std::make_unique<SDropDownWnd_ComboBox>(this);
  SDropDownWnd_ComboBox* popup = m_pDropDownWnd.get();
  if (!popup->Create(&rcScreen, nullptr, WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST)) {
    return FALSE;
  }
  const DWORD flags = AW_SLIDE | (bDownward ? AW_VER_POSITIVE : AW_VER_NEGATIVE);
  if (m_nAnimTime < 1 || !AnimateDropDown(popup, static_cast<DWORD>(m_nAnimTime), flags)) {
    popup->ShowNoActivate();
  }
  return popup->CaptureIfOpen();
}

BOOL SComboBase::AnimateDropDown(SDropDownWnd* pDropDown, DWORD dwTime, DWORD dwFlags) {
  return pDropDown->AnimateHostWindow(dwTime, dwFlags);
}

void SComboBase::CloseUp() {
  // The popup is always closed with IDCANCEL here, so OnDestroyDropDown fires no selection event
  // for it.
  if (IsDropDownOpen()) m_pDropDownWnd->EndDropDown(IDCANCEL);
}

// Without a stored style, only the translator context reaches the popup's host attributes. With
// one, a copy is styled, so the stored node never gains a "trCtx". An existing "trCtx", found
// case-insensitively, is left as written.
void SComboBase::ApplyDropdownStyle(SDropDownWnd* pDropDown) {
  const SStringW trCtx =
      GetContainer() != nullptr ? GetContainer()->GetTranslatorContext() : SStringW();
  const pugi::xml_node style = m_xmlDropdownStyle.first_child();
  if (!style) {
    pDropDown->GetHostAttr().SetAttribute(SStringW(L"trCtx"), trCtx, TRUE);
    return;
  }
  pugi::xml_document copy;
  pugi::xml_node node = copy.append_copy(style);
  if (!SXmlNoCase::Attribute(node, L"trCtx")) node.append_attribute(L"trCtx") = trCtx.c_str();
  // The window keeps the size it was made with; a zero extent takes the style's own.
  RECT rc;
  ::GetClientRect(pDropDown->m_hWnd, &rc);
  pDropDown->InitFromXml(node, rc.right, rc.bottom);
}

// This is called back by the popup as it is made. The button stays pushed, which blocks DropDown
// and hover changes until it closes.
void SComboBase::OnCreateDropDown(SDropDownWnd* pDropDown) {
  ApplyDropdownStyle(pDropDown);
  SetButtonState(BtnPushed);
}

// Focus returns to the edit and the hover state is cleared, since the press that closed the popup
// may not have been over the combo. Only an IDOK exit reports a selection change.
void SComboBase::OnDestroyDropDown(SDropDownWnd* pDropDown) {
  if (m_pEdit != nullptr) m_pEdit->SetFocus();
  SetButtonState(BtnNormal);
  ModifyState(0, WndState_Hover, TRUE);
  // The mouse may rest over something else now: let the host test the hover again.
  if (HWND host = ContainerHostHwnd()) {
    POINT pt;
    if (::GetCursorPos(&pt) && ::ScreenToClient(host, &pt)) {
      ::PostMessageW(host, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    }
  }
  if (pDropDown->GetExitCode() == IDOK) OnSelChanged();
}

// Only a real change repaints, and only the button's rect.
void SComboBase::SetButtonState(int state) {
  if (m_dwBtnState == state) return;
  m_dwBtnState = state;
  RECT rc;
  GetDropBtnRect(&rc);
  InvalidateRect(rc);
}

// ---- painting and input ------------------------------------------------------------------

void SComboBase::OnPaint(IRenderTarget* pRT) {
  SPainter painter;
  BeforePaint(pRT, painter);
  if (GetCurSel() != -1 && m_pEdit == nullptr) {
    RECT rc;
    GetTextRect(&rc);
    const SStringW text = GetWindowText(FALSE);
    DrawText(pRT, text, text.GetLength(), &rc, GetTextAlign());
  }
  if (IsFocused()) DrawFocus(pRT);
  AfterPaint(pRT, painter);
  RECT rcBtn;
  GetDropBtnRect(&rcBtn);
  const int state = m_dwBtnState == BtnPushed ? 2 : m_dwBtnState == BtnHover ? 1 : 0;
  SControlSkin::DrawState(m_pSkinBtn, pRT, rcBtn, state);
}

void SComboBase::OnLButtonDown(UINT, POINT) {
  if (IsFocusable()) SetFocus();
  DropDown();
}

void SComboBase::OnMouseMove(UINT, POINT pt) {
  // While pushed (popup open), moves do not change the button state.
  if (m_dwBtnState == BtnPushed) return;
  RECT rc;
  GetDropBtnRect(&rc);
  SetButtonState(::PtInRect(&rc, pt) ? BtnHover : BtnNormal);
}

void SComboBase::OnMouseLeave() {
  SWindow::OnMouseLeave();
  if (m_dwBtnState != BtnPushed) SetButtonState(BtnNormal);
}

// Steps that would leave 0..count-1 are ignored. Example: with no selection (-1), +1 selects item
// 0 but -1 does nothing.
void SComboBase::StepSelection(int step) {
  const int target = GetCurSel() + step;
  if (target < 0 || target >= GetCount()) return;
  SetCurSel(target);
  // A wheel notch or a key shows at once, in one paint.
  UpdateWindow();
}

BOOL SComboBase::OnMouseWheel(UINT, short zDelta, POINT) {
  // A wheel turned away from the user (positive delta) moves to the previous item.
  StepSelection(zDelta > 0 ? -1 : 1);
  return TRUE;
}

void SComboBase::OnKeyDown(UINT nChar, UINT, UINT) {
  if (nChar == VK_LEFT || nChar == VK_UP) {
    StepSelection(-1);
  } else if (nChar == VK_RIGHT || nChar == VK_DOWN) {
    StepSelection(1);
  } else {
    // Other keys are left unhandled so they can go elsewhere.
    SetMsgHandled(FALSE);
  }
}

void SComboBase::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // In edit mode, characters typed while the combo has focus are passed on to the edit.
  if (!m_bDropdown && m_pEdit != nullptr) {
    m_pEdit->SSendMessage(WM_CHAR, nChar, MAKELPARAM(nRepCnt, nFlags));
    return;
  }
  SetMsgHandled(FALSE);
}

// The popup closes first, while its callbacks can still reach this control.
void SComboBase::OnDestroy() {
  CloseUp();
  // An edit part taken out of the tree outlives the combo: it must not call back.
  if (m_pEdit != nullptr) {
    m_pEdit->GetEventSet()->UnsubscribeEvent(EventSwndDestroy::EventID,
                                             Subscriber(&SComboBase::OnEditDestroy, this));
  }
  m_pEdit = nullptr;  // destroyed with the other children
  SWindow::OnDestroy();
}

// With an edit, focus goes straight to it and the base handler is skipped.
void SComboBase::OnSetFocus(SwndHandle swndOld) {
  if (m_pEdit != nullptr) {
    m_pEdit->SetFocus();
    return;
  }
  SWindow::OnSetFocus(swndOld);
}

// Losing focus always closes an open popup.
void SComboBase::OnKillFocus(SwndHandle swndNew) {
  SWindow::OnKillFocus(swndNew);
  CloseUp();
}

}  // namespace SWUI
