// Device commands of the controller against the simulated effect processor.
#include <doctest/doctest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ControllerRig.h"
#include "DebugOutputCapture.h"
#include "DeviceTraceLevel.h"
#include "HidDevice/Crc8.h"
#include "HidDevice/DefaultParamImages.h"
#include "HidDevice/ParamRows.h"

namespace {

// Fills every byte of one bank with seed + 7·i, wrapped to a byte. For example, seed 3 gives 3,
// 10, 17 …, and byte 40 gives (3 + 280) & 0xFF = 27.
void FillBank(SimDevice& dev, int bank, uint8_t seed) {
  dev.Inspect([&](SimProcessor& p) {
    for (int i = 0; i < SimProcessor::kBankSize; ++i) p.banks[bank][i] = static_cast<uint8_t>(seed + i * 7);
    return 0;
  });
}

// The byte FillBank stored at index i, recomputed for comparing images.
uint8_t Expected(uint8_t seed, int i) { return static_cast<uint8_t>(seed + i * 7); }

}  // namespace

TEST_CASE("session: connect, end, and a rejected end keeps the flags") {
  // The rig built with false starts unconnected, as the first check shows.
  ControllerRig rig(false);
  CDeviceController& c = rig.ctl;
  CHECK_FALSE(c.IsConnected());
  // Ending a session that was never opened succeeds and sends no 0x70 request.
  CHECK(c.EndSession());  // nothing to end
  CHECK(rig.Requests(0x70).empty());

  REQUIRE(c.ConnectDevice());
  // Byte 4 of the 0x70 request is 1 for the connect; for the later end it is 2.
  CHECK(rig.LastRequest(0x70)[4] == 1);
  c.SetSpdifPresent(true);
  REQUIRE(c.CheckAdminPassword(L"123456") == 0);

  // The next 0x70 reply is faulted, so the end is rejected, and the connection and login are kept.
  rig.dev.InjectFault(SimDevice::BadFlag, 5, 0x70);
  CHECK_FALSE(c.EndSession());
  CHECK(c.IsConnected());
  CHECK(c.IsLoggedIn());

  // Answered normally, the end clears the session, login, passwords-read and S/PDIF flags.
  CHECK(c.EndSession());
  CHECK(rig.LastRequest(0x70)[4] == 2);
  CHECK_FALSE(c.IsSessionOpen());
  CHECK_FALSE(c.IsLoggedIn());
  CHECK_FALSE(c.ArePasswordsRead());
  CHECK_FALSE(c.IsSpdifPresent());

  // A rejected handshake leaves the session closed.
  rig.dev.InjectFault(SimDevice::BadFlag, 5, 0x70);
  CHECK_FALSE(c.ConnectDevice());
}

TEST_CASE("losing the device clears the session, S/PDIF and password state") {
  ControllerRig rig;
  CDeviceController& c = rig.ctl;
  c.SetSpdifPresent(true);
  REQUIRE(c.CheckAdminPassword(L"123456") == 0);
  REQUIRE(c.LoadDeviceModeNames());
  // The loss comes from the manager side, with no end-session call by the controller.
  rig.mgr.DisconnectDevice();
  CHECK_FALSE(c.IsSessionOpen());
  CHECK_FALSE(c.IsSpdifPresent());
  CHECK_FALSE(c.IsLoggedIn());
  CHECK_FALSE(c.ArePasswordsRead());
  CHECK_FALSE(c.AreModeNamesLoaded());
  // Once the device is lost, a password check returns kPasswordNotConnected instead of comparing
  // digits.
  CHECK(c.CheckAdminPassword(L"123456") == CDeviceController::kPasswordNotConnected);
}

