// What one fuzz input does, shared by the libFuzzer targets and by the core
// test that replays the kept inputs (so a regression input is checked without
// libFuzzer). Each function returns false when an invariant broke; crashes,
// hangs and sanitizer reports are caught by the tools around it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/Parser.h"
#include "assembler/SourceText.h"
#include "execution/RunLoop.h"
#include "execution/SuiteReader.h"
#include "machine/MemoryCollection.h"

namespace korvel::fuzz {

// Steps a fuzzed program may run: enough to reach loops and the stack, few
// enough to keep every input fast.
inline constexpr std::uint64_t kFuzzSteps = 2000;

// Runs the machine a bounded number of steps and checks what must always hold.
inline bool RunChecked(korvel::MemoryCollection& machine, const std::vector<korvel::Breakpoint>& breakpoints) {
  const std::atomic<bool> stop{false};
  const std::uint16_t psBefore = machine.GetRegister(korvel::RegPS);
  const korvel::RunResult result = korvel::RunMachine(machine, breakpoints, nullptr, stop, kFuzzSteps);
  if (result.steps > kFuzzSteps) return false;
  if ((machine.GetRegister(korvel::RegDK) & 0xC0) != 0xC0) return false;
  if (result.reason == korvel::StopReason::Error) {
    if (result.errorMessage != korvel::kBadCommandMessage) return false;
    // A failing first instruction leaves PS where it was.
    if (result.steps == 0 && machine.GetRegister(korvel::RegPS) != psBefore) return false;
  }
  return true;
}

// Arbitrary bytes as a source file, read the way korvel-cli reads one: both
// passes into a fresh machine, then a short run of whatever was assembled.
inline bool AssembleAndRun(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string utf8 = korvel::DecodeSource(bytes, korvel::DetectEncoding(bytes));
  std::vector<std::string> lines = korvel::SplitLines(utf8);
  for (std::string& line : lines) line = korvel::Utf8ToCp1254(line);

  korvel::Parser parser;
  const std::vector<korvel::ParserError> firstErrors = parser.FirstPass(lines);
  for (const auto& error : firstErrors) {
    if (error.line < 0 || static_cast<std::size_t>(error.line) >= lines.size() || error.message.empty()) {
      return false;
    }
  }
  if (!firstErrors.empty()) return true;

  korvel::MemoryCollection machine;  // RAM, vector RAM and registers start at zero
  std::vector<std::string> listing;
  korvel::AddressToLine addressToLine;
  korvel::LineToAddress lineToAddress;
  const std::vector<korvel::ParserError> secondErrors =
      parser.SecondPass(listing, addressToLine, lineToAddress, machine);
  if (machine.GetRegister(korvel::RegYG) != 0x7FFF) return false;
  for (const auto& error : secondErrors) {
    // The missing start label is reported on line 0 even for an empty source.
    if (error.line < 0 || (static_cast<std::size_t>(error.line) >= lines.size() && error.line != 0)) return false;
  }
  if (!secondErrors.empty()) return true;

  // One listing line per source line read (up to the first END line), and the
  // maps are each other's inverse where they meet.
  if (listing.size() > lines.size() || listing.empty() != lines.empty()) return false;
  for (const auto& [line, address] : lineToAddress) {
    if (line < 0 || static_cast<std::size_t>(line) >= listing.size()) return false;
    if (addressToLine.find(address) == addressToLine.end()) return false;
  }
  return RunChecked(machine, {});
}

// Arbitrary bytes as a machine: the first 11 bytes are the register file (A,
// B, C, D, DK, SK, YG, PS), the next the DIP switches, then up to 64 KB of
// memory from $0000 on (loading writes, so the ROM area is filled too), run
// for a bounded number of steps.
inline bool RunImage(const std::uint8_t* data, std::size_t size) {
  korvel::MemoryCollection machine;
  std::size_t at = 0;
  auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
  for (const korvel::RegisterId id : {korvel::RegA, korvel::RegB, korvel::RegC, korvel::RegD,
                                        korvel::RegDK}) {
    machine.SetRegister(next(), id);
  }
  for (const korvel::RegisterId id : {korvel::RegSK, korvel::RegYG, korvel::RegPS}) {
    const std::uint16_t high = next();
    machine.SetRegister(static_cast<std::uint16_t>(high << 8 | next()), id);
  }
  machine.SetPortAInput(next());
  for (std::uint32_t address = 0; at < size && address < 0x10000; ++address) {
    machine.WriteMemory(data[at++], static_cast<std::uint16_t>(address), 1, true);
  }
  // A breakpoint at $0000, where many images jump back to, keeps the
  // breakpoint test of the run loop in play.
  return RunChecked(machine, {korvel::Breakpoint(korvel::Operand(0))});
}

// Arbitrary bytes as a test suite file: either an error at a real position
// with a message and no cases, or a suite with at least one case.
inline bool ReadSuite(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const korvel::SuiteReader::Result read = korvel::SuiteReader::Read(text, "fuzz");
  if (read.error) {
    return read.error->line >= 1 && read.error->column >= 1 && !read.error->message.empty() &&
           read.suite.cases.empty();
  }
  return !read.suite.cases.empty();
}

}  // namespace korvel::fuzz
