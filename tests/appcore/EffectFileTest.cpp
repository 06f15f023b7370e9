// Effect files: the format written, the checked read, and what a refused file leaves alone.
#include <doctest/doctest.h>

#include <cstring>
#include <string>
#include <vector>

#include "AcceptedImage.h"
#include "EffectFile.h"
#include "HidDevice/CDeviceController.h"
#include "HidDevice/DefaultParamImages.h"
#include "HidDevice/EqTables.h"
#include "HidDevice/ParamDesc.h"
#include "HidDevice/ParamRows.h"
#include "IndependentReading.h"

namespace {

// Fills a whole slot with the byte pattern i * 7 + seed (seed 3 gives byte 2 the value 17), then
// MakeAccepted brings every limited row within its limit over the transfer bytes and takes the
// x100 tops. That makes the image one the checked read accepts. Bytes past kParamTransferSize keep
// the raw pattern.
std::vector<uint8_t> Pattern(uint8_t seed) {
  std::vector<uint8_t> image(kParamSlotSize);
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 7 + seed);
  MakeAccepted(image.data(), kParamTransferSize);
  return image;
}

// The exact text an export must write: the section line, the data key, the hex digits of the
// transfer bytes with their byte sum as HexText joins them, and a CRLF. It serves both to check
// exports and to make files by hand for import.
std::string EffectText(const std::vector<uint8_t>& image) {
  return "[ORVConfig]\r\ndata=" + HexText(image.data(), kParamTransferSize,
                                          ByteSum(image.data(), kParamTransferSize)) + "\r\n";
}

// Widens each char on its own, which holds only for the plain ASCII case names used here as file
// names.
std::wstring W(const std::string& s) { return std::wstring(s.begin(), s.end()); }

}  // namespace

TEST_CASE("an exported effect is [ORVConfig] data of 2766 characters and reads back") {
  TestFolder folder;
  const std::vector<uint8_t> image = Pattern(3);
  const std::wstring path = folder.Sub(L"a.orv");
  REQUIRE(ExportEffectFile(path.c_str(), image.data()));
  const std::string text = ReadBytes(path);
  CHECK(text == EffectText(image));
  // The value starts after the five characters of "data=". find_first_not_of stops at the CR that
  // ends the hex run, so the difference counts the digits: 2764 for the 1382 transfer bytes plus
  // two for the sum.
  const size_t value = text.find("data=") + 5;
  CHECK(text.find_first_not_of("0123456789ABCDEF", value) - value == 2766);

  std::vector<uint8_t> back(kParamTransferSize, 0);
  REQUIRE(ReadEffectFile(path.c_str(), back.data()));
  CHECK(std::memcmp(back.data(), image.data(), kParamTransferSize) == 0);

  // A file made by hand in the documented form imports and exports to the same text.
  const std::vector<uint8_t> other = Pattern(200);
  const std::wstring made = folder.Write(L"made.orv", EffectText(other));
  REQUIRE(ReadEffectFile(made.c_str(), back.data()));
  CHECK(std::memcmp(back.data(), other.data(), kParamTransferSize) == 0);
  // Exporting the imported bytes gives the hand-made text byte for byte, so the written form
  // carries nothing beyond the section, the key and the value.
  const std::wstring again = folder.Sub(L"again.orv");
  REQUIRE(ExportEffectFile(again.c_str(), back.data()));
  CHECK(ReadBytes(again) == EffectText(other));

  // Exporting over an existing effect replaces its value.
  REQUIRE(ExportEffectFile(again.c_str(), image.data()));
  CHECK(ReadBytes(again) == EffectText(image));
}

TEST_CASE("export fails where the file cannot be written") {
  TestFolder folder;
  const std::vector<uint8_t> image = Pattern(1);
  // A path in a folder that does not exist, a null path, an empty path and a null image each make
  // the export fail.
  CHECK_FALSE(ExportEffectFile(folder.Sub(L"missing\\a.orv").c_str(), image.data()));
  CHECK_FALSE(ExportEffectFile(nullptr, image.data()));
  CHECK_FALSE(ExportEffectFile(L"", image.data()));
  CHECK_FALSE(ExportEffectFile(folder.Sub(L"a.orv").c_str(), nullptr));
  // The platform reads a file whole before it changes it: one that is no effect file it may
  // read is not written into, and stays as it was.
  const std::string large(kMaxEffectFileBytes + 1, ';');
  const std::wstring big = folder.Write(L"big.orv", large);
  CHECK_FALSE(ExportEffectFile(big.c_str(), image.data()));
  CHECK(ReadBytes(big) == large);
  // aux is a reserved device name on Windows even with an extension, and the next two lines try a
  // folder that carries an effect file's name.
  CHECK_FALSE(ExportEffectFile(folder.Sub(L"aux.orv").c_str(), image.data()));
  REQUIRE(folder.MakeFolder(L"folder.orv"));
  CHECK_FALSE(ExportEffectFile(folder.Sub(L"folder.orv").c_str(), image.data()));
}

