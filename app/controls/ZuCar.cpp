/*
 * Runs a car plot: a listener handle (ID 0), speaker handles (IDs 1 to kMaxSpeakers), grid and
 * curve layers, and delay tip texts. Handle centres are converted between pixels and millimetres
 * through CarPlotGeometry. Delays are computed so that each active speaker sounds as if it stood
 * as far away as the farthest one. FindChildren, run from InitFromXml, must fill the handle table
 * before any lookup returns a child. Children are stored as handles and resolved on each use.
 * Drags arrive through ApplyThumbMove on every step and EndThumbMove on release; the plot layers
 * show during a drag and hide kHideDelayMs after the release, on a timer.
 */
#include "controls/ZuCar.h"

#include <algorithm>
#include <cmath>

#include "controls/EventCarDelayChanged.h"
#include "controls/ZuCarCurve.h"
#include "controls/ZuCarGrid.h"
#include "controls/ZuCarThumb.h"
#include "core/SAttrParse.h"

using namespace SWUI;

namespace {

// The ID of the listener's handle.
constexpr int kListener = 0;

// Millimetres to metres: 1250 gives 1.25.
double Metres(LONG mm) { return mm / 1000.0; }

// Rounds half upward: 2.5 gives 3 and -2.5 gives -2.
LONG Round(double v) { return static_cast<LONG>(std::floor(v + 0.5)); }

}  // namespace

ZuCar::ZuCar() {
  GetEventSet()->AddEvent<EventCarDelayChanged>();
}

// ---- attributes and creation -----------------------------------------------------------------

HRESULT ZuCar::HandleAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  struct IntAttr {
    LPCWSTR name;
    int CarPlotGeometry::*field;
  };
  static const IntAttr kInts[] = {
      {L"ldist", &CarPlotGeometry::ldist},       {L"tdist", &CarPlotGeometry::tdist},
      {L"rdist", &CarPlotGeometry::rdist},       {L"bdist", &CarPlotGeometry::bdist},
      {L"xStart", &CarPlotGeometry::xStart},     {L"yStart", &CarPlotGeometry::yStart},
      {L"mmPerPx", &CarPlotGeometry::mmPerPx},   {L"mmPerScale", &CarPlotGeometry::mmPerScale},
      {L"carWidth", &CarPlotGeometry::carWidth}, {L"zhouJu", &CarPlotGeometry::zhouJu},
  };
  const IntAttr* attr = nullptr;
  for (const IntAttr& candidate : kInts) {
    if (SAttrParse::IsName(name, candidate.name)) attr = &candidate;
  }
  if (attr == nullptr) return SWindow::HandleAttribute(name, value, bLoading);
  const int read = SAttrParse::Int(value);
  // Every conversion divides by the scale.
  if (attr->field == &CarPlotGeometry::mmPerPx && read <= 0) return E_FAIL;
  geometry_.*attr->field = read;
  // While loading, the value is only stored; Recompute runs later, from OnSize or SetSpeakerCount.
  if (!bLoading) {
    Recompute();
    Invalidate();
  }
  return S_OK;
}

BOOL ZuCar::InitFromXml(pugi::xml_node xmlNode) {
  if (!SWindow::InitFromXml(xmlNode)) return FALSE;
  // Runs after the base has created the children, so they can be found.
  FindChildren();
  return TRUE;
}

