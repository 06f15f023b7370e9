/*
 * Draws a group box: two frame lines in two colors with a given corner radius, broken around the
 * window text, which serves as a title on the top edge. A header height is reserved above the
 * children, both in the rectangle they are laid out in and in a wrap-content height. The colors,
 * radius and header height come from attributes, scaled to pixels at paint or layout time.
 */
#include "control/SGroup.h"

#include "base/PixelMath.h"
#include "control/SScopedPen.h"
#include "core/SAttrParse.h"
#include "res.mgr/SNamedValueGetters.h"

namespace SWUI {

namespace {

// The title keeps this far from the frame's left and right ends, and the frame's lines this
// far from the title.
constexpr int kTitleIndent = 20;
constexpr int kTitleGap = 5;

}  // namespace

SGroup::SGroup() = default;

HRESULT SGroup::HandleAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  const bool isLine1 = SAttrParse::IsName(name, L"colorLine1");
  if (isLine1 || SAttrParse::IsName(name, L"colorLine2")) {
    // An empty color is refused with E_FAIL.
    if (value.IsEmpty()) return E_FAIL;
    (isLine1 ? m_crLine1 : m_crLine2) = GetNamedColor(value);
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  if (SAttrParse::IsName(name, L"round")) {
    m_nRound = GetNamedDimension(value);
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  if (SAttrParse::IsName(name, L"headerHeight")) {
    m_nHeaderHeight = GetNamedDimension(value);
    return AfterAttribute(name, value, bLoading, S_OK);
  }
  return SWindow::HandleAttribute(name, value, bLoading);
}

void SGroup::GetChildrenLayoutRect(RECT* prc) const {
  SWindow::GetChildrenLayoutRect(prc);
  *prc = ShrinkRect(*prc, RECT{0, m_nHeaderHeight.toPixelSize(GetScale()), 0, 0});
}

SIZE SGroup::GetDesiredSize(int nParentWid, int nParentHei) {
  SIZE size = SWindow::GetDesiredSize(nParentWid, nParentHei);
  // A given height or the parent's is the frame's own; only measured content lies below the
  // header.
  if (m_pLayoutParam != nullptr && m_pLayoutParam->IsWrapContent(Vert)) {
    size.cy += m_nHeaderHeight.toPixelSize(GetScale());
  }
  return size;
}

void SGroup::OnPaint(IRenderTarget* pRT) {
  SPainter painter;
  BeforePaint(pRT, painter);
  const SStringW text = GetWindowText(FALSE);
  SIZE textSize = {0, 0};
  if (!text.IsEmpty()) pRT->MeasureText(text, text.GetLength(), &textSize);

  RECT rcTitle = m_rcWindow;
  rcTitle.left += kTitleIndent;
  rcTitle.right -= kTitleIndent;
  // The title band starts at the window's top and is the text height plus 2 pixels tall.
  rcTitle.bottom = rcTitle.top + textSize.cy + 2;
  const UINT align = GetTextAlign();
  if (align & DT_CENTER) {
    // Example: a window from 0 to 200 gives a band from 20 to 180, 160 wide. A 60-wide centred
    // title then starts (160-60)/2 = 50 further in, spanning 70 to 130.
    rcTitle.left += (rcTitle.right - rcTitle.left - textSize.cx) / 2;
    rcTitle.right = rcTitle.left + textSize.cx;
  } else if (align & DT_RIGHT) {
    rcTitle.left = rcTitle.right - textSize.cx;
  } else {
    rcTitle.right = rcTitle.left + textSize.cx;
  }

  if (!text.IsEmpty()) {
    RECT rcGap = rcTitle;
    InflateRect(&rcGap, kTitleGap, kTitleGap);
    // The title, grown by 5 on each side, is clipped out, so the frame lines stop short of the
    // text. The clip is popped before the text itself is drawn.
    pRT->PushClipRect(&rcGap, RGN_DIFF);
  }
  RECT rcFrame = m_rcWindow;
  // With a title, the frame's top runs through the middle of the text's height.
  if (!text.IsEmpty()) rcFrame.top += textSize.cy / 2;
  // The first frame, in line color 1, is pulled in one pixel at the left, top and right. The
  // second, in line color 2, goes back to those edges with its bottom one pixel up, so the two
  // lines lie side by side.
  rcFrame.left += 1;
  rcFrame.top += 1;
  rcFrame.right -= 1;
  const int round = m_nRound.toPixelSize(GetScale());
  DrawFrame(pRT, rcFrame, m_crLine1, round);
  rcFrame.left -= 1;
  rcFrame.top -= 1;
  rcFrame.right += 1;
  rcFrame.bottom -= 1;
  DrawFrame(pRT, rcFrame, m_crLine2, round);

  if (!text.IsEmpty()) {
    pRT->PopClip();
    pRT->DrawText(text, text.GetLength(), &rcTitle, DT_VCENTER | DT_SINGLELINE);
  }
  AfterPaint(pRT, painter);
}

void SGroup::DrawFrame(IRenderTarget* pRT, const RECT& rc, COLORREF cr, int round) {
  SScopedPen pen(pRT, PS_SOLID, cr, 1);
  // If the pen could not be made, nothing is drawn.
  if (pen) pRT->DrawRoundRect(&rc, POINT{round, round});
}

}  // namespace SWUI
