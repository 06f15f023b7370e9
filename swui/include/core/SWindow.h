// The base of every windowless element of a host window's tree: the root a container owns,
// every control and every view. An element holds its tree links, its rectangle in host client
// coordinates, its handle, state and flag words, style, texts, skins, layout objects and
// events; it is built from layout XML, laid out by its parent's layout, painted in z-order
// into memory render targets and driven by element messages from its container.
//
// Ownership: an element starts with one reference; InsertChild hands that reference to the
// tree, which releases it when the child is destroyed. Elements are reached from outside the
// tree by handle (SWindowMgr), never by a pointer kept across calls. UI thread only.
//
// Derived elements put their own attribute handling in front of HandleAttribute, their own
// message map in front of ProcessSwndMessage (SwndMsgMap.h) and add their events in their
// constructors.
#pragma once
#include <windows.h>

#include <memory>
#include <pugixml.hpp>

#include "IRegion.h"
#include "IRenderTarget.h"
#include "core/ISkinObj.h"
#include "core/ISwndContainer.h"
#include "core/ISwndElement.h"
#include "core/ITrCtxProvider.h"
#include "base/SAutoRefPtr.h"
#include "core/SEventSet.h"
#include "core/SMsgHandleState.h"
#include "base/SObjectImpl.h"
#include "core/STrText.h"
#include "core/SwndHandle.h"
#include "core/SwndMsgMap.h"
#include "core/SwndStyle.h"
#include "core/TObjRefImpl2.h"
#include "layout/ILayout.h"
#include "layout/ILayoutElement.h"
#include "layout/ILayoutParam.h"

