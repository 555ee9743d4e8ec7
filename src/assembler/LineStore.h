// The records of the first pass, kept compactly until the second pass and the
// listing need them. A full Instruction per line would cost several hundred
// bytes for every source line, most of it empty strings and padding; here the
// texts of all lines share one buffer and a line costs about a hundred bytes,
// which keeps a long source cheap in memory and in time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/Instruction.h"
#include "assembler/Listing.h"

namespace OrnekKVL {

class LineStore {
 public:
  // Expected totals, so the buffers grow once.
  void Reserve(std::size_t lines, std::size_t textBytes);

  void Add(const Instruction& record);
  // Rebuilds the record of line i (as Add received it, plus later updates).
  void Load(std::size_t i, Instruction& record) const;
  void SetCodeText(std::size_t i, std::string_view text);
  void SetOperandText(std::size_t i, std::string_view text);
  ListingText Listing(std::size_t i) const;

  std::size_t Size() const { return lines_.size(); }
  void Clear();

 private:
  struct TextRef {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
  };
  struct StoredOperand {
    TextRef text;
    TextRef step;  // m of <SK+n>+m / <SK+n>-m left for the second pass; n is in text
    std::uint16_t value = 0;
    bool present = false;
    bool resolved = true;
    bool stepPending = false;
    AddressingMethod mode = AddressingMethod::NoOperand;
  };
  struct StoredLine {
    TextRef label;
    TextRef comment;
    TextRef mnemonic;
    TextRef operandText;
    TextRef codeText;
    StoredOperand operands[2];
    std::uint32_t dataCount = 0;
    std::int32_t lineIndex = 0;
    std::uint16_t address = 0;
    InstructionKind kind = InstructionKind::None;
    bool hasNoCode = true;
  };

  TextRef Store(std::string_view text);
  std::string_view View(TextRef ref) const { return std::string_view(text_).substr(ref.offset, ref.length); }
  void StoreOperand(const Operand& op, const DeferredStep& step, bool present, AddressingMethod mode,
                    StoredOperand& out);
  void LoadOperand(const StoredOperand& in, Operand& op, DeferredStep& step, bool& present,
                   AddressingMethod& mode) const;

  static constexpr std::size_t kMaxText = 0xFFFFFFFFu;
  std::string text_;  // every stored text, back to back
  std::vector<StoredLine> lines_;
};

}  // namespace OrnekKVL
