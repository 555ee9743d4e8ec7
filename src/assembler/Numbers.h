// The number forms of the assembly language: $hexadecimal, %binary,
// !packed decimal and plain decimal.
#pragma once

#include <cstdint>
#include <string_view>

namespace korvel {

// True when a term starting with c is read as a number rather than a symbol.
constexpr bool StartsNumber(char c) {
  return c == '$' || c == '%' || c == '!' || (c >= '0' && c <= '9');
}

// Reads a non-empty term that StartsNumber accepts. The prefixed forms are
// read from their last character backwards and keep the low 16 bits; only the
// last 5 (hexadecimal, packed decimal) or 17 (binary) characters are
// examined. A decimal term must fit a signed 32-bit integer; its low 16 bits
// are the value. Throws ParserError for a malformed number.
std::uint16_t ReadNumber(std::string_view term);

}  // namespace korvel
