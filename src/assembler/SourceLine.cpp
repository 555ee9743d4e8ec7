#include "assembler/SourceLine.h"

#include <array>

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

// Every line passes through here, so the rule above is looked up, not run.
constexpr std::array<unsigned char, 256> kUpperCase = [] {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = UpperCase1254(static_cast<unsigned char>(c));
  return table;
}();

// Skips field delimiters from pos on.
std::size_t SkipDelimiters(std::string_view line, std::size_t pos) {
  while (pos < line.size() && IsFieldDelimiter(line[pos])) ++pos;
  return pos;
}

std::size_t SkipField(std::string_view line, std::size_t pos) {
  while (pos < line.size() && !IsFieldDelimiter(line[pos])) ++pos;
  return pos;
}

}  // namespace

void NormaliseLineInto(std::string& out, std::string_view line) {
  out.resize(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    out[i] = static_cast<char>(kUpperCase[static_cast<unsigned char>(line[i])]);
  }
}

std::string NormaliseLine(std::string_view line) {
  std::string out;
  NormaliseLineInto(out, line);
  return out;
}

bool IsValidLabel(std::string_view text) {
  if (text.empty()) return true;
  if (text.front() >= '0' && text.front() <= '9') return false;
  return text.find_first_of("!$%&*+-/^|") == std::string_view::npos;
}

// Fields are runs of characters other than space and TAB; the last field
// (the third with a label, else the second) keeps the rest of the line,
// inner and trailing delimiters included.
StatementViews SplitStatementViews(std::string_view line) {
  StatementViews fields;
  if (line.empty() || line.front() == '*') {
    fields.isCommentLine = true;
    return fields;
  }
  fields.hasLabel = !IsFieldDelimiter(line.front());
  std::size_t pos = SkipDelimiters(line, 0);
  if (pos == line.size()) {
    fields.isCommentLine = true;
    fields.hasLabel = false;
    return fields;
  }
  std::size_t end = SkipField(line, pos);
  if (fields.hasLabel) {
    fields.label = line.substr(pos, end - pos);
    pos = SkipDelimiters(line, end);
    if (pos == line.size()) return fields;
    end = SkipField(line, pos);
  }
  fields.hasMnemonic = true;
  fields.mnemonic = line.substr(pos, end - pos);
  pos = SkipDelimiters(line, end);
  if (pos < line.size()) {
    fields.hasOperandField = true;
    fields.operandField = line.substr(pos);
  }
  return fields;
}

StatementFields SplitStatement(std::string_view line) {
  const StatementViews v = SplitStatementViews(line);
  return {v.isCommentLine, v.hasLabel, std::string(v.label), v.hasMnemonic, std::string(v.mnemonic),
          v.hasOperandField, std::string(v.operandField)};
}

}  // namespace korvel