namespace SWUI {

class SWindow;

// The state word: hover, pushed, checked, invisible (the element or an ancestor hidden),
// disabled (the element or an ancestor disabled).
enum WndState : DWORD {
  WndState_Normal = 0,
  WndState_Hover = 0x1,
  WndState_PushDown = 0x2,
  WndState_Check = 0x4,
  WndState_Invisible = 0x8,
  WndState_Disable = 0x10,
};

// The flag word. Visible and disable are the element's own settings; the state word carries
// what follows from the ancestors as well.
enum SwndFlag : DWORD {
  SWF_VISIBLE = 0x1,
  SWF_DISABLE = 0x2,
  SWF_DISPLAY = 0x4,  // a hidden element keeps its place in the layout
  SWF_CLIPCLIENT = 0x8,
  SWF_MSGTRANSPARENT = 0x10,
  SWF_FOCUSABLE = 0x20,
  SWF_DRAWFOCUSRECT = 0x40,
  SWF_CACHE = 0x100,
  SWF_CACHEDIRTY = 0x200,
  SWF_LAYEREDWINDOW = 0x400,
  SWF_LAYOUT_SELF = 0x800,    // the element's own children need a layout pass
  SWF_LAYOUT_CHILD = 0x1000,  // only some child's subtree does
  SWF_LAYOUT_MASK = 0x1800,
};

// Element messages of the framework (they share numbers with no window message an element
// receives).
constexpr UINT UM_SETSCALE = 2024;     // wParam: scale in percent
constexpr UINT UM_SETLANGUAGE = 2025;  // the translator changed
constexpr UINT UM_SETCOLORIZE = 2026;  // wParam: colour

// What a borrowed render target is for.
enum : DWORD {
  GRT_NODRAW = 1,  // to measure with: nothing is repainted
  GRT_DRAW = 2,    // to draw at once: a repaint request of its area, painted when it goes back
};

// Where InsertChild puts a child.
#define ICWND_FIRST (reinterpret_cast<SWUI::SWindow*>(static_cast<UINT_PTR>(-1)))
#define ICWND_LAST (static_cast<SWUI::SWindow*>(nullptr))

// Codes of GetWindow.
enum {
  GSW_FIRSTCHILD = 0,
  GSW_LASTCHILD = 1,
  GSW_PREVSIBLING = 2,
  GSW_NEXTSIBLING = 3,
  GSW_PARENT = 4,
  GSW_OWNER = 5,
};

// The element message being processed, linked to the one it interrupted.
struct SWNDMSG {
  UINT uMsg;
  WPARAM wParam;
  LPARAM lParam;
  SWNDMSG* pPrev;
};

// What a painting pass replaced in a render target, to be put back: a font (null when none
// was selected) and a text colour (CR_INVALID when none was set).
struct SPainter {
  SAutoRefPtr<IRenderObj> oldFont;
  COLORREF oldTextColor = CR_INVALID;
};

// The tip of an element, filled by UpdateToolTip: whose it is, a cookie (0), the area in which
// it applies (host client coordinates) and its text.
struct SwndToolTipInfo {
  SwndHandle swnd = 0;
  DWORD dwCookie = 0;
  RECT rcTarget = {0, 0, 0, 0};
  SStringW strTip;
};

class SWindow : public SObjectImpl<IObject>,
                public SMsgHandleState,
                public ITrCtxProvider,
                public TObjRefImpl2<IObjRef, SWindow>,
                public ISwndElement,
                public ILayoutElement {
  SWUI_CLASS_NAME_EX(SObjectImpl<IObject>, L"window", OBJ_TYPE_WINDOW)

 public:
  // A visible, enabled, unplaced element with a live handle, the default (anchor) layout and a
  // layout parameter matching its parent, and the 14 base events.
  SWindow();
  // Gives the handle back first (from then on it resolves to nothing), then the rest.
  ~SWindow() override;
  SWindow(const SWindow&) = delete;
  SWindow& operator=(const SWindow&) = delete;

  // The element behind a handle when it is an SWindow; null otherwise.
  static SWindow* GetSwndFromHandle(SwndHandle swnd);

  // ---- identity -------------------------------------------------------------------------
  SwndHandle GetSwnd() const { return m_swnd; }
  int GetID() const override { return m_nID; }
  LPCWSTR GetName() const override { return m_strName; }
  SEventSet* GetEventSet() { return &m_evtSet; }
  ULONG_PTR GetUserData() const { return m_uData; }
  ULONG_PTR SetUserData(ULONG_PTR data);

  // ---- tree ------------------------------------------------------------------------------
  // Links a child that is not yet this element's: after pInsertAfter (ICWND_LAST or the last
  // child append, ICWND_FIRST puts it first, an element that is no child appends); the child
  // takes this element's container and enabled state and, when this element's layout does not
  // accept its layout parameter, a new one of this layout. The tree takes over the caller's
  // reference (a child of another element leaves it first, with that tree's reference).
  void InsertChild(SWindow* pNewChild, SWindow* pInsertAfter = ICWND_LAST);
  // Unlinks a direct child without releasing it; FALSE for any other element.
  BOOL RemoveChild(SWindow* pChild);
  // Invalidates, sends WM_DESTROY to, unlinks and releases a direct child.
  BOOL DestroyChild(SWindow* pChild);
  // Through the parent's DestroyChild; without a parent WM_DESTROY and one release.
  BOOL DestroyWindow();
  // Last among its siblings: painted above them.
  void BringWindowToTop();
  // GSW_FIRSTCHILD .. GSW_OWNER; null for none and any other code.
  SWindow* GetWindow(int uCode) const;
  // 0 the element itself, n >= 1 the n-th child; null past the last child.
  SWindow* GetChild(int iChild) const;
  SWindow* GetParent() const { return m_pParent; }
  SWindow* GetTopLevelParent() const;
  // TRUE when pAncestor is one of the parents (FALSE for null).
  BOOL IsDescendant(const SWindow* pAncestor) const;
  int GetChildrenCount() const { return m_nChildrenCount; }
  // Sets the container of the element and its whole subtree.
  void SetContainer(ISwndContainer* pContainer);
  ISwndContainer* GetContainer() const { return m_pContainer; }
  void SetOwner(SWindow* pOwner) { m_pOwner = pOwner; }
  SWindow* GetOwner() const { return m_pOwner; }

  // ---- lookup ----------------------------------------------------------------------------
  // The first element with the id (the name, compared exactly) within depth levels below this
  // one (-1 unlimited): each level's direct children before any grandchild. Null for id 0,
  // a null name or depth 0.
  SWindow* FindChildByID(int nID, int nDeep = -1) const;
  SWindow* FindChildByName(LPCWSTR pszName, int nDeep = -1) const;
  // The same, and the element must be a T (IsClass of T's class name); a miss writes a trace
  // line (level 3, tag "swui") and gives null.
  template <class T>
  T* FindChildByID2(int nID, int nDeep = -1) const {
    SWindow* found = FindChildByID(nID, nDeep);
    if (found != nullptr && found->IsClass(T::ClassName())) return static_cast<T*>(found);
    TraceFindByIdFailed(T::ClassName(), nID, nDeep);
    return nullptr;
  }
  template <class T>
  T* FindChildByName2(LPCWSTR pszName, int nDeep = -1) const {
    SWindow* found = FindChildByName(pszName, nDeep);
    if (found != nullptr && found->IsClass(T::ClassName())) return static_cast<T*>(found);
    TraceFindByNameFailed(T::ClassName(), pszName, nDeep);
    return nullptr;
  }

  // ---- rectangles ------------------------------------------------------------------------
  void GetWindowRect(LPRECT prect) const { *prect = m_rcWindow; }
  RECT GetWindowRect() const { return m_rcWindow; }
  // The window rectangle less the style's margin.
  void GetClientRect(LPRECT prect) const override;
  RECT GetClientRect() const;
  // The client rectangle less the style's padding.
  virtual void GetTextRect(LPRECT prect) const;
  void GetChildrenLayoutRect(RECT* prc) const override;
  SwndStyle& GetStyle() { return m_style; }
  const SwndStyle& GetStyle() const { return m_style; }
  UINT GetTextAlign() const { return m_style.GetTextAlign(); }

  // ---- state -----------------------------------------------------------------------------
  DWORD GetState() const { return m_dwState; }
  DWORD GetSwndFlags() const { return m_dwFlags; }
  // 3 disabled, else 2 pushed or checked, else 1 hover, else 0.
  int GetStateIndex() const { return StateIndexOf(m_dwState); }
  static int StateIndexOf(DWORD dwState);
  // new = (old & ~remove) | add, through OnStateChanging and OnStateChanged (always, even when
  // nothing changes). A change of the disabled, checked or pressed state repaints the element;
  // one of the hover (or, with bUpdate, any call) repaints it when NeedRedrawWhenStateChange; a
  // subtree shown or hidden repaints all it draws. Answers old.
  DWORD ModifyState(DWORD dwStateAdd, DWORD dwStateRemove, BOOL bUpdate = FALSE);
  BOOL IsChecked() const { return (m_dwState & WndState_Check) != 0; }
  void SetCheck(BOOL bCheck);
  // With bCheckParent the state bit (own or inherited), else the element's own setting.
  BOOL IsDisabled(BOOL bCheckParent = FALSE) const;
  BOOL IsVisible(BOOL bCheckParent = FALSE) const;
  // The subtree shown or hidden repaints whatever bUpdate says: a hidden one must not leave
  // its pixels behind.
  void SetVisible(BOOL bVisible, BOOL bUpdate = FALSE);
  // bUpdate: the element repaints even when its class does not say that it draws states.
  void EnableWindow(BOOL bEnable, BOOL bUpdate = FALSE);
  BOOL IsFloat() const { return m_bFloat != 0; }
  BOOL IsDisplay() const { return (m_dwFlags & SWF_DISPLAY) != 0; }
  BOOL IsMsgTransparent() const { return (m_dwFlags & SWF_MSGTRANSPARENT) != 0; }

  // ---- texts -----------------------------------------------------------------------------
  virtual SStringW GetWindowText(BOOL bRawText = FALSE);
  virtual void SetWindowText(LPCWSTR lpszText);
  virtual void SetToolTipText(LPCWSTR pszText);
  virtual SStringW GetToolTipText();
  // A text translated in the tree's translation context.
  virtual SStringW tr(const SStringW& strSrc) const;
  SStringW GetTrCtx() const override;

  // ---- attributes and creation -----------------------------------------------------------
  // The one way in for an attribute: the class takes it (HandleAttribute), and any value taken,
  // whatever the handler answered, asks for the element to be drawn again.
  HRESULT SetAttribute(const SStringW& strAttribName, const SStringW& strValue,
                       BOOL bLoading) final;
  using SObjectImpl<IObject>::SetAttribute;
  // Where a class takes its attributes before its base: here the element's own, then the
  // style's (result marked 0x10000), the layout's (0x20000) and the layout parameter's
  // (0x40000), else DefAttributeProc.
  virtual HRESULT HandleAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                  BOOL bLoading);
  // At run time an applied layout or layout parameter attribute makes the parent lay out again.
  HRESULT AfterAttribute(const SStringW& strAttribName, const SStringW& strValue, BOOL bLoading,
                         HRESULT hr) override;
  // E_FAIL: nobody knows the name.
  HRESULT DefAttributeProc(const SStringW& strAttribName, const SStringW& strValue,
                           BOOL bLoading) override;
  // "layout", then "class", then the other attributes, OnInitFinished, the node's text;
  // WM_CREATE (a nonzero answer destroys the element: FALSE); the parent's state; the children;
  // a relayout request.
  BOOL InitFromXml(pugi::xml_node xmlNode) override;
  // One child per element node ("include" loads a layout in its place; nodes marked as
  // consumed are skipped; tags without factory add nothing). TRUE.
  virtual BOOL CreateChildren(pugi::xml_node xmlNode);

