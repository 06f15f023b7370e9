/*
 * Implements the element test rig. TestContainer stands in for the host window: it records what
 * elements ask of it and, on UpdateWindow, paints the region collected by OnRedraw into its own
 * host surface. ProbeWnd appends every message it gets to a log that the rig points at its own
 * vector. RecordingLayout writes layout and measure calls into static fields that the rig resets
 * on construction. ElementRig registers the probe and layout factories and gives the root element
 * the container. Load must run before Find or Paint have a tree to work on.
 */
#include "ElementRig.h"

#include <algorithm>

#include "core/SAttrParse.h"
#include "core/STranslator.h"
#include "core/STranslatorMgr.h"
#include "base/SXmlMark.h"

using namespace SWUI;

// ---- TestContainer -------------------------------------------------------------------------

namespace {

const wchar_t kHostClass[] = L"SwuiElementTestHost";

void RegisterHostClass(WNDPROC proc) {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kHostClass;
  RegisterClassW(&wc);  // fails harmlessly when already registered
}

// Numbers the tree depth-first, each parent before its children and siblings in order; next is
// shared by reference, so a root with children A (holding A1) and B gets root 0, A 1, A1 2, B 3.
void NumberTree(SWindow* wnd, UINT& next) {
  wnd->SetZorder(next++);
  for (SWindow* child = wnd->GetWindow(GSW_FIRSTCHILD); child != nullptr;
       child = child->GetWindow(GSW_NEXTSIBLING)) {
    NumberTree(child, next);
  }
}

}  // namespace

TestContainer::TestContainer(int width, int height) {
  RegisterHostClass(HostProc);
  // A message-only window of zero size: it never shows, but it still receives WM_TIMER for element
  // timers, which HostProc records.
  hwnd_ = CreateWindowExW(0, kHostClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                          GetModuleHandleW(nullptr), nullptr);
  REQUIRE(hwnd_ != nullptr);
  // HostProc finds the container through this pointer; messages sent during CreateWindowExW arrive
  // before it is set, so HostProc sees null and hands them to DefWindowProcW.
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  IRenderTarget* made = nullptr;
  SApplication::getSingleton().GetRenderFactory()->CreateRenderTarget(&made, width, height);
  host_.Attach(made);
  REQUIRE(host_ != nullptr);
}

TestContainer::~TestContainer() { DestroyWindow(hwnd_); }

