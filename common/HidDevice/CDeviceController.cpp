/*
 * Holds three parameter images (current, bank 0 and bank 1), seeded from the default images, and
 * keeps them in step with the device through 64-byte-style command reports sent by Request through
 * the attached device manager. Parameter writes change the current image first and, while a
 * session is open, queue the row as pending; FlushPendingParams packs the queued rows into 'd'
 * reports. Most commands need IsConnected, which ConnectDevice establishes and EndSession or a
 * failed connect clears. Bank reads fill the bank slots and then load the active one into the
 * current image, uploads send a header and 24 blocks, and curves are recomputed from the current
 * image by m_curves. Channel look-ups go through kChannels, with the link mode choosing the left
 * side, the right side or both.
 */
#include "HidDevice/CDeviceController.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "HidDevice/CommandReport.h"
#include "HidDevice/DefaultParamImages.h"
#include "HidDevice/DeviceTrace.h"
#include "HidDevice/EqBandRecord.h"
#include "HidDevice/ParamRows.h"

namespace {

// Every request and reply buffer has this size; Request zeroes the reply before each send, so a
// failed request leaves it all zeros.
constexpr int kReportSize = CommandReport::kSize;
// ReadBankImage asks for at most 58 bytes per block, fewer for the last one.
constexpr int kReadBlockBytes = 58;
// Each upload block carries up to 59 image bytes after its 4 header bytes, and 24 of them give
// room for 24 * 59 = 1416 bytes.
constexpr int kUploadBlockBytes = 59;
constexpr int kUploadBlocks = 24;
// The admin password has 6 digits and the key password 4; ReadPasswords takes them from reply
// bytes 4..9 and 10..13.
constexpr int kAdminDigits = 6;
constexpr int kKeyDigits = 4;
// IsAdminMode and IsKeyLocked compare the image row with exactly these values, so any other value
// counts as off.
constexpr uint8_t kAdminMode = 0x80;
constexpr uint8_t kKeyLocked = 0x80;
constexpr uint8_t kActionSpdifOn = 7;   // 'l' actions 0..6 reset a channel's EQ
constexpr uint8_t kActionSpdifOff = 8;
// These timeouts are passed to Request for the slow commands; every other request uses Request's
// default.
constexpr DWORD kRecallTimeoutMs = 10000;
constexpr DWORD kWifiStateTimeoutMs = 5000;
constexpr DWORD kWifiListTimeoutMs = 10000;
constexpr DWORD kWifiConfigTimeoutMs = 15000;
// PumpMessages runs for about 50 ms and sleeps 10 ms after each peek, so it handles about five
// messages at most per call.
constexpr DWORD kPumpMs = 50;
constexpr DWORD kPumpSleepMs = 10;

// Where a channel's rows sit in the table; -1 where the channel has no such row.
struct ChannelRows {
  // The row GetChannelLinkMode reads from the current image; -1 makes the link mode 0.
  int linkRow;
  // A single-sided channel has -1 on its right side, so only its left rows are ever written.
  int dynamicsLeft, dynamicsRight;
  int hpfLeft, hpfRight;
  int lpfLeft, lpfRight;
  int bandsLeft, bandsRight;  // mode row of band 0 of each band set
  int imageBands;             // band records each set holds in the image
};

using namespace ParamRow;
// Indexed by channel number. The entry with -1 in every link and filter column has no filter
// blocks, and SetChannelFilterParam returns early for it.
constexpr ChannelRows kChannels[CDeviceController::kChannelCount] = {
    {Music_LinkAdjust, MusicL_Exp_AT, MusicR_Exp_AT, MusicL_HPF_Type, MusicR_HPF_Type,
     MusicL_LPF_Type, MusicR_LPF_Type, MusicEQInfo0mode, MusicREQInfo0mode, 11},
    {Mic_LinkAdjust, MicAT, Mic2AT, MicHPF_Type, Mic2HPF_Type, MicLPF_Type, Mic2LPF_Type,
     MicEQInfo0mode, Mic2EQInfo0mode, 26},
    {-1, -1, -1, -1, -1, -1, -1, EchoEQInfo0mode, Rev_EQ0mode, 11},
    {Main_LinkAdjust, MainAT, MainR_Cmp_AT, MainL_HPF_Type, MainR_HPF_Type, MainL_LPF_Type,
     MainR_LPF_Type, MainEQInfo0mode, MainREQInfo0mode, 11},
    {-1, SCCENAT, -1, CenHPF, -1, CenLPF, -1, SCCENEQInfo0mode, -1, 11},
    {-1, SubAT, -1, SubHPF, -1, SubLPF, -1, SubEQInfo0mode, -1, 11},
    {Sur_LinkAdjust, SCSURAT, SurR_Cmp_AT, SurL_HPF_Type, SurR_HPF_Type, SurL_LPF_TYPE,
     SurR_LPF_TYPE, SCSUREQInfo0mode, SurR_EQ_INFO0mode, 11},
};

// Every table look-up checks this first, because kChannels is indexed directly.
bool ValidChannel(int channel) { return channel >= 0 && channel < CDeviceController::kChannelCount; }

// A missing row leaves *out untouched, so callers must set their outputs to -1 beforehand, as
// GetChannelFilterRows and the filter setters do.
void SetIfPresent(int row, int* out) {
  if (row >= 0 && out) *out = row;
}

void ZeroReport(uint8_t* report) { std::memset(report, 0, kReportSize); }

// Writes one 5-byte 'd' entry: u16 offset, u8 size, u16 value, little-endian.
void PutEntry(uint8_t* at, int row, uint16_t value) {
  // The offset and size come from the row's descriptor. For a one-byte row only the low byte is
  // sent, e.g. 0x0134 goes out as 0x0034.
  const ParamDesc& d = g_ParamDesc[row];
  CommandReport::PutU16(at, 0, static_cast<uint16_t>(d.offset));
  at[2] = static_cast<uint8_t>(d.bytes);
  CommandReport::PutU16(at, 3, d.bytes == 1 ? static_cast<uint16_t>(value & 0xFF) : value);
}

// Copies a reply text field of `length` bytes into a record of length + 1 with a NUL after it.
void CopyName(char* record, const uint8_t* field, int length) {
  // The record must hold length + 1 bytes; the field is copied as is, NULs included.
  std::memcpy(record, field, length);
  record[length] = '\0';
}

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// A null text or a length other than `length` is refused before any character is looked at.
bool IsDigitString(const wchar_t* text, size_t length) {
  if (!text || wcslen(text) != length) return false;
  for (size_t i = 0; i < length; ++i)
    if (!IsDigit(text[i])) return false;
  return true;
}

// Typed characters against the device's stored digit values. Only '0'..'9' count as digits:
// any other character would otherwise reach values of 10 and more, which an erased store (0xFF)
// or a damaged one holds, and so match it. A stored value above 9 therefore matches nothing.
bool TypedDigitsMatch(const wchar_t* typed, const uint8_t* stored, size_t count) {
  // Reads exactly count characters of typed, so callers check its length first, as ChangePassword
  // and CheckAdminPassword do.
  for (size_t i = 0; i < count; ++i)
    if (!IsDigit(typed[i]) || typed[i] - L'0' != stored[i]) return false;
  return true;
}

}  // namespace