TEST_CASE("read-all reads both banks in 24 blocks and takes the active bank") {
  ControllerRig rig;
  FillBank(rig.dev, 0, 3);
  FillBank(rig.dev, 1, 5);
  // activeBank 1 on the device makes bank 1's bytes the current image.
  rig.dev.Inspect([](SimProcessor& p) { return p.activeBank = 1; });
  REQUIRE(rig.ctl.ReadAllParams());

  const auto reads = rig.Requests(0x60);
  // 48 reads, 24 for each bank.
  REQUIRE(reads.size() == 48);
  for (int b = 0; b < 24; ++b) {
    CAPTURE(b);
    // Byte 2 counts blocks from 1, byte 4 is the length and bytes 5–6 the little-endian offset
    // 58·b. For example, block 23 starts at 1334 and asks for 56 bytes, ending at 1390.
    CHECK(reads[b][2] == b + 1);
    CHECK(reads[b][4] == (b < 23 ? 58 : 56));
    CHECK((reads[b][5] | (reads[b][6] << 8)) == 58 * b);
  }
  // Stops at the first differing byte with FAIL instead of reporting each byte.
  for (int i = 0; i < kParamReadSize; ++i) {
    if (rig.ctl.Bank0Image()[i] != Expected(3, i) || rig.ctl.Bank1Image()[i] != Expected(5, i) ||
        rig.ctl.CurrentImage()[i] != Expected(5, i)) {
      FAIL("byte " << i << " differs");
    }
  }
  // Byte 1390 lies past the last block's read, so it stays zero although FillBank wrote a nonzero
  // value there.
  CHECK(rig.ctl.CurrentImage()[1390] == 0);

  // Without an answer to the active-bank query, bank 1 becomes the current image.
  rig.dev.Inspect([](SimProcessor& p) { return p.activeBank = 0; });
  // The active-bank query's 0x7E reply is faulted. The device says bank 0, yet the current image
  // must hold bank 1's bytes.
  rig.dev.InjectFault(SimDevice::BadFlag, 5, 0x7E);
  REQUIRE(rig.ctl.ReadAllParams());
  CHECK(rig.ctl.CurrentImage()[100] == Expected(5, 100));
}

TEST_CASE("a bank read that stops early keeps the old bank and fails") {
  ControllerRig rig;
  FillBank(rig.dev, 0, 9);
  const uint8_t before = rig.ctl.Bank0Image()[0];
  // The first 0x60 reply is faulted, so bank 0's read stops at its first block.
  rig.dev.InjectFault(SimDevice::BadFlag, 5, 0x60);
  CHECK_FALSE(rig.ctl.ReadAllParams());
  CHECK(rig.ctl.Bank0Image()[0] == before);
  // Bank 0 still holds the default Sing image it started with, not partly read bytes.
  CHECK(memcmp(rig.ctl.Bank0Image(), DefaultParamImages::Sing(), kParamReadSize) == 0);

  // Not accepted bank selection: nothing is read.
  rig.dev.ClearRecords();
  // A rejected 0x7C bank selection ends the read before any 0x60 block.
  rig.dev.InjectFault(SimDevice::BadFlag, 5, 0x7C);
  CHECK_FALSE(rig.ctl.ReadAllParams());
  CHECK(rig.Requests(0x60).empty());
}

TEST_CASE("an image upload is one header and 24 blocks, the last with its stale tail") {
  ControllerRig rig;
  // At trace level kEvents the upload writes its log line, which is captured from the debug
  // output.
  DeviceTraceLevel trace(DeviceTrace::kEvents);
  DebugOutputCapture out;
  // Each byte is (13·i + 1) wrapped, so neighbouring bytes differ.
  uint8_t image[kParamSlotSize];
  for (int i = 0; i < kParamSlotSize; ++i) image[i] = static_cast<uint8_t>(i * 13 + 1);
  const uint8_t* cur = rig.ctl.CurrentImage();
  // The master volumes before the upload, which the upload must keep.
  const uint8_t volumes[3] = {cur[0], cur[1], cur[2]};
  REQUIRE(rig.ctl.UploadImage(image));
  CHECK(out.Contains("\nORVK2: Import Data:\n"));

  const SimDevice::Report h = rig.LastRequest(0x68);
  // The 0x68 header: bytes 4–5 hold 1382 little-endian (0x66, 0x05), byte 6 the 24 blocks, and
  // byte 7 is 0 for this upload.
  CHECK(h[4] == (1382 & 0xFF));
  CHECK(h[5] == (1382 >> 8));
  CHECK(h[6] == 24);
  CHECK(h[7] == 0);
  const auto blocks = rig.Requests(0x6A);
  REQUIRE(blocks.size() == 24);
  for (int b = 0; b < 24; ++b) {
    CAPTURE(b);
    CHECK(blocks[b][1] == 0);
    // Bytes 1 and 3 are zero and byte 2 is the block index from 0; data starts at byte 4.
    CHECK(blocks[b][2] == b);
    CHECK(blocks[b][3] == 0);
    // 23 blocks of 59 bytes make 1357, and the last block's 25 bytes bring the total to the 1382
    // in the header.
    const int count = b < 23 ? 59 : 25;
    CHECK(memcmp(blocks[b].data() + 4, cur + 59 * b, count) == 0);
  }
  // Block 23's bytes 29..62 still hold what block 22 carried there.
  CHECK(memcmp(blocks[23].data() + 29, blocks[22].data() + 29, 34) == 0);
  // The master volumes stay; everything else up to 1381 comes from the image.
  CHECK(memcmp(cur, volumes, 3) == 0);
  CHECK(memcmp(cur + 3, image + 3, kParamTransferSize - 3) == 0);
}