  // ---- layout ----------------------------------------------------------------------------
  ILayout* GetLayout() const { return m_pLayout; }
  ILayoutParam* GetLayoutParam() const override { return m_pLayoutParam; }
  // FALSE without a parent or when the parent's layout does not accept the parameter.
  BOOL SetLayoutParam(ILayoutParam* pLayoutParam);
  ILayoutElement* GetNextLayoutChild(const ILayoutElement* pCurChild) const override;
  // Marks the layout dirty and passes the request up the parents.
  virtual void RequestRelayout(SWindow* pSource, BOOL bSourceResizable);
  // When dirty, lays the children out now and marks the layout clean.
  virtual void UpdateLayout();
  virtual void UpdateChildrenPosition();
  // Where a floating child goes when its parent lays out; nothing in the base.
  virtual void OnUpdateFloatPosition(const RECT& rcParent);
  // Takes a new window rectangle (right below left becomes left, bottom above top becomes
  // top): invalidates the old and new ones, sends WM_NCCALCSIZE, lays the children out and
  // sends WM_SIZE. Nothing when neither the rectangle nor the layout changed.
  void OnRelayout(const RECT& rcWnd) override;
  // The size for a parent of that size (negative: not known yet).
  SIZE GetDesiredSize(int nParentWid, int nParentHei) override;
  // The size within the container rectangle (null: nothing known); kSizeUnknown per axis
  // that no size, parent or content decides.
  virtual SIZE GetDesiredSize(LPCRECT pRcContainer);
  // A rectangle places the element itself (floating); null gives it back to the parent's
  // layout.
  void Move(LPCRECT prect);
  // -1 for nWid or nHei keeps the current one.
  void Move(int x, int y, int nWid = -1, int nHei = -1);
  int GetScale() const override;
  // A size not known yet (kLayoutSizeUnknown).
  static const int kSizeUnknown = 0x7FFFFF;

