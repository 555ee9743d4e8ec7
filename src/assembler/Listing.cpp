#include "assembler/Listing.h"

#include <algorithm>

#include "assembler/Encoder.h"
#include "assembler/OperandChecks.h"

namespace OrnekKVL {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendHex(std::string& out, unsigned value, int digits) {
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out.push_back(kHexDigits[(value >> shift) & 0xF]);
}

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

bool GenerateCode(Instruction& r, MemoryCollection& machine, ListingWidths& widths) {
  switch (r.kind) {
    case InstructionKind::None: case InstructionKind::ORG: case InstructionKind::EQU:
    case InstructionKind::RMB: case InstructionKind::DAT:
      r.codeText.clear();
      RaiseWidths(r, widths);
      return false;
    default:
      break;
  }
  if (r.hasNoCode) {
    r.codeText.clear();
    RaiseWidths(r, widths);
    return false;
  }
  r.codeText.clear();
  CodeBuffer bytes;
  const int length = InstructionLength(r);
  EncodeInstruction(r, bytes);
  if (length > 0) {
    AppendHex(r.codeText, r.address.value, 4);
    r.codeText += "  ";
  }
  std::uint16_t at = r.address.value;
  for (int i = 0; i < length && i < static_cast<int>(bytes.size()); ++i) {
    if (i > 0) r.codeText.push_back(' ');
    AppendHex(r.codeText, bytes[i], 2);
    machine.WriteMemory(bytes[i], at, 1, true);
    at = static_cast<std::uint16_t>(at + 1);
  }
  RaiseWidths(r, widths);
  return true;
}

std::string ListingLine(const ListingText& r, const ListingWidths& widths) {
  auto padded = [](std::string_view text, std::int32_t width) {
    return std::max(text.size(), static_cast<std::size_t>(std::max(width, 0)));
  };
  std::string line;
  if (r.hasNoCode) {
    line.reserve(padded({}, widths.codeWidth) + 2 + r.comment.size());
    line.append(padded({}, widths.codeWidth) + 2, ' ');
    line += r.comment;
    return line;
  }
  // Exact size first: one allocation per line, however long the listing.
  std::size_t size = padded(r.mnemonic, 4) + 2;
  if (widths.codeWidth > 0) size += padded(r.codeText, widths.codeWidth) + 2;
  if (widths.labelWidth > 0) size += padded(r.label, widths.labelWidth) + 2;
  if (widths.operandWidth > 0) size += padded(r.operandText, widths.operandWidth);
  if (!r.comment.empty()) size += 2 + r.comment.size();
  line.reserve(size);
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
  return line;
}

}  // namespace OrnekKVL