TEST_CASE("an effect upload no bank selection commits becomes the active bank before the next request") {
  ControllerRig rig;
  FillBank(rig.dev, 0, 3);
  FillBank(rig.dev, 1, 5);
  rig.dev.Inspect([](SimProcessor& p) { return p.activeBank = 1; });
  uint8_t image[kParamSlotSize];
  for (int i = 0; i < kParamSlotSize; ++i) image[i] = static_cast<uint8_t>(i * 11 + 2);
  REQUIRE(rig.ctl.UploadImage(image));
  const uint8_t* cur = rig.ctl.CurrentImage();
  // Nothing has been asked since the last block: the banks are still the old ones.
  rig.dev.Inspect([&](SimProcessor& p) {
    // Before any further request, the device's bank 1 still holds what FillBank wrote.
    CHECK(p.banks[1][100] == Expected(5, 100));
    return 0;
  });
  // The next request finds the upload in the active bank, and a write lands on top of it.
  rig.ctl.SetParam(ParamRow::EchoDelay, 123, true);
  // The check requires only that the flush reports more than 0.
  REQUIRE(rig.ctl.FlushPendingParams() > 0);
  rig.dev.Inspect([&](SimProcessor& p) {
    CHECK(p.uploadsSettled == 1);
    // The upload was settled by the next request but not committed, since no bank selection
    // followed.
    CHECK(p.uploadsCommitted == 0);
    CHECK(memcmp(p.banks[1], cur, kParamTransferSize) == 0);
    CHECK(p.banks[0][100] == Expected(3, 100));
    // Bank 0 is untouched, and in bank 1 only bytes below kParamTransferSize are replaced.
    CHECK(p.banks[1][kParamTransferSize] == Expected(5, kParamTransferSize));  // system rows stay
    return 0;
  });

  // Settle applies an upload at once; an incomplete one never becomes a bank.
  REQUIRE(rig.ctl.UploadImage(DefaultParamImages::Sing()));
  rig.dev.Inspect([&](SimProcessor& p) {
    // Settle is called on the processor directly, so the Sing upload reaches bank 1 without
    // another request.
    p.Settle();
    CHECK(p.uploadsSettled == 2);
    CHECK(memcmp(p.banks[1] + 3, DefaultParamImages::Sing() + 3, kParamTransferSize - 3) == 0);
    return 0;
  });
  // A faulted 0x6A block leaves the upload incomplete: it fails, the settled count stays 2, and
  // bank 1 still holds the Sing bytes after the next write.
  rig.dev.InjectFault(SimDevice::BadFlag, 5, 0x6A);
  CHECK_FALSE(rig.ctl.UploadImage(image));
  rig.ctl.SetParam(ParamRow::EchoDelay, 124, true);
  REQUIRE(rig.ctl.FlushPendingParams() > 0);
  rig.dev.Inspect([&](SimProcessor& p) {
    CHECK(p.uploadsSettled == 2);
    CHECK(p.banks[1][100] == DefaultParamImages::Sing()[100]);
    return 0;
  });
}

