/*
 * Turns the text of one numeric term into a 16-bit value. ReadNumber picks the form by the first
 * character and strips the prefix; the three prefixed forms share ReadPrefixed, which is given the
 * digit test and the bits per digit, while plain decimal is summed from the left.
 */
#include "assembler/Numbers.h"

#include <string>

#include "assembler/Messages.h"
#include "assembler/ParserError.h"

namespace korvel {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
int BinaryDigit(char c) { return c == '0' || c == '1' ? c - '0' : -1; }
int DecimalDigit(char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }

// Rule shared by the prefixed forms: the k-th character from the right adds
// its digit shifted by k * bitsPerDigit; bits beyond 15 fall off.
std::uint16_t ReadPrefixed(std::string_view digits, int (*digitValue)(char), unsigned bitsPerDigit,
                           std::size_t maxChars, const char* badMessage, const char* emptyMessage) {
  if (digits.empty()) throw ParserError(emptyMessage);
  std::uint32_t value = 0;
  const std::size_t examined = digits.size() < maxChars ? digits.size() : maxChars;
  for (std::size_t k = 0; k < examined; ++k) {
    const int digit = digitValue(digits[digits.size() - 1 - k]);
    if (digit < 0) throw ParserError(std::string(badMessage).append(digits));
    const unsigned shift = static_cast<unsigned>(k) * bitsPerDigit;
    // $12345 gives $2345: at k = 4 the shift is 16, so the 1 is checked as a digit but adds
    // nothing.
    if (shift < 16) value |= static_cast<std::uint32_t>(digit) << shift;
  }
  return static_cast<std::uint16_t>(value);
}

std::uint16_t ReadDecimal(std::string_view term) {
  std::int64_t value = 0;
  for (char c : term) {
    const int digit = DecimalDigit(c);
    if (digit < 0) throw ParserError(std::string(msg::kBadDecimal).append(term));
    value = value * 10 + digit;
    // Testing after each digit keeps the 64-bit sum far from overflow, however long the term is.
    // 65537 passes and is returned as 1.
    if (value > 0x7FFFFFFF) throw ParserError(std::string(msg::kBadDecimal).append(term));
  }
  return static_cast<std::uint16_t>(value & 0xFFFF);
}

}  // namespace

std::uint16_t ReadNumber(std::string_view term) {
  switch (term.empty() ? '\0' : term.front()) {
    case '$':
      return ReadPrefixed(term.substr(1), HexDigit, 4, 5, msg::kBadHexadecimal, msg::kEmptyHexadecimal);
    case '%':
      return ReadPrefixed(term.substr(1), BinaryDigit, 1, 17, msg::kBadBinary, msg::kEmptyConstant);
    case '!':
      // Four bits per decimal digit: !1234 becomes $1234, which is 4660.
      return ReadPrefixed(term.substr(1), DecimalDigit, 4, 5, msg::kBadPackedDecimal, msg::kEmptyConstant);
    default:
      return ReadDecimal(term);
  }
}

}  // namespace korvel
