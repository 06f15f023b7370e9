#include "controls/ZuEqCurve.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "IBitmap.h"
#include "controls/GdipCanvas.h"
#include "controls/ZuEQ.h"
#include "core/SAttrParse.h"
#include "res.mgr/SNamedValueGetters.h"

using namespace SWUI;
using Gdiplus::PointF;

namespace {

// How far beyond the zero line a curve point may lie: a response of -inf dB (a filter's exact
// zero) still gives a point GDI+ can draw, and it is far outside any plot.
constexpr double kFarPixels = 16384.0;

// Spans of columns closer than this are drawn as one: each span costs GDI+ calls of its own.
constexpr LONG kSpanJoin = 16;

// A span is drawn in pieces whose box (columns by the heights the curve takes there, and
// the pen's margin) stays within this area: GDI+ under Wine costs a fixed part per call (a
// device context of its own each time) and a part that grows with that box, which a curve
// running steeply across a wide span makes far larger than its pixels. About where the two
// parts are equal (measured under the X11 driver).
constexpr float kPieceArea = 8192.0f;
constexpr float kPieceMargin = 6.0f;

// A drag's frame draws each curve through fewer points: GDI+ under Wine costs about a
// microsecond for every point it strokes or fills, and the points stand about a pixel apart. A
// point is left out where the line between the points kept beside it passes within
// kThinSpread pixels of it, at most kThinRun points in a row. Within the drag's tolerance, so
// that the next frame finds the curve as close as it asks; the drag's end draws it exactly.
constexpr float kThinSpread = 0.25f;
constexpr int kThinRun = 24;
static_assert(kThinSpread < ZuEQ::kDragTolerance,
              "a thinned frame stays within the drag's tolerance");

// The points of a polyline that keep it within kThinSpread pixels (vertically) of every point.
std::vector<PointF> Thinned(const PointF* pts, int count) {
  std::vector<PointF> kept;
  if (count <= 0) return kept;
  kept.push_back(pts[0]);
  int from = 0;
  while (from < count - 1) {
    int to = from + 1;
    // Reach as far as the chord from `from` passes close enough to every point it skips.
    while (to + 1 < count && to + 1 - from <= kThinRun) {
      const int next = to + 1;
      const float dx = pts[next].X - pts[from].X;
      bool close = dx > 0.0f;
      for (int i = from + 1; close && i < next; ++i) {
        const float along = (pts[i].X - pts[from].X) / dx;
        const float y = pts[from].Y + along * (pts[next].Y - pts[from].Y);
        close = std::fabs(y - pts[i].Y) <= kThinSpread;
      }
      if (!close) break;
      to = next;
    }
    kept.push_back(pts[to]);
    from = to;
  }
  return kept;
}

}  // namespace

ZuEqCurve::ZuEqCurve()
    : total_(kEqCurvePoints),
      second_(kEqCurvePoints),
      selected_(kEqCurvePoints + 2),
      reachNow_(kEqCurvePoints, 0.0f),
      reachShown_(kEqCurvePoints, 0.0f) {
  for (int c = 0; c < kCurves; ++c) {
    low_[c].assign(kEqCurvePoints, 0.0f);
    high_[c].assign(kEqCurvePoints, 0.0f);
  }
}

HRESULT ZuEqCurve::HandleAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  using P = SAttrParse;
  if (P::IsName(name, L"lineWidth")) {
    lineWidth_ = P::Int(value);
    return S_OK;
  }
  COLORREF* color = nullptr;
  if (P::IsName(name, L"colorLine")) color = &colorLine_;
  if (P::IsName(name, L"colorCurrLine")) color = &colorCurrLine_;
  if (color == nullptr) return SWindow::HandleAttribute(name, value, bLoading);
  return ParseNamedColor(value, color);
}

void ZuEqCurve::SetModel(const EqCurveInfo* model) {
  model_ = model;
  tolerance_ = 0.0f;
  Invalidate();
}

