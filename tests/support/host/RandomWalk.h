// The choices of a seeded random walk. A walk runs on a fixed list of seeds of its own (the
// same answer on every run); TEVARO_SEEDS (a list: "5,17,1003") or TEVARO_SEED runs the seeds
// given instead, which repeats a failed walk or explores fresh ones (scripts/walk.sh).
//
//   for (uint32_t seed : RandomWalk::SeedsOfRun(kSeeds).seeds) {
//     RandomWalk walk("repaint walk", seed);               // prints the seed
//     switch (walk.Weighted({4, 1, 2})) { ... }            // 0, 1 or 2, weighted 4:1:2
//     const int x = walk.Between(0, 99);
//     FAIL_CHECK("step 7 (seed " << walk.Seed() << ")");
//     RandomWalk::Report("repaint walk", seed, failures);  // one line per seed
//   }
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

class RandomWalk {
 public:
  struct Seeds {
    std::vector<uint32_t> seeds;
    bool fixed = true;  // the walk's own list, not seeds given through the environment
  };
  // The seeds given through the environment, else the fixed list.
  static Seeds SeedsOfRun(const std::vector<uint32_t>& fixed);
  // A list of seeds from text: numbers separated by commas, blanks or semicolons (decimal, or
  // hexadecimal after 0x); false on anything else.
  static bool ParseSeeds(const std::string& text, std::vector<uint32_t>* seeds);
  // The line a walk ends each seed with, which scripts/walk.sh reads:
  // "<name>: seed <n> passed" or "<name>: seed <n> FAILED (<k> mismatches)" (a line that ends
  // in CR LF, as the C library writes it).
  static void Report(const char* name, uint32_t seed, int mismatches);

  // Prints the walk's name and seed; a null name prints nothing (a scenario that draws a few
  // choices but walks no seed of its own).
  RandomWalk(const char* name, uint32_t seed);

  uint32_t Seed() const { return seed_; }
  // 0 .. n-1 (0 for n <= 0).
  int Below(int n);
  // lo .. hi inclusive.
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  bool OneIn(int n) { return Below(n) == 0; }
  // An index into the weights, each as likely as its weight.
  int Weighted(std::initializer_list<int> weights) {
    return Weighted(weights.begin(), weights.size());
  }
  template <size_t N>
  int Weighted(const int (&weights)[N]) {
    return Weighted(weights, N);
  }
  int Weighted(const int* weights, size_t count);
  template <class T>
  const T& Pick(const std::vector<T>& values) {
    return values[static_cast<size_t>(Below(static_cast<int>(values.size())))];
  }

 private:
  uint32_t seed_;
  std::mt19937 rng_;
};
