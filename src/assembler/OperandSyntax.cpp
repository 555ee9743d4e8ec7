#include "assembler/OperandSyntax.h"

#include "assembler/Expression.h"
#include "assembler/Messages.h"
#include "assembler/Mnemonics.h"

namespace korvel {

namespace {

// The matching of MatchPattern; each piece goes to keep(piece), which
// returns false when it cannot take another.
template <class Keep>
bool MatchWith(std::string_view text, std::string_view pattern, Keep keep) {
  std::size_t i = 0;
  std::size_t j = 0;
  bool result = true;
  while (result && j < text.size() && i < pattern.size()) {
    if (pattern[i] == '*' && i + 1 == pattern.size()) {
      if (!keep(text.substr(j))) return false;
      j = text.size();
    } else if (pattern[i] == '*') {
      ++i;  // the delimiter that ends the wildcard
      const std::size_t found = text.find(pattern[i], j);
      if (found == std::string_view::npos || !keep(text.substr(j, found - j))) {
        result = false;
      } else {
        result = found > j;
        j = found;
      }
    } else {
      result = text[j] == pattern[i];
    }
    ++i;
    ++j;
  }
  return result && j >= text.size() && i >= pattern.size();
}

// The pieces as views into the text, for the assembler's own patterns,
// which hold at most two wildcards.
constexpr int kMaxPieces = 2;
struct Pieces {
  std::string_view piece[kMaxPieces];
  int count = 0;
};

bool MatchPieces(std::string_view text, std::string_view pattern, Pieces& out) {
  out.count = 0;
  return MatchWith(text, pattern, [&out](std::string_view piece) {
    if (out.count == kMaxPieces) return false;
    out.piece[out.count++] = piece;
    return true;
  });
}

// The operand's text and its value now, or unresolved (value 0) when it
// needs what is defined further down; filled in place, so classifying a
// line copies no operand.
void EvaluateInto(Operand& op, std::string_view text, const SymbolTable& symbols, bool expressionAllowed) {
  CheckOperandText(text, expressionAllowed);
  op.text = text;
  op.resolved = TryEvaluate(text, symbols, op.value, nullptr);
  if (!op.resolved) op.value = 0;
}

}  // namespace

bool MatchPattern(std::string_view text, std::string_view pattern, std::vector<std::string>& out) {
  out.clear();
  const bool matched = MatchWith(text, pattern, [&out](std::string_view piece) {
    out.emplace_back(piece);
    return true;
  });
  if (!matched) out.clear();
  return matched;
}

Operand EvaluateOrDefer(std::string_view text, const SymbolTable& symbols, bool expressionAllowed) {
  Operand op;
  EvaluateInto(op, text, symbols, expressionAllowed);
  return op;
}

namespace {

// Where Classify puts its result: one operand of the record, reset first.
struct OperandSlot {
  Operand& operand;
  AddressingMethod& mode;
  DeferredStep& step;
};

// One number inside brackets: a single term, at most 255 when known now.
void BracketNumber(Operand& op, std::string_view text, const SymbolTable& symbols, const char* rangeMessage) {
  EvaluateInto(op, text, symbols, false);
  if (op.resolved && op.value > 0xFF) throw ParserError(rangeMessage);
}

// <SK+n>+m and <SK+n>-m. When either number is unknown yet the whole operand
// waits for the second pass, which takes the low byte of each.
void IndexWithStep(OperandSlot& slot, const Pieces& parts, const SymbolTable& symbols,
                   const char* rangeMessage) {
  std::uint16_t n = 0;
  std::uint16_t m = 0;
  CheckOperandText(parts.piece[0], false);
  const bool nKnown = TryEvaluate(parts.piece[0], symbols, n, nullptr);
  CheckOperandText(parts.piece[1], false);
  const bool mKnown = TryEvaluate(parts.piece[1], symbols, m, nullptr);
  if (nKnown && mKnown) {
    if (n > 0xFF) throw ParserError(rangeMessage);
    if (m > 0xFF) throw ParserError(rangeMessage);
    slot.operand.value = static_cast<std::uint16_t>(n * 256 + (m & 0xFF));
  } else {
    slot.operand.resolved = false;
    slot.step.n = parts.piece[0];
    slot.step.m = parts.piece[1];
    slot.step.pending = true;
  }
}

// The bracketed forms in the order they are tried; each pattern's literal
// start is checked before the pattern itself.
void Classify(InstructionKind kind, std::string_view t, const SymbolTable& symbols, OperandSlot slot) {
  slot.operand.value = 0;
  slot.operand.text.clear();
  slot.operand.resolved = true;
  slot.mode = AddressingMethod::NoOperand;
  slot.step.n.clear();
  slot.step.m.clear();
  slot.step.pending = false;
  Pieces parts;
  // Every bracketed form starts with '<'; anything else skips the patterns.
  if (!t.empty() && t.front() == '<') {
    const bool sk = t.starts_with("<SK+");
    if ((t.starts_with("<CD+SK+") && MatchPieces(t, "<CD+SK+*>", parts)) ||
        (t.starts_with("<SK+CD+") && MatchPieces(t, "<SK+CD+*>", parts))) {
      slot.mode = AddressingMethod::RegisterRelative;
      BracketNumber(slot.operand, parts.piece[0], symbols, msg::kRegisterRelativeRange);
      return;
    }
    if (sk && MatchPieces(t, "<SK+*>+*", parts)) {
      slot.mode = AddressingMethod::IncrementalIndexRelative;
      IndexWithStep(slot, parts, symbols, msg::kIncrementalRange);
      return;
    }
    if (sk && MatchPieces(t, "<SK+*>-*", parts)) {
      slot.mode = AddressingMethod::DecrementalIndexRelative;
      IndexWithStep(slot, parts, symbols, msg::kDecrementalRange);
      return;
    }
    if (sk && MatchPieces(t, "<SK+*>", parts)) {
      slot.mode = AddressingMethod::IndexRelative;
      BracketNumber(slot.operand, parts.piece[0], symbols, msg::kIndexRelativeRange);
      return;
    }
    if (t.starts_with("<YG+") && MatchPieces(t, "<YG+*>", parts)) {
      slot.mode = AddressingMethod::StackRelative;
      BracketNumber(slot.operand, parts.piece[0], symbols, msg::kStackRelativeRange);
      return;
    }
    if (t == "<CD>") {
      slot.mode = AddressingMethod::RegisterIndirect;
      return;
    }
    if (MatchPieces(t, "<*>", parts)) {
      slot.mode = AddressingMethod::Direct;
      EvaluateInto(slot.operand, parts.piece[0], symbols, true);
      return;
    }
  }
  if (symbols.Exists(t, true, true)) {
    slot.mode = AddressingMethod::Register;
    slot.operand.text = t;
    return;
  }
  if (IsRelativeBranch(kind)) {
    slot.mode = AddressingMethod::Relative;
    EvaluateInto(slot.operand, t, symbols, false);
    return;
  }
  slot.mode = kind == InstructionKind::DBNZ ? AddressingMethod::Relative : AddressingMethod::Immediate;
  EvaluateInto(slot.operand, t, symbols, true);
}

}  // namespace

std::string RemoveSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != ' ') out.push_back(c);
  }
  return out;
}