TEST_CASE("an import keeps the current volumes and takes bytes 3 .. 1381 from the file") {
  TestFolder folder;
  std::vector<uint8_t> fileImage = Pattern(9);
  // Bytes 0 to 2 of the file differ from those the controller holds, so the checks show which
  // source each byte came from after the read and the upload.
  fileImage[0] = 11;
  fileImage[1] = 12;
  fileImage[2] = 13;
  const std::wstring path = folder.Write(L"e.orv", EffectText(fileImage));

  CDeviceController controller;
  uint8_t* current = controller.CurrentImage();
  current[0] = 50;
  current[1] = 60;
  current[2] = 70;
  std::vector<uint8_t> buffer(kParamSlotSize, 0);
  REQUIRE(ReadEffectFile(path.c_str(), buffer.data()));
  controller.UploadImage(buffer.data());  // not connected: the image is replaced all the same
  CHECK(current[0] == 50);
  CHECK(current[1] == 60);
  CHECK(current[2] == 70);
  // Everything from byte 3 to the end of the transfer bytes comes from the file.
  CHECK(std::memcmp(current + 3, fileImage.data() + 3, kParamTransferSize - 3) == 0);
}

TEST_CASE("a refused effect file leaves the buffer untouched") {
  TestFolder folder;
  const std::vector<uint8_t> image = Pattern(5);
  const std::string hex = HexText(image.data(), kParamTransferSize, ByteSum(image.data(), kParamTransferSize));
  std::string lower = hex;
  // Whatever digit 10 was, it becomes a lower-case hex letter, 'b' if it was 'A' and 'a'
  // otherwise, so the case is always a lower-case digit.
  lower[10] = static_cast<char>(lower[10] == 'A' ? 'b' : 'a');
  std::string badSum = hex;
  // Index 2765 is the last digit of the two-digit sum, so flipping it between '0' and '1' breaks
  // only the checksum.
  badSum[2765] = badSum[2765] == '0' ? '1' : '0';
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"no section", "data=" + hex + "\r\n"},
      {"other section", "[Other]\r\ndata=" + hex + "\r\n"},
      {"no key", "[ORVConfig]\r\nvalue=" + hex + "\r\n"},
      {"empty value", "[ORVConfig]\r\ndata=\r\n"},
      {"one digit short", "[ORVConfig]\r\ndata=" + hex.substr(1) + "\r\n"},
      {"one byte short", "[ORVConfig]\r\ndata=" + hex.substr(2) + "\r\n"},
      {"one digit more", "[ORVConfig]\r\ndata=" + hex + "0\r\n"},
      {"one byte more", "[ORVConfig]\r\ndata=" + hex + "00\r\n"},
      {"far too long", "[ORVConfig]\r\ndata=" + hex + hex + "\r\n"},
      {"lower-case digit", "[ORVConfig]\r\ndata=" + lower + "\r\n"},
      {"wrong sum", "[ORVConfig]\r\ndata=" + badSum + "\r\n"},
      {"quoted", "[ORVConfig]\r\ndata=\"" + hex + "\"\r\n"},
      {"quoted without its last byte", "[ORVConfig]\r\ndata=\"" + hex.substr(0, 2764) + "\"\r\n"},
      {"space inside", "[ORVConfig]\r\ndata=" + hex.substr(0, 100) + " " + hex.substr(101) + "\r\n"},
      {"empty file", ""},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    // Each case gets its own file named after it, and the 0xEE fill must survive every refusal.
    const std::wstring path = folder.Write(W(c.what) + L".orv", c.text);
    std::vector<uint8_t> out(kParamTransferSize, 0xEE);
    CHECK_FALSE(ReadEffectFile(path.c_str(), out.data()));
    CHECK(out == std::vector<uint8_t>(kParamTransferSize, 0xEE));
  }
  std::vector<uint8_t> out(kParamTransferSize, 0xEE);
  // A file that is not there and a null path are refused without touching the buffer either.
  CHECK_FALSE(ReadEffectFile(folder.Sub(L"absent.orv").c_str(), out.data()));
  CHECK_FALSE(ReadEffectFile(nullptr, out.data()));
  CHECK(out == std::vector<uint8_t>(kParamTransferSize, 0xEE));
}

