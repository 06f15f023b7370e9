// Elements of the walk's own, drawn from members as an application's elements are, and asking
// to be drawn again through the one call when a member changes.
#pragma once
#include <windows.h>

#include "control/SListView.h"
#include "core/SWindow.h"

// Fills its client (to its very edges) with a colour of its own.
class OwnFillWnd : public SWUI::SWindow {
  SWUI_CLASS_NAME(SWUI::SWindow, L"ownfill")

 public:
  void SetFill(COLORREF fill) {
    fill_ = fill;
    Invalidate();
  }

 protected:
  void OnPaint(SWUI::IRenderTarget* pRT) {
    RECT rc;
    GetClientRect(&rc);
    pRT->FillSolidRect(&rc, fill_);
    SWUI::SWindow::OnPaint(pRT);
  }

  SWND_BEGIN_MSG_MAP()
  MSG_WM_PAINT_EX(OnPaint)
  SWND_END_MSG_MAP(SWUI::SWindow)

 private:
  COLORREF fill_ = 0xFF3080C0;
};

// Draws its frame (the margin) in a colour of its own; a new colour invalidates the whole
// element, frame and all.
class OwnFrameWnd : public SWUI::SWindow {
  SWUI_CLASS_NAME(SWUI::SWindow, L"ownframe")

 public:
  void SetFrame(COLORREF frame) {
    frame_ = frame;
    InvalidateRect(nullptr);
  }

 protected:
  void OnNcPaint(SWUI::IRenderTarget* pRT) {
    const RECT rc = GetWindowRect();
    RECT client;
    GetClientRect(&client);
    int saved = 0;
    pRT->SaveClip(&saved);
    pRT->ExcludeClipRect(&client);
    pRT->FillSolidRect(&rc, frame_);
    pRT->RestoreClip(saved);
  }

  SWND_BEGIN_MSG_MAP()
  MSG_WM_NCPAINT_EX(OnNcPaint)
  SWND_END_MSG_MAP(SWUI::SWindow)

 private:
  COLORREF frame_ = 0xFF800000;
};

// A list view whose rows draw themselves at once when they change, rather than asking the view
// to be drawn again.
class RowsAtOnceView : public SWUI::SListView {
  SWUI_CLASS_NAME(SWUI::SListView, L"rowsatonce")

 public:
  BOOL IsItemRedrawDelay() const override { return FALSE; }
};