void ZuCar::FindChildren() {
  // Clearing first lets a repeated call rebuild the table from scratch.
  std::fill(std::begin(thumbs_), std::end(thumbs_), 0);
  grid_ = curve_ = 0;
  for (SWindow* child = GetWindow(GSW_FIRSTCHILD); child != nullptr;
       child = child->GetWindow(GSW_NEXTSIBLING)) {
    if (child->IsClass(ZuCarThumb::ClassName())) {
      const int id = child->GetID();
      // IDs outside 0 to kMaxSpeakers are skipped, and so is a repeated ID: the first child with
      // an ID keeps it.
      if (id < 0 || id > kMaxSpeakers || thumbs_[id] != 0) continue;
      thumbs_[id] = child->GetSwnd();
      static_cast<ZuCarThumb*>(child)->SetCar(this);
    } else if (child->IsClass(ZuCarGrid::ClassName()) && grid_ == 0) {
      grid_ = child->GetSwnd();
      static_cast<ZuCarLayer*>(child)->SetCar(this);
    } else if (child->IsClass(ZuCarCurve::ClassName()) && curve_ == 0) {
      curve_ = child->GetSwnd();
      static_cast<ZuCarLayer*>(child)->SetCar(this);
    }
  }
  // Counts speaker handles with consecutive IDs from 1; a gap stops the count, so IDs 1, 2 and 4
  // give 2.
  speakerHandles_ = 0;
  while (speakerHandles_ < kMaxSpeakers && thumbs_[speakerHandles_ + 1] != 0) ++speakerHandles_;

  SWindow* posTip = FindChildByName(L"car_pos_tip");
  posTip_ = posTip != nullptr ? posTip->GetSwnd() : 0;
  for (int i = 0; i < kTipTexts; ++i) {
    SStringW tipName;
    tipName.Format(L"ch%d_tip", i + 1);
    SWindow* tip = FindChildByName(tipName);
    tips_[i] = tip != nullptr ? tip->GetSwnd() : 0;
  }
  // The plot and the position tip start hidden and show only during drags.
  ShowPlot(FALSE);
  if (SWindow* tip = Child(posTip_)) tip->SetVisible(FALSE, FALSE);
  UpdateVisibility();
}

void ZuCar::OnDestroy() {
  // A pending hide timer must not fire after destruction.
  KillTimer(kHideTimer);
  // The children may be held beyond the view: they stop reading it.
  for (int id = 0; id <= kMaxSpeakers; ++id) {
    if (ZuCarThumb* thumb = Thumb(id)) thumb->SetCar(nullptr);
  }
  for (SwndHandle layer : {grid_, curve_}) {
    if (auto* drawn = static_cast<ZuCarLayer*>(Child(layer))) drawn->SetCar(nullptr);
  }
  // Leaves the message unhandled so the base destroy handling still runs.
  SetMsgHandled(FALSE);
}

// ---- lookups ---------------------------------------------------------------------------------

SWindow* ZuCar::Child(SwndHandle swnd) const { return SWindow::GetSwndFromHandle(swnd); }

ZuCarThumb* ZuCar::Thumb(int thumbId) const {
  if (thumbId < 0 || thumbId > kMaxSpeakers) return nullptr;
  return static_cast<ZuCarThumb*>(Child(thumbs_[thumbId]));
}

const ZuCar::Speaker* ZuCar::GetSpeaker(int index) const {
  // Speaker indexes start at 0, while their handle IDs start at 1.
  return index >= 0 && index < kMaxSpeakers ? &speakers_[index] : nullptr;
}

double ZuCar::GetDelayMs(int index) const {
  const Speaker* speaker = GetSpeaker(index);
  // Out of range gives 0 ms.
  return speaker != nullptr ? speaker->delayMm / kSoundMmPerMs : 0.0;
}

RECT ZuCar::ThumbRectAt(const ZuCarThumb* thumb, POINT px) {
  // Without a handle, the rectangle has zero size at px.
  SIZE size = {0, 0};
  if (thumb != nullptr) {
    const RECT rc = thumb->GetWindowRect();
    size = SIZE{rc.right - rc.left, rc.bottom - rc.top};
  }
  // A 20x14 handle centred on (100,50) gives the rectangle 90,43 to 110,57.
  const LONG left = px.x - size.cx / 2;
  const LONG top = px.y - size.cy / 2;
  return RECT{left, top, left + size.cx, top + size.cy};
}

// ---- speakers and visibility -----------------------------------------------------------------

void ZuCar::SetSpeakerCount(int count) {
  // Clamped to the handles present: 9 with 6 handles gives 6, and a negative count gives 0. Delays
  // depend on count_, so everything is recomputed.
  count_ = std::max(0, std::min(count, speakerHandles_));
  UpdateVisibility();
  Recompute();
}

void ZuCar::UpdateVisibility() {
  // The listener shows only when at least one speaker is active.
  if (ZuCarThumb* listener = Thumb(kListener)) listener->SetVisible(count_ > 0, TRUE);
  for (int i = 0; i < kMaxSpeakers; ++i) {
    if (ZuCarThumb* thumb = Thumb(i + 1)) thumb->SetVisible(i < count_, TRUE);
  }
  for (int i = 0; i < kTipTexts; ++i) {
    if (SWindow* tip = Child(tips_[i])) tip->SetVisible(i < count_, TRUE);
  }
}

