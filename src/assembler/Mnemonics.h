// Mnemonic lookup and the per-kind properties the passes ask about.
#pragma once

#include <string>
#include <string_view>

#include "assembler/Instruction.h"
#include "assembler/InstructionTable.h"

namespace korvel {

// The kind whose written form equals field (upper-cased Windows-1254), İ and
// I counting as the same letter; InstructionKind::None when there is none.
InstructionKind MnemonicKind(std::string_view field);

// Stores the field as the record's mnemonic and sets its kind; throws
// ParserError "Undefined command: " + field when no written form matches it
// (as MnemonicKind matches).
void LookUpMnemonic(Instruction& record, std::string_view field);

// Asked of every line, several times: defined here so that they inline.
inline bool IsEnd(InstructionKind kind) { return kind == InstructionKind::END; }
// False for the kinds whose whole rest of line is comment (END and the
// operations without operand).
inline bool HasOperandField(InstructionKind kind) {
  return kind == InstructionKind::None || InfoOf(kind).operands != OperandCount::None;
}
inline bool IsDataList(InstructionKind kind) { return kind == InstructionKind::DAT; }
// A plain operand of these kinds is a branch target (DBNZ is treated apart).
inline bool IsRelativeBranch(InstructionKind kind) {
  return kind == InstructionKind::BSC ||
         (kind != InstructionKind::None && InfoOf(kind).group == InstructionGroup::RelativeBranches);
}
bool HasValidOperandCount(const Instruction& record);

}  // namespace korvel