// Zeroing first leaves every byte past kParamReadSize at 0. Current and bank 0 start as the sing
// image, bank 1 as the disco image.
CDeviceController::CDeviceController() {
  std::memset(m_current, 0, sizeof m_current);
  std::memset(m_bank0, 0, sizeof m_bank0);
  std::memset(m_bank1, 0, sizeof m_bank1);
  std::memcpy(m_current, DefaultParamImages::Sing(), kParamReadSize);
  std::memcpy(m_bank0, DefaultParamImages::Sing(), kParamReadSize);
  std::memcpy(m_bank1, DefaultParamImages::Disco(), kParamReadSize);
}

// Traces the sing default image, which is the image the constructor starts from.
void CDeviceController::DumpStartImage() { DumpParams(DefaultParamImages::Sing()); }

// ---------------------------------------------------------------------------------------
// Images

void CDeviceController::SetBankParam(int row, uint16_t value) { SetBankParams(row, value, value); }

// Only the two bank slots change: the current image and the pending queue are left as they are,
// and nothing reaches the device.
void CDeviceController::SetBankParams(int row, uint16_t bank0Value, uint16_t bank1Value) {
  SetImageParam(m_bank0, row, bank0Value);
  SetImageParam(m_bank1, row, bank1Value);
}

// The current image is first saved into the bank being left, so its edits are kept; then the
// chosen bank is loaded. For toBank1: bank 0 takes the current image, then the current image takes
// bank 1. Only the transfer-size bytes move.
void CDeviceController::SwitchBankImage(bool toBank1) {
  uint8_t* left = toBank1 ? m_bank0 : m_bank1;
  const uint8_t* chosen = toBank1 ? m_bank1 : m_bank0;
  std::memcpy(left, m_current, kParamTransferSize);
  std::memcpy(m_current, chosen, kParamTransferSize);
}

// Writes one trace line for each descriptor, and only when event tracing is on.
void CDeviceController::DumpParams(const uint8_t* image) {
  if (!image || !DeviceTrace::On(DeviceTrace::kEvents)) return;
  char line[512];
  for (const ParamDesc& d : g_ParamDesc) {
    const unsigned value = GetParam(image, d.index);
    snprintf(line, sizeof line, "ORVK2: %16s = %4d = 0x%04X  (%d bytes) index=%d  offset=%d\n",
             d.name, value, value, d.bytes, d.index, d.offset);
    DeviceTrace::Write(DeviceTrace::kEvents, line);
  }
}

// ---------------------------------------------------------------------------------------
// Parameter writes

void CDeviceController::LogSetParam(int row, uint16_t value) const {
  // Skipped unless write tracing is on; it traces the value as asked, before a one-byte row is cut
  // to its low byte.
  if (!DeviceTrace::On(DeviceTrace::kWrites)) return;
  const ParamDesc& d = g_ParamDesc[row];
  char line[512];
  snprintf(line, sizeof line, "ORVK2: SetParam %16s = %4d = 0x%04X  (%dbytes) index=%d offset=%d\n",
           d.name, value, value, d.bytes, d.index, d.offset);
  DeviceTrace::Write(DeviceTrace::kWrites, line);
}