  // ---- painting --------------------------------------------------------------------------
  // What the host's cached background (SCachedBackground) holds of an element: its client
  // and its frame; kHeldSubtree: the element and everything shown beneath it, so a paint over
  // the background has nothing to draw there.
  enum HeldPart : BYTE {
    kHeldNone = 0,
    kHeldClient = 1,
    kHeldFrame = 2,
    kHeldWhole = kHeldClient | kHeldFrame,
    kHeldSubtree = 4,
  };
  // Which parts a paint draws: all, only the held ones (drawing the cached background), or
  // all others (over a copy of it).
  enum class PaintPass { kAll, kOnlyHeld, kOverHeld };
  // Paints the element and its subtree within the region (null: everything).
  void RedrawRegion(IRenderTarget* pRT, IRegion* pRgn, PaintPass pass = PaintPass::kAll);
  // Paints the elements of the subtree whose z-order lies in [iZorderBegin, iZorderEnd).
  void PaintRegionRange(IRenderTarget* pRT, IRegion* pRgn, UINT iZorderBegin, UINT iZorderEnd,
                        PaintPass pass = PaintPass::kAll);
  // The parts (kHeldClient, kHeldFrame) whose pixels follow from the element's skins, text,
  // style, state, rectangle and scale alone, so that the host may hold them in its cached
  // background: none unless a class says so for itself through HoldableAs, which a subclass
  // that draws more does not inherit. The plain window and the root hold both.
  virtual BYTE HoldableParts() const;
  BYTE GetHeldParts() const { return m_heldParts; }
  void SetHeldParts(BYTE parts) { m_heldParts = parts; }
  // A leaf drawn at every paint whose drawing the host keeps over its cached background
  // (SKeptDrawing).
  bool IsKept() const { return m_bKept; }
  void SetKept(bool kept) { m_bKept = kept; }
  // What can show of the window rectangle: within the clients of the ancestors that clip
  // their children and within the root's rectangle.
  RECT GetVisibleRect() const;
  BOOL HasShapeRegion() const { return m_shapeRgn != nullptr; }
  // Selects what the element inherits and its own font and text colour into the target.
  void BeforePaintEx(IRenderTarget* pRT);
  virtual void BeforePaint(IRenderTarget* pRT, SPainter& painter);
  virtual void AfterPaint(IRenderTarget* pRT, SPainter& painter);
  virtual void DrawText(IRenderTarget* pRT, LPCWSTR pszBuf, int cchText, LPRECT pRect,
                        UINT uFormat);
  // The focus frame of a focusable element that draws it: round the text rectangle grown by
  // the padding, so that it stays clear of the text.
  virtual void DrawFocus(IRenderTarget* pRT);
  // The rectangle deflated by 2, outlined in white under black dots (shows on any fill).
  void DrawDefFocusRect(IRenderTarget* pRT, const RECT& rcFocus);
  virtual BOOL NeedRedrawWhenStateChange();
  virtual BOOL IsDrawToCache() const;
  virtual BOOL IsLayeredWindow() const { return (m_dwFlags & SWF_LAYEREDWINDOW) != 0; }
  virtual BOOL IsClipClient() const { return (m_dwFlags & SWF_CLIPCLIENT) != 0; }

