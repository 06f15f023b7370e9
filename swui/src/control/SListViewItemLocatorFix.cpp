/*
 * Maps rows to vertical positions when every row has the same height: each row takes one line, the
 * item height plus the divider, converted to pixels at m_nScale with negative sizes treated as 0.
 * Positions and the total are computed in 64 bits and saturated to int.
 */
#include "control/SListViewItemLocatorFix.h"

#include <algorithm>

#include "base/PixelMath.h"

namespace SWUI {

SListViewItemLocatorFix::SListViewItemLocatorFix(const SLayoutSize& itemHeight,
                                                 const SLayoutSize& dividerSize)
    : m_nItemHeight(itemHeight), m_nDividerSize(dividerSize) {}

int SListViewItemLocatorFix::GetItemHeight(int) const {
  return std::max(m_nItemHeight.toPixelSize(m_nScale), 0);
}

int SListViewItemLocatorFix::GetDividerSize() const {
  return std::max(m_nDividerSize.toPixelSize(m_nScale), 0);
}

int SListViewItemLocatorFix::GetLine() const {
  // A line is at least 1 pixel, so Position2Item never divides by zero when both sizes are 0.
  return std::max(GetItemHeight(0) + GetDividerSize(), 1);
}

int SListViewItemLocatorFix::GetCount() const {
  return m_adapter != nullptr ? std::max(m_adapter->GetCount(), 0) : 0;
}

int SListViewItemLocatorFix::GetTotalHeight() {
  const int count = GetCount();
  if (count == 0) return 0;
  // The last row has no divider below it: 10 rows of 30 with a divider of 1 give 310 - 1 = 309.
  return SaturateToInt(static_cast<long long>(count) * GetLine() - GetDividerSize());
}

int SListViewItemLocatorFix::Item2Position(int iItem) {
  if (iItem < 0 || iItem >= GetCount()) return 0;
  return SaturateToInt(static_cast<long long>(iItem) * GetLine());
}

int SListViewItemLocatorFix::Position2Item(int position) {
  if (m_adapter == nullptr) return -1;
  // Example: position 95 with 31-pixel lines gives row 3; a position past the rows gives the count
  // itself, not -1.
  return std::min(std::max(position / GetLine(), 0), GetCount());
}

}  // namespace SWUI
