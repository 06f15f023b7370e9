/*
 * Counts how often a walk took each named kind of step, then reports the totals and the kinds
 * never taken. The indices given to Took and Count index the kinds list.
 */
#include "StepTally.h"

#include <doctest/doctest.h>

#include <cstdio>
#include <utility>

StepTally::StepTally(std::string walk, std::vector<std::string> kinds)
    : walk_(std::move(walk)), kinds_(std::move(kinds)), counts_(kinds_.size(), 0) {}

void StepTally::Took(int kind) {
  REQUIRE(kind >= 0);
  REQUIRE(static_cast<size_t>(kind) < counts_.size());
  ++counts_[static_cast<size_t>(kind)];
}

// Unlike Took, this does not fail on an index out of range; such an index reads as 0.
int StepTally::Count(int kind) const {
  return kind >= 0 && static_cast<size_t>(kind) < counts_.size()
             ? counts_[static_cast<size_t>(kind)]
             : 0;
}

void StepTally::Print() const {
  int total = 0;
  for (int count : counts_) total += count;
  std::string line;
  for (size_t i = 0; i < kinds_.size(); ++i) {
    line += (i == 0 ? "" : ", ") + kinds_[i] + " " + std::to_string(counts_[i]);
  }
  std::printf("%s: %d steps taken: %s\n", walk_.c_str(), total, line.c_str());
  std::fflush(stdout);
}

std::string StepTally::Untaken() const {
  std::string names;
  for (size_t i = 0; i < kinds_.size(); ++i) {
    // Example: kinds {"a", "b", "c"} with counts {3, 0, 0} give "b, c".
    if (counts_[i] == 0) names += (names.empty() ? "" : ", ") + kinds_[i];
  }
  return names;
}