LRESULT CALLBACK TestContainer::HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<TestContainer*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self != nullptr && msg == WM_TIMER) {
    self->timers.push_back(wParam);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

BOOL TestContainer::OnFireEvent(EventArgs& evt) {
  // The answer is handleEvents, so a test decides whether a fired event counts as handled.
  fired.push_back(Fired{static_cast<DWORD>(evt.GetID()), evt.idFrom});
  return handleEvents;
}

void TestContainer::GetContainerRect(RECT* prc) const {
  *prc = root_ != nullptr ? root_->GetWindowRect() : RECT{0, 0, 0, 0};
}

IRenderTarget* TestContainer::OnGetRenderTarget(const RECT& rc, DWORD gdcFlags) {
  lentFlags.push_back(gdcFlags);
  IRenderTarget* rt = nullptr;
  // At least 1 x 1, so an empty rect still gets a target: rc {5,5,5,20} gives a 1 x 15 target.
  SApplication::getSingleton().GetRenderFactory()->CreateRenderTarget(
      &rt, std::max<LONG>(1, rc.right - rc.left), std::max<LONG>(1, rc.bottom - rc.top));
  if (rt == nullptr) return nullptr;
  // Shifts the origin so drawing in container coordinates lands at the target's corner: with
  // rc.left 30, x 30 is drawn at x 0.
  rt->SetViewportOrg(POINT{-rc.left, -rc.top});
  return rt;
}

void TestContainer::OnReleaseRenderTarget(IRenderTarget* pRT, const RECT&, DWORD gdcFlags) {
  ++released;
  pRT->Release();
  // A release after drawing paints any pending redraw into the host surface, as a host would;
  // GRT_NODRAW skips that.
  if (gdcFlags != GRT_NODRAW) UpdateWindow();
}

void TestContainer::OnRedraw(const RECT& rc) {
  redraws.push_back(rc);
  // The region is made lazily after UpdateWindow dropped it; if creation fails, the rect is still
  // recorded in redraws but never painted.
  if (pending_ == nullptr) {
    IRegion* made = nullptr;
    SApplication::getSingleton().GetRenderFactory()->CreateRegion(&made);
    pending_.Attach(made);
  }
  if (pending_ != nullptr) pending_->CombineRect(&rc, RGN_OR);
}

BOOL TestContainer::UpdateWindow() {
  // With nothing to paint or no root, this returns TRUE without counting an update.
  if (pending_ == nullptr || pending_->IsEmpty() || root_ == nullptr) return TRUE;
  SAutoRefPtr<IRegion> rgn = pending_;
  // The region is taken before painting, so a redraw requested while painting starts a new region
  // for the next UpdateWindow instead of being cleared with this one.
  pending_.Reset();
  ++updates;
  BuildWndTreeZorder();
  RECT box;
  rgn->GetRgnBox(&box);
  // Painting is clipped to the region, and only its bounding box is cleared first.
  host_->PushClipRegion(rgn, RGN_COPY);
  host_->ClearRect(&box, 0);
  SPainter painter;
  root_->BeforePaint(host_, painter);
  root_->RedrawRegion(host_, rgn);
  root_->AfterPaint(host_, painter);
  host_->PopClip();
  return TRUE;
}

BOOL TestContainer::OnReleaseSwndCapture() {
  capture = 0;
  return TRUE;
}

SwndHandle TestContainer::OnSetSwndCapture(SwndHandle swnd) {
  SWindow* wnd = SWindow::GetSwndFromHandle(swnd);
  // A handle with no element is accepted; a disabled element is refused with 0 and the capture
  // stays as it was.
  if (wnd != nullptr && wnd->IsDisabled(TRUE)) return 0;
  const SwndHandle old = capture;
  capture = swnd;
  return old;
}

void TestContainer::OnSetSwndFocus(SwndHandle swnd) {
  if (swnd == focus) return;
  const SwndHandle old = focus;
  // Focus is already 0 while the old element handles WM_KILLFOCUS, and stays 0 when the new
  // element is refused.
  focus = 0;
  if (SWindow* oldWnd = SWindow::GetSwndFromHandle(old)) oldWnd->SSendMessage(WM_KILLFOCUS, swnd);
  SWindow* wnd = SWindow::GetSwndFromHandle(swnd);
  if (wnd != nullptr && !wnd->IsDisabled(TRUE) && wnd->IsFocusable()) {
    focus = swnd;
    wnd->SSendMessage(WM_SETFOCUS, 0, 0);
  }
}

void TestContainer::OnNextFrame() {
  const std::vector<ITimelineHandler*> copy = timeline;
  for (ITimelineHandler* handler : copy) handler->OnNextFrame();
}

BOOL TestContainer::RegisterTimelineHandler(ITimelineHandler* handler) {
  // A handler is added once; registering it again returns FALSE and leaves the order unchanged.
  if (OnTimeline(handler)) return FALSE;
  timeline.push_back(handler);
  return TRUE;
}

bool TestContainer::OnTimeline(ITimelineHandler* handler) const {
  return std::find(timeline.begin(), timeline.end(), handler) != timeline.end();
}

BOOL TestContainer::UnregisterTimelineHandler(ITimelineHandler* handler) {
  auto it = std::find(timeline.begin(), timeline.end(), handler);
  if (it == timeline.end()) return FALSE;
  timeline.erase(it);
  return TRUE;
}

BOOL TestContainer::RegisterTrackMouseEvent(SwndHandle swnd) {
  // Same rule as the timeline: one entry per handle, FALSE on a duplicate.
  if (std::find(tracked.begin(), tracked.end(), swnd) != tracked.end()) return FALSE;
  tracked.push_back(swnd);
  return TRUE;
}

BOOL TestContainer::UnregisterTrackMouseEvent(SwndHandle swnd) {
  auto it = std::find(tracked.begin(), tracked.end(), swnd);
  if (it == tracked.end()) return FALSE;
  tracked.erase(it);
  return TRUE;
}

void TestContainer::BuildWndTreeZorder() {
  // Renumbers only after MarkTreeChanged; the flag starts set, so the first call always numbers.
  if (!zorderDirty_ || root_ == nullptr) return;
  UINT next = 0;
  NumberTree(root_, next);
  zorderDirty_ = false;
}

// ---- ProbeWnd ------------------------------------------------------------------------------

std::vector<ProbeEntry>* ProbeWnd::log = nullptr;

HRESULT ProbeWnd::HandleAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  // Each attribute is recorded as "name=value" before it is handled, failCreate included.
  applied.push_back(std::wstring(name) + L"=" + std::wstring(value));
  if (SAttrParse::IsName(name, L"failCreate")) {
    failCreate_ = SAttrParse::Bool(value) != FALSE;
    // failCreate is consumed here and never reaches SWindow.
    return S_FALSE;
  }
  return SWindow::HandleAttribute(name, value, bLoading);
}