// Writes the image and records the row as pending when a session is open. False when the row
// is refused, the value is unchanged (without force) or nothing was queued.
bool CDeviceController::WriteAndQueue(int row, uint16_t value, bool force) {
  // Rows outside the table are refused before the image is touched.
  if (!IsParamRow(row)) return false;
  if (!force && GetParam(m_current, row) == value) return false;
  LogSetParam(row, value);
  // The image changes even without a session, but then the function returns false and nothing is
  // queued.
  SetImageParam(m_current, row, value);
  if (!HasOpenProtocol() || !m_sessionOpen) return false;
  // Keyed by row, so a second write to a queued row replaces its entry; the flush reads the value
  // from the image anyway.
  m_pending[static_cast<uint32_t>(row)] = value;
  return true;
}

// The queue is flushed at once when it holds kFlushAtPending rows; otherwise the throttle is
// triggered and the rows wait.
void CDeviceController::SetParam(int row, uint16_t value, bool force) {
  if (!WriteAndQueue(row, value, force)) return;
  if (m_pending.size() >= kFlushAtPending)
    FlushPendingParams();
  else
    m_throttle.Trigger();
}

// Queues without flushing or triggering the throttle, so the rows wait for the next flush started
// elsewhere.
void CDeviceController::SetParamQueued(int row, uint16_t value) { WriteAndQueue(row, value, false); }

void CDeviceController::SetChannelFilterParam(int left, int right, int channel, int rowDelta,
                                              uint16_t value) {
  if (left < 0) return;  // the effect channel has no filter blocks
  // Link 0, -1 or a single-sided channel write the left row; 1 writes the right row; 2 writes
  // both; any other link value writes nothing.
  const int link = GetChannelLinkMode(channel);
  if (right < 0 || link == 0 || link == -1) {
    SetParam(left + rowDelta, value);
  } else if (link == 1) {
    SetParam(right + rowDelta, value);
  } else if (link == 2) {
    SetParam(left + rowDelta, value);
    SetParam(right + rowDelta, value);
  }
}

// rowDelta is counted from the filter's type row, so one call reaches any field of the block.
void CDeviceController::SetChannelLpfParam(int channel, int rowDelta, uint16_t value) {
  int left = -1, right = -1;
  GetChannelLpfRows(channel, &left, &right);
  SetChannelFilterParam(left, right, channel, rowDelta, value);
}

void CDeviceController::SetChannelHpfParam(int channel, int rowDelta, uint16_t value) {
  int left = -1, right = -1;
  GetChannelHpfRows(channel, &left, &right);
  SetChannelFilterParam(left, right, channel, rowDelta, value);
}

// Each report holds up to kMaxEntriesPerReport entries, at 5 + 5 * n, with their count in byte 4.
// Returns 1 once the queue is empty, and 0 when the protocol is closed (the queue is dropped) or a
// report got no good reply.
int CDeviceController::FlushPendingParams() {
  while (!m_pending.empty()) {
    uint8_t request[kReportSize] = {};
    request[0] = CmdWriteParams;
    int count = 0;
    auto it = m_pending.begin();
    while (it != m_pending.end() && count < kMaxEntriesPerReport) {
      const int row = static_cast<int>(it->first);
      PutEntry(request + 5 + 5 * count, row, GetParam(m_current, row));
      // Rows leave the queue as they are packed, so the rows of a report that fails are not
      // retried.
      it = m_pending.erase(it);
      ++count;
    }
    request[4] = static_cast<uint8_t>(count);
    // The check comes after packing, so a closed protocol clears the whole queue, not just this
    // report.
    if (!HasOpenProtocol()) {
      m_pending.clear();
      return 0;
    }
    uint8_t reply[kReportSize];
    // A report without a good reply is not repeated: the image keeps the values the device may
    // lack. Rows that were not in it stay pending for the next flush.
    if (!Request(request, reply)) return 0;
  }
  return 1;
}

// Ignores timer ticks until the throttle has been set up.
void CDeviceController::OnSendTimer() {
  if (!m_throttle.IsInitialised()) return;
  m_throttle.OnTimer();
}

// ---------------------------------------------------------------------------------------
// Channel look-ups

int CDeviceController::GetChannelLinkMode(int channel) const {
  // The effect channel keeps its link mode in a field rather than in the image.
  if (channel == kEffect) return m_effectLinkMode;
  if (!ValidChannel(channel) || kChannels[channel].linkRow < 0) return 0;
  return GetParam(m_current, kChannels[channel].linkRow);
}

void CDeviceController::GetChannelDynamicsRows(int channel, int* left, int* right) {
  if (!ValidChannel(channel)) return;
  SetIfPresent(kChannels[channel].dynamicsLeft, left);
  SetIfPresent(kChannels[channel].dynamicsRight, right);
}

void CDeviceController::GetChannelHpfRows(int channel, int* left, int* right) {
  if (!ValidChannel(channel)) return;
  SetIfPresent(kChannels[channel].hpfLeft, left);
  SetIfPresent(kChannels[channel].hpfRight, right);
}

void CDeviceController::GetChannelLpfRows(int channel, int* left, int* right) {
  if (!ValidChannel(channel)) return;
  SetIfPresent(kChannels[channel].lpfLeft, left);
  SetIfPresent(kChannels[channel].lpfRight, right);
}

// Both outputs are reset to -1 first, because the look-ups leave missing rows untouched; left and
// right must not be null.
void CDeviceController::GetChannelFilterRows(int channel, bool lowPass, int* left, int* right) {
  *left = -1;
  *right = -1;
  if (lowPass) {
    GetChannelLpfRows(channel, left, right);
  } else {
    GetChannelHpfRows(channel, left, right);
  }
}

