/*
 * Draws either a skin state or a bitmap given by the program, with the bitmap taking precedence in
 * painting and sizing. Mouse messages pass through the window (SWF_MSGTRANSPARENT). Setting a skin
 * drops any bitmap, so painting falls back to the skin. Skin and bitmap changes ask for relayout
 * when the window wraps its content, then invalidate.
 */
#include "control/SImageWnd.h"

#include <cwchar>

#include "control/SControlSkin.h"
#include "core/SAttrParse.h"

namespace SWUI {

SImageWnd::SImageWnd() { m_dwFlags |= SWF_MSGTRANSPARENT; }

HRESULT SImageWnd::HandleAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  if (SAttrParse::IsName(name, L"skin")) {
    SAutoRefPtr<ISkinObj> skin;
    // Assign fails on a value it cannot resolve. A successful but empty value leaves skin null,
    // which clears the current skin. Passing m_iIcon keeps the current frame index.
    if (!SControlSkin::Assign(skin, value, GetScale())) return E_FAIL;
    if (skin != nullptr) {
      SetSkin(skin, m_iIcon);
    } else {
      m_pSkin.Reset();  // an empty value
    }
    return AfterAttribute(name, value, bLoading, S_OK);
  }
  if (SAttrParse::IsName(name, L"iconIndex")) {
    // iconIndex is stored without the bounds check SetIcon applies; it only selects the frame
    // drawn.
    m_iIcon = SAttrParse::Int(value);
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  if (SAttrParse::IsName(name, L"tile")) {
    // A tile value other than kTileNone, kTileRepeat or kTileStretch makes OnPaint draw nothing
    // while a bitmap is set.
    m_fl = SAttrParse::Int(value);
    return AfterAttribute(name, value, bLoading, S_OK);
  }
  return SWindow::HandleAttribute(name, value, bLoading);
}

BOOL SImageWnd::SetSkin(ISkinObj* pSkin, int iFrame, BOOL) {
  if (pSkin == nullptr) return FALSE;
  // The window is invalidated both before and after the change, so the old and the new extent are
  // repainted if relayout resizes it.
  InvalidateRect(nullptr);
  m_pSkin = pSkin;
  m_iIcon = iFrame;
  m_pImg.Reset();
  SControlSkin::RelayoutIfWrapping(this);
  InvalidateRect(nullptr);
  return TRUE;
}

void SImageWnd::SetImage(IBitmap* pBitmap, int nFilterLevel) {
  m_pImg = pBitmap;
  m_nFilterLevel = nFilterLevel;
  SControlSkin::RelayoutIfWrapping(this);
  InvalidateRect(nullptr);
}

BOOL SImageWnd::SetIcon(int iFrame) {
  // Frames are bounded by the skin's state count; without a skin, no frame can be chosen.
  if (m_pSkin == nullptr || iFrame < 0 || iFrame >= m_pSkin->GetStates()) return FALSE;
  m_iIcon = iFrame;
  InvalidateRect(nullptr);
  return TRUE;
}

BYTE SImageWnd::HoldableParts() const {
  // A bitmap given by the program may change in place; a skin's state may not.
  return m_pImg == nullptr ? HoldableAs(SImageWnd::ClassName(), kHeldWhole) : BYTE{kHeldNone};
}

void SImageWnd::OnColorize(COLORREF cr) {
  SWindow::OnColorize(cr);
  SControlSkin::Colorize(m_pSkin, cr);
}

void SImageWnd::OnScaleChanged(int scale) {
  SWindow::OnScaleChanged(scale);
  ScaleSkin(m_pSkin, scale);
}

SIZE SImageWnd::GetDesiredSize(LPCRECT pRcContainer) {
  SIZE content = SControlSkin::SizeOf(m_pSkin);
  if (m_pImg != nullptr) content = m_pImg->Size();
  return SControlSkin::WrapContent(this, SWindow::GetDesiredSize(pRcContainer), content);
}

void SImageWnd::OnPaint(IRenderTarget* pRT) {
  if (m_pImg == nullptr) {
    SControlSkin::DrawState(m_pSkin, pRT, m_rcWindow, m_iIcon);
    return;
  }
  // The filter level goes in the high word of the expand mode. For example, level 2 with stretch
  // gives (2 << 16) | EM_STRETCH.
  UINT mode = EM_STRETCH;
  if (m_fl == kTileNone) {
    mode = EM_NULL;
  } else if (m_fl == kTileRepeat) {
    mode = EM_TILE;
  } else if (m_fl != kTileStretch) {
    return;
  }
  const SIZE size = m_pImg->Size();
  const RECT src = {0, 0, size.cx, size.cy};
  pRT->DrawBitmapEx(&m_rcWindow, m_pImg, &src, (static_cast<UINT>(m_nFilterLevel) << 16) | mode,
                    0xFF);
}

}  // namespace SWUI