TEST_CASE("uploads send the images they are given, whatever values they hold") {
  ControllerRig rig;
  // Values no control of the program sets: what a file may carry is not the device layer's
  // to judge.
  uint8_t wild[kParamSlotSize];
  // Starts from the Disco default and then puts values into a few rows that their controls never
  // set.
  memcpy(wild, DefaultParamImages::Disco(), kParamImageSize);
  SetImageParam(wild, ParamRow::MicLPF_Type + 3, 24);  // a filter Q past its slider
  SetImageParam(wild, ParamRow::SysMusicInPort_Gain, 5);
  SetImageParam(wild, ParamRow::MusicEQInfo0mode, 4);
  memset(wild, 0xF0, 3);  // master volumes past their sliders: the current image's are kept
  const uint8_t* sing = DefaultParamImages::Sing();
  // What a bank of the processor holds once what was sent took effect (-1: the active one).
  auto sent = [&rig](int bank) {
    std::vector<uint8_t> bytes;
    rig.dev.Inspect([&](SimProcessor& p) {
      p.Settle();
      const uint8_t* b = p.banks[bank < 0 ? p.activeBank : bank];
      bytes.assign(b, b + kParamTransferSize);
      return 0;
    });
    return bytes;
  };
  const uint8_t* cur = rig.ctl.CurrentImage();
  REQUIRE(rig.ctl.UploadImage(wild));
  // The current image began as Sing, so its first three bytes are still Sing's.
  CHECK(memcmp(cur, sing, 3) == 0);
  CHECK(memcmp(cur + 3, wild + 3, kParamTransferSize - 3) == 0);
  CHECK(sent(-1) == std::vector<uint8_t>(cur, cur + kParamTransferSize));

  REQUIRE(rig.ctl.UploadBankImages(sing, sing, wild, 3, 2));
  // The third image becomes bank 1, volumes excepted, and the device's bank 1 holds the same
  // bytes.
  CHECK(memcmp(rig.ctl.Bank1Image() + 3, wild + 3, kParamTransferSize - 3) == 0);
  CHECK(sent(1) == std::vector<uint8_t>(rig.ctl.Bank1Image(),
                                        rig.ctl.Bank1Image() + kParamTransferSize));
  REQUIRE(rig.ctl.UploadBankImages(wild, wild, sing, 3, 2));
  // With wild as the first image, the current image takes wild's bytes, and the device's bank 0
  // matches it.
  CHECK(memcmp(cur + 3, wild + 3, kParamTransferSize - 3) == 0);
  CHECK(sent(0) == std::vector<uint8_t>(cur, cur + kParamTransferSize));
}

TEST_CASE("bank upload: both banks committed, or 0 when bank 0's commit fails") {
  ControllerRig rig;
  uint8_t a[kParamSlotSize], b0[kParamSlotSize], b1[kParamSlotSize];
  memset(a, 0x11, sizeof a);
  memset(b0, 0x22, sizeof b0);
  memset(b1, 0x33, sizeof b1);
  REQUIRE(rig.ctl.UploadBankImages(a, b0, b1, 4, 2));
  // Header byte 7 carries the slot 4. Two banks make 48 blocks, and byte 4 of the last 0x7E
  // request equals the last argument, 2.
  CHECK(rig.LastRequest(0x68)[7] == 4);
  CHECK(rig.Requests(0x6A).size() == 48);
  CHECK(rig.LastRequest(0x7E)[4] == 2);
  rig.dev.Inspect([&](SimProcessor& p) {
    CHECK(p.uploadsCommitted == 2);
    CHECK(p.banks[0][10] == b0[10]);
    CHECK(p.banks[1][10] == b1[10]);
    // Even a row no control uses takes the uploaded 0x33.
    CHECK(p.banks[1][g_ParamDesc[ParamRow::Echo_Tap1Pan].offset] == 0x33);  // no control's row
    CHECK(p.banks[1][1] == rig.ctl.CurrentImage()[1]);  // master volumes kept in all three
    return 0;
  });

  rig.dev.ClearRecords();
  rig.dev.InjectFault(SimDevice::BadFlag, 5, 0x7C);  // bank 0's commit is not accepted
  // The whole call fails: no 0x7E request follows, and only bank 0's 24 blocks were sent.
  CHECK_FALSE(rig.ctl.UploadBankImages(a, b0, b1, 99, 1));
  CHECK(rig.LastRequest(0x68)[7] == 0);  // a slot outside 0..16 becomes 0
  CHECK(rig.Requests(0x6A).size() == 24);  // bank 1 never went out
}

