// An element with its own skinned scroll bars ("div"). The bars live in the non-client strip
// between the element's rectangle and its client rectangle; they are drawn with a scroll-bar
// skin and driven by the element's own non-client mouse messages, with no native scroll bar.
//
// A bar has a range (min, max), a page and a position; while its thumb is dragged the track
// position holds the dragged position (otherwise -1). Part codes are the platform's SB_ codes:
// SB_LINEUP / SB_LINEDOWN the arrows, SB_PAGEUP / SB_PAGEDOWN the rail before and after the
// thumb, SB_THUMBTRACK the thumb. The skin gets a packed state word (SSkinScrollbar::MakeState)
// with the states 0 normal (the mouse over the bar), 1 hover, 2 pressed, 3 disabled and 4 at
// rest (the mouse elsewhere).
//
// A held arrow or page area scrolls once, then again every 50 ms after 500 ms (element timers
// 1 and 2). The wheel scrolls the vertical bar by line steps of 120 units (the horizontal one
// when only that bar shows); what it cannot scroll goes on to the parent. A scroll asks for the
// bar and the content it moved, which show together in one paint: at once for a press or a
// drag of the bar, and at most every "updateInterval" ms for the wheel (the rest with the next
// paint).
//
// Attributes (names in any letter case): "sbSkin" (a skin name; only a scroll-bar skin is
// taken, any other name fails with E_FAIL and keeps the skin), "sbArrowSize", "sbWid" (sizes;
// unset: the skin's ideal size, and no arrows for a skin without them), "sbEnable" (bits:
// 1 horizontal, 2 vertical), "updateInterval" (ms), "scrollSpeed" (the line step in pixels),
// "sbLeft", "sbRight", "sbTop", "sbBottom" (sizes kept free at the ends of the bars).
// UI thread only.
#pragma once
#include "core/SSkinScrollbar.h"
#include "core/SWindow.h"

namespace SWUI {

// Bars named by a bit mask.
enum : int {
  SSB_NULL = 0,
  SSB_HORZ = 1,
  SSB_VERT = 2,
  SSB_BOTH = 3,
};

class SPanel : public SWindow {
  SWUI_CLASS_NAME(SWindow, L"div")

 public:
  // The hot part when no part is under the cursor.
  static constexpr int kNoPart = 0xFFFF;
  // States the scroll-bar skin is drawn in.
  enum SbState {
    kSbNormal = 0,
    kSbHover = 1,
    kSbPressed = 2,
    kSbDisabled = 3,
    kSbRest = 4,
  };
  // The element timers of a held arrow or page area: the first delay, then the repeat.
  static constexpr char kTimerDelay = 1;
  static constexpr char kTimerRepeat = 2;
  static constexpr UINT kDelayMs = 500;
  static constexpr UINT kRepeatMs = 50;
  // Thumbs are never shorter than this; a track shorter than it has no thumb.
  static constexpr int kMinThumb = 18;

  // The built-in scroll-bar skin (when it is one), both bars hidden and enabled.
  SPanel();

  // Shows or hides the bars of the mask and lays the client rectangle out again. TRUE.
  BOOL ShowScrollBar(int wBar, BOOL bShow);
  // Enables or disables the bars of the mask and repaints them. TRUE.
  BOOL EnableScrollBar(int wBar, BOOL bEnable);
  BOOL IsScrollBarEnable(BOOL bVertical) const;
  BOOL HasScrollBar(BOOL bVertical) const;
  // A panel's client draws what a plain window draws; its frame does too while it shows no
  // bar (a bar follows the hover, a drag and the position).
  BYTE HoldableParts() const override;

  // Applies the fields fMask names (SIF_RANGE, SIF_PAGE, SIF_POS, SIF_TRACKPOS), then keeps
  // the position within [min, max - page + 1] (0 with a page of 0). A range with max below
  // min is refused as a whole: FALSE, nothing changed.
  BOOL SetScrollInfo(const SCROLLINFO& si, BOOL bVertical);
  const SCROLLINFO& GetScrollInfo(BOOL bVertical) const { return bVertical ? m_siVer : m_siHoz; }
  // Stores the position kept within [min, max - page + 1], repaints the bar and passes it to
  // OnScroll as SB_THUMBPOSITION. TRUE.
  BOOL SetScrollPos(BOOL bVertical, int nNewPos);
  int GetScrollPos(BOOL bVertical) const;
  // Stores the range and keeps the position inside it, repainting the bar; FALSE (nothing
  // changed) for max < min.
  BOOL SetScrollRange(BOOL bVertical, int nMinPos, int nMaxPos);
  // Either output may be null.
  BOOL GetScrollRange(BOOL bVertical, LPINT lpMinPos, LPINT lpMaxPos) const;

