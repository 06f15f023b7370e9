// Parameter writes, the 'd' report and the send throttle's timing.
#include <doctest/doctest.h>

#include <vector>

#include "ControllerRig.h"
#include "DebugOutputCapture.h"
#include "DeviceTraceLevel.h"
#include "HidDevice/ParamRows.h"

namespace {

// One decoded write entry of a 0x64 report; operator== lets CHECK compare whole entry vectors and
// single entries.
struct Entry {
  int offset, size, value;
  bool operator==(const Entry& o) const {
    return offset == o.offset && size == o.size && value == o.value;
  }
};

// Decodes a 0x64 report. Byte 4 holds the entry count, and entries start at byte 5, five bytes
// each: a little-endian offset, one size byte, then a little-endian value. With the bytes from the
// first test, 0x0F 0x03 0x02 0x34 0x12 decode to offset 783, size 2, value 0x1234.
std::vector<Entry> Entries(const SimDevice::Report& r) {
  std::vector<Entry> out;
  for (int i = 0; i < r[4]; ++i) {
    const uint8_t* e = r.data() + 5 + 5 * i;
    out.push_back({e[0] | (e[1] << 8), e[2], e[3] | (e[4] << 8)});
  }
  return out;
}

}  // namespace

TEST_CASE("a 2-byte row goes out as one 5-byte little-endian entry") {
  ControllerRig rig;
  rig.ctl.SetParam(ParamRow::MainDelay_L, 0x1234);  // clock far past the last send: at once
  const SimDevice::Report r = rig.LastRequest(0x64);
  // Header 0x64, three zero bytes, then count 1. Offset 0x030F is 783, size 2, and value bytes
  // 0x34 0x12 come low byte first. Byte 10 is zero because nothing follows the single entry.
  const uint8_t want[] = {0x64, 0, 0, 0, 1, 0x0F, 0x03, 0x02, 0x34, 0x12, 0};
  for (size_t i = 0; i < sizeof want; ++i) CHECK(r[i] == want[i]);
  // The simulated processor's bank 0 holds the value at 783 and 784, low byte first, so the write
  // reached device memory as well as the report.
  CHECK(rig.dev.Inspect([](SimProcessor& p) { return p.banks[0][783] | (p.banks[0][784] << 8); }) ==
        0x1234);
}

TEST_CASE("an unchanged value sends nothing unless forced; the change is logged") {
  ControllerRig rig;
  DeviceTraceLevel trace(DeviceTrace::kWrites);
  DebugOutputCapture out;
  // Writing back the image's own value makes the next write a no-op.
  const uint16_t current = GetParam(rig.ctl.CurrentImage(), ParamRow::Musicvolume);
  rig.ctl.SetParam(ParamRow::Musicvolume, current);
  CHECK(rig.Requests(0x64).empty());
  CHECK_FALSE(out.Contains("ORVK2: SetParam"));

  // Passing true forces the send of an unchanged value. The trace line gives the row name, the
  // decimal and hex value, the byte size, the index and the offset.
  rig.ctl.SetParam(ParamRow::Musicvolume, current, true);
  CHECK(rig.Requests(0x64).size() == 1);
  CHECK(out.Contains("ORVK2: SetParam      Musicvolume =   30 = 0x001E  (1bytes) index=0 offset=0\n"));
}

TEST_CASE("the throttle sends at once 60 ms after its last send and waits 10 ms after") {
  ControllerRig rig;
  rig.ctl.SetParam(ParamRow::Micvolume, 1);  // first send: last send = now
  REQUIRE(rig.Requests(0x64).size() == 1);

  // Exactly 60 ms after the last send is enough for an immediate send, with no timer started.
  rig.now += 60;
  rig.ctl.SetParam(ParamRow::Micvolume, 2);
  CHECK(rig.Requests(0x64).size() == 2);
  CHECK_FALSE(rig.TimerRunning());

  // Only 10 ms after the send above, so these writes are queued and the send timer starts.
  rig.now += 10;
  rig.ctl.SetParam(ParamRow::Micvolume, 3);
  // A second write to a queued row replaces its pending value rather than adding an entry, so the
  // count stays at 1.
  rig.ctl.SetParam(ParamRow::Micvolume, 4);  // again inside the window: the same one entry
  CHECK(rig.Requests(0x64).size() == 2);
  CHECK(rig.TimerRunning());
  CHECK(rig.ctl.PendingCount() == 1);

  rig.now += 50;
  rig.ctl.OnSendTimer();  // what WM_TIMER 1012 does on the main window
  REQUIRE(rig.Requests(0x64).size() == 3);
  // The timer's flush carries only the latest value: row offset 1, size 1, value 4.
  CHECK(Entries(rig.LastRequest(0x64)) == std::vector<Entry>{{1, 1, 4}});
  CHECK_FALSE(rig.TimerRunning());
  CHECK(rig.ctl.Throttle().LastSend() == rig.now);
}

