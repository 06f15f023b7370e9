#include "controls/ZuEQ.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "HidDevice/EqTables.h"
#include "controls/SMoveThumb.h"
#include "controls/ZuEqCurve.h"
#include "controls/ZuEqGrid.h"
#include "core/SAttrParse.h"

using namespace SWUI;

namespace {

// The records whose shape is a shelf take their factor from q2 (EqBandInfo).
constexpr uint32_t kShelfShape = 4;

// Pixels a guide keeps from any shown handle, beyond the pixel a pulse grows it by.
constexpr int kGuideGap = 1;
constexpr int kPulseGrowth = 1;

// Filter handles stand on this line of the plot.
constexpr double kFilterThumbDb = -15.0;

// The axis of the curves is built once per process from a lowest frequency in this range.
constexpr int kMinZeroXFreq = 10;
constexpr int kMaxZeroXFreq = 20;

// The factor a band's guides show and a guide drag changes: the shelf factor of a shelf.
double GuideQ(const EqBandInfo& band) { return band.shape == kShelfShape ? band.q2 : band.q; }

// Octaves from a band's centre to either edge of its bandwidth for a quality q (a peaking
// band's bandwidth N in octaves has 1/q = 2 sinh(N ln2 / 2)); the Q table's lowest q, 0.4,
// gives 1.5 octaves, the highest hardly any.
double HalfBandwidthOctaves(double q) {
  const double lowest = g_eqQTable[0] / 100.0;
  if (!(q >= lowest)) q = lowest;
  return std::asinh(1.0 / (2.0 * q)) / std::log(2.0);
}

bool IsHighPassThumb(int which) { return which == ZuEQ::kHighPass || which == ZuEQ::kHighPass2; }

// Where a filter handle stands for a slot frequency: a filter switched below the axis shows at
// its left end, one above its window at the right end.
double FilterThumbFreq(int which, double freq) {
  const bool highPass = IsHighPassThumb(which);
  if (freq < 10.0) return highPass ? 17.0 : 14.5;
  if (freq > (highPass ? 21000.0 : 20600.0)) return 22000.0;
  return freq;
}

int FilterSlotIndex(const EqCurveInfo& model, int which) {
  switch (which) {
    case ZuEQ::kHighPass: return model.hpIndex;
    case ZuEQ::kLowPass: return model.lpIndex;
    case ZuEQ::kHighPass2: return model.hp2Index;
    default: return model.lp2Index;
  }
}

}  // namespace

// ---- attributes and creation -----------------------------------------------------------------

HRESULT ZuEQ::HandleAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  struct IntAttr {
    LPCWSTR name;
    int EqPlotGeometry::*field;
  };
  static const IntAttr kInts[] = {
      {L"ldist", &EqPlotGeometry::ldist},         {L"tdist", &EqPlotGeometry::tdist},
      {L"rdist", &EqPlotGeometry::rdist},         {L"bdist", &EqPlotGeometry::bdist},
      {L"dbMax", &EqPlotGeometry::dbMax},         {L"dbMin", &EqPlotGeometry::dbMin},
      {L"nKedu", &EqPlotGeometry::nKedu},         {L"dbKeduVal", &EqPlotGeometry::dbKeduVal},
      {L"zeroXFreq", &EqPlotGeometry::zeroXFreq},
  };
  const IntAttr* attr = nullptr;
  for (const IntAttr& candidate : kInts) {
    if (SAttrParse::IsName(name, candidate.name)) attr = &candidate;
  }
  if (attr == nullptr) return SWindow::HandleAttribute(name, value, bLoading);

  EqPlotGeometry next = geometry_;
  next.*attr->field = SAttrParse::Int(value);
  if (next.nKedu <= 0 || next.dbKeduVal <= 0 || next.dbMax <= next.dbMin ||
      next.zeroXFreq < kMinZeroXFreq || next.zeroXFreq > kMaxZeroXFreq) {
    return E_FAIL;
  }
  geometry_.*attr->field = next.*attr->field;
  geometry_.logZero = std::log10(static_cast<double>(geometry_.zeroXFreq));
  if (!bLoading) OnGeometryChanged();
  return S_OK;
}