size_t ProbeWnd::Count(UINT msg) const {
  if (log == nullptr) return 0;
  // Matching is by name only, so probes that share a name (or are both unnamed) count each other's
  // messages.
  const std::wstring name = GetName() != nullptr ? GetName() : L"";
  return static_cast<size_t>(std::count_if(log->begin(), log->end(), [&](const ProbeEntry& e) {
    return e.msg == msg && e.name == name;
  }));
}

LRESULT ProbeWnd::OnAnyMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (log != nullptr) {
    log->push_back(ProbeEntry{GetName() != nullptr ? GetName() : L"", uMsg, wParam, lParam});
  }
  // The message is logged first; a nonzero WM_CREATE result refuses the creation.
  if (uMsg == WM_CREATE && failCreate_) return 1;
  SetMsgHandled(FALSE);  // on to SWindow's map
  return 0;
}

// ---- RecordingLayout -----------------------------------------------------------------------

namespace {

enum class Mode { Match, Wrap, Size };

// Keeps a mode per axis, index 0 horizontal and 1 vertical, and a size used only in Size mode.
class RecordingParam : public TObjRefImpl<SObjectImpl<ILayoutParam>> {
  SWUI_CLASS_NAME_EX(SObjectImpl<ILayoutParam>, L"RecordingParam", OBJ_TYPE_UNDEF)

 public:
  // Both axes start as wrapContent; Clear resets modes only, not sizes.
  RecordingParam() { Clear(); }

  HRESULT SetAttribute(const SStringW& name, const SStringW& value, BOOL) override {
    if (SAttrParse::IsName(name, L"probeParam")) return S_OK;
    if (!SAttrParse::IsName(name, L"probeSize")) return E_NOTIMPL;
    SArray<SStringW> parts;
    // Anything but exactly two parts fails before either axis changes; "matchParent,20" makes the
    // horizontal axis Match and the vertical axis Size 20.
    if (SplitString(value, L',', parts) != 2) return E_INVALIDARG;
    for (int axis = 0; axis < 2; ++axis) {
      if (parts[axis] == L"matchParent") {
        mode_[axis] = Mode::Match;
      } else if (parts[axis] == L"wrapContent") {
        mode_[axis] = Mode::Wrap;
      } else {
        mode_[axis] = Mode::Size;
        size_[axis] = SLayoutSize::fromString(parts[axis]);
      }
    }
    return S_OK;
  }
  using SObjectImpl<ILayoutParam>::SetAttribute;

  void Clear() override { mode_[0] = mode_[1] = Mode::Wrap; }
  bool IsMatchParent(ORIENTATION o) const override { return Is(o, Mode::Match); }
  bool IsWrapContent(ORIENTATION o) const override { return Is(o, Mode::Wrap); }
  bool IsSpecifiedSize(ORIENTATION o) const override { return Is(o, Mode::Size); }
  // Vert reads index 1; any other orientation reads the horizontal size.
  SLayoutSize GetSpecifiedSize(ORIENTATION o) const override { return size_[o == Vert ? 1 : 0]; }
  void SetMatchParent(ORIENTATION o) override { Set(o, Mode::Match); }
  void SetWrapContent(ORIENTATION o) override { Set(o, Mode::Wrap); }
  void SetSpecifiedSize(ORIENTATION o, const SLayoutSize& size) override {
    Set(o, Mode::Size);
    if (o == Horz || o == Both) size_[0] = size;
    if (o == Vert || o == Both) size_[1] = size;
  }
  void* GetRawData() override { return mode_; }

 private:
  bool Is(ORIENTATION o, Mode m) const {
    if (o == Horz || o == Vert) return mode_[o] == m;
    // Any holds if either axis has the mode; any other orientation (Both) needs both axes.
    if (o == Any) return mode_[0] == m || mode_[1] == m;
    return mode_[0] == m && mode_[1] == m;
  }
  void Set(ORIENTATION o, Mode m) {
    if (o == Horz || o == Both) mode_[0] = m;
    if (o == Vert || o == Both) mode_[1] = m;
  }

  Mode mode_[2];
  SLayoutSize size_[2];
};

}  // namespace

// Shared by every instance; each ElementRig resets them, so counts cover one rig.
int RecordingLayout::layouts = 0;
std::vector<SIZE> RecordingLayout::measures;
SIZE RecordingLayout::measureAnswer = {0, 0};

HRESULT RecordingLayout::SetAttribute(const SStringW& name, const SStringW&, BOOL) {
  return SAttrParse::IsName(name, L"probeLayout") ? S_OK : E_NOTIMPL;
}

BOOL RecordingLayout::IsParamAcceptable(ILayoutParam* param) const {
  return param != nullptr && param->IsClass(L"RecordingParam");
}

