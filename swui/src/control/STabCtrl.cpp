/*
 * Keeps an ordered list of STabPage children, draws a strip of titles along one side and shows
 * only the selected page in the client area that remains. Selection changes only through
 * SetCurSel, which fires a cancelable changing event, swaps page visibility or hands the switch to
 * an STabSlider animation, and then fires the changed event. Pages come from child XML or an XML
 * string through InsertItem, which keeps m_nCurrentPage on the same page as indexes shift;
 * RemoveItem and OnDestroy take a page out of the list before destroying it. Tab rectangles are
 * computed on demand from the strip alignment, tab size, start offset and gap, and painting, hit
 * testing, tooltips and invalidation all use them.
 */
#include "control/STabCtrl.h"

#include <cwchar>
#include <initializer_list>

#include "base/PixelMath.h"
#include "control/EventTabItemHover.h"
#include "control/EventTabItemLeave.h"
#include "control/EventTabSelChanged.h"
#include "control/EventTabSelChanging.h"
#include "control/STabSlider.h"
#include "core/SApplication.h"
#include "core/SAttrParse.h"
#include "core/SSkinPoolMgr.h"
#include "base/SXmlMark.h"
#include "res.mgr/SNamedValueGetters.h"

namespace SWUI {

namespace {

// The built-in skin of the tabs: "_skin.sys.tab.page".
constexpr int kBuiltinTabSkin = 10;
// What the text formats keep when only one text offset is given: the horizontal alignment
// (offset down), or the vertical one (offset right), each with one line and the ellipsis.
constexpr UINT kKeepHorzAlign = DT_CENTER | DT_RIGHT | DT_SINGLELINE | DT_END_ELLIPSIS;
constexpr UINT kKeepVertAlign = DT_VCENTER | DT_BOTTOM | DT_SINGLELINE | DT_END_ELLIPSIS;
static_assert(kKeepHorzAlign == 0x8023 && kKeepVertAlign == 0x802C, "text format masks");

// A keyword and the enum value it stands for.
struct Word {
  LPCWSTR word;
  int value;
};

constexpr Word kAlignWords[] = {{L"top", STabCtrl::AlignTop},
                                {L"left", STabCtrl::AlignLeft},
                                {L"bottom", STabCtrl::AlignBottom},
                                {L"right", STabCtrl::AlignRight}};
// Each direction has a short and a long spelling.
constexpr Word kTextDirWords[] = {{L"hori", STabCtrl::TextHorizontal},
                                  {L"horizontal", STabCtrl::TextHorizontal},
                                  {L"vert", STabCtrl::TextVertical},
                                  {L"vertical", STabCtrl::TextVertical}};

// Keyword values compare exactly; a word outside the table is refused and keeps the field.
template <size_t N>
HRESULT ParseWord(const SStringW& value, const Word (&words)[N], int& field) {
  for (const Word& w : words) {
    if (value == w.word) {
      field = w.value;
      return S_OK;
    }
  }
  return E_FAIL;
}

// An empty name removes the skin; a name no pool knows is refused and keeps it.
HRESULT ParseSkin(const SStringW& value, int scale, SAutoRefPtr<ISkinObj>& skin) {
  if (value.IsEmpty()) {
    skin = nullptr;
    return S_FALSE;
  }
  SSkinPoolMgr* pools = SSkinPoolMgr::getSingletonPtr();
  // Skins are looked up at the control's scale; without a pool manager every non-empty name fails.
  ISkinObj* found = pools != nullptr ? pools->GetSkin(value, scale) : nullptr;
  if (found == nullptr) return E_FAIL;
  skin = found;
  return S_FALSE;
}

bool IsVerticalStrip(int align) {
  return align == STabCtrl::AlignLeft || align == STabCtrl::AlignRight;
}

// The length of the character at p in code units: a surrogate pair is one character.
int CharLength(const wchar_t* p) {
  // Only a high surrogate followed by a low one counts as two; a lone surrogate counts as one.
  if (p[0] >= 0xD800 && p[0] <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) return 2;
  return 1;
}

}  // namespace

STabCtrl::STabCtrl() {
  // Focusable so that the arrow keys of OnKeyDown reach the control.
  SetFlag(SWF_FOCUSABLE, TRUE);
  if (SSkinPoolMgr* pools = SSkinPoolMgr::getSingletonPtr()) {
    // The default tab skin is taken at scale 100; a tabSkin attribute replaces it.
    m_pSkinTab = pools->GetBuiltinSkin(kBuiltinTabSkin, 100);
  }
  if (SApplication* app = SApplication::getSingletonPtr()) {
    // A linear interpolator by default; the interpolator attribute replaces it.
    m_pInterpolator.Attach(app->CreateInterpolatorByName(L"Linear"));
  }
  m_evtSet.AddEvent<EventTabSelChanging>();
  m_evtSet.AddEvent<EventTabSelChanged>();
  m_evtSet.AddEvent<EventTabItemHover>();
  m_evtSet.AddEvent<EventTabItemLeave>();
}

STabCtrl::~STabCtrl() = default;

// ---- pages -------------------------------------------------------------------------------

STabPage* STabCtrl::GetItem(int index) const {
  if (index < 0 || index >= GetItemCount()) return nullptr;
  return m_pages[static_cast<size_t>(index)];
}

BOOL STabCtrl::SetCurSel(int index) {
  // An index out of range or already selected returns FALSE without firing any event.
  if (index < 0 || index >= GetItemCount() || index == m_nCurrentPage) return FALSE;
  const int old = m_nCurrentPage;
  EventTabSelChanging changing(this);
  changing.uOldSel = old;
  changing.uNewSel = index;
  FireEvent(changing);
  // A handler vetoes by setting bCancel, before anything has changed.
  if (changing.bCancel) return FALSE;
  STabPage* page = GetItem(index);
  if (page == nullptr) return FALSE;  // a handler removed it

  // The old tab is repainted so it draws as unselected.
  InvalidateItem(old);
  // An unfinished slide is ended first; EndSlide shows the page still current, which the switch
  // then hides or slides away.
  EndSlide();
  STabPage* oldPage = GetItem(old);
  const bool slides =
      m_nAnimateSteps > 0 && IsVisible(TRUE) && oldPage != nullptr && StartSlide(old, index);
  if (!slides) {
    if (oldPage != nullptr) oldPage->SetVisible(FALSE, TRUE);
    page->SetVisible(TRUE, TRUE);
  }
  m_nCurrentPage = index;
  InvalidateItem(index);

  EventTabSelChanged changed(this);
  changed.uOldSel = old;
  changed.uNewSel = index;
  FireEvent(changed);
  return TRUE;
}

BOOL STabCtrl::SetCurSel(LPCWSTR text, BOOL bTitle) {
  const int index = GetPageIndex(text, bTitle);
  // An unknown text gives -1 and never reaches SetCurSel.
  return index != -1 && SetCurSel(index);
}

int STabCtrl::GetPageIndex(LPCWSTR text, BOOL bTitle) const {
  if (text == nullptr) return -1;
  for (int i = 0; i < GetItemCount(); ++i) {
    STabPage* page = GetItem(i);
    // Titles compare as SStringW, names with wcscmp, both exactly; the first match wins.
    if (bTitle ? page->GetTitle() == text : std::wcscmp(page->GetName(), text) == 0) return i;
  }
  return -1;
}

STabPage* STabCtrl::GetPage(LPCWSTR text, BOOL bTitle) const {
  return GetItem(GetPageIndex(text, bTitle));
}

BOOL STabCtrl::SetItemTitle(int index, LPCWSTR text) {
  STabPage* page = GetItem(index);
  if (page == nullptr) return FALSE;
  page->SetTitle(text);
  RECT title;
  // The whole title strip is repainted, not only the changed tab.
  GetTitleRect(&title);
  InvalidateRect(title);
  return TRUE;
}

int STabCtrl::InsertItem(pugi::xml_node xmlNode, int index, BOOL bLoading) {
  // Only a node named as the page class gives a page.
  STabPage* page = CreatePageFromXml(xmlNode);
  if (page == nullptr) return -1;
  // The factory's reference goes to the tree; this one outlives a page that refuses its
  // creation and destroys itself.
  SAutoRefPtr<STabPage> hold(page);
  InsertChild(page);
  // A page whose init fails is not listed; hold releases this reference on return.
  if (!page->InitFromXml(xmlNode)) return -1;
  // Pages always fill the page area in both directions.
  if (ILayoutParam* param = page->GetLayoutParam()) param->SetMatchParent(Both);

  const int count = GetItemCount();
  if (index < 0 || index > count) index = count;
  m_pages.InsertAt(static_cast<size_t>(index), page);
  // While loading the page is neither placed, hidden nor selected here; CreateChildren shows the
  // selected page afterwards.
  if (!bLoading) {
    RECT rcPages;
    GetChildrenLayoutRect(&rcPages);
    page->Move(&rcPages);
    page->SetVisible(FALSE, FALSE);
    // Keeps the same page selected as indexes shift: selection 2 and an insert at 1 give 3; -1
    // stays, being below every index.
    if (m_nCurrentPage >= index) ++m_nCurrentPage;
    RECT title;
    GetTitleRect(&title);
    InvalidateRect(title);
    // With nothing selected, a page inserted live becomes the selection.
    if (m_nCurrentPage == -1) SetCurSel(index);
  }
  OnItemInserted(page);
  return index;
}

int STabCtrl::InsertItem(LPCWSTR pszXml, int index) {
  if (pszXml == nullptr) return -1;
  pugi::xml_document doc;
  if (!doc.load_string(pszXml)) return -1;
  const int inserted = InsertItem(doc.first_child(), index, FALSE);
  SXmlMark::ClearMarks(doc);
  return inserted;
}

BOOL STabCtrl::RemoveItem(int index, int selectAfter) {
  STabPage* page = GetItem(index);
  if (page == nullptr) return FALSE;
  // The hook runs while the page is still listed.
  OnItemRemoved(page);
  // Out of the array first: nothing that runs while it is destroyed finds it there.
  m_pages.RemoveAt(static_cast<size_t>(index));
  DestroyChild(page);
  // Removing the selected page selects selectAfter clamped into what is left: with 3 pages left, 9
  // gives 2 and -5 gives 0.
  if (index == m_nCurrentPage) {
    // Cleared first, so SetCurSel sees a change and finds no old page to hide or slide from.
    m_nCurrentPage = -1;
    EndSlide();  // it pictures the page that went
    const int last = GetItemCount() - 1;
    if (selectAfter > last) selectAfter = last;
    if (selectAfter < 0) selectAfter = 0;
    SetCurSel(selectAfter);  // fails, leaving -1, when no page is left
  } else if (index < m_nCurrentPage) {
    // A page removed before the selection shifts it down by one to stay on the same page.
    --m_nCurrentPage;
  }
  RECT title;
  GetTitleRect(&title);
  InvalidateRect(title);
  return TRUE;
}

STabPage* STabCtrl::CreatePageFromXml(pugi::xml_node xmlNode) {
  // The node name must equal the page class name exactly.
  if (!xmlNode || std::wcscmp(xmlNode.name(), STabPage::ClassName()) != 0) return nullptr;
  SApplication* app = SApplication::getSingletonPtr();
  if (app == nullptr) return nullptr;
  return SObjectFactoryMgr::TakeObjectAs<STabPage>(app->CreateWindowByName(STabPage::ClassName()));
}

// Hooks run after a page joins the list and before one leaves it; they do nothing here.
void STabCtrl::OnItemInserted(STabPage*) {}

void STabCtrl::OnItemRemoved(STabPage*) {}

BOOL STabCtrl::CreateChildren(pugi::xml_node xmlNode) {
  for (pugi::xml_node node = xmlNode.first_child(); node; node = node.next_sibling()) {
    // Every unmarked element child is tried; InsertItem refuses nodes that are not pages.
    if (node.type() != pugi::node_element || SXmlMark::IsMarked(node)) continue;
    InsertItem(node, -1, TRUE);
  }
  // A curSel out of range falls back to the first page, or to -1 when there are none.
  if (GetItem(m_nCurrentPage) == nullptr) m_nCurrentPage = GetItemCount() > 0 ? 0 : -1;
  if (STabPage* page = GetItem(m_nCurrentPage)) page->SetVisible(TRUE, FALSE);
  return TRUE;
}

// ---- slide -------------------------------------------------------------------------------

bool STabCtrl::StartSlide(int from, int to) {
  auto* slider = new STabSlider(this, m_nAnimateSteps, m_nAnimateType, m_pInterpolator);
  // A slider that will not start is released at once and the caller swaps pages without animation.
  if (!slider->Start(from, to)) {
    slider->Release();
    return false;
  }
  // Held until EndSlide destroys it.
  m_pSlider = slider;
  return true;
}

void STabCtrl::EndSlide() {
  if (m_pSlider == nullptr) return;
  STabSlider* slider = m_pSlider;
  // Cleared before destroying, so a nested EndSlide finds no slider.
  m_pSlider = nullptr;
  DestroyChild(slider);
  // Shows the current page again; with m_nCurrentPage -1 nothing is shown.
  if (STabPage* page = GetItem(m_nCurrentPage)) page->SetVisible(TRUE, TRUE);
}

// ---- geometry ----------------------------------------------------------------------------

int STabCtrl::TabWidth() const {
  // Negative sizes count as 0.
  const int width = ToPixels(m_szTabWidth);
  return width > 0 ? width : 0;
}

int STabCtrl::TabHeight() const {
  const int height = ToPixels(m_szTabHeight);
  return height > 0 ? height : 0;
}

void STabCtrl::GetTitleRect(LPRECT prc) const {
  GetClientRect(prc);
  switch (m_nTabAlign) {
    case AlignLeft:
      prc->right = prc->left + TabWidth();
      break;
    case AlignBottom:
      prc->top = prc->bottom - TabHeight();
      break;
    case AlignRight:
      prc->left = prc->right - TabWidth();
      break;
    // Top alignment and any other value put the strip at the top.
    default:
      prc->bottom = prc->top + TabHeight();
      break;
  }
}

void STabCtrl::GetChildrenLayoutRect(RECT* prc) const {
  GetClientRect(prc);
  RECT titles = {0, 0, 0, 0};  // the side the titles take
  // ShrinkRect gets only the strip's side set, to the tab width or height.
  switch (m_nTabAlign) {
    case AlignLeft:
      titles.left = TabWidth();
      break;
    case AlignBottom:
      titles.bottom = TabHeight();
      break;
    case AlignRight:
      titles.right = TabWidth();
      break;
    default:
      titles.top = TabHeight();
      break;
  }
  *prc = ShrinkRect(*prc, titles);
}

BOOL STabCtrl::GetItemRect(int index, LPRECT prc) const {
  if (index < 0 || index >= GetItemCount()) return FALSE;
  RECT title;
  GetTitleRect(&title);
  const int width = TabWidth();
  const int height = TabHeight();
  const int inter = ToPixels(m_szTabInter);
  const int pos = ToPixels(m_szTabPos);
  RECT rc = {title.left, title.top, title.left + width, title.top + height};
  if (IsVerticalStrip(m_nTabAlign)) {
    // Tabs follow one another along the strip: horizontal, width 80, gap 4 and offset 10 put tab 2
    // at 10 + 2 * 84 = 178 from the strip's start.
    OffsetRect(&rc, 0, (height + inter) * index + pos);
  } else {
    OffsetRect(&rc, (width + inter) * index + pos, 0);
  }
  // Clipped to the strip, so a tab past its end comes out empty while the call still returns TRUE;
  // callers check for empty rectangles.
  IntersectRect(prc, &rc, &title);
  return TRUE;
}

int STabCtrl::HitTest(POINT pt) const {
  // The first tab containing the point wins; -1 when none does.
  for (int i = 0; i < GetItemCount(); ++i) {
    RECT rc;
    GetItemRect(i, &rc);
    if (PtInRect(&rc, pt)) return i;
  }
  return -1;
}

void STabCtrl::UpdateChildrenPosition() {
  RECT rcPages;
  GetChildrenLayoutRect(&rcPages);
  // Every page, shown or not, is moved to the page area.
  for (STabPage* page : m_pages) page->Move(&rcPages);
  if (m_pSlider != nullptr) {
    SAutoRefPtr<STabSlider> hold(m_pSlider);  // a resize ends the slide and destroys it
    hold->Move(&rcPages);
  }
}

void STabCtrl::InvalidateItem(int index) {
  RECT rc;
  if (GetItemRect(index, &rc) && !IsRectEmpty(&rc)) InvalidateRect(rc);
}

// ---- attributes --------------------------------------------------------------------------

HRESULT STabCtrl::HandleAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                  BOOL bLoading) {
  // Own attributes come first, then names the interpolator accepts, then the base window.
  HRESULT hr = SetOwnAttribute(strAttribName, strValue, bLoading);
  if (hr != E_NOTIMPL) return AfterAttribute(strAttribName, strValue, bLoading, hr);
  // Interpolator parameters may be written on the control.
  if (m_pInterpolator != nullptr) {
    hr = m_pInterpolator->SetAttribute(strAttribName, strValue, bLoading);
    // An interpolator attribute returns directly, without AfterAttribute.
    if (SUCCEEDED(hr)) return hr;
  }
  return SWindow::HandleAttribute(strAttribName, strValue, bLoading);
}

