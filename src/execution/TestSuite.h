// A test suite: the cases every graded program runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "execution/TestCase.h"

namespace korvel {

struct TestSuite {
  static constexpr std::uint64_t kDefaultMaxSteps = 1000000;

  std::string name;  // UTF-8
  std::uint64_t maxSteps = kDefaultMaxSteps;  // each case's limit unless it sets its own
  std::vector<TestCase> cases;
  // What the seeds of the randomized cases' runs are drawn from
  // (RandomStart::RunSeed): the same base gives the same report.
  std::uint64_t seed = 0;

  bool Randomizes() const {
    for (const TestCase& testCase : cases)
      if (testCase.randomize) return true;
    return false;
  }

  std::uint64_t MaxScore() const {
    std::uint64_t total = 0;
    for (const TestCase& testCase : cases) total += testCase.points;
    return total;
  }
};

}  // namespace korvel