void ZuCar::ShowPlot(BOOL show) {
  if (SWindow* grid = Child(grid_)) grid->SetVisible(show, TRUE);
  if (SWindow* curve = Child(curve_)) curve->SetVisible(show, TRUE);
}

// ---- positions and delays --------------------------------------------------------------------

void ZuCar::OnSize(UINT, SIZE) {
  // Leaves the message unhandled so the base size handling runs too.
  Recompute();
  SetMsgHandled(FALSE);
}

void ZuCar::Recompute() {
  const RECT rc = GetClientRect();
  // The handle's centre is read back to millimetres, then the pixel position is rebuilt from those
  // millimetres for the current rectangle. Without a handle, the stored millimetres are kept and
  // only the pixels follow the new size.
  auto readBack = [&](int thumbId, POINT& mm, POINT& px) {
    if (ZuCarThumb* thumb = Thumb(thumbId)) mm = geometry_.MmOfPx(rc, thumb->Center());
    px = geometry_.PxOfMm(rc, mm);
  };
  readBack(kListener, listenerMm_, listenerPx_);
  for (int i = 0; i < kMaxSpeakers; ++i) readBack(i + 1, speakers_[i].mm, speakers_[i].px);
  carBody_ = geometry_.CarBody(rc);
  carExtent_ = geometry_.CarExtent(rc);
  // Clears the drag so that the next ApplyThumbMove always applies its position.
  dragThumb_ = -1;
  ComputeDelays();
  UpdateTexts(kPlaceAll);
  if (SWindow* grid = Child(grid_)) grid->Invalidate();
  if (SWindow* curve = Child(curve_)) curve->Invalidate();
}

void ZuCar::ComputeDelays() {
  double farthest = 0.0;
  for (int i = 0; i < kMaxSpeakers; ++i) {
    Speaker& s = speakers_[i];
    const double dx = s.px.x - listenerPx_.x;
    const double dy = s.px.y - listenerPx_.y;
    // Inactive speakers count 0, so they never decide the farthest distance.
    s.distPx = i < count_ ? std::sqrt(dx * dx + dy * dy) : 0.0;
    farthest = std::max(farthest, s.distPx);
  }
  for (int i = 0; i < kMaxSpeakers; ++i) {
    Speaker& s = speakers_[i];
    s.virtualPx = s.px;
    s.delayMm = 0.0;
    if (i >= count_) continue;
    // A speaker on the listener has no direction: it stands for its own virtual point.
    if (s.distPx > 0.0) {
      // Stretches the speaker's direction out to the farthest distance. For example, with the
      // listener at (0,0), a speaker at (30,40) at distance 50 and a farthest distance of 100,
      // reach is 2, the virtual point is (60,80), and with mmPerPx 2 the delay is 100 mm.
      const double reach = farthest / s.distPx;
      s.virtualPx = POINT{listenerPx_.x + Round((s.px.x - listenerPx_.x) * reach),
                          listenerPx_.y + Round((s.px.y - listenerPx_.y) * reach)};
    }
    // The farthest speaker gets no delay.
    s.delayMm = (farthest - s.distPx) * geometry_.mmPerPx;
  }
  // A square around the listener that encloses the circle of the farthest distance.
  const LONG radius = Round(farthest);
  soundSpace_ = RECT{listenerPx_.x - radius, listenerPx_.y - radius, listenerPx_.x + radius,
                     listenerPx_.y + radius};
  geometry_.guide = listenerPx_;
}

void ZuCar::PlaceText(SWindow* text, POINT at) {
  SWindow* parent = text->GetParent();
  // "pos" is relative to the parent's client rectangle; without a parent, the origin is 0,0.
  const RECT origin = parent != nullptr ? parent->GetClientRect() : RECT{0, 0, 0, 0};
  SStringW pos;
  // A point at (250,120) with a parent origin of (200,100) gives "50,20".
  pos.Format(L"%d,%d", static_cast<int>(at.x - origin.left), static_cast<int>(at.y - origin.top));
  text->SetAttribute(L"pos", pos, FALSE);
}

