// The top-level native window that hosts one element tree: a container (SwndContainerImpl)
// and a native window (CSimpleWnd) at once. It builds its tree from a layout resource (or an
// "SWUI" element handed to InitFromXml), keeps the window's size and styles in step with the
// root element, paints the tree into a memory render target and copies the invalid part to
// the screen (through a layered window when translucent), owns the caret and the tooltip of
// its tree, drives element timers and animation frames, and receives every event that
// bubbles out of its tree (HandleEvent). Dialogs, drop-downs and the program's windows derive
// from it. UI thread only; other threads reach it through the notify centre.
//
// Lifetime: constructed, CreateEx (the tree is built while WM_CREATE is handled), shown by its
// owner, WM_DESTROY (the tree goes; the window type decides whether the loop ends). The
// object outlives its window; destroying the object destroys a window it still has.
#pragma once
#include <windows.h>

#include <pugixml.hpp>
#include <vector>

#include "IRegion.h"
#include "IRenderTarget.h"
#include "core/CSimpleWnd.h"
#include "core/IToolTip.h"
#include "base/SAutoRefPtr.h"
#include "core/SCaret.h"
#include "core/SDummyWnd.h"
#include "core/SHostWndAttr.h"
#include "core/SSkinPool.h"
#include "core/SCachedBackground.h"
#include "core/SRepaintRequests.h"
#include "core/SwndContainerImpl.h"
#include "res.mgr/SStylePool.h"

namespace SWUI {

class EventArgs;
class EventSwndSize;
struct IScriptModule;

// Private messages of host windows.
constexpr UINT UM_HANDLEEVENT = 0x2BDA;   // lParam: EventArgs*, sent on the UI thread
// Posted to itself after the host refused a size below its minimum: the placement is given to
// the system again, so that a window manager learns it.
constexpr UINT UM_KEEPMINSIZE = 0x2BDB;
// Posted to itself by the first repaint request of a turn of the message loop that is not
// told at once: the turn's requests, merged, go to the system when it is handled.
constexpr UINT UM_TELLREPAINTS = 0x2BDC;
constexpr UINT SPYMSG_SETSPY = 0x2EF8;    // lParam: the inspector window
constexpr UINT SPYMSG_SWNDENUM = 0x2EF9;  // wParam: element (0 root), lParam: GSW_* code
constexpr UINT SPYMSG_SWNDINFO = 0x2EFA;  // wParam: element (0 root)
constexpr UINT SPYMSG_HITTEST = 0x2EFB;   // lParam: screen point
// WM_COPYDATA's dwData of an inspection record.
constexpr ULONG_PTR SPYMSG_COPYDATA_ID = 12026;

#pragma pack(push, 2)
// What the inspector is told about one element.
struct SWNDINFO {
  DWORD swnd;
  RECT rcWnd;
  RECT rcClient;
  BOOL bVisible;
  int nId;
  WCHAR szName[251];      // "##buf overflow!" for a name of 251 characters or more
  WCHAR szClassName[51];  // the same for a class name of 51 or more
  WCHAR szXmlStr[5001];   // always "##unavailable!"
};
#pragma pack(pop)
static_assert(sizeof(SWNDINFO) == 10650, "the inspector reads a record of 10650 bytes");

class SHostWnd : public SwndContainerImpl, public CSimpleWnd {
 public:
  // Root element timers: the caret blink and the animation frames (10 ms).
  enum { kTimerCaret = 1, kTimerNextFrame = 2 };
  static constexpr UINT kFrameInterval = 10;

  // layoutName: "TYPE:name" or a name of type "LAYOUT"; empty for a host whose tree is given
  // later (InitFromXml).
  explicit SHostWnd(LPCWSTR layoutName = nullptr);
  ~SHostWnd() override;

  // The existing window when there is one. cx or cy 0: the layout decides the size and the
  // window is centred over the parent.
  HWND CreateEx(HWND hWndParent, DWORD dwStyle, DWORD dwExStyle, int x, int y, int cx, int cy);
  // WS_CLIPCHILDREN | WS_MAXIMIZEBOX, no extended style.
  HWND Create(HWND hWndParent, int x = 0, int y = 0, int cx = 0, int cy = 0);
  // Rebuilds the whole host from an "SWUI" element: pools, attributes, styles, the tree and
  // the size (nonzero width or height override the layout's). FALSE for an empty element or
  // without a window.
  virtual BOOL InitFromXml(pugi::xml_node xmlNode, int nWidth, int nHeight);
  // Shows or hides with an animation (AW_* flags); a translucent host draws its own frames,
  // one per 10 ms (at least one).
  BOOL AnimateHostWindow(DWORD dwTime, DWORD dwFlags);