HRESULT STabCtrl::SetOwnAttribute(const SStringW& name, const SStringW& value, BOOL) {
  using P = SAttrParse;
  if (P::IsName(name, L"curSel")) {
    // Only the index is stored, with no events; CreateChildren corrects an index out of range
    // after loading.
    m_nCurrentPage = P::Int(value);
    return S_FALSE;
  }
  if (P::IsName(name, L"tabSize")) {
    SArray<SStringW> parts;
    // tabSize needs exactly two comma-separated parts, width then height.
    if (SplitString(value, L',', parts) != 2) return E_INVALIDARG;
    m_szTabWidth = GetNamedDimension(parts[0]);
    m_szTabHeight = GetNamedDimension(parts[1]);
    return S_OK;
  }
  struct SizeAttr {
    LPCWSTR name;
    SLayoutSize* field;
  };
  // icon-x and icon-y, text-x and text-y fill the two entries of each offset.
  const SizeAttr sizes[] = {{L"tabWidth", &m_szTabWidth}, {L"tabHeight", &m_szTabHeight},
                            {L"tabPos", &m_szTabPos},     {L"tabInterSize", &m_szTabInter},
                            {L"icon-x", &m_ptIcon[0]},    {L"icon-y", &m_ptIcon[1]},
                            {L"text-x", &m_ptText[0]},    {L"text-y", &m_ptText[1]}};
  for (const SizeAttr& s : sizes) {
    if (!P::IsName(name, s.name)) continue;
    *s.field = GetNamedDimension(value);
    return S_FALSE;
  }
  struct SkinAttr {
    LPCWSTR name;
    SAutoRefPtr<ISkinObj>* field;
  };
  const SkinAttr skins[] = {{L"tabInterSkin", &m_pSkinTabInter},
                            {L"tabSkin", &m_pSkinTab},
                            {L"iconSkin", &m_pSkinIcon},
                            {L"frameSkin", &m_pSkinFrame}};
  for (const SkinAttr& s : skins) {
    if (P::IsName(name, s.name)) return ParseSkin(value, GetScale(), *s.field);
  }
  if (P::IsName(name, L"tabAlign")) return ParseWord(value, kAlignWords, m_nTabAlign);
  if (P::IsName(name, L"textDir")) return ParseWord(value, kTextDirWords, m_nTextDir);
  if (P::IsName(name, L"animateSteps")) {
    m_nAnimateSteps = P::Int(value);
    return S_FALSE;
  }
  if (P::IsName(name, L"animateType")) {
    m_nAnimateType = P::Int(value);
    return S_FALSE;
  }
  if (P::IsName(name, L"interpolator")) {
    SApplication* app = SApplication::getSingletonPtr();
    IInterpolator* made = app != nullptr ? app->CreateInterpolatorByName(value) : nullptr;
    // A name the application cannot create fails and keeps the current interpolator.
    if (made == nullptr) return E_FAIL;
    m_pInterpolator.Attach(made);
    return S_FALSE;
  }
  return E_NOTIMPL;
}