BOOL ZuEQ::InitFromXml(pugi::xml_node xmlNode) {
  if (!SWindow::InitFromXml(xmlNode)) return FALSE;
  ClassifyChildren();
  geometry_.logZero = std::log10(static_cast<double>(geometry_.zeroXFreq));
  return TRUE;
}

void ZuEQ::ClassifyChildren() {
  grid_ = curve_ = 0;
  std::fill(std::begin(bandThumbs_), std::end(bandThumbs_), 0);
  std::fill(std::begin(filterThumbs_), std::end(filterThumbs_), 0);
  std::fill(std::begin(guideThumbs_), std::end(guideThumbs_), 0);
  for (SWindow* child = GetWindow(GSW_FIRSTCHILD); child != nullptr;
       child = child->GetWindow(GSW_NEXTSIBLING)) {
    if (child->IsClass(SMoveThumb::ClassName())) {
      const int data = static_cast<int>(child->GetUserData());
      SwndHandle* slot = nullptr;
      if (data >= 0 && data < kMaxBandThumbs) slot = &bandThumbs_[data];
      if (data <= -1 && data >= -kFilterThumbs) slot = &filterThumbs_[-1 - data];
      if (data == -5 || data == -6) slot = &guideThumbs_[-5 - data];
      if (slot != nullptr && *slot == 0) *slot = child->GetSwnd();
      child->SetVisible(FALSE, FALSE);
    } else if (child->IsClass(ZuEqGrid::ClassName()) && grid_ == 0) {
      grid_ = child->GetSwnd();
      static_cast<ZuEqGrid*>(child)->SetGeometry(&geometry_);
    } else if (child->IsClass(ZuEqCurve::ClassName()) && curve_ == 0) {
      curve_ = child->GetSwnd();
      auto* curve = static_cast<ZuEqCurve*>(child);
      curve->SetGeometry(&geometry_);
      curve->SetModel(model_);
    }
  }
  if (guideThumbs_[kLeftGuide] == 0 || guideThumbs_[kRightGuide] == 0) {
    guideThumbs_[kLeftGuide] = guideThumbs_[kRightGuide] = 0;
  }
}

ZuEQ::~ZuEQ() {
  if (onTimeline_) LeaveTimeline();
}

void ZuEQ::OnDestroy() {
  LeaveTimeline();
  // The children may be held beyond the editor: they stop reading its geometry.
  if (auto* grid = static_cast<ZuEqGrid*>(SWindow::GetSwndFromHandle(grid_))) {
    grid->SetGeometry(nullptr);
  }
  if (auto* curve = static_cast<ZuEqCurve*>(CurveChild())) {
    curve->SetGeometry(nullptr);
    curve->SetModel(nullptr);
  }
  SetMsgHandled(FALSE);
}

// ---- lookups ---------------------------------------------------------------------------------

SMoveThumb* ZuEQ::ThumbOf(SwndHandle swnd) {
  return static_cast<SMoveThumb*>(SWindow::GetSwndFromHandle(swnd));
}

SWindow* ZuEQ::CurveChild() const { return SWindow::GetSwndFromHandle(curve_); }

SWindow* ZuEQ::GridChild() const { return SWindow::GetSwndFromHandle(grid_); }

SMoveThumb* ZuEQ::GetBandThumb(int band) const {
  return band >= 0 && band < kMaxBandThumbs ? ThumbOf(bandThumbs_[band]) : nullptr;
}

SMoveThumb* ZuEQ::GetFilterThumb(int which) const {
  return which >= 0 && which < kFilterThumbs ? ThumbOf(filterThumbs_[which]) : nullptr;
}

SMoveThumb* ZuEQ::GetGuideThumb(int which) const {
  return which >= 0 && which < kGuideThumbs ? ThumbOf(guideThumbs_[which]) : nullptr;
}

// ---- geometry --------------------------------------------------------------------------------

void ZuEQ::RecomputeGeometry() { geometry_.Recompute(GetClientRect()); }