void CDeviceController::GetChannelEqRows(int channel, int* first, int* second) {
  if (!ValidChannel(channel)) return;
  SetIfPresent(kChannels[channel].bandsLeft, first);
  SetIfPresent(kChannels[channel].bandsRight, second);
}

// -1 for an invalid channel or one without a link row.
int CDeviceController::GetChannelLinkRow(int channel) {
  return ValidChannel(channel) ? kChannels[channel].linkRow : -1;
}

// The block of the side the link mode selects: right for 1, left for 0 and 2, none otherwise.
const uint8_t* CDeviceController::LinkedBlock(int channel, int left, int right) const {
  // The pointer is into the current image, so it shows later writes; it is null when the link mode
  // is neither 0, 1 nor 2.
  const int link = GetChannelLinkMode(channel);
  const int row = link == 1 ? right : (link == 0 || link == 2) ? left : -1;
  return row < 0 ? nullptr : m_current + g_ParamDesc[row].offset;
}

const uint8_t* CDeviceController::GetChannelHpfBlock(int channel) const {
  int left = -1, right = -1;
  GetChannelHpfRows(channel, &left, &right);
  return LinkedBlock(channel, left, right);
}

const uint8_t* CDeviceController::GetChannelLpfBlock(int channel) const {
  int left = -1, right = -1;
  GetChannelLpfRows(channel, &left, &right);
  return LinkedBlock(channel, left, right);
}

// ---------------------------------------------------------------------------------------
// EQ curves

bool CDeviceController::InitCurves() { return m_curves.InitCurves(m_current); }
// Each curve call works on the current image, so it must come after the image has changed.
void CDeviceController::RefreshCurves() { m_curves.RefreshCurves(m_current); }
bool CDeviceController::UpdateEqBand(int channel, int band) {
  return m_curves.UpdateEqBand(m_current, channel, band);
}
void CDeviceController::UpdateChannelCurves(int channel) {
  m_curves.UpdateChannelCurves(m_current, channel);
}
void CDeviceController::UpdateHighPassCurves(int firstChannel, int lastChannel) {
  m_curves.UpdateHighPassCurves(m_current, firstChannel, lastChannel);
}
void CDeviceController::UpdateLowPassCurves(int firstChannel, int lastChannel) {
  m_curves.UpdateLowPassCurves(m_current, firstChannel, lastChannel);
}

// ---------------------------------------------------------------------------------------
// Session

// The application deletes its device manager at shut-down while the controller lives on until
// the process ends, so the destructor must not reach the manager: it may be gone already. An
// owner that ends a controller before its manager detaches it first (AttachDeviceManager(null)).
CDeviceController::~CDeviceController() = default;

// The old manager's sink is cleared only when a different manager replaces it. The curves are
// rebuilt on every call, also when detaching.
void CDeviceController::AttachDeviceManager(CDeviceManager* manager) {
  if (m_manager && m_manager != manager) m_manager->SetSessionSink(nullptr);
  m_manager = manager;
  if (m_manager) m_manager->SetSessionSink(this);
  InitCurves();
}

bool CDeviceController::HasOpenProtocol() const { return m_manager && m_manager->IsOpen(); }

bool CDeviceController::IsConnected() const { return HasOpenProtocol() && m_sessionOpen; }

// Without a manager this is false with an all-zero reply.
bool CDeviceController::Request(uint8_t* request, uint8_t* reply, DWORD timeoutMs) {
  ZeroReport(reply);
  return m_manager && m_manager->SendAndReceive(request, reply, timeoutMs) != 0;
}

// Clearing m_passwordsRead and m_modeNamesLoaded makes the next session read passwords and mode
// names again.
void CDeviceController::ClearSessionFlags() {
  m_sessionOpen = 0;
  m_passwordsRead = 0;
  m_loggedIn = 0;
  m_modeNamesLoaded = 0;
  m_spdifPresent = 0;
}

// The flags are cleared first, so any failure leaves the controller disconnected. The first
// enumerated device is opened only when none is open yet.
bool CDeviceController::ConnectDevice() {
  ClearSessionFlags();
  if (!m_manager) return false;
  if (!m_manager->IsOpen()) {
    if (m_manager->EnumDevices() <= 0 || !m_manager->ConnectDevice(0)) return false;
  }
  uint8_t request[kReportSize] = {CmdSession};
  // Byte 4 = 1 opens the session, and a reply byte 4 of 1 confirms it; the sleep lets the device
  // settle before the next request.
  request[4] = 1;
  uint8_t reply[kReportSize];
  if (Request(request, reply) && reply[4] == 1) {
    m_sessionOpen = 1;
    Sleep(m_sessionSettleMs);
  }
  return m_sessionOpen != 0;
}

// Byte 4 = 2 ends the session. The flags are cleared only on a confirmed reply, so a failed end
// leaves IsConnected true.
bool CDeviceController::EndSession() {
  if (!IsConnected()) return true;
  uint8_t request[kReportSize] = {CmdSession};
  request[4] = 2;
  uint8_t reply[kReportSize];
  if (!Request(request, reply) || reply[4] != 1) return false;
  ClearSessionFlags();
  return true;
}

// ---------------------------------------------------------------------------------------
// Banks and images

