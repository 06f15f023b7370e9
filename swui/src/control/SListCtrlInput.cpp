// SListCtrl: the mouse and the selection.
#include <algorithm>

#include "control/EventLCDbClick.h"
#include "control/EventLCSelChanged.h"
#include "control/EventLCSelChanging.h"
#include "control/SControlSkin.h"
#include "control/SListCtrl.h"

namespace SWUI {

namespace {

bool KeyHeld(int vk) {
  // The high bit of GetKeyState is set while the key is held down.
  return (::GetKeyState(vk) & 0x8000) != 0;
}

}  // namespace

bool SListCtrl::HitCheckBox(POINT pt) const {
  // Below the last row there is no box to hit: that is a click on empty space.
  if (!m_bCheckBox || HitTest(pt) == -1) return false;
  // Only the box's horizontal span is tested, measured from the list's left edge and shifted by
  // the scroll. Vertically, it is enough that the point lies on a row.
  const int left = GetListRect().left + kCheckBoxLeft - m_ptOrigin.x;
  return pt.x >= left && pt.x < left + SControlSkin::SizeOf(m_pCheckSkin).cx;
}

void SListCtrl::OnLButtonDown(UINT nFlags, POINT pt) {
  SPanel::OnLButtonDown(nFlags, pt);
  // A press on empty space with nothing selected changes nothing. Otherwise, a press on the box
  // toggles its row, and a press anywhere else selects the row hit.
  m_nHoverItem = HitTest(pt);
  if (HitCheckBox(pt)) {
    NotifySelChange(m_nSelectItem, m_nHoverItem, TRUE);
  } else if (m_nHoverItem != -1 || m_nSelectItem != -1) {
    NotifySelChange(m_nSelectItem, m_nHoverItem, FALSE);
  }
}

void SListCtrl::OnLButtonDbClick(UINT, POINT pt) {
  const int hit = HitTest(pt);
  // The selection moves before the event, so handlers see it. nCurSel is -1 below the last row.
  if (hit != m_nSelectItem) NotifySelChange(m_nSelectItem, hit, FALSE);
  EventLCDbClick evt(this);
  evt.nCurSel = hit;
  FireEvent(evt);
}

void SListCtrl::OnMouseMove(UINT, POINT pt) {
  if (!m_bHotTrack) return;
  const int hit = HitTest(pt);
  if (hit == m_nHoverItem) return;
  m_nHoverItem = hit;
  // The whole control is repainted, clearing the old hover row and drawing the new one.
  Invalidate();
}

void SListCtrl::OnMouseLeave() {
  SPanel::OnMouseLeave();
  if (!m_bHotTrack) return;
  m_nHoverItem = -1;
  Invalidate();
}

void SListCtrl::SetSelectedItem(int nItem) {
  if (nItem == m_nSelectItem || (nItem != -1 && !IsRow(nItem))) return;
  NotifySelChange(m_nSelectItem, nItem, FALSE);
}

void SListCtrl::NotifySelChange(int nOldSel, int nNewSel, BOOL byCheckBox) {
  EventLCSelChanging changing(this);
  changing.nNewSel = nNewSel;
  changing.nOldSel = nOldSel;
  FireEvent(changing);
  // A handler can cancel, and then nothing changes and no changed event follows.
  if (changing.bCancel) return;
  // A handler may have removed rows meanwhile.
  const int target = IsRow(nNewSel) ? nNewSel : -1;
  // With check boxes or multi-selection, the Ctrl key toggles one row and the Shift key checks the
  // range. Otherwise, every other row is unchecked first.
  const bool several = m_bMultiSelection || m_bCheckBox;
  if (byCheckBox) {
    if (target != -1) {
      SetChecked(target, !m_arrItems[target]->bChecked);
      m_nSelectItem = target;
    }
  } else if (several && KeyHeld(VK_CONTROL)) {
    if (target != -1) {
      SetChecked(target, !m_arrItems[target]->bChecked);
      m_nSelectItem = target;
    }
  } else if (several && KeyHeld(VK_SHIFT)) {
    if (target != -1) {
      // The range runs from the old selection, or from row 0 when there was none, to the target.
      // Only rows whose mark differs are repainted, and m_nSelectItem is left where it was.
      const int anchor = IsRow(nOldSel) ? nOldSel : 0;
      const int low = std::min(anchor, target);
      const int high = std::max(anchor, target);
      for (int i = 0; i < static_cast<int>(m_arrItems.size()); ++i) {
        const BOOL want = i >= low && i <= high;
        if (m_arrItems[i]->bChecked != want) SetChecked(i, want);
      }
    }
  } else {
    m_nSelectItem = -1;
    for (int i = 0; i < static_cast<int>(m_arrItems.size()); ++i) {
      if (i != target && m_arrItems[i]->bChecked) SetChecked(i, FALSE);
    }
    if (target != -1) {
      SetChecked(target, TRUE);
      m_nSelectItem = target;
    }
  }
  // The selection shows at once, every row it changed in one paint.
  UpdateWindow();
  EventLCSelChanged changed(this);
  // The changed event reports the index asked for, even when a handler's edits left it without a
  // row.
  changed.nNewSel = nNewSel;
  changed.nOldSel = nOldSel;
  FireEvent(changed);
}

}  // namespace SWUI