  // The one repaint request: whatever changes what the element draws (a setter, a state, a
  // style changed through GetStyle) asks for it here, over the area that changed (host
  // coordinates). The host repaints the area from what lies lowest; what was kept of the
  // element's last drawing (its cache, a drawing the host kept, the host's cached background
  // when it holds the element) is not used again. The area is cut to what the element and
  // its subtree draw (GetDrawnBounds). bFromThis FALSE: a descendant's area, which only
  // repaints.
  void InvalidateRect(const RECT& rect, BOOL bFromThis = TRUE);
  // Null: the whole window rectangle.
  void InvalidateRect(LPCRECT lprect);
  // The client rectangle.
  void Invalidate();
  // Everything the element and its subtree draw (a subtree hidden or taken out).
  void InvalidateDrawn();
  // The same where the subtree comes or goes (shown or hidden) and none of its drawings changed:
  // only repaints, since what was drawn of it stands for when it shows again (the tree stamp
  // tells the host's cached background that the tree changed).
  void RepaintDrawn();
  // The window rectangle where the element moves from or to, asked for the same way.
  void RepaintMoved();
  // Where the element and its subtree draw: the window rectangle, with the children's when
  // they may reach beyond it (the element does not clip them).
  RECT GetDrawnBounds() const;
  // Asks the container to paint what is invalid now, rather than when the system next asks.
  void UpdateWindow();

  // A render target to draw the element outside a host paint, over the client (bClientRT) or
  // window rectangle cut to rc. What shows of an element is what a paint draws of it: unless
  // gdcFlags is GRT_NODRAW (a target to measure with), the area is invalidated, and what was
  // asked for is painted when the target is released; nothing drawn into it shows. One at a
  // time per element: a second call before the release answers null.
  IRenderTarget* GetRenderTarget(LPCRECT pRc, DWORD gdcFlags = GRT_NODRAW, BOOL bClientRT = TRUE);
  void ReleaseRenderTarget(IRenderTarget* pRT);
  // Paints into pRT, within the window rectangle (cut to rc), what lies below the element
  // (after clearing that area) or above it within its parent: a picture of the tree.
  void PaintBackground(IRenderTarget* pRT, LPCRECT pRc);
  void PaintForeground(IRenderTarget* pRT, LPCRECT pRc);

