// Reaching into a run from outside: a stop that lands after the instruction
// in progress, and a look at the registers the run keeps to itself. The
// request is made from the port-B callback, on the running thread in the
// middle of a known instruction, so where it lands is exact.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "assembler_helpers.h"
#include "execution/RunLoop.h"

namespace korvel {
namespace {

// A counts the rounds; each round writes it to port B.
constexpr const char* kCountAndShow = "START INC A\n STA A,$8083\nSHOW BRA START\n END\n";
constexpr int kRequestAtWrite = 300;
// The 300th write is the 899th instruction; A has counted 300 (mod 256).
constexpr std::uint64_t kStepsAtRequest = 3 * kRequestAtWrite - 1;
constexpr std::uint16_t kAAtRequest = kRequestAtWrite % 256;

struct RunSetup {
  const char* what;
  bool history;      // the windows' runs record it and go in batches
  bool breakpoints;  // the run loop that watches addresses
};
void PrintTo(const RunSetup& setup, std::ostream* os) { *os << setup.what; }

class RunInterruptTest : public ::testing::TestWithParam<RunSetup> {
 protected:
  RunInterruptTest()
      : machine([this] {
          if (++writes == kRequestAtWrite && onRequest) onRequest();
        }) {}

  void SetUp() override {
    testing_asm::Assemble(assembly, testing_asm::SourceLines(kCountAndShow), machine);
    ASSERT_TRUE(assembly.firstErrors.empty() && assembly.secondErrors.empty());
    machine.RecordHistory(GetParam().history);
    machine.SetPeekHandler([this] {
      ++peeks;
      peekA = machine.GetRegister(RegA);
      peekPs = machine.GetRegister(RegPS);
    });
  }

  RunResult Run(std::uint64_t maxSteps) {
    // An address the program never reaches.
    std::vector<Breakpoint> breakpoints;
    if (GetParam().breakpoints) breakpoints.emplace_back(Operand(0x4000));
    return RunMachine(machine, breakpoints, nullptr, stop, maxSteps);
  }

  std::uint16_t Show() {
    Operand value;
    EXPECT_TRUE(assembly.parser.Symbols().Lookup("SHOW", value, false, false));
    return value.value;
  }

  MemoryCollection machine;
  testing_asm::Assembly assembly;
  std::atomic<bool> stop{false};
  int writes = 0;
  std::function<void()> onRequest;
  int peeks = 0;
  std::uint16_t peekA = 0;
  std::uint16_t peekPs = 0;
};

TEST_P(RunInterruptTest, InterruptRunStopsAfterTheInstructionInProgress) {
  onRequest = [this] {
    stop = true;
    machine.InterruptRun();
  };
  const RunResult result = Run(1'000'000);
  EXPECT_EQ(result.reason, StopReason::Stopped);
  EXPECT_EQ(result.steps, kStepsAtRequest);
  EXPECT_EQ(machine.GetRegister(RegA), kAAtRequest);
  EXPECT_EQ(machine.GetRegister(RegPS), Show());
  if (GetParam().history) EXPECT_EQ(machine.HistoryDepth(), kStepsAtRequest);
}

TEST_P(RunInterruptTest, PeekShowsTheRegistersBetweenTwoInstructionsAndTheRunGoesOn) {
  onRequest = [this] { machine.RequestPeek(); };
  const RunResult result = Run(2000);
  EXPECT_EQ(result.reason, StopReason::Limit);
  EXPECT_EQ(result.steps, 2000u);
  ASSERT_EQ(peeks, 1);
  EXPECT_EQ(peekA, kAAtRequest);
  EXPECT_EQ(peekPs, Show());
  // 2000 instructions hold 667 rounds' INC.
  EXPECT_EQ(machine.GetRegister(RegA), 667 % 256);
  if (GetParam().history) EXPECT_EQ(machine.HistoryDepth(), 2000u);
}

// A request made while nothing ran is taken by the next run at once and
// changes nothing else: not its count, not where it ends.
TEST_P(RunInterruptTest, RequestsFromBeforeTheRunCostItNothing) {
  machine.InterruptRun();
  machine.RequestPeek();
  const RunResult result = Run(5000);
  EXPECT_EQ(result.reason, StopReason::Limit);
  EXPECT_EQ(result.steps, 5000u);
  EXPECT_EQ(peeks, 1);
  EXPECT_EQ(machine.GetRegister(RegA), 1667 % 256);
}

INSTANTIATE_TEST_SUITE_P(Runs, RunInterruptTest,
                         ::testing::Values(RunSetup{"plain", false, false}, RunSetup{"breakpoints", false, true},
                                           RunSetup{"history", true, false},
                                           RunSetup{"history_and_breakpoints", true, true}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace korvel
