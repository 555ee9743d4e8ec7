// Test suites: reading them (and every way a suite can be wrong), running a
// case with its switch timeline, checking each kind of expectation, and
// grading whole programs, including ones that do not assemble or never end.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "assembler/SourceText.h"
#include "execution/AssembledProgram.h"
#include "execution/CaseRunner.h"
#include "execution/RunLoop.h"
#include "execution/SourceGrader.h"
#include "execution/SuiteReader.h"

namespace korvel {
namespace {

std::vector<std::string> Example(const std::string& name) {
  std::ifstream file(std::string(KORVEL_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return SplitLines(bytes.str());
}

TestSuite ReadSuite(const std::string& text) {
  const SuiteReader::Result read = SuiteReader::Read(text, "suite");
  if (read.error) ADD_FAILURE() << read.error->line << ":" << read.error->column << ": " << read.error->message;
  return read.suite;
}

SourceResult Grade(const std::vector<std::string>& source, const std::string& suiteText,
                   std::chrono::nanoseconds cpuLimit = SourceGrader::kDefaultCpuLimit) {
  const TestSuite suite = ReadSuite(suiteText);
  SourceGrader grader(suite, cpuLimit);
  const std::atomic<bool> neverStop{false};
  return grader.Grade(source, neverStop);
}

// Shows the switches on the LEDs forever. LOOP is at $0100; PS arrives there
// after step 3 and then after every third step (6, 9, ...).
const std::vector<std::string> kMirror = {
    "START\tLDA\tA,$FF",   "\tSTA\tA,$8084", "\tJMP\tLOOP",
    "\tORG\t$0100",        "LOOP\tLDA\tA,<$8080>", "\tSTA\tA,$8083",
    "\tBRA\tLOOP",
};

// ---------------------------------------------------------------------------
// Reading suites
// ---------------------------------------------------------------------------

TEST(SuiteReaderTest, ReadsEveryKeyOfASuite) {
  const TestSuite suite = ReadSuite(R"(
name = "Lab 3"
max_steps = 5000
[[case]]
name = "all off"
switches = "a5"
points = 3
until = "20"
breaks = ["0010", "0011", "0010"]
max_steps = 77
  [[case.events]]
  at_step = 100
  switches = "FF"
  [[case.events]]
  at_ps = "0012"
  hits = 2
  switches = "0F"
  [case.expect]
  stop = "int"
  YG = "7FFF"
  A = "5A"
  DK = "C4"
  flags = "E=1 K=0"
  leds = "01011010"
  memory = { "0200" = "03", "0100" = "01 2 03" }
  port_b = ["00", "FF"]
  max_steps_used = 200
[[case]]
)");
  EXPECT_EQ(suite.name, "Lab 3");
  ASSERT_EQ(suite.cases.size(), 2u);
  const TestCase& first = suite.cases[0];
  EXPECT_EQ(first.name, "all off");
  EXPECT_EQ(first.switches, 0xA5);
  EXPECT_EQ(first.points, 3u);
  EXPECT_EQ(first.until, 0x0020);
  EXPECT_EQ(first.breaks, (std::vector<std::uint16_t>{0x0010, 0x0011}));
  EXPECT_EQ(first.maxSteps, 77u);
  ASSERT_EQ(first.events.size(), 2u);
  EXPECT_EQ(first.events[0].atStep, 100u);
  EXPECT_EQ(first.events[0].switches, 0xFF);
  EXPECT_EQ(first.events[1].atPs, 0x0012);
  EXPECT_EQ(first.events[1].hits, 2u);
  const CaseExpectations& expect = first.expect;
  EXPECT_EQ(expect.stop, StopReason::Int);
  ASSERT_EQ(expect.registers.size(), 3u);  // in the order A ... YG ... DK, whatever the file's order
  EXPECT_EQ(expect.registers[0].id, RegA);
  EXPECT_EQ(expect.registers[1].id, RegYG);
  EXPECT_EQ(expect.registers[2].id, RegDK);
  ASSERT_EQ(expect.flags.size(), 2u);
  EXPECT_EQ(expect.flags[0].bit, FlagK);
  EXPECT_FALSE(expect.flags[0].on);
  EXPECT_EQ(expect.flags[1].bit, FlagE);
  EXPECT_TRUE(expect.flags[1].on);
  EXPECT_EQ(expect.leds, 0x5A);
  ASSERT_EQ(expect.memory.size(), 2u);
  EXPECT_EQ(expect.memory[0].address, 0x0100);
  EXPECT_EQ(expect.memory[0].bytes, (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(expect.portB, (std::vector<std::uint8_t>{0x00, 0xFF}));
  EXPECT_EQ(expect.maxStepsUsed, 200u);
  // Defaults: the suite's step limit, name by position, one point.
  EXPECT_EQ(suite.cases[1].name, "case 2");
  EXPECT_EQ(suite.cases[1].maxSteps, 5000u);
  EXPECT_EQ(suite.cases[1].points, 1u);
  EXPECT_EQ(suite.cases[1].switches, 0);
}

TEST(SuiteReaderTest, DefaultsWhenTheSuiteSetsNothing) {
  const TestSuite suite = ReadSuite("[[case]]\n");
  EXPECT_EQ(suite.name, "suite");
  EXPECT_EQ(suite.cases.at(0).maxSteps, 1000000u);
}

struct BadSuite {
  const char* text;
  int line;
  int column;
  const char* message;  // a part of the message
};

TEST(SuiteReaderTest, EveryMistakeNamesItsLineAndColumn) {
  const BadSuite cases[] = {
      {"nme = \"x\"\n[[case]]\n", 1, 1, "unknown key 'nme' in the suite"},
      {"[[case]]\nswitch = \"00\"\n", 2, 1, "unknown key 'switch' in [[case]]"},
      {"[[case]]\n[case.expect]\nZ = \"00\"\n", 3, 1, "unknown key 'Z' in [case.expect]"},
      {"[[case]]\n[[case.events]]\nat_step = 1\nswitches = \"00\"\nwhen = 3\n", 5, 1, "unknown key 'when'"},
      {"[[case]]\nswitches = 5\n", 2, 12, "'switches' must be a string"},
      {"[[case]]\nswitches = \"5G\"\n", 2, 12, "'switches' must be 1 or 2 hexadecimal digits, not '5G'"},
      {"[[case]]\n[case.expect]\nSK = \"12345\"\n", 3, 6, "'SK' must be 1 to 4 hexadecimal digits"},
      {"[[case]]\n[case.expect]\nA = \"\"\n", 3, 5, "'A' must be 1 or 2"},
      {"[[case]]\npoints = \"2\"\n", 2, 10, "'points' must be a whole number of at least 0"},
      {"max_steps = 0\n[[case]]\n", 1, 13, "'max_steps' must be a whole number of at least 1, not 0"},
      {"[[case]]\nbreaks = \"0010\"\n", 2, 10, "'breaks' must be an array"},
      {"[[case]]\nbreaks = [\"0010\", \"X\"]\n", 2, 19, "'breaks' must be 1 to 4 hexadecimal digits, not 'X'"},
      {"[[case]]\n[case.expect]\nstop = \"halt\"\n", 3, 8, "'stop' must be int, breakpoint, target, error or limit"},
      {"[[case]]\n[case.expect]\nflags = \"E=2\"\n", 3, 9, "'flags' needs =0 or =1 after E"},
      {"[[case]]\n[case.expect]\nflags = \"Q=1\"\n", 3, 9, "'flags' has an unknown flag 'Q'"},
      {"[[case]]\n[case.expect]\nflags = \"E=1 E=0\"\n", 3, 9, "names E twice"},
      {"[[case]]\n[case.expect]\nleds = \"0101\"\n", 3, 8, "'leds' must be 8 binary digits"},
      {"[[case]]\n[case.expect]\nmemory = { \"01X0\" = \"00\" }\n", 3, 12, "a 'memory' address must be"},
      {"[[case]]\n[case.expect]\nmemory = { \"0100\" = \"00 1FF\" }\n", 3, 21, "holds '1FF'"},
      {"[[case]]\n[case.expect]\nmemory = { \"0100\" = \"\" }\n", 3, 21, "must hold 1 to 65536 bytes"},
      {"[[case]]\n[case.expect]\nport_b = []\n", 3, 10, "'port_b' needs at least one value"},
      {"[[case]]\n[[case.events]]\nat_step = 1\nat_ps = \"10\"\nswitches = \"00\"\n", 2, 1, "either 'at_step' or 'at_ps'"},
      {"[[case]]\n[[case.events]]\nat_step = 1\n", 2, 1, "needs 'switches'"},
      {"[[case]]\n[[case.events]]\nat_step = 1\nhits = 2\nswitches = \"00\"\n", 4, 8, "'hits' belongs to an event with 'at_ps'"},
      {"name = \"x\"\n", 1, 1, "the suite has no cases"},
      {"[[case]]\nname = \"x\n", 2, 10, ""},  // the TOML reader's own message
      {"case = 3\n", 1, 8, "'case' must be an array"},
      // A letter outside ASCII outside a string never reaches the TOML reader.
      {"na\xC5\x9Fme = \"x\"\n[[case]]\n", 1, 3, "'\xC5\x9F' may stand only inside a string or a comment"},
      {"[[case]]\nname = \"\xC3\xB6" "dev\" # \xC3\xBC\n\xD2\x99 = 1\n", 3, 1, "'\xD2\x99' may stand only"},
      {"[[case]]\nswitches = \xC2\xA1\n", 2, 12, "'\xC2\xA1' may stand only"},
      {"[[case]]\nname = \"x\\\" \xC3\xA7\"\n\xC3\xA7 = 1\n", 3, 1, "'\xC3\xA7' may stand only"},
      {"[[case]]\nname = \"\"\"a\n\xC3\xA7\"\"\"\"\" \xC3\xA7\n", 3, 8, "'\xC3\xA7' may stand only"},
      {"[[case]]\nname = 'a\\' \xC4\x9F\n", 2, 13, "may stand only"},
      {"[[case]]\nname = \"open\n\xC3\xA7 = 1\n", 3, 1, "may stand only"},
      {"\xFF[[case]]\n", 1, 1, "'\xFF' may stand only"},
  };
  for (const BadSuite& bad : cases) {
    SCOPED_TRACE(bad.text);
    const SuiteReader::Result read = SuiteReader::Read(bad.text, "s");
    ASSERT_TRUE(read.error.has_value());
    EXPECT_EQ(read.error->line, bad.line);
    EXPECT_EQ(read.error->column, bad.column);
    EXPECT_NE(read.error->message.find(bad.message), std::string::npos) << read.error->message;
    EXPECT_TRUE(read.suite.cases.empty());
  }
}

TEST(SuiteReaderTest, LettersOutsideAsciiStandInStringsQuotedKeysAndComments) {
  // A quoted key reaches the reader (and is then refused as unknown).
  const SuiteReader::Result quoted =
      SuiteReader::Read("\xEF\xBB\xBFname = \"\xC3\x96" "dev\" # \xC3\xA7ok\n[[case]]\n\"ad\xC4\xB1\" = 1\n", "s");
  ASSERT_TRUE(quoted.error.has_value());
  EXPECT_EQ(quoted.error->message, "unknown key 'ad\xC4\xB1' in [[case]]");
  EXPECT_EQ(quoted.error->line, 3);
  const TestSuite suite = ReadSuite(
      "name = '''\xC3\xA7\n\xC3\xA7'''\n[[case]]\nname = \"\"\"\xC3\xA7\\\"\"\"\"\"\n");
  EXPECT_EQ(suite.name, "\xC3\xA7\n\xC3\xA7");
  ASSERT_EQ(suite.cases.size(), 1u);
  EXPECT_EQ(suite.cases[0].name, "\xC3\xA7\"\"");
}

// ---------------------------------------------------------------------------
// Expectations: each kind met, and each kind missed with the right words
// ---------------------------------------------------------------------------

// leds.kvl ends before INT after 4 steps with A=A5, DK=C4 (N set), the LEDs
// showing 10100101 and LDA A,$FF (00 00 FF) at $0000.
constexpr const char* kLedsExpectations = R"(
stop = "int"
A = "A5"
B = "00"
C = "00"
D = "00"
SK = "0000"
YG = "7FFF"
PS = "000E"
DK = "C4"
flags = "K=0 T=0 S=0 N=1 Y=0 E=0"
leds = "10100101"
memory = { "0000" = "00 00 FF" }
port_b = ["00", "A5"]
max_steps_used = 4
)";

TEST(GradingTest, EveryKindOfExpectationCanPass) {
  const SourceResult result = Grade(Example("leds.kvl"), std::string("[[case]]\n[case.expect]\n") + kLedsExpectations);
  ASSERT_TRUE(result.assembled);
  ASSERT_EQ(result.cases.size(), 1u);
  EXPECT_TRUE(result.cases[0].passed);
  EXPECT_TRUE(result.cases[0].mismatches.empty());
  EXPECT_EQ(result.cases[0].stop, "int");
  EXPECT_EQ(result.cases[0].steps, 4u);
  EXPECT_EQ(result.score, 1u);
}

TEST(GradingTest, EveryKindOfExpectationReportsWhatDiffered) {
  struct Miss {
    const char* expectation;
    Mismatch mismatch;
  };
  const Miss misses[] = {
      {"stop = \"limit\"", {"stop", "limit", "int"}},
      {"A = \"5A\"", {"A", "5A", "A5"}},
      {"D = \"1\"", {"D", "01", "00"}},
      {"SK = \"1\"", {"SK", "0001", "0000"}},
      {"PS = \"000F\"", {"PS", "000F", "000E"}},
      {"DK = \"C0\"", {"DK", "C0", "C4"}},
      {"flags = \"N=0\"", {"N", "0", "1"}},
      {"flags = \"E=1\"", {"E", "1", "0"}},
      {"leds = \"01011010\"", {"leds", "01011010", "10100101"}},
      {"memory = { \"FFFF\" = \"00 00 01\" }", {"memory FFFF", "00 00 01", "00 00 00"}},  // wraps
      {"port_b = [\"00\", \"A5\", \"00\"]", {"port_b", "[00 A5 00]", "[00 A5]"}},
      {"port_b = [\"00\"]", {"port_b", "[00]", "[00 A5]"}},
      {"max_steps_used = 3", {"max_steps_used", "at most 3", "4"}},
  };
  for (const Miss& miss : misses) {
    SCOPED_TRACE(miss.expectation);
    const SourceResult result =
        Grade(Example("leds.kvl"), std::string("[[case]]\npoints = 2\n[case.expect]\n") + miss.expectation + "\n");
    ASSERT_EQ(result.cases.size(), 1u);
    const CaseResult& graded = result.cases[0];
    EXPECT_FALSE(graded.passed);
    ASSERT_EQ(graded.mismatches.size(), 1u);
    EXPECT_EQ(graded.mismatches[0].what, miss.mismatch.what);
    EXPECT_EQ(graded.mismatches[0].expected, miss.mismatch.expected);
    EXPECT_EQ(graded.mismatches[0].actual, miss.mismatch.actual);
    EXPECT_EQ(result.score, 0u);
    EXPECT_EQ(result.maxScore, 2u);
  }
}

TEST(GradingTest, ScoreAddsThePointsOfThePassedCases) {
  const SourceResult result = Grade(Example("leds.kvl"), R"(
[[case]]
points = 3
expect = { A = "A5" }
[[case]]
points = 5
expect = { A = "00" }
[[case]]
points = 0
)");
  EXPECT_EQ(result.PassedCount(), 2u);
  EXPECT_EQ(result.score, 3u);
  EXPECT_EQ(result.maxScore, 8u);
  EXPECT_FALSE(result.Passed());
}

// ---------------------------------------------------------------------------
// Timelines
// ---------------------------------------------------------------------------

TEST(GradingTest, SwitchTimelineByStep) {
  // The pins become 0F after step 5; the LDA of step 7 reads them and the
  // STA of step 8 lights them.
  const SourceResult result = Grade(kMirror, R"(
[[case]]
max_steps = 10
  [[case.events]]
  at_step = 5
  switches = "0F"
  [case.expect]
  stop = "limit"
  leds = "00001111"
  port_b = ["00", "0F"]
  memory = { "8080" = "0F" }
[[case]]
max_steps = 7
  [[case.events]]
  at_step = 5
  switches = "0F"
  [case.expect]
  leds = "00000000"
)");
  for (const CaseResult& graded : result.cases) {
    EXPECT_TRUE(graded.passed) << graded.name << ": " << (graded.mismatches.empty() ? "" : graded.mismatches[0].what);
    EXPECT_EQ(graded.stop, "limit");
  }
  EXPECT_EQ(result.cases[0].steps, 10u);
  EXPECT_EQ(result.cases[1].steps, 7u);
}

TEST(GradingTest, SwitchTimelineByPsCountsHitsFromThePreviousEvent) {
  // PS reaches LOOP ($0100) after steps 3, 6, 9, 12 ... The first event
  // waits for the second arrival (step 6), the next one for the arrival after
  // that (step 9); an at_step event after them is taken in its turn.
  const SourceResult result = Grade(kMirror, R"(
[[case]]
max_steps = 15
  [[case.events]]
  at_ps = "0100"
  hits = 2
  switches = "F0"
  [[case.events]]
  at_ps = "100"
  switches = "33"
  [[case.events]]
  at_step = 12
  switches = "81"
  [case.expect]
  port_b = ["00", "F0", "33", "81"]
  stop = "limit"
)");
  ASSERT_EQ(result.cases.size(), 1u);
  EXPECT_TRUE(result.cases[0].passed) << result.cases[0].mismatches.at(0).actual;
}

TEST(GradingTest, AnEventAddressIsNotABreakpointButACaseBreakpointThereStillStops) {
  const SourceResult result = Grade(kMirror, R"(
[[case]]
max_steps = 30
  [[case.events]]
  at_ps = "0100"
  switches = "01"
[[case]]
max_steps = 30
breaks = ["0100"]
  [[case.events]]
  at_ps = "0100"
  switches = "01"
  [case.expect]
  stop = "breakpoint"
  memory = { "8080" = "01" }
)");
  EXPECT_EQ(result.cases[0].stop, "limit");
  EXPECT_EQ(result.cases[0].steps, 30u);
  EXPECT_EQ(result.cases[1].stop, "breakpoint");
  EXPECT_EQ(result.cases[1].steps, 3u);
  EXPECT_TRUE(result.cases[1].passed);
}

TEST(GradingTest, AnEventArrivingOnTheLastStepEndsAtTheLimitAsARunDoes) {
  // PS reaches LOOP after steps 3, 6 and 9: with the limit there, the case
  // ends at the limit after exactly that many steps, where korvel-cli run
  // ends; with the limit one step later the event has no say in the end.
  for (const std::uint64_t limit : {3u, 6u, 7u, 9u}) {
    SCOPED_TRACE(limit);
    const SourceResult result = Grade(kMirror, "[[case]]\nmax_steps = " + std::to_string(limit) + R"(
  [[case.events]]
  at_ps = "0100"
  switches = "01"
  [[case.events]]
  at_ps = "0100"
  switches = "02"
)");
    ASSERT_EQ(result.cases.size(), 1u);
    EXPECT_EQ(result.cases[0].stop, "limit");
    EXPECT_EQ(result.cases[0].steps, limit);

    const AssembledProgram program(kMirror);
    MemoryCollection plain;
    program.LoadInto(plain);
    const std::atomic<bool> neverStop{false};
    const RunResult run = RunMachine(plain, {}, nullptr, neverStop, limit);
    EXPECT_EQ(run.reason, StopReason::Limit);
    EXPECT_EQ(run.steps, limit);
  }
  // At the limit, INT ahead and a case's breakpoint still come first.
  const SourceResult atBreak = Grade(kMirror, R"(
[[case]]
max_steps = 3
breaks = ["0100"]
  [[case.events]]
  at_ps = "0100"
  switches = "01"
)");
  EXPECT_EQ(atBreak.cases.at(0).stop, "breakpoint");
  EXPECT_EQ(atBreak.cases.at(0).steps, 3u);
}

TEST(GradingTest, PortBRecordingStopsOneValueAfterTheExpectedOnes) {
  // Switches change every 3 steps, so the LEDs change about as often; the
  // record keeps one value more than expected and says that more followed.
  std::string suite = "[[case]]\nmax_steps = 3000\n";
  for (int i = 1; i < 1000; ++i)
    suite += "[[case.events]]\nat_step = " + std::to_string(3 * i) + "\nswitches = \"" + (i % 2 ? "FF" : "00") + "\"\n";
  suite += "[case.expect]\nport_b = [\"00\", \"FF\"]\n";
  const SourceResult result = Grade(kMirror, suite);
  ASSERT_EQ(result.cases.at(0).mismatches.size(), 1u);
  EXPECT_EQ(result.cases[0].mismatches[0].actual, "[00 FF 00 ...]");
}

// ---------------------------------------------------------------------------
// Programs that do not assemble or do not end
// ---------------------------------------------------------------------------

TEST(GradingTest, AProgramThatDoesNotAssembleFailsEveryCaseWithoutRunning) {
  const SourceResult result = Grade({"START\tLDA\tA,$FF", "\tFOO", "\tINT"}, "[[case]]\npoints = 2\n[[case]]\n");
  EXPECT_FALSE(result.assembled);
  ASSERT_FALSE(result.errors.empty());
  EXPECT_EQ(result.errors[0].line, 1);
  ASSERT_EQ(result.cases.size(), 2u);
  for (const CaseResult& graded : result.cases) {
    EXPECT_FALSE(graded.passed);
    EXPECT_EQ(graded.stop, CaseResult::kNotRun);
  }
  EXPECT_EQ(result.score, 0u);
  EXPECT_EQ(result.maxScore, 3u);
}

TEST(GradingTest, AnEndlessLoopEndsAtTheStepLimit) {
  const SourceResult result = Grade({"START\tBRA\tSTART"}, "max_steps = 1000\n[[case]]\nexpect = { stop = \"int\" }\n");
  ASSERT_EQ(result.cases.size(), 1u);
  EXPECT_EQ(result.cases[0].stop, "limit");
  EXPECT_EQ(result.cases[0].steps, 1000u);
  EXPECT_FALSE(result.cases[0].passed);
}

TEST(GradingTest, CpuTimeRunsOutForTheWholeProgramNotPerCase) {
  const SourceResult result = Grade({"START\tBRA\tSTART"},
                                    "max_steps = 1000000000000\n[[case]]\n[[case]]\nexpect = { stop = \"int\" }\n",
                                    std::chrono::milliseconds(30));
  ASSERT_EQ(result.cases.size(), 2u);
  EXPECT_EQ(result.cases[0].stop, CaseResult::kTimeout);
  EXPECT_GT(result.cases[0].steps, 0u);
  EXPECT_EQ(result.cases[1].stop, CaseResult::kTimeout);
  EXPECT_EQ(result.cases[1].steps, 0u);  // never started
  for (const CaseResult& graded : result.cases) {
    EXPECT_FALSE(graded.passed);
    ASSERT_EQ(graded.mismatches.size(), 1u);
    EXPECT_EQ(graded.mismatches[0].actual, "timeout");
  }
  EXPECT_EQ(result.cases[0].mismatches[0].expected, "any");
  EXPECT_EQ(result.cases[1].mismatches[0].expected, "int");
}

TEST(GradingTest, AStopRequestEndsTheCaseAndSkipsTheRest) {
  const TestSuite suite = ReadSuite("[[case]]\n[[case]]\n");
  SourceGrader grader(suite);
  const std::atomic<bool> stop{true};
  const SourceResult result = grader.Grade(Example("leds.kvl"), stop);
  ASSERT_EQ(result.cases.size(), 2u);
  EXPECT_EQ(result.cases[0].stop, "stopped");
  EXPECT_EQ(result.cases[1].stop, "stopped");
  EXPECT_FALSE(result.cases[0].passed);
}

// ---------------------------------------------------------------------------
// The same results as the plain run loop
// ---------------------------------------------------------------------------

// Runs a program with the plain run loop, as korvel-cli run does, and with
// the case runner split into many slices by events that change nothing;
// both must end alike in every register and in memory.
TEST(GradingTest, SlicesOfARunEndWhereOneRunEnds) {
  struct Program {
    const char* file;
    std::uint8_t switches;
    std::vector<std::uint16_t> breaks;
    std::uint64_t maxSteps;
  };
  const Program programs[] = {
      {"switches.kvl", 0x3C, {}, 1000000},  {"loops.kvl", 0, {}, 1000000},
      {"loops.kvl", 0, {}, 500},            {"subroutines.kvl", 0, {0x0015}, 1000000},
      {"interrupt.kvl", 0, {}, 1000000},    {"indexed.kvl", 0, {}, 1000000},
  };
  for (const Program& program : programs) {
    SCOPED_TRACE(program.file);
    const AssembledProgram assembled(Example(program.file));
    ASSERT_TRUE(assembled.Assembled());

    MemoryCollection plain;
    assembled.LoadInto(plain);
    plain.SetPortAInput(program.switches);
    std::vector<Breakpoint> breakpoints;
    for (const std::uint16_t address : program.breaks) breakpoints.emplace_back(Operand(address));
    const std::atomic<bool> neverStop{false};
    const RunResult expected = RunMachine(plain, breakpoints, nullptr, neverStop, program.maxSteps);

    TestCase sliced;
    sliced.switches = program.switches;
    sliced.breaks = program.breaks;
    sliced.maxSteps = program.maxSteps;
    for (std::uint64_t step = 1; step < 1000; step += 3) {
      SwitchEvent same;
      same.atStep = step;
      same.switches = program.switches;
      sliced.events.push_back(same);
    }
    MemoryCollection machine;
    assembled.LoadInto(machine);
    const CaseRun run = CaseRunner::Run(machine, sliced, neverStop, nullptr, false);

    EXPECT_EQ(run.result.reason, expected.reason);
    EXPECT_EQ(run.result.steps, expected.steps);
    for (const RegisterId id : {RegAB, RegCD, RegDK, RegSK, RegYG, RegPS})
      EXPECT_EQ(machine.GetRegister(id), plain.GetRegister(id)) << int(id);
    for (std::uint32_t address = 0; address < 0x10000; ++address)
      ASSERT_EQ(machine.ReadByte(static_cast<std::uint16_t>(address)),
                plain.ReadByte(static_cast<std::uint16_t>(address)))
          << address;
  }
}

TEST(GradingTest, ASourceKeepsAHundredErrorsAndCountsTheRest) {
  std::vector<std::string> source = {"START\tNOP"};
  for (int i = 0; i < 250; ++i) source.push_back("\tBAD" + std::to_string(i));
  const SourceResult result = Grade(source, "[[case]]\n[[case]]\n");
  EXPECT_FALSE(result.assembled);
  ASSERT_EQ(result.errors.size(), SourceGrader::kErrorLimit);
  EXPECT_EQ(result.errors.back().message, "Undefined command: BAD99");
  EXPECT_EQ(result.moreErrors, 150u);
}

TEST(GradingTest, AssemblingCountsAgainstTheCpuTime) {
  // Far more lines than the assembler reads before it first asks the
  // budget, which is already spent: the assembly ends there, and every
  // case with it.
  std::vector<std::string> source = {"START\tNOP"};
  source.resize(200000, "\tBAD");
  const SourceResult result = Grade(source, "[[case]]\n[[case]]\n", std::chrono::nanoseconds(1));
  EXPECT_FALSE(result.assembled);
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_EQ(result.errors[0].message, SourceGrader::kAssemblyCut);
  ASSERT_EQ(result.cases.size(), 2u);
  for (const CaseResult& graded : result.cases) {
    EXPECT_EQ(graded.stop, CaseResult::kTimeout);
    EXPECT_FALSE(graded.passed);
  }
}

TEST(GradingTest, EveryCaseStartsFromTheFreshProgram) {
  // The first case changes memory and registers; the second must not see it.
  const SourceResult result = Grade(Example("loops.kvl"), R"(
[[case]]
expect = { memory = { "0240" = "8F" } }
[[case]]
max_steps = 1
expect = { memory = { "0240" = "00", "0241" = "0B" }, A = "00" }
)");
  EXPECT_TRUE(result.cases.at(0).passed);
  EXPECT_TRUE(result.cases.at(1).passed) << result.cases[1].mismatches.at(0).what;
}

}  // namespace
}  // namespace korvel
