/*
 * Turns instructions into machine code in memory and lays out the lines of the listing.
 * GenerateCode encodes one instruction, writes its bytes to the machine and can hand them back for
 * FormatCodeText to print. For the layout, RaiseWidths first gathers the widest entry of each
 * column; then ListingLineSize measures a line and WriteListingLine fills exactly that many
 * characters. The writer checks no bounds, so both must be given the same texts and widths.
 */
#include "assembler/Listing.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "assembler/InstructionLength.h"
#include "assembler/SmallCopy.h"

namespace korvel {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// The two hexadecimal digits of every byte.
constexpr auto kHexPairs = [] {
  std::array<std::array<char, 2>, 256> pairs{};
  // The high half of the byte gives the first digit: 0x3F becomes '3', 'F'.
  for (int b = 0; b < 256; ++b) pairs[b] = {kHexDigits[b >> 4], kHexDigits[b & 0xF]};
  return pairs;
}();


}  // namespace

// Must match what FormatCodeText appends: four address digits, a space, and three characters per
// byte, so 2 bytes give 11.
std::int32_t CodeTextWidth(int length) {
  if (length <= 0) return 0;
  return 4 + 1 + 3 * std::min(length, 5);
}

// Appends to out and leaves it unchanged when there is no code. Address 0xA000 with bytes 0x12
// 0x34 gives "A000  12 34"; the second space after the address belongs to the first byte.
void FormatCodeText(std::string& out, std::uint16_t address, const std::uint8_t* bytes, int length) {
  if (length <= 0) return;
  if (length > 5) length = 5;
  char text[4 + 1 + 5 * 3];
  std::memcpy(text, kHexPairs[address >> 8].data(), 2);
  std::memcpy(text + 2, kHexPairs[address & 0xFF].data(), 2);
  text[4] = ' ';
  char* at = text + 5;
  for (int i = 0; i < length; ++i, at += 3) {
    at[0] = ' ';
    std::memcpy(at + 1, kHexPairs[bytes[i]].data(), 2);
  }
  out.append(text, static_cast<std::size_t>(at - text));
}

bool GenerateCode(Instruction& r, MemoryCollection& machine, GeneratedCode* generated) {
  // Cleared before any return, so a caller that gets false also sees a length of 0.
  if (generated != nullptr) generated->length = 0;
  r.codeText.clear();
  switch (r.kind) {
    case InstructionKind::None: case InstructionKind::ORG: case InstructionKind::EQU:
    case InstructionKind::RMB: case InstructionKind::DAT:
      return false;
    default:
      break;
  }
  if (r.hasNoCode) return false;
  CodeBuffer bytes;
  EncodeInstruction(r, bytes);
  int length = InstructionLength(r);
  // Keeps the loop below within the encoded buffer.
  if (length > static_cast<int>(bytes.size())) length = static_cast<int>(bytes.size());
  std::uint16_t at = r.address.value;
  for (int i = 0; i < length; ++i) {
    machine.WriteMemory(bytes[i], at, 1, true);
    // The cast wraps the address, so the byte after 0xFFFF goes to 0x0000.
    at = static_cast<std::uint16_t>(at + 1);
  }
  if (generated != nullptr) {
    generated->bytes = bytes;
    generated->length = length;
  }
  return true;
}

// Widths only grow, so the lines may be reported in any order.
void RaiseWidths(ListingWidths& widths, std::int32_t codeWidth, std::int32_t labelWidth,
                 std::int32_t operandWidth) {
  widths.codeWidth = std::max(widths.codeWidth, codeWidth);
  widths.labelWidth = std::max(widths.labelWidth, labelWidth);
  widths.operandWidth = std::max(widths.operandWidth, operandWidth);
}

namespace {

char* Put(char* at, std::string_view text) { return CopySmall(at, text.data(), text.size()); }

char* PutSpaces(char* at, std::size_t count) {
  static constexpr char kSpaces[] = "                ";  // 16
  if (count > 16) {
    std::memset(at, ' ', count);
    return at + count;
  }
  return CopySmall(at, kSpaces, count);
}

// Never cuts a text: "ABC" in width 5 gets two spaces, while a longer text pushes the rest of its
// line to the right. The comparison also keeps the subtraction from wrapping.
char* PutPadded(char* at, std::string_view text, std::size_t width) {
  at = Put(at, text);
  return text.size() < width ? PutSpaces(at, width - text.size()) : at;
}

// A negative width counts as 0; cast directly, it would become a huge size.
std::size_t Width(std::int32_t width) { return static_cast<std::size_t>(std::max(width, 0)); }
std::size_t Padded(std::string_view text, std::int32_t width) { return std::max(text.size(), Width(width)); }

}  // namespace

// Mirrors WriteListingLine term by term, so change both together. With widths 11, 5 and 6, texts
// that fit and a comment of 4 bytes, the size is 6 + 13 + 7 + 6 + 6 = 38.
std::size_t ListingLineSize(const ListingText& r, const ListingWidths& widths) {
  if (r.hasNoCode) return Width(widths.codeWidth) + 2 + r.comment.size();
  std::size_t size = Padded(r.mnemonic, 4) + 2;
  if (widths.codeWidth > 0) size += Padded(r.codeText, widths.codeWidth) + 2;
  if (widths.labelWidth > 0) size += Padded(r.label, widths.labelWidth) + 2;
  if (widths.operandWidth > 0) size += Padded(r.operandText, widths.operandWidth);
  if (!r.comment.empty()) size += 2 + r.comment.size();
  return size;
}

char* WriteListingLine(char* at, const ListingText& r, const ListingWidths& widths) {
  // A line without code shows only its comment, set just past the code column: with a code width
  // of 11 it follows 13 spaces.
  if (r.hasNoCode) return Put(PutSpaces(at, Width(widths.codeWidth) + 2), r.comment);
  if (widths.codeWidth > 0) at = PutSpaces(PutPadded(at, r.codeText, Width(widths.codeWidth)), 2);
  if (widths.labelWidth > 0) at = PutSpaces(PutPadded(at, r.label, Width(widths.labelWidth)), 2);
  at = PutSpaces(PutPadded(at, r.mnemonic, 4), 2);
  if (widths.operandWidth > 0) at = PutPadded(at, r.operandText, Width(widths.operandWidth));
  // The gap belongs to the comment, so a line without one does not end in these two spaces.
  if (!r.comment.empty()) at = Put(PutSpaces(at, 2), r.comment);
  return at;
}

std::string ListingLine(const ListingText& r, const ListingWidths& widths) {
  std::string line;
  AppendListingLine(line, r, widths);
  return line;
}

void AppendListingLine(std::string& line, const ListingText& r, const ListingWidths& widths) {
  const std::size_t start = line.size();
  line.resize(start + ListingLineSize(r, widths));
  // The pointer is taken after the resize, which may have moved the string.
  WriteListingLine(line.data() + start, r, widths);
}

}  // namespace korvel
