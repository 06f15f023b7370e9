// The page logic's parameter handlers: band gain, filter and dynamics sliders, toggles and
// radio buttons become rows of the current parameter image (and, in a session, of the device).
#include "CUIEventHandler.h"
#include "EqBandEdit.h"
#include "HidDevice/CDeviceController.h"
#include "HidDevice/ParamDesc.h"
#include "HidDevice/ParamRows.h"
#include "ParamControls.h"
#include "ParamTables.h"
#include "ParamText.h"
#include "controls/ZuEQ.h"
#include "core/EventSwndStateChanged.h"
#include "core/SWindow.h"

using SWUI::EventArgs;

namespace {

// The page of a band gain slider, or -1.
int BandSliderPage(int id) {
  // Gives -1 unless the id is a gain slider whose page falls within the seven pages, so a caller
  // may index m_pages with any result that is not negative.
  const int page = EqPageState::PageOfBandId(id);
  const bool slider = EqPageState::KindOfBandId(id) == EqPageState::kGainSlider;
  return slider && page >= 0 && page < CUIEventHandler::kPageCount ? page : -1;
}

}  // namespace

// ---- sliders -----------------------------------------------------------------------------

BOOL CUIEventHandler::OnParamSlider(int id, int position) {
  // Tried in order: filter controls, then dynamics sliders, then band gain sliders. A filter
  // control whose channel is negative falls through to the later tests, and FALSE leaves the id to
  // the caller's other routes.
  FilterControl filter;
  DynamicsSlider dynamics;
  if (FindFilterControl(id, &filter) && filter.channel >= 0) {
    HideBandTips();
    OnFilterSlider(id, filter, position);
    return TRUE;
  }
  if (FindDynamicsSlider(id, &dynamics)) {
    HideBandTips();
    OnDynamicsSlider(id, dynamics, position);
    return TRUE;
  }
  const int page = BandSliderPage(id);
  // A gain slider of a band the page does not hold right now counts as unhandled, like an unknown
  // id.
  if (page < 0 || !m_pages[page].IsBand(EqPageState::BandOfBandId(id))) return FALSE;
  HideBandTips();
  m_pages[page].OnBandGainSlider(id, position);
  return TRUE;
}

// The channel's left and right filter blocks go to LinkShownRow, which picks the one the link mode
// shows. A result of -1 makes OnFilterSlider write nothing.
int CUIEventHandler::ShownFilterBlock(int channel, bool lowPass) const {
  int left = -1;
  int right = -1;
  CDeviceController::GetChannelFilterRows(channel, lowPass, &left, &right);
  return LinkShownRow(m_controller.GetChannelLinkMode(channel), left, right);
}

void CUIEventHandler::WriteFilterRow(int channel, bool lowPass, int rowOffset, uint16_t value) {
  if (lowPass) {
    m_controller.SetChannelLpfParam(channel, rowOffset, value);
  } else {
    m_controller.SetChannelHpfParam(channel, rowOffset, value);
  }
}

void CUIEventHandler::UpdateFilterCurves(int channel, bool lowPass) {
  if (lowPass) {
    m_controller.UpdateLowPassCurves(channel, channel);
  } else {
    m_controller.UpdateHighPassCurves(channel, channel);
  }
  // Only the row blocks of this one channel are recomputed; the EQ element then repaints from
  // them.
  if (m_eq != nullptr) m_eq->Refresh();
}

void CUIEventHandler::OnFilterSlider(int id, const FilterControl& filter, int position) {
  // The block the page shows is where the multiple is read from, so the frequency text and
  // position match what the user sees.
  const int block = ShownFilterBlock(filter.channel, filter.lowPass);
  if (block < 0) return;
  if (filter.rowOffset == kFilterFreq) {
    // The multiple is clamped to its table size before it picks a frequency scale.
    const int multiple = ClampIndex(GetParam(Image(), block + kFilterMultiple),
                                    kFilterMultipleCount);
    // The x100 range ends at 20.6 kHz: the slider goes back to the top of what it reaches.
    const int index = FilterFreqPosition(position, multiple);
    // The slider is moved only when the position is adjusted, so an unchanged position does not
    // re-enter the slider's handler.
    if (index != position) SetSlider(id, index);
    SetText(ValueTextId(id), FilterFreqText(index, multiple).c_str());
    // The adjusted index is written, not the raw position, so the device and the slider agree.
    WriteFilterRow(filter.channel, filter.lowPass, kFilterFreq, static_cast<uint16_t>(index));
  } else {
    SetText(ValueTextId(id), FilterQText(position).c_str());
    WriteFilterRow(filter.channel, filter.lowPass, kFilterQ, static_cast<uint16_t>(position));
  }
  // The Q shapes a filter's curve as much as its frequency does.
  UpdateFilterCurves(filter.channel, filter.lowPass);
}

