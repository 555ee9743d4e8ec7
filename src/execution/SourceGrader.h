// Grades programs against one test suite: each program is assembled once and
// every case runs on a fresh copy of it. A grader keeps two machines and
// reuses them, so grading any number of programs one after another needs
// no more memory than grading one; parallel grading gives each thread a
// grader of its own.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "execution/AssembledProgram.h"
#include "execution/CpuBudget.h"
#include "execution/GradeResult.h"
#include "execution/TestSuite.h"
#include "machine/MemoryCollection.h"

namespace korvel {

class SourceGrader {
 public:
  static constexpr std::chrono::seconds kDefaultCpuLimit{10};
  // Assembler errors listed per program; the rest are counted.
  static constexpr std::size_t kErrorLimit = 100;
  // The error of a program whose assembly ran out of CPU time (or was stopped).
  static constexpr const char* kAssemblyCut = "the assembly was cut short: the CPU time ran out";
  static constexpr const char* kAssemblyStopped = "the assembly was stopped";

  // cpuLimit: the CPU time all cases of one program may use together; the
  // case that runs out of it, and every case after it, fail with the stop
  // "timeout". The suite must outlive the grader.
  explicit SourceGrader(const TestSuite& suite, std::chrono::nanoseconds cpuLimit = kDefaultCpuLimit);

  // Grades source lines (Windows-1254). onCase, when set, hears of each case
  // as soon as it is graded. A stop request ends the case that runs (its
  // stop is "stopped") and skips the rest.
  SourceResult Grade(const std::vector<std::string_view>& lines, const std::atomic<bool>& stopRequested,
                     const std::function<void(const CaseResult&)>& onCase = {});
  SourceResult Grade(const std::vector<std::string>& lines, const std::atomic<bool>& stopRequested,
                     const std::function<void(const CaseResult&)>& onCase = {});
  // The same within a budget the caller started (before reading the file,
  // say); it must have been made on this thread with this grader's limit.
  SourceResult Grade(const std::vector<std::string_view>& lines, const CpuBudget& budget,
                     const std::atomic<bool>& stopRequested);

  // The result for a program that never assembled: every case failed
  // without running (stop "none").
  static SourceResult NotAssembled(const TestSuite& suite, std::vector<ParserError> errors,
                                   std::uint64_t moreErrors = 0);

  const TestSuite& Suite() const { return suite_; }
  std::chrono::nanoseconds CpuLimit() const { return cpuLimit_; }

  // The same for a program that is already assembled.
  SourceResult Grade(const AssembledProgram& program, const std::atomic<bool>& stopRequested,
                     const std::function<void(const CaseResult&)>& onCase = {});

 private:
  SourceResult GradeLines(const std::vector<std::string_view>& lines, const CpuBudget& budget,
                          const std::atomic<bool>& stopRequested,
                          const std::function<void(const CaseResult&)>& onCase);
  SourceResult GradeWithin(const AssembledProgram& program, const CpuBudget& budget,
                           const std::atomic<bool>& stopRequested,
                           const std::function<void(const CaseResult&)>& onCase);

  const TestSuite& suite_;
  std::chrono::nanoseconds cpuLimit_;
  MemoryCollection machine_;  // where the cases run
};

}  // namespace korvel
