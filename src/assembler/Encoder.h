// Turns one checked instruction into its machine-code bytes.
#pragma once

#include <array>
#include <cstdint>

#include "assembler/Instruction.h"

namespace korvel {

using CodeBuffer = std::array<std::uint8_t, 5>;

// Fills buffer (zeroed first) with the bytes of the instruction and returns
// how many it wrote; for every record CheckOperands accepted this equals
// InstructionLength (assembler/InstructionLength.h). Throws ParserError "Branch should be at most 8 bits"
// for a target out of reach, and "Undefined register name: " or
// "Undefined addressing method." for records the checks would not pass.
int EncodeInstruction(const Instruction& record, CodeBuffer& buffer);

// Offset byte from the end of an instruction (address + length) to target.
std::uint8_t BranchOffset(std::uint16_t target, std::uint16_t address, int length);

}  // namespace korvel
