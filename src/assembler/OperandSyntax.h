// Operand fields and the written forms of the addressing modes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "assembler/Instruction.h"
#include "assembler/SymbolTable.h"

namespace korvel {

// True when the whole text matches the pattern. Each '*' stands for one or
// more characters, up to the first occurrence of the pattern character after
// it (or the rest of the text when it ends the pattern); the pieces go to out
// in order. On failure out is left empty.
bool MatchPattern(std::string_view text, std::string_view pattern, std::vector<std::string>& out);

// Classifies and evaluates one operand text and stores it into the record as
// the first or second operand. A value that needs a symbol defined further
// down is stored unresolved for the second pass. Throws ParserError.
void ParseOperand(Instruction& record, std::string_view text, bool first, bool second,
                  const SymbolTable& symbols);

// Splits an operand field into operand text and comment (at the first TAB),
// counts the items of a data list, and parses one or two operands.
void SplitOperandField(Instruction& record, std::string_view field, const SymbolTable& symbols);

// The text without its space characters (TABs stay).
std::string RemoveSpaces(std::string_view text);

// Builds an operand from a text as the Operand constructor does, but a value
// that cannot be evaluated yet (an unknown symbol, a division by zero) gives
// an unresolved operand instead of a failure. ParserErrors pass.
Operand EvaluateOrDefer(std::string_view text, const SymbolTable& symbols, bool expressionAllowed);

}  // namespace korvel
