#include "assembler/Operand.h"

#include <initializer_list>
#include <string>

#include "assembler/Messages.h"
#include "assembler/Numbers.h"

namespace OrnekKVL {

namespace {

constexpr std::string_view kOperators = "&*+-/^|";

std::uint16_t ReadTerm(std::string_view term, const SymbolTable& table, const std::string& whole) {
  // An empty term stands between two operators ('5++3') or after a sign
  // ('--5'). Like an unknown symbol it is a general failure, not a line error.
  if (term.empty()) throw EvaluationError(std::string(msg::kMissingNumber).append(whole));
  if (StartsNumber(term.front())) return ReadNumber(term);
  Operand symbol;
  const std::string name(term);
  if (!table.Lookup(name, symbol, false, false)) {
    throw EvaluationError(std::string(msg::kUnresolvedSymbol).append(name));
  }
  return symbol.value;
}

std::uint16_t Combine(std::uint16_t left, char op, std::uint16_t right) {
  switch (op) {
    case '+': return static_cast<std::uint16_t>(left + right);
    case '-': return static_cast<std::uint16_t>(left - right);
    case '*': return static_cast<std::uint16_t>(static_cast<std::uint32_t>(left) * right);
    case '/':
      if (right == 0) throw EvaluationError(msg::kDivisionByZero);
      return static_cast<std::uint16_t>(left / right);
    case '&': return static_cast<std::uint16_t>(left & right);
    case '|': return static_cast<std::uint16_t>(left | right);
    default: return static_cast<std::uint16_t>(left ^ right);  // '^'
  }
}

bool IsOneOf(const std::string& text, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (text == name) return true;
  }
  return false;
}

}  // namespace

Operand::Operand(std::string text, const SymbolTable& table, bool expressionAllowed) {
  if (text.empty()) throw ParserError(msg::kZeroLengthNumber);
  if (!expressionAllowed && text.find_first_of(kOperators) != std::string::npos) {
    throw ParserError(std::string(msg::kMoreThanOneNumber).append(text));
  }
  this->text = std::move(text);
  resolved = false;
  Evaluate(table);
}

// Strictly left to right: no precedence, no parentheses.
void Operand::Evaluate(const SymbolTable& table) {
  if (resolved) return;
  value = 0;
  std::size_t pos = 0;
  char pending = '+';
  bool operatorPending = true;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    pending = text.front();
    pos = 1;
  }
  while (pos < text.size()) {
    const std::size_t opPos = text.find_first_of(kOperators, pos);
    const std::size_t end = opPos == std::string::npos ? text.size() : opPos;
    const std::uint16_t term = ReadTerm(std::string_view(text).substr(pos, end - pos), table, text);
    value = Combine(value, pending, term);
    if (opPos == std::string::npos) {
      operatorPending = false;
      pos = text.size();
    } else {
      pending = text[opPos];
      pos = opPos + 1;
    }
  }
  if (operatorPending) throw ParserError(std::string(msg::kMissingOperator).append(text));
  resolved = true;
}

int Operand::ByteSize() const {
  if (IsOneOf(text, {"A", "B", "C", "D", "DK"})) return 1;
  if (IsOneOf(text, {"AB", "CD", "SK", "YG"})) return 2;
  if (IsFlagName()) return 0;
  return value > 0xFF ? 2 : 1;
}

bool Operand::IsAOrB() const { return text == "A" || text == "B"; }

bool Operand::IsFlagName() const { return IsOneOf(text, {"E", "Y", "S", "T", "N"}); }

bool Operand::IsConditionFlagName() const { return IsOneOf(text, {"S", "N", "E", "T"}); }

}  // namespace OrnekKVL