  void UpdateCacheMode();
  void UpdateLayeredWindowMode();
  // The element's layer, made on first use; null when the window rectangle cannot hold one.
  IRenderTarget* GetLayerRenderTarget();
  IRenderTarget* GetCacheRenderTarget() const { return m_cacheRT; }
  UINT GetZorder() const { return m_uZorder; }
  void SetZorder(UINT zorder) { m_uZorder = zorder; }
  // The union of the window rectangles of the element and all its descendants, set when the
  // container numbers the tree; a partial paint skips a subtree whose bounds miss what it
  // paints. Forgotten (for the element and its ancestors) when an element moves or a child
  // comes in, until the tree is numbered again.
  void SetSubtreeBounds(const RECT& rc) {
    m_rcSubtree = rc;
    m_bSubtreeKnown = true;
  }
  void ForgetSubtreeBounds();

  // The element repaints with its new shape (the host's next paint shows it).
  void SetShapeRegion(IRegion* pRgn);
  BOOL CopyShapeRegion(IRegion* pDest) const;

  // ---- skins and colour ------------------------------------------------------------------
  ISkinObj* GetBkgndSkin() const { return m_pBgSkin; }
  ISkinObj* GetNcSkin() const { return m_pNcSkin; }
  // Sends UM_SETCOLORIZE to the element and every descendant, parents first.
  void DoColorize(COLORREF cr);
  COLORREF GetColorizeColor() const { return m_crColorize; }
  virtual void OnColorize(COLORREF cr);
  // Replaces the skin by the pools' skin of the same name at the scale; an unnamed skin or
  // a name the pools lack keeps it.
  static void ScaleSkin(SAutoRefPtr<ISkinObj>& skin, int nScale);
  virtual BOOL OnLanguageChanged();
  virtual void OnScaleChanged(int scale);

  // ---- messages and events ---------------------------------------------------------------
  // Sends an element message through the message map while holding a reference (a handler may
  // destroy the element); nested sends keep the outer message and handled flag.
  LRESULT SSendMessage(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0,
                       BOOL* pbHandled = nullptr) override;
  // To the element, then to every descendant, parents first; the last result.
  LRESULT SDispatchMessage(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0);
  const SWNDMSG* GetCurMsg() const { return m_pCurMsg; }
  virtual BOOL ProcessSwndMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
  // The end of every message map: FALSE.
  virtual BOOL SwndProc(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult);

  // Fires in the element's own event set, then, while it bubbles, at the owner or else the
  // container; never through the parents. FALSE while muted.
  virtual BOOL FireEvent(EventArgs& evt);
  BOOL FireCommand();
  // The cancel flag a handler set.
  BOOL FireCtxMenu(POINT pt);
  BOOL SubscribeEvent(DWORD evtId, const ISlotFunctor& slot) {
    return m_evtSet.SubscribeEvent(evtId, slot);
  }

  // ---- hit testing, cursor, focus, capture -----------------------------------------------
  // The deepest element under the point (host coordinates): the frame belongs to the element,
  // invisible and message-transparent children are passed over. 0 outside.
  SwndHandle SwndFromPoint(const POINT& pt, BOOL bOnlyText) override;
  virtual BOOL IsContainPoint(const POINT& pt, BOOL bClientOnly) const;
  // TRUE outside the client rectangle.
  virtual BOOL OnNcHitTest(POINT pt);
  // Sets the style's cursor (the arrow when it cannot be loaded); TRUE.
  virtual BOOL OnSetCursor(const POINT& pt);
  virtual BOOL IsFocusable() const { return (m_dwFlags & SWF_FOCUSABLE) != 0; }
  // The navigation keys the element wants (DLGC_ bits); none.
  virtual UINT OnGetDlgCode() { return 0; }
  void SetFocus();
  void KillFocus();
  BOOL IsFocused() const;
  SwndHandle GetCapture() const;
  // Taking the capture from another element tells that one (WM_CAPTURECHANGED).
  SwndHandle SetCapture();
  // Gives back the element's own capture; FALSE (nothing done) when another element holds it.
  // The element hears nothing: it ends its press itself.
  BOOL ReleaseCapture();
  // A capture held by the element or one below it ends without the holder's doing (they are
  // hidden, disabled or destroyed, or the host lost the mouse): released, and the holder hears
  // WM_CAPTURECHANGED (lParam 0) once, the way every lost press is ended.
  void EndCaptureWithin();