BYTE ZuEQ::HoldableParts() const { return HoldableAs(ZuEQ::ClassName(), kHeldWhole); }

void ZuEQ::UpdateChildrenPosition() {
  RecomputeGeometry();
  SWindow::UpdateChildrenPosition();
}

void ZuEQ::OnSize(UINT, SIZE) {
  RecomputeGeometry();
  UpdateThumbs();
  SetMsgHandled(FALSE);
}

void ZuEQ::OnGeometryChanged() {
  // The children are placed again (the grid's labels may stand elsewhere), then drawn anew.
  UpdateChildrenPosition();
  UpdateThumbs();
  if (SWindow* grid = GridChild()) grid->Invalidate();
  if (auto* curve = static_cast<ZuEqCurve*>(CurveChild())) curve->InvalidateCurves();
}

// ---- the model and the handles ---------------------------------------------------------------

void ZuEQ::SetCurve(EqCurveInfo* model) {
  RecomputeGeometry();
  if (model != model_) {
    model_ = model;
    if (model_ != nullptr) RebuildEqCurve(*model_, geometry_.zeroXFreq);
  }
  SWindow* curve = CurveChild();
  if (curve != nullptr) static_cast<ZuEqCurve*>(curve)->SetModel(model_);
  if (model_ == nullptr) {
    HideAllThumbs();
    Invalidate();
    return;
  }
  for (int i = 0; i < kMaxBandThumbs; ++i) {
    if (SMoveThumb* thumb = GetBandThumb(i)) thumb->SetVisible(i < model_->nBands, FALSE);
  }
  for (int which = 0; which < kFilterThumbs; ++which) {
    if (SMoveThumb* thumb = GetFilterThumb(which)) {
      thumb->SetVisible(FilterSlotIndex(*model_, which) >= 0, FALSE);
    }
  }
  UpdateThumbs();
  UpdateThumbs();
  if (curve != nullptr) curve->Invalidate();
}

void ZuEQ::HideAllThumbs() {
  for (int i = 0; i < kMaxBandThumbs; ++i) {
    if (SMoveThumb* thumb = GetBandThumb(i)) thumb->SetVisible(FALSE, FALSE);
  }
  for (int which = 0; which < kFilterThumbs; ++which) {
    if (SMoveThumb* thumb = GetFilterThumb(which)) thumb->SetVisible(FALSE, FALSE);
  }
  for (int which = 0; which < kGuideThumbs; ++which) {
    if (SMoveThumb* thumb = GetGuideThumb(which)) {
      thumb->SetBandIndex(-1);
      thumb->SetVisible(FALSE, FALSE);
    }
  }
}

int ZuEQ::RegularBands() const {
  return model_ != nullptr ? std::min(model_->nBands, static_cast<int>(model_->bands.size())) : 0;
}

void ZuEQ::UpdateThumbs() {
  if (model_ == nullptr || geometry_.IsEmpty()) return;
  const int count = std::min(RegularBands(), static_cast<int>(kMaxBandThumbs));
  for (int i = 0; i < count; ++i) {
    SMoveThumb* thumb = GetBandThumb(i);
    if (thumb == nullptr) continue;
    const EqBandInfo& band = model_->bands[i];
    thumb->MoveCenter(geometry_.XAtFreq(band.freq), geometry_.YAtGain(band.gain));
  }
  PlaceFilterThumbs();
  // Last: the guides keep clear of every other handle where it now stands.
  PlaceOrHideGuides();
}

void ZuEQ::PlaceFilterThumbs() {
  const int y = geometry_.YAtGain(kFilterThumbDb);
  for (int which = 0; which < kFilterThumbs; ++which) {
    SMoveThumb* thumb = GetFilterThumb(which);
    const int slot = FilterSlotIndex(*model_, which);
    if (thumb == nullptr || slot < 0 || slot >= static_cast<int>(model_->bands.size())) continue;
    thumb->MoveCenter(geometry_.XAtFreq(FilterThumbFreq(which, model_->bands[slot].freq)), y);
  }
}