bool ZuEqCurve::CanDraw() const {
  return geometry_ != nullptr && !geometry_->IsEmpty() && model_ != nullptr &&
         model_->curve.size() == static_cast<size_t>(kEqCurvePoints);
}

// ---- points ----------------------------------------------------------------------------------

void ZuEqCurve::FillCurve(const std::vector<double>& values, PointF* pts, double maxY) const {
  const EqPlotGeometry& g = *geometry_;
  const double zero = g.ZeroLineY();
  const double left = g.PlotLeft();
  for (int i = 0; i < kEqCurvePoints; ++i) {
    double y = zero - values[i] * g.yScale;
    if (std::isnan(y)) y = zero;
    y = std::fmin(std::fmax(y, zero - kFarPixels), zero + kFarPixels);
    if (y > maxY) y = maxY;
    pts[i] = PointF(static_cast<float>(left + i * g.pointStep), static_cast<float>(y));
  }
}

const std::vector<double>* ZuEqCurve::SelectedResponse() const {
  const int sel = model_->selected;
  if (sel < 0 || sel >= static_cast<int>(model_->bands.size())) return nullptr;
  const std::vector<double>& response = model_->bands[sel].response;
  return response.size() == static_cast<size_t>(kEqCurvePoints) ? &response : nullptr;
}

void ZuEqCurve::FillSelected(const std::vector<double>& response) {
  const EqPlotGeometry& g = *geometry_;
  const double bottom = g.PlotBottom();
  // A filter's area stands on the plot's bottom, a band's on its 0 dB line.
  const double base = model_->selected >= model_->nBands ? bottom : g.BandBaseY();
  FillCurve(response, &selected_[1], bottom);
  selected_[0] = PointF(static_cast<float>(g.PlotLeft()), static_cast<float>(base));
  selected_[kEqCurvePoints + 1] = PointF(selected_[kEqCurvePoints].X, static_cast<float>(base));
}

bool ZuEqCurve::HasSecondTotal() const {
  return (model_->hp2Index >= 0 || model_->lp2Index >= 0) &&
         model_->curve2.size() == static_cast<size_t>(kEqCurvePoints);
}

ZuEqCurve::Look ZuEqCurve::CurrentLook() const {
  const EqPlotGeometry& g = *geometry_;
  Look look;
  look.plot = g.PlotRect();
  look.yScale = g.yScale;
  look.pointStep = g.pointStep;
  look.zeroY = g.ZeroLineY();
  look.baseY = g.BandBaseY();
  look.colorLine = colorLine_;
  look.colorCurrLine = colorCurrLine_;
  look.lineWidth = lineWidth_;
  look.selectedIndex = model_->selected;
  look.nBands = model_->nBands;
  look.curves[kSelectedCurve] = SelectedResponse() != nullptr;
  look.curves[kTotalCurve] = true;
  look.curves[kSecondCurve] = HasSecondTotal();
  return look;
}

bool ZuEqCurve::SameResponses() const { return SameResponses(filled_); }

bool ZuEqCurve::SameResponses(const std::vector<double> (&filled)[kCurves]) const {
  // Bit for bit, so that a response holding NaN still compares equal to itself.
  auto same = [](const std::vector<double>* now, const std::vector<double>& was) {
    const size_t size = now != nullptr ? now->size() : 0;
    return size == was.size() &&
           (size == 0 || std::memcmp(now->data(), was.data(), size * sizeof(double)) == 0);
  };
  return same(&model_->curve, filled[kTotalCurve]) &&
         same(HasSecondTotal() ? &model_->curve2 : nullptr, filled[kSecondCurve]) &&
         same(SelectedResponse(), filled[kSelectedCurve]);
}

