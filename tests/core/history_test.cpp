// Step back: undoing K instructions must leave exactly the machine a run K
// instructions shorter leaves (every register, every readable byte, the PIA
// and so the LEDs), for generated programs that call, push, write the ports,
// interrupt and fail, recorded in any mix of single steps and runs.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "assembler_helpers.h"
#include "execution/RunLoop.h"
#include "machine/MemoryCollection.h"

namespace korvel {
namespace {

const std::atomic<bool> kNeverStop{false};

struct MachineState {
  std::array<std::uint16_t, 6> registers{};
  std::vector<std::uint8_t> memory;  // $0000-$FFFF as the program reads it

  bool operator==(const MachineState&) const = default;
};

MachineState StateOf(MemoryCollection& machine) {
  MachineState state;
  int i = 0;
  for (RegisterId id : {RegAB, RegCD, RegSK, RegYG, RegPS, RegDK}) state.registers[i++] = machine.GetRegister(id);
  state.memory.resize(0x10000);
  for (std::uint32_t a = 0; a < 0x10000; ++a) state.memory[a] = machine.ReadByte(static_cast<std::uint16_t>(a));
  return state;
}

// The first difference, for the failure message.
std::string Difference(const MachineState& got, const MachineState& want) {
  static constexpr const char* kNames[] = {"AB", "CD", "SK", "YG", "PS", "DK"};
  for (int i = 0; i < 6; ++i)
    if (got.registers[i] != want.registers[i])
      return std::string(kNames[i]) + " is " + std::to_string(got.registers[i]) + ", not " + std::to_string(want.registers[i]);
  for (std::size_t a = 0; a < want.memory.size(); ++a)
    if (got.memory[a] != want.memory[a])
      return "byte " + std::to_string(a) + " is " + std::to_string(got.memory[a]) + ", not " + std::to_string(want.memory[a]);
  return "";
}

// Executes up to n instructions in a random mix of single steps and runs of
// random length, as a student alternates Step and Run; the count completed.
std::uint64_t RunMixed(MemoryCollection& machine, std::uint64_t n, std::mt19937& rng) {
  std::uint64_t done = 0;
  while (done < n) {
    if (rng() % 3 == 0) {
      try {
        machine.ExecuteInstruction();
      } catch (const MachineError&) {
        return done;
      }
      ++done;
      continue;
    }
    const std::uint64_t chunk = std::min<std::uint64_t>(n - done, 1 + rng() % 200);
    const RunResult result = RunMachine(machine, {}, nullptr, kNeverStop, chunk);
    done += result.steps;
    if (result.reason != StopReason::Limit) {
      // INT is next: a single step goes through it, as the window's Step does.
      if (result.reason != StopReason::Int || done == n) return done;
      try {
        machine.ExecuteInstruction();
      } catch (const MachineError&) {
        return done;
      }
      ++done;
    }
  }
  return done;
}

// Runs start for n instructions (plainly, no history) and returns the state.
MachineState StateAfter(const MemoryCollection& start, std::uint64_t n) {
  MemoryCollection machine;
  machine.CopyStateFrom(start);
  std::mt19937 rng(7);
  EXPECT_EQ(RunMixed(machine, n, rng), n);
  return StateOf(machine);
}

// Checks the property for one starting machine: record n instructions, then
// step back to several depths on the way down to the start.
void CheckStepBack(const MemoryCollection& start, std::uint64_t n, std::mt19937& rng, const std::string& what) {
  MemoryCollection machine;
  machine.CopyStateFrom(start);
  machine.RecordHistory(true);
  const std::uint64_t steps = RunMixed(machine, n, rng);
  ASSERT_EQ(machine.HistoryDepth(), steps) << what;

  std::uint64_t left = steps;
  while (left > 0) {
    const std::uint64_t k = 1 + rng() % std::min<std::uint64_t>(left, 40);
    for (std::uint64_t i = 0; i < k; ++i) ASSERT_TRUE(machine.StepBack()) << what;
    left -= k;
    ASSERT_EQ(machine.HistoryDepth(), left) << what;
    const MachineState want = StateAfter(start, left);
    const MachineState got = StateOf(machine);
    ASSERT_TRUE(got == want) << what << ", " << steps << " steps, back to " << left << ": "
                             << Difference(got, want);
  }
  const MachineState before = StateOf(machine);
  EXPECT_FALSE(machine.StepBack()) << what;
  EXPECT_TRUE(StateOf(machine) == before) << what;
}

// Assembles a source (lines apart by \n) into machine; false on errors.
bool AssembleInto(MemoryCollection& machine, const char* source) {
  testing_asm::Assembly assembly;
  testing_asm::Assemble(assembly, testing_asm::SourceLines(source), machine);
  return assembly.firstErrors.empty() && assembly.secondErrors.empty();
}

// ---- generated programs ----------------------------------------------------

std::string Hex(unsigned value, int digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "$";
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) text += kDigits[(value >> shift) & 0xF];
  return text;
}

// An address an instruction may write: RAM, the stack's neighbourhood, the
// PIA's registers, the ROM, the interrupt vector, unassigned space.
std::string WrittenAddress(std::mt19937& rng) {
  static constexpr unsigned kPlaces[] = {0x8080, 0x8081, 0x8082, 0x8083, 0x8084, 0x8085,
                                         0xA000, 0xFFFB, 0x9000, 0x7FFF, 0x7FFE};
  if (rng() % 3 == 0) return Hex(kPlaces[rng() % std::size(kPlaces)], 4);
  return Hex(0x0200 + rng() % 64, 4);
}

std::string RandomLine(std::mt19937& rng) {
  static constexpr const char* k8[] = {"A", "B", "C", "D"};
  static constexpr const char* k16[] = {"AB", "CD"};
  const std::string r8 = k8[rng() % 4];
  const std::string r16 = k16[rng() % 2];
  switch (rng() % 24) {
    case 0: return "LDA " + r8 + "," + Hex(rng() % 256, 2);
    case 1: return "LDA " + r16 + "," + Hex(rng() % 65536, 4);
    case 2: return "STA " + r8 + "," + WrittenAddress(rng);
    case 3: return "STA " + r16 + "," + WrittenAddress(rng);
    case 4: return std::string(rng() % 2 ? "ADD A," : "SUB B,") + k8[2 + rng() % 2];
    case 5: return std::string(rng() % 2 ? "SUB A," : "ADD B,") + Hex(rng() % 256, 2);
    case 6: return "INC <" + WrittenAddress(rng) + ">";
    case 7: return "DEC " + r8;
    case 8: return std::string("PSH ") + (rng() % 2 ? "A" : "B");
    case 9: return std::string("PUL ") + (rng() % 2 ? "A" : "B");
    case 10: return "STA " + r16 + ",<YG+1>";
    case 11: return "LDA " + r16 + ",<YG+1>";
    case 12: return "JSR SUB";
    case 13: return "BSR SUB";
    case 14: return "CLR <" + WrittenAddress(rng) + ">";
    case 15: return "ROR <" + WrittenAddress(rng) + ">";
    case 16: return "LSL " + r8;
    case 17: return "MOV " + r8 + "," + (r8 == "A" ? "C" : "A");
    case 18: return "CMP " + r8 + "," + Hex(rng() % 256, 2);
    case 19: return "LDA A,$FF\n STA A,$8084";
    case 20: return "INT";
    case 21: return "SET E";
    case 22: return "DAT $FF";  // a bad instruction sometimes
    default: return "LDA SK," + Hex(0x0200 + rng() % 32, 4) + "\n INC <SK+1>+1";
  }
}

// A loop with a subroutine and an interrupt handler, to be run for a while.
std::vector<std::string> RandomProgram(std::mt19937& rng) {
  std::string text = " ORG $FFFA\n DAT HANDLER/256,HANDLER\n ORG $0000\nSTART LDA A,$0F\n STA A,$8084\n";
  const int body = 5 + static_cast<int>(rng() % 20);
  for (int i = 0; i < body; ++i) text += " " + RandomLine(rng) + "\n";
  text += " BRA START\nSUB " + RandomLine(rng) + "\n " + RandomLine(rng) + "\n RTS\n";
  text += "HANDLER INC <$0250>\n " + RandomLine(rng) + "\n RTI\n END\n";
  return testing_asm::SourceLines(text);
}

TEST(StepBack, UndoesGeneratedProgramsExactly) {
  std::mt19937 rng(2026);
  int assembled = 0;
  for (int program = 0; program < 120; ++program) {
    const std::vector<std::string> lines = RandomProgram(rng);
    MemoryCollection start;
    testing_asm::Assembly assembly;
    testing_asm::Assemble(assembly, lines, start);
    if (!assembly.firstErrors.empty() || !assembly.secondErrors.empty()) continue;
    ++assembled;
    start.SetPortAInput(static_cast<std::uint8_t>(rng()));
    std::string what = "program " + std::to_string(program) + ":";
    for (const std::string& line : lines) what += "\n" + line;
    CheckStepBack(start, 1 + rng() % 300, rng, what);
    if (::testing::Test::HasFatalFailure()) return;
  }
  // The generator must mostly produce programs the assembler takes.
  EXPECT_GT(assembled, 100);
}

// Random memory and registers: every opcode byte, odd addressing and stack
// pointers anywhere, and bad instructions that fail part-way.
TEST(StepBack, UndoesRandomMachineImagesExactly) {
  std::mt19937 rng(65);
  for (int image = 0; image < 150; ++image) {
    MemoryCollection start;
    for (RegisterId id : {RegAB, RegCD, RegSK, RegYG, RegDK})
      start.SetRegister(static_cast<std::uint16_t>(rng()), id);
    if (image % 3 == 0) start.SetRegister(static_cast<std::uint16_t>(0x8080 + rng() % 8), RegSK);
    const auto ps = static_cast<std::uint16_t>(rng() % 0x7000);
    start.SetRegister(ps, RegPS);
    for (std::uint16_t a = 0; a < 512; ++a)
      start.WriteMemory(static_cast<std::uint8_t>(rng()), static_cast<std::uint16_t>(ps + a), 1, true);
    CheckStepBack(start, 1 + rng() % 60, rng, "image " + std::to_string(image));
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// A tight loop of calls, pushes and port writes: a million instructions back
// and still exact, in one jump and one instruction at a time.
TEST(StepBack, ReachesAMillionInstructionsBack) {
  MemoryCollection start;
  ASSERT_TRUE(AssembleInto(start,
                          "START LDA A,$FF\n STA A,$8084\nLOOP INC A\n STA A,$8083\n PSH A\n JSR SUB\n"
                          " PUL B\n BRA LOOP\nSUB STA AB,<$0300>\n RTS\n END\n"));

  MemoryCollection machine;
  machine.CopyStateFrom(start);
  machine.RecordHistory(true);
  constexpr std::uint64_t kRun = 1'300'000;
  ASSERT_EQ(RunMachine(machine, {}, nullptr, kNeverStop, kRun).steps, kRun);
  const std::uint64_t depth = machine.HistoryDepth();
  EXPECT_GE(depth, 1'000'000u);
  EXPECT_FALSE(machine.StepBack(depth + 1));
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(machine.StepBack());  // one at a time too
  ASSERT_TRUE(machine.StepBack(depth - 100));
  EXPECT_FALSE(machine.StepBack());
  const MachineState want = StateAfter(start, kRun - depth);
  const MachineState got = StateOf(machine);
  EXPECT_TRUE(got == want) << Difference(got, want);
}

// Single steps, each a batch of its own, reach as far back as runs; here
// through interrupts, which save seven registers each.
TEST(StepBack, KeepsAMillionSingleStepsBack) {
  MemoryCollection machine;
  ASSERT_TRUE(AssembleInto(
      machine, " ORG $FFFA\n DAT HANDLER/256,HANDLER\n ORG $0000\nSTART INT\n BRA START\nHANDLER RTI\n END\n"));
  machine.RecordHistory(true);
  for (int i = 0; i < 1'100'000; ++i) machine.ExecuteInstruction();
  EXPECT_GE(machine.HistoryDepth(), 1'000'000u);
}

// The switches change while the program polls them, between steps and runs
// and with runs long enough to cross the history's copies: going back must
// give every intermediate state exactly as it was.
TEST(StepBack, ReplaysTheSwitchesAsTheProgramSawThem) {
  MemoryCollection machine;
  ASSERT_TRUE(AssembleInto(machine,
                          "START LDA SK,$0200\nLOOP LDA A,$8080\n STA A,<SK+0>+1\n LDA B,$8080\n ADD A,B\n"
                          " STA A,$0400\n CMP SK,$0300\n BNE LOOP\n BRA START\n END\n"));
  machine.RecordHistory(true);

  std::mt19937 rng(11);
  std::vector<std::pair<std::uint64_t, MachineState>> seen;
  std::uint64_t executed = 0;
  for (int round = 0; round < 24; ++round) {
    machine.SetPortAInput(static_cast<std::uint8_t>(rng()));
    const std::uint64_t n = rng() % 4 == 0 ? 20000 + rng() % 20000 : 1 + rng() % 50;
    executed += RunMachine(machine, {}, nullptr, kNeverStop, n).steps;
    seen.emplace_back(executed, StateOf(machine));
  }
  ASSERT_EQ(machine.HistoryDepth(), executed);
  for (auto it = seen.rbegin() + 1; it != seen.rend(); ++it) {
    ASSERT_TRUE(machine.StepBack(machine.HistoryDepth() - it->first));
    const MachineState got = StateOf(machine);
    ASSERT_TRUE(got == it->second) << "back to " << it->first << ": " << Difference(got, it->second);
  }
}

TEST(StepBack, HistoryEndsWhereTheMachineWasChangedByOtherMeans) {
  MemoryCollection machine;
  for (std::uint16_t a = 0; a < 6; a += 2) {  // INC A, three times
    machine.WriteMemory(0x50, a, 1, true);
    machine.WriteMemory(0x40, a + 1, 1, true);
  }
  EXPECT_FALSE(machine.StepBack()) << "nothing is recorded before recording starts";
  machine.ExecuteInstruction();
  EXPECT_EQ(machine.HistoryDepth(), 0u);

  machine.RecordHistory(true);
  machine.ExecuteInstruction();
  EXPECT_EQ(machine.HistoryDepth(), 1u);
  MemoryCollection other;
  machine.CopyStateFrom(other);
  EXPECT_EQ(machine.HistoryDepth(), 0u) << "a new program starts a new history";
  EXPECT_FALSE(machine.StepBack());

  machine.CopyStateFrom(other);
  machine.WriteMemory(0x50, 0, 1, true);
  machine.WriteMemory(0x40, 1, 1, true);
  machine.ExecuteInstruction();
  machine.ClearHistory();
  EXPECT_FALSE(machine.StepBack());
  EXPECT_EQ(machine.GetRegister(RegA), 1);
}

}  // namespace
}  // namespace korvel