void STabCtrl::OnInitFinished(pugi::xml_node xmlNode) {
  SWindow::OnInitFinished(xmlNode);
  if (m_pSkinTab == nullptr) return;
  const SIZE size = m_pSkinTab->GetSkinSize();
  // Wrap-content tab sizes take the tab skin's size in pixels: a 90 by 30 skin gives tabs 90 wide
  // and 30 high.
  if (m_szTabWidth.IsWrapContent()) m_szTabWidth = SLayoutSize(static_cast<float>(size.cx), px);
  if (m_szTabHeight.IsWrapContent()) m_szTabHeight = SLayoutSize(static_cast<float>(size.cy), px);
}

// ---- tree-wide messages ------------------------------------------------------------------

void STabCtrl::OnColorize(COLORREF cr) {
  SWindow::OnColorize(cr);
  // Every skin the control holds is colorized; null ones are skipped.
  for (ISkinObj* skin :
       {m_pSkinIcon.Get(), m_pSkinTab.Get(), m_pSkinTabInter.Get(), m_pSkinFrame.Get()}) {
    if (skin != nullptr) skin->OnColorize(cr);
  }
}

BOOL STabCtrl::OnLanguageChanged() {
  SWindow::OnLanguageChanged();
  for (STabPage* page : m_pages) page->TranslateTitle();
  RECT title;
  GetTitleRect(&title);
  InvalidateRect(title);
  return TRUE;  // the strip is repainted, never laid out again
}

