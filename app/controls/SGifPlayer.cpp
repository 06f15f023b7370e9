/*
 * Advances an SSkinAni's frames on the container's timeline. Each timeline call takes 10 ms off
 * the shown frame's remaining time; when that reaches zero, the player moves to the next frame and
 * reloads the time. UpdateTimeline joins or leaves the timeline depending on visibility and frame
 * count, and m_bOnTimeline keeps registration and unregistration paired. ChangeSkin restarts a new
 * skin from frame 0, and PlayFile builds that skin through the application.
 */
#include "controls/SGifPlayer.h"

#include "core/SApplication.h"
#include "core/SAttrParse.h"
#include "core/SSkinPoolMgr.h"

namespace SWUI {

namespace {

// What one frame of the timeline counts for, and what a frame without a delay shows for.
constexpr int kFrameStepMs = 10;
constexpr int kNoDelayMs = 90;

}  // namespace

int SGifPlayer::FrameTime(int i) const {
  const int count = m_pSkin != nullptr ? m_pSkin->GetFrameCount() : 0;
  // The negative time makes OnNextFrame act on its first call.
  if (count <= 1 || i < 0 || i >= count) return -kFrameStepMs;
  const UINT delay = m_pSkin->GetFrameDelay(i);
  // For example, a delay of 5 gives 50 ms, which is five timeline calls.
  return delay == 0 ? kNoDelayMs : static_cast<int>(delay) * 10;
}

void SGifPlayer::OnNextFrame() {
  m_nNextFrameTime -= kFrameStepMs;
  // With 50 ms left, the fifth call brings the time to 0 and the frame advances.
  if (m_nNextFrameTime > 0) return;
  const int count = m_pSkin != nullptr ? m_pSkin->GetFrameCount() : 0;
  if (count <= 1) {  // the skin lost its frames
    LeaveTimeline();
    return;
  }
  // Wraps around: with 3 frames, frame 2 is followed by frame 0.
  m_iCurFrame = (m_iCurFrame + 1) % count;
  Invalidate();
  // The frame now shown decides how long it stays.
  m_nNextFrameTime = FrameTime(m_iCurFrame);
}

void SGifPlayer::UpdateTimeline() {
  const bool animates = m_pSkin != nullptr && m_pSkin->GetFrameCount() > 1;
  if (!animates || !IsVisible(TRUE)) {
    LeaveTimeline();
    return;
  }
  // A second registration is skipped, and without a container the player cannot join.
  if (m_bOnTimeline || m_pContainer == nullptr) return;
  m_pContainer->RegisterTimelineHandler(this);
  m_bOnTimeline = true;
  // On rejoining, the current frame gets its full time again.
  m_nNextFrameTime = FrameTime(m_iCurFrame);
}

void SGifPlayer::LeaveTimeline() {
  if (!m_bOnTimeline) return;
  m_bOnTimeline = false;
  if (m_pContainer != nullptr) m_pContainer->UnregisterTimelineHandler(this);
}

void SGifPlayer::ChangeSkin(SSkinAni* skin) {
  m_pSkin = skin;
  m_iCurFrame = 0;
  m_nNextFrameTime = FrameTime(0);
  // The new skin's size changes a wrapped layout, so the element is laid out again.
  if (LayoutWraps(Horz) || LayoutWraps(Vert)) RequestRelayout(this, TRUE);
  UpdateTimeline();
  Invalidate();
}

BOOL SGifPlayer::PlayGifFile(LPCWSTR path) { return PlayFile(L"gif", path); }

BOOL SGifPlayer::PlayAPNGFile(LPCWSTR path) { return PlayFile(L"apng", path); }

BOOL SGifPlayer::PlayFile(LPCWSTR skinClass, LPCWSTR path) {
  SApplication* app = SApplication::getSingletonPtr();
  if (app == nullptr) return FALSE;
  SAutoRefPtr<ISkinObj> made;
  made.Attach(app->CreateSkinByName(skinClass));
  auto* skin = dynamic_cast<SSkinAni*>(made.Get());
  // On failure the new skin is dropped and m_pSkin is left as it was.
  if (skin == nullptr || skin->LoadFromFile(path) == 0) return FALSE;
  ChangeSkin(skin);
  return TRUE;
}

HRESULT SGifPlayer::HandleAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                    BOOL bLoading) {
  if (!SAttrParse::IsName(strAttribName, L"skin")) {
    return SWindow::HandleAttribute(strAttribName, strValue, bLoading);
  }
  SSkinPoolMgr* pools = SSkinPoolMgr::getSingletonPtr();
  ISkinObj* found = pools != nullptr ? pools->GetSkin(strValue, GetScale()) : nullptr;
  if (found == nullptr) return E_FAIL;
  auto* skin = found->IsClass(SSkinAni::ClassName()) ? dynamic_cast<SSkinAni*>(found) : nullptr;
  // A skin of another class leaves the current skin in place.
  if (skin == nullptr) return S_FALSE;
  if (bLoading) {
    // While loading, the skin is only stored; OnShowWindow's UpdateTimeline starts it.
    m_pSkin = skin;  // the player starts when it is shown
    return AfterAttribute(strAttribName, strValue, bLoading, S_OK);
  }
  ChangeSkin(skin);
  return AfterAttribute(strAttribName, strValue, bLoading, S_OK);
}

SIZE SGifPlayer::GetDesiredSize(LPCRECT pRcContainer) {
  SIZE size = SWindow::GetDesiredSize(pRcContainer);
  const SIZE skin = m_pSkin != nullptr ? m_pSkin->GetSkinSize() : SIZE{0, 0};
  if (LayoutWraps(Horz)) size.cx = skin.cx;
  if (LayoutWraps(Vert)) size.cy = skin.cy;
  return size;
}

void SGifPlayer::OnPaint(IRenderTarget* pRT) {
  SWindow::OnPaint(pRT);
  // The current frame is drawn over the window rectangle after the base paint.
  if (m_pSkin != nullptr) m_pSkin->Draw(pRT, &m_rcWindow, static_cast<DWORD>(m_iCurFrame));
}

void SGifPlayer::OnShowWindow(BOOL bShow, UINT nStatus) {
  SWindow::OnShowWindow(bShow, nStatus);
  // Showing the player joins the timeline, and hiding it leaves.
  UpdateTimeline();
}

void SGifPlayer::OnDestroy() {
  // Leaves the timeline before the base destroy, so the container no longer calls this handler.
  LeaveTimeline();
  SWindow::OnDestroy();
}

}  // namespace SWUI
