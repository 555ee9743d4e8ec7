#include "assembler/Listing.h"

#include <algorithm>

#include "assembler/InstructionLength.h"

namespace korvel {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void RaiseWidths(const Instruction& r, ListingWidths& widths) {
  widths.codeWidth = std::max<std::int32_t>(widths.codeWidth, static_cast<std::int32_t>(r.codeText.size()));
  widths.labelWidth = std::max<std::int32_t>(widths.labelWidth, static_cast<std::int32_t>(r.label.size()));
  widths.operandWidth =
      std::max<std::int32_t>(widths.operandWidth, static_cast<std::int32_t>(r.operandText.size()));
}

void AppendPadded(std::string& out, std::string_view text, std::int32_t width) {
  out += text;
  if (static_cast<std::int32_t>(text.size()) < width) out.append(width - text.size(), ' ');
}

}  // namespace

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
      RaiseWidths(r, widths);
      return false;
    default:
      break;
  }
  if (r.hasNoCode) {
    RaiseWidths(r, widths);
    return false;
  }
  CodeBuffer bytes;
  EncodeInstruction(r, bytes);
  int length = InstructionLength(r);
  if (length > static_cast<int>(bytes.size())) length = static_cast<int>(bytes.size());
  FormatCodeText(r.codeText, r.address.value, bytes.data(), length);
  std::uint16_t at = r.address.value;
  for (int i = 0; i < length; ++i) {
    machine.WriteMemory(bytes[i], at, 1, true);
    at = static_cast<std::uint16_t>(at + 1);
  }
  if (generated != nullptr) {
    generated->bytes = bytes;
    generated->length = length;
  }
  RaiseWidths(r, widths);
  return true;
}

std::string ListingLine(const ListingText& r, const ListingWidths& widths) {
  std::string line;
  AppendListingLine(line, r, widths);
  return line;
}

void AppendListingLine(std::string& line, const ListingText& r, const ListingWidths& widths) {
  auto padded = [](std::string_view text, std::int32_t width) {
    return std::max(text.size(), static_cast<std::size_t>(std::max(width, 0)));
  };
  if (r.hasNoCode) {
    line.reserve(line.size() + padded({}, widths.codeWidth) + 2 + r.comment.size());
    line.append(padded({}, widths.codeWidth) + 2, ' ');
    line += r.comment;
    return;
  }
  // Exact size first: one allocation per line, however long the listing.
  std::size_t size = padded(r.mnemonic, 4) + 2;
  if (widths.codeWidth > 0) size += padded(r.codeText, widths.codeWidth) + 2;
  if (widths.labelWidth > 0) size += padded(r.label, widths.labelWidth) + 2;
  if (widths.operandWidth > 0) size += padded(r.operandText, widths.operandWidth);
  if (!r.comment.empty()) size += 2 + r.comment.size();
  if (line.capacity() < line.size() + size) line.reserve(std::max(line.size() + size, 2 * line.capacity()));
  if (widths.codeWidth > 0) {
    AppendPadded(line, r.codeText, widths.codeWidth);
    line += "  ";
  }
  if (widths.labelWidth > 0) {
    AppendPadded(line, r.label, widths.labelWidth);
    line += "  ";
  }
  AppendPadded(line, r.mnemonic, 4);
  line += "  ";
  if (widths.operandWidth > 0) AppendPadded(line, r.operandText, widths.operandWidth);
  if (!r.comment.empty()) line.append("  ").append(r.comment);
}

}  // namespace korvel