TEST_CASE("ChangePassword results") {
  struct Case {
    int kind;
    const wchar_t* oldPw;
    const wchar_t* newPw;
    int result;
  };
  // The rows run in order against one device, so the stored passwords come from the two rows that
  // succeed. 5 covers a short old password, a non-digit, an unknown kind and a five-digit key; 2
  // is a wrong old password.
  const Case cases[] = {
      {0, L"12345", L"654321", 5},   // old too short: refused before comparing
      {0, L"123456", L"65432a", 5},  // non-digit in the new password
      {2, L"123456", L"654321", 5},  // bad kind
      {1, L"0000", L"12345", 5},
      {0, L"123450", L"654321", 2},
      {1, L"0000", L"4321", 0},
      {0, L"123456", L"654321", 0},
  };
  ControllerRig rig;
  for (const Case& k : cases) {
    CAPTURE(k.oldPw);
    CAPTURE(k.newPw);
    CHECK(rig.ctl.ChangePassword(k.kind, k.oldPw, k.newPw) == k.result);
  }
  rig.dev.Inspect([](SimProcessor& p) {
    // Stored as digit values, not characters: "654321" becomes 6, 5, 4, 3, 2, 1.
    const uint8_t admin[6] = {6, 5, 4, 3, 2, 1}, key[4] = {4, 3, 2, 1};
    CHECK(memcmp(p.adminPassword, admin, 6) == 0);
    CHECK(memcmp(p.keyPassword, key, 4) == 0);
    return 0;
  });
  const SimDevice::Report b = rig.LastRequest(0x62);
  // The last 0x62 request has 2 in byte 4 and the new admin digits from byte 5 on, so byte 5 is 6
  // and byte 10 is 1.
  CHECK(b[4] == 2);
  CHECK(b[5] == 6);
  CHECK(b[10] == 1);
  CHECK(rig.ctl.CheckAdminPassword(L"654321") == 0);

  rig.dev.InjectFault(SimDevice::BadFlag, 5, 0x62);
  // A faulted 0x62 reply gives 3.
  CHECK(rig.ctl.ChangePassword(1, L"4321", L"1111") == 3);
}

TEST_CASE("ChangePassword when the passwords cannot be read, and without a session") {
  ControllerRig unread;
  // With the 0x74 reply faulted the passwords stay unread, and a change returns 4; once the
  // session has ended it returns 1.
  unread.dev.InjectFault(SimDevice::BadFlag, 5, 0x74);
  CHECK(unread.ctl.ChangePassword(0, L"123456", L"111111") == 4);
  CHECK(unread.ctl.EndSession());
  CHECK(unread.ctl.ChangePassword(0, L"123456", L"111111") == 1);
}

TEST_CASE("typed passwords match stored digits only with the digits '0'..'9'") {
  // U+012F less '0' is 0xFF, the value of an erased store; ':' less '0' is 10.
  const struct {
    uint8_t stored[6];
    const wchar_t* typed;
    int result;
  } cases[] = {
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, L"\u012F\u012F\u012F\u012F\u012F\u012F", 2},
      {{1, 2, 3, 4, 5, 10}, L"12345:", 2},
      {{1, 2, 3, 4, 5, 10}, L"123450", 2},
      {{1, 2, 3, 4, 5, 6}, L"12345\u0666", 2},  // an Arabic-Indic six is no '6'
      {{1, 2, 3, 4, 5, 6}, L"123456", 0},
  };
  for (const auto& k : cases) {
    CAPTURE(k.typed);
    // A fresh rig per row, so stored digits and request counts do not carry over.
    ControllerRig rig;
    rig.dev.Inspect([&](SimProcessor& p) {
      std::memcpy(p.adminPassword, k.stored, 6);
      // The key password is stored as the admin password's last four digits, which is why typed +
      // 2 below is the matching old key.
      std::memcpy(p.keyPassword, k.stored + 2, 4);
      return 0;
    });
    CHECK(rig.ctl.CheckAdminPassword(k.typed) == k.result);
    // Login follows only a successful check.
    CHECK(rig.ctl.IsLoggedIn() == (k.result == 0));
    // The same rule for the old password of a change: a mismatch sends nothing.
    CHECK(rig.ctl.ChangePassword(0, k.typed, L"000000") == k.result);
    CHECK(rig.ctl.ChangePassword(1, k.typed + 2, L"0000") == k.result);  // the last four
    // Two 0x62 requests only when both changes went through.
    CHECK(rig.Requests(0x62).size() == (k.result == 0 ? 2u : 0u));
  }
}

TEST_CASE("a read-all never turns the stored password into zeros") {
  ControllerRig rig;
  REQUIRE(rig.ctl.ReadPasswords());
  REQUIRE(rig.ctl.ReadAllParams());
  CHECK(rig.ctl.CheckAdminPassword(L"000000") == CDeviceController::kPasswordWrong);
  // The password read before the read-all still decides the check.
  CHECK(rig.ctl.CheckAdminPassword(L"123456") == 0);
}

