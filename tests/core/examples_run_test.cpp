// Every example program, used as a student uses it in the simulator window:
// F9 pressed again and again (each press one run of the window's run loop),
// or F7 pressed again and again (one instruction each). Either way the
// program reaches its last INT, the end it is written for, and goes on past
// it, without a machine error.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "assembler/Parser.h"
#include "assembler/SourceText.h"
#include "execution/RunLoop.h"
#include "machine/MemoryCollection.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> ExamplePrograms() {
  std::vector<fs::path> programs;
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(KORVEL_SOURCE_DIR) / "examples"))
    if (entry.path().extension() == ".kvl") programs.push_back(entry.path());
  std::sort(programs.begin(), programs.end());
  return programs;
}

// A program assembled into a machine that starts as the window's does, all
// zero; end is the address of its last INT.
struct LoadedProgram {
  MemoryCollection machine;
  std::uint16_t end = 0;
  bool hasEnd = false;
};

void Load(const fs::path& path, LoadedProgram& program) {
  std::ifstream file(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(bytes.empty()) << path;
  std::vector<std::string> lines;
  for (const std::string& line : SplitLines(DecodeSource(bytes, DetectEncoding(bytes))))
    lines.push_back(Utf8ToCp1254(line));
  Parser parser;
  ASSERT_TRUE(parser.FirstPass(lines).empty()) << path;
  std::vector<std::string> listing;
  AddressToLine addressToLine;
  LineToAddress lineToAddress;
  ASSERT_TRUE(parser.SecondPass(listing, addressToLine, lineToAddress, program.machine).empty()) << path;
  for (std::size_t i = 0; i < parser.RecordCount(); ++i) {
    const Parser::Instruction record = parser.Record(i);
    if (record.kind == InstructionKind::INT) {
      program.end = record.address.value;
      program.hasEnd = true;
    }
  }
  ASSERT_TRUE(program.hasEnd) << path << " has no INT to end at";
}

std::uint16_t PS(MemoryCollection& machine) { return machine.GetRegister(RegPS); }

TEST(ExamplePrograms, RunToTheirEndAndBeyondWithRunPressedAgain) {
  const std::vector<fs::path> programs = ExamplePrograms();
  ASSERT_GE(programs.size(), 10u);
  for (const fs::path& path : programs) {
    SCOPED_TRACE(path.filename().string());
    LoadedProgram program;
    Load(path, program);
    const std::atomic<bool> stop{false};
    int pressesAfterEnd = -1;
    for (int press = 0; press < 20 && pressesAfterEnd < 3; ++press) {
      const RunResult result = RunMachine(program.machine, {}, nullptr, stop, 10'000'000);
      ASSERT_NE(result.reason, StopReason::Error)
          << "press " << press + 1 << ": " << result.errorMessage << " at PS " << PS(program.machine);
      ASSERT_EQ(result.reason, StopReason::Int) << "press " << press + 1;
      if (pressesAfterEnd >= 0) ++pressesAfterEnd;
      if (pressesAfterEnd < 0 && PS(program.machine) == program.end) pressesAfterEnd = 0;
    }
    EXPECT_EQ(pressesAfterEnd, 3) << "the last INT was never reached";
  }
}

TEST(ExamplePrograms, StepToTheirEndAndBeyondWithSingleSteps) {
  for (const fs::path& path : ExamplePrograms()) {
    SCOPED_TRACE(path.filename().string());
    LoadedProgram program;
    Load(path, program);
    int endsReached = 0;
    for (int step = 0; step < 200'000 && endsReached < 3; ++step) {
      if (PS(program.machine) == program.end) ++endsReached;
      try {
        program.machine.ExecuteInstruction();  // F7 executes an INT like any other instruction
      } catch (const MachineError& error) {
        FAIL() << "step " << step + 1 << ": " << error.what() << " at PS " << PS(program.machine);
      }
    }
    EXPECT_EQ(endsReached, 3) << "the last INT was not reached three times";
  }
}

// The panel labels switches and LEDs with bit numbers, so the examples talk
// of bits and ports; a "switch 0" would send a student to the wrong end.
TEST(ExamplePrograms, NameSwitchesAndLedsByBitNotByIndex) {
  const std::regex byIndex(R"((switch|switches|led|leds) [0-7]\b)", std::regex::icase);
  for (const fs::path& path : ExamplePrograms()) {
    std::ifstream file(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::smatch match;
    EXPECT_FALSE(std::regex_search(text, match, byIndex)) << path.filename() << ": " << match.str();
  }
}

}  // namespace
}  // namespace korvel
