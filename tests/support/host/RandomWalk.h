// The choices of a seeded random walk: the seed is TEVARO_SEED when set (a failed run is
// repeated with it), else taken from the clock, and printed with the walk's name.
//
//   RandomWalk walk("repaint walk");
//   switch (walk.Weighted({4, 1, 2})) { ... }        // 0, 1 or 2, weighted 4:1:2
//   const int x = walk.Between(0, 99);
//   FAIL_CHECK("step 7 (seed " << walk.Seed() << ")");
#pragma once
#include <cstdint>
#include <initializer_list>
#include <random>
#include <vector>

class RandomWalk {
 public:
  explicit RandomWalk(const char* name);

  uint32_t Seed() const { return seed_; }
  // 0 .. n-1 (0 for n <= 0).
  int Below(int n);
  // lo .. hi inclusive.
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  bool OneIn(int n) { return Below(n) == 0; }
  // An index into the weights, each as likely as its weight.
  int Weighted(std::initializer_list<int> weights);
  template <class T>
  const T& Pick(const std::vector<T>& values) {
    return values[static_cast<size_t>(Below(static_cast<int>(values.size())))];
  }

 private:
  uint32_t seed_;
  std::mt19937 rng_;
};
