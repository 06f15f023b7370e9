// The graphical parametric-EQ editor: a grid of logarithmic frequency against dB, the response
// curves of one EQ curve model and a draggable handle per band, per filter and for the selected
// band's bandwidth. Its children are one "zueqgrid", one "zueqcurve" and "moveThumb" handles
// told apart by their user data: 0..63 band handles, -1..-4 the high-pass, low-pass, second
// high-pass and second low-pass handles, -5 and -6 the left and right bandwidth guides (kept
// only as a pair); any other child is left alone.
//
// The editor does not own the model; the page logic attaches it (SetCurve), asks for the handles
// to follow it after each change (UpdateThumbs, Refresh) and turns handle drags into parameter
// changes, reading frequency and gain back through FreqAtX and GainAtY. UI thread only.
//
// The guides stand at the edges of the selected band's bandwidth on the frequency axis, so that
// they spread with the plot's width, pushed out past the band's own handle; each distance
// stands for one Q, and a guide dragged to a place gives the Q whose guide stands nearest it
// (GuideQIndexAt). A guide never rests over another handle or beside the plot: it takes the
// first free row above or below the band's, or hides. A guide being dragged stays on the
// band's row under the pointer and finds its resting place once let go.
//
// While one of its handles is dragged, a refresh redraws the curves only where they moved by
// more than half a pixel (kDragTolerance): away from the moved band the whole curve moves by
// hair's breadths at every frame. Once the drag ends, or rests for kSettleFrames of the
// host's timeline, the curves are drawn exactly where they belong.
//
// The editor draws as a plain window does, beneath its children: the host may hold it and its
// grid in its cached background and keep what the curves and handles drew over them; a change
// of the geometry asks the grid and the curves to repaint.
#pragma once
#include "Eq/EqCurve.h"
#include "controls/EqPlotGeometry.h"
#include "core/ITimelineHandler.h"
#include "core/SWindow.h"

class SMoveThumb;

class ZuEQ : public SWUI::SWindow, public SWUI::ITimelineHandler {
  SWUI_CLASS_NAME(SWUI::SWindow, L"zueq")

 public:
  static constexpr int kMaxBandThumbs = 64;
  // Filter handles, by user data -1 - index.
  enum FilterThumb { kHighPass, kLowPass, kHighPass2, kLowPass2, kFilterThumbs };
  enum GuideThumb { kLeftGuide, kRightGuide, kGuideThumbs };
  // How far (pixels) a curve point may stand from its drawn place during a drag.
  static constexpr float kDragTolerance = 0.5f;
  // Timeline frames a drag may rest before the curves are drawn exactly.
  static constexpr int kSettleFrames = 10;

  ~ZuEQ() override;

  // "ldist", "tdist", "rdist", "bdist", "dbMax", "dbMin", "nKedu", "dbKeduVal", "zeroXFreq".
  // Refused with E_FAIL, keeping the old value: nKedu or dbKeduVal not above 0, dbMax not above
  // dbMin, zeroXFreq outside 10..20 Hz (the frequency axis of the curves is held there).
  HRESULT HandleAttribute(const SWUI::SStringW& name, const SWUI::SStringW& value,
                          BOOL bLoading) override;
  // The base's creation, then each child is told what it is to the editor.
  BOOL InitFromXml(pugi::xml_node xmlNode) override;

  // Attaches a model (a new one has its responses rebuilt on the shared axis), shows the handles
  // it has and places them; null detaches it and hides every handle.
  void SetCurve(EqCurveInfo* model);
  EqCurveInfo* GetCurve() const { return model_; }
  // Places every handle from the model; nothing without a model or over an empty plot.
  void UpdateThumbs();
  // From now on the bandwidth guides follow the selected band; shows them around it, or hides
  // them when no regular band is selected.
  void ShowBandGuide();
  // UpdateThumbs, then the curves are redrawn where they changed (within the drag tolerance
  // while a handle is dragged).
  void Refresh();
  // One timeline frame: curves left inexact by a drag are drawn exactly once it ended or rests;
  // guides placed during a drag take their resting places once it ended.
  void OnNextFrame() override;
  // Whether one of the handles is being dragged.
  bool IsDraggingThumb() const;