void ZuEqCurve::FillPoints() {
  const std::vector<double>* selected = SelectedResponse();
  if (selected != nullptr) FillSelected(*selected);
  FillCurve(model_->curve, total_.data(), HUGE_VAL);
  const bool second = HasSecondTotal();
  if (second) FillCurve(model_->curve2, second_.data(), HUGE_VAL);
  filled_[kSelectedCurve] = selected != nullptr ? *selected : std::vector<double>();
  filled_[kTotalCurve] = model_->curve;
  filled_[kSecondCurve] = second ? model_->curve2 : std::vector<double>();
}

const PointF* ZuEqCurve::Points(int curve) const {
  switch (curve) {
    case kSelectedCurve: return &selected_[1];
    case kTotalCurve: return total_.data();
    default: return second_.data();
  }
}

bool ZuEqCurve::Look::operator==(const Look& other) const {
  return EqualRect(&plot, &other.plot) && yScale == other.yScale &&
         pointStep == other.pointStep && zeroY == other.zeroY && baseY == other.baseY &&
         colorLine == other.colorLine && colorCurrLine == other.colorCurrLine &&
         lineWidth == other.lineWidth && selectedIndex == other.selectedIndex &&
         nBands == other.nBands && std::equal(curves, curves + kCurves, other.curves);
}

void ZuEqCurve::MeasureReach() {
  std::fill(reachNow_.begin(), reachNow_.end(), 0.0f);
  for (int c = 0; c < kCurves; ++c) {
    if (!look_.curves[c]) continue;
    // The selected area's outline takes the line width; the totals a pen of 2.
    const float halfPen =
        c == kSelectedCurve ? static_cast<float>(std::max(lineWidth_, 2)) / 2.0f : 1.0f;
    const PointF* p = Points(c);
    for (int i = 0; i < kEqCurvePoints; ++i) {
      float reach = halfPen;
      if (i > 0 && i + 1 < kEqCurvePoints) {
        // A miter join's tip stands (n1 + n2) x halfPen / (1 + d1.d2) from the point, the
        // normals' sum across; past the miter limit the join is cut within the limit.
        const float ax = p[i].X - p[i - 1].X, ay = p[i].Y - p[i - 1].Y;
        const float bx = p[i + 1].X - p[i].X, by = p[i + 1].Y - p[i].Y;
        const float la = std::sqrt(ax * ax + ay * ay), lb = std::sqrt(bx * bx + by * by);
        const float cosine = (ax * bx + ay * by) / (la * lb);
        const bool cut = 1.0f + cosine < 2.0f / (kMiterLimit * kMiterLimit);
        const float tip =
            cut ? kMiterLimit * halfPen : halfPen * std::fabs(ay / la + by / lb) / (1.0f + cosine);
        reach = std::fmax(reach, tip);
      }
      reachNow_[i] = std::fmax(reachNow_[i], reach);
    }
  }
}

void ZuEqCurve::Around(int i, float* from, float* to) const {
  *from = HUGE_VALF;
  *to = -HUGE_VALF;
  for (int j = std::max(i - 1, 0); j <= std::min(i + 1, kEqCurvePoints - 1); ++j) {
    const float reach = std::fmax(reachNow_[j], reachShown_[j]);
    *from = std::fmin(*from, total_[j].X - reach);
    *to = std::fmax(*to, total_[j].X + reach);
  }
  // A pixel more for the edge's raster.
  *from -= 1.0f;
  *to += 1.0f;
}

// ---- the layer -------------------------------------------------------------------------------

bool ZuEqCurve::PassShown(int pass) const {
  switch (pass) {
    case kAreaPass:
    case kOutlinePass: return look_.curves[kSelectedCurve];
    case kTotalPass: return true;
    default: return look_.curves[kSecondCurve];
  }
}