void STabCtrl::OnScaleChanged(int scale) {
  SWindow::OnScaleChanged(scale);
  ScaleSkin(m_pSkinIcon, scale);
}

void STabCtrl::OnDestroy() {
  // The slide ends first; then pages go from the last, each taken out of the list before it is
  // destroyed, as in RemoveItem.
  EndSlide();
  while (!m_pages.IsEmpty()) {
    const size_t last = m_pages.GetCount() - 1;
    STabPage* page = m_pages[last];
    m_pages.RemoveAt(last);
    DestroyChild(page);
  }
  SWindow::OnDestroy();
}

// ---- input -------------------------------------------------------------------------------

void STabCtrl::OnLButtonDown(UINT nFlags, POINT pt) {
  SWindow::OnLButtonDown(nFlags, pt);
  const int hit = HitTest(pt);
  // A click off every tab gives -1, which SetCurSel refuses.
  if (hit != m_nCurrentPage) SetCurSel(hit);
}

void STabCtrl::OnMouseMove(UINT, POINT pt) { SetHoverItem(HitTest(pt)); }

void STabCtrl::OnMouseLeave() { SetHoverItem(-1); }

void STabCtrl::SetHoverItem(int hover) {
  if (hover == m_nHoverItem) return;
  const int old = m_nHoverItem;
  m_nHoverItem = hover;
  // The selected tab is not repainted on hover changes; leave fires before hover.
  if (old != -1) {
    if (old != m_nCurrentPage) InvalidateItem(old);
    EventTabItemLeave leave(this);
    leave.iLeave = old;
    FireEvent(leave);
  }
  if (hover != -1) {
    if (hover != m_nCurrentPage) InvalidateItem(hover);
    EventTabItemHover enter(this);
    enter.iHover = hover;
    FireEvent(enter);
  }
}

