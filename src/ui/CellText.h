// How the simulator's grids show values and read what the user types.
#pragma once

#include <QString>

#include <cstdint>
#include <stdexcept>

namespace korvel {

// Upper-case hexadecimal, zero-padded to at least `digits` digits.
QString HexText(unsigned value, int digits);

// The number a typed text starts with, read as a C library conversion with
// base 16 reads it: leading white space, an optional sign, an optional 0x or
// 0X, then hexadecimal digits up to the first other character. No digits
// give 0; a number out of range gives the largest value of its sign.
long long ParseHexPrefix(const QString& text);

// ParseHexPrefix cut to 16 bits (addresses, registers; bytes take the low
// byte of it).
std::uint16_t HexCellValue(const QString& text);

// A byte as the ASCII column shows it: its Windows-1254 character ($41 "A",
// $E7 "ç", $DD "İ"), or kUnprintableByte for a control code or an unassigned
// code. How a byte is shown never changes the byte.
QString ByteAsText(std::uint8_t byte);
inline constexpr QChar kUnprintableByte{u'\u00B7'};  // a centred dot

// The byte typed into an ASCII cell: the Windows-1254 byte of the first
// character, '?' for a character the code page cannot hold, 0 for an empty
// text.
std::uint8_t CharCellByte(const QString& text);

// Reads a binary number from its last character towards its first, at most
// 17 characters; the k-th character from the end gives bit k - 1. An empty
// text gives 0. Throws BinaryNumberError for any character other than 0 or 1.
class BinaryNumberError : public std::runtime_error {
 public:
  BinaryNumberError() : std::runtime_error("Unresolved binary number.") {}
};
std::uint16_t ParseBinary(const QString& text);

}  // namespace korvel
