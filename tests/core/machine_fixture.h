// A machine in a known state with one instruction at $0100, for tables of
// {start state, instruction bytes, end state}.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "machine/MemoryCollection.h"

namespace korvel::testing {

constexpr std::uint16_t kCodeAddress = 0x0100;

struct RegValue {
  RegisterId id;
  std::uint16_t value;
};
struct ByteValue {
  std::uint16_t address;
  std::uint8_t value;
};

// One instruction from a start state to an end state. PS is expected at the
// end of the code unless `after` names it. `flags` lists the flags to check,
// e.g. "E1 Y0 S1"; flags not named are not checked.
struct Step {
  const char* what;
  std::vector<std::uint8_t> code;
  std::vector<RegValue> before = {};
  std::vector<ByteValue> memory = {};  // written in order before the step
  std::vector<RegValue> after = {};
  std::vector<ByteValue> memoryAfter = {};
  const char* flags = "";
};
inline void PrintTo(const Step& s, std::ostream* os) { *os << s.what; }

inline int FlagNumber(char letter) {
  switch (letter) {
    case 'E': return FlagE;
    case 'Y': return FlagY;
    case 'N': return FlagN;
    case 'S': return FlagS;
    case 'T': return FlagT;
    case 'K': return FlagK;
    default: ADD_FAILURE() << "unknown flag letter " << letter; return 0;
  }
}

class MachineTest : public ::testing::Test {
 protected:
  MachineTest() : machine([this] { ++portBChanges; }) {}

  // Code at $0100, PS on it, YG at $7FFF as after an assembly, then the
  // step's own registers and memory.
  void Prepare(const Step& s) {
    for (std::size_t i = 0; i < s.code.size(); ++i)
      machine.WriteMemory(s.code[i], static_cast<std::uint16_t>(kCodeAddress + i), 1, true);
    machine.SetRegister(kCodeAddress, RegPS);
    machine.SetRegister(0x7FFF, RegYG);
    for (RegValue r : s.before) machine.SetRegister(r.value, r.id);
    for (ByteValue b : s.memory) machine.WriteMemory(b.value, b.address, 1, true);
  }

  void ExpectState(const Step& s) {
    bool psNamed = false;
    for (RegValue r : s.after) {
      psNamed |= r.id == RegPS;
      EXPECT_EQ(machine.GetRegister(r.id), r.value) << s.what << ": register " << int(r.id);
    }
    if (!psNamed) {
      EXPECT_EQ(machine.GetRegister(RegPS), kCodeAddress + s.code.size()) << s.what << ": PS";
    }
    for (ByteValue b : s.memoryAfter)
      EXPECT_EQ(machine.ReadByte(b.address), b.value) << s.what << std::hex << ": byte at " << b.address;
    const std::string flags = s.flags;
    for (std::size_t i = 0; i + 1 < flags.size(); i += 3)
      EXPECT_EQ(machine.GetFlag(FlagNumber(flags[i])), flags[i + 1] - '0')
          << s.what << ": flag " << flags[i];
  }

  void RunStep(const Step& s) {
    Prepare(s);
    try {
      machine.ExecuteInstruction();
    } catch (const MachineError& e) {
      ADD_FAILURE() << s.what << ": " << e.what();
      return;
    }
    ExpectState(s);
  }

  int portBChanges = 0;
  MemoryCollection machine;
};

}  // namespace korvel::testing