  SHostWndAttr& GetHostAttr() { return m_hostAttr; }
  const SStringW& GetLayoutName() const { return m_strLayout; }
  // The tooltip, made when an element first offers a tip; null until then.
  IToolTip* GetToolTip() const { return m_pTipCtrl; }
  // The retained surface the tree is painted into (client coordinates).
  IRenderTarget* GetMemRenderTarget() const { return m_memRT; }
  HWND GetDummyHwnd() const { return m_dummyWnd.m_hWnd; }
  // Registers the window's drop-target dispatcher with OLE unless it is registered (creation
  // does so, unless the host was told to wait); TRUE when registered.
  BOOL RegisterDropTarget();
  // Before creation: the window registers its drop target only when RegisterDropTarget is
  // called (a program whose start-up puts it after the first paint).
  void DeferDropTarget() { m_bRegisterDropTarget = FALSE; }

  // ---- ISwndContainer: the host's side ---------------------------------------------------
  BOOL OnFireEvent(EventArgs& evt) override;
  HWND GetHostHwnd() override { return m_hWnd; }
  SStringW GetTranslatorContext() const override { return m_hostAttr.GetTrCtx(); }
  BOOL IsTranslucent() const override { return m_hostAttr.IsTranslucent(); }
  BOOL IsSendWheel2Hover() const override { return m_hostAttr.IsSendWheel2Hover(); }
  void GetContainerRect(RECT* prc) const override;
  IRenderTarget* OnGetRenderTarget(const RECT& rc, DWORD gdcFlags) override;
  void OnLookChanged(SWindow* wnd, const RECT& area) override;
  // A live leaf moved, shown or hidden keeps the cached background where it stays sound
  // (SCachedBackground::KeepsThroughMove, KeepsThroughShowOrHide); anything else changes the
  // tree.
  void OnMoved(SWindow* wnd, const RECT& before) override;
  void OnShownOrHidden(SWindow* wnd) override;
  void MarkEveryLookChanged() override;
  SKeptDrawing* GetKeptDrawing() override { return m_cachedBackground.KeptDuringPaint(); }
  // How often the cached background was drawn.
  UINT GetBackgroundDrawings() const { return m_cachedBackground.BackgroundDrawings(); }
  void OnReleaseRenderTarget(IRenderTarget* pRT, const RECT& rc, DWORD gdcFlags) override;
  void OnRedraw(const RECT& rc) override;
  BOOL OnReleaseSwndCapture() override;
  SwndHandle OnSetSwndCapture(SwndHandle swnd) override;
  BOOL CreateCaret(SwndHandle owner, HBITMAP hBmp, int nWidth, int nHeight) override;
  BOOL ShowCaret(BOOL bShow) override;
  BOOL SetCaretPos(int x, int y) override;
  BOOL UpdateWindow() override;
  void UpdateTooltip() override;
  BOOL RegisterTimelineHandler(ITimelineHandler* pHandler) override;
  BOOL UnregisterTimelineHandler(ITimelineHandler* pHandler) override;
  SMessageLoop* GetMsgLoop() override;
  IScriptModule* GetScriptModule() override { return m_pScriptModule; }
  int GetScale() const override { return m_nScale; }

  // A window sized by its content follows its root's size (not while handling its own
  // WM_SIZE).
  virtual BOOL OnRootSizeChanged(EventSwndSize* evt);
  // Every event that bubbles out of the tree; FALSE here. Derived windows answer theirs.
  virtual BOOL HandleEvent(EventArgs* evt);

  BOOL ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,
                            DWORD mapId) override;

  // The system's paint and a print: paints what was asked for into the memory target and
  // pushes to the screen all it painted, with the area the system asks for (pushArea, in
  // client coordinates). A print (dc given) also copies the whole window into dc. A paint the
  // system asks for while one runs is asked for again once that one is over.
  void OnPrint(HDC dc, const RECT* pushArea = nullptr);
  // Paints what was asked for into the memory target, and what is asked for meanwhile (at
  // most kPaintRounds rounds in all); answers the area painted.
  RECT PaintAsked();
  // One round of PaintAsked: answers the area painted.
  RECT PaintMemory();
  static constexpr int kPaintRounds = 3;
  // A paint done at once: paints what was asked for and pushes it; window is the one the
  // system paints (the host, or a translucent host's helper), told that the area is painted.
  void PaintNow(HWND window);
  // How many repaint requests the host has made of the system (native invalidations).
  UINT GetSystemRequests() const { return m_systemRequests; }