void ZuEqCurve::DrawPass(GdipCanvas& canvas, int pass, int first, int last, bool thin) {
  const Gdiplus::ARGB selectedColor = GdipCanvas::ToArgb(colorCurrLine_);
  if (pass == kAreaPass && first == 0 && last == kEqCurvePoints - 1 && !thin) {
    canvas.FillPolygon(selected_.data(), kEqCurvePoints + 2, selectedColor);
    return;
  }
  const PointF* all = pass == kTotalPass    ? total_.data()
                      : pass == kSecondPass ? second_.data()
                                            : &selected_[1];
  std::vector<PointF> kept;
  const PointF* pts = &all[first];
  int count = last - first + 1;
  if (thin) {
    kept = Thinned(pts, count);
    pts = kept.data();
    count = static_cast<int>(kept.size());
  }
  switch (pass) {
    case kAreaPass: {
      // The area between these points and its base: the same edges as the whole area's
      // wherever the canvas is clipped to.
      std::vector<PointF> area(count + 2);
      area[0] = PointF(pts[0].X, selected_[0].Y);
      std::copy(pts, pts + count, area.begin() + 1);
      area[count + 1] = PointF(pts[count - 1].X, selected_[0].Y);
      canvas.FillPolygon(area.data(), count + 2, selectedColor);
      return;
    }
    case kOutlinePass:
      canvas.DrawLines(pts, count, selectedColor, static_cast<float>(lineWidth_));
      return;
    case kTotalPass:
      canvas.DrawLines(pts, count, GdipCanvas::ToArgb(colorLine_) | 0xFF000000u, 2.0f);
      return;
    default:
      canvas.DrawLines(pts, count, kSecondTotalArgb, 2.0f);
      return;
  }
}

bool ZuEqCurve::DrawLayer(const RECT& plot) {
  ++wholeDrawings_;
  const SIZE size = {plot.right - plot.left, plot.bottom - plot.top};
  if (!GdipCanvas::PrepareLayer(&layer_, size)) return false;
  // As one span of every column: the pieces give the pixels one call per pass gives (the same
  // edges wherever the canvas is clipped), and keep each call's box small, which a steep curve
  // or a selected area makes large.
  return RedrawSpans({Span{plot.left, plot.right}}, false);
}

void ZuEqCurve::NoteAllShown() {
  reachShown_ = reachNow_;
  for (int c = 0; c < kCurves; ++c) {
    if (!look_.curves[c]) continue;
    const PointF* pts = Points(c);
    for (int i = 0; i < kEqCurvePoints; ++i) low_[c][i] = high_[c][i] = pts[i].Y;
  }
}

std::vector<ZuEqCurve::Span> ZuEqCurve::ChangedSpans(float tolerance) const {
  std::vector<bool> moved(kEqCurvePoints, false);
  for (int c = 0; c < kCurves; ++c) {
    if (!look_.curves[c]) continue;
    const PointF* pts = Points(c);
    for (int i = 0; i < kEqCurvePoints; ++i) {
      const float y = pts[i].Y;
      const float lo = low_[c][i];
      const float hi = high_[c][i];
      moved[i] = moved[i] || (tolerance > 0.0f
                                  ? std::fabs(y - lo) > tolerance || std::fabs(y - hi) > tolerance
                                  : !(y == lo && y == hi));
    }
  }
  // A point shapes its segments and the joins at its neighbours and itself, as they are drawn
  // and as they were.
  const LONG plotLeft = look_.plot.left;
  const LONG plotRight = look_.plot.right;
  std::vector<Span> spans;
  for (int i = 0; i < kEqCurvePoints; ++i) {
    if (!moved[i]) continue;
    float from = 0.0f;
    float to = 0.0f;
    Around(i, &from, &to);
    Span span = {std::max(static_cast<LONG>(std::floor(from)), plotLeft),
                 std::min(static_cast<LONG>(std::ceil(to)) + 1, plotRight)};
    if (span.right <= span.left) continue;
    if (!spans.empty() && span.left <= spans.back().right + kSpanJoin) {
      spans.back().right = std::max(spans.back().right, span.right);
    } else {
      spans.push_back(span);
    }
  }
  return spans;
}

