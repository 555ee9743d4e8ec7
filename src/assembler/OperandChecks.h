// Which operand combinations each kind accepts.
#pragma once

#include "assembler/Instruction.h"

namespace korvel {

// True when the kind accepts the operands. May turn a plain address operand
// into Direct and cut an immediate to the width of the register before it.
// Throws ParserError with its own message for the common mistakes; false
// means "Command cannot be used with the given addressing method.".
bool CheckOperands(Instruction& record);

}  // namespace korvel
