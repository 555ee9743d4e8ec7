// Mnemonic lookup and the per-kind properties the passes ask about.
#pragma once

#include <string>
#include <string_view>

#include "assembler/Instruction.h"
#include "assembler/InstructionTable.h"

namespace korvel {

// Stores the field as the record's mnemonic and sets its kind; throws
// ParserError "Undefined command: " + field when no written form equals it.
void LookUpMnemonic(Instruction& record, std::string_view field);

bool IsEnd(InstructionKind kind);
// False for the kinds whose whole rest of line is comment (END and the
// operations without operand).
bool HasOperandField(InstructionKind kind);
bool IsDataList(InstructionKind kind);
// A plain operand of these kinds is a branch target (DBNZ is treated apart).
bool IsRelativeBranch(InstructionKind kind);
bool HasValidOperandCount(const Instruction& record);

}  // namespace korvel
