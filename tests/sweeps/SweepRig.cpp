/*
 * Drives the damaged-input sweeps. Seed fixes one seed for the process, CaseRng derives a separate
 * generator for each case from that seed, and Mutate damages a copy of the input with that
 * generator. Run feeds each truncation and then each mutation to the check, telling a Watchdog
 * which case is current before each one. The watchdog's thread polls that record and ends the
 * process when a case runs past the limit. Run's Result counts cases and failures and keeps the
 * first failing description.
 */
#include "SweepRig.h"

#include <cstdio>
#include <cstdlib>

namespace sweep {

// Computed once and cached in a function-local static. When the variable is unset, or its value
// does not fit the 32-character buffer, GetEnvironmentVariableA returns 0 or the needed size, and
// kFixedSeed is used. Base 0 in strtoul accepts decimal, hex with 0x, or octal with a leading 0.
uint32_t Seed() {
  static const uint32_t seed = [] {
    char value[32];
    const DWORD n = GetEnvironmentVariableA("TEVARO_SWEEP_SEED", value, sizeof(value));
    if (n > 0 && n < sizeof(value)) return static_cast<uint32_t>(strtoul(value, nullptr, 0));
    return kFixedSeed;
  }();
  return seed;
}

// The case number is fed as its low and high 32 bits, so every 64-bit number gives its own
// sequence. Case 2^32 differs from case 0 only in the high word.
std::mt19937 CaseRng(uint32_t seed, uint64_t caseNumber) {
  std::seed_seq seq{seed, static_cast<uint32_t>(caseNumber),
                    static_cast<uint32_t>(caseNumber >> 32)};
  return std::mt19937(seq);
}

std::string Mutate(const std::string& input, std::mt19937& rng) {
  std::string out = input;
  // An empty input is returned unchanged, since pick(0) would take a remainder by zero.
  if (out.empty()) return out;
  auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
  // Between 1 and 4 damages per case, each at an independently drawn offset.
  const int damages = 1 + static_cast<int>(rng() % 4);
  for (int d = 0; d < damages; ++d) {
    const size_t at = pick(out.size());
    // Cases 0 and 1 each take a quarter of the draws. Values 2 and 3 both go to the default
    // branch, so half of all damages are field writes.
    switch (rng() % 4) {
      case 0:
        out[at] = static_cast<char>(out[at] ^ (1 << (rng() % 8)));
        break;
      case 1:
        out[at] = static_cast<char>(rng() & 0xFF);
        break;
      default: {
        // Besides fixed boundaries, the choices include the input's size, that size minus one and
        // the damage offset itself, so length and offset fields can point exactly at or just past
        // the end.
        const uint32_t edges[] = {0u,
                                  1u,
                                  0x7Fu,
                                  0x80u,
                                  0xFFu,
                                  0x7FFFu,
                                  0xFFFFu,
                                  0x7FFFFFFFu,
                                  0xFFFFFFFFu,
                                  static_cast<uint32_t>(input.size()),
                                  static_cast<uint32_t>(input.size() - 1),
                                  static_cast<uint32_t>(at)};
        const uint32_t v = edges[pick(sizeof(edges) / sizeof(edges[0]))];
        const int width = (rng() % 2) ? 4 : 2;
        const bool bigEndian = (rng() % 2) != 0;
        // A field that would run past the end is cut short, so the length never changes: at = size
        // - 1 with width 4 writes one byte.
        for (int i = 0; i < width && at + i < out.size(); ++i) {
          // With v = 0x01020304 and width 4, big-endian writes 01 02 03 04 and little-endian
          // writes 04 03 02 01. Width 2 writes only the low 16 bits, 03 04 or 04 03.
          const int shift = 8 * (bigEndian ? width - 1 - i : i);
          out[at + i] = static_cast<char>((v >> shift) & 0xFF);
        }
        break;
      }
    }
  }
  return out;
}

// lock_ and stop_ are set up before the thread is created because Watch uses both at once. With
// startedAt_ still 0, the watcher reports nothing until the first Enter.
Watchdog::Watchdog(const char* sweepName, DWORD limitMs) : name_(sweepName), limitMs_(limitMs) {
  InitializeCriticalSection(&lock_);
  stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  thread_ = CreateThread(nullptr, 0, Watch, this, 0, nullptr);
}

// Signals the thread and waits for it to end before closing the event and deleting the lock it
// uses.
Watchdog::~Watchdog() {
  SetEvent(stop_);
  if (thread_ != nullptr) {
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
  }
  CloseHandle(stop_);
  DeleteCriticalSection(&lock_);
}

// Sets the name and the start time together under the lock, so the watcher never pairs one case's
// name with another's clock.
void Watchdog::Enter(const std::string& what) {
  EnterCriticalSection(&lock_);
  current_ = what;
  startedAt_ = GetTickCount();
  LeaveCriticalSection(&lock_);
}

DWORD WINAPI Watchdog::Watch(void* self) {
  auto* dog = static_cast<Watchdog*>(self);
  // Polls every 250 ms until stop_ is set. The unsigned subtraction of tick counts still gives the
  // elapsed time when GetTickCount wraps around.
  while (WaitForSingleObject(dog->stop_, 250) == WAIT_TIMEOUT) {
    EnterCriticalSection(&dog->lock_);
    const bool hung = dog->startedAt_ != 0 && GetTickCount() - dog->startedAt_ > dog->limitMs_;
    const std::string what = dog->current_;
    LeaveCriticalSection(&dog->lock_);
    if (hung) {
      fprintf(stdout, "sweep %s: HUNG in %s (seed %u) for more than %lu ms\n", dog->name_,
              what.c_str(), Seed(), static_cast<unsigned long>(dog->limitMs_));
      fflush(stdout);
      // Ends the process with code 3, since the hung case still holds the main thread and cannot
      // be unwound.
      TerminateProcess(GetCurrentProcess(), 3);
    }
  }
  return 0;
}

Result Run(const char* sweepName, const std::string& input, int mutations, const Check& check,
           const Repair& repair) {
  const uint32_t seed = Seed();
  Watchdog dog(sweepName);
  Result result;
  const DWORD start = GetTickCount();
  // Counts every case but keeps the description of the first failure only.
  auto one = [&](const std::string& bytes, bool truncated, const std::string& what) {
    dog.Enter(what);
    ++result.cases;
    if (!check(bytes, truncated)) {
      if (result.failures++ == 0) result.firstFailure = what;
    }
  };
  // Plain sweeps run every truncation, from length 0 up to size - 1; a repaired sweep runs
  // mutations alone.
  const size_t cuts = repair ? 0 : input.size();
  for (size_t cut = 0; cut < cuts; ++cut)
    one(input.substr(0, cut), true, "cut at " + std::to_string(cut));
  // Repaired mutations draw from case numbers of their own.
  const uint64_t first = repair ? (1ull << 32) : 0;
  const char* kind = repair ? "repaired mutation " : "mutation ";
  for (int i = 0; i < mutations; ++i) {
    // Each case reseeds from the run seed and its own number, so one failing case can be
    // reproduced without replaying those before it.
    std::mt19937 rng = CaseRng(seed, first + static_cast<uint64_t>(i));
    std::string bytes = Mutate(input, rng);
    if (repair) bytes = repair(bytes);
    one(bytes, false, kind + std::to_string(i));
  }
  // Restarts the clock under an empty name, so the time spent on the closing work is not charged
  // to the last case.
  dog.Enter("");
  // Elapsed time is the tick difference in milliseconds divided by 1000.
  fprintf(stdout, "sweep %s: seed %u, %zu truncations, %d %smutations, %.1f s, %llu failing\n",
          sweepName, seed, cuts, mutations, repair ? "repaired " : "",
          (GetTickCount() - start) / 1000.0, static_cast<unsigned long long>(result.failures));
  fflush(stdout);
  return result;
}

}  // namespace sweep
