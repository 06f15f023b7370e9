// One pane of a split window ("pane"): an element whose size along the split axis the split
// window decides from the pane's ideal, minimum and maximum sizes and its priority.
//
// Attributes, besides the element's (integers decimal or 0x hex, pixels along the axis; they do
// not repaint): "idealSize" (20), "minSize" (0), "maxSize" (10000), "priority" (0; panes of
// larger priority reach their ideal sizes first, panes of smaller priority absorb surplus and
// shortage first). The three sizes are answered in order, whatever was set and in whatever
// order: each within 0 .. kMaxLength, the minimum first, the maximum at least the minimum, the
// ideal between them.
//
// Event: EventSplitPaneMoved, each time the split window places the pane. UI thread only.
#pragma once
#include "core/SWindow.h"

namespace SWUI {

class SSplitPane : public SWindow {
  SWUI_CLASS_NAME(SWindow, L"pane")

 public:
  // The longest length along the axis: sums of lengths stay far within int.
  static constexpr int kMaxLength = 1 << 20;

  SSplitPane();

  // minimum <= ideal <= maximum, as above.
  int GetIdealSize() const;
  int GetMinSize() const;
  int GetMaxSize() const;
  int GetPriority() const { return m_nPriority; }

  // Moves the pane to a rectangle (host coordinates) and fires EventSplitPaneMoved.
  void Place(const RECT& rc);
  // Whether the latest show or hide changed the pane's own setting: a parent's leaves it, and
  // so the split window's layout, as it was.
  BOOL OwnVisibilityChanged() const { return m_bOwnVisibilityChanged; }

  HRESULT HandleAttribute(const SStringW& strAttribName, const SStringW& strValue,
                          BOOL bLoading) override;

 protected:
  SWND_BEGIN_MSG_MAP()
  MSG_WM_SHOWWINDOW(OnShowWindow)
  SWND_END_MSG_MAP(SWindow)

  // Notes whether its own setting changes (OwnVisibilityChanged) before the element's
  // handling raises EventSwndVisibleChanged.
  void OnShowWindow(BOOL bShow, UINT nStatus);

  // As set; the getters put them in order.
  int m_nSizeIdeal = 20;
  int m_nSizeMin = 0;
  int m_nSizeMax = 10000;
  int m_nPriority = 0;
  BOOL m_bOwnVisibilityChanged = FALSE;
};

}  // namespace SWUI
