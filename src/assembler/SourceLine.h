// One source line: Turkish upper-casing, classification and the split into
// label, mnemonic and operand field.
#pragma once

#include <string>
#include <string_view>

namespace korvel {

// Upper-cases Windows-1254 text by the Turkish rules: i becomes İ, ı becomes I,
// ç ğ ö ş ü become Ç Ğ Ö Ş Ü, a-z become A-Z; every other byte stays.
std::string NormaliseLine(std::string_view line);
// The same into out, whose capacity is reused from line to line.
void NormaliseLineInto(std::string& out, std::string_view line);

// A label must not start with a decimal digit nor contain a number prefix
// (! $ %) or an expression operator (& * + - / ^ |). An empty text is valid.
bool IsValidLabel(std::string_view text);

// Only the space and the TAB separate fields.
constexpr bool IsFieldDelimiter(char c) { return c == ' ' || c == '\t'; }

// A statement's fields, as texts of its own (StatementFields) or as views
// into the line (StatementViews, for the first pass, which copies only what
// it keeps).
template <class Text>
struct StatementParts {
  bool isCommentLine = false;  // empty, '*' in column 1, or delimiters only
  bool hasLabel = false;
  Text label;
  bool hasMnemonic = false;
  Text mnemonic;
  bool hasOperandField = false;
  Text operandField;
};
using StatementFields = StatementParts<std::string>;
using StatementViews = StatementParts<std::string_view>;

// Splits a normalised line. A line has a label exactly when its first
// character is no delimiter, so a mnemonic in column 1 is read as a label.
StatementFields SplitStatement(std::string_view normalisedLine);
StatementViews SplitStatementViews(std::string_view normalisedLine);

}  // namespace korvel