TEST_CASE("device modes: save pads with spaces, names load in 8 reads, recall") {
  ControllerRig rig;
  REQUIRE(rig.ctl.SaveDeviceMode(2, "Pop"));
  const SimDevice::Report r = rig.LastRequest(0x72);
  // Byte 4 is the mode index plus one (2 → 3). The name fills bytes 5–24, padded with spaces to
  // 20, and byte 25 is zero.
  CHECK(r[4] == 3);
  CHECK(std::string(reinterpret_cast<const char*>(r.data() + 5), 20) == "Pop                 ");
  CHECK(r[25] == 0);
  // An empty name and index 16 are both refused.
  CHECK_FALSE(rig.ctl.SaveDeviceMode(2, ""));
  CHECK_FALSE(rig.ctl.SaveDeviceMode(16, "x"));

  rig.dev.Inspect([](SimProcessor& p) {
    strcpy(p.modeNames[15], "Last");
    return p.deviceMode = 7;
  });
  // Asking for a name loads all names with 8 0x66 reads.
  const char* name = rig.ctl.GetDeviceModeName(15);
  REQUIRE(name != nullptr);
  CHECK(std::string(name) == "Last");
  CHECK(std::string(rig.ctl.GetDeviceModeName(2)).substr(0, 3) == "Pop");
  CHECK(rig.ctl.GetDeviceMode() == 7);
  CHECK(rig.Requests(0x66).size() == 8);

  REQUIRE(rig.ctl.RecallDeviceMode(4));
  // Recall also sends the index plus one: 4 → 5.
  CHECK(rig.LastRequest(0x6E)[4] == 5);

  rig.dev.InjectFault(SimDevice::BadFlag, 10, 0x66);
  // With 0x66 replies faulted the load fails, and names are no longer given out.
  CHECK_FALSE(rig.ctl.LoadDeviceModeNames());
  CHECK(rig.ctl.GetDeviceModeName(15) == nullptr);
}

TEST_CASE("user mode and key lock write one system row") {
  ControllerRig rig;
  REQUIRE(rig.ctl.CheckAdminPassword(L"123456") == 0);
  REQUIRE(rig.ctl.SetUserMode(false));
  const SimDevice::Report r = rig.LastRequest(0x64);
  // The expected 0x64 request byte by byte; bytes 5–6 hold 0x66 and 0x05, and byte 8 is 0 for user
  // mode.
  const uint8_t want[] = {0x64, 0, 0, 0, 1, 0x66, 0x05, 0x01, 0x00, 0x00, 0};
  for (size_t i = 0; i < sizeof want; ++i) CHECK(r[i] == want[i]);
  // Switching to user mode also ends the login.
  CHECK_FALSE(rig.ctl.IsLoggedIn());
  CHECK_FALSE(rig.ctl.IsAdminMode());

  REQUIRE(rig.ctl.SetUserMode(true));
  // Admin mode differs only at byte 8, which is 0x80.
  CHECK(rig.LastRequest(0x64)[8] == 0x80);
  CHECK(rig.ctl.IsAdminMode());

  rig.dev.InjectFault(SimDevice::BadFlag, 5, 0x64);
  CHECK_FALSE(rig.ctl.SetKeyLock(true));
  CHECK_FALSE(rig.ctl.IsKeyLocked());  // unanswered: the image keeps the old value
  REQUIRE(rig.ctl.SetKeyLock(true));
  // The key lock writes the row with 0x67 in byte 5 instead of 0x66.
  CHECK(rig.LastRequest(0x64)[5] == 0x67);
  CHECK(rig.ctl.IsKeyLocked());
}

