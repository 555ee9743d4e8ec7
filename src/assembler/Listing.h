// Code generation of one line and the listing built from it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "assembler/Encoder.h"
#include "assembler/Instruction.h"
#include "machine/MemoryCollection.h"

namespace korvel {

// The three listing column widths, raised line by line in the second pass.
struct ListingWidths {
  std::int32_t codeWidth = -1;
  std::int32_t labelWidth = -1;
  std::int32_t operandWidth = -1;
};

// The bytes GenerateCode wrote, for callers that keep them.
struct GeneratedCode {
  CodeBuffer bytes{};
  int length = 0;
};

// Encodes the record and writes its bytes with the loading write (so code
// lands in the read-only area too). codeText is left empty: the listing
// formats it from the bytes kept. Returns true when the line takes part in
// the address/line maps: every machine instruction and END.
bool GenerateCode(Instruction& record, MemoryCollection& machine, GeneratedCode* generated = nullptr);

// Raises the widths to a line's: its code column (CodeTextWidth), label and
// operand text.
void RaiseWidths(ListingWidths& widths, std::int32_t codeWidth, std::int32_t labelWidth,
                 std::int32_t operandWidth);

// The width of the code column of a line of length code bytes (the size of
// FormatCodeText's text).
std::int32_t CodeTextWidth(int length);

// The code column: the address in four hexadecimal digits, two spaces and the
// bytes separated by spaces ("0000  00 00 05"); nothing when length is 0.
void FormatCodeText(std::string& out, std::uint16_t address, const std::uint8_t* bytes, int length);

// The parts of a record the listing shows.
struct ListingText {
  bool hasNoCode = true;
  std::string_view codeText;
  std::string_view label;
  std::string_view mnemonic;
  std::string_view operandText;
  std::string_view comment;
};

// One listing line: code column, label column, mnemonic, operands, comment,
// each padded to its width and separated by two spaces; trailing spaces stay.
std::string ListingLine(const ListingText& record, const ListingWidths& widths);
// The same, appended to out.
void AppendListingLine(std::string& out, const ListingText& record, const ListingWidths& widths);
// The same in two steps, for a caller with a buffer of its own: the size of
// the line, then the line written at at (exactly that many bytes); returns
// the end of what was written.
std::size_t ListingLineSize(const ListingText& record, const ListingWidths& widths);
char* WriteListingLine(char* at, const ListingText& record, const ListingWidths& widths);

inline std::string ListingLine(const Instruction& r, const ListingWidths& widths) {
  return ListingLine(ListingText{r.hasNoCode, r.codeText, r.label, r.mnemonic, r.operandText, r.comment},
                     widths);
}

}  // namespace korvel
