/*
 * A progress bar element that keeps a value clamped to a min..max range and paints a background
 * skin under a fill skin whose length is proportional to the value, horizontally or vertically.
 * During loading, the range and value attributes are written directly with no checks, because min,
 * max and value may arrive in any order. OnInitFinished then checks them once: it puts back the
 * range held before loading if the loaded one is empty, and clamps the value. After loading, the
 * same attributes go through SetRange and SetValue. OnCreate falls back to built-in skins, picked
 * by orientation, when none were given.
 */
#include "control/SProgress.h"

#include "base/PixelMath.h"
#include "control/SControlSkin.h"
#include "core/SAttrParse.h"
#include "core/SLog.h"

namespace SWUI {

namespace {

// Built-in skins of the bars.
constexpr int kSkinProgBkgnd = 14;
constexpr int kSkinProgBar = 15;
constexpr int kSkinVertProgBkgnd = 16;
constexpr int kSkinVertProgBar = 17;

}  // namespace

SProgress::SProgress() {
  m_dwFlags |= SWF_FOCUSABLE;
  m_dwFlags &= ~SWF_DRAWFOCUSRECT;
}

BOOL SProgress::SetValue(int nValue) {
  // Out-of-range input is stored at the nearest bound, for example 150 in 0..100 stores 100, so
  // this always returns TRUE.
  m_nValue = Clamp(nValue, m_nMinValue, m_nMaxValue);
  Invalidate();
  return TRUE;
}

BOOL SProgress::SetRange(int nMin, int nMax) {
  // An empty or inverted range is refused: SetRange(5, 5) returns FALSE and leaves the range and
  // value untouched.
  if (nMax <= nMin) return FALSE;
  m_nMaxValue = nMax;
  m_nMinValue = nMin;
  m_nValue = Clamp(m_nValue, m_nMinValue, m_nMaxValue);
  Invalidate();
  return TRUE;
}

void SProgress::GetRange(int* pMin, int* pMax) const {
  if (pMin != nullptr) *pMin = m_nMinValue;
  if (pMax != nullptr) *pMax = m_nMaxValue;
}

HRESULT SProgress::HandleAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                   BOOL bLoading) {
  using P = SAttrParse;
  HRESULT hr = E_NOTIMPL;
  if (P::IsName(strAttribName, L"bkgndSkin")) {
    hr = SControlSkin::Assign(m_pSkinBkgnd, strValue, GetScale()) ? S_OK : E_FAIL;
  } else if (P::IsName(strAttribName, L"posSkin")) {
    hr = SControlSkin::Assign(m_pSkinPos, strValue, GetScale()) ? S_OK : E_FAIL;
  } else if (P::IsName(strAttribName, L"min") || P::IsName(strAttribName, L"max")) {
    const bool isMin = P::IsName(strAttribName, L"min");
    const int bound = P::Int(strValue);
    if (bLoading) {
      // Only the first bound seen during loading saves the range held before loading, so
      // OnInitFinished can put that range back if the loaded pair ends up empty.
      if (!m_bLoadingRange) {
        m_nLoadMin = m_nMinValue;
        m_nLoadMax = m_nMaxValue;
        m_bLoadingRange = true;
      }
      (isMin ? m_nMinValue : m_nMaxValue) = bound;
      hr = S_FALSE;
    } else {
      // After loading, each bound is checked against the other current bound; a refused one
      // returns E_FAIL and keeps the old range.
      const BOOL ok = isMin ? SetRange(bound, m_nMaxValue) : SetRange(m_nMinValue, bound);
      hr = ok ? S_FALSE : E_FAIL;
    }
  } else if (P::IsName(strAttribName, L"value")) {
    if (bLoading) {
      m_nValue = P::Int(strValue);  // the range may not be known yet
    } else {
      SetValue(P::Int(strValue));
    }
    hr = S_FALSE;
  } else if (P::IsName(strAttribName, L"vertical")) {
    m_bVertical = P::NonZero(strValue);
    hr = S_OK;
  } else if (P::IsName(strAttribName, L"showPercent")) {
    m_bShowPercent = P::NonZero(strValue);
    hr = S_OK;
  }
  // E_NOTIMPL here means no name above matched.
  if (hr == E_NOTIMPL) return SWindow::HandleAttribute(strAttribName, strValue, bLoading);
  return AfterAttribute(strAttribName, strValue, bLoading, hr);
}