TEST_CASE("the effect dialogs' filter and default extension") {
  const std::wstring filter = EffectFileFilter(L"ORV effect file");
  // The filter holds embedded NULs, so the expected string is built with an explicit length of 31.
  // That is 22 characters of description and pattern, a NUL, the six of "*.orv;" and the two
  // closing NULs. A plain wide literal would stop at the first NUL.
  CHECK(filter == std::wstring(L"ORV effect file(*.orv)\0*.orv;\0\0", 31));
  CHECK(std::wstring(kEffectFileExtension) == L"orv");
}

TEST_CASE("only an ordinary effect file of at most 64 KiB is read at all") {
  TestFolder folder;
  const std::vector<uint8_t> image = Pattern(9);
  const std::string text = EffectText(image);
  // Comment lines after the effect make a file of any size that would otherwise import.
  auto padded = [&](size_t size) {
    // Adds a comment line of x's so the total comes to exactly size: the text, one ';', size -
    // text.size() - 3 x's and the two characters of CRLF.
    return text + ";" + std::string(size - text.size() - 3, 'x') + "\r\n";
  };
  REQUIRE(folder.MakeFolder(L"folder.orv"));
  const struct {
    const char* what;
    std::wstring path;
    bool read;
  } cases[] = {
      {"64 KiB", folder.Write(L"limit.orv", padded(kMaxEffectFileBytes)), true},
      {"a byte more", folder.Write(L"over.orv", padded(kMaxEffectFileBytes + 1)), false},
      {"a folder", folder.Sub(L"folder.orv"), false},
      {"a device", L"NUL", false},
      {"a device name in a folder", folder.Sub(L"com1.orv"), false},
      {"the device namespace", L"\\\\.\\NUL", false},
      {"no such file", folder.Sub(L"missing.orv"), false},
  };
  for (const auto& c : cases) {
    CAPTURE(c.what);
    std::vector<uint8_t> out(kParamTransferSize, 0xEE);
    CHECK(ReadEffectFile(c.path.c_str(), out.data()) == c.read);
    const std::vector<uint8_t> effect(image.begin(), image.begin() + kParamTransferSize);
    // The output equals the effect's transfer bytes exactly when the file is read, and otherwise
    // keeps its 0xEE fill.
    CHECK((out == effect) == c.read);
  }
}

namespace {

// Hand-edited values with their checksum made right, as a user's hostile files would be: each
// one on top of the program's own sing image.
struct WildValue {
  const char* what;
  int row;
  uint16_t value;
};
// Each value lies just past what the program accepts, and the reported states below hold the
// accepted neighbours. The pairs are 101 against 100 for MicLPF_Q and SubEQInfo2Q2, 144 against
// 143 for MusicR_HPF_FREQ, 88 against 87 for MusicL_Exp_LU, and 480 against 360 for
// SCSUREQInfo6gain.
const WildValue kWildValues[] = {
    {"band gain of 6019.9 dB", ParamRow::MusicEQInfo3gain, 60439},
    {"band gain of +24 dB", ParamRow::SCSUREQInfo6gain, 480},
    {"filter Q past the Q table", ParamRow::MicLPF_Q, 101},
    {"filter frequency past the channel filters' end", ParamRow::MusicR_HPF_FREQ, 144},
    {"filter range past x100", ParamRow::SubHPF + 2, 3},
    {"band frequency past the table", ParamRow::EchoEQInfo0freq, 362},
    {"shelf Q past the Q table", ParamRow::SubEQInfo2Q2, 101},
    {"reverb time past its table", ParamRow::ReverbTime, 81},
    {"echo repeat 255 %", ParamRow::EchoRepeat, 255},
    {"main mix of 32767 %", ParamRow::Main_MU, 0x7FFF},
    {"main delay of 6553.5 ms", ParamRow::MainDelay_L, 0xFFFF},
    {"threshold past its slider", ParamRow::MusicL_Exp_LU, 88},
};

// Copies kParamImageSize bytes of the shipped sing image and sets one row. EffectText recomputes
// the sum, so only the value itself can cause a refusal.
std::vector<uint8_t> SingWith(int row, uint16_t value) {
  std::vector<uint8_t> image(DefaultParamImages::Sing(),
                             DefaultParamImages::Sing() + kParamImageSize);
  SetImageParam(image.data(), row, value);
  return image;
}

}  // namespace

