/*
 * Walks from an element up to the root, recording what each window beneath it draws from, and
 * moves a stamp whenever those records or the owner's event count differ from the previous call.
 * Any visible earlier sibling at any level that overlaps the area, other than `counted`, makes
 * what lies beneath unknown, and so does an ancestor that is not a plain window. Update then
 * returns 0 and keeps its earlier state. Between calls the last layers, the events and the stamp
 * are kept.
 */
#include "controls/GroundStamp.h"

#include <cwchar>

using namespace SWUI;

// draws is compared too, so new drawings of the counted sibling move the stamp.
bool GroundStamp::Layer::operator==(const Layer& other) const {
  return swnd == other.swnd && EqualRect(&rc, &other.rc) && state == other.state &&
         bgSkin == other.bgSkin && ncSkin == other.ncSkin && bkgnd == other.bkgnd &&
         alpha == other.alpha && colorize == other.colorize && text == other.text &&
         draws == other.draws;
}

// draws stays 0 here; Read sets it only on the counted sibling's layer.
GroundStamp::Layer GroundStamp::LayerOf(SWindow* wnd) {
  Layer layer;
  layer.swnd = wnd->GetSwnd();
  layer.rc = wnd->GetWindowRect();
  layer.state = wnd->GetState();
  layer.bgSkin = wnd->GetBkgndSkin();
  layer.ncSkin = wnd->GetNcSkin();
  layer.bkgnd = wnd->GetStyle().GetBkgndColor();
  layer.alpha = wnd->GetStyle().GetAlpha();
  layer.colorize = wnd->GetColorizeColor();
  layer.text = wnd->GetWindowText(FALSE);
  return layer;
}

// Per level, earlier siblings are recorded nearest first and then the window itself. The element's
// own siblings are checked, but the element adds no layer.
bool GroundStamp::Read(SWindow* element, const RECT& area, const SWindow* counted, int draws,
                       std::vector<Layer>* layers) {
  for (SWindow* wnd = element; wnd != nullptr; wnd = wnd->GetParent()) {
    // Whatever else is drawn before it and overlaps the element lies beneath it too.
    for (SWindow* before = wnd->GetWindow(GSW_PREVSIBLING); before != nullptr;
         before = before->GetWindow(GSW_PREVSIBLING)) {
      RECT common;
      const RECT rc = before->GetWindowRect();
      if (!before->IsVisible(FALSE) || !IntersectRect(&common, &rc, &area)) continue;
      if (before != counted) return false;
      Layer layer = LayerOf(before);
      layer.draws = draws;
      layers->push_back(layer);
    }
    if (wnd == element) continue;
    // Only plain windows, whose pixels follow from the layer's fields (the element's parent
    // is its owner, which draws as a plain window does).
    const bool plain = wnd == element->GetParent() ||
                       (wnd->GetParent() == nullptr
                            ? wnd->IsStaticContent() != FALSE
                            : wcscmp(wnd->GetObjectClass(), SWindow::ClassName()) == 0);
    if (!plain) return false;
    layers->push_back(LayerOf(wnd));
  }
  return true;
}

UINT GroundStamp::Update(SWindow* element, const RECT& area, UINT events, const SWindow* counted,
                         int draws) {
  std::vector<Layer> layers;
  if (element == nullptr || !Read(element, area, counted, draws, &layers)) return 0;
  // stamp_ == 0 makes the first successful call count even when its layers equal the empty initial
  // ones. A wrap from 0xFFFFFFFF goes to 0 and then to 1.
  if (stamp_ == 0 || events != events_ || !(layers == layers_)) {
    layers_ = std::move(layers);
    events_ = events;
    // 0 stands for unknown: the count skips it.
    if (++stamp_ == 0) ++stamp_;
  }
  return stamp_;
}
