/*
 * Draws the EQ editor's grid from a borrowed EqPlotGeometry. One table of frequency lines drives
 * two things: the label-widened layout rectangle (WithLabels, on relayout) and the painted
 * vertical lines and labels. The dB rows come from the geometry's range and row count. OnPaint and
 * WithLabels both stop when no geometry is set or it is empty. DrawGrid creates a pen only when
 * the style gives a border colour, and tells each drawer whether to draw lines; labels are drawn
 * either way.
 */
#include "controls/ZuEqGrid.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

#include "IFont.h"
#include "IPen.h"
#include "controls/GridLine.h"
#include "core/SApplication.h"

using namespace SWUI;

namespace {

// One vertical grid line. Measuring and painting share this table, so the measured label boxes
// match the painted ones.
struct FreqLine {
  double freq;      // 0: the plot's left edge (zeroXFreq)
  LPCWSTR label;    // null: unlabelled
};

// Ascending frequencies. The first entry maps to the plot's left edge, and 10 entries carry
// labels.
const FreqLine kFreqLines[] = {
    {0, nullptr},         {20, L"20Hz"},       {30, nullptr},       {40, nullptr},
    {50, L"50Hz"},        {60, nullptr},       {70, nullptr},       {80, nullptr},
    {90, nullptr},        {100, L"100Hz"},     {200, L"200Hz"},     {300, nullptr},
    {400, nullptr},       {500, L"500Hz"},     {600, nullptr},      {700, nullptr},
    {800, nullptr},       {900, nullptr},      {1000, L"1kHz"},     {2000, L"2kHz"},
    {3000, nullptr},      {4000, nullptr},     {5000, L"5kHz"},     {6000, nullptr},
    {7000, nullptr},      {8000, nullptr},     {9000, nullptr},     {10000, L"10kHz"},
    {20000, L"20kHz"},
};
// Guards the table's length: adding or dropping an entry must update this count.
static_assert(sizeof(kFreqLines) / sizeof(kFreqLines[0]) == 29, "29 frequency lines");

}  // namespace

BYTE ZuEqGrid::HoldableParts() const { return HoldableAs(ZuEqGrid::ClassName(), kHeldWhole); }

// Widens the rectangle before the base class lays the window out, so label text beyond the plot
// (such as 20kHz past the right edge) still falls inside the window.
void ZuEqGrid::OnRelayout(const RECT& rcWnd) { SWindow::OnRelayout(WithLabels(rcWnd)); }

void ZuEqGrid::OnPaint(IRenderTarget* pRT) {
  // DrawGrid and its helpers dereference geometry_ without checking, so this guard must stay ahead
  // of them.
  if (geometry_ == nullptr || geometry_->IsEmpty()) return;
  SPainter painter;
  BeforePaint(pRT, painter);
  DrawGrid(pRT);
  AfterPaint(pRT, painter);
}

RECT ZuEqGrid::WithLabels(const RECT& rc) {
  if (geometry_ == nullptr || geometry_->IsEmpty()) return rc;
  SApplication* app = SApplication::getSingletonPtr();
  IRenderTarget* rt = app != nullptr ? app->GetMeasureTarget() : nullptr;
  if (rt == nullptr) return rc;
  // Prepares the measuring target before any text is measured.
  BeforePaintEx(rt);
  // The frequency labels stand on their lines, from 2 pixels below the plot's bottom.
  RECT area = rc;
  const EqPlotGeometry& g = *geometry_;
  const int bottom = g.client.bottom - g.bottomGap;
  for (const FreqLine& line : kFreqLines) {
    if (line.label == nullptr) continue;
    SIZE size = {0, 0};
    rt->MeasureText(line.label, static_cast<int>(wcslen(line.label)), &size);
    // Same x as DrawFrequencyLines, shifted 12 pixels left. A line at x=300 puts its label box at
    // 288..288+cx.
    const int x = g.GridLineX(line.freq > 0 ? line.freq : g.zeroXFreq) - 12;
    const RECT label = {x, bottom + 2, x + size.cx, bottom + 2 + size.cy};
    // Each union only grows the area; a label already inside rc leaves it unchanged.
    UnionRect(&area, &area, &label);
  }
  return area;
}

void ZuEqGrid::DrawGrid(IRenderTarget* pRT) {
  SAutoRefPtr<IPen> pen;
  const COLORREF border = m_style.GetBorderColor();
  // With no border colour no pen is made, so lines are skipped but labels still draw.
  if (border != CR_INVALID) {
    IPen* made = nullptr;
    pRT->CreatePen(PS_SOLID, border, 1, &made);
    pen.Attach(made);
  }
  SAutoRefPtr<IRenderObj> oldPen;
  if (pen != nullptr) {
    IRenderObj* old = nullptr;
    pRT->SelectObject(pen, &old);
    oldPen.Attach(old);
  }
  DrawDbRows(pRT, pen != nullptr);
  DrawFrequencyLines(pRT, pen != nullptr);
  // Puts the previous pen back; oldPen holds its reference until then.
  if (pen != nullptr) pRT->SelectObject(oldPen, nullptr);
}

void ZuEqGrid::DrawDbRows(IRenderTarget* pRT, bool lines) {
  const EqPlotGeometry& g = *geometry_;
  // dB per row, by integer division. dbMax 12, dbMin -12 and nKedu 4 give 6 dB rows.
  const int rowDb = (g.dbMax - g.dbMin) / g.nKedu;
  const int right = g.client.right - g.rdist;
  for (int k = 0; k <= g.nKedu; ++k) {
    const int value = g.dbMax - k * rowDb;
    const int y = g.PlotTop() + k * g.rowHeight;
    if (lines) GridLine::Draw(pRT, g.PlotLeft(), y, right, y);
    // Only multiples of dbKeduVal get a label. In the example above with a step of 12, rows 12, 0
    // and -12 are labelled.
    if (value % g.dbKeduVal != 0) continue;
    wchar_t text[24];
    const int len = swprintf(text, 24, L"%ddB", value);
    // Right-aligned in the left margin (ldist) with a 2-pixel inset on each side, starting 7
    // pixels above the row's line.
    RECT box = {g.client.left + 2, y - 7, g.client.left + g.ldist - 2, y - 7 + g.rowHeight + 2};
    pRT->DrawText(text, len, &box, DT_RIGHT | DT_SINGLELINE);
  }
}

void ZuEqGrid::DrawFrequencyLines(IRenderTarget* pRT, bool lines) {
  const EqPlotGeometry& g = *geometry_;
  const int bottom = g.client.bottom - g.bottomGap;
  for (const FreqLine& line : kFreqLines) {
    // Entry 0 has no frequency of its own and takes zeroXFreq, the plot's left edge.
    const int x = g.GridLineX(line.freq > 0 ? line.freq : g.zeroXFreq);
    if (lines) GridLine::Draw(pRT, x, g.PlotTop(), x, bottom);
    if (line.label != nullptr) {
      pRT->TextOut(x - 12, bottom + 2, line.label, static_cast<int>(wcslen(line.label)));
    }
  }
}
