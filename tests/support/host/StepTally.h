// How often a walk took each kind of step, over every seed of a run: printed at the end of the
// run, and the kinds never taken named, so that a walk whose weights or preconditions leave a
// kind out is seen to, rather than passing blind to it.
//
//   StepTally tally("repaint walk", {"text set", "shown or hidden", ...});
//   tally.Took(kTextSet);
//   tally.Print();                            // "repaint walk: steps taken: text set 37, ..."
//   CHECK_MESSAGE(tally.Untaken().empty(), ...);
#pragma once
#include <string>
#include <vector>

class StepTally {
 public:
  StepTally(std::string walk, std::vector<std::string> kinds);

  // A step of the kind (an index into the names) was taken.
  void Took(int kind);
  int Count(int kind) const;
  // "<walk>: <n> steps taken: <kind> <count>, ..." on standard output.
  void Print() const;
  // The names of the kinds never taken, joined with ", "; empty when every kind was.
  std::string Untaken() const;

 private:
  std::string walk_;
  std::vector<std::string> kinds_;
  std::vector<int> counts_;
};
