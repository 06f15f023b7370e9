// The EQ editor's response curves, drawn with GDI+ over the editor's geometry: the selected
// band's (or filter's) response as a filled area with its outline, the total response, and the
// second total when the model has second filters. The point arrays are made once with the
// element and refilled from the model's ready-made responses. The curves are drawn into a layer
// over the plot (premultiplied, transparent elsewhere), which is blended onto the target at every
// paint. Without a model, without geometry or over an empty plot it draws nothing.
//
// The layer is drawn again only where the curves moved: a change of the model redraws the pixel
// columns around the points that moved (GDI+ given those points only, clipped to the columns,
// each curve in pieces that keep the box GDI+ fills small),
// and marks for repainting only where the curves were and are within them; a change of the
// geometry, the pens or the selection redraws it whole. A change only works out those columns
// and marks; the paint draws them, once for all the changes before it. For each point the layer remembers the
// lowest and highest height it was drawn from (columns drawn at different times may show a
// point at different heights), so that it knows where it shows the model exactly. A drag's
// frame draws the columns through fewer points (within a quarter pixel of every point, noted as
// such), which the drag's end draws again exactly. A layer that shows its model exactly is put
// aside when the curves turn to another model or look (a page of another output shown, a band
// selected or let go), and taken back, not drawn again, when they turn back to what it shows.
// Every change that reaches the layer asks for a repaint (InvalidateCurves, SetModel, an
// attribute): the host may keep what the curves drew over the grid and copy it back until then.
#pragma once
#include <objidl.h>
#include <windows.h>

#include <gdiplus.h>

#include <vector>

#include "Eq/EqCurve.h"
#include "IRenderTarget.h"
#include "base/SAutoRefPtr.h"
#include "controls/EqPlotGeometry.h"
#include "core/SWindow.h"

class GdipCanvas;

class ZuEqCurve : public SWUI::SWindow {
  SWUI_CLASS_NAME(SWUI::SWindow, L"zueqcurve")

 public:
  // Pen of the second total: ARGB.
  static constexpr Gdiplus::ARGB kSecondTotalArgb = 0xC8C5C512;

  ZuEqCurve();

  // "lineWidth", "colorLine", "colorCurrLine".
  HRESULT HandleAttribute(const SWUI::SStringW& name, const SWUI::SStringW& value,
                          BOOL bLoading) override;

  void SetGeometry(const EqPlotGeometry* geometry) { geometry_ = geometry; }
  // A model attached anew is drawn exactly at the next paint.
  void SetModel(const EqCurveInfo* model);
  const EqCurveInfo* GetModel() const { return model_; }
  // After a change of the model: redraws the layer where the curves moved and marks for
  // repainting only where they were and are there. A point that stands no more than
  // `tolerance` pixels from every height the layer shows it at is left as it is drawn (a
  // drag's frame, where the whole curve moves by hair's breadths away from the band); with no
  // tolerance every point is drawn where it is. Answers whether the layer now shows the model
  // exactly. Hidden, the curves only note the change: the paint that shows them draws it.
  bool InvalidateCurves(float tolerance = 0.0f);
  // How many times the layer was drawn whole.
  int WholeDrawings() const { return wholeDrawings_; }

 protected:
  SWND_BEGIN_MSG_MAP()
  MSG_WM_PAINT_EX(OnPaint)
  SWND_END_MSG_MAP(SWUI::SWindow)

 private:
  enum Curve { kSelectedCurve, kTotalCurve, kSecondCurve, kCurves };
  // A run of pixel columns, element coordinates.
  struct Span {
    LONG left;
    LONG right;
  };
  // What the layer's pixels follow from besides the points.
  struct Look {
    RECT plot = {0, 0, 0, 0};
    double yScale = 0.0;
    double pointStep = 0.0;
    double zeroY = 0.0;
    double baseY = 0.0;
    COLORREF colorLine = 0;
    COLORREF colorCurrLine = 0;
    int lineWidth = 0;
    int selectedIndex = -1;
    int nBands = 0;
    bool curves[kCurves] = {false, false, false};
    bool operator==(const Look& other) const;
  };

  void OnPaint(SWUI::IRenderTarget* pRT);
  // The layer blended onto the target where its curves reach.
  void BlendLayer(SWUI::IRenderTarget* pRT);
  // Whether there is a model and a plot to draw on.
  bool CanDraw() const;
  // Fills pts with (x_i, zero line - values[i] x yScale), y at most maxY.
  void FillCurve(const std::vector<double>& values, Gdiplus::PointF* pts, double maxY) const;
  // The selected record's response, null when the model selects none it holds.
  const std::vector<double>* SelectedResponse() const;
  // The selected record's area and outline.
  void FillSelected(const std::vector<double>& response);
  bool HasSecondTotal() const;
  Look CurrentLook() const;
  // Refills every point array from the model, keeping what it was filled from.
  void FillPoints();
  // Whether the model's responses are the ones the points were filled from (or, given, the
  // ones a layer put aside was drawn from).
  bool SameResponses() const;
  bool SameResponses(const std::vector<double> (&filled)[kCurves]) const;
  // The points of a curve: for the selected area, its outline without the base corners.
  const Gdiplus::PointF* Points(int curve) const;