TEST_CASE("the eighth pending row flushes at once and leaves the running timer alone") {
  ControllerRig rig;
  rig.ctl.SetParam(ParamRow::Musicvolume, 1);
  // Kept to show that the eighth-row flush leaves LastSend unchanged.
  const DWORD lastSend = rig.ctl.Throttle().LastSend();
  rig.now += 10;
  // Seven consecutive rows from MicAT, queued inside the window, stay pending behind one earlier
  // request.
  for (int i = 0; i < 7; ++i) rig.ctl.SetParam(ParamRow::MicAT + i, static_cast<uint16_t>(10 + i));
  CHECK(rig.Requests(0x64).size() == 1);
  CHECK(rig.TimerRunning());

  // The eighth pending row sends all eight at once without waiting for the timer.
  rig.ctl.SetParam(ParamRow::EchoDelay, 300);
  REQUIRE(rig.Requests(0x64).size() == 2);
  const std::vector<Entry> entries = Entries(rig.LastRequest(0x64));
  CHECK(entries.size() == 8);
  CHECK(entries.front() == Entry{199, 1, 10});  // MicAT
  CHECK(entries.back() == Entry{412, 2, 300});  // EchoDelay
  CHECK(rig.ctl.PendingCount() == 0);
  CHECK(rig.TimerRunning());
  CHECK(rig.ctl.Throttle().LastSend() == lastSend);

  // The timer still fires after that early flush and finds nothing pending.
  rig.ctl.OnSendTimer();  // the timer still fires and finds nothing to send
  CHECK(rig.Requests(0x64).size() == 2);
}

// A report holds at most 11 entries, so 13 queued rows need two reports: 11 and 2.
TEST_CASE("more than 11 pending rows go out as further reports in ascending row order") {
  ControllerRig rig;
  // Queued in descending order; the reports carry them ascending.
  for (int i = 12; i >= 0; --i)
    rig.ctl.SetParamQueued(ParamRow::MicAT + i, static_cast<uint16_t>(100 + i));
  CHECK(rig.Requests(0x64).empty());
  // FlushPendingParams returns 1 when the send succeeds; the failing case below shows 0.
  CHECK(rig.ctl.FlushPendingParams() == 1);
  const std::vector<SimDevice::Report> reports = rig.Requests(0x64);
  REQUIRE(reports.size() == 2);
  const std::vector<Entry> first = Entries(reports[0]), second = Entries(reports[1]);
  REQUIRE(first.size() == 11);
  REQUIRE(second.size() == 2);
  for (int i = 0; i < 11; ++i) CHECK(first[i].offset == g_ParamDesc[ParamRow::MicAT + i].offset);
  CHECK(second[0].offset == g_ParamDesc[ParamRow::MicAT + 11].offset);
  // Row MicAT+12 was queued with 100 + 12 = 112 and is one byte wide.
  CHECK(second[1] == Entry{g_ParamDesc[ParamRow::MicAT + 12].offset, 1, 112});
  // Byte 5 + 5*11 = 60 follows the eleventh entry and stays zero.
  CHECK(reports[0][5 + 5 * 11] == 0);  // nothing after the last entry
}

TEST_CASE("writes without a session change only the image; bad rows are refused") {
  // Built with false, the rig has no session, so writes stay local to the image.
  ControllerRig rig(false);
  rig.ctl.SetParam(ParamRow::Musicvolume, 9);
  CHECK(GetParam(rig.ctl.CurrentImage(), ParamRow::Musicvolume) == 9);
  CHECK(rig.ctl.PendingCount() == 0);
  CHECK(rig.Requests(0x64).empty());

  uint8_t before[kParamSlotSize];
  memcpy(before, rig.ctl.CurrentImage(), sizeof before);
  // Rows -1, kParamCount and 5000 are out of range. The image stays unchanged whether the write is
  // plain, forced or queued.
  rig.ctl.SetParam(-1, 5);
  rig.ctl.SetParam(kParamCount, 5, true);
  rig.ctl.SetParamQueued(5000, 5);
  CHECK(memcmp(before, rig.ctl.CurrentImage(), sizeof before) == 0);
}