TEST_CASE("actions: S/PDIF and a channel EQ reset by link mode") {
  ControllerRig rig;
  CHECK(rig.ctl.ConnectSpdif());
  // For the 0x6C action, byte 4 is 7 to connect and 8 to disconnect.
  CHECK(rig.LastRequest(0x6C)[4] == 7);
  CHECK(rig.ctl.DisconnectSpdif());
  CHECK(rig.LastRequest(0x6C)[4] == 8);

  CDeviceController& c = rig.ctl;
  c.SetParam(ParamRow::MainEQInfo3gain, 300);
  c.SetParam(ParamRow::MainREQInfo10gain, 100);
  c.SetParam(ParamRow::Main_LinkAdjust, 1);
  REQUIRE(c.ResetChannelEq(CDeviceController::kMain));
  // With link-adjust 1, only the REQ band is reset, from 100 to 240.
  CHECK(GetParam(c.CurrentImage(), ParamRow::MainREQInfo10gain) == 240);
  CHECK(GetParam(c.CurrentImage(), ParamRow::MainEQInfo3gain) == 300);  // left side untouched
  const SimDevice::Report r = rig.LastRequest(0x6C);
  CHECK(r[4] == CDeviceController::kMain);
  // The request names the channel in byte 4 and side 1 in byte 5.
  CHECK(r[5] == 1);
  const EqCurveInfo* right = c.Curves().GetChannelCurve(CDeviceController::kMain, 1);
  REQUIRE(right != nullptr);
  CHECK(right->bands.size() > 0);
}

TEST_CASE("Wi-Fi: list, connection, state and settings block") {
  ControllerRig rig;
  // Returns 1 even for an empty list, after a single request.
  CHECK(rig.ctl.QueryWifiList() == 1);  // the first reply ends the list
  CHECK(rig.Requests(0x86).size() == 1);
  CHECK(std::string(rig.ctl.GetWifiListEntry(0)).empty());

  rig.dev.Inspect([](SimProcessor& p) {
    p.wifiList = {"home", "cafe"};
    p.wifiConnected = "home";
    return p.wifiState = 3;
  });
  CHECK(rig.ctl.QueryWifiList() == 1);
  CHECK(std::string(rig.ctl.GetWifiListEntry(1)) == "cafe");
  // With two networks listed, the last 0x86 request carries 2 in byte 4.
  CHECK(rig.LastRequest(0x86)[4] == 2);
  CHECK(std::string(rig.ctl.QueryWifiConnection()) == "home");
  CHECK(rig.ctl.QueryWifiState() == 3);

  rig.dev.InjectFault(SimDevice::BadFlag, 5, 0x86);
  // A faulted reply gives 0 and empties the list.
  CHECK(rig.ctl.QueryWifiList() == 0);
  CHECK(std::string(rig.ctl.GetWifiListEntry(0)).empty());

  WifiConfigBlock block{};
  block.bytes[0] = 1;
  block.bytes[1] = 2;
  memcpy(block.bytes + 2, "net", 3);
  block.bytes[59] = '9';
  CHECK(rig.ctl.SetWifiConfig(block) == 1);
  const SimDevice::Report r = rig.LastRequest(0x82);
  CHECK(r[4] == 0x21);
  // The block's bytes from index 2 on are sent three places later, so block byte 59 arrives as
  // byte 62. Byte 4 is 0x21 for this block.
  CHECK(memcmp(r.data() + 5, "net", 3) == 0);
  CHECK(r[62] == '9');
  rig.dev.InjectFault(SimDevice::BadFlag, 5, 0x82);
  // A faulted reply gives -1.
  CHECK(rig.ctl.SetWifiConfig(block) == -1);
}

TEST_CASE("device notifications are acknowledged with their check status") {
  ControllerRig rig;
  REQUIRE(rig.dev.SendNotification(false));
  REQUIRE(rig.dev.WaitReceived(1, 2000, 0x7F));
  // Byte 3 of the 0x7F acknowledgement is 3 for SendNotification(false) and 0xFF for
  // SendNotification(true).
  CHECK(rig.LastRequest(0x7F)[3] == 3);
  REQUIRE(rig.dev.SendNotification(true));
  REQUIRE(rig.dev.WaitReceived(2, 2000, 0x7F));
  CHECK(rig.LastRequest(0x7F)[3] == 0xFF);

  uint8_t other[64] = {0x61};
  // A report starting with 0x61 is answered with 0.
  CHECK(rig.ctl.OnRecvEncryptData(other) == 0);
}

TEST_CASE("commands send nothing without a session") {
  ControllerRig rig(false);
  CDeviceController& c = rig.ctl;
  CHECK_FALSE(c.ReadAllParams());
  CHECK_FALSE(c.SetUserMode(true));
  CHECK_FALSE(c.ConnectSpdif());
  CHECK(c.QueryActiveBank(0) == 0);
  CHECK(c.QueryWifiState() == 0);
  CHECK(c.QueryWifiConnection() == nullptr);
  CHECK(c.GetDeviceModeName(0) == nullptr);
  CHECK(c.ChangePassword(0, L"123456", L"111111") == 1);
  // Each command fails or returns empty, and the device receives no request at all.
  CHECK(rig.dev.Received().empty());
}