void RecordingLayout::LayoutChildren(ILayoutElement* parent) {
  ++layouts;
  RECT rc;
  parent->GetChildrenLayoutRect(&rc);
  int i = 0;
  for (ILayoutElement* child = parent->GetNextLayoutChild(nullptr); child != nullptr;
       child = parent->GetNextLayoutChild(child), ++i) {
    // Child i gets a 10 x 10 cell stacked down from the layout rect: with top 5, child 2 gets
    // {left, 25, left + 10, 35}.
    child->OnRelayout(RECT{rc.left, rc.top + 10 * i, rc.left + 10, rc.top + 10 * i + 10});
  }
}

ILayoutParam* RecordingLayout::CreateLayoutParam() const { return new RecordingParam(); }

SIZE RecordingLayout::MeasureChildren(ILayoutElement*, int nWidth, int nHeight) const {
  measures.push_back(SIZE{nWidth, nHeight});
  // The extents asked for are recorded, and the answer is whatever the test set, whatever they
  // were.
  return measureAnswer;
}

// Each construction takes a new key, while Clone copies it, so a clone equals its original and
// nothing else.
int FnSlot::s_keys = 0;

// ---- ElementRig ----------------------------------------------------------------------------

ElementRig::ElementRig(int width, int height, bool systemResources)
    : render(width, height),
      app(render.Factory(), GetModuleHandleW(nullptr)),
      container(width, height) {
  // Resources load before the probe and layout factories are registered.
  if (systemResources) LoadSystemResources(app);
  app.TplRegisterFactory<ProbeWnd>();
  app.TplRegisterFactory<RecordingLayout>();
  // Probes in this rig log into its probeLog until the destructor unhooks it.
  ProbeWnd::log = &probeLog;
  RecordingLayout::layouts = 0;
  RecordingLayout::measures.clear();
  RecordingLayout::measureAnswer = SIZE{0, 0};
  // The root gets the container before the container gets the root.
  root = new SWindow();
  root->SetContainer(&container);
  container.SetRoot(root);
}

ElementRig::~ElementRig() {
  // The tree is destroyed before the log is unhooked, so messages sent during destruction are
  // still logged.
  root->DestroyWindow();
  ProbeWnd::log = nullptr;
  SXmlMark::ClearMarks(doc_);
}

void ElementRig::Load(const wchar_t* xml) {
  REQUIRE(doc_.load_string(xml));
  REQUIRE(root->InitFromXml(doc_.first_child()));
  // The root is laid out over the whole render surface, not the container's rect.
  const RECT all = {0, 0, static_cast<LONG>(render.Surface()->Width()),
                    static_cast<LONG>(render.Surface()->Height())};
  root->OnRelayout(all);
}

SWindow* ElementRig::Find(LPCWSTR name) const {
  SWindow* found = root->FindChildByName(name);
  REQUIRE_MESSAGE(found != nullptr, "no element named this");
  return found;
}

ProbeWnd* ElementRig::Probe(LPCWSTR name) const {
  auto* probe = dynamic_cast<ProbeWnd*>(Find(name));
  REQUIRE(probe != nullptr);
  return probe;
}

void ElementRig::Paint() {
  const RECT all = {0, 0, static_cast<LONG>(render.Surface()->Width()),
                    static_cast<LONG>(render.Surface()->Height())};
  // Paint draws into the rig's render target, not into the container's host surface, which only
  // UpdateWindow fills.
  render.Target()->ClearRect(&all, 0xFFFFFFFF);
  container.BuildWndTreeZorder();
  root->RedrawRegion(render.Target(), nullptr);
}

SWindow* NewElement(SApplication& app, LPCWSTR tag) {
  auto* wnd = SObjectFactoryMgr::TakeObjectAs<SWindow>(app.CreateWindowByName(tag));
  REQUIRE(wnd != nullptr);
  return wnd;
}

void InstallTranslator(SApplication& app, const wchar_t* languageXml) {
  IObjRef* obj = nullptr;
  REQUIRE(Translator_SCreateInstance(&obj));
  SAutoRefPtr<ITranslatorMgr> mgr;
  // Attach takes over the reference the instance was created with.
  mgr.Attach(static_cast<ITranslatorMgr*>(obj));
  app.SetTranslator(mgr);
  pugi::xml_document doc;
  REQUIRE(doc.load_string(languageXml));
  // An XML without a "language" element gives an empty node, which then goes to Load as it is.
  pugi::xml_node language = doc.child(L"language");
  SAutoRefPtr<ITranslator> tr;
  tr.Attach(new STranslator());
  REQUIRE(tr->Load(&language, STranslator::kLoadXmlNode));
  REQUIRE(mgr->InstallTranslator(tr));
}