bool ZuEqCurve::RedrawSpans(const std::vector<Span>& spans, bool thin) {
  const RECT& plot = look_.plot;
  const SIZE size = {plot.right - plot.left, plot.bottom - plot.top};
  auto* bitmap = static_cast<IBitmap*>(layer_->GetCurrentObject(OT_BITMAP));
  if (bitmap == nullptr || static_cast<LONG>(bitmap->Width()) != size.cx ||
      static_cast<LONG>(bitmap->Height()) != size.cy) {
    return false;
  }
  auto* bits = static_cast<DWORD*>(bitmap->LockPixelBits());
  if (bits == nullptr) return false;
  bool drawn = true;
  {
    GdipCanvas canvas(bits, size.cx, size.cy);
    drawn = canvas.Translate(static_cast<float>(-plot.left), static_cast<float>(-plot.top));
    for (const Span& span : spans) {
      if (!drawn) break;
      for (LONG y = 0; y < size.cy; ++y) {
        std::memset(bits + static_cast<size_t>(y) * size.cx + (span.left - plot.left), 0,
                    static_cast<size_t>(span.right - span.left) * sizeof(DWORD));
      }
      // Pass after pass in the same order as a whole drawing, each in pieces of its own (the
      // pieces of one pass share out the span's columns).
      for (int pass = 0; drawn && pass < kPasses; ++pass) {
        if (!PassShown(pass)) continue;
        for (const Span& piece : Pieces(pass, span)) {
          drawn = drawn && DrawColumns(canvas, pass, piece, thin);
        }
      }
      NoteSpanShown(span, thin);
    }
  }
  bitmap->UnlockPixelBits(bits);
  return drawn;
}

bool ZuEqCurve::DrawColumns(GdipCanvas& canvas, int pass, const Span& columns, bool thin) {
  const RECT clip = {columns.left, look_.plot.top, columns.right, look_.plot.bottom};
  if (!canvas.ReplaceClip(clip)) return false;
  // Every point whose join reaches into the columns as drawn now, and one more on each side
  // (whose cap in place of a join stays outside).
  int first = kEqCurvePoints;
  int last = -1;
  for (int i = 0; i < kEqCurvePoints; ++i) {
    const float x = total_[i].X;
    if (x + reachNow_[i] + 1.0f <= columns.left || x - reachNow_[i] - 1.0f >= columns.right) {
      continue;
    }
    first = std::min(first, i);
    last = std::max(last, i);
  }
  first = std::max(first - 1, 0);
  last = std::min(last + 1, kEqCurvePoints - 1);
  if (last > first) DrawPass(canvas, pass, first, last, thin);
  return true;
}

std::vector<ZuEqCurve::Span> ZuEqCurve::Pieces(int pass, const Span& span) const {
  const PointF* pts = pass == kAreaPass || pass == kOutlinePass ? Points(kSelectedCurve)
                      : pass == kTotalPass                      ? Points(kTotalCurve)
                                                                : Points(kSecondCurve);
  // The area reaches down (or up) to its base.
  const bool area = pass == kAreaPass;
  const float edgeTop = static_cast<float>(look_.plot.top);
  const float edgeBottom = static_cast<float>(look_.plot.bottom);
  const float base = std::fmin(std::fmax(selected_[0].Y, edgeTop), edgeBottom);
  std::vector<Span> pieces;
  LONG left = span.left;
  float top = HUGE_VALF;
  float bottom = -HUGE_VALF;
  for (int i = 0; i < kEqCurvePoints; ++i) {
    const LONG x = static_cast<LONG>(std::floor(pts[i].X));
    if (x < span.left) continue;
    if (x >= span.right) break;
    // What lies beyond the layer costs GDI+ nothing: a curve far outside the plot counts as
    // at its edge.
    const float y = std::fmin(std::fmax(pts[i].Y, edgeTop), edgeBottom);
    const float low = area ? std::fmin(y, base) : y;
    const float high = area ? std::fmax(y, base) : y;
    const float height = std::fmax(bottom, high) - std::fmin(top, low) + kPieceMargin;
    if (x > left && static_cast<float>(x - left) * height > kPieceArea) {
      pieces.push_back({left, x});
      left = x;
      top = low;
      bottom = high;
      continue;
    }
    top = std::fmin(top, low);
    bottom = std::fmax(bottom, high);
  }
  pieces.push_back({left, span.right});
  return pieces;
}