void ZuEQ::PlaceOrHideGuides() {
  const int selected = model_ != nullptr ? model_->selected : -1;
  if (selected < 0 || selected >= RegularBands() || GetBandThumb(selected) == nullptr) {
    HideGuides();
  } else if (guideOn_ && !geometry_.IsEmpty()) {
    PlaceGuides(selected);
  }
}

int ZuEQ::GuideClearance(int band, bool across) const {
  SMoveThumb* handle = GetBandThumb(band);
  SMoveThumb* guide = GetGuideThumb(kLeftGuide);
  if (handle == nullptr || guide == nullptr) return 0;
  const SIZE handleSize = handle->LayoutSize();
  const SIZE guideSize = guide->LayoutSize();
  const int handleHalf = ((across ? handleSize.cx : handleSize.cy) + 1) / 2;
  const int guideHalf = ((across ? guideSize.cx : guideSize.cy) + 1) / 2;
  return handleHalf + kPulseGrowth + kGuideGap + guideHalf;
}

double ZuEQ::GuideReach(int band, double q) const {
  const int clearance = GuideClearance(band, true);
  if (clearance == 0) return 0.0;
  const double edge = HalfBandwidthOctaves(q) * geometry_.xScale * std::log10(2.0);
  // Far from the handle this is the edge itself; near it the clearance, rising steadily in
  // between, so that no two qualities share a distance.
  return std::hypot(edge, static_cast<double>(clearance));
}

int ZuEQ::GuideQIndexAt(int which, int left, int maxIndex, int current) const {
  SMoveThumb* guide = GetGuideThumb(which);
  const int band = guide != nullptr ? guide->GetBandIndex() : -1;
  if (band < 0 || band >= RegularBands()) return -1;
  const int centre = left + guide->LayoutSize().cx / 2;
  const int bandX = geometry_.XAtFreq(model_->bands[band].freq);
  const int distance = which == kLeftGuide ? bandX - centre : centre - bandX;
  maxIndex = std::max(0, std::min(maxIndex, kEqQCount - 1));
  auto reach = [&](int index) { return GuideReach(band, g_eqQTable[index] / 100.0); };
  // A place the current Q's guide takes already keeps that Q.
  if (current >= 0 && current <= maxIndex && std::lround(reach(current)) == distance) {
    return current;
  }
  int nearest = 0;
  for (int index = 1; index <= maxIndex; ++index) {
    if (std::fabs(reach(index) - distance) < std::fabs(reach(nearest) - distance)) {
      nearest = index;
    }
  }
  return nearest;
}

void ZuEQ::PlaceGuides(int band) {
  SMoveThumb* left = GetGuideThumb(kLeftGuide);
  SMoveThumb* right = GetGuideThumb(kRightGuide);
  if (left == nullptr || right == nullptr) return;
  const EqBandInfo& info = model_->bands[band];
  const int x = geometry_.XAtFreq(info.freq);
  const int y = geometry_.YAtGain(info.gain);
  const int reach = static_cast<int>(std::lround(GuideReach(band, GuideQ(info))));
  const int rowStep = GuideClearance(band, false);
  PlaceGuide(left, band, x - reach, y, rowStep);
  PlaceGuide(right, band, x + reach, y, rowStep);
}

void ZuEQ::PlaceGuide(SMoveThumb* guide, int band, int x, int y, int rowStep) {
  guide->SetBandIndex(band);
  int row = y;
  if (guide->IsDragging()) {
    // Under the pointer until let go; the next frame after that finds its resting place.
    guidesHeld_ = true;
    JoinTimeline();
  } else if (!FreeGuideRow(x, y, guide->LayoutSize(), rowStep, &row)) {
    if (guide->IsVisible()) guide->SetVisible(FALSE, TRUE);
    return;
  }
  // A move repaints a shown guide already; only a hidden one needs showing.
  guide->MoveCenter(x, row);
  if (!guide->IsVisible()) guide->SetVisible(TRUE, TRUE);
}

