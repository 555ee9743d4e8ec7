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
  int ByteSize() const {
    const int width = RegisterNameWidth(text);
    if (width >= 0) return width;
    return value > 0xFF ? 2 : 1;
  }
  bool IsAOrB() const { return text.size() == 1 && (text[0] == 'A' || text[0] == 'B'); }
  bool IsFlagName() const { return RegisterNameWidth(text) == 0; }
  bool IsConditionFlagName() const { return IsFlagName() && text[0] != 'Y'; }

  std::uint16_t value = 0;
  std::string text;
  bool resolved = true;

 private:
  // Width of a register name: 1 for A B C D DK, 2 for AB CD SK YG, 0 for the
  // flag letters E Y N S T, -1 for any other text. Called for every operand
  // check, so it looks at the bytes directly and inlines.
  static int RegisterNameWidth(const std::string& t) {
    if (t.size() == 1) {
      switch (t[0]) {
        case 'A': case 'B': case 'C': case 'D': return 1;
        case 'E': case 'Y': case 'N': case 'S': case 'T': return 0;
        default: return -1;
      }
    }
    if (t.size() == 2) {
      if (t == "DK") return 1;
      if (t == "AB" || t == "CD" || t == "SK" || t == "YG") return 2;
    }
    return -1;
  }
};
}  // namespace korvel