void ZuEqCurve::NoteSpanShown(const Span& span, bool thin) {
  const float spread = thin ? kThinSpread : 0.0f;
  const RECT& plot = look_.plot;
  auto inside = [&](float from, float to) {
    return (from >= span.left || span.left == plot.left) &&
           (to <= span.right || span.right == plot.right);
  };
  // What the span now shows of each point: all of it where everything it shapes lies inside.
  for (int i = 0; i < kEqCurvePoints; ++i) {
    float from = 0.0f;
    float to = 0.0f;
    Around(i, &from, &to);
    if (to <= span.left || from >= span.right) continue;
    const bool whole = inside(from, to);
    for (int c = 0; c < kCurves; ++c) {
      if (!look_.curves[c]) continue;
      const float y = Points(c)[i].Y;
      low_[c][i] = whole ? y - spread : std::fmin(low_[c][i], y - spread);
      high_[c][i] = whole ? y + spread : std::fmax(high_[c][i], y + spread);
    }
  }
  // And of each join.
  for (int i = 0; i < kEqCurvePoints; ++i) {
    const float reach = std::fmax(reachNow_[i], reachShown_[i]) + 1.0f;
    const float from = total_[i].X - reach;
    const float to = total_[i].X + reach;
    if (to <= span.left || from >= span.right) continue;
    reachShown_[i] = inside(from, to) ? reachNow_[i] : std::fmax(reachShown_[i], reachNow_[i]);
  }
}

bool ZuEqCurve::IsExact() const {
  for (int c = 0; c < kCurves; ++c) {
    if (!look_.curves[c]) continue;
    const PointF* pts = Points(c);
    for (int i = 0; i < kEqCurvePoints; ++i) {
      if (!(low_[c][i] == pts[i].Y && high_[c][i] == pts[i].Y)) return false;
    }
  }
  return true;
}

void ZuEqCurve::MergeSpans(std::vector<Span>* into, const std::vector<Span>& more) {
  std::vector<Span>& spans = *into;
  spans.insert(spans.end(), more.begin(), more.end());
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
  size_t kept = 0;
  for (size_t i = 0; i < spans.size(); ++i) {
    if (kept > 0 && spans[i].left <= spans[kept - 1].right + kSpanJoin) {
      spans[kept - 1].right = std::max(spans[kept - 1].right, spans[i].right);
    } else {
      spans[kept++] = spans[i];
    }
  }
  spans.resize(kept);
}

