// The device trace at a level while an instance lives, for the tests that read what it writes
// (it is off unless a developer asks for it).
#pragma once
#include "HidDevice/DeviceTrace.h"

class DeviceTraceLevel {
 public:
  explicit DeviceTraceLevel(int level) : old_(DeviceTrace::Current()) { DeviceTrace::Set(level); }
  ~DeviceTraceLevel() { DeviceTrace::Set(old_); }
  DeviceTraceLevel(const DeviceTraceLevel&) = delete;
  DeviceTraceLevel& operator=(const DeviceTraceLevel&) = delete;

 private:
  int old_;
};
