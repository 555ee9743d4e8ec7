/*
 * Packs each parsed line into a small fixed record whose texts are offset and length pairs into
 * one growing buffer, and unpacks it on demand. Add appends a record, LoadForCode hands it to code
 * generation, SetCode and SetOperandText write the results back, and Load or Listing then reads
 * the finished line. Views into the buffer last only until the next Store, which may move it; the
 * offsets stay valid.
 */
#include "assembler/LineStore.h"

#include <algorithm>
#include <cstring>

#include "assembler/Messages.h"
#include "assembler/SmallCopy.h"

namespace korvel {

void LineStore::Reserve(std::size_t lines, std::size_t textBytes) {
  // Reserved but untouched memory costs nothing, so a generous text estimate
  // (operand texts are stored besides the line's own) saves regrowing.
  lines_.reserve(lines);
  // For 100 lines and 3000 bytes this asks for 3000 + 1500 + 800 = 5300 bytes.
  const std::size_t text = textBytes + textBytes / 2 + lines * 8;
  // GrowText counts from the used size, not from the capacity; the test also keeps the subtraction
  // from wrapping.
  if (text > textCapacity_) GrowText(text - textSize_);
}

void LineStore::GrowText(std::size_t needed) {
  // At least doubling keeps the total copying proportional to the text stored. With 90 of 100
  // bytes used and 50 more needed, the new capacity is max(140, 200) = 200.
  const std::size_t capacity = std::max(textSize_ + needed, 2 * textCapacity_);
  std::unique_ptr<char[]> grown(new char[capacity]);  // left unfilled: only what is stored is touched
  if (textSize_ > 0) std::memcpy(grown.get(), text_.get(), textSize_);
  text_ = std::move(grown);
  textCapacity_ = capacity;
}

// Appends the text and returns where it lies. The text must not be a view into this buffer,
// because growing frees the old block before the copy is made. Equal texts are not shared; each
// call takes new space.
LineStore::TextRef LineStore::Store(std::string_view text) {
  // An empty text takes no space and becomes offset 0, length 0.
  if (text.empty()) return {};
  // Offsets are 32-bit: far beyond any source a person writes, but a line
  // that would pass the limit is an error of that line, never a wrap.
  if (text.size() > kMaxText - textSize_) throw ParserError(msg::kSourceTooLarge);
  if (textCapacity_ - textSize_ < text.size()) GrowText(text.size());
  const TextRef ref{static_cast<std::uint32_t>(textSize_), static_cast<std::uint32_t>(text.size())};
  CopySmall(text_.get() + textSize_, text.data(), text.size());
  textSize_ += text.size();
  return ref;
}

// A deferred step keeps both of its texts in one piece: the length of n in
// four bytes, n, then m. Such operands are rare, so they pay for the split.
LineStore::TextRef LineStore::StoreStep(const DeferredStep& step) {
  // With n "LEN" and m "2" the piece is 4 + 3 + 1 = 8 bytes. LoadOperand reads the 3 back, takes n
  // from offset 4 and m from offset 7 to the end.
  char length[4];
  const auto n = static_cast<std::uint32_t>(step.n.size());
  std::memcpy(length, &n, sizeof n);
  std::string piece(length, sizeof length);
  piece.append(step.n).append(step.m);
  return Store(piece);
}

void LineStore::StoreOperand(const Operand& op, const DeferredStep& step, bool present, AddressingMethod mode,
                             StoredOperand& out) {
  out.present = present;
  out.mode = mode;
  out.value = op.value;
  out.resolved = op.resolved;
  out.stepPending = step.pending;
  // The one reference holds either the step or the operand text, and stepPending tells LoadOperand
  // which. The operand text of a pending step is not kept.
  out.text = step.pending ? StoreStep(step) : Store(op.text);
}

void LineStore::LoadOperand(const StoredOperand& in, Operand& op, DeferredStep& step, bool& present,
                            AddressingMethod& mode) const {
  present = in.present;
  mode = in.mode;
  op.value = in.value;
  op.resolved = in.resolved;
  step.pending = in.stepPending;
  // Each branch also clears the texts the other one fills, since the caller may reuse one
  // Instruction for many lines.
  if (in.stepPending) {
    const std::string_view piece = View(in.text);
    std::uint32_t n = 0;
    std::memcpy(&n, piece.data(), sizeof n);
    op.text.clear();
    step.n = piece.substr(sizeof n, n);
    step.m = piece.substr(sizeof n + n);
  } else {
    op.text = View(in.text);
    step.n.clear();
    step.m.clear();
  }
}

void LineStore::Add(const Instruction& r) {
  // The reference stays valid through the Store calls below, as they grow the text buffer and not
  // the vector of lines.
  StoredLine& s = lines_.emplace_back();
  s.label = Store(r.label);
  s.comment = Store(r.comment);
  s.mnemonic = Store(r.mnemonic);
  s.operandText = Store(r.operandText);
  StoreOperand(r.operand1, r.step1, r.hasOperand1, r.mode1, s.operands[0]);
  StoreOperand(r.operand2, r.step2, r.hasOperand2, r.mode2, s.operands[1]);
  s.dataCount = r.dataCount;
  s.address = r.address.value;
  s.kind = r.kind;
  s.hasNoCode = r.hasNoCode;
}

void LineStore::Load(std::size_t i, Instruction& r) const {
  // Goes first because it checks the index, which lets the next line skip the check, and because
  // it empties the texts filled in below, including codeText, to which FormatCodeText appends.
  LoadForCode(i, r);
  const StoredLine& s = lines_[i];
  r.label = View(s.label);
  r.operandText = View(s.operandText);
  r.comment = View(s.comment);
  r.mnemonic = View(s.mnemonic);
  FormatCodeText(r.codeText, s.address, s.code.data(), s.codeLength);
}

void LineStore::LoadForCode(std::size_t i, Instruction& r) const {
  const StoredLine& s = lines_.at(i);
  r.label.clear();
  r.comment.clear();
  r.mnemonic.clear();
  if (s.kind == InstructionKind::DAT) {
    r.operandText = View(s.operandText);
  } else {
    r.operandText.clear();
  }
  r.codeText.clear();
  LoadOperand(s.operands[0], r.operand1, r.step1, r.hasOperand1, r.mode1);
  LoadOperand(s.operands[1], r.operand2, r.step2, r.hasOperand2, r.mode2);
  r.dataCount = s.dataCount;
  r.lineIndex = static_cast<std::int32_t>(i);  // one record per line, in order
  r.address = Operand(s.address);
  r.kind = s.kind;
  r.hasNoCode = s.hasNoCode;
}

void LineStore::TextWidths(std::size_t i, std::int32_t& label, std::int32_t& operandText) const {
  const StoredLine& s = lines_.at(i);
  label = static_cast<std::int32_t>(s.label.length);
  operandText = static_cast<std::int32_t>(s.operandText.length);
}

void LineStore::SetCode(std::size_t i, const std::uint8_t* bytes, int length) {
  StoredLine& s = lines_.at(i);
  // Clamped to the five bytes the record can hold: -1 becomes 0 and 7 becomes 5. A length of 0
  // makes the code column empty.
  s.codeLength = static_cast<std::uint8_t>(length < 0 ? 0 : (length > 5 ? 5 : length));
  std::memcpy(s.code.data(), bytes, s.codeLength);
}

void LineStore::SetOperandText(std::size_t i, std::string_view text) {
  StoredLine& s = lines_.at(i);
  // Unchanged text is not stored again. A replaced text stays in the buffer, unreferenced, until
  // Clear.
  if (View(s.operandText) != text) s.operandText = Store(text);
}

ListingText LineStore::Listing(std::size_t i, std::string& scratch) const {
  const StoredLine& s = lines_.at(i);
  // FormatCodeText only appends, so code left from the previous line must go first.
  scratch.clear();
  FormatCodeText(scratch, s.address, s.code.data(), s.codeLength);
  return ListingText{s.hasNoCode, scratch, View(s.label), View(s.mnemonic), View(s.operandText), View(s.comment)};
}

// Both buffers keep their capacity, so the next source can fill them without allocating anew.
// Every record goes together with the text it refers to.
void LineStore::Clear() {
  lines_.clear();
  textSize_ = 0;
}

}  // namespace korvel