TEST_CASE("a flush without a good reply is not repeated") {
  ControllerRig rig;
  // The first five 0x64 replies carry a bad flag, enough to fail every try of one report.
  rig.dev.InjectFault(SimDevice::BadFlag, 5, 0x64);
  rig.ctl.SetParamQueued(ParamRow::MicAT, 42);
  // The failed flush still clears the pending rows, and the image keeps the new value.
  CHECK(rig.ctl.FlushPendingParams() == 0);
  CHECK(rig.ctl.PendingCount() == 0);
  CHECK(GetParam(rig.ctl.CurrentImage(), ParamRow::MicAT) == 42);
  // Nothing is pending, so the flush reports success and sends nothing; the count below stays at
  // five.
  CHECK(rig.ctl.FlushPendingParams() == 1);  // nothing left to send
  CHECK(rig.Requests(0x64).size() == 5);     // the five tries of the one report
}

TEST_CASE("channel filter writes follow the link mode") {
  ControllerRig rig(false);
  CDeviceController& c = rig.ctl;
  c.SetParam(ParamRow::Music_LinkAdjust, 1);
  // Link mode 1 writes only the right channel's LPF row.
  c.SetChannelLpfParam(CDeviceController::kMusic, 1, 77);  // right only
  CHECK(GetParam(c.CurrentImage(), ParamRow::MusicR_LPF_FREQ) == 77);
  CHECK(GetParam(c.CurrentImage(), ParamRow::MusicL_LPF_FREQ) != 77);
  c.SetParam(ParamRow::Music_LinkAdjust, 2);
  // Under link mode 2, index 3 reaches the Q rows of both sides.
  c.SetChannelHpfParam(CDeviceController::kMusic, 3, 20);  // both Q rows
  CHECK(GetParam(c.CurrentImage(), ParamRow::MusicL_HPF_Q) == 20);
  CHECK(GetParam(c.CurrentImage(), ParamRow::MusicR_HPF_Q) == 20);
  // The sub channel has a single HPF row whatever the link mode.
  c.SetChannelHpfParam(CDeviceController::kSub, 0, 3);  // one row only
  CHECK(GetParam(c.CurrentImage(), ParamRow::SubHPF) == 3);

  uint8_t before[kParamSlotSize];
  memcpy(before, c.CurrentImage(), sizeof before);
  c.SetChannelLpfParam(CDeviceController::kEffect, 0, 9);  // the effect channel has no blocks
  CHECK(memcmp(before, c.CurrentImage(), sizeof before) == 0);
}

TEST_CASE("the filter block a channel's link mode selects") {
  CDeviceController c;
  // Blocks are pointers into the current image at the row's offset, so the test compares
  // addresses.
  auto at = [&](int row) { return c.CurrentImage() + g_ParamDesc[row].offset; };
  const struct {
    int link;
    int hpRow, lpRow;  // -1: no block
  } cases[] = {
      {0, ParamRow::MainL_HPF_Type, ParamRow::MainL_LPF_Type},
      {1, ParamRow::MainR_HPF_Type, ParamRow::MainR_LPF_Type},
      {2, ParamRow::MainL_HPF_Type, ParamRow::MainL_LPF_Type},
      {3, -1, -1},
  };
  // Link modes 0 and 2 select the left blocks, mode 1 the right blocks, and mode 3 selects none
  // (nullptr).
  for (const auto& k : cases) {
    CAPTURE(k.link);
    c.SetParam(ParamRow::Main_LinkAdjust, static_cast<uint16_t>(k.link));
    CHECK(c.GetChannelHpfBlock(CDeviceController::kMain) == (k.hpRow < 0 ? nullptr : at(k.hpRow)));
    CHECK(c.GetChannelLpfBlock(CDeviceController::kMain) == (k.lpRow < 0 ? nullptr : at(k.lpRow)));
  }
  // Sub and centre blocks are fixed rows that do not follow the main channel's link mode.
  CHECK(c.GetChannelHpfBlock(CDeviceController::kSub) == at(ParamRow::SubHPF));
  CHECK(c.GetChannelLpfBlock(CDeviceController::kCenter) == at(ParamRow::CenLPF));
  // The effect channel gets no filter block even with a link mode set.
  c.SetEffectLinkMode(1);
  CHECK(c.GetChannelHpfBlock(CDeviceController::kEffect) == nullptr);
  CHECK(c.GetChannelLpfBlock(CDeviceController::kEffect) == nullptr);
}