void ParseOperand(Instruction& record, std::string_view text, bool first, bool second,
                  const SymbolTable& symbols) {
  if (!first && !second) return;
  // Operands are nearly always written without spaces: only then is a copy made.
  std::string spaceless;
  std::string_view t = text;
  if (text.find(' ') != std::string_view::npos) {
    spaceless = RemoveSpaces(text);
    t = spaceless;
  }
  if (first) {
    Classify(record.kind, t, symbols, OperandSlot{record.operand1, record.mode1, record.step1});
    record.hasOperand1 = true;
    record.operandText = text;
  } else {
    Classify(record.kind, t, symbols, OperandSlot{record.operand2, record.mode2, record.step2});
    record.hasOperand2 = true;
    record.operandText.append(",").append(text);
  }
}

namespace {

// Every item of a data list must hold something besides spaces.
bool HasEmptyItem(std::string_view list) {
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = list.find(',', start);
    const std::string_view item =
        list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    if (item.find_first_not_of(' ') == std::string_view::npos) return true;
    if (comma == std::string_view::npos) return false;
    start = comma + 1;
  }
}

}  // namespace

void SplitOperandField(Instruction& record, std::string_view field, const SymbolTable& symbols) {
  if (!HasOperandField(record.kind)) {
    record.comment = field;
    return;
  }
  // The operand text runs from the first character that is no TAB to the
  // next TAB; after the TABs that follow it, the rest is the comment.
  std::size_t start = 0;
  while (start < field.size() && field[start] == '\t') ++start;
  std::size_t end = field.find('\t', start);
  if (end == std::string_view::npos) end = field.size();
  const std::string_view operandText = field.substr(start, end - start);
  while (end < field.size() && field[end] == '\t') ++end;
  if (end < field.size()) record.comment = field.substr(end);

  if (IsDataList(record.kind)) {
    if (operandText.empty()) return;
    if (HasEmptyItem(operandText)) throw ParserError(msg::kMisspelling);
    std::uint32_t commas = 0;
    for (char c : operandText) commas += c == ',' ? 1 : 0;
    record.dataCount = commas + 1;
    record.operand1.value = static_cast<std::uint16_t>(record.dataCount);
    record.operandText = operandText;
    return;
  }

  const std::size_t comma = operandText.find(',');
  if (comma == std::string_view::npos) {
    ParseOperand(record, operandText, true, false, symbols);
    return;
  }
  if (comma == 0 || comma + 1 == operandText.size()) throw ParserError(msg::kMisspelling);
  ParseOperand(record, operandText.substr(0, comma), true, false, symbols);
  ParseOperand(record, operandText.substr(comma + 1), false, true, symbols);
}

}  // namespace korvel