  // ---- timers, caret, tooltip, groups ----------------------------------------------------
  // A host-window timer that reaches the element as WM_TIMER (wParam id, 0..127).
  BOOL SetTimer(char id, UINT uElapse);
  void KillTimer(char id);
  // A thread timer that reaches the element as UM_TIMER2 (wParam id).
  BOOL SetTimer2(UINT_PTR id, UINT uElapse);
  void KillTimer2(UINT_PTR id);
  virtual BOOL CreateCaret(HBITMAP pBmp, int nWid, int nHeight);
  virtual void ShowCaret(BOOL bShow);
  virtual void SetCaretPos(int x, int y);
  // Fills the tip; TRUE when there is a text to show.
  virtual BOOL UpdateToolTip(POINT pt, SwndToolTipInfo& tipInfo);
  virtual BOOL IsSiblingsAutoGroupped() { return FALSE; }
  virtual SWindow* GetSelectedSiblingInGroup() { return nullptr; }
  virtual SWindow* GetSelectedChildInGroup();
  IScriptModule* GetScriptModule();
  // NotifyWinEvent for the element (object id = its handle); nothing before the host exists.
  void SendAccessibleNotice(DWORD dwEvent);

  // ---- ISwndElement ----------------------------------------------------------------------
  ISwndElement* GetParentElement() const override { return m_pParent; }
  void ContainerFrameToHost(RECT& rc) const override;
  HWND ContainerHostHwnd() const override;

 protected:
  // Notifications of state changes; OnStateChanged fires EventSwndStateChanged.
  virtual void OnStateChanging(DWORD dwOldState, DWORD dwNewState);
  virtual void OnStateChanged(DWORD dwOldState, DWORD dwNewState);

  // Default handlers of the base message map, for derived elements to call.
  int OnCreate(LPVOID lpCreateParam);
  void OnDestroy();
  void OnSize(UINT nType, SIZE size);
  void OnEnable(BOOL bEnable, UINT nStatus);
  void OnPaint(IRenderTarget* pRT);
  BOOL OnEraseBkgnd(IRenderTarget* pRT);
  void OnShowWindow(BOOL bShow, UINT nStatus);
  void OnNcPaint(IRenderTarget* pRT);
  void OnLButtonDown(UINT nFlags, POINT pt);
  void OnLButtonUp(UINT nFlags, POINT pt);
  void OnRButtonDown(UINT nFlags, POINT pt);
  void OnRButtonUp(UINT nFlags, POINT pt);
  LRESULT OnMouseWheel(UINT uMsg, WPARAM wParam, LPARAM lParam);
  void OnMouseHover(UINT nFlags, POINT pt);
  void OnMouseLeave();
  // The press ended without a release: the pushed look goes, nothing is clicked. Controls
  // with a press of their own end it here too, keeping what it changed so far.
  void OnCaptureChanged(SwndHandle swndNew);
  void OnSetFocus(SwndHandle swndOld);
  void OnKillFocus(SwndHandle swndNew);
  void OnSetScale(int scale);
  void OnSetLanguage();
  void OnSetColorize(COLORREF cr);

  // Selects the style's font and text colour of a state (SwndStyle::kStateNormal ..) into the
  // target; painter remembers what they replace, for AfterPaint.
  void SelectStateStyle(IRenderTarget* pRT, int state, SPainter& painter) const;

  // For HoldableParts, the one way a class opts in: the parts when the element is exactly of
  // the class, none otherwise.
  BYTE HoldableAs(LPCWSTR className, BYTE parts) const;

  // The painting steps of one element.
  void PaintClient(IRenderTarget* pRT);
  void PaintNonClient(IRenderTarget* pRT);
  // Whether a paint of the pass draws the part of this element.
  bool DrawsPart(PaintPass pass, HeldPart part) const;

  BOOL IsLayoutDirty() const { return (m_dwFlags & SWF_LAYOUT_MASK) != 0; }
  DWORD GetLayoutDirty() const { return m_dwFlags & SWF_LAYOUT_MASK; }
  void SetLayoutDirty(DWORD dirty) { m_dwFlags = (m_dwFlags & ~SWF_LAYOUT_MASK) | dirty; }
  // Whether the layout parameter wraps its content on that axis (FALSE without one).
  BOOL LayoutWraps(ORIENTATION orientation) const;
  void SetFlag(DWORD flag, BOOL on);