void ZuEqCurve::PlanLayer(float tolerance, std::vector<RECT>* changed) {
  const Look now = CurrentLook();
  const RECT& plot = now.plot;
  if (plot.right <= plot.left || plot.bottom <= plot.top) return;
  // Nothing moved since the points were taken, and the layer is as close as asked.
  if (layerValid_ && now == look_ && (exact_ || tolerance > 0.0f) && SameResponses()) {
    layerModel_ = model_;  // another model's curves, the same as shown
    return;
  }
  const std::vector<RECT> before = layerValid_ ? layerStrips_ : std::vector<RECT>();
  const bool turned = !layerValid_ || !(now == look_) || model_ != layerModel_;
  if (turned || wholePending_) {
    // Taken back as it was drawn, or drawn whole at the paint, from the points as they are now.
    if (!TakeKeptLayer(now)) {
      if (turned) KeepLayer();
      TakeAsExact(now, true);
    }
    if (changed != nullptr) {
      *changed = before;
      changed->insert(changed->end(), layerStrips_.begin(), layerStrips_.end());
    }
    return;
  }
  FillPoints();
  MeasureReach();
  // Columns waiting for the paint are drawn from the points as they are then: they are noted
  // again with the points as they are now, and asked for again where the curves now reach.
  std::vector<Span> spans = ChangedSpans(tolerance);
  MergeSpans(&spans, pending_);
  if (spans.empty()) return;
  // A drag's frame is drawn thinned, the pending columns with it.
  thinPending_ = tolerance > 0.0f;
  for (const Span& span : spans) NoteSpanShown(span, thinPending_);
  pending_ = spans;
  exact_ = IsExact();
  layerStrips_ = Strips();
  if (changed == nullptr) return;
  const std::vector<RECT>* const stripLists[] = {&before, &layerStrips_};
  for (const Span& span : spans) {
    const RECT columns = {span.left, plot.top, span.right, plot.bottom};
    for (const std::vector<RECT>* strips : stripLists) {
      for (const RECT& strip : *strips) {
        RECT part;
        if (IntersectRect(&part, &strip, &columns)) changed->push_back(part);
      }
    }
  }
}

void ZuEqCurve::KeepLayer() {
  if (!layerValid_ || !exact_ || wholePending_ || !pending_.empty() || layer_ == nullptr) return;
  KeptLayer kept;
  kept.layer = layer_;
  kept.look = look_;
  for (int c = 0; c < kCurves; ++c) kept.filled[c] = filled_[c];
  keptLayers_.insert(keptLayers_.begin(), std::move(kept));
  layer_ = nullptr;
  layerValid_ = false;
  if (keptLayers_.size() > kKeptLayers) {
    layer_ = keptLayers_.back().layer;
    keptLayers_.pop_back();
  }
}

bool ZuEqCurve::TakeKeptLayer(const Look& now) {
  for (auto it = keptLayers_.begin(); it != keptLayers_.end(); ++it) {
    if (!(it->look == now) || !SameResponses(it->filled)) continue;
    SAutoRefPtr<IRenderTarget> taken = it->layer;
    keptLayers_.erase(it);
    KeepLayer();
    layer_ = taken;
    TakeAsExact(now, false);
    return true;
  }
  return false;
}

void ZuEqCurve::TakeAsExact(const Look& now, bool drawWhole) {
  look_ = now;
  FillPoints();
  MeasureReach();
  NoteAllShown();
  pending_.clear();
  wholePending_ = drawWhole;
  layerValid_ = true;
  exact_ = true;
  layerStrips_ = Strips();
  layerModel_ = model_;
}

void ZuEqCurve::DrawPending() {
  if (!layerValid_) return;
  bool drawn = true;
  if (wholePending_) {
    drawn = DrawLayer(look_.plot);
  } else if (!pending_.empty()) {
    drawn = RedrawSpans(pending_, thinPending_);
  }
  wholePending_ = false;
  pending_.clear();
  // The layer is in no known state: drawn whole at the next chance.
  if (!drawn) layerValid_ = false;
}

