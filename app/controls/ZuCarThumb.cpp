/*
 * Places a speaker-view handle and runs its drag. Each layout calls OnUpdateFloatPosition, which
 * stores the parent rectangle and places the handle from either the fractions or the stored
 * offsets. MoveCenter writes both offsets and fractions back, so the next layout keeps the handle
 * where it was put. A press captures the mouse and remembers the cursor's offset from the centre.
 * Each move lets the view, looked up by handle, clamp the centre, and a release or loss of capture
 * ends the drag and tells the view.
 */
#include "controls/ZuCarThumb.h"

#include "controls/GdipCanvas.h"
#include "controls/ThumbSupport.h"
#include "controls/ZuCar.h"
#include "core/SAttrParse.h"
#include "res.mgr/SNamedValueGetters.h"

using namespace SWUI;

ZuCarThumb::ZuCarThumb() { m_bFloat = 1; }

HRESULT ZuCarThumb::HandleAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  using P = SAttrParse;
  if (P::IsName(name, L"percentFloat")) {
    percentFloat_ = P::NonZero(value);
    // A recognised float attribute answers S_FALSE, as does an xFloat or yFloat that parses; one
    // that fails to parse answers E_FAIL.
    return S_FALSE;
  }
  if (P::IsName(name, L"xFloat")) return P::Float(value, &xFloat_) ? S_FALSE : E_FAIL;
  if (P::IsName(name, L"yFloat")) return P::Float(value, &yFloat_) ? S_FALSE : E_FAIL;
  if (P::IsName(name, L"centerColor")) return ParseNamedColor(value, &centerColor_);
  return SWindow::HandleAttribute(name, value, bLoading);
}

void ZuCarThumb::SetCar(ZuCar* car) { car_ = car != nullptr ? car->GetSwnd() : 0; }

ZuCar* ZuCarThumb::Car() const { return static_cast<ZuCar*>(SWindow::GetSwndFromHandle(car_)); }

// ---- place -----------------------------------------------------------------------------------

SIZE ZuCarThumb::LayoutSize() {
  return ThumbSupport::LayoutSize(this, parentRect_, 0);
}

POINT ZuCarThumb::Center() const {
  const RECT& rc = m_rcWindow;
  return POINT{rc.left + (rc.right - rc.left) / 2, rc.top + (rc.bottom - rc.top) / 2};
}

void ZuCarThumb::OnUpdateFloatPosition(const RECT& rcParent) {
  parentRect_ = rcParent;
  int left = rcParent.left + leftOffset_;
  int top = rcParent.bottom - bottomOffset_;
  if (percentFloat_) {
    // Fractions round to the nearest pixel: an xFloat of 0.25 on a 201-pixel-wide parent gives
    // 50.25 + 0.5, so 50 pixels from the left. yFloat is measured up from the bottom, and it
    // places the handle's top.
    left = rcParent.left + static_cast<int>(xFloat_ * (rcParent.right - rcParent.left) + 0.5);
    top = rcParent.bottom - static_cast<int>(yFloat_ * (rcParent.bottom - rcParent.top) + 0.5);
  }
  const SIZE size = LayoutSize();
  RECT rc = {left, top, left + size.cx, top + size.cy};
  Move(&rc);
}

void ZuCarThumb::MoveCenter(int x, int y) {
  const SIZE size = LayoutSize();
  const int left = x - size.cx / 2;
  const int top = y - size.cy / 2;
  RECT rc = {left, top, left + size.cx, top + size.cy};
  Move(&rc);
  // Offsets are taken from the parent rectangle of the last layout, so a move before any layout
  // measures from an all-zero rectangle.
  leftOffset_ = left - parentRect_.left;
  bottomOffset_ = parentRect_.bottom - top;
  const LONG width = parentRect_.right - parentRect_.left;
  const LONG height = parentRect_.bottom - parentRect_.top;
  // Before the first layout there is no parent size to take fractions of.
  if (width > 0) xFloat_ = static_cast<float>(leftOffset_) / width;
  if (height > 0) yFloat_ = static_cast<float>(bottomOffset_) / height;
}

// ---- drag ------------------------------------------------------------------------------------

void ZuCarThumb::OnLButtonDown(UINT, POINT pt) {
  dragging_ = true;
  const POINT center = Center();
  // The grab offset keeps the handle from jumping to centre on the cursor at the first move.
  grab_ = POINT{pt.x - center.x, pt.y - center.y};
  ThumbSupport::SetDragCursor();
  SetCapture();
}

void ZuCarThumb::OnMouseMove(UINT, POINT pt) {
  if (!dragging_) {
    SetMsgHandled(FALSE);
    return;
  }
  POINT center = {pt.x - grab_.x, pt.y - grab_.y};
  if (ZuCar* car = Car()) center = car->ApplyThumbMove(GetID(), center);
  MoveCenter(center.x, center.y);
}

void ZuCarThumb::OnLButtonUp(UINT, POINT) {
  if (!dragging_) {
    SetMsgHandled(FALSE);
    return;
  }
  EndDrag();
}

void ZuCarThumb::OnCaptureChanged(SWUI::SwndHandle swndNew) {
  SWindow::OnCaptureChanged(swndNew);
  if (dragging_) EndDrag();
}

void ZuCarThumb::EndDrag() {
  ReleaseCapture();
  dragging_ = false;
  if (ZuCar* car = Car()) car->EndThumbMove();
}

BOOL ZuCarThumb::OnSetCursor(const POINT& pt) {
  if (dragging_ && ThumbSupport::SetDragCursor()) return TRUE;
  return SWindow::OnSetCursor(pt);
}

// ---- painting --------------------------------------------------------------------------------

void ZuCarThumb::OnPaint(IRenderTarget* pRT) {
  // Only the top byte is tested as alpha: a zero alpha skips the disc, and the base paints over
  // whatever disc is drawn.
  if ((centerColor_ >> 24) != 0) {
    GdipCanvas canvas(pRT);
    canvas.DrawHandleDisc(GetClientRect(), centerColor_);
  }
  SWindow::OnPaint(pRT);
}
