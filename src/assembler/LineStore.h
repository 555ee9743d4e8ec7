// The records of the first pass, kept compactly until the second pass and the
// listing need them. A full Instruction per line would cost several hundred
// bytes for every source line, most of it empty strings and padding; here the
// texts of all lines share one buffer and a line costs about seventy bytes,
// which keeps a long source cheap in memory and in time.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/Instruction.h"
#include "assembler/Listing.h"

namespace korvel {

class LineStore {
 public:
  // Expected totals, so the buffers grow once.
  void Reserve(std::size_t lines, std::size_t textBytes);

  void Add(const Instruction& record);
  // Rebuilds the record of line i (as Add received it, plus later updates).
  void Load(std::size_t i, Instruction& record) const;
  // The same without the texts code generation never reads, for the second
  // pass: label, mnemonic and comment are left empty, and so is the operand
  // text but for data lists (see TextWidths).
  void LoadForCode(std::size_t i, Instruction& record) const;
  // The sizes of line i's label and operand text, for the listing widths.
  void TextWidths(std::size_t i, std::int32_t& label, std::int32_t& operandText) const;
  // Keeps what the second pass produced for line i: its code (the address and
  // the bytes of codeText) and, for data lines, the rebuilt operand text.
  void SetCode(std::size_t i, const std::uint8_t* bytes, int length);
  void SetOperandText(std::size_t i, std::string_view text);
  // The listing's view of line i; codeText is formatted into scratch.
  ListingText Listing(std::size_t i, std::string& scratch) const;

  std::size_t Size() const { return lines_.size(); }
  void Clear();

 private:
  struct TextRef {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
  };
  struct StoredOperand {
    // The operand's text; for a deferred <SK+n>+m or <SK+n>-m the texts of
    // n and m (see StoreStep).
    TextRef text;
    std::uint16_t value = 0;
    AddressingMethod mode : 8 = AddressingMethod::NoOperand;
    bool present : 1 = false;
    bool resolved : 1 = true;
    bool stepPending : 1 = false;
  };
  struct StoredLine {
    TextRef label;
    TextRef comment;
    TextRef mnemonic;
    TextRef operandText;
    StoredOperand operands[2];
    std::uint32_t dataCount = 0;
    std::uint16_t address = 0;
    InstructionKind kind : 8 = InstructionKind::None;
    bool hasNoCode : 1 = true;
    std::uint8_t codeLength = 0;
    std::array<std::uint8_t, 5> code{};
  };

  TextRef Store(std::string_view text);
  void GrowText(std::size_t needed);
  std::string_view View(TextRef ref) const { return std::string_view(text_.get() + ref.offset, ref.length); }
  TextRef StoreStep(const DeferredStep& step);
  void StoreOperand(const Operand& op, const DeferredStep& step, bool present, AddressingMethod mode,
                    StoredOperand& out);
  void LoadOperand(const StoredOperand& in, Operand& op, DeferredStep& step, bool& present,
                   AddressingMethod& mode) const;

  static constexpr std::size_t kMaxText = 0xFFFFFFFFu;
  // Every stored text, back to back, in a buffer of its own: unlike a string
  // it is neither zero-filled when it grows nor needs a terminator.
  std::unique_ptr<char[]> text_;
  std::size_t textSize_ = 0;
  std::size_t textCapacity_ = 0;
  std::vector<StoredLine> lines_;
};

}  // namespace korvel
