/*
 * Seeded random choices for test walks. SeedsOfRun takes the seeds from the environment, else from
 * the walk's own list, and ParseSeeds turns text into seeds. Each RandomWalk draws from a Mersenne
 * Twister seeded once in its constructor, and Report prints the line that ends each seed.
 */
#include "RandomWalk.h"

#include <doctest/doctest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

// An environment variable's text; empty when it is not set.
std::string Variable(const char* name) {
  char text[4096] = {};
  // A value too long for the buffer makes GetEnvironmentVariableA return the size it needs (n >=
  // 4096), and that is treated the same as an unset variable.
  const DWORD n = GetEnvironmentVariableA(name, text, sizeof text);
  return n > 0 && n < sizeof text ? std::string(text, n) : std::string();
}

}  // namespace

RandomWalk::Seeds RandomWalk::SeedsOfRun(const std::vector<uint32_t>& fixed) {
  // TEVARO_SEEDS is read first, so it wins when both are set; text that does not parse ends the
  // test case through REQUIRE.
  for (const char* name : {"TEVARO_SEEDS", "TEVARO_SEED"}) {
    const std::string text = Variable(name);
    if (text.empty()) continue;
    Seeds given;
    given.fixed = false;
    REQUIRE_MESSAGE(ParseSeeds(text, &given.seeds),
                    name << "='" << text << "' is no list of seeds");
    return given;
  }
  Seeds own;
  own.seeds = fixed;
  return own;
}

bool RandomWalk::ParseSeeds(const std::string& text, std::vector<uint32_t>* seeds) {
  seeds->clear();
  const char* at = text.c_str();
  while (*at != '\0') {
    if (*at == ',' || *at == ';' || *at == ' ' || *at == '\t' || *at == '\n' || *at == '\r') {
      ++at;
      continue;
    }
    if (*at < '0' || *at > '9') return false;
    // strtoull in base 16 accepts the 0x prefix itself, and a sign never gets here because only a
    // digit may start a number. Example: "5, 0x11" gives {5, 17}.
    const bool hex = at[0] == '0' && (at[1] == 'x' || at[1] == 'X');
    char* end = nullptr;
    const unsigned long long value = std::strtoull(at, &end, hex ? 16 : 10);
    if (end == at || value > 0xFFFFFFFFull) return false;
    seeds->push_back(static_cast<uint32_t>(value));
    at = end;
  }
  return !seeds->empty();
}

void RandomWalk::Report(const char* name, uint32_t seed, int mismatches) {
  if (mismatches == 0) {
    std::printf("%s: seed %u passed\n", name, seed);
  } else {
    std::printf("%s: seed %u FAILED (%d mismatch%s)\n", name, seed, mismatches,
                mismatches == 1 ? "" : "es");
  }
  std::fflush(stdout);
}

// seed_ is declared before rng_, so it is already set when the generator is seeded from it.
RandomWalk::RandomWalk(const char* name, uint32_t seed) : seed_(seed), rng_(seed_) {
  if (name == nullptr) return;
  std::printf("%s: seed %u (TEVARO_SEED=%u repeats this walk)\n", name, seed_, seed_);
  std::fflush(stdout);
}

int RandomWalk::Below(int n) {
  if (n <= 0) return 0;
  return static_cast<int>(rng_() % static_cast<uint32_t>(n));
}

int RandomWalk::Weighted(const int* weights, size_t count) {
  int total = 0;
  for (size_t i = 0; i < count; ++i) total += weights[i];
  // Example: weights {4, 1, 2} total 7; a pick of 5 passes 4 (1 left), then 1 (0 left), and lands
  // on index 2. When every weight is 0, index 0 comes back.
  int pick = Below(total);
  for (size_t i = 0; i < count; ++i) {
    if (pick < weights[i]) return static_cast<int>(i);
    pick -= weights[i];
  }
  return 0;
}
