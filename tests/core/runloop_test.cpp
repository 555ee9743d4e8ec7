// The run loop's stop rules and their order, on hand-assembled programs.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "execution/RunLoop.h"

namespace korvel {
namespace {

// 0000  LDA A,3      00 00 03
// 0003  DBNZ A,$0003 C6 40 FD
// 0006  INT          C3
// Four instructions complete before INT is next.
constexpr std::initializer_list<std::uint8_t> kCountDown = {0x00, 0x00, 0x03, 0xC6, 0x40, 0xFD, 0xC3};

class RunLoopTest : public ::testing::Test {
 protected:
  void Load(std::initializer_list<std::uint8_t> bytes, std::uint16_t at = 0) {
    std::uint16_t address = at;
    for (const std::uint8_t byte : bytes) machine.WriteMemory(byte, address++, 1, true);
    machine.SetRegister(at, RegPS);
    machine.SetRegister(0x7FFF, RegYG);
  }

  RunResult Run(std::initializer_list<std::uint16_t> breaks = {}, std::optional<std::uint16_t> until = {},
                std::uint64_t maxSteps = 1000000) {
    std::vector<Breakpoint> breakpoints;
    for (const std::uint16_t address : breaks) breakpoints.emplace_back(Operand(address));
    const Breakpoint target{Operand(until.value_or(0))};
    return RunMachine(machine, breakpoints, until ? &target : nullptr, stop, maxSteps);
  }

  std::uint16_t PS() { return machine.GetRegister(RegPS); }

  MemoryCollection machine;
  std::atomic<bool> stop{false};
};

TEST_F(RunLoopTest, StopsBeforeIntWithoutExecutingIt) {
  Load(kCountDown);
  const RunResult result = Run();
  EXPECT_EQ(result.reason, StopReason::Int);
  EXPECT_EQ(result.steps, 4u);
  EXPECT_EQ(PS(), 0x0006);
  EXPECT_EQ(machine.GetRegister(RegYG), 0x7FFF);  // nothing pushed: INT did not run
}

TEST_F(RunLoopTest, RunStartingOnIntExecutesItAndContinuesInTheRoutine) {
  Load({0xC3});
  machine.WriteMemory(0x0100, 0xFFFA, 2);
  Load({0xC2, 0xC3}, 0x0100);
  machine.SetRegister(0x0000, RegPS);
  const RunResult result = Run();
  EXPECT_EQ(result.reason, StopReason::Int);
  EXPECT_EQ(result.steps, 2u);
  EXPECT_EQ(PS(), 0x0101);
  EXPECT_EQ(machine.GetRegister(RegYG), 0x7FFF - 9);
}

TEST_F(RunLoopTest, StopPriorities) {
  struct Case {
    const char* name;
    std::initializer_list<std::uint16_t> breaks;
    std::optional<std::uint16_t> until;
    std::uint64_t maxSteps;
    StopReason reason;
    std::uint64_t steps;
    std::uint16_t ps;
  };
  const Case cases[] = {
      {"breakpoint", {0x0003}, {}, 100, StopReason::Breakpoint, 1, 0x0003},
      {"target", {}, 0x0003, 100, StopReason::Target, 1, 0x0003},
      {"target before breakpoint", {0x0003}, 0x0003, 100, StopReason::Target, 1, 0x0003},
      {"breakpoint never reached", {0x0001, 0x1234}, {}, 100, StopReason::Int, 4, 0x0006},
      {"limit", {}, {}, 2, StopReason::Limit, 2, 0x0003},
      {"INT before limit", {}, {}, 4, StopReason::Int, 4, 0x0006},
      {"breakpoint before limit", {0x0003}, {}, 1, StopReason::Breakpoint, 1, 0x0003},
      {"target before limit", {}, 0x0003, 1, StopReason::Target, 1, 0x0003},
      {"INT ahead before target", {}, 0x0006, 100, StopReason::Int, 4, 0x0006},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(kCountDown);
    const RunResult result = Run(c.breaks, c.until, c.maxSteps);
    EXPECT_EQ(result.reason, c.reason);
    EXPECT_EQ(result.steps, c.steps);
    EXPECT_EQ(PS(), c.ps);
  }
}

TEST_F(RunLoopTest, RunStartingOnBreakpointMovesOnAndMeetsItAgainAfterTheLoop) {
  Load(kCountDown);
  ASSERT_EQ(Run({0x0003}).reason, StopReason::Breakpoint);
  const RunResult again = Run({0x0003});  // PS is on the breakpoint now
  EXPECT_EQ(again.reason, StopReason::Breakpoint);
  EXPECT_EQ(again.steps, 1u);
  EXPECT_EQ(machine.GetRegister(RegA), 2);
}

TEST_F(RunLoopTest, TargetEqualToStartRunsUntilPsComesBack) {
  Load(kCountDown);
  machine.SetRegister(0x0003, RegPS);
  machine.SetRegister(3, RegA);
  const RunResult result = Run({}, 0x0003);
  EXPECT_EQ(result.reason, StopReason::Target);
  EXPECT_EQ(result.steps, 1u);
  EXPECT_EQ(machine.GetRegister(RegA), 2);
}

TEST_F(RunLoopTest, MachineErrorLeavesPsOnTheFailingInstructionAndIsNotCounted) {
  Load({0xC2, 0xC2, 0x02, 0x00});  // NOP, NOP, an opcode with no meaning
  const RunResult failed = Run();
  EXPECT_EQ(failed.reason, StopReason::Error);
  EXPECT_EQ(failed.steps, 2u);
  EXPECT_EQ(failed.errorMessage, kBadCommandMessage);
  EXPECT_EQ(PS(), 0x0002);
  // Running again fails at once.
  const RunResult again = Run();
  EXPECT_EQ(again.reason, StopReason::Error);
  EXPECT_EQ(again.steps, 0u);
  EXPECT_EQ(PS(), 0x0002);
}

TEST_F(RunLoopTest, StopRequestIsSeenBeforeTheFirstInstructionAndSoonAfterAnyOther) {
  Load({0x80, 0xFE});  // BRA to itself: runs forever
  stop = true;
  RunResult result = Run();
  EXPECT_EQ(result.reason, StopReason::Stopped);
  EXPECT_EQ(result.steps, 0u);

  // A request made while an instruction runs (here by the port-B callback of
  // a store to the direction register) ends the run within the next 1024
  // instructions, between two of them.
  stop = false;
  machine.SetPortBChanged([this] { stop = true; });
  Load({0xC2, 0x01, 0x08, 0xFF, 0x80, 0x84, 0x80, 0xFE});  // NOP, STA $FF,<$8084>, BRA *
  result = Run();
  EXPECT_EQ(result.reason, StopReason::Stopped);
  EXPECT_GE(result.steps, 2u);
  EXPECT_LE(result.steps, 2u + 1024u);
  EXPECT_EQ(PS(), 0x0006);
}

}  // namespace
}  // namespace korvel