void SProgress::OnInitFinished(pugi::xml_node xmlNode) {
  SWindow::OnInitFinished(xmlNode);
  // For example, a loaded min of 10 and max of 5 logs a warning and restores the range held before
  // loading.
  if (m_bLoadingRange && m_nMaxValue <= m_nMinValue) {
    SLog::Printf(LOG_LEVEL_WARN, "swui", __FILE__, __LINE__, "SWUI::SProgress::OnInitFinished",
                 "empty range %d..%d refused, %d..%d kept", m_nMinValue, m_nMaxValue, m_nLoadMin,
                 m_nLoadMax);
    m_nMinValue = m_nLoadMin;
    m_nMaxValue = m_nLoadMax;
  }
  m_bLoadingRange = false;
  // A value loaded before its range is clamped only here.
  m_nValue = Clamp(m_nValue, m_nMinValue, m_nMaxValue);
}

int SProgress::OnCreate(LPVOID lpCreateParam) {
  const int result = SWindow::OnCreate(lpCreateParam);
  if (result != 0) return result;
  if (m_pSkinBkgnd == nullptr) {
    m_pSkinBkgnd = SControlSkin::Builtin(m_bVertical ? kSkinVertProgBkgnd : kSkinProgBkgnd);
  }
  if (m_pSkinPos == nullptr) {
    m_pSkinPos = SControlSkin::Builtin(m_bVertical ? kSkinVertProgBar : kSkinProgBar);
  }
  // Creation fails with -1 if either skin is still null after the fallback.
  return m_pSkinBkgnd != nullptr && m_pSkinPos != nullptr ? 0 : -1;
}

void SProgress::OnColorize(COLORREF cr) {
  SWindow::OnColorize(cr);
  SControlSkin::Colorize(m_pSkinBkgnd, cr);
  SControlSkin::Colorize(m_pSkinPos, cr);
}

SIZE SProgress::GetDesiredSize(LPCRECT) {
  const SIZE skin = SControlSkin::SizeOf(m_pSkinBkgnd);
  RECT margin;
  m_style.GetMargin(&margin);
  const ORIENTATION along = m_bVertical ? Vert : Horz;
  int alongSize = 0;
  // Along the bar, a size given by the layout wins; across it, the skin size plus margins is
  // always used.
  if (m_pLayoutParam != nullptr && m_pLayoutParam->IsSpecifiedSize(along)) {
    alongSize = m_pLayoutParam->GetSpecifiedSize(along).toPixelSize(GetScale());
  } else {
    alongSize = m_bVertical ? AddInsets(skin.cy, margin.top, margin.bottom)
                            : AddInsets(skin.cx, margin.left, margin.right);
  }
  if (m_bVertical) return SIZE{AddInsets(skin.cx, margin.left, margin.right), alongSize};
  return SIZE{alongSize, AddInsets(skin.cy, margin.top, margin.bottom)};
}

int SProgress::ScaleToLength(int length) const {
  // Widened to 64 bits so that max - min and part * length cannot overflow. Example: value 25 in
  // 0..100 over 200 pixels gives 25 * 200 / 100 = 50.
  const long long span = static_cast<long long>(m_nMaxValue) - m_nMinValue;
  if (span <= 0) return 0;
  const long long part = static_cast<long long>(m_nValue) - m_nMinValue;
  return static_cast<int>(part * length / span);
}

void SProgress::OnPaint(IRenderTarget* pRT) {
  SPainter painter;
  BeforePaint(pRT, painter);
  RECT rcClient;
  GetClientRect(&rcClient);
  // A disabled bar draws its skins' disabled cells; a skin with fewer states draws state 0.
  const int state = IsDisabled(TRUE) ? SkinState_Disable : SkinState_Normal;
  SControlSkin::DrawOrNormal(m_pSkinBkgnd, pRT, rcClient, state);
  RECT rcFill = rcClient;
  if (m_bVertical) {
    rcFill.bottom = rcFill.top + ScaleToLength(rcClient.bottom - rcClient.top);
  } else {
    rcFill.right = rcFill.left + ScaleToLength(rcClient.right - rcClient.left);
  }
  // At the minimum the fill would be zero-length, so it is not drawn at all.
  if (m_nValue > m_nMinValue) SControlSkin::DrawOrNormal(m_pSkinPos, pRT, rcFill, state);
  if (m_bShowPercent && !m_bVertical) {
    SStringW text;
    // The percentage is truncated: a value of 1 in 0..3 shows 33%.
    text.Format(L"%d%%", ScaleToLength(100));
    RECT rcText = m_rcWindow;
    pRT->DrawText(text, text.GetLength(), &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  AfterPaint(pRT, painter);
}

}  // namespace SWUI
