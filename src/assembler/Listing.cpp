#include "assembler/Listing.h"

#include <algorithm>
#include <cstring>

#include "assembler/InstructionLength.h"

namespace korvel {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// codeWidth: the width of the line's code column (CodeTextWidth).
void RaiseWidths(const Instruction& r, std::int32_t codeWidth, ListingWidths& widths) {
  widths.codeWidth = std::max<std::int32_t>(widths.codeWidth, codeWidth);
  widths.labelWidth = std::max<std::int32_t>(widths.labelWidth, static_cast<std::int32_t>(r.label.size()));
  widths.operandWidth =
      std::max<std::int32_t>(widths.operandWidth, static_cast<std::int32_t>(r.operandText.size()));
}

}  // namespace

std::int32_t CodeTextWidth(int length) {
  if (length <= 0) return 0;
  return 4 + 1 + 3 * std::min(length, 5);
}

void FormatCodeText(std::string& out, std::uint16_t address, const std::uint8_t* bytes, int length) {
  if (length <= 0) return;
  if (length > 5) length = 5;
  char text[4 + 2 + 5 * 3];
  int n = 0;
  for (int shift = 12; shift >= 0; shift -= 4) text[n++] = kHexDigits[(address >> shift) & 0xF];
  text[n++] = ' ';
  for (int i = 0; i < length; ++i) {
    text[n++] = ' ';
    text[n++] = kHexDigits[bytes[i] >> 4];
    text[n++] = kHexDigits[bytes[i] & 0xF];
  }
  out.append(text, static_cast<std::size_t>(n));
}

bool GenerateCode(Instruction& r, MemoryCollection& machine, ListingWidths& widths, GeneratedCode* generated) {
  if (generated != nullptr) generated->length = 0;
  r.codeText.clear();
  switch (r.kind) {
    case InstructionKind::None: case InstructionKind::ORG: case InstructionKind::EQU:
    case InstructionKind::RMB: case InstructionKind::DAT:
      RaiseWidths(r, 0, widths);
      return false;
    default:
      break;
  }
  if (r.hasNoCode) {
    RaiseWidths(r, 0, widths);
    return false;
  }
  CodeBuffer bytes;
  EncodeInstruction(r, bytes);
  int length = InstructionLength(r);
  if (length > static_cast<int>(bytes.size())) length = static_cast<int>(bytes.size());
  std::uint16_t at = r.address.value;
  for (int i = 0; i < length; ++i) {
    machine.WriteMemory(bytes[i], at, 1, true);
    at = static_cast<std::uint16_t>(at + 1);
  }
  if (generated != nullptr) {
    generated->bytes = bytes;
    generated->length = length;
  }
  RaiseWidths(r, CodeTextWidth(length), widths);
  return true;
}

std::string ListingLine(const ListingText& r, const ListingWidths& widths) {
  std::string line;
  AppendListingLine(line, r, widths);
  return line;
}

namespace {

char* Put(char* at, std::string_view text) {
  if (!text.empty()) std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

char* PutSpaces(char* at, std::size_t count) {
  std::memset(at, ' ', count);
  return at + count;
}

char* PutPadded(char* at, std::string_view text, std::size_t width) {
  at = Put(at, text);
  return text.size() < width ? PutSpaces(at, width - text.size()) : at;
}

}  // namespace

void AppendListingLine(std::string& line, const ListingText& r, const ListingWidths& widths) {
  const auto width = [](std::int32_t w) { return static_cast<std::size_t>(std::max(w, 0)); };
  const auto padded = [](std::string_view text, std::size_t w) { return std::max(text.size(), w); };
  // The exact size first; the line is then written in place.
  const std::size_t start = line.size();
  if (r.hasNoCode) {
    line.resize(start + width(widths.codeWidth) + 2 + r.comment.size());
    Put(PutSpaces(line.data() + start, width(widths.codeWidth) + 2), r.comment);
    return;
  }
  std::size_t size = padded(r.mnemonic, 4) + 2;
  if (widths.codeWidth > 0) size += padded(r.codeText, width(widths.codeWidth)) + 2;
  if (widths.labelWidth > 0) size += padded(r.label, width(widths.labelWidth)) + 2;
  if (widths.operandWidth > 0) size += padded(r.operandText, width(widths.operandWidth));
  if (!r.comment.empty()) size += 2 + r.comment.size();
  if (line.capacity() < start + size) line.reserve(std::max(start + size, 2 * line.capacity()));
  line.resize(start + size);
  char* at = line.data() + start;
  if (widths.codeWidth > 0) at = PutSpaces(PutPadded(at, r.codeText, width(widths.codeWidth)), 2);
  if (widths.labelWidth > 0) at = PutSpaces(PutPadded(at, r.label, width(widths.labelWidth)), 2);
  at = PutSpaces(PutPadded(at, r.mnemonic, 4), 2);
  if (widths.operandWidth > 0) at = PutPadded(at, r.operandText, width(widths.operandWidth));
  if (!r.comment.empty()) Put(PutSpaces(at, 2), r.comment);
}

}  // namespace korvel