void CUIEventHandler::OnDynamicsSlider(int id, const DynamicsSlider& slider, int position) {
  // The text is set once; the loop then writes the left block, the right block or both, as the
  // channel's link mode says.
  SetText(ValueTextId(id), DynamicsText(slider, position).c_str());
  int left = -1;
  int right = -1;
  CDeviceController::GetChannelDynamicsRows(slider.channel, &left, &right);
  const int link = m_controller.GetChannelLinkMode(slider.channel);
  for (int block : {LinkWritesLeft(link) ? left : -1, LinkWritesRight(link) ? right : -1}) {
    if (block < 0) continue;
    const int row = block + slider.rowOffset;
    // The row's flag mask and current value go to SliderValue with the position, so the new row
    // value is built from the old one.
    m_controller.SetParam(row, SliderValue(ParamFlagMask(row), GetParam(Image(), row), position));
  }
}

// ---- toggles -----------------------------------------------------------------------------

BOOL CUIEventHandler::OnParamToggle(int id) {
  const int page = EqPassTogglePage(id);
  const ToggleDesc* toggle = page < 0 ? FindToggle(id) : nullptr;
  // Tap level toggles, and ids of no toggle, are left to the caller by returning FALSE.
  if (page < 0 && (toggle == nullptr || toggle->kind == ToggleKind::kTapLevel)) return FALSE;
  HideBandTips();
  if (page >= 0) {
    OnEqPassToggle(page);
    return TRUE;
  }
  ParamCheck* check = Check(id);
  // A check that was not looked up counts as unchecked.
  const bool checked = check != nullptr && check->IsChecked();
  m_controller.SetParam(toggle->row,
                        ToggleValue(toggle->kind, GetParam(Image(), toggle->row), checked));
  return TRUE;
}

void CUIEventHandler::OnEqPassToggle(int page) {
  ParamCheck* check = Check(EqPassId(page));
  const bool checked = check != nullptr && check->IsChecked();
  const int link = m_controller.GetChannelLinkMode(page);
  const EqPageState& eq = m_pages[page];
  // The first and second EQ sets are written only where the link mode covers them; the second also
  // depends on the page's second row. -1 marks a set that is skipped.
  const int rows[2] = {EqWritesFirstSet(link) ? EqSelectRow(eq.FirstRow()) : -1,
                       EqWritesSecondSet(link, eq.SecondRow()) ? EqSelectRow(eq.SecondRow()) : -1};
  for (int row : rows) {
    if (row < 0) continue;
    m_controller.SetParam(row, ToggleValue(ToggleKind::kEnable8, GetParam(Image(), row), checked));
  }
  // The "EQ BYPASS" text follows the check at once, without waiting for a refresh.
  if (m_bypassText != nullptr) m_bypassText->SetVisible(checked, TRUE);
}

// ---- radio buttons -----------------------------------------------------------------------

