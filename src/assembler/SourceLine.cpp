#include "assembler/SourceLine.h"

#include <vector>

#include "assembler/Tokens.h"

namespace korvel {

namespace {

constexpr unsigned char UpperCase1254(unsigned char c) {
  switch (c) {
    case 0xE7: return 0xC7;  // ç
    case 0xF6: return 0xD6;  // ö
    case 0x69: return 0xDD;  // i -> İ
    case 0xFE: return 0xDE;  // ş
    case 0xFC: return 0xDC;  // ü
    case 0xF0: return 0xD0;  // ğ
    case 0xFD: return 0x49;  // ı -> I
    default: break;
  }
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
  return c;
}

}  // namespace

std::string NormaliseLine(std::string_view line) {
  std::string out(line);
  for (char& c : out) c = static_cast<char>(UpperCase1254(static_cast<unsigned char>(c)));
  return out;
}

bool IsValidLabel(std::string_view text) {
  if (text.empty()) return true;
  if (text.front() >= '0' && text.front() <= '9') return false;
  return text.find_first_of("!$%&*+-/^|") == std::string_view::npos;
}

StatementFields SplitStatement(std::string_view line) {
  StatementFields fields;
  if (line.empty() || line.front() == '*') {
    fields.isCommentLine = true;
    return fields;
  }
  fields.hasLabel = !IsFieldDelimiter(line.front());
  // A reused buffer saves an allocation per line.
  thread_local std::vector<std::string_view> tokens;
  tokens.clear();
  Tokens::SplitViews(line, fields.hasLabel ? 3 : 2, " \t", 2, tokens);
  if (tokens.empty()) {
    fields.isCommentLine = true;
    fields.hasLabel = false;
    return fields;
  }
  std::size_t next = 0;
  if (fields.hasLabel) fields.label = tokens[next++];
  if (next < tokens.size()) {
    fields.hasMnemonic = true;
    fields.mnemonic = tokens[next++];
  }
  if (next < tokens.size()) {
    fields.hasOperandField = true;
    fields.operandField = tokens[next];
  }
  return fields;
}

}  // namespace korvel