void STabCtrl::OnKeyDown(UINT nChar, UINT, UINT) {
  // The arrows wrap from one end to the other.
  const int last = GetItemCount() - 1;
  switch (nChar) {
    case VK_LEFT:
    case VK_UP:
      // Left on the first page asks for -1, which fails and wraps to the last; with a single page
      // or none both calls fail and nothing changes.
      if (!SetCurSel(m_nCurrentPage - 1)) SetCurSel(last);
      break;
    case VK_RIGHT:
    case VK_DOWN:
      if (!SetCurSel(m_nCurrentPage + 1)) SetCurSel(0);
      break;
    case VK_HOME:
      SetCurSel(0);
      break;
    case VK_END:
      SetCurSel(last);
      break;
    default:
      SetMsgHandled(FALSE);
      break;
  }
}

BOOL STabCtrl::UpdateToolTip(POINT pt, SwndToolTipInfo& tipInfo) {
  const int hit = HitTest(pt);
  if (hit == -1) return FALSE;
  const SStringW tip = GetItem(hit)->GetToolTipText();
  if (tip.IsEmpty()) return FALSE;
  tipInfo.swnd = m_swnd;
  // The tab index serves as the cookie and its rectangle as the target.
  tipInfo.dwCookie = static_cast<DWORD>(hit);
  GetItemRect(hit, &tipInfo.rcTarget);
  tipInfo.strTip = tip;
  return TRUE;
}

