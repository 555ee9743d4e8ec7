// What grading a program against a test suite found: per case whether it
// passed, how its run ended and what differed from the expectations.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "assembler/ParserError.h"

namespace korvel {

// One expectation the machine did not meet. Texts are UTF-8, e.g. what "A",
// expected "5A", actual "00".
struct Mismatch {
  std::string what;
  std::string expected;
  std::string actual;
};

struct CaseResult {
  // A case's run ends with one of StopReasonName's words, or with this one
  // when the program's CPU time ran out.
  static constexpr const char* kTimeout = "timeout";
  // The stop of a case that never ran (its program did not assemble).
  static constexpr const char* kNotRun = "none";

  std::string name;
  std::uint32_t points = 0;  // the case's weight
  bool hidden = false;       // its expectations and mismatches are for the teacher only
  bool passed = false;
  // A randomized case: the seed of the run reported (the first that failed,
  // or the last when all passed), for korvel-cli run --random-start.
  std::optional<std::uint64_t> seed;
  std::string stop;
  std::uint64_t steps = 0;
  std::vector<Mismatch> mismatches;
};

struct SourceResult {
  bool assembled = false;
  std::vector<ParserError> errors;  // when not assembled; messages in Windows-1254
  std::uint64_t moreErrors = 0;     // errors beyond those listed, counted only
  std::vector<CaseResult> cases;    // every case of the suite, in its order
  std::uint64_t score = 0;          // points of the passed cases
  std::uint64_t maxScore = 0;

  std::size_t PassedCount() const {
    std::size_t passed = 0;
    for (const CaseResult& result : cases) passed += result.passed ? 1 : 0;
    return passed;
  }
  bool Passed() const { return assembled && PassedCount() == cases.size(); }
};

}  // namespace korvel
