// The device trace: off unless the environment (or a tool) asks for it, and then by level.
#include <doctest/doctest.h>

#include <windows.h>

#include "ControllerRig.h"
#include "DebugOutputCapture.h"
#include "DeviceTraceLevel.h"
#include "HidDevice/DefaultParamImages.h"
#include "HidDevice/DeviceTrace.h"
#include "HidDevice/ParamDesc.h"
#include "HidDevice/ParamRows.h"

// Only a string made entirely of digits counts: 0 is off, 1 is events, and 2 or more is writes,
// with leading zeros allowed and huge numbers still writes. Null, empty, letters, a space or a
// sign give off.
TEST_CASE("the trace level a value of the variable asks for") {
  struct Case {
    const char* value;
    int level;
  };
  const Case cases[] = {{nullptr, DeviceTrace::kOff}, {"", DeviceTrace::kOff},
                        {"0", DeviceTrace::kOff},      {"1", DeviceTrace::kEvents},
                        {"2", DeviceTrace::kWrites},   {"9", DeviceTrace::kWrites},
                        {"0002", DeviceTrace::kWrites}, {"99999999999999", DeviceTrace::kWrites},
                        {"on", DeviceTrace::kOff},     {"1x", DeviceTrace::kOff},
                        {" 1", DeviceTrace::kOff},     {"-1", DeviceTrace::kOff}};
  for (const Case& c : cases) {
    CAPTURE(c.value);
    CHECK(DeviceTrace::Parse(c.value) == c.level);
  }
  // Read from the process's environment; unset is off.
  REQUIRE(SetEnvironmentVariableA(DeviceTrace::kVariable, "2"));
  CHECK(DeviceTrace::FromEnvironment() == DeviceTrace::kWrites);
  // A null value deletes the variable, so reading the environment falls back to off.
  REQUIRE(SetEnvironmentVariableA(DeviceTrace::kVariable, nullptr));
  CHECK(DeviceTrace::FromEnvironment() == DeviceTrace::kOff);
}

TEST_CASE("parameter writes, imports and dumps trace only at the level that asks for them") {
  ControllerRig rig;
  struct Case {
    int level;
    size_t writeLines;  // a parameter write
    // The writes level adds the write line; events and writes both trace the upload.
    size_t dumpLines;   // an image upload: its heading, then one line per row
  };
  const Case cases[] = {{DeviceTrace::kOff, 0, 0},
                        {DeviceTrace::kEvents, 0, 1 + kParamCount},
                        {DeviceTrace::kWrites, 1, 1 + kParamCount}};
  // Each pass writes a new volume, so no write is skipped as unchanged.
  uint16_t volume = 1;
  for (const Case& c : cases) {
    CAPTURE(c.level);
    DeviceTraceLevel trace(c.level);
    DebugOutputCapture out;
    rig.ctl.SetParam(ParamRow::Musicvolume, volume++);
    CHECK(out.Count("ORVK2: SetParam") == c.writeLines);
    out.Clear();
    CHECK(rig.ctl.UploadImage(DefaultParamImages::Disco()));
    CHECK(out.Count("ORVK2: ") == c.dumpLines);
    out.Clear();
    CDeviceController::DumpStartImage();
    // The start-image dump gives one line fewer than the upload: kParamCount lines when tracing is
    // on, none when off.
    CHECK(out.Count("ORVK2: ") == c.dumpLines - (c.dumpLines > 0 ? 1 : 0));
  }
}