  // Works out what the layer must show to follow the model within the tolerance, and which
  // columns the paint draws again for it (or the whole layer); `changed` (may be null)
  // receives where the target's pixels may differ once it has, element coordinates.
  void PlanLayer(float tolerance, std::vector<RECT>* changed);
  // Draws what PlanLayer left for the paint.
  void DrawPending();
  // Puts the layer aside when it shows its model exactly and nothing waits to be drawn on it;
  // the layer then taken for drawing is none (made anew) or the surface of the one given up.
  void KeepLayer();
  // Takes back a layer put aside that shows what the curves show now (the look given and the
  // model's responses), the layer shown put aside in its place; false when none does.
  bool TakeKeptLayer(const Look& now);
  // The layer taken as showing the curves as they are now (the look given), exactly: drawn
  // whole at the paint when drawWhole, or already so (a layer taken back).
  void TakeAsExact(const Look& now, bool drawWhole);
  // Spans sorted by column, those that touch or nearly touch joined.
  static void MergeSpans(std::vector<Span>* into, const std::vector<Span>& more);
  // Draws the whole layer anew, exactly, as one span of every column; false when no layer
  // could be made.
  bool DrawLayer(const RECT& plot);
  // The columns around every point that stands further than the tolerance from what shows.
  std::vector<Span> ChangedSpans(float tolerance) const;
  // Draws the layer again within each span, from the points as they are (thinned: a drag's
  // frame).
  bool RedrawSpans(const std::vector<Span>& spans, bool thin);
  // Draws one pass within the columns (already cleared) from the points as they are.
  // Thinned (a drag's frame), through fewer points, within kThinSpread of every point.
  bool DrawColumns(GdipCanvas& canvas, int pass, const Span& columns, bool thin);
  // The span cut into runs of columns for one pass, each within kPieceArea (see the source).
  std::vector<Span> Pieces(int pass, const Span& span) const;
  // What the layer is drawn in, in this order: the selected record's area and outline, the
  // total, the second total.
  enum Pass { kAreaPass, kOutlinePass, kTotalPass, kSecondPass, kPasses };
  bool PassShown(int pass) const;
  // One pass through points first..last on a canvas in the element's coordinates.
  void DrawPass(GdipCanvas& canvas, int pass, int first, int last, bool thin);
  // Every point of the shown curves noted as drawn at its height now.
  void NoteAllShown();
  // What a span drawn again now shows of each point and join.
  // Thinned: each point may show up to kThinSpread above or below its height.
  void NoteSpanShown(const Span& span, bool thin);
  bool IsExact() const;
  // How far along x each point's join and pen reach from it as the points are now: half the
  // pen, or the tip of a miter join (GDI+ cuts joins at its miter limit).
  void MeasureReach();
  // The columns point i shapes (its segments and the joins at it and its neighbours), as drawn
  // now and as shown, and a pixel of raster on either side.
  void Around(int i, float* from, float* to) const;
  // Where the layer's curves reach, within the plot: one rectangle for each vertical strip of
  // the plot they cross, from the heights the layer shows.
  std::vector<RECT> Strips() const;

  const EqPlotGeometry* geometry_ = nullptr;
  const EqCurveInfo* model_ = nullptr;
  COLORREF colorLine_ = 0x0000FF00;
  COLORREF colorCurrLine_ = 0x323C3C3C;
  int lineWidth_ = 2;
  std::vector<Gdiplus::PointF> total_;
  std::vector<Gdiplus::PointF> second_;
  std::vector<Gdiplus::PointF> selected_;  // base, the 1024 curve points, base

  // The layer and what it shows: per curve and point, the lowest and highest height the
  // pixels around the point were drawn from.
  SWUI::SAutoRefPtr<SWUI::IRenderTarget> layer_;
  Look look_;
  // What follows describes the layer as the paint leaves it: it draws the pending columns, or
  // the whole layer, first.
  bool layerValid_ = false;
  bool wholePending_ = false;
  std::vector<Span> pending_;
  bool thinPending_ = false;  // the pending columns are a drag's frame: drawn thinned
  std::vector<float> low_[kCurves];
  std::vector<float> high_[kCurves];
  // Per point, how far its join reaches as the points are now and as the layer may show it.
  std::vector<float> reachNow_;
  std::vector<float> reachShown_;
  static constexpr float kMiterLimit = 10.0f;  // GDI+'s default
  bool exact_ = false;  // every point drawn where it is
  std::vector<double> filled_[kCurves];  // the responses the points were filled from
  // The tolerance of the last change: a paint keeps to it.
  float tolerance_ = 0.0f;
  // Asks for a repaint of rc unless it lies inside what was asked for since the last paint:
  // the changes before a paint ask for the same columns again and again.
  void AskRepaint(const RECT& rc);

  // A layer put aside, with what it shows.
  struct KeptLayer {
    SWUI::SAutoRefPtr<SWUI::IRenderTarget> layer;
    Look look;
    std::vector<double> filled[kCurves];
  };
  // The outputs' pages share one editor: as many layers as there are other pages with an EQ.
  static constexpr size_t kKeptLayers = 3;
  std::vector<KeptLayer> keptLayers_;  // the one put aside last first
  const EqCurveInfo* layerModel_ = nullptr;  // the model the layer was drawn for
  int wholeDrawings_ = 0;

  static constexpr int kStripWidth = 32;
  std::vector<RECT> layerStrips_;  // where the layer's curves reach, element coordinates
  std::vector<RECT> asked_;        // asked for since the last paint
};
