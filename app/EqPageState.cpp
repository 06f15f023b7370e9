/*
 * Binds one channel page's EQ band controls and fills them from the device image. BindEqPage
 * stores the page numbers through SetPage, then finds each band's edits, gain slider, Q spin and
 * type radios by id inside the named container. SetPage alone leaves every control pointer as it
 * was. Reads use the controller's current image and the set ReadSetRow picks from the page's link
 * mode. RefreshEqBands keeps the busy flag set while it fills the controls, so their change events
 * write nothing back.
 */
#include "EqPageState.h"

#include "EqBandEdit.h"
#include "HidDevice/CDeviceController.h"
#include "HidDevice/ParamDesc.h"
#include "ParamControls.h"
#include "ParamText.h"
#include "control/SRadioBox.h"
#include "control/SSpinButtonCtrl.h"
#include "controls/ZuSlider.h"
#include "core/SWindow.h"

using SWUI::SWindow;

namespace {

// The Q spin's buddy edit is found by this name among the spin's parent's children, not by band
// id.
const wchar_t kQEditName[] = L"edit_spin";

}  // namespace

void EqPageState::SetPage(CDeviceController* controller, int page, int firstRow, int bandCount,
                          int secondRow) {
  m_controller = controller;
  m_page = page;
  m_firstRow = firstRow;
  // Clamped so that every loop over the band arrays stays inside them: 30 becomes 26, and -3
  // becomes 0.
  m_bandCount = bandCount < 0 ? 0 : (bandCount > kMaxBands ? kMaxBands : bandCount);
  m_secondRow = secondRow;
}

void EqPageState::BindEqPage(SWindow* root, CDeviceController* controller, int page, int firstRow,
                             int bandCount, int secondRow, const wchar_t* containerName) {
  SetPage(controller, page, firstRow, bandCount, secondRow);
  m_root = root;
  // When root or the container is missing, the numbers are stored but the control pointers keep
  // their earlier values.
  SWindow* container = root != nullptr ? root->FindChildByName2<SWindow>(containerName) : nullptr;
  if (container == nullptr) return;
  for (int k = 0; k < m_bandCount; ++k) {
    m_gainEdit[k] = container->FindChildByID2<SWindow>(BandControlId(kGainEdit, page, k));
    m_freqEdit[k] = container->FindChildByID2<SWindow>(BandControlId(kFreqEdit, page, k));
    m_gainSlider[k] = container->FindChildByID2<ZuSlider>(BandControlId(kGainSlider, page, k));
    m_qSpin[k] =
        container->FindChildByID2<SWUI::SSpinButtonCtrl>(BandControlId(kQSpin, page, k));
    for (int m = 0; m < kTypeCount; ++m) {
      m_typeRadio[k][m] = container->FindChildByID2<SWUI::SRadioBox>(BandTypeRadioId(page, k, m));
    }
  }
}

const uint8_t* EqPageState::Image() const {
  return m_controller != nullptr ? m_controller->CurrentImage() : nullptr;
}

int EqPageState::ReadSetRow() const {
  // Without a controller the link mode counts as 0, so the first set is read.
  const int link = m_controller != nullptr ? m_controller->GetChannelLinkMode(m_page) : 0;
  return EqReadSetRow(m_firstRow, m_secondRow, link);
}

void EqPageState::SetQSpin(int k, int type, int index) {
  SWUI::SSpinButtonCtrl* spin = QSpin(k);
  if (spin == nullptr) return;
  // The range of the band's type first, so the spin never steps a shelf past its table. Both
  // as attributes: a range call would clamp the old value and fire a text event that writes.
  SWUI::SStringW text;
  text.Format(L"%d", type == kBandPassType ? kBandPassQMax : kShelfQMax);
  spin->SetAttribute(SWUI::SStringW(L"max"), text, FALSE);
  text.Format(L"%d", index);
  spin->SetAttribute(SWUI::SStringW(L"value"), text, FALSE);
}

int EqPageState::GetBandQIndex(int k) const {
  // Outside the page's bands, or with no image, the result is 0 (empty text for the getters
  // below).
  return IsBand(k) && Image() != nullptr ? ::GetBandQIndex(Image(), ReadSetRow(), k) : 0;
}

std::wstring EqPageState::GetBandGainText(int k) const {
  return IsBand(k) && Image() != nullptr ? ::GetBandGainText(Image(), ReadSetRow(), k)
                                         : std::wstring();
}

std::wstring EqPageState::GetBandFreqText(int k) const {
  return IsBand(k) && Image() != nullptr ? ::GetBandFreqText(Image(), ReadSetRow(), k)
                                         : std::wstring();
}

std::wstring EqPageState::GetBandQText(int k) const {
  return IsBand(k) && Image() != nullptr ? ::GetBandQText(Image(), ReadSetRow(), k)
                                         : std::wstring();
}

SWindow* EqPageState::QEdit(int k) const {
  SWUI::SSpinButtonCtrl* spin = QSpin(k);
  SWindow* parent = spin != nullptr ? spin->GetParent() : nullptr;
  return parent != nullptr ? parent->FindChildByName(kQEditName, 1) : nullptr;
}

SWUI::SRadioBox* EqPageState::TypeRadio(int k, int type) const {
  return IsBand(k) && type >= 0 && type < kTypeCount ? m_typeRadio[k][type] : nullptr;
}

void EqPageState::RefreshEqBands() {
  const uint8_t* image = Image();
  if (image == nullptr) return;
  SetBusy(true);
  const int set = ReadSetRow();
  for (int k = 0; k < m_bandCount; ++k) {
    const int type = BandType(image, set, k);
    // Only the radio of the read type is checked here; the others are not cleared.
    if (m_typeRadio[k][type] != nullptr) m_typeRadio[k][type]->SetCheck(TRUE);
    const int gain = GetParam(image, EqBandRow(set, k, kBandGain));
    if (m_gainEdit[k] != nullptr) m_gainEdit[k]->SetWindowText(BandGainText(gain).c_str());
    if (m_gainSlider[k] != nullptr) m_gainSlider[k]->SetValue(gain);
    const int freq = GetParam(image, EqBandRow(set, k, kBandFreq));
    if (m_freqEdit[k] != nullptr) m_freqEdit[k]->SetWindowText(BandFreqText(freq).c_str());
    // The Q comes after the type because SetQSpin sets the spin's maximum from that type before it
    // sets the value.
    SetQSpin(k, type, ::GetBandQIndex(image, set, k));
  }
  // Cleared only after every band, so events fired anywhere in the loop still see the flag as
  // busy.
  SetBusy(false);
}
