/*
 * Holds the sizing limits and layout priority of one pane of a split window, read from attributes,
 * and fires EventSplitPaneMoved each time the owner places it. The getters clamp the raw fields so
 * that 0 <= min <= ideal <= max <= kMaxLength holds whatever was written: with min 50, max 30 and
 * ideal 10, max and ideal both read as 50. OnShowWindow keeps a flag telling the owner whether a
 * visibility change was the pane's own.
 */
#include "control/SSplitPane.h"

#include <algorithm>

#include "control/EventSplitPaneMoved.h"
#include "core/SAttrParse.h"

namespace SWUI {

SSplitPane::SSplitPane() {
  m_evtSet.AddEvent<EventSplitPaneMoved>();
}

// A negative minimum reads as 0.
int SSplitPane::GetMinSize() const { return std::min(std::max(m_nSizeMin, 0), kMaxLength); }

// A maximum below the minimum gives way: the minimum is what keeps a pane usable.
int SSplitPane::GetMaxSize() const {
  return std::min(std::max(m_nSizeMax, GetMinSize()), kMaxLength);
}

int SSplitPane::GetIdealSize() const {
  return std::min(std::max(m_nSizeIdeal, GetMinSize()), GetMaxSize());
}

HRESULT SSplitPane::HandleAttribute(const SStringW& strAttribName, const SStringW& strValue,
                                    BOOL bLoading) {
  struct IntAttr {
    LPCWSTR name;
    int SSplitPane::*field;
  };
  static const IntAttr kInts[] = {
      {L"idealSize", &SSplitPane::m_nSizeIdeal},
      {L"minSize", &SSplitPane::m_nSizeMin},
      {L"maxSize", &SSplitPane::m_nSizeMax},
      {L"priority", &SSplitPane::m_nPriority},
  };
  for (const IntAttr& attr : kInts) {
    if (!SAttrParse::IsName(strAttribName, attr.name)) continue;
    // The member pointer writes the matched field; every one of these integers answers S_FALSE.
    this->*attr.field = SAttrParse::Int(strValue);
    return AfterAttribute(strAttribName, strValue, bLoading, S_FALSE);
  }
  return SWindow::HandleAttribute(strAttribName, strValue, bLoading);
}

void SSplitPane::Place(const RECT& rc) {
  Move(&rc);
  EventSplitPaneMoved evt(this);
  evt.rcPane = rc;
  FireEvent(evt);
}

// The flag is set before the base handler runs and compares the current visibility with the
// requested one, so showing a pane that is already shown does not count as a change.
void SSplitPane::OnShowWindow(BOOL bShow, UINT nStatus) {
  // Only a message of the pane's own (status 0) sets its setting.
  m_bOwnVisibilityChanged = nStatus != 1 && (IsVisible(FALSE) != FALSE) != (bShow != FALSE);
  SWindow::OnShowWindow(bShow, nStatus);
}

}  // namespace SWUI
