// Step over and step out on small assembled programs: where they stop, why,
// and that recursion, nested calls and breakpoints inside are respected.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "assembler_helpers.h"
#include "execution/RunLoop.h"

namespace korvel {
namespace {

const std::atomic<bool> kNeverStop{false};

// COUNT counts A down to 0 by calling itself; SINGLE is a plain subroutine;
// the INT at BACK calls HANDLER through the vector.
constexpr const char* kProgram =
    " ORG $FFFA\n DAT HANDLER/256,HANDLER\n ORG $0000\n"
    "START LDA A,3\n JSR COUNT\nAFTER BSR SINGLE\nBACK INT\n NOP\n INT\n"
    "COUNT DEC A\n BEQ DONE\n JSR COUNT\nDONE RTS\nSINGLE INC B\n RTS\nHANDLER RTI\n END\n";

class SteppingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_asm::Assemble(assembly, testing_asm::SourceLines(kProgram), machine);
    ASSERT_TRUE(assembly.firstErrors.empty() && assembly.secondErrors.empty()) << ::testing::PrintToString(assembly.ErrorLines());
  }
  std::uint16_t Label(const char* name) {
    Operand value;
    EXPECT_TRUE(assembly.parser.Symbols().Lookup(name, value, false, false)) << name;
    return value.value;
  }
  std::uint16_t PS() { return machine.GetRegister(RegPS); }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) machine.ExecuteInstruction();
  }

  MemoryCollection machine;
  testing_asm::Assembly assembly;
};

TEST_F(SteppingTest, StepOverRunsARecursiveCallToTheNextInstruction) {
  Step();  // LDA
  const std::uint16_t yg = machine.GetRegister(RegYG);
  const RunResult result = StepOver(machine, {}, kNeverStop);
  EXPECT_EQ(result.reason, StopReason::Target);
  EXPECT_EQ(PS(), Label("AFTER"));
  EXPECT_EQ(machine.GetRegister(RegYG), yg);
  EXPECT_EQ(machine.GetRegister(RegA), 0);
  // JSR, then three rounds of DEC, BEQ and JSR or RTS, less the last JSR: 1 + 3*3 - 1 + 3 returns.
  EXPECT_EQ(result.steps, 1u + 3 + 3 + 3 + 2);
}

TEST_F(SteppingTest, StepOverIsAStepElsewhereAndStopsAtABreakpointInside) {
  RunResult result = StepOver(machine, {}, kNeverStop);  // LDA is no call
  EXPECT_EQ(result.steps, 1u);
  EXPECT_EQ(PS(), 3);

  const std::vector<Breakpoint> inside = {Breakpoint(Operand(Label("DONE")))};
  result = StepOver(machine, inside, kNeverStop);
  EXPECT_EQ(result.reason, StopReason::Breakpoint);
  EXPECT_EQ(PS(), Label("DONE"));
}

TEST_F(SteppingTest, StepOverAnInterruptRunsItsHandler) {
  machine.SetRegister(Label("BACK"), RegPS);
  const RunResult result = StepOver(machine, {}, kNeverStop);
  EXPECT_EQ(result.reason, StopReason::Target);
  EXPECT_EQ(PS(), Label("BACK") + 1);
  EXPECT_EQ(result.steps, 2u);
}

TEST_F(SteppingTest, StepOutLeavesOnlyTheSubroutineRunningNow) {
  Step(2);  // LDA, JSR: in COUNT with A = 3
  Step(3);  // DEC, BEQ, JSR: one level deeper
  RunResult result = StepOut(machine, {}, kNeverStop);
  EXPECT_EQ(result.reason, StopReason::Target);
  EXPECT_EQ(PS(), Label("DONE")) << "back in the outer COUNT, at its RTS";
  result = StepOut(machine, {}, kNeverStop);
  EXPECT_EQ(result.reason, StopReason::Target);
  EXPECT_EQ(PS(), Label("AFTER"));
  EXPECT_EQ(result.steps, 1u);
}

TEST_F(SteppingTest, StepOutKeepsTheStopRulesOfARun) {
  Step(2);
  RunResult result = StepOut(machine, {Breakpoint(Operand(Label("DONE")))}, kNeverStop);
  EXPECT_EQ(result.reason, StopReason::Breakpoint);
  // Outside any subroutine it runs until INT is next.
  machine.SetRegister(Label("AFTER"), RegPS);
  machine.SetRegister(0x7FFF, RegYG);
  Step();  // into SINGLE
  Step(2);  // INC, RTS
  // The interrupt at BACK runs and returns to the level it started from; the
  // run then stops before the next INT.
  result = StepOut(machine, {}, kNeverStop);
  EXPECT_EQ(result.reason, StopReason::Int);
  EXPECT_EQ(PS(), Label("BACK") + 2);
  const std::atomic<bool> stop{true};
  EXPECT_EQ(StepOut(machine, {}, stop).reason, StopReason::Stopped);
}

}  // namespace
}  // namespace korvel
