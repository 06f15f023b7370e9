/*
 * An image control that plays its skin's states one after another as animation frames, driven by
 * the container's timeline. Start and Stop set m_bPlaying, register or unregister the control with
 * the timeline, and fire the start and stop events. OnNextFrame moves to the next frame every
 * TicksPerFrame ticks, wraps at the last skin state and counts finished cycles against the repeat
 * limit. OnShowWindow keeps the timeline registration in step with visibility, and starts the
 * animation on first show when autoStart is set.
 */
#include "control/SAnimateImgWnd.h"

#include "control/SControlSkin.h"
#include "core/EventAnimateStart.h"
#include "core/EventAnimateStop.h"
#include "core/SAttrParse.h"

namespace SWUI {

SAnimateImgWnd::SAnimateImgWnd() {
  m_dwFlags |= SWF_MSGTRANSPARENT;
  m_evtSet.AddEvent<EventAnimateStart>();
  m_evtSet.AddEvent<EventAnimateStop>();
}

HRESULT SAnimateImgWnd::HandleAttribute(const SStringW& name, const SStringW& value,
                                        BOOL bLoading) {
  if (SAttrParse::IsName(name, L"skin")) {
    // A skin that cannot be assigned refuses the attribute, and the current skin is kept; a new
    // skin is reported with S_OK, while the integer settings below report S_FALSE.
    if (!SControlSkin::Assign(m_pSkin, value, GetScale())) return E_FAIL;
    return AfterAttribute(name, value, bLoading, S_OK);
  }
  struct IntAttr {
    LPCWSTR name;
    int* field;
  };
  // Each entry points at the member that receives the parsed integer, so the three settings share
  // one parse path; autoStart is stored as an int like the others.
  const IntAttr ints[] = {
      {L"speed", &m_nSpeed}, {L"autoStart", &m_bAutoStart}, {L"repeat", &m_nRepeat}};
  for (const IntAttr& attr : ints) {
    if (!SAttrParse::IsName(name, attr.name)) continue;
    *attr.field = SAttrParse::Int(value);
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  return SWindow::HandleAttribute(name, value, bLoading);
}

void SAnimateImgWnd::Start() {
  // A second Start while playing is ignored, so the repeat count is reset only by a fresh start.
  if (m_bPlaying) return;
  // A control that is hidden or has no container is marked as playing but is not registered;
  // OnShowWindow registers it once it is shown.
  if (IsVisible(TRUE) && m_pContainer != nullptr) m_pContainer->RegisterTimelineHandler(this);
  m_iRepeat = 0;
  m_bPlaying = TRUE;
  EventAnimateStart evt(this);
  FireEvent(evt);
}

void SAnimateImgWnd::Stop() {
  if (!m_bPlaying) return;
  if (m_pContainer != nullptr) m_pContainer->UnregisterTimelineHandler(this);
  m_bPlaying = FALSE;
  EventAnimateStop evt(this);
  FireEvent(evt);
}

int SAnimateImgWnd::TicksPerFrame() const {
  // A negative speed would make the period 0 or less: a frame lasts at least one tick.
  const int ticks = m_nSpeed / 10 + 1;
  return ticks > 0 ? ticks : 1;
}

void SAnimateImgWnd::OnNextFrame() {
  // Without a skin there are no frames to step through: the control leaves the timeline but keeps
  // m_bPlaying and fires no stop event.
  if (m_pSkin == nullptr) {
    if (m_pContainer != nullptr) m_pContainer->UnregisterTimelineHandler(this);
    return;
  }
  // The frame advances only on ticks where the counter was 0 before the increment. With 6 ticks
  // per frame that happens on ticks 0, 6, 12 and so on.
  const int tick = m_iTimeGap;
  m_iTimeGap = (m_iTimeGap + 1) % TicksPerFrame();
  if (tick != 0) return;
  ++m_iCurFrame;
  if (m_iCurFrame >= m_pSkin->GetStates()) {
    m_iCurFrame = 0;
    // A repeat of -1 loops forever. Otherwise Stop runs once m_nRepeat full cycles have wrapped:
    // with repeat 2 it stops at the second wrap, and with repeat 0 at the first.
    if (m_nRepeat != -1 && ++m_iRepeat >= m_nRepeat) Stop();
  }
  InvalidateRect(nullptr);
}

void SAnimateImgWnd::OnColorize(COLORREF cr) {
  SWindow::OnColorize(cr);
  SControlSkin::Colorize(m_pSkin, cr);
}

SIZE SAnimateImgWnd::GetDesiredSize(LPCRECT pRcContainer) {
  return SControlSkin::WrapContent(this, SWindow::GetDesiredSize(pRcContainer),
                                   SControlSkin::SizeOf(m_pSkin));
}

void SAnimateImgWnd::OnPaint(IRenderTarget* pRT) {
  // The current frame number is used directly as the skin state to draw.
  SControlSkin::DrawState(m_pSkin, pRT, m_rcWindow, m_iCurFrame);
}

void SAnimateImgWnd::OnDestroy() {
  // Stop runs before the base teardown, so the container's timeline no longer holds this window.
  Stop();
  SWindow::OnDestroy();
}

void SAnimateImgWnd::OnShowWindow(BOOL bShow, UINT nStatus) {
  SWindow::OnShowWindow(bShow, nStatus);
  if (m_pContainer == nullptr) return;
  // Visibility is read after the base has handled the message.
  const BOOL shown = IsVisible(TRUE);
  // A playing animation only pauses while hidden: m_bPlaying and the current frame stay, and
  // showing the control resumes it.
  if (m_bPlaying) {
    if (shown) {
      m_pContainer->RegisterTimelineHandler(this);
    } else {
      m_pContainer->UnregisterTimelineHandler(this);
    }
  } else if (shown && m_bAutoStart) {
    Start();
  }
}

}  // namespace SWUI
