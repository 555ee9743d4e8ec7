// The PIA: latches, direction registers, control registers and when the
// port B callback fires.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "machine/MemoryCollection.h"

namespace korvel {
namespace {

// Plays short scripts of bus accesses and pin changes against the PIA inside a fresh
// MemoryCollection, then reads one address back. Each script is checked twice: by the value read
// and by how often the port B callback fired. The callback count also covers the final read, so
// that read must not fire it either.
struct PiaStep {
  enum Kind { Write, WriteWord, LoadWrite, Pins, Read } kind;
  std::uint16_t address;  // unused for Pins
  // Cut to eight bits for Pins and unused for Read, whose result is dropped because only its
  // effect on the callback count matters.
  std::uint16_t value;
};

struct PiaCase {
  const char* what;
  std::vector<PiaStep> steps;
  std::uint16_t readAddress;
  int readCount;
  std::uint16_t expected;
  int callbacks;  // portBChanged calls over all steps
};

void PrintTo(const PiaCase& c, std::ostream* os) { *os << c.what; }

class Pia : public ::testing::TestWithParam<PiaCase> {};

// The order of the steps matters: a port write is masked by the direction register as it stands at
// that moment, so swapping two writes can change the latch.
TEST_P(Pia, RegisterSemantics) {
  const PiaCase& c = GetParam();
  int callbacks = 0;
  // The lambda holds a reference to the counter, so the counter is declared first and outlives the
  // machine.
  MemoryCollection m([&] { ++callbacks; });
  for (const PiaStep& s : c.steps) {
    std::uint16_t ignored = 0;
    switch (s.kind) {
      case PiaStep::Write: m.WriteMemory(s.value, s.address, 1); break;
      case PiaStep::WriteWord: m.WriteMemory(s.value, s.address, 2); break;
      case PiaStep::LoadWrite: m.WriteMemory(s.value, s.address, 1, true); break;
      case PiaStep::Pins: m.SetPortAInput(static_cast<std::uint8_t>(s.value)); break;
      case PiaStep::Read: m.ReadMemory(ignored, s.address, 2); break;
    }
  }
  std::uint16_t value = 0;
  m.ReadMemory(value, c.readAddress, c.readCount);
  EXPECT_EQ(value, c.expected) << c.what;
  EXPECT_EQ(callbacks, c.callbacks) << c.what;
}

constexpr auto W = PiaStep::Write;
// A word write gives its low byte to both registers. With direction $0F, writing $1234 to $8083
// latches $34 & $0F = $04 and then sets the direction to $34; masking by the new direction would
// have given $34. It fires twice, which with the earlier direction write makes three.
constexpr auto W2 = PiaStep::WriteWord;
constexpr auto L = PiaStep::LoadWrite;
constexpr auto P = PiaStep::Pins;
constexpr auto R = PiaStep::Read;

// A port A read mixes latch and pins by direction: with direction $F0, latch $30 and pins $A5, the
// upper half gives $30 and the lower $05, so $35. Writes to $8083 and $8084 fire the callback even
// when nothing changes, which is why a write with no outputs still counts.
INSTANTIATE_TEST_SUITE_P(
    Device, Pia,
    ::testing::Values(
        PiaCase{"port B starts at zero", {}, 0x8083, 1, 0x00, 0},
        PiaCase{"input lines show the pins", {{P, 0, 0xA5}}, 0x8080, 1, 0xA5, 0},
        PiaCase{"output lines show the latch, input lines the pins",
                {{W, 0x8081, 0xF0}, {W, 0x8080, 0x30}, {P, 0, 0xA5}}, 0x8080, 1, 0x35, 0},
        PiaCase{"latch keeps only lines that were outputs when written",
                {{W, 0x8081, 0x0F}, {W, 0x8080, 0xFF}, {W, 0x8081, 0xFF}}, 0x8080, 1, 0x0F, 0},
        PiaCase{"direction register reads back", {{W, 0x8081, 0x5A}}, 0x8081, 1, 0x5A, 0},
        PiaCase{"control register A stays zero", {{W, 0x8082, 0x7E}}, 0x8082, 1, 0x00, 0},
        PiaCase{"control register B stays zero", {{W, 0x8085, 0x7E}}, 0x8085, 1, 0x00, 0},
        PiaCase{"port B write with no outputs stores nothing but fires",
                {{W, 0x8083, 0xFF}, {W, 0x8084, 0xFF}}, 0x8083, 1, 0x00, 2},
        PiaCase{"port B output", {{W, 0x8084, 0xFF}, {W, 0x8083, 0x81}}, 0x8083, 1, 0x81, 2},
        PiaCase{"port B input pins are always zero", {{W, 0x8084, 0x00}}, 0x8083, 1, 0x00, 1},
        PiaCase{"writes elsewhere, reads and pins never fire",
                {{W, 0x8080, 1}, {W, 0x8081, 1}, {W, 0x8082, 1}, {W, 0x8085, 1}, {P, 0, 0xFF},
                 {R, 0x8083, 0}, {R, 0x8084, 0}},
                0x8080, 1, 0xFE, 0},  // bit 0 is an output with an empty latch
        PiaCase{"loading write acts like an ordinary one", {{L, 0x8084, 0x0F}}, 0x8084, 1, 0x0F, 1},
        PiaCase{"two-byte read yields the second register alone",
                {{W, 0x8081, 0x3C}, {P, 0, 0xFF}}, 0x8080, 2, 0x003C, 0},
        PiaCase{"two-byte write: low byte to both, latch masked by the old direction",
                {{W, 0x8084, 0x0F}, {W2, 0x8083, 0x1234}}, 0x8083, 1, 0x04, 3},
        PiaCase{"two-byte write sets direction B from the low byte",
                {{W2, 0x8083, 0x1234}}, 0x8084, 1, 0x34, 2}));

}  // namespace
}  // namespace korvel