bool CDeviceController::SelectBank(int mode, int bank) {
  // Returns true whenever the device answered; whether it took the bank is in m_bankAccepted, so
  // callers check both.
  m_bankAccepted = 0;
  if (!IsConnected()) return false;
  uint8_t request[kReportSize] = {CmdSelectBank};
  request[4] = static_cast<uint8_t>(mode);
  request[5] = static_cast<uint8_t>(bank);
  uint8_t reply[kReportSize];
  if (!Request(request, reply)) return false;
  m_bankAccepted = reply[4] == 1 ? 1 : 0;
  return true;
}

// Returns 0 when not connected and -1 without a reply, otherwise the device's reply byte 4.
int CDeviceController::QueryActiveBank(int code) {
  if (!IsConnected()) return 0;
  uint8_t request[kReportSize] = {CmdActiveBank};
  request[4] = static_cast<uint8_t>(code);
  uint8_t reply[kReportSize];
  if (!Request(request, reply)) return -1;
  return reply[4];
}

// Blocks are numbered from 1, with the number echoed in reply byte 2, the asked count in byte 4
// and the offset in bytes 5..6. A short reply moves the next request's offset only by what came
// back, e.g. 30 bytes from offset 58 leads to offset 88.
bool CDeviceController::ReadBankImage(uint8_t* buffer) {
  std::memset(buffer, 0, kParamSlotSize);
  int offset = 0;
  // The block byte stops at 255, so a device that keeps answering with few bytes cannot loop
  // forever.
  for (int block = 1; offset < kParamReadSize && block <= 0xFF; ++block) {
    const int asked = std::min(kReadBlockBytes, kParamReadSize - offset);
    uint8_t request[kReportSize] = {CmdReadParams};
    request[2] = static_cast<uint8_t>(block);
    request[4] = static_cast<uint8_t>(asked);
    CommandReport::PutU16(request, 5, static_cast<uint16_t>(offset));
    uint8_t reply[kReportSize];
    if (!Request(request, reply) || reply[2] != block || reply[4] == 0) return false;
    // A reply may claim more than was asked; never copy past the block that was asked for.
    const int got = std::min<int>(reply[4], asked);
    std::memcpy(buffer + offset, reply + 5, got);
    offset += got;
  }
  if (offset < kParamReadSize) return false;
  // A complete read also replaces the current image, before ReadAllParams chooses the active bank.
  std::memcpy(m_current, buffer, kParamReadSize);
  return true;
}

// Bank 0 must be selected, accepted and read; bank 1 is read only when its selection is accepted,
// otherwise its slot keeps the old image.
bool CDeviceController::ReadAllParams() {
  if (!IsConnected()) return false;
  if (!SelectBank(1, 0) || !m_bankAccepted) return false;
  uint8_t buffer[kParamSlotSize];
  // A bank read that stops early keeps the bank's old slot: a half-zero image must never
  // replace a good one.
  if (!ReadBankImage(buffer)) return false;
  // The whole slot is copied, including the bytes past the read size, which ReadBankImage zeroed.
  std::memcpy(m_bank0, buffer, kParamSlotSize);
  if (SelectBank(1, 1) && m_bankAccepted) {
    if (!ReadBankImage(buffer)) {
      RefreshCurves();  // the current image already holds bank 0
      return false;
    }
    std::memcpy(m_bank1, buffer, kParamSlotSize);
  }
  const int active = QueryActiveBank(0);
  // Any answer other than 0, including -1 for no reply, loads bank 1.
  std::memcpy(m_current, active == 0 ? m_bank0 : m_bank1, kParamSlotSize);
  RefreshCurves();
  return true;
}

// Bytes 4..5 carry the transfer size, byte 6 the block count and byte 7 the slot; a slot outside
// 0..kModeCount is sent as 0.
bool CDeviceController::SendUploadHeader(int slot) {
  uint8_t request[kReportSize] = {CmdUploadBegin};
  CommandReport::PutU16(request, 4, kParamTransferSize);
  request[6] = kUploadBlocks;
  request[7] = static_cast<uint8_t>(slot >= 0 && slot <= kModeCount ? slot : 0);
  uint8_t reply[kReportSize];
  return Request(request, reply);
}

// Sends bytes 0..1381 of `image` as 24 blocks of 59. The blocks reuse one buffer that is not
// cleared between them, so the last block's bytes after its 25 data bytes still hold what the
// block before carried there; the device takes only the bytes the header announced.
bool CDeviceController::SendImageBlocks(uint8_t* request, const uint8_t* image) {
  for (int block = 0; block < kUploadBlocks; ++block) {
    const int offset = block * kUploadBlockBytes;
    // For block 23 the offset is 23 * 59 = 1357, so the count is what remains of the transfer
    // size.
    const int count = std::min(kUploadBlockBytes, kParamTransferSize - offset);
    request[0] = CmdUploadBlock;
    request[1] = 0;
    request[2] = static_cast<uint8_t>(block);
    request[3] = 0;
    std::memcpy(request + 4, image + offset, count);
    uint8_t reply[kReportSize];
    if (!Request(request, reply)) return false;
  }
  return true;
}

