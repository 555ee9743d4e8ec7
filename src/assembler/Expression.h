// The evaluator behind Operand, in a form that reports the failures the
// second pass may still resolve without throwing: the first pass meets one
// for every forward reference, and an exception each would dominate its time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "assembler/SymbolTable.h"

namespace korvel {

// The checks the Operand constructor makes before evaluating: an empty text,
// and operator characters where no expression is allowed. Throws ParserError.
void CheckOperandText(std::string_view text, bool expressionAllowed);

// Evaluates text left to right into value. Returns false for an unknown
// symbol, an empty term or a division by zero, with the message in *failure
// when failure is not null; value then holds what was accumulated. Throws
// ParserError for a malformed number or a trailing operator.
bool TryEvaluate(std::string_view text, const SymbolTable& table, std::uint16_t& value,
                 std::string* failure);

}  // namespace korvel