bool ZuEQ::FreeGuideRow(int x, int y, SIZE size, int step, int* row) const {
  const RECT plot = geometry_.PlotRect();
  const int left = x - size.cx / 2;
  if (left < plot.left || left + size.cx > plot.right) return false;
  // The band's own row first (where the band stands, also at the plot's top or bottom), then
  // rows above and below it in turn, each wholly on the plot and clear of a handle on the
  // band's row.
  if (step <= 0) step = size.cy;
  const int rows = (plot.bottom - plot.top) / step + 1;
  for (int k = 0; k <= rows; ++k) {
    for (int side : {-1, 1}) {
      if (k == 0 && side > 0) continue;
      const int centre = y + side * k * step;
      const int top = centre - size.cy / 2;
      const RECT rc = {left, top, left + size.cx, top + size.cy};
      if (k > 0 && (rc.top < plot.top || rc.bottom > plot.bottom)) continue;
      if (CoversHandle(rc)) continue;
      *row = centre;
      return true;
    }
  }
  return false;
}

bool ZuEQ::CoversHandle(const RECT& rc) const {
  auto covers = [&rc](const SMoveThumb* handle) {
    if (handle == nullptr || !handle->IsVisible()) return false;
    RECT other = handle->GetWindowRect();
    InflateRect(&other, kPulseGrowth + kGuideGap, kPulseGrowth + kGuideGap);
    RECT common;
    return IntersectRect(&common, &rc, &other) != FALSE;
  };
  for (int i = 0; i < kMaxBandThumbs; ++i) {
    if (covers(GetBandThumb(i))) return true;
  }
  for (int which = 0; which < kFilterThumbs; ++which) {
    if (covers(GetFilterThumb(which))) return true;
  }
  return false;
}

void ZuEQ::HideGuides() {
  SMoveThumb* left = GetGuideThumb(kLeftGuide);
  SMoveThumb* right = GetGuideThumb(kRightGuide);
  if (left == nullptr || right == nullptr) return;
  left->SetBandIndex(-1);
  right->SetBandIndex(-1);
  if (left->IsVisible()) left->SetVisible(FALSE, TRUE);
  if (right->IsVisible()) right->SetVisible(FALSE, TRUE);
}

void ZuEQ::ShowBandGuide() {
  guideOn_ = true;
  PlaceOrHideGuides();
}

void ZuEQ::Refresh() {
  restFrames_ = 0;
  UpdateThumbs();
  auto* curve = static_cast<ZuEqCurve*>(CurveChild());
  if (curve == nullptr) return;
  const bool dragging = IsDraggingThumb();
  const bool exact = curve->InvalidateCurves(dragging ? kDragTolerance : 0.0f);
  if (exact || !dragging) return;
  curvesInexact_ = true;
  JoinTimeline();
}

bool ZuEQ::IsDraggingThumb() const {
  auto dragged = [](const SwndHandle* handles, int count) {
    for (int i = 0; i < count; ++i) {
      const SMoveThumb* thumb = ThumbOf(handles[i]);
      if (thumb != nullptr && thumb->IsDragging()) return true;
    }
    return false;
  };
  return dragged(bandThumbs_, kMaxBandThumbs) || dragged(filterThumbs_, kFilterThumbs) ||
         dragged(guideThumbs_, kGuideThumbs);
}

void ZuEQ::OnNextFrame() {
  ++restFrames_;
  const bool dragging = IsDraggingThumb();
  if (curvesInexact_ && (!dragging || restFrames_ >= kSettleFrames)) {
    curvesInexact_ = false;
    if (auto* curve = static_cast<ZuEqCurve*>(CurveChild())) curve->InvalidateCurves();
  }
  if (guidesHeld_ && !dragging) {
    guidesHeld_ = false;
    PlaceOrHideGuides();
  }
  if (!curvesInexact_ && !guidesHeld_) LeaveTimeline();
}

void ZuEQ::JoinTimeline() {
  if (onTimeline_ || m_pContainer == nullptr) return;
  onTimeline_ = m_pContainer->RegisterTimelineHandler(this) != FALSE;
}

void ZuEQ::LeaveTimeline() {
  if (onTimeline_ && m_pContainer != nullptr) m_pContainer->UnregisterTimelineHandler(this);
  onTimeline_ = false;
}