void ZuCar::UpdateTexts(int placeThumb) {
  SStringW text;
  if (ZuCarThumb* listener = Thumb(kListener)) {
    // Millimetres (1250,-300) read "(1.250m,-0.300m)".
    text.Format(L"(%.03fm,%.03fm)", Metres(listenerMm_.x), Metres(listenerMm_.y));
    listener->SetToolTipText(text);
  }
  // Only active speakers get texts; UpdateVisibility hides the tips of the others.
  for (int i = 0; i < count_; ++i) {
    const Speaker& s = speakers_[i];
    const double delayMs = s.delayMm / kSoundMmPerMs;
    const int thumbId = i + 1;
    ZuCarThumb* thumb = Thumb(thumbId);
    if (thumb != nullptr) {
      text.Format(L"(%.03fm,%.03fm)\nDelay:%.02fmm\nDelay:%.03fms", Metres(s.mm.x), Metres(s.mm.y),
                  s.delayMm, delayMs);
      thumb->SetToolTipText(text);
    }
    if (SWindow* tip = Child(tips_[i])) {
      text.Format(L"%.03fms", delayMs);
      tip->SetWindowText(text);
      // The other texts stand where their handles' last placement put them.
      if (placeThumb == kPlaceAll || placeThumb == thumbId) {
        const RECT beside = ThumbRectAt(thumb, s.px);
        // The tip goes kTipGap to the right of the handle's rectangle, level with its top,
        // measured from the stored speaker pixel.
        PlaceText(tip, POINT{beside.right + kTipGap, beside.top});
      }
    }
  }
  // Texts placed inside a layout pass would wait for the next one: lay them out now.
  UpdateLayout();
}

// ---- drags -----------------------------------------------------------------------------------

POINT ZuCar::ApplyThumbMove(int thumbId, POINT center) {
  const RECT rc = GetClientRect();
  // The proposed centre is held inside the plot area, so the returned point can differ from it.
  const POINT px = geometry_.ClampToArea(rc, center);
  // A step clamped onto the pixel this drag already applied changes no position, delay, text
  // or plot; it is still reported like every step.
  const POINT* stored = StoredPx(thumbId);
  const bool unchanged =
      thumbId == dragThumb_ && stored != nullptr && stored->x == px.x && stored->y == px.y;
  if (!unchanged) ApplyNewPosition(thumbId, px, geometry_.MmOfPx(rc, px));
  EventCarDelayChanged evt(this);
  FireEvent(evt);
  return px;
}

const POINT* ZuCar::StoredPx(int thumbId) const {
  if (thumbId == kListener) return &listenerPx_;
  // Handle ID n maps to speakers_[n - 1].
  if (thumbId > 0 && thumbId <= kMaxSpeakers) return &speakers_[thumbId - 1].px;
  return nullptr;
}

void ZuCar::ApplyNewPosition(int thumbId, POINT px, POINT mm) {
  if (thumbId == kListener) {
    listenerMm_ = mm;
    listenerPx_ = px;
  } else if (thumbId > 0 && thumbId <= kMaxSpeakers) {
    speakers_[thumbId - 1].mm = mm;
    speakers_[thumbId - 1].px = px;
  }
  if (SWindow* tip = Child(posTip_)) {
    SStringW text;
    text.Format(L"%.03fm,%.03fm", Metres(mm.x), Metres(mm.y));
    tip->SetWindowText(text);
    const RECT at = ThumbRectAt(Thumb(thumbId), px);
    // The position tip sits at the handle's lower right, while the delay tips sit at its upper
    // right.
    PlaceText(tip, POINT{at.right + kTipGap, at.bottom});
    tip->SetVisible(TRUE, TRUE);
  }
  ComputeDelays();
  // Only this handle's delay tip is moved.
  UpdateTexts(thumbId);
  // A release moments ago must not hide the plot in the middle of this drag.
  KillTimer(kHideTimer);
  ShowPlot(TRUE);
  // Remembered so that a further step onto the same pixel is skipped.
  dragThumb_ = thumbId;
}

void ZuCar::EndThumbMove() {
  dragThumb_ = -1;
  if (SWindow* tip = Child(posTip_)) tip->SetVisible(FALSE, TRUE);
  // Each release restarts the countdown, and the next drag kills it.
  SetTimer(kHideTimer, kHideDelayMs);
}

void ZuCar::OnTimer(char id) {
  // Other timers go on to other handlers.
  if (id != kHideTimer) {
    SetMsgHandled(FALSE);
    return;
  }
  // Killed on its first tick, so the timer fires once.
  KillTimer(kHideTimer);
  ShowPlot(FALSE);
}