BOOL CUIEventHandler::OnRadioStateChanged(EventArgs* evt) {
  const auto* change = static_cast<SWUI::EventSwndStateChanged*>(evt);
  // Only a change from unchecked to checked counts, so the radio of a group that loses its check
  // yields FALSE.
  const bool nowChecked = (change->dwNewState & SWUI::WndState_Check) != 0 &&
                          (change->dwOldState & SWUI::WndState_Check) == 0;
  const RadioDesc radio = DescribeRadio(evt->idFrom);
  if (!nowChecked || radio.kind == RadioKind::kNone) return FALSE;
  // The refresh's own check changes, and a band record moving its controls, write nothing.
  if (m_refreshing) return TRUE;
  if (radio.kind == RadioKind::kBandType) {
    EqPageState& page = m_pages[radio.page];
    // A page that is busy, or that does not hold the band, ignores the change.
    if (page.IsBusy() || !page.IsBand(radio.band)) return TRUE;
    HideBandTips();
    page.SetBandType(radio.band, radio.value);
    return TRUE;
  }
  HideBandTips();
  switch (radio.kind) {
    case RadioKind::kInputPort: OnInputPortRadio(radio.value); break;
    case RadioKind::kWorkMode: OnWorkModeRadio(radio.value == 1); break;
    case RadioKind::kSingDisco: OnSingDiscoRadio(radio.value == 1); break;
    case RadioKind::kSide: OnSideRadio(radio.page, radio.value); break;
    default: break;
  }
  return TRUE;
}

void CUIEventHandler::OnInputPortRadio(int port) {
  m_controller.SetParam(ParamRow::SysMusicInPort_Gain, static_cast<uint16_t>(port));
  // The port goes into both the current image and the bank, so a later bank switch keeps it.
  m_controller.SetBankParam(ParamRow::SysMusicInPort_Gain, static_cast<uint16_t>(port));
  const FixedSlider* gain = FindFixedSlider(kInputGainSlider);
  // The row is read after the port is written, because FixedSliderRow chooses it from the image
  // and the port now in it.
  const int value = GetParam(Image(), FixedSliderRow(*gain, Image()));
  if (ParamSlider* slider = Slider(kInputGainSlider)) {
    slider->EnableWindow(TRUE, TRUE);  // every port of the radios has a gain
    slider->SetValue(value);
  }
  SetText(ValueTextId(kInputGainSlider), FixedSliderText(*gain, value).c_str());
}

void CUIEventHandler::OnWorkModeRadio(bool automatic) {
  // Enabling the bank radios must not look like a user's choice of bank.
  const int wasRefreshing = m_refreshing;
  m_refreshing = 1;
  // In automatic mode the sing and disco radios are disabled.
  for (int id : {kWorkModeSing, kWorkModeDisco}) {
    if (ParamRadio* radio = Radio(id)) radio->EnableWindow(!automatic, TRUE);
  }
  m_refreshing = wasRefreshing;
  const uint16_t mode = WorkModeValue(GetParam(Image(), ParamRow::MainWorkMode), automatic);
  // Every work mode row gets the same mode, while each bank gets its own value from
  // BankWorkModeValue.
  for (int row : kWorkModeRows) {
    m_controller.SetParam(row, mode);
    m_controller.SetBankParams(row, BankWorkModeValue(0, automatic),
                               BankWorkModeValue(1, automatic));
  }
}

void CUIEventHandler::OnSingDiscoRadio(bool sing) {
  const uint16_t old = GetParam(Image(), ParamRow::MainWorkMode);
  const uint16_t mode = SingDiscoValue(old, sing);
  // The bank comes from the mode's low bits, never from its Auto bit; the image already in
  // the chosen mode stays as it is.
  if (IsDiscoMode(old) != IsDiscoMode(mode)) m_controller.SwitchBankImage(IsDiscoMode(mode));
  for (int row : kWorkModeRows) m_controller.SetParam(row, mode, true);
  // After the image changes, every control, the curves and the EQ notice follow in this order, and
  // the notice is sent synchronously.
  RefreshAll();
  m_controller.RefreshCurves();
  ::SendMessageW(m_hwnd, WM_DEVICE_NOTIFY, kNoticeEqChanged, 0);
}

void CUIEventHandler::OnSideRadio(int page, int side) {
  // The effect page has its own link setter; any other page writes its link row only when it has
  // one.
  if (page == CDeviceController::kEffect) {
    m_controller.SetEffectLinkMode(side);
  } else if (const int linkRow = CDeviceController::GetChannelLinkRow(page); linkRow >= 0) {
    m_controller.SetParam(linkRow, static_cast<uint16_t>(side));
  }
  // Filters, dynamics, curve, bands and "EQ PASS" all depend on the link mode, so each is shown
  // again.
  RefreshFilters(page);
  RefreshDynamics(page);
  ShowPageCurve(page);
  m_pages[page].RefreshEqBands();
  RefreshEqPass(page);
}