  // The line step in pixels ("scrollSpeed").
  virtual int GetScrollLineSize(BOOL bVertical);
  // One scroll step of a bar by a part code (SB_THUMBPOSITION and SB_THUMBTRACK go to nPos):
  // FALSE when the position does not change. Otherwise stores it and asks for the bar (unless
  // the thumb is being tracked: the drag asks for it) and the content to be drawn again; TRUE.
  virtual BOOL OnScroll(BOOL bVertical, UINT uCode, int nPos);

  // Host coordinates: the whole bar (empty when hidden), one part of it (empty when the range
  // is empty), and the rail between the arrows.
  RECT GetScrollBarRect(BOOL bVertical) const;
  RECT GetSbPartRect(BOOL bVertical, int nPart) const;
  RECT GetSbRailRect(BOOL bVertical) const;
  // The part under a point (horizontal bar first), kNoPart for none.
  int HitTest(POINT pt, BOOL* pbVertical) const;
  // The bar thickness and the arrow length in pixels at the element's scale.
  int GetSbWidth() const;
  int GetSbArrowSize() const;

  // The client rectangle: the element's less its visible bars (computed on WM_NCCALCSIZE).
  void GetClientRect(LPRECT prect) const override;
  using SWindow::GetClientRect;
  // TRUE while a thumb is dragged and outside the client area.
  BOOL OnNcHitTest(POINT pt) override;
  void OnColorize(COLORREF cr) override;
  void OnScaleChanged(int scale) override;

  HRESULT HandleAttribute(const SStringW& strAttribName, const SStringW& strValue,
                          BOOL bLoading) override;

  // Where along a bar of length L with arrows of length A the parts lie (offsets from the
  // bar's near end): near arrow [0, arrowNear], rail before the thumb [arrowNear, thumbStart],
  // thumb [thumbStart, thumbEnd], rail after it [thumbEnd, farArrow], far arrow [farArrow, L].
  struct BarSpans {
    int arrowNear;
    int thumbStart;
    int thumbEnd;
    int farArrow;
    int length;
  };
  // All spans empty (0) for a range with max below min.
  static BarSpans CalcBarSpans(const SCROLLINFO& si, int nLength, int nArrow);

  // Which bars a content of cx x cy needs in an area of w x h (measured with no bar shown;
  // bars s thick): the SSB_ bits of the bars to show. Each bar's range runs from 0 to the
  // content's extent less 1 and its page is the area's extent, less s for the vertical page and
  // the horizontal one when both bars show; a bar that is not needed gets the area's extent as
  // its range and page. The positions given in vert.nPos and horz.nPos come back within
  // [0, range end + 1 - page] (0 without the bar). Only range, page and position are set.
  static int FitScrollBars(int w, int h, int cx, int cy, int s, SCROLLINFO& vert,
                           SCROLLINFO& horz);

 protected:
  SWND_BEGIN_MSG_MAP()
  SWND_MESSAGE_HANDLER(WM_NCCALCSIZE, OnNcCalcSize)
  MSG_WM_NCPAINT_EX(OnNcPaint)
  SWND_MOUSE_ENTRY(WM_NCMOUSEMOVE, OnNcMouseMove)
  SWND_MOUSE_ENTRY(WM_NCLBUTTONDOWN, OnNcLButtonDown)
  SWND_MOUSE_ENTRY(WM_NCLBUTTONDBLCLK, OnNcLButtonDown)
  SWND_MOUSE_ENTRY(WM_NCLBUTTONUP, OnNcLButtonUp)
  SWND_MSG_ENTRY(WM_NCMOUSELEAVE, (OnNcMouseLeave(), 0))
  MSG_WM_CAPTURECHANGED_EX(OnCaptureChanged)
  SWND_MESSAGE_HANDLER(WM_MOUSEWHEEL, OnMouseWheel)
  MSG_WM_TIMER_EX(OnTimer)
  MSG_WM_SHOWWINDOW(OnShowWindow)
  SWND_MESSAGE_HANDLER(WM_HSCROLL, OnScrollMsg)
  SWND_MESSAGE_HANDLER(WM_VSCROLL, OnScrollMsg)
  SWND_END_MSG_MAP(SWindow)