 protected:
  // Whether creation registers the window's drop target (hosts that never take a drop, such
  // as popup menus, clear it before creating the window; DeferDropTarget clears it too).
  BOOL m_bRegisterDropTarget = TRUE;
  // Whether a translucent host makes the dummy window that drives its repaints only when its
  // owner asks (EnsureDummyWnd, before the window first shows) instead of at once.
  BOOL m_bDummyOnFirstShow = FALSE;
  // Makes the dummy window of a translucent host that has none yet; it shows while the host
  // shows.
  void EnsureDummyWnd();

  // The root's class and hooks (see SwndContainerImpl).
  LPCWSTR RootClassName() const override { return L"hostwnd"; }
  BOOL IsRootClass(LPCWSTR className) const override;
  void GetRootClientRect(LPRECT prect) const override;
  void OnRootRequestRelayout(SWindow* pSource, BOOL bSourceResizable) override;
  void OnRootUpdateLayout() override;
  void OnRootBeforePaint(IRenderTarget* pRT, SPainter& painter) override;
  void OnRootAfterPaint(IRenderTarget* pRT, SPainter& painter) override;
  BOOL OnRootLanguageChanged() override;
  void OnRootScaleChanged(int scale) override;
  BOOL OnRootInitFromXml(pugi::xml_node xmlNode) override;

  // Copies rc of the memory target to the screen: BitBlt into dc (the window's DC when
  // null), or, translucent and without dc, the layered update. The update's result.
  BOOL PushToScreen(HDC dc, const RECT& rc);
  // The layered update of rc (null: the whole window) from a surface of the window's size,
  // at an opacity.
  BOOL UpdateLayered(IRenderTarget* surface, const RECT* rc, BYTE alpha);
  // Sends WM_xBUTTONUP for a button whose press the host saw and no release yet.
  void ReleaseHeldButtons();
  // The window lost the mouse without a release: with `release` (another window took the
  // capture, the window was deactivated) the held button is released first; then an element
  // still holding the capture loses it (LoseSwndCapture) and lets go without acting.
  void OnMouseModeLost(bool release);
  // The resize-border code of a screen point (HTCLIENT when not resizable or maximised).
  LRESULT OnNcHitTest(POINT ptScreen);

 private:
  friend class SDummyWnd;