// ---- painting ----------------------------------------------------------------------------

BYTE STabCtrl::HoldableParts() const { return HoldableAs(STabCtrl::ClassName(), kHeldWhole); }

void STabCtrl::BeforePaint(IRenderTarget* pRT, SPainter& painter) {
  SelectStateStyle(pRT, SwndStyle::kStateNormal, painter);
}

void STabCtrl::OnPaint(IRenderTarget* pRT) {
  SPainter painter;
  BeforePaint(pRT, painter);
  RECT title;
  GetTitleRect(&title);
  // Tabs are clipped to the strip.
  pRT->PushClipRect(&title, RGN_AND);
  RECT prev = {0, 0, 0, 0};
  bool drawn = false;
  for (int i = 0; i < GetItemCount(); ++i) {
    RECT rc;
    GetItemRect(i, &rc);
    if (IsRectEmpty(&rc)) continue;
    // Selected gives 2, hovered 1, any other 0.
    const DWORD state = i == m_nCurrentPage ? 2 : (i == m_nHoverItem ? 1 : 0);
    // A gap is drawn only between two tabs that both drew, and only when a gap skin exists.
    if (i > 0 && drawn && m_pSkinTabInter != nullptr) DrawSeparator(pRT, rc, prev);
    DrawItem(pRT, rc, i, state);
    prev = rc;
    drawn = true;
  }
  pRT->PopClip();
  if (m_pSkinFrame != nullptr) {
    RECT rcPages;
    GetChildrenLayoutRect(&rcPages);
    m_pSkinFrame->Draw(pRT, &rcPages, 0);
  }
  if (IsFocused() && IsFocusable() && (m_dwFlags & SWF_DRAWFOCUSRECT)) {
    RECT rc;
    if (GetItemRect(m_nCurrentPage, &rc)) {
      // The focus rectangle sits 2 pixels inside the selected tab.
      InflateRect(&rc, -2, -2);
      DrawDefFocusRect(pRT, rc);
    }
  }
  AfterPaint(pRT, painter);
}