  SwndHandle m_swnd;
  RECT m_rcWindow = {0, 0, 0, 0};
  int m_bFloat = 0;
  ISwndContainer* m_pContainer = nullptr;
  SEventSet m_evtSet;
  ILayout* m_pLayout = nullptr;
  ILayoutParam* m_pLayoutParam = nullptr;
  SWindow* m_pOwner = nullptr;
  SWindow* m_pParent = nullptr;
  SWindow* m_pFirstChild = nullptr;
  SWindow* m_pLastChild = nullptr;
  SWindow* m_pNextSibling = nullptr;
  SWindow* m_pPrevSibling = nullptr;
  int m_nChildrenCount = 0;
  SWNDMSG* m_pCurMsg = nullptr;
  SwndStyle m_style;
  STrText m_strText;
  STrText m_strToolTip;
  SStringW m_strName;
  int m_nID = 0;
  UINT m_uZorder = 0;
  RECT m_rcSubtree = {0, 0, 0, 0};
  bool m_bSubtreeKnown = false;
  BYTE m_heldParts = kHeldNone;
  bool m_bKept = false;
  DWORD m_dwState = WndState_Normal;
  DWORD m_dwFlags;
  SAutoRefPtr<IRenderTarget> m_cacheRT;
  // The font and text colour the cache was drawn with, which come from the ancestors: a
  // change of theirs draws the cache anew.
  SAutoRefPtr<IRenderObj> m_cacheFont;
  COLORREF m_cacheTextColor = CR_INVALID;
  SAutoRefPtr<IRenderTarget> m_layerRT;
  SAutoRefPtr<IRegion> m_shapeRgn;
  SAutoRefPtr<ISkinObj> m_pBgSkin;
  SAutoRefPtr<ISkinObj> m_pNcSkin;
  ULONG_PTR m_uData = 0;
  SLayoutSize m_maxWidth;
  COLORREF m_crColorize = 0;
  // A render target lent out by GetRenderTarget until ReleaseRenderTarget: the area, the
  // flags and the target.
  struct PaintRecord {
    RECT rcBox;
    DWORD gdcFlags;
    IRenderTarget* pRT;
  };
  std::unique_ptr<PaintRecord> m_paintRecord;

 private:
  SWindow* NextLayoutChild(const SWindow* pCur) const;
  // Replaces the layout by the one of a class name; FALSE for a name without factory.
  BOOL OnAttrLayout(const SStringW& name);
  // Applies a named style's attributes ("layout" first, never "class").
  void OnAttrClass(const SStringW& name, BOOL bLoading);
  void OnAttrId(const SStringW& value);
  // The element's own table; E_NOTIMPL for a name it does not know.
  HRESULT SetOwnAttribute(const SStringW& name, const SStringW& value, BOOL bLoading);
  void ReplaceChildParams();
  void LinkChild(SWindow* pChild, SWindow* pInsertAfter);
  // The text that decides the desired size, measured with the font the element paints with.
  SIZE MeasureText(const RECT& rcLimit, UINT uFormat);
  // What every repaint request and every drawing of the element's own does besides marking
  // the area: the element's cache, and what the host kept of it, are not used again.
  void LookChanged(const RECT& area);
  // The repaint request without the look change.
  void AskRepaint(const RECT& rect, BOOL bFromThis);
  // The element's own drawing, clipped to its window rectangle.
  void PaintOwnPart(IRenderTarget* pRT, bool client);
  // A surface of the window rectangle's size for the cache or the layer (made, or resized);
  // released when the rectangle cannot hold one.
  bool PrepareSurface(SAutoRefPtr<IRenderTarget>& surface);
  void PaintFromRoot(IRenderTarget* pRT, LPCRECT pRc, SWindow* pFrom, UINT iBegin, UINT iEnd,
                     bool bClear);
  static void TraceFindByIdFailed(LPCWSTR className, int nID, int nDeep);
  static void TraceFindByNameFailed(LPCWSTR className, LPCWSTR pszName, int nDeep);
};

}  // namespace SWUI
