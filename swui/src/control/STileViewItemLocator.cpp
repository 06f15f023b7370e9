/*
 * Computes the geometry of a grid of equal tiles: item width, height and margin resolved to pixels
 * at the current scale. It fits as many columns as whole column widths go into the view width,
 * never fewer than one. Items fill rows left to right, so an item's row is its index divided by
 * the count in a row. Positions are vertical offsets from the grid's top, with one margin above
 * the first row and one below the last.
 */
#include "control/STileViewItemLocator.h"

#include <algorithm>

#include "base/PixelMath.h"

namespace SWUI {

STileViewItemLocator::STileViewItemLocator(const SLayoutSize& itemWidth,
                                           const SLayoutSize& itemHeight,
                                           const SLayoutSize& margin)
    : m_nItemWidth(itemWidth), m_nItemHeight(itemHeight), m_nMargin(margin) {}

bool STileViewItemLocator::Fits(const SLayoutSize& itemWidth, const SLayoutSize& itemHeight,
                                const SLayoutSize& margin, int scale) {
  if (!itemWidth.IsSpecifiedSize() || !itemHeight.IsSpecifiedSize() ||
      !margin.IsSpecifiedSize()) {
    return false;
  }
  // Sums are taken in long long, so large pixel sizes cannot overflow.
  const long long m = margin.toPixelSize(scale);
  return itemWidth.toPixelSize(scale) + m >= 1 && itemHeight.toPixelSize(scale) + m >= 1;
}

int STileViewItemLocator::GetItemWidth() const {
  return std::max(m_nItemWidth.toPixelSize(m_nScale), 0);
}

int STileViewItemLocator::GetItemHeight() const {
  return std::max(m_nItemHeight.toPixelSize(m_nScale), 0);
}

int STileViewItemLocator::GetItemHeight(int iItem) const {
  return iItem >= 0 && iItem < GetCount() ? GetItemHeight() : 0;
}

int STileViewItemLocator::GetMarginSize() const {
  return std::max(m_nMargin.toPixelSize(m_nScale), 0);
}

int STileViewItemLocator::GetColumnWidth() const {
  // At least 1 so GetCountInRow never divides by zero.
  return std::max(SaturateToInt(static_cast<long long>(GetItemWidth()) + GetMarginSize()), 1);
}

int STileViewItemLocator::GetItemLineHeight() const {
  return std::max(SaturateToInt(static_cast<long long>(GetItemHeight()) + GetMarginSize()), 1);
}

int STileViewItemLocator::GetCountInRow() const {
  // Example: view width 350, tile 100, margin 10 gives columns of 110 and 3 tiles to a row; a view
  // narrower than one column still gets 1.
  return std::max(m_nViewWidth / GetColumnWidth(), 1);
}

int STileViewItemLocator::GetCount() const {
  return m_adapter != nullptr ? std::max(m_adapter->GetCount(), 0) : 0;
}

RECT STileViewItemLocator::GetItemRect(int iItem) const {
  const int n = GetCountInRow();
  // A negative index is placed as item 0.
  const long long row = std::max(iItem, 0) / n;
  const long long column = std::max(iItem, 0) - row * n;
  const int m = GetMarginSize();
  // Example: 3 to a row, column 110, margin 10: item 7 is row 2, column 1, so left is 120.
  const int left = SaturateToInt(GetColumnWidth() * column + m);
  const int top = SaturateToInt(GetItemLineHeight() * row + m);
  return RECT{left, top, SaturateToInt(static_cast<long long>(left) + GetItemWidth()),
              SaturateToInt(static_cast<long long>(top) + GetItemHeight())};
}

int STileViewItemLocator::Item2Position(int iItem) {
  return SaturateToInt(static_cast<long long>(std::max(iItem, 0) / GetCountInRow()) *
               GetItemLineHeight());
}

int STileViewItemLocator::Position2Item(int position) {
  if (m_adapter == nullptr) return -1;
  const int count = GetCount();
  long long row = position / GetItemLineHeight();
  // The margin below the last row belongs to it.
  if (count > 0 && position < GetTotalHeight()) {
    row = std::min(row, (count - 1LL) / GetCountInRow());
  }
  const long long item = row * GetCountInRow();
  return static_cast<int>(std::min<long long>(std::max<long long>(item, 0), count));
}

int STileViewItemLocator::GetTotalHeight() {
  const int count = GetCount();
  if (count == 0) return 0;
  // Rounds up, so 7 items at 3 to a row make 3 rows.
  const long long rows = (count - 1) / GetCountInRow() + 1;
  return SaturateToInt(rows * GetItemLineHeight() + GetMarginSize());
}

bool STileViewItemLocator::IsLastInRow(int iItem) const {
  const int n = GetCountInRow();
  return iItem % n == n - 1;
}

int STileViewItemLocator::GetUpItem(int iItem) const {
  const int up = iItem - GetCountInRow();
  // An item in the top row stays where it is.
  return up < 0 ? iItem : up;
}

int STileViewItemLocator::GetDownItem(int iItem) const {
  const int n = GetCountInRow();
  const int count = GetCount();
  // Example: 3 to a row, 7 items: item 4 has nothing below, is not in the last row, so it moves to
  // item 6.
  if (static_cast<long long>(iItem) + n < count) return iItem + n;
  if (count == 0 || iItem / n == (count - 1) / n) return iItem;
  return count - 1;
}

}  // namespace SWUI