// The gap before a tab, after the previous one drawn: below it on a strip at the left or
// right, to its right otherwise.
void STabCtrl::DrawSeparator(IRenderTarget* pRT, const RECT& rcItem, const RECT& rcPrev) {
  RECT rc = rcItem;
  const int inter = ToPixels(m_szTabInter);
  if (IsVerticalStrip(m_nTabAlign)) {
    rc.top = rcPrev.bottom;
    rc.bottom = rc.top + inter;
  } else {
    rc.left = rcPrev.right;
    rc.right = rc.left + inter;
  }
  m_pSkinTabInter->Draw(pRT, &rc, 0);
}

void STabCtrl::DrawItem(IRenderTarget* pRT, const RECT& rcItem, int index, DWORD dwState) {
  if (IsRectEmpty(&rcItem)) return;
  STabPage* page = GetItem(index);
  if (page == nullptr) return;
  // Push-down or check bits give skin state 2; otherwise the lowest bit picks 1 or 0.
  const int state =
      (dwState & (WndState_PushDown | WndState_Check)) ? 2 : static_cast<int>(dwState & 1);
  if (m_pSkinTab != nullptr) m_pSkinTab->Draw(pRT, &rcItem, state);
  SPainter painter;
  SelectStateStyle(pRT, state, painter);

  if (m_pSkinIcon != nullptr) {
    // Icon index -1 means the tab's own position.
    const int icon = page->GetIconIndex() == -1 ? index : page->GetIconIndex();
    // An index past the skin's states would draw from outside its image.
    if (icon >= 0 && icon < m_pSkinIcon->GetStates()) {
      const SIZE size = m_pSkinIcon->GetSkinSize();
      RECT rc;
      rc.left = rcItem.left + ToPixels(m_ptIcon[0]);
      rc.top = rcItem.top + ToPixels(m_ptIcon[1]);
      rc.right = rc.left + size.cx;
      rc.bottom = rc.top + size.cy;
      m_pSkinIcon->Draw(pRT, &rc, icon);
    }
  }
  DrawItemText(pRT, rcItem, page->GetTitle());
  SWindow::AfterPaint(pRT, painter);
}

