/*
 * Evaluates operand expressions to 16-bit values. TryEvaluate cuts the text at its operators,
 * ReadTerm turns each piece into a number or a symbol's value, and Combine folds it into the
 * running result. Failures that later definitions may cure come back as false with an optional
 * message, which Evaluate turns into EvaluationError; malformed text throws ParserError at once.
 */
#include "assembler/Operand.h"

#include <array>
#include <string>
#include <string_view>

#include "assembler/EvaluationError.h"
#include "assembler/Expression.h"
#include "assembler/Messages.h"
#include "assembler/Numbers.h"

namespace korvel {

namespace {

enum class Step { Ok, Failed };

// The expression operators & * + - / ^ |, looked up by byte: every
// character of every operand is tested.
constexpr auto kIsOperator = [] {
  std::array<bool, 256> table{};
  for (const unsigned char c : std::string_view("&*+-/^|")) table[c] = true;
  return table;
}();

// The first operator from pos on.
std::size_t FindOperator(std::string_view text, std::size_t pos) {
  for (; pos < text.size(); ++pos) {
    // The cast matters where char is signed: a Windows-1254 letter above 127 would otherwise give
    // a negative index.
    if (kIsOperator[static_cast<unsigned char>(text[pos])]) return pos;
  }
  return std::string_view::npos;
}

Step Fail(std::string* failure, const char* message, std::string_view subject = {}) {
  // A null failure means the caller only wants the verdict, so no text is built.
  if (failure != nullptr) failure->assign(message).append(subject);
  return Step::Failed;
}

Step ReadTerm(std::string_view term, const SymbolTable& table, std::string_view whole,
              std::uint16_t& out, std::string* failure) {
  // An empty term stands between two operators ('5++3') or after a sign
  // ('--5'). Like an unknown symbol it is a general failure, not a line error.
  if (term.empty()) return Fail(failure, msg::kMissingNumber, whole);
  if (StartsNumber(term.front())) {
    // A malformed number throws ParserError from here, straight through TryEvaluate, even when the
    // caller passed no failure string.
    out = ReadNumber(term);
    return Step::Ok;
  }
  const SymbolTable::SymbolTableEntry* entry = table.FindValue(term);
  if (entry == nullptr) return Fail(failure, msg::kUnresolvedSymbol, term);
  out = entry->value.value;
  return Step::Ok;
}

Step Combine(std::uint16_t& left, char op, std::uint16_t right, std::string* failure) {
  switch (op) {
    case '+': left = static_cast<std::uint16_t>(left + right); break;
    case '-': left = static_cast<std::uint16_t>(left - right); break;
    // Widened first because 16-bit operands are promoted to int, where 65535 * 65535 would
    // overflow.
    case '*': left = static_cast<std::uint16_t>(static_cast<std::uint32_t>(left) * right); break;
    case '/':
      if (right == 0) return Fail(failure, msg::kDivisionByZero);
      left = static_cast<std::uint16_t>(left / right);
      break;
    case '&': left = static_cast<std::uint16_t>(left & right); break;
    case '|': left = static_cast<std::uint16_t>(left | right); break;
    default: left = static_cast<std::uint16_t>(left ^ right); break;  // '^'
  }
  return Step::Ok;
}

}  // namespace

void CheckOperandText(std::string_view text, bool expressionAllowed) {
  if (text.empty()) throw ParserError(msg::kZeroLengthNumber);
  if (!expressionAllowed && FindOperator(text, 0) != std::string_view::npos) {
    throw ParserError(std::string(msg::kMoreThanOneNumber).append(text));
  }
}

// Strictly left to right: no precedence, no parentheses.
bool TryEvaluate(std::string_view text, const SymbolTable& table, std::uint16_t& value,
                 std::string* failure) {
  // Updated term by term, so a failure leaves a partial result: 5+X with X unknown returns false
  // with 5 in value.
  value = 0;
  std::size_t pos = 0;
  // The first term is added to 0 like any other, and a leading sign just replaces this operator:
  // -1 becomes 0 - 1 = 65535.
  char pending = '+';
  bool operatorPending = true;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    pending = text.front();
    pos = 1;
  }
  // Each round applies the operator kept from the round before: 2+3*4 runs as 0+2, 2+3, 5*4 and
  // gives 20.
  while (pos < text.size()) {
    const std::size_t opPos = FindOperator(text, pos);
    const std::size_t end = opPos == std::string_view::npos ? text.size() : opPos;
    std::uint16_t term = 0;
    if (ReadTerm(text.substr(pos, end - pos), table, text, term, failure) != Step::Ok ||
        Combine(value, pending, term, failure) != Step::Ok) {
      return false;
    }
    if (opPos == std::string_view::npos) {
      operatorPending = false;
      pos = text.size();
    } else {
      pending = text[opPos];
      pos = opPos + 1;
    }
  }
  // Still set when the text is empty or ends in an operator, since only a term that reaches the
  // end of the text clears it.
  if (operatorPending) throw ParserError(std::string(msg::kMissingOperator).append(text));
  return true;
}

Operand::Operand(std::string text, const SymbolTable& table, bool expressionAllowed) {
  CheckOperandText(text, expressionAllowed);
  this->text = std::move(text);
  // Must be cleared before Evaluate, which returns at once for a resolved operand.
  resolved = false;
  Evaluate(table);
}

void Operand::Evaluate(const SymbolTable& table) {
  if (resolved) return;
  std::string failure;
  // resolved stays false when this throws, so the call can be repeated once the missing symbols
  // are defined.
  if (!TryEvaluate(text, table, value, &failure)) throw EvaluationError(failure);
  resolved = true;
}

}  // namespace korvel
