#include "HidDevice/DeviceTrace.h"

#include <windows.h>

#include <atomic>

namespace {

constexpr int kUnread = -1;
// Written from the UI thread and read from the receive thread too (a disconnection).
std::atomic<int> g_level{kUnread};

}  // namespace

int DeviceTrace::Parse(const char* value) {
  if (value == nullptr || value[0] == '\0') return kOff;
  int level = kOff;
  for (const char* c = value; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return kOff;
    level = level > kWrites ? level : level * 10 + (*c - '0');
  }
  return level > kWrites ? kWrites : level;
}

int DeviceTrace::FromEnvironment() {
  char value[16] = {};
  const DWORD length = GetEnvironmentVariableA(kVariable, value, sizeof value);
  // Unset (0), or longer than the buffer (the answer is the size it needs): off.
  if (length == 0 || length >= sizeof value) return kOff;
  return Parse(value);
}

int DeviceTrace::Current() {
  int level = g_level.load();
  if (level != kUnread) return level;
  level = FromEnvironment();
  int expected = kUnread;
  // A level set meanwhile wins over the environment's.
  return g_level.compare_exchange_strong(expected, level) ? level : expected;
}

void DeviceTrace::Set(int level) { g_level.store(level < kOff ? kOff : level); }

bool DeviceTrace::On(int level) { return Current() >= level; }

void DeviceTrace::Write(int level, const char* line) {
  if (On(level)) OutputDebugStringA(line);
}