void STabCtrl::DrawItemText(IRenderTarget* pRT, const RECT& rcItem, const SStringW& text) {
  const int x = ToPixels(m_ptText[0]);
  const int y = ToPixels(m_ptText[1]);
  // Offsets below 1 count as not given.
  const bool hasX = x >= 1;
  const bool hasY = y >= 1;
  const bool vertical = m_nTextDir == TextVertical;
  // With both offsets the text starts at that point with no alignment or clipping to the tab.
  if (hasX && hasY) {
    if (vertical) {
      DrawVerticalText(pRT, rcItem.left + x, rcItem.top + y, text);
    } else {
      pRT->TextOut(rcItem.left + x, rcItem.top + y, text, text.GetLength());
    }
    return;
  }
  RECT rc = rcItem;
  UINT format = GetTextAlign();
  // Only y moves the top and keeps the horizontal bits of the text format; only x moves the left
  // and keeps the vertical bits.
  if (hasY) {
    rc.top += y;
    format &= kKeepHorzAlign;
  } else if (hasX) {
    rc.left += x;
    format &= kKeepVertAlign;
  }
  if (vertical) {
    // Vertical text is centred in the rectangle whatever the format says.
    DrawVerticalTextCentered(pRT, rc, text);
  } else {
    pRT->DrawText(text, -1, &rc, format);
  }
}

void STabCtrl::DrawVerticalText(IRenderTarget* pRT, int x, int y, const SStringW& text) {
  LPCWSTR p = text;
  // One character per row, each row as tall as that character measures.
  for (const LPCWSTR end = p + text.GetLength(); p < end;) {
    const int n = CharLength(p);
    SIZE size = {0, 0};
    pRT->MeasureText(p, n, &size);
    pRT->TextOut(x, y, p, n);
    y += size.cy;
    p += n;
  }
}

SIZE STabCtrl::MeasureVerticalText(IRenderTarget* pRT, const SStringW& text) {
  SIZE total = {0, 0};
  LPCWSTR p = text;
  // The widest character and the summed heights, the same steps DrawVerticalText takes.
  for (const LPCWSTR end = p + text.GetLength(); p < end;) {
    const int n = CharLength(p);
    SIZE size = {0, 0};
    pRT->MeasureText(p, n, &size);
    if (size.cx > total.cx) total.cx = size.cx;
    total.cy += size.cy;
    p += n;
  }
  return total;
}

void STabCtrl::DrawVerticalTextCentered(IRenderTarget* pRT, const RECT& rc, const SStringW& text) {
  const SIZE size = MeasureVerticalText(pRT, text);
  // Text larger than the rectangle gets a negative margin and starts before its edge.
  const int x = rc.left + (rc.right - rc.left - size.cx) / 2;
  const int y = rc.top + (rc.bottom - rc.top - size.cy) / 2;
  DrawVerticalText(pRT, x, y, text);
}

}  // namespace SWUI
