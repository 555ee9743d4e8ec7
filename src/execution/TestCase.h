// One case of a test suite: how the program is started and driven, and what
// the machine must show when the run has ended.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "execution/RunLoop.h"
#include "isa/Registers.h"

namespace korvel {

// A change of the DIP switches during a run: after exactly atStep
// instructions, or when PS reaches atPs for the hits-th time (counted from
// the moment the previous event has happened).
struct SwitchEvent {
  std::optional<std::uint64_t> atStep;
  std::optional<std::uint16_t> atPs;
  std::uint32_t hits = 1;
  std::uint8_t switches = 0;
};

struct RegisterExpectation {
  RegisterId id = RegA;
  std::uint16_t value = 0;
};

struct FlagExpectation {
  int bit = 0;  // DK bit: 5 K, 4 T, 3 S, 2 N, 1 Y, 0 E
  bool on = false;
};

struct MemoryExpectation {
  std::uint16_t address = 0;
  std::vector<std::uint8_t> bytes;  // read from address on, wrapping at $FFFF
};

// Only what is given is checked.
struct CaseExpectations {
  std::optional<StopReason> stop;
  std::vector<RegisterExpectation> registers;  // in the order A B C D SK YG PS DK
  std::vector<FlagExpectation> flags;          // in the order K T S N Y E
  std::optional<std::uint8_t> leds;            // bit 7 is LED 0
  std::vector<MemoryExpectation> memory;       // in ascending address order
  std::optional<std::vector<std::uint8_t>> portB;  // the LED byte at the start, then each change
  std::optional<std::uint64_t> maxStepsUsed;
};

struct TestCase {
  std::string name;  // UTF-8
  std::uint8_t switches = 0;
  std::uint32_t points = 1;
  // Counted in the score, but what it expects is not shown to the student.
  bool hidden = false;
  // Start from random states (RandomStart) instead of a zeroed machine,
  // runs times with different seeds; the case passes only if every run does.
  bool randomize = false;
  std::uint32_t runs = 1;
  std::uint64_t maxSteps = 1000000;
  std::optional<std::uint16_t> until;
  std::vector<std::uint16_t> breaks;
  std::vector<SwitchEvent> events;  // applied in this order
  CaseExpectations expect;
};

}  // namespace korvel
