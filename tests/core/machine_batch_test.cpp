// ExecuteInstructions keeps PS out of the register file during a run; it must
// leave exactly the machine that single steps leave.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

#include "machine/MemoryCollection.h"

namespace korvel {
namespace {

// A main loop calling a subroutine that pushes, pulls, steps SK both ways and
// counts a memory byte down to zero; then INT.
const std::vector<std::uint8_t> kProgram = {
    0x00, 0x00, 0x05,        // $0100 LDA A,$05
    0x01, 0x20, 0x02, 0x00,  // $0103 STA A,<$0200>
    0x20, 0x05, 0x03, 0x00,  // $0107 LDA SK,$0300
    0x14, 0x28, 0x01, 0x20,  // $010B JSR $0120
    0xC7, 0xF8, 0x02, 0x00,  // $010F DBNZ <$0200>,$010B
    0xC3,                    // $0113 INT
};
const std::vector<std::uint8_t> kSubroutine = {
    0x55, 0x40,              // $0120 PSH A
    0x10, 0x88, 0x00, 0x01,  // $0122 INC <SK+0>+1
    0x01, 0xA0, 0x00, 0x01,  // $0126 STA A,<SK+0>-1
    0x56, 0x41,              // $012A PUL B
    0x43, 0x01,              // $012C ADD A,B
    0x70, 0x46,              // $012E INC YG
    0x71, 0x46,              // $0130 DEC YG
    0xC4,                    // $0132 RTS
};

void Load(MemoryCollection& m) {
  for (std::size_t i = 0; i < kProgram.size(); ++i)
    m.WriteMemory(kProgram[i], static_cast<std::uint16_t>(0x0100 + i), 1, true);
  for (std::size_t i = 0; i < kSubroutine.size(); ++i)
    m.WriteMemory(kSubroutine[i], static_cast<std::uint16_t>(0x0120 + i), 1, true);
  m.SetRegister(0x0100, RegPS);
  m.SetRegister(0x7FFF, RegYG);
  m.memoryView.Set(0x02F8);
}

// Puts code at $0100 and PS on it.
void LoadCode(MemoryCollection& m, std::span<const std::uint8_t> code) {
  for (std::size_t i = 0; i < code.size(); ++i)
    m.WriteMemory(code[i], static_cast<std::uint16_t>(0x0100 + i), 1, true);
  m.SetRegister(0x0100, RegPS);
}

TEST(ExecuteInstructions, LeavesTheSameMachineAsSingleSteps) {
  MemoryCollection stepped;
  Load(stepped);
  std::uint64_t singleSteps = 1;
  while (!stepped.ExecuteInstruction()) ++singleSteps;

  MemoryCollection run;
  Load(run);
  std::atomic<bool> stop{false};
  std::uint64_t steps = 0;
  EXPECT_EQ(run.ExecuteInstructions(1000000, stop, nullptr, steps),
            MemoryCollection::RunStop::IntAhead);
  EXPECT_EQ(steps, singleSteps);
  EXPECT_EQ(run.GetRegister(RegPS), 0x0113);

  for (RegisterId id : {RegAB, RegCD, RegDK, RegSK, RegYG, RegPS})
    EXPECT_EQ(run.GetRegister(id), stepped.GetRegister(id)) << int(id);
  for (int a = 0; a < 0x10000; ++a) {
    const auto address = static_cast<std::uint16_t>(a);
    ASSERT_EQ(run.ReadByte(address), stepped.ReadByte(address)) << std::hex << a;
  }
  EXPECT_EQ(run.stackView.Get(), stepped.stackView.Get());
  EXPECT_EQ(run.memoryViewChanged.load(), stepped.memoryViewChanged.load());
  EXPECT_EQ(run.stackViewChanged.load(), stepped.stackViewChanged.load());
  EXPECT_TRUE(run.memoryViewChanged.load());
}

TEST(ExecuteInstructions, ABadCommandLeavesPSOnItAndCountsOnlyCompletedSteps) {
  MemoryCollection m;
  const std::uint8_t code[] = {0xC2, 0xC2, 0x02, 0x00, 0x00};  // NOP, NOP, a bad command
  LoadCode(m, code);
  std::atomic<bool> stop{false};
  std::uint64_t steps = 99;
  EXPECT_THROW(m.ExecuteInstructions(100, stop, nullptr, steps), MachineError);
  EXPECT_EQ(steps, 2u);
  EXPECT_EQ(m.GetRegister(RegPS), 0x0102);
  // A following single step sees the same PS and fails the same way.
  EXPECT_THROW(m.ExecuteInstruction(), MachineError);
  EXPECT_EQ(m.GetRegister(RegPS), 0x0102);
}

// A run keeps the offset of the last taken branch to compute the next one
// early; branches whose offsets differ, taken in turns, must each land where
// their own offset says.
TEST(ExecuteInstructions, BranchesTakenInTurnLandWhereTheirOwnOffsetsSay) {
  const std::uint8_t code[] = {
      0x00, 0x01, 0x06,  // $0100 LDA B,6
      0x50, 0x40,        // $0103 INC A
      0x80, 0x02,        // $0105 BRA $0109
      0x50, 0x40,        // $0107 INC A (never runs)
      0x51, 0x41,        // $0109 DEC B
      0x82, 0xF6,        // $010B BNE $0103
      0x00, 0x02, 0x03,  // $010D LDA C,3
      0xC6, 0x42, 0xFD,  // $0110 DBNZ C,$0110
      0xC3,              // $0113 INT
  };
  MemoryCollection m;
  LoadCode(m, code);
  std::atomic<bool> stop{false};
  std::uint64_t steps = 0;
  EXPECT_EQ(m.ExecuteInstructions(1000, stop, nullptr, steps), MemoryCollection::RunStop::IntAhead);
  EXPECT_EQ(steps, 1u + 6 * 4 + 1 + 3);
  EXPECT_EQ(m.GetRegister(RegA), 6);
  EXPECT_EQ(m.GetRegister(RegB), 0);
  EXPECT_EQ(m.GetRegister(RegC), 0);
  EXPECT_EQ(m.GetRegister(RegPS), 0x0113);
}

// The run counts its steps in stretches of a thousand or so; every way a
// run ends must count exactly, whichever side of a stretch's end it falls.
TEST(ExecuteInstructions, CountsStepsExactlyAcrossStretches) {
  enum class End { Int, BadCommand, Limit };
  struct Case {
    std::uint64_t nops;
    End end;
    std::uint64_t maxSteps;
  };
  const Case cases[] = {
      {1023, End::Int, 100000}, {1024, End::Int, 100000},   {1025, End::Int, 100000},
      {3071, End::Int, 100000}, {1023, End::BadCommand, 100000}, {1024, End::BadCommand, 100000},
      {2049, End::BadCommand, 100000}, {5000, End::Limit, 1023}, {5000, End::Limit, 1024},
      {5000, End::Limit, 1025}, {5000, End::Limit, 4097}, {1024, End::Int, 1024},
  };
  for (const Case& c : cases) {
    MemoryCollection m;
    for (std::uint64_t i = 0; i < c.nops; ++i) m.WriteMemory(0xC2, static_cast<std::uint16_t>(0x0100 + i), 1, true);
    const auto after = static_cast<std::uint16_t>(0x0100 + c.nops);
    m.WriteMemory(c.end == End::BadCommand ? 0x02 : 0xC3, after, 1, true);
    m.SetRegister(0x0100, RegPS);
    std::atomic<bool> stop{false};
    std::uint64_t steps = 0;
    SCOPED_TRACE(testing::Message() << c.nops << " NOPs, at most " << c.maxSteps);
    if (c.end == End::BadCommand) {
      EXPECT_THROW(m.ExecuteInstructions(c.maxSteps, stop, nullptr, steps), MachineError);
      EXPECT_EQ(steps, c.nops);
      EXPECT_EQ(m.GetRegister(RegPS), after);
    } else if (c.end == End::Int) {
      // INT ahead wins over a limit reached on the same instruction.
      EXPECT_EQ(m.ExecuteInstructions(c.maxSteps, stop, nullptr, steps), MemoryCollection::RunStop::IntAhead);
      EXPECT_EQ(steps, c.nops);
      EXPECT_EQ(m.GetRegister(RegPS), after);
    } else {
      EXPECT_EQ(m.ExecuteInstructions(c.maxSteps, stop, nullptr, steps), MemoryCollection::RunStop::Limit);
      EXPECT_EQ(steps, c.maxSteps);
      EXPECT_EQ(m.GetRegister(RegPS), 0x0100 + c.maxSteps);
    }
  }
}

// The gate a window passes with its port-B callback: during a run the
// callback is skipped while the flag is set; a single step always calls it.
TEST(ExecuteInstructions, PortBGateSkipsTheCallbackDuringRunsOnly) {
  MemoryCollection m;
  int calls = 0;
  std::atomic<bool> pending{false};
  m.SetPortBChanged([&] { ++calls; }, &pending);
  // STA $FF,<$8084> then STA $01,<$8083> twice, then INT.
  const std::uint8_t code[] = {0x01, 0x08, 0xFF, 0x80, 0x84, 0x01, 0x08, 0x01, 0x80,
                               0x83, 0x01, 0x08, 0x01, 0x80, 0x83, 0xC3};
  LoadCode(m, code);
  const std::atomic<bool> stop{false};
  std::uint64_t steps = 0;
  for (const bool set : {false, true}) {
    calls = 0;
    pending = set;
    m.SetRegister(0x0100, RegPS);
    EXPECT_EQ(m.ExecuteInstructions(100, stop, nullptr, steps), MemoryCollection::RunStop::IntAhead);
    EXPECT_EQ(calls, set ? 0 : 3) << set;
    m.SetRegister(0x0100, RegPS);
    m.ExecuteInstruction();
    EXPECT_EQ(calls, set ? 1 : 4) << set;
  }
  EXPECT_EQ(m.ReadByte(0x8083) & m.ReadByte(0x8084), 0x01);
  // A callback set without a gate is called at every write, flag or not.
  calls = 0;
  pending = true;
  m.SetPortBChanged([&] { ++calls; });
  m.SetRegister(0x0100, RegPS);
  EXPECT_EQ(m.ExecuteInstructions(100, stop, nullptr, steps), MemoryCollection::RunStop::IntAhead);
  EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace korvel