// The leading kKeptVolumeBytes of the current image survive the import. memmove is used because
// image may be the current image itself, and the image is applied locally even when the device is
// not connected.
bool CDeviceController::UploadImage(const uint8_t* image) {
  if (!image) return false;
  uint8_t volumes[kKeptVolumeBytes];
  std::memcpy(volumes, m_current, sizeof volumes);
  std::memmove(m_current, image, kParamTransferSize);
  std::memcpy(m_current, volumes, sizeof volumes);
  DeviceTrace::Write(DeviceTrace::kEvents, "\nORVK2: Import Data:\n");
  DumpParams(m_current);
  RefreshCurves();
  if (!IsConnected()) return false;
  if (!SendUploadHeader(0)) return false;
  uint8_t request[kReportSize] = {};
  return SendImageBlocks(request, m_current);
}

bool CDeviceController::UploadBankImages(const uint8_t* current, const uint8_t* bank0,
                                         const uint8_t* bank1, int slot, int finalCode) {
  // Order on the device: header with the slot, bank 0 blocks, select (0, 0) to commit bank 0, bank
  // 1 blocks only if bank 0 was accepted, select (0, 1), then the active-bank query with
  // finalCode.
  if (!current || !bank0 || !bank1) return false;
  uint8_t volumes[kKeptVolumeBytes];
  std::memcpy(volumes, m_current, sizeof volumes);
  // The sources may be the controller's own slots.
  std::memmove(m_current, current, kParamTransferSize);
  std::memmove(m_bank0, bank0, kParamTransferSize);
  std::memmove(m_bank1, bank1, kParamTransferSize);
  // The kept volume bytes are stamped into all three images, so none of the imported images
  // carries its own volumes.
  for (uint8_t* image : {m_current, m_bank0, m_bank1}) std::memcpy(image, volumes, sizeof volumes);
  DeviceTrace::Write(DeviceTrace::kEvents, "\nORVK2: Import Data:\n");
  DumpParams(m_current);
  RefreshCurves();
  if (!IsConnected()) return false;

  if (!SendUploadHeader(slot)) return false;
  uint8_t request[kReportSize] = {};
  if (!SendImageBlocks(request, m_bank0)) return false;
  const bool bank0Committed = SelectBank(0, 0) && m_bankAccepted;
  bool bank1Sent = false;
  if (bank0Committed) {
    if (!SendImageBlocks(request, m_bank1)) return false;
    bank1Sent = true;
  }
  // Only an answer is needed here; acceptance of this selection is not checked.
  if (!SelectBank(0, 1)) return false;
  const bool answered = QueryActiveBank(finalCode) != -1;
  // Success only when both banks reached the device and every request was answered.
  return bank0Committed && bank1Sent && answered;
}

bool CDeviceController::UploadToDeviceMode(int mode) {
  if (mode < 0 || mode >= kModeCount) return false;
  // The low 7 bits of the main work mode choose the bank: 0 picks bank 0, anything else bank 1.
  uint8_t* bank = (GetParam(m_current, MainWorkMode) & 0x7F) == 0 ? m_bank0 : m_bank1;
  std::memcpy(bank, m_current, kParamSlotSize);
  // The device slot is one above the mode, e.g. mode 0 goes to slot 1.
  return UploadBankImages(m_current, m_bank0, m_bank1, mode + 1, 1);
}

// ---------------------------------------------------------------------------------------
// Device modes

bool CDeviceController::SaveDeviceMode(int mode, const char* name) {
  // A name longer than kModeNameLength is cut; a shorter one is padded with spaces in the request
  // but cached without the padding.
  if (!IsConnected() || !name || !name[0] || mode < 0 || mode >= kModeCount) return false;
  const size_t length = std::min<size_t>(strlen(name), kModeNameLength);
  uint8_t request[kReportSize] = {CmdSaveMode};
  request[4] = static_cast<uint8_t>(mode + 1);
  std::memset(request + 5, ' ', kModeNameLength);
  std::memcpy(request + 5, name, length);
  uint8_t reply[kReportSize];
  if (!Request(request, reply)) return false;
  // The cached name changes only after the device replied.
  std::memset(m_modeNames[mode], 0, sizeof m_modeNames[mode]);
  std::memcpy(m_modeNames[mode], name, length);
  return true;
}

bool CDeviceController::RecallDeviceMode(int mode) {
  if (!IsConnected() || mode < 0 || mode >= kModeCount) return false;
  uint8_t request[kReportSize] = {CmdRecallMode};
  request[4] = static_cast<uint8_t>(mode + 1);
  uint8_t reply[kReportSize];
  // Recalling does not read the image back; the caller has to do that to see the recalled values.
  return Request(request, reply, kRecallTimeoutMs);
}

// Needs only an open protocol, not a session. Request k carries modes 2k - 1 and 2k, e.g. k = 1
// fills names 0 and 1 from reply bytes 4 and 24.
bool CDeviceController::LoadDeviceModeNames() {
  if (!HasOpenProtocol()) return false;
  for (int k = 1; k <= kModeCount / 2; ++k) {
    uint8_t request[kReportSize] = {CmdReadModeNames};
    request[2] = static_cast<uint8_t>(k);
    request[4] = static_cast<uint8_t>(2 * k - 1);
    request[5] = static_cast<uint8_t>(2 * k);
    uint8_t reply[kReportSize];
    if (!Request(request, reply) || reply[1] != 0 || reply[2] != k) {
      // Any failed pair clears every name, so a partial list is never kept.
      std::memset(m_modeNames, 0, sizeof m_modeNames);
      m_modeNamesLoaded = 0;
      return false;
    }
    std::memset(m_modeNames[2 * k - 2], 0, sizeof m_modeNames[0]);
    std::memset(m_modeNames[2 * k - 1], 0, sizeof m_modeNames[0]);
    CopyName(m_modeNames[2 * k - 2], reply + 4, kModeNameLength);
    CopyName(m_modeNames[2 * k - 1], reply + 24, kModeNameLength);
    // Each reply carries the device mode at byte 44, and the last reply's value is kept.
    m_deviceMode = reply[44];
  }
  m_modeNamesLoaded = 1;
  return true;
}

