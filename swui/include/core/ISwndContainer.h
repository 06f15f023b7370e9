// What an element asks of the container of its tree (a host window, or an item panel of a
// view): the native window behind it, repaints and borrowed render targets, the element
// capture, focus and hover, the caret and tooltip, mouse tracking, timeline handlers, the
// z-order of the tree and events that leave the tree. Elements keep a plain pointer to their
// container; the container outlives its tree. UI thread only.
#pragma once
#include <ole2.h>
#include <windows.h>

#include "IRenderTarget.h"
#include "core/ITimelineHandler.h"
#include "base/SString.h"
#include "core/SwndHandle.h"

namespace SWUI {

class EventArgs;
class SKeptDrawing;
class SMessageLoop;
class SWindow;
struct IAcceleratorMgr;
struct IScriptModule;

struct ISwndContainer : public ITimelineHandler {
  // Drop targets by element, handed to the container's drop-target dispatcher.
  virtual BOOL RegisterDragDrop(SwndHandle swnd, IDropTarget* pDropTarget) = 0;
  virtual BOOL RevokeDragDrop(SwndHandle swnd) = 0;

  // An event that bubbled out of the tree; TRUE when the host handled it.
  virtual BOOL OnFireEvent(EventArgs& evt) = 0;
  // The native window the tree is shown in; null before it exists.
  virtual HWND GetHostHwnd() = 0;
  // The translation context of the tree's texts.
  virtual SStringW GetTranslatorContext() const = 0;
  virtual BOOL IsTranslucent() const = 0;
  virtual BOOL IsSendWheel2Hover() const = 0;
  // The root element's window rectangle.
  virtual void GetContainerRect(RECT* prc) const = 0;

  // A render target over rc (its logical coordinates those of rc) for an element that draws
  // outside a paint (SWindow::GetRenderTarget): a surface of its own, never the host's, since
  // what shows is what the host's paint draws. The element hands it back through
  // OnReleaseRenderTarget, which releases it and, unless gdcFlags is GRT_NODRAW, paints what
  // was invalidated now. Null on failure.
  virtual IRenderTarget* OnGetRenderTarget(const RECT& rc, DWORD gdcFlags) = 0;
  virtual void OnReleaseRenderTarget(IRenderTarget* pRT, const RECT& rc, DWORD gdcFlags) = 0;
  // Where every repaint request of the tree ends (host coordinates): the host repaints rc as a
  // whole, from what lies lowest, at its next paint.
  virtual void OnRedraw(const RECT& rc) = 0;

  // The element capture: the holder's handle (0 for none); setting answers the previous
  // holder, or 0 without a change for a disabled element. Releasing is the holder's own
  // release, which nobody hears; a capture ended otherwise goes through
  // SWindow::EndCaptureWithin, which tells the holder.
  virtual SwndHandle OnGetSwndCapture() const = 0;
  virtual BOOL OnReleaseSwndCapture() = 0;
  virtual SwndHandle OnSetSwndCapture(SwndHandle swnd) = 0;
  // Moves the focus to the element (0 for none); only an enabled, focusable element takes it.
  virtual void OnSetSwndFocus(SwndHandle swnd) = 0;
  virtual SwndHandle GetHover() const = 0;
  virtual SwndHandle GetFocus() const = 0;
  // An element passes the wheel on to its parent: FALSE keeps it with the element (a wheel
  // sequence that element took goes no further).
  virtual BOOL OnPassWheel(SwndHandle) { return TRUE; }

  // The host's caret, owned by the element of a handle; a bitmap of null draws black.
  virtual BOOL CreateCaret(SwndHandle owner, HBITMAP hBmp, int nWidth, int nHeight) = 0;
  virtual BOOL ShowCaret(BOOL bShow) = 0;
  virtual BOOL SetCaretPos(int x, int y) = 0;

  // Paints the pending invalid areas now.
  virtual BOOL UpdateWindow() = 0;
  // Asks the hovered element for its tip again.
  virtual void UpdateTooltip() = 0;
  // Container to host client coordinates (no change in a top-level host).
  virtual void FrameToHost(RECT& rc) const = 0;
  virtual IAcceleratorMgr* GetFocusManager() = 0;

  virtual BOOL RegisterTimelineHandler(ITimelineHandler* pHandler) = 0;
  virtual BOOL UnregisterTimelineHandler(ITimelineHandler* pHandler) = 0;
  // Elements sent hover and leave by position while they are registered.
  virtual BOOL RegisterTrackMouseEvent(SwndHandle swnd) = 0;
  virtual BOOL UnregisterTrackMouseEvent(SwndHandle swnd) = 0;
  virtual SMessageLoop* GetMsgLoop() = 0;

  // The tree changed (an element moved, added, removed, raised, shown or hidden, composed anew
  // through a layer, a cache or a shape; a language, scale, colour or keyboard-cue change
  // reached it): the paint order is numbered again before the next paint, and the tree stamp
  // moves, so that the host's cached background is laid out again.
  virtual void MarkTreeChanged() = 0;
  // A change that reaches every element's look at once (a language, scale, colour or
  // keyboard-cue change): the tree changed, and nothing drawn for another layout of it stands.
  virtual void MarkEveryLookChanged() { MarkTreeChanged(); }
  // When marked dirty, numbers every element of the tree in pre-order from 0 (SetZorder).
  virtual void BuildWndTreeZorder() = 0;
  // An element's drawing changed over the area (its repaint request, SWindow::InvalidateRect):
  // what the host keeps of that drawing is not used again.
  virtual void OnLookChanged(SWindow*, const RECT&) {}
  // An element moved from `before` to its rectangle now (it asked for both places): the tree
  // changed (MarkTreeChanged), unless the container's model of what lies beneath the elements
  // stays sound with the element where it is now.
  virtual void OnMoved(SWindow*, const RECT& /*before*/) { MarkTreeChanged(); }
  // An element was shown or hidden: the same, with its rectangle now or before.
  virtual void OnShownOrHidden(SWindow*) { MarkTreeChanged(); }
  // While a paint draws over the cached background: the drawings kept over it; null otherwise.
  virtual SKeptDrawing* GetKeptDrawing() { return nullptr; }

  virtual IScriptModule* GetScriptModule() = 0;
  // The scale of the tree in percent.
  virtual int GetScale() const = 0;
  // Routes a host message to the elements (input, focus, cursor).
  virtual LRESULT DoFrameEvent(UINT uMsg, WPARAM wParam, LPARAM lParam) = 0;

 protected:
  ~ISwndContainer() = default;
};

}  // namespace SWUI