TEST_CASE("a processor's own state within the doors' rules exports and imports again") {
  TestFolder folder;
  // The shipped sing image with one row as a processor may report it.
  const WildValue reported[] = {
      {"input port 5", ParamRow::SysMusicInPort_Gain, 5},
      {"band type 4", ParamRow::MusicEQInfo0mode, 4},
      {"attack 16", ParamRow::MusicL_Exp_AT, 16},
      {"expander release with bit 7", ParamRow::Mic_Exp_RT, 0x83},
      {"ratio 255", ParamRow::SCSURRatio, 255},
      {"mute switch 2", ParamRow::MainMute_R, 2},
      {"link mode 3", ParamRow::Sur_LinkAdjust, 3},
      {"work mode 0x85", ParamRow::MainWorkMode, 0x85},
      {"filter type past the last item", ParamRow::MicHPF_Type, 5},
      {"band select past the page's bands", ParamRow::Music_Select, 0x80 | 11},
      // At the controls' ends; indices past the controls, within the tables the pages read
      // them through.
      {"muted mix of 100 %", ParamRow::SCSUR_MI, 0x8000 | 100},
      {"threshold at its slider's top", ParamRow::MusicL_Exp_LU, 87},
      {"filter Q past its slider", ParamRow::MicLPF_Q, 100},
      {"filter frequency at the channel filters' end", ParamRow::MusicR_HPF_FREQ, 143},
      {"shelf Q past its spin", ParamRow::SubEQInfo2Q2, 100},
      {"band gain +12 dB", ParamRow::SCSUREQInfo6gain, 360},
      // The import keeps the program's own master volumes.
      {"music volume 90", ParamRow::Musicvolume, 90},
      {"effect volume 71", ParamRow::Effectvolume, 71},
  };
  for (const WildValue& state : reported) {
    const std::string what = state.what;
    CAPTURE(what);
    const std::vector<uint8_t> image = SingWith(state.row, state.value);
    const std::wstring path = folder.Sub(W(state.what) + L".orv");
    // Each reported state must export and read back with every transfer byte equal.
    REQUIRE(ExportEffectFile(path.c_str(), image.data()));
    std::vector<uint8_t> out(kParamTransferSize, 0xEE);
    CHECK(ReadEffectFile(path.c_str(), out.data()));
    CHECK(std::memcmp(out.data(), image.data(), kParamTransferSize) == 0);
  }
}

TEST_CASE("effect files with a value no control sets or past a table's end are refused; the "
          "program's own import") {
  TestFolder folder;
  for (const WildValue& wild : kWildValues) {
    CAPTURE(wild.what);
    const std::wstring path =
        folder.Write(W(wild.what) + L".orv", EffectText(SingWith(wild.row, wild.value)));
    std::vector<uint8_t> out(kParamTransferSize, 0xEE);
    // The sum is right, so only the row's value can refuse the file, and the buffer must keep its
    // fill.
    CHECK_FALSE(ReadEffectFile(path.c_str(), out.data()));
    CHECK(out == std::vector<uint8_t>(kParamTransferSize, 0xEE));
  }
  // Every default image, and what the controller holds after its controls' own writes at their
  // ends, exported and imported again.
  CDeviceController controller;
  // Writes at the controls' ends: bit 15 set with a mix of 100, a band gain of 360 (the +12 dB
  // top), and the last reverb low-pass index.
  controller.SetParam(ParamRow::Main_MU, 0x8000 | 100);
  controller.SetParam(ParamRow::MicEQInfo19gain, 360);
  controller.SetParam(ParamRow::ReverbLPF_FREQ, kEffectLpfCount - 1);
  for (const uint8_t* image :
       {DefaultParamImages::Sing(), DefaultParamImages::Disco(),
        static_cast<const uint8_t*>(controller.CurrentImage())}) {
    const std::wstring path = folder.Sub(L"own.orv");
    REQUIRE(ExportEffectFile(path.c_str(), image));
    std::vector<uint8_t> out(kParamTransferSize, 0);
    CHECK(ReadEffectFile(path.c_str(), out.data()));
    CHECK(std::memcmp(out.data(), image, kParamTransferSize) == 0);
  }
}