// The names are loaded on first use within a session.
const char* CDeviceController::GetDeviceModeName(int mode) {
  if (!IsConnected() || mode < 0 || mode >= kModeCount) return nullptr;
  if (!m_modeNamesLoaded && !LoadDeviceModeNames()) return nullptr;
  return m_modeNames[mode];
}

// ---------------------------------------------------------------------------------------
// Passwords and user rights

bool CDeviceController::ReadPasswords() {
  if (!IsConnected()) return false;
  uint8_t request[kReportSize] = {CmdReadPasswords};
  uint8_t reply[kReportSize];
  if (!Request(request, reply)) return false;
  std::memcpy(m_adminPassword, reply + 4, kAdminDigits);
  std::memcpy(m_keyPassword, reply + 10, kKeyDigits);
  m_passwordsRead = 1;
  return true;
}

// Reads once per session; ClearSessionFlags makes the next call read again.
bool CDeviceController::EnsurePasswordsRead() { return m_passwordsRead || ReadPasswords(); }

// The checks run in this order: connection, passwords readable, kind, old password length, new
// password digits, old password match. A wrong kind therefore still costs a password read.
int CDeviceController::ChangePassword(int kind, const wchar_t* oldPassword,
                                      const wchar_t* newPassword) {
  if (!IsConnected()) return kPasswordNotConnected;
  if (!EnsurePasswordsRead()) return kPasswordUnreadable;
  if (kind != 0 && kind != 1) return kPasswordBadInput;
  const size_t digits = kind == 0 ? kAdminDigits : kKeyDigits;
  uint8_t* stored = kind == 0 ? m_adminPassword : m_keyPassword;
  if (!oldPassword || wcslen(oldPassword) != digits) return kPasswordBadInput;
  // The new password becomes digit values on the device: anything but 0..9 is refused.
  if (!IsDigitString(newPassword, digits)) return kPasswordBadInput;
  if (!TypedDigitsMatch(oldPassword, stored, digits)) return kPasswordWrong;

  uint8_t request[kReportSize] = {CmdChangePassword};
  // Admin (kind 0) is sent as code 2 with its digits at byte 5, key (kind 1) as code 1 at byte 11;
  // "123456" goes out as the values 1, 2, 3, 4, 5, 6.
  request[4] = kind == 0 ? 2 : 1;
  const int at = kind == 0 ? 5 : 11;
  for (size_t i = 0; i < digits; ++i) request[at + i] = static_cast<uint8_t>(newPassword[i] - L'0');
  uint8_t reply[kReportSize];
  if (!Request(request, reply)) return kPasswordNoReply;
  // The cached digits are taken from the request only after the device replied, so later checks
  // compare against the new password.
  std::memcpy(stored, request + at, digits);
  return kPasswordOk;
}

int CDeviceController::CheckAdminPassword(const wchar_t* typed) {
  if (!IsConnected()) return kPasswordNotConnected;
  if (!EnsurePasswordsRead()) return kPasswordUnreadable;
  if (!typed || wcslen(typed) != kAdminDigits) return kPasswordBadInput;
  if (!TypedDigitsMatch(typed, m_adminPassword, kAdminDigits)) return kPasswordWrong;
  // The login stays set until SetUserMode(false) or a cleared session.
  m_loggedIn = 1;
  return kPasswordOk;
}

// One 'd' report with the single entry of a system row; the image changes only when the
// device accepted it.
bool CDeviceController::WriteSystemRow(int row, uint16_t value) {
  // Goes straight out, apart from the pending queue and without write tracing.
  uint8_t request[kReportSize] = {CmdWriteParams};
  request[4] = 1;
  PutEntry(request + 5, row, value);
  uint8_t reply[kReportSize];
  if (!Request(request, reply)) return false;
  SetImageParam(m_current, row, value);
  return true;
}

bool CDeviceController::SetUserMode(bool administrator) {
  if (!IsConnected()) return false;
  // The login is dropped before the write, so it is gone even when the device does not answer.
  if (!administrator) m_loggedIn = 0;
  return WriteSystemRow(SysControl_Mode, administrator ? kAdminMode : 0);
}

bool CDeviceController::IsAdminMode() const {
  return IsConnected() && GetParam(m_current, SysControl_Mode) == kAdminMode;
}

bool CDeviceController::SetKeyLock(bool on) {
  if (!IsConnected()) return false;
  return WriteSystemRow(SysAutoKeyLockMode, on ? kKeyLocked : 0);
}

bool CDeviceController::IsKeyLocked() const {
  return IsConnected() && GetParam(m_current, SysAutoKeyLockMode) == kKeyLocked;
}

// ---------------------------------------------------------------------------------------
// Actions

// One 'l' request: byte 4 the action, byte 5 its argument.
bool CDeviceController::SendAction(uint8_t action, uint8_t argument) {
  if (!IsConnected()) return false;
  uint8_t request[kReportSize] = {CmdAction};
  request[4] = action;
  request[5] = argument;
  uint8_t reply[kReportSize];
  return Request(request, reply);
}

