/*
 * Draws static text that can wrap into several lines by measured width. Single-line text goes
 * straight to the render target; in multi-line mode BreakLines walks the text, ends a line at each
 * newline or before the character that would cross the right edge, and either only measures the
 * covered block or also draws each line through DrawLine. Vertical centring and bottom alignment
 * come from measuring the block first and moving its top down.
 */
#include "control/SStatic.h"

#include <algorithm>
#include <cwchar>

#include "core/SAttrParse.h"

namespace SWUI {

namespace {

// A count of zero or less measures nothing and gives width 0.
int TextWidth(IRenderTarget* pRT, LPCWSTR text, int cch) {
  SIZE size = {0, 0};
  if (cch > 0) pRT->MeasureText(text, cch, &size);
  return size.cx;
}

}  // namespace

SStatic::SStatic() {
  m_dwFlags |= SWF_MSGTRANSPARENT;
  m_style.SetAttribute(L"align", L"left", TRUE);
}

BYTE SStatic::HoldableParts() const { return HoldableAs(SStatic::ClassName(), kHeldWhole); }

HRESULT SStatic::HandleAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  if (SAttrParse::IsName(name, L"multiLines")) {
    m_bMultiLines = SAttrParse::Int(value);
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  if (SAttrParse::IsName(name, L"interHeight")) {
    m_nLineInter = SAttrParse::Int(value);
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  return SWindow::HandleAttribute(name, value, bLoading);
}

void SStatic::DrawText(IRenderTarget* pRT, LPCWSTR pszBuf, int cchText, LPRECT pRect,
                       UINT uFormat) {
  if (!m_bMultiLines) {
    DrawLine(pRT, pszBuf, 0, cchText, pRect, uFormat);
    return;
  }
  // A negative count means the whole null-terminated string; a null buffer counts as empty.
  if (cchText < 0) cchText = pszBuf != nullptr ? static_cast<int>(wcslen(pszBuf)) : 0;
  // DT_CALCRECT only measures: the covered block, anchored at the rectangle's top-left, replaces
  // *pRect.
  if (uFormat & DT_CALCRECT) {
    *pRect = BreakLines(pRT, pszBuf, cchText, *pRect, uFormat, false);
    return;
  }
  RECT rc = *pRect;
  if (uFormat & (DT_VCENTER | DT_BOTTOM)) {
    // The lines are drawn from the top: the block is measured first and moved down.
    const RECT block = BreakLines(pRT, pszBuf, cchText, rc, uFormat, false);
    // Height 100 with a block of 40 leaves 60, moving the top 60 for bottom alignment or 30 for
    // centring; a block taller than the rectangle moves it up.
    const int room = (rc.bottom - rc.top) - (block.bottom - block.top);
    rc.top += (uFormat & DT_BOTTOM) ? room : room / 2;
  }
  // The vertical flags are cleared because each line already sits at its own top.
  BreakLines(pRT, pszBuf, cchText, rc, uFormat & ~(DT_VCENTER | DT_BOTTOM), true);
}

void SStatic::DrawLine(IRenderTarget* pRT, LPCWSTR pszBuf, int iBegin, int cchText, LPRECT pRect,
                       UINT uFormat) {
  // iBegin offsets into the buffer and cchText counts from there.
  pRT->DrawText(pszBuf + iBegin, cchText, pRect, uFormat);
}

RECT SStatic::BreakLines(IRenderTarget* pRT, LPCWSTR pszBuf, int cchText, const RECT& rc,
                         UINT uFormat, bool bDraw) {
  SIZE sizeA = {0, 0};
  // Every line is as tall as the letter A measures in the current font.
  pRT->MeasureText(L"A", 1, &sizeA);
  const int lineHeight = sizeA.cy;
  RECT covered = {rc.left, rc.top, rc.left, rc.top};
  if (cchText <= 0) return covered;

  int lineTop = rc.top;
  int lineStart = 0;
  auto finishLine = [&](int end) {
    const int width = TextWidth(pRT, pszBuf + lineStart, end - lineStart);
    covered.right = std::max<LONG>(covered.right, rc.left + width);
    covered.bottom = lineTop + lineHeight;
    if (bDraw) {
      RECT rcLine = {rc.left, lineTop, rc.right, lineTop + lineHeight};
      DrawLine(pRT, pszBuf, lineStart, end - lineStart, &rcLine, uFormat & ~DT_CALCRECT);
    }
    // The line gap follows every line, yet covered.bottom stops at the last line's text.
    lineTop += lineHeight + m_nLineInter;
  };

  const LPCWSTR end = pszBuf + cchText;
  LPCWSTR p = pszBuf;
  while (p < end) {
    const int pos = static_cast<int>(p - pszBuf);
    // A newline ends the line and is never drawn; two in a row give an empty line.
    if (*p == L'\n') {
      finishLine(pos);
      lineStart = pos + 1;
      ++p;
      continue;
    }
    LPCWSTR next = CharNextW(p);
    // CharNextW keeps multi-unit characters together; a step that does not move forward or runs
    // past the end falls back to one unit.
    if (next <= p || next > end) next = p + 1;
    const int nextPos = static_cast<int>(next - pszBuf);
    // The first character of a line always stays on it, even when wider than the rectangle, so the
    // loop always advances. With left 0, right 50 and 10-pixel letters, "abcdef" breaks before f,
    // since a through f measure 60.
    if (pos > lineStart &&
        rc.left + TextWidth(pRT, pszBuf + lineStart, nextPos - lineStart) > rc.right) {
      finishLine(pos);  // this character starts the next line
      lineStart = pos;
      // p does not move: the same character is tried again as the first of the new line.
      continue;
    }
    p = next;
  }
  // The rest after the last break is always finished, so text ending in a newline ends with an
  // empty line that adds to the covered height.
  finishLine(cchText);
  return covered;
}

}  // namespace SWUI
