/*
 * A window that draws one straight line across its rectangle: horizontal along the top edge,
 * vertical down the left edge, or diagonal from the top-left to the bottom-right corner. Colour,
 * width, pen style and direction come from attributes. Style and direction are given as keywords.
 */
#include "control/SLine.h"

#include "control/SKeyword.h"
#include "control/SScopedPen.h"
#include "core/SAttrParse.h"
#include "res.mgr/SNamedValueGetters.h"

namespace SWUI {

namespace {

using Word = SKeyword<int>;

// Keywords for lineStyle, mapped to GDI pen styles. An unknown word fails the attribute and keeps
// the current style; mode behaves the same way.
constexpr Word kStyles[] = {{L"solid", PS_SOLID},
                            {L"dash", PS_DASH},
                            {L"dot", PS_DOT},
                            {L"dashdot", PS_DASHDOT},
                            {L"dashdotdot", PS_DASHDOTDOT}};
constexpr Word kModes[] = {
    {L"horizontal", SLine::kHorizontal}, {L"vertical", SLine::kVertical}, {L"tilt", SLine::kTilt}};

}  // namespace

HRESULT SLine::HandleAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  using P = SAttrParse;
  if (P::IsName(name, L"colorLine")) {
    // An empty colour is refused before lookup, so the current colour stays.
    if (value.IsEmpty()) return E_FAIL;
    m_crLine = GetNamedColor(value);
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  if (P::IsName(name, L"size")) {
    m_nLineSize = P::Int(value);
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  if (P::IsName(name, L"lineStyle")) {
    if (!Word::Parse(kStyles, value, &m_nLineStyle)) return E_FAIL;
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  if (P::IsName(name, L"mode")) {
    if (!Word::Parse(kModes, value, &m_mode)) return E_FAIL;
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  return SWindow::HandleAttribute(name, value, bLoading);
}

void SLine::OnPaint(IRenderTarget* pRT) {
  const RECT& rc = m_rcWindow;
  // Both ends start on the top edge, which is the horizontal case; the other modes move only the
  // second point.
  POINT pts[2] = {{rc.left, rc.top}, {rc.right, rc.top}};
  if (m_mode == kVertical) {
    pts[1] = POINT{rc.left, rc.bottom};
  } else if (m_mode == kTilt) {
    pts[1] = POINT{rc.right, rc.bottom};
  }
  SScopedPen pen(pRT, m_nLineStyle, m_crLine, m_nLineSize);
  // Nothing is drawn when the pen could not be made.
  if (pen) pRT->DrawLines(pts, 2);
}

}  // namespace SWUI