  LRESULT OnNcCalcSize(UINT uMsg, WPARAM wParam, LPARAM lParam);
  void OnNcPaint(IRenderTarget* pRT);
  void OnNcMouseMove(UINT nFlags, POINT pt);
  void OnNcLButtonDown(UINT nFlags, POINT pt);
  void OnNcLButtonUp(UINT nFlags, POINT pt);
  void OnNcMouseLeave();
  // A bar held by a press lets go as at a release (a drag ends where its thumb is), and is
  // repainted at rest.
  void OnCaptureChanged(SwndHandle swndNew);
  LRESULT OnMouseWheel(UINT uMsg, WPARAM wParam, LPARAM lParam);
  void OnTimer(char cTimerId);
  void OnShowWindow(BOOL bShow, UINT nStatus);
  LRESULT OnScrollMsg(UINT uMsg, WPARAM wParam, LPARAM lParam);

  // Paints what was asked for at once when updateInterval ms have passed since the last time.
  void ThrottledUpdate();
  SSkinScrollbar* GetSbSkin() const;

  SCROLLINFO m_siVer;
  SCROLLINFO m_siHoz;
  SAutoRefPtr<ISkinObj> m_pSkinSb;
  SLayoutSize m_nSbArrowSize;
  SLayoutSize m_nSbWid;
  SLayoutSize m_nSbLeft;
  SLayoutSize m_nSbRight;
  SLayoutSize m_nSbTop;
  SLayoutSize m_nSbBottom;
  POINT m_ptDragStart = {0, 0};
  int m_nDragSb = SSB_NULL;  // the bar whose thumb is dragged
  int m_nHotPart = kNoPart;
  BOOL m_bHotVertical = FALSE;
  int m_nDragPos = 0;
  RECT m_rcClient = {0, 0, 0, 0};
  // The client's distance from each side of the window at the last WM_NCCALCSIZE.
  RECT m_rcInsets = {0, 0, 0, 0};
  bool m_bInsetsKnown = false;
  // While set, the bars' positions and the client's new insets only change state: the caller
  // (a view fitting its bars to a new size) then says whether the panel's look changed.
  bool m_bBarsQuiet = false;
  int m_wBarVisible = SSB_NULL;
  int m_wBarEnable = SSB_BOTH;
  DWORD m_dwUpdateTime = 0;
  int m_nUpdateInterval = 0;
  short m_zDelta = 0;
  int m_nScrollSpeed = 10;

 private:
  struct SbPartState {
    int code;   // the part code the skin is given
    int state;
    bool rail;  // drawn over the whole rail rather than the code's own span
  };
  SCROLLINFO& InfoOf(BOOL bVertical) { return bVertical ? m_siVer : m_siHoz; }
  static int BarBit(BOOL bVertical) { return bVertical ? SSB_VERT : SSB_HORZ; }
  // The highest position a step may reach, and a position kept within [min, that].
  static int MaxScrollPos(const SCROLLINFO& si);
  static int ClampPos(const SCROLLINFO& si, int nPos);
  BOOL IsBarDisabled(BOOL bVertical) const;
  // The thumb's rectangle at another position (the drag's start).
  RECT ThumbRectAt(BOOL bVertical, int nPos) const;
  RECT SbPartRect(BOOL bVertical, const SbPartState& part, const RECT* prcThumb) const;
  // What a bar shows now: at rest; hot (the cursor over it: the arrows and the thumb normal,
  // the rail and the part under the cursor hovered, a held arrow pressed); or dragged (the
  // rail hovered, the thumb pressed where the cursor holds it). A paint and a repaint of the
  // bar at once draw the same.
  void BarParts(BOOL bVertical, SbPartState parts[4]) const;
  // Draws a bar as it is now into pRT (state 3 for every part of a disabled bar).
  void DrawBar(IRenderTarget* pRT, BOOL bVertical);
  // Asks for the bar to be drawn again.
  void InvalidateBar(BOOL bVertical);
  // The same, painted at once with whatever else was asked for.
  void RedrawBar(BOOL bVertical);
  void EndDrag();
  void EndPress();
  // What EndPress does but the repaint: whether a bar was held, and which.
  bool DropPress(BOOL* pbVertical);
  void NcMouseMove(POINT pt);
  void LeaveBars();
  void DragThumbTo(POINT pt);
  // Whether a bar is held by a press (an arrow or page area) or a thumb drag.
  BOOL m_bPressed = FALSE;
  // Where a dragged thumb stands: it follows the cursor pixel by pixel.
  RECT m_rcDragThumb = {0, 0, 0, 0};
};

}  // namespace SWUI
