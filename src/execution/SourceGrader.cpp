#include "execution/SourceGrader.h"

#include <algorithm>

#include "execution/CaseCheck.h"
#include "execution/CaseRunner.h"
#include "execution/CpuBudget.h"
#include "execution/RandomStart.h"

namespace korvel {

SourceGrader::SourceGrader(const TestSuite& suite, std::chrono::nanoseconds cpuLimit)
    : suite_(suite), cpuLimit_(cpuLimit) {}

SourceResult SourceGrader::Grade(const std::vector<std::string>& lines, const std::atomic<bool>& stopRequested,
                                 const std::function<void(const CaseResult&)>& onCase) {
  return Grade(std::vector<std::string_view>(lines.begin(), lines.end()), stopRequested, onCase);
}

SourceResult SourceGrader::Grade(const std::vector<std::string_view>& lines, const std::atomic<bool>& stopRequested,
                                 const std::function<void(const CaseResult&)>& onCase) {
  const CpuBudget budget(cpuLimit_);
  return GradeLines(lines, budget, stopRequested, onCase);
}

SourceResult SourceGrader::Grade(const std::vector<std::string_view>& lines, const CpuBudget& budget,
                                 const std::atomic<bool>& stopRequested) {
  return GradeLines(lines, budget, stopRequested, {});
}

SourceResult SourceGrader::GradeLines(const std::vector<std::string_view>& lines, const CpuBudget& budget,
                                      const std::atomic<bool>& stopRequested,
                                      const std::function<void(const CaseResult&)>& onCase) {
  // The assembler's time counts too: a huge source runs out of the budget
  // while it assembles, and its cases end as if the program had.
  AssemblyLimits limits;
  limits.errorLimit = kErrorLimit;
  limits.cancel = [&] { return budget.Exhausted() || stopRequested.load(std::memory_order_relaxed); };
  const AssembledProgram program(lines, Assembly::Keep::MachineOnly, limits);
  return GradeWithin(program, budget, stopRequested, onCase);
}

SourceResult SourceGrader::NotAssembled(const TestSuite& suite, std::vector<ParserError> errors,
                                        std::uint64_t moreErrors) {
  SourceResult result;
  result.maxScore = suite.MaxScore();
  result.errors = std::move(errors);
  result.moreErrors = moreErrors;
  for (const TestCase& testCase : suite.cases) {
    CaseResult failed;
    failed.name = testCase.name;
    failed.points = testCase.points;
    failed.hidden = testCase.hidden;
    failed.stop = CaseResult::kNotRun;
    result.cases.push_back(std::move(failed));
  }
  return result;
}

SourceResult SourceGrader::Grade(const AssembledProgram& program, const std::atomic<bool>& stopRequested,
                                 const std::function<void(const CaseResult&)>& onCase) {
  const CpuBudget budget(cpuLimit_);
  return GradeWithin(program, budget, stopRequested, onCase);
}

SourceResult SourceGrader::GradeWithin(const AssembledProgram& program, const CpuBudget& budget,
                                       const std::atomic<bool>& stopRequested,
                                       const std::function<void(const CaseResult&)>& onCase) {
  if (!program.Assembled() && !program.Cancelled())
    return NotAssembled(suite_, program.Errors(), program.ErrorsNotKept());
  SourceResult result;
  result.maxScore = suite_.MaxScore();
  result.assembled = !program.Cancelled();

  // An assembly cut short ran out of time or was stopped: no case runs.
  bool outOfTime = program.Cancelled() && !stopRequested.load(std::memory_order_relaxed);
  bool stopped = program.Cancelled() && !outOfTime;
  if (program.Cancelled()) result.errors = {ParserError(outOfTime ? kAssemblyCut : kAssemblyStopped, -1)};
  for (std::size_t index = 0; index < suite_.cases.size(); ++index) {
    const TestCase& testCase = suite_.cases[index];
    CaseResult graded;
    graded.name = testCase.name;
    graded.points = testCase.points;
    graded.hidden = testCase.hidden;
    // A randomized case keeps its lowest score: the first run that fails
    // is the one reported.
    const std::uint32_t runs = testCase.randomize ? std::max<std::uint32_t>(testCase.runs, 1) : 1;
    for (std::uint32_t attempt = 0; attempt < runs && !outOfTime && !stopped; ++attempt) {
      if (testCase.randomize) {
        graded.seed = RandomStart::RunSeed(suite_.seed, index, attempt);
        program.LoadInto(machine_, *graded.seed);
      } else {
        program.LoadInto(machine_);
      }
      const CaseRun run = CaseRunner::Run(machine_, testCase, stopRequested, &budget, true);
      graded.steps = run.result.steps;
      outOfTime = run.timedOut;
      stopped = !outOfTime && run.result.reason == StopReason::Stopped;
      if (!outOfTime && !stopped) {
        graded.stop = StopReasonName(run.result.reason);
        graded.mismatches = CheckCase(machine_, testCase.expect, run);
        if (!graded.mismatches.empty()) break;
      }
    }
    if (outOfTime || stopped) {
      // A cut run's state says nothing, and once the time is up or a stop
      // was asked for no later case runs: the only finding is how it ended.
      graded.stop = outOfTime ? CaseResult::kTimeout : StopReasonName(StopReason::Stopped);
      const std::string expected = testCase.expect.stop ? StopReasonName(*testCase.expect.stop) : "any";
      graded.mismatches = {{"stop", expected, graded.stop}};
    }
    graded.passed = graded.mismatches.empty();
    if (graded.passed) result.score += graded.points;
    if (onCase) onCase(graded);
    result.cases.push_back(std::move(graded));
  }
  return result;
}

}  // namespace korvel
