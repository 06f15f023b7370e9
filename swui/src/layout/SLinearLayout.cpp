/*
 * Places children one after another along a single axis. Each child is first measured into a Slot,
 * which holds its size per axis with the extends included. LayoutChildren gives the spare length
 * along the axis to weighted children and stacks the slots from the rect's near edge. It aligns
 * each slot across the axis by gravity and hands the child its slot minus the extends.
 * MeasureChildren builds the same slots without weights, adding their lengths along the axis and
 * taking the largest across it.
 */
#include "layout/SLinearLayout.h"

#include <algorithm>
#include <vector>

#include "base/PixelMath.h"
#include "core/SAttrParse.h"
#include "layout/SLayoutUtil.h"

namespace SWUI {

namespace {

// One child's slot: its size with the extends round it, per axis (x, y).
struct Slot {
  ILayoutElement* child;
  const SLinearLayoutParamStruct* data;
  // The child's scale, used to turn dimensions into pixels.
  int scale;
  // Index 0 is the width and index 1 the height; -1 means the size is not known yet.
  int size[2];

  // The space kept free round the child inside its slot.
  RECT Extends() const {
    return RECT{data->extend_left.toPixelSize(scale), data->extend_top.toPixelSize(scale),
                data->extend_right.toPixelSize(scale), data->extend_bottom.toPixelSize(scale)};
  }
  // A length along one axis with that axis's extends added.
  int WithExtends(int length, bool vert) const {
    const RECT e = Extends();
    // vert picks the top and bottom extends, otherwise the left and right extends.
    return vert ? AddInsets(length, e.top, e.bottom) : AddInsets(length, e.left, e.right);
  }
};

// A slot per axis: match parent takes matchSize (-1 when that is not known), a specified size
// adds the extends, and whatever stays unknown is the child's desired size plus the extends.
Slot MeasureSlot(ILayoutElement* child, const int matchSize[2]) {
  const SLinearLayoutParamStruct& d = LayoutParamOf<SLinearLayoutParam>(child).GetData();
  // Both axes start unknown at -1.
  Slot slot{child, &d, child->GetScale(), {-1, -1}};
  const SLayoutSize* sizes[2] = {&d.width, &d.height};
  bool unknown = false;
  for (int axis = 0; axis < 2; ++axis) {
    if (sizes[axis]->IsMatchParent()) {
      // matchSize already spans the whole slot, so no extends are added. When it is -1, the axis
      // stays unknown and falls to the desired-size query below.
      slot.size[axis] = matchSize[axis];
    } else if (sizes[axis]->IsSpecifiedSize()) {
      // For example, a 100 px width with extend_left 5 and extend_right 5 gives a slot width of
      // 110.
      slot.size[axis] = slot.WithExtends(sizes[axis]->toPixelSize(slot.scale), axis == 1);
    }
    unknown = unknown || slot.size[axis] < 0;
  }
  if (unknown) {
    // Axes already known are passed as constraints and unknown ones as -1, so the child measures
    // against what is fixed.
    const SIZE desired = child->GetDesiredSize(slot.size[0], slot.size[1]);
    const LONG wanted[2] = {desired.cx, desired.cy};
    for (int axis = 0; axis < 2; ++axis) {
      if (slot.size[axis] >= 0) continue;
      // A desired size that KnownSizeOr does not accept counts as 0 before the extends are added.
      slot.size[axis] = slot.WithExtends(KnownSizeOr(wanted[axis], 0), axis == 1);
    }
  }
  return slot;
}

}  // namespace

SLinearLayout::SLinearLayout(ORIENTATION orientation) : m_orientation(orientation) {}

HRESULT SLinearLayout::SetAttribute(const SStringW& name, const SStringW& value, BOOL) {
  using P = SAttrParse;
  if (P::IsName(name, L"orientation")) {
    // The comparison is exact and case-sensitive. An unknown value gives E_FAIL and keeps the
    // previous orientation.
    if (value == L"horizontal") {
      m_orientation = Horz;
    } else if (value == L"vertical") {
      m_orientation = Vert;
    } else {
      return E_FAIL;
    }
    return S_FALSE;
  }
  if (P::IsName(name, L"gravity")) {
    // On an unknown word ParseGravity does not assign, so m_gravity keeps its value.
    return SLinearLayoutParam::ParseGravity(value, m_gravity) ? S_FALSE : E_FAIL;
  }
  return E_NOTIMPL;
}

BOOL SLinearLayout::IsParamAcceptable(ILayoutParam* pLayoutParam) const {
  return pLayoutParam != nullptr && pLayoutParam->IsClass(SLinearLayoutParam::ClassName());
}

ILayoutParam* SLinearLayout::CreateLayoutParam() const {
  return new SLinearLayoutParam();
}

void SLinearLayout::LayoutChildren(ILayoutElement* parent) {
  RECT rc{};
  parent->GetChildrenLayoutRect(&rc);
  // A rect whose right or bottom edge lies before its left or top edge gives an extent of 0.
  const int extent[2] = {std::max(0, static_cast<int>(rc.right - rc.left)),
                         std::max(0, static_cast<int>(rc.bottom - rc.top))};
  // along indexes the stacking axis and across the other: Horz gives 0 and 1, Vert gives 1 and 0.
  const int along = m_orientation == Vert ? 1 : 0;
  const int across = 1 - along;

  std::vector<Slot> slots;
  float totalWeight = 0.0f;
  long long used = 0;
  for (ILayoutElement* child = parent->GetNextLayoutChild(nullptr); child != nullptr;
       child = parent->GetNextLayoutChild(child)) {
    // A child that matches its parent takes the whole extent along the axis as well, which can use
    // up all the spare length.
    slots.push_back(MeasureSlot(child, extent));
    // Only positive weights count, so a zero or negative weight neither takes spare length nor
    // shrinks the others' shares.
    if (slots.back().data->weight > 0.0f) totalWeight += slots.back().data->weight;
    used += slots.back().size[along];
  }

  // Each share is truncated on its own; what the rounding leaves stays unused.
  if (totalWeight > 0.0f && extent[along] > used) {
    // For example, a spare of 100 with weights 1 and 2 gives shares of 33 and 66, leaving 1 px
    // unused.
    const float spare = static_cast<float>(extent[along] - used);
    for (Slot& slot : slots) {
      if (slot.data->weight > 0.0f) {
        const int share = TruncateToInt(spare * slot.data->weight / totalWeight);
        slot.size[along] = SaturatedSum(slot.size[along], share);
      }
    }
  }

  // Slots start at 0 along the axis, each one where the previous one ended, with no gap between
  // them.
  int pos = 0;
  for (const Slot& slot : slots) {
    int start[2];
    start[along] = pos;
    start[across] = 0;
    // The child's own gravity wins, and GravityUnset defers to the layout's gravity. Start, or no
    // gravity at all, keeps the slot at 0 across the axis.
    const int gravity = slot.data->gravity != GravityUnset ? slot.data->gravity : m_gravity;
    // With an extent of 100 and a slot of 40, center starts at 30 and end at 60. room is negative
    // when the slot is wider than the extent, and then the slot starts before the near edge.
    const long long room = static_cast<long long>(extent[across]) - slot.size[across];
    if (gravity == GravityCenter) start[across] = SaturateToInt(room / 2);
    if (gravity == GravityEnd) start[across] = SaturateToInt(room);
    const int left = SaturatedSum(rc.left, start[0]);
    const int top = SaturatedSum(rc.top, start[1]);
    const RECT rcSlot{left, top, SaturatedSum(left, slot.size[0]), SaturatedSum(top, slot.size[1])};
    // The child gets its slot with the extends taken off each side.
    slot.child->OnRelayout(ShrinkRect(rcSlot, slot.Extends()));
    pos = SaturatedSum(pos, slot.size[along]);
  }
}

SIZE SLinearLayout::MeasureChildren(ILayoutElement* parent, int nWidth, int nHeight) const {
  // Match parent inside a parent that wraps its content on that axis is not known either.
  const ILayoutParam* own = parent->GetLayoutParam();
  // A parent without layout parameters counts as not wrapping on either axis.
  const bool wraps[2] = {own != nullptr && own->IsWrapContent(Horz),
                         own != nullptr && own->IsWrapContent(Vert)};
  const int match[2] = {wraps[0] ? -1 : KnownSizeOr(nWidth, -1),
                        wraps[1] ? -1 : KnownSizeOr(nHeight, -1)};
  const int along = m_orientation == Vert ? 1 : 0;
  int total[2] = {0, 0};
  for (ILayoutElement* child = parent->GetNextLayoutChild(nullptr); child != nullptr;
       child = parent->GetNextLayoutChild(child)) {
    const Slot slot = MeasureSlot(child, match);
    // Lengths along the axis add up, while across it the largest wins: a 30-high and a 50-high
    // child in a horizontal row give a height of 50.
    total[along] = SaturatedSum(total[along], slot.size[along]);
    total[1 - along] = std::max(total[1 - along], slot.size[1 - along]);
  }
  return SIZE{total[0], total[1]};
}

}  // namespace SWUI
