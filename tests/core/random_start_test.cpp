// Random start states: what the fill changes and what it leaves (the
// program's own bytes above all), that a seed always gives the same state,
// and grading with randomize and runs: a program that only works on a
// zeroed machine is caught, one that sets what it uses is not.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "execution/AssembledProgram.h"
#include "execution/RandomStart.h"
#include "execution/SourceGrader.h"
#include "execution/SuiteReader.h"
#include "session/Session.h"

namespace korvel {
namespace {

std::vector<std::uint8_t> Bytes(MemoryCollection& machine, std::uint16_t first, std::uint32_t count) {
  std::vector<std::uint8_t> bytes;
  for (std::uint32_t i = 0; i < count; ++i) bytes.push_back(machine.ReadByte(static_cast<std::uint16_t>(first + i)));
  return bytes;
}

// Everything the fill may change, and everything it must not.
struct State {
  std::vector<std::uint8_t> ram, vectors, pia;
  std::vector<std::uint16_t> registers;
  bool operator==(const State&) const = default;
};

State StateOf(MemoryCollection& machine) {
  State state{Bytes(machine, 0x0000, 0x8000), Bytes(machine, 0xFFF8, 8), Bytes(machine, 0x8080, 6), {}};
  for (const RegisterId id : {RegA, RegB, RegC, RegD, RegSK, RegYG, RegPS, RegDK})
    state.registers.push_back(machine.GetRegister(id));
  return state;
}

// Code at $0100, data at $0200 and across $FFFF, the INT vector, and a
// stack pointer and start address the fill must keep.
const std::vector<std::string> kLoaded = {
    "\tORG\t$0100", "START\tLDA\tA,$5A", "\tINT",   "\tORG\t$0200", "\tDAT\t0,0,0",
    "\tORG\t$FFFE", "\tDAT\t$11,$22,$33", "\tORG\t$FFFA", "\tDAT\t0,0", "\tEND",
};

TEST(RandomStartTest, GeneratorIsSplitmix64) {
  // The published first outputs from state 0: a port to another compiler or
  // to the page must draw exactly these.
  std::uint64_t state = 0;
  EXPECT_EQ(RandomStart::Next(state), 0xE220A8397B1DCDAFULL);
  EXPECT_EQ(RandomStart::Next(state), 0x6E789E6AA1B965F4ULL);
}

TEST(RandomStartTest, FillsAllButTheProgramAndTheResetValues) {
  const AssembledProgram program(kLoaded);
  ASSERT_TRUE(program.Assembled());
  MemoryCollection zeroed;
  program.LoadInto(zeroed);
  const State before = StateOf(zeroed);

  MemoryCollection machine;
  program.LoadInto(machine, 12345);
  const State after = StateOf(machine);

  // The program's bytes, wherever they lie, are what the assembler wrote.
  EXPECT_EQ(Bytes(machine, 0x0100, 3), Bytes(zeroed, 0x0100, 3));
  EXPECT_EQ(Bytes(machine, 0x0200, 3), (std::vector<std::uint8_t>{0, 0, 0}));
  EXPECT_EQ(Bytes(machine, 0xFFFA, 2), (std::vector<std::uint8_t>{0, 0}));
  EXPECT_EQ(Bytes(machine, 0xFFFE, 2), (std::vector<std::uint8_t>{0x11, 0x22}));
  EXPECT_EQ(machine.ReadByte(0x0000), 0x33);  // the DAT that ran past $FFFF
  // PS, YG, the K flag, the fixed bits of DK and the PIA as after a load.
  EXPECT_EQ(after.registers[5], before.registers[5]);
  EXPECT_EQ(after.registers[6], before.registers[6]);
  EXPECT_EQ(after.registers[7] & 0xE0, before.registers[7] & 0xE0);
  EXPECT_EQ(after.pia, before.pia);

  // The rest is drawn: across the RAM nearly every byte differs from zero,
  // and across a few seeds each register and flag takes both kinds of value.
  int nonZero = 0;
  for (const std::uint8_t byte : after.ram) nonZero += byte != 0;
  EXPECT_GT(nonZero, 0x8000 * 9 / 10);
  EXPECT_NE(Bytes(machine, 0xFFF8, 2), (std::vector<std::uint8_t>{0, 0}));
  std::uint16_t registersSeen = 0;
  std::uint8_t flagsSeen = 0;
  for (std::uint64_t seed = 1; seed <= 16; ++seed) {
    program.LoadInto(machine, seed);
    for (const RegisterId id : {RegA, RegB, RegC, RegD, RegSK}) registersSeen |= machine.GetRegister(id);
    flagsSeen |= static_cast<std::uint8_t>(machine.GetRegister(RegDK));
  }
  EXPECT_EQ(registersSeen, 0xFFFF);
  EXPECT_EQ(flagsSeen & 0x3F, 0x1F);  // E Y N S T drawn, K never set
}

TEST(RandomStartTest, ASeedGivesOneStateWhateverTheMachineHeldBefore) {
  const AssembledProgram program(kLoaded);
  MemoryCollection first;
  MemoryCollection second;
  program.LoadInto(first, 99);
  program.LoadInto(second, 7);
  program.LoadInto(second, 99);
  EXPECT_TRUE(StateOf(first) == StateOf(second));
  program.LoadInto(second, 100);
  EXPECT_FALSE(StateOf(first) == StateOf(second));

  // What lands on an address that holds no program is the seed's alone.
  const AssembledProgram other(std::vector<std::string>{"START\tINT", "\tEND"});
  MemoryCollection third;
  other.LoadInto(third, 99);
  EXPECT_EQ(Bytes(third, 0x4000, 64), Bytes(first, 0x4000, 64));
}

TEST(RandomStartTest, TheSessionRestartsFromTheGradersState) {
  Session session;
  std::vector<std::string> lines(kLoaded.begin(), kLoaded.end());
  ASSERT_TRUE(session.Assemble(lines).empty());
  session.SetSwitches(0x3C);
  session.Step();
  const SessionStop stop = session.RestartProgram(4242);
  EXPECT_FALSE(stop.Refused());
  EXPECT_EQ(session.HistoryDepth(), 0u);  // a new start: nothing to step back to

  MemoryCollection graders;
  AssembledProgram(kLoaded).LoadInto(graders, 4242);
  graders.SetPortAInput(0x3C);  // the switches stay as the user set them
  EXPECT_TRUE(StateOf(session.Machine()) == StateOf(graders));
}

TEST(RandomStartTest, RunSeedsAreShortAndDistinct) {
  std::vector<std::uint64_t> seeds;
  for (std::size_t testCase = 0; testCase < 4; ++testCase)
    for (std::uint32_t run = 0; run < 4; ++run) seeds.push_back(RandomStart::RunSeed(42, testCase, run));
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    EXPECT_LE(seeds[i], 0xFFFFFFFFULL);
    for (std::size_t j = i + 1; j < seeds.size(); ++j) EXPECT_NE(seeds[i], seeds[j]);
  }
  EXPECT_EQ(RandomStart::RunSeed(42, 2, 3), seeds[2 * 4 + 3]);
  EXPECT_NE(RandomStart::RunSeed(43, 2, 3), seeds[2 * 4 + 3]);
}

// ---------------------------------------------------------------------------
// Grading
// ---------------------------------------------------------------------------

SourceResult Grade(const std::vector<std::string>& source, const std::string& suiteText, std::uint64_t seed) {
  SuiteReader::Result read = SuiteReader::Read(suiteText, "suite");
  EXPECT_FALSE(read.error) << read.error->message;
  read.suite.seed = seed;
  SourceGrader grader(read.suite);
  const std::atomic<bool> neverStop{false};
  return grader.Grade(source, neverStop);
}

struct ProgramCase {
  const char* what;
  std::vector<std::string> source;
  bool passesRandomized;
};

// Each stores its result at $0300, which must be $06.
const ProgramCase kPrograms[] = {
    {"counts from whatever RAM held", {"START\tLDA\tA,<$0300>", "\tADD\tA,6", "\tSTA\tA,$0300", "\tINT", "\tEND"}, false},
    {"adds to B without loading it", {"START\tADD\tB,6", "\tSTA\tB,$0300", "\tINT", "\tEND"}, false},
    {"adds with the carry it never cleared", {"START\tLDA\tA,5", "\tADC\tA,1", "\tSTA\tA,$0300", "\tINT", "\tEND"}, false},
    {"clears its counter first",
     {"START\tCLR\tA", "\tSTA\tA,$0300", "\tLDA\tA,<$0300>", "\tADD\tA,6", "\tSTA\tA,$0300", "\tINT", "\tEND"}, true},
    {"starts from its own zero byte",
     {"START\tLDA\tA,<COUNT>", "\tADD\tA,6", "\tSTA\tA,$0300", "\tINT", "COUNT\tDAT\t0", "\tEND"}, true},
    {"uses the stack for a call",
     {"START\tJSR\tSIX", "\tSTA\tA,$0300", "\tINT", "SIX\tLDA\tA,6", "\tRTS", "\tEND"}, true},
};

TEST(RandomGradingTest, OnlyProgramsThatSetWhatTheyUseSurviveRandomStarts) {
  const std::string expect = "  [case.expect]\n  stop = \"int\"\n  memory = { \"0300\" = \"06\" }\n";
  for (const ProgramCase& program : kPrograms) {
    SCOPED_TRACE(program.what);
    const SourceResult zeroed = Grade(program.source, "[[case]]\n" + expect, 1);
    ASSERT_TRUE(zeroed.assembled);
    EXPECT_TRUE(zeroed.Passed());
    EXPECT_FALSE(zeroed.cases[0].seed);

    const SourceResult randomized = Grade(program.source, "randomize = true\nruns = 8\n[[case]]\n" + expect, 1);
    EXPECT_EQ(randomized.Passed(), program.passesRandomized);
    ASSERT_TRUE(randomized.cases[0].seed);
    if (!program.passesRandomized) {
      // The seed reported is the run that failed: loading it again and
      // running gives the same wrong value.
      const AssembledProgram assembled(program.source);
      MemoryCollection machine;
      assembled.LoadInto(machine, *randomized.cases[0].seed);
      const std::atomic<bool> neverStop{false};
      RunMachine(machine, {}, nullptr, neverStop, 1000);
      ASSERT_EQ(randomized.cases[0].mismatches.size(), 1u);
      EXPECT_NE(machine.ReadByte(0x0300), 0x06);
      char actual[3];
      std::snprintf(actual, sizeof actual, "%02X", machine.ReadByte(0x0300));
      EXPECT_EQ(randomized.cases[0].mismatches[0].actual, actual);
    }
  }
}

TEST(RandomGradingTest, CaseSettingsOverrideTheSuiteAndTheSeedDecides) {
  const std::vector<std::string> source = kPrograms[0].source;
  const std::string suite = R"(randomize = true
runs = 8
[[case]]
name = "zeroed"
randomize = false
  [case.expect]
  memory = { "0300" = "06" }
[[case]]
name = "random"
  [case.expect]
  memory = { "0300" = "06" }
)";
  const SourceResult first = Grade(source, suite, 77);
  EXPECT_TRUE(first.cases[0].passed);
  EXPECT_FALSE(first.cases[0].seed);
  EXPECT_FALSE(first.cases[1].passed);
  const SourceResult again = Grade(source, suite, 77);
  EXPECT_EQ(again.cases[1].seed, first.cases[1].seed);
  EXPECT_EQ(again.cases[1].mismatches[0].actual, first.cases[1].mismatches[0].actual);
  EXPECT_NE(Grade(source, suite, 78).cases[1].seed, first.cases[1].seed);
}

TEST(RandomGradingTest, BadSettingsAreErrorsAtTheirPlace) {
  struct Bad {
    const char* text;
    int line;
    const char* message;
  };
  const Bad cases[] = {
      {"randomize = 1\n[[case]]\n", 1, "'randomize' must be true or false"},
      {"[[case]]\nruns = 0\n", 2, "'runs' must be a whole number of at least 1, not 0"},
      {"[[case]]\nruns = 1001\n", 2, "'runs' must be at most 1000"},
      {"runs = \"3\"\n[[case]]\n", 1, "'runs' must be a whole number of at least 1"},
  };
  for (const Bad& bad : cases) {
    SCOPED_TRACE(bad.text);
    const SuiteReader::Result read = SuiteReader::Read(bad.text, "suite");
    ASSERT_TRUE(read.error);
    EXPECT_EQ(read.error->line, bad.line);
    EXPECT_EQ(read.error->message, bad.message);
  }
}

}  // namespace
}  // namespace korvel