TEST_CASE("PumpMessages dispatches queued messages and posts a WM_QUIT again") {
  PostQuitMessage(5);
  // PumpMessages takes the queued WM_QUIT off and posts it again, so it is still found with exit
  // code 5.
  CDeviceController::PumpMessages();
  MSG msg;
  REQUIRE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  CHECK(msg.wParam == 5);
}

TEST_CASE("a read reply claiming more than was asked copies only what was asked") {
  ControllerRig rig;
  FillBank(rig.dev, 0, 1);
  // Each reply claims 255 bytes, yet the controller still copies only the 58 or 56 asked for per
  // block.
  rig.dev.Inspect([](SimProcessor& p) { return p.readLengthClaim = 255; });
  REQUIRE(rig.ctl.ReadAllParams());
  CHECK(rig.Requests(0x60).size() == 48);  // still 24 blocks per bank
  for (int i = 0; i < kParamReadSize; ++i) {
    if (rig.ctl.Bank0Image()[i] != Expected(1, i)) FAIL("byte " << i << " differs");
  }
  CHECK(rig.ctl.Bank0Image()[1390] == 0);
  // Bytes 1390 and 1401 lie past what was asked and stay zero.
  CHECK(rig.ctl.Bank0Image()[1401] == 0);

  // A reply claiming 0 bytes fails the read-all, and bank 0 keeps its old bytes although the
  // device's bank changed.
  rig.dev.Inspect([](SimProcessor& p) { return p.readLengthClaim = 0; });  // an empty block
  const uint8_t before = rig.ctl.Bank0Image()[5];
  FillBank(rig.dev, 0, 2);
  CHECK_FALSE(rig.ctl.ReadAllParams());
  CHECK(rig.ctl.Bank0Image()[5] == before);
}

TEST_CASE("read-all and imports rebuild the EQ curves from the new image") {
  // A negative g_eqAxisMinFreq is taken as an axis not yet built.
  if (g_eqAxisMinFreq < 0) InitEqFreqAxis(10.0);  // the EQ editor builds the axis in the program
  ControllerRig rig;
  rig.dev.Inspect([](SimProcessor& p) {
    memcpy(p.banks[0], DefaultParamImages::Sing(), SimProcessor::kBankSize);
    const int gain = g_ParamDesc[ParamRow::MusicEQInfo3gain].offset;
    p.banks[0][gain] = 360 & 0xFF;  // +12 dB
    // 360 is split little-endian over the gain row's two bytes.
    p.banks[0][gain + 1] = 360 >> 8;
    return 0;
  });
  // The same curve object is kept across the calls and rebuilt in place, so this one pointer shows
  // each new image.
  const EqCurveInfo* music = rig.ctl.Curves().GetChannelCurve(CDeviceController::kMusic, 0);
  REQUIRE(music != nullptr);
  CHECK(music->maxDb < 1.0);
  REQUIRE(rig.ctl.ReadAllParams());
  // After the read the boosted band lifts the curve above 6 dB, and the Sing upload brings it back
  // under 1 dB.
  CHECK(music->maxDb > 6.0);

  REQUIRE(rig.ctl.UploadImage(DefaultParamImages::Sing()));
  CHECK(music->maxDb < 1.0);
}

TEST_CASE("a device-mode upload stores the current image in its work mode's bank") {
  ControllerRig rig;
  CDeviceController& c = rig.ctl;
  c.SetParam(ParamRow::MainWorkMode, 1);
  c.SetParam(ParamRow::EchoDelay, 123);
  // With work mode 1 the current image goes to bank 1, while bank 0 keeps the default 250. Header
  // byte 7 is 16 for mode 15, byte 4 of 0x7E is 1, and mode 16 is refused.
  REQUIRE(c.UploadToDeviceMode(15));
  CHECK(GetParam(c.Bank1Image(), ParamRow::EchoDelay) == 123);
  CHECK(GetParam(c.Bank0Image(), ParamRow::EchoDelay) == 250);
  CHECK(rig.LastRequest(0x68)[7] == 16);
  CHECK(rig.LastRequest(0x7E)[4] == 1);
  CHECK_FALSE(c.UploadToDeviceMode(16));
}