std::vector<RECT> ZuEqCurve::Strips() const {
  std::vector<RECT> strips;
  const RECT plot = look_.plot;
  const int count = (plot.right - plot.left + kStripWidth - 1) / kStripWidth;
  if (count <= 0) return strips;
  // The pens' half width and the anti-aliased fringe on every side.
  const float margin = static_cast<float>(std::max(lineWidth_, 2)) / 2.0f + 2.0f;
  std::vector<float> top(count, HUGE_VALF);
  std::vector<float> bottom(count, -HUGE_VALF);
  auto stripOf = [&](float x) {
    const int s = static_cast<int>(std::floor((x - static_cast<float>(plot.left)) / kStripWidth));
    return std::min(std::max(s, 0), count - 1);
  };
  // Each segment, widened by the margin, reaches the strips it crosses over the heights its
  // ends are shown at.
  for (int c = 0; c < kCurves; ++c) {
    if (!look_.curves[c]) continue;
    const PointF* pts = Points(c);
    for (int i = 0; i + 1 < kEqCurvePoints; ++i) {
      const float low = std::fmin(low_[c][i], low_[c][i + 1]);
      const float high = std::fmax(high_[c][i], high_[c][i + 1]);
      const int last = stripOf(pts[i + 1].X + margin);
      for (int s = stripOf(pts[i].X - margin); s <= last; ++s) {
        top[s] = std::fmin(top[s], low);
        bottom[s] = std::fmax(bottom[s], high);
      }
    }
  }
  // The selected area reaches from its outline to its base: its strips cover what lies between.
  if (look_.curves[kSelectedCurve]) {
    const float base = selected_[0].Y;
    for (int s = 0; s < count; ++s) {
      top[s] = std::fmin(top[s], base);
      bottom[s] = std::fmax(bottom[s], base);
    }
  }
  for (int s = 0; s < count; ++s) {
    if (top[s] > bottom[s]) continue;
    const LONG left = plot.left + s * kStripWidth;
    const RECT reach = {left, static_cast<LONG>(std::fmax(std::floor(top[s] - margin), -kFarPixels)),
                        std::min(left + kStripWidth, plot.right),
                        static_cast<LONG>(std::fmin(std::ceil(bottom[s] + margin), kFarPixels))};
    RECT strip;
    if (IntersectRect(&strip, &plot, &reach)) strips.push_back(strip);
  }
  return strips;
}

// ---- invalidation and painting ---------------------------------------------------------------

bool ZuEqCurve::InvalidateCurves(float tolerance) {
  tolerance_ = tolerance;
  // Not shown (the editor's page hidden): the layer follows at the paint that shows it, exactly.
  if (!IsVisible(TRUE)) {
    tolerance_ = 0.0f;
    return true;
  }
  if (!CanDraw()) {
    Invalidate();
    return true;
  }
  if (!layerValid_) {
    // Never drawn (or lost): the next paint draws it whole.
    Invalidate();
    return true;
  }
  // Only what the paint will draw is worked out here: the drawing waits for the paint, which
  // draws once however many changes came before it.
  std::vector<RECT> changed;
  PlanLayer(tolerance, &changed);
  // The largest first, so that those inside them need not be asked for.
  std::sort(changed.begin(), changed.end(), [](const RECT& a, const RECT& b) {
    return (a.right - a.left) * (a.bottom - a.top) > (b.right - b.left) * (b.bottom - b.top);
  });
  for (const RECT& rc : changed) AskRepaint(rc);
  return exact_;
}

void ZuEqCurve::AskRepaint(const RECT& rc) {
  for (const RECT& asked : asked_) {
    if (rc.left >= asked.left && rc.right <= asked.right && rc.top >= asked.top &&
        rc.bottom <= asked.bottom) {
      return;
    }
  }
  InvalidateRect(rc);
  asked_.push_back(rc);
}

void ZuEqCurve::OnPaint(IRenderTarget* pRT) {
  asked_.clear();
  if (!CanDraw()) return;
  // Curves far outside the dB range (a steep filter's skirt) end at the plot's edges, not at
  // the labels or the container's border below it: the layer covers the plot only.
  PlanLayer(tolerance_, nullptr);
  DrawPending();
  if (layerValid_) BlendLayer(pRT);
}

void ZuEqCurve::BlendLayer(IRenderTarget* pRT) {
  // Only the parts of the layer the curves reach (the rest is transparent), straight from its
  // surface.
  const RECT& plot = look_.plot;
  for (const RECT& strip : layerStrips_) {
    RECT source = strip;
    OffsetRect(&source, -plot.left, -plot.top);
    pRT->AlphaBlend(&strip, layer_, &source, 0xFF);
  }
}
