#include "assembler/OperandSyntax.h"

#include "assembler/Expression.h"
#include "assembler/Messages.h"
#include "assembler/Mnemonics.h"

namespace korvel {

namespace {

// MatchPattern's work, with the pieces as views into text. Patterns hold at
// most kMaxPieces wildcards.
constexpr int kMaxPieces = 4;
struct Pieces {
  std::string_view piece[kMaxPieces];
  int count = 0;
};

bool MatchPieces(std::string_view text, std::string_view pattern, Pieces& out) {
  out.count = 0;
  std::size_t i = 0;
  std::size_t j = 0;
  bool result = true;
  while (result && j < text.size() && i < pattern.size()) {
    if (pattern[i] == '*' && i + 1 == pattern.size()) {
      if (out.count == kMaxPieces) return false;
      out.piece[out.count++] = text.substr(j);
      j = text.size();
    } else if (pattern[i] == '*') {
      ++i;  // the delimiter that ends the wildcard
      const std::size_t found = text.find(pattern[i], j);
      if (found == std::string_view::npos || out.count == kMaxPieces) {
        result = false;
      } else {
        out.piece[out.count++] = text.substr(j, found - j);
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

}  // namespace

bool MatchPattern(std::string_view text, std::string_view pattern, std::vector<std::string>& out) {
  out.clear();
  Pieces pieces;
  if (!MatchPieces(text, pattern, pieces)) return false;
  out.assign(pieces.piece, pieces.piece + pieces.count);
  return true;
}

Operand EvaluateOrDefer(std::string_view text, const SymbolTable& symbols, bool expressionAllowed) {
  CheckOperandText(text, expressionAllowed);
  Operand op;
  op.text = text;
  op.resolved = TryEvaluate(text, symbols, op.value, nullptr);
  if (!op.resolved) op.value = 0;
  return op;
}

namespace {

struct ParsedOperand {
  Operand operand;
  AddressingMethod mode = AddressingMethod::NoOperand;
  DeferredStep step;
};

// One number inside brackets: a single term, at most 255 when known now.
Operand BracketNumber(std::string_view text, const SymbolTable& symbols, const char* rangeMessage) {
  Operand n = EvaluateOrDefer(text, symbols, false);
  if (n.resolved && n.value > 0xFF) throw ParserError(rangeMessage);
  return n;
}

// <SK+n>+m and <SK+n>-m. When either number is unknown yet the whole operand
// waits for the second pass, which takes the low byte of each.
void IndexWithStep(ParsedOperand& parsed, const Pieces& parts, const SymbolTable& symbols,
                   const char* rangeMessage) {
  const Operand n = EvaluateOrDefer(parts.piece[0], symbols, false);
  const Operand m = EvaluateOrDefer(parts.piece[1], symbols, false);
  if (n.resolved && m.resolved) {
    if (n.value > 0xFF) throw ParserError(rangeMessage);
    if (m.value > 0xFF) throw ParserError(rangeMessage);
    parsed.operand.value = static_cast<std::uint16_t>(n.value * 256 + (m.value & 0xFF));
  } else {
    parsed.operand.resolved = false;
    parsed.step = DeferredStep{std::string(parts.piece[0]), std::string(parts.piece[1]), true};
  }
}

ParsedOperand Classify(InstructionKind kind, std::string_view t, const SymbolTable& symbols) {
  ParsedOperand parsed;
  Pieces parts;
  // Every bracketed form starts with '<'; anything else skips the patterns.
  if (!t.empty() && t.front() == '<') {
    if (MatchPieces(t, "<CD+SK+*>", parts) || MatchPieces(t, "<SK+CD+*>", parts)) {
      parsed.mode = AddressingMethod::RegisterRelative;
      parsed.operand = BracketNumber(parts.piece[0], symbols, msg::kRegisterRelativeRange);
      return parsed;
    }
    if (MatchPieces(t, "<SK+*>+*", parts)) {
      parsed.mode = AddressingMethod::IncrementalIndexRelative;
      IndexWithStep(parsed, parts, symbols, msg::kIncrementalRange);
      return parsed;
    }
    if (MatchPieces(t, "<SK+*>-*", parts)) {
      parsed.mode = AddressingMethod::DecrementalIndexRelative;
      IndexWithStep(parsed, parts, symbols, msg::kDecrementalRange);
      return parsed;
    }
    if (MatchPieces(t, "<SK+*>", parts)) {
      parsed.mode = AddressingMethod::IndexRelative;
      parsed.operand = BracketNumber(parts.piece[0], symbols, msg::kIndexRelativeRange);
      return parsed;
    }
    if (MatchPieces(t, "<YG+*>", parts)) {
      parsed.mode = AddressingMethod::StackRelative;
      parsed.operand = BracketNumber(parts.piece[0], symbols, msg::kStackRelativeRange);
      return parsed;
    }
    if (t == "<CD>") {
      parsed.mode = AddressingMethod::RegisterIndirect;
      return parsed;
    }
    if (MatchPieces(t, "<*>", parts)) {
      parsed.mode = AddressingMethod::Direct;
      parsed.operand = EvaluateOrDefer(parts.piece[0], symbols, true);
      return parsed;
    }
  }
  if (symbols.Exists(t, true, true)) {
    parsed.mode = AddressingMethod::Register;
    parsed.operand.text = t;
    return parsed;
  }
  if (IsRelativeBranch(kind)) {
    parsed.mode = AddressingMethod::Relative;
    parsed.operand = EvaluateOrDefer(t, symbols, false);
    return parsed;
  }
  parsed.mode = kind == InstructionKind::DBNZ ? AddressingMethod::Relative : AddressingMethod::Immediate;
  parsed.operand = EvaluateOrDefer(t, symbols, true);
  return parsed;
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
  ParsedOperand parsed = Classify(record.kind, t, symbols);
  if (first) {
    record.operand1 = std::move(parsed.operand);
    record.mode1 = parsed.mode;
    record.hasOperand1 = true;
    record.step1 = std::move(parsed.step);
    record.operandText = text;
  } else {
    record.operand2 = std::move(parsed.operand);
    record.mode2 = parsed.mode;
    record.hasOperand2 = true;
    record.step2 = std::move(parsed.step);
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
