#include "RandomWalk.h"

#include <doctest/doctest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

uint32_t SeedOfRun() {
  char text[32] = {};
  const DWORD n = GetEnvironmentVariableA("TEVARO_SEED", text, sizeof text);
  if (n > 0 && n < sizeof text) return static_cast<uint32_t>(std::strtoul(text, nullptr, 0));
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<uint32_t>(now.QuadPart ^ (now.QuadPart >> 32) ^ GetCurrentProcessId());
}

}  // namespace

RandomWalk::RandomWalk(const char* name) : seed_(SeedOfRun()), rng_(seed_) {
  MESSAGE(std::string(name) << ": seed " << seed_ << " (TEVARO_SEED=" << seed_
                            << " repeats this walk)");
}

int RandomWalk::Below(int n) {
  if (n <= 0) return 0;
  return static_cast<int>(rng_() % static_cast<uint32_t>(n));
}

int RandomWalk::Weighted(std::initializer_list<int> weights) {
  int total = 0;
  for (int w : weights) total += w;
  int pick = Below(total);
  int index = 0;
  for (int w : weights) {
    if (pick < w) return index;
    pick -= w;
    ++index;
  }
  return 0;
}
