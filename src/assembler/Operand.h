// Operand: the 16-bit value holder of the whole system and the expression
// evaluator.
#pragma once

#include <cstdint>
#include <string>

#include "assembler/ParserError.h"

namespace korvel {

class SymbolTable;

class Operand {
 public:
  Operand() = default;
  explicit Operand(std::uint16_t value) : value(value) {}
  // Evaluates text (Windows-1254, upper-cased) against the table. Throws
  // ParserError for malformed text and EvaluationError for what the second
  // pass may still resolve.
  Operand(std::string text, const SymbolTable& table, bool expressionAllowed);

  void Evaluate(const SymbolTable& table);
  int ByteSize() const;
  bool IsAOrB() const;
  bool IsFlagName() const;
  bool IsConditionFlagName() const;

  std::uint16_t value = 0;
  std::string text;
  bool resolved = true;
};
}  // namespace korvel