bool CDeviceController::ConnectSpdif() { return SendAction(kActionSpdifOn, 0); }

bool CDeviceController::DisconnectSpdif() { return SendAction(kActionSpdifOff, 0); }

// Copies one band set of the channel (side 0 left, 1 right) from the sing default image.
void CDeviceController::CopyDefaultBands(int channel, int side) {
  // Does not check the channel itself; ResetChannelEq validates it first.
  const ChannelRows& rows = kChannels[channel];
  const int first = side == 0 ? rows.bandsLeft : rows.bandsRight;
  if (first < 0) return;
  const int offset = g_ParamDesc[first].offset;
  // Copies imageBands band records from band 0's offset, e.g. 26 records for the second table
  // entry.
  std::memcpy(m_current + offset, DefaultParamImages::Sing() + offset,
              rows.imageBands * kEqBandRecordSize);
}

bool CDeviceController::ResetChannelEq(int channel) {
  if (!ValidChannel(channel)) return false;
  // Link 0 resets the left set, 1 the right set and 2 both. Any other value resets nothing locally
  // but is still sent, a link of -1 going out as 0xFF.
  const int link = GetChannelLinkMode(channel);
  if (link == 0 || link == 2) CopyDefaultBands(channel, 0);
  if (link == 1 || link == 2) CopyDefaultBands(channel, 1);
  // The reset changes only the image and the curves; nothing is queued, and the action asks the
  // device to reset its copy.
  UpdateChannelCurves(channel);
  return SendAction(static_cast<uint8_t>(channel), static_cast<uint8_t>(link));
}

// ---------------------------------------------------------------------------------------
// Wi-Fi

int CDeviceController::QueryWifiState() {
  // 0 is returned both when not connected and when there is no reply.
  if (!IsConnected()) return 0;
  uint8_t request[kReportSize] = {CmdWifiState};
  uint8_t reply[kReportSize];
  if (!Request(request, reply, kWifiStateTimeoutMs)) return 0;
  return reply[4];
}

// Needs only an open protocol. Reply byte 24 of 1 ends the list and keeps the entries read so far;
// 0 means an entry follows; anything else, or no reply, clears the list and returns 0.
int CDeviceController::QueryWifiList() {
  std::memset(m_wifiList, 0, sizeof m_wifiList);
  if (!HasOpenProtocol()) return 0;
  for (int i = 0; i < kWifiListSize; ++i) {
    uint8_t request[kReportSize] = {CmdWifiList};
    request[4] = static_cast<uint8_t>(i);
    uint8_t reply[kReportSize];
    const bool good = Request(request, reply, kWifiListTimeoutMs);
    if (good && reply[24] == 1) return 1;
    if (!good || reply[24] != 0) {
      std::memset(m_wifiList, 0, sizeof m_wifiList);
      return 0;
    }
    CopyName(m_wifiList[i], reply + 4, kWifiNameLength);
  }
  // All kWifiListSize entries were read without an end marker.
  return 1;
}

const char* CDeviceController::GetWifiListEntry(int index) const {
  return index >= 0 && index < kWifiListSize ? m_wifiList[index] : nullptr;
}

// Null only when not connected; a failed request returns the cleared, empty name.
const char* CDeviceController::QueryWifiConnection() {
  if (!IsConnected()) return nullptr;
  std::memset(m_wifiName, 0, sizeof m_wifiName);
  uint8_t request[kReportSize] = {CmdWifiConnection};
  request[4] = 1;
  uint8_t reply[kReportSize];
  if (Request(request, reply)) CopyName(m_wifiName, reply + 4, kWifiNameLength);
  return m_wifiName;
}

int CDeviceController::SetWifiConfig(WifiConfigBlock block) {
  if (!IsConnected()) return 0;
  uint8_t request[kReportSize] = {CmdDeviceConfig};
  // bytes[0] goes into the low nibble and bytes[1] into the high one, e.g. 3 and 2 give 0x23; the
  // next 58 bytes fill request bytes 5..62.
  request[4] = static_cast<uint8_t>(block.bytes[0] | (block.bytes[1] << 4));
  std::memcpy(request + 5, block.bytes + 2, 58);
  uint8_t reply[kReportSize];
  // -1 means no reply and 0 not connected, though a reply byte of 0 is also returned as 0.
  if (!Request(request, reply, kWifiConfigTimeoutMs)) return -1;
  return reply[4];
}

// ---------------------------------------------------------------------------------------
// Device notification

int CDeviceController::OnRecvEncryptData(const BYTE* report) {
  // Only active-bank notifications are handled; anything else returns 0, and without a manager the
  // report is taken as handled (1).
  if (!report || report[0] != CmdActiveBank) return 0;
  // The device manager frames the acknowledgement; without one nothing can be acknowledged.
  CDeviceManager* manager = m_manager;
  return manager ? manager->AckDeviceNotification(report) : 1;
}

void CDeviceController::PumpMessages() {
  const DWORD start = GetTickCount();
  // The unsigned subtraction keeps the 50 ms limit correct across a GetTickCount wrap.
  while (GetTickCount() - start < kPumpMs) {
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        // The loop that owns WM_QUIT must still see it.
        PostQuitMessage(static_cast<int>(msg.wParam));
        return;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(kPumpSleepMs);
  }
}