  // The grid child (null for none).
  SWUI::SWindow* GridChild() const;
  BYTE HoldableParts() const override;

  // Frequency (Hz) and gain (dB) at a pixel column or row (host client coordinates), unclamped.
  double FreqAtX(int x) const { return geometry_.FreqAtX(x); }
  double GainAtY(int y) const { return geometry_.GainAtY(y); }
  const EqPlotGeometry& Geometry() const { return geometry_; }

  // Pixels from band b's centre to its guides' centres for a quality q on the current scale:
  // the distance of the band's bandwidth edge, pushed out so that a guide clears the band's
  // handle; it falls as q rises. 0 when band b has no handle or there are no guides.
  double GuideReach(int band, double q) const;
  // The Q-table index in 0 .. maxIndex whose guide would stand nearest a guide `which` with its
  // left edge at `left`, for the band that guide shows; `current` when its guide stands there
  // already. -1 when the guide shows no band.
  int GuideQIndexAt(int which, int left, int maxIndex, int current) const;

  // The handles found among the children (null for none).
  SMoveThumb* GetBandThumb(int band) const;
  SMoveThumb* GetFilterThumb(int which) const;
  SMoveThumb* GetGuideThumb(int which) const;

 protected:
  // The geometry first: the grid's rectangle takes in its labels, which stand where it says.
  void UpdateChildrenPosition() override;

  SWND_BEGIN_MSG_MAP()
  MSG_WM_SIZE(OnSize)
  MSG_WM_DESTROY(OnDestroy)
  SWND_END_MSG_MAP(SWUI::SWindow)

 private:
  void OnSize(UINT nType, SIZE size);
  void OnDestroy();

  void RecomputeGeometry();
  // After a change of the scale: the handles placed again, the grid and the curves repainted.
  void OnGeometryChanged();
  void ClassifyChildren();
  static SMoveThumb* ThumbOf(SWUI::SwndHandle swnd);
  SWUI::SWindow* CurveChild() const;
  int RegularBands() const;
  // The guides around the selected band when they are on and it is a regular band with a
  // handle, else hidden.
  void PlaceOrHideGuides();
  // Shows both guides around band b, spaced by the Q its shape uses.
  void PlaceGuides(int band);
  // Pixels between the centres of band b's handle and a guide beside it (across) or above or
  // below it that keep the guide clear of the handle and its pulse; 0 without either.
  int GuideClearance(int band, bool across) const;
  // One guide centred on column x beside band b: on the band's row y while dragged, else on
  // the first free row, or hidden.
  void PlaceGuide(SMoveThumb* guide, int band, int x, int y, int rowStep);
  // The first row (centre) from y outwards, rows `step` apart, where a guide of that size
  // centred on column x lies on the plot and over no shown band or filter handle; false when
  // there is none.
  bool FreeGuideRow(int x, int y, SIZE size, int step, int* row) const;
  bool CoversHandle(const RECT& rc) const;
  void HideGuides();
  void PlaceFilterThumbs();
  void HideAllThumbs();
  void JoinTimeline();
  void LeaveTimeline();

  EqPlotGeometry geometry_;
  EqCurveInfo* model_ = nullptr;
  // Children by handle: an element destroyed by someone else resolves to nothing.
  SWUI::SwndHandle grid_ = 0;
  SWUI::SwndHandle curve_ = 0;
  SWUI::SwndHandle bandThumbs_[kMaxBandThumbs] = {};
  SWUI::SwndHandle filterThumbs_[kFilterThumbs] = {};
  SWUI::SwndHandle guideThumbs_[kGuideThumbs] = {};
  bool guideOn_ = false;
  // On the timeline while the curves are inexact or a guide placed during a drag waits for its
  // resting place; frames since the last refresh.
  bool onTimeline_ = false;
  bool curvesInexact_ = false;
  bool guidesHeld_ = false;
  int restFrames_ = 0;
};