  bool OnRootSizeEvent(EventSwndSize* evt) { return OnRootSizeChanged(evt) != FALSE; }
  int OnCreate(LPCREATESTRUCTW cs);
  void OnDestroy();
  void OnSize(UINT nType, int cx, int cy);
  void OnMouseEvent(UINT uMsg, WPARAM wParam, LPARAM lParam);
  BOOL OnKeyEvent(UINT uMsg, WPARAM wParam, LPARAM lParam);
  BOOL OnTimer(UINT_PTR id);
  void OnGetMinMaxInfo(MINMAXINFO* mmi);
  // WM_WINDOWPOSCHANGING: a resizable host stays at least at its minimum size.
  void OnWindowPosChanging(WINDOWPOS* pos);
  // Raises a placement below the minimum size of a resizable host; true when it did.
  bool KeepMinSize(WINDOWPOS* pos) const;
  // Posts UM_KEEPMINSIZE when a raised placement has not been given to the system yet.
  void PostKeepMinSize();
  void OnKeepMinSize();
  // WM_SYSCOMMAND with SC_SIZE: the sizing drag, run by the default handling.
  LRESULT OnSizeCommand(WPARAM wParam, LPARAM lParam);
  LRESULT OnScriptTimer(UINT_PTR id, LPARAM handler);
  LRESULT OnHandleEvent(LPARAM lParam);
  LRESULT OnSpyMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);
  // WM_CHANGEUISTATE: a child window passes it to its parent; a top-level window whose
  // keyboard cues it changes sends itself WM_UPDATEUISTATE.
  void OnChangeUiState(WPARAM wParam, LPARAM lParam);
  // WM_UPDATEUISTATE: sets or clears the UISF_ bits (the window is repainted when they
  // change) and tells every child window.
  void OnUpdateUiState(WPARAM wParam, LPARAM lParam);
  // The action of a UI-state message, UIS_INITIALIZE turned into UIS_SET or UIS_CLEAR by the
  // last input, and its flags; false for an action the system does not know.
  bool ReadUiStateRequest(WPARAM wParam, WORD* action, WORD* flags) const;
  // The cue state after UIS_SET or UIS_CLEAR of flags.
  WORD UiStateAfter(WORD action, WORD flags) const;
  BOOL ProcessHostMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult);

  // InitFromXml's steps.
  void LoadPrivatePools(pugi::xml_node xmlNode);
  void RunScript(pugi::xml_node script);
  void ApplyWindowStyles();
  void SetupTranslucency();
  SIZE ResolveInitialSize(int nWidth, int nHeight);

  // Asks the system to repaint the area (null: the client): at once when it was told nothing
  // since the last paint, otherwise once this turn of the message loop is over, merged with
  // the turn's other requests.
  void InvalidateHost(const RECT* rc);
  // Tells the system the requests owed: invalidates the window (the dummy window when
  // translucent).
  void TellRepaints();
  // One invalidation of the window (area null: all of it), counted.
  void TellSystem(HWND wnd, const RECT* area);
  static void WarnUntold(const char* call);
  struct RegionDeleter {
    void operator()(HRGN region) const { ::DeleteObject(region); }
  };
  // After a paint: what the system was told is forgotten (it validated it, or the paint
  // covered it), and what is still invalid or was asked for during the paint is asked for
  // again.
  void AskAgainAfterPaint();
  // The window has just been shown, or hidden.
  void OnShown();
  void OnHidden();
  // Makes the tooltip if there is none yet; false when none can be made.
  bool EnsureToolTip();
  void DrawCaret(bool push);
  UINT_PTR RootTimerId(UINT id) const;
  void ReleasePrivatePools();
  BOOL AnimateTranslucent(DWORD dwTime, DWORD dwFlags);

  SDummyWnd m_dummyWnd;
  SHostWndAttr m_hostAttr;
  SStringW m_strLayout;
  SAutoRefPtr<SCaret> m_caret;
  BOOL m_bCaretShowing = FALSE;
  BOOL m_bCaretActive = FALSE;  // drawn into the memory target
  POINT m_ptCaret = {0, 0};
  BOOL m_bNeedRepaint = FALSE;
  BOOL m_bNeedAllRepaint = TRUE;
  IToolTip* m_pTipCtrl = nullptr;
  // What the keyboard cues show (WM_QUERYUISTATE): focus rectangles hidden until the keyboard
  // moves the focus, unless the system always shows them.
  WORD m_uiState = UISF_HIDEFOCUS | UISF_HIDEACCEL;
  SAutoRefPtr<IRegion> m_rgnInvalidate;
  // The repaint requests owed the system and those it was told of.
  SRepaintRequests m_systemRepaints;
  // UM_TELLREPAINTS is on its way.
  bool m_bTellPosted = false;
  UINT m_systemRequests = 0;
  // What the system asked to paint while a paint ran: asked for again after it.
  RECT m_rcPaintDue = {0, 0, 0, 0};
  SAutoRefPtr<IRenderTarget> m_memRT;
  // What the tree holds in the cached background, copied under every paint, and what is kept
  // over it.
  SCachedBackground m_cachedBackground;
  BOOL m_bResizing = FALSE;
  // Inside a paint: a repaint asked for meanwhile waits for the paint's next round (or the
  // next paint) rather than painting into the target this one is still drawing.
  bool m_bPainting = false;
  SAutoRefPtr<SStylePool> m_privateStylePool;
  SAutoRefPtr<SSkinPool> m_privateSkinPool;
  MSG m_msgMouse = {};
  IScriptModule* m_pScriptModule = nullptr;
  int m_nScale = 100;
  HWND m_hSpyWnd = nullptr;
  BOOL m_bSizeFromContent = FALSE;
  BOOL m_bDropTargetRegistered = FALSE;
  // A placement raised to the minimum, still to be given to the system (UM_KEEPMINSIZE).
  BOOL m_bKeepMinSizeDue = FALSE;
  BOOL m_bKeepMinSizePosted = FALSE;
  // The sizing drag under way: the side dragged (WMSZ_*, 0 for none) and where the window
  // was when it began.
  struct SizeDrag {
    UINT side = 0;
    RECT start = {0, 0, 0, 0};
  };
  SizeDrag m_sizeDrag;
};

}  // namespace SWUI
