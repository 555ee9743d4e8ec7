#include "assembler/LineStore.h"

#include "assembler/Messages.h"

namespace OrnekKVL {

void LineStore::Reserve(std::size_t lines, std::size_t textBytes) {
  // Reserved but untouched memory costs nothing, so a generous text estimate
  // (operand texts are stored besides the line's own) saves regrowing.
  lines_.reserve(lines);
  text_.reserve(textBytes + textBytes / 2 + lines * 8);
}

LineStore::TextRef LineStore::Store(std::string_view text) {
  if (text.empty()) return {};
  // Offsets are 32-bit: far beyond any source a person writes, but a line
  // that would pass the limit is an error of that line, never a wrap.
  if (text.size() > kMaxText - text_.size()) throw ParserError(msg::kSourceTooLarge);
  const TextRef ref{static_cast<std::uint32_t>(text_.size()), static_cast<std::uint32_t>(text.size())};
  text_.append(text);
  return ref;
}

void LineStore::StoreOperand(const Operand& op, const DeferredStep& step, bool present, AddressingMethod mode,
                             StoredOperand& out) {
  out.present = present;
  out.mode = mode;
  out.value = op.value;
  out.resolved = op.resolved;
  out.stepPending = step.pending;
  out.text = Store(step.pending ? std::string_view(step.n) : std::string_view(op.text));
  if (step.pending) out.step = Store(step.m);
}

void LineStore::LoadOperand(const StoredOperand& in, Operand& op, DeferredStep& step, bool& present,
                            AddressingMethod& mode) const {
  present = in.present;
  mode = in.mode;
  op.value = in.value;
  op.resolved = in.resolved;
  step.pending = in.stepPending;
  if (in.stepPending) {
    op.text.clear();
    step.n = View(in.text);
    step.m = View(in.step);
  } else {
    op.text = View(in.text);
    step.n.clear();
    step.m.clear();
  }
}

void LineStore::Add(const Instruction& r) {
  StoredLine& s = lines_.emplace_back();
  s.label = Store(r.label);
  s.comment = Store(r.comment);
  s.mnemonic = Store(r.mnemonic);
  s.operandText = Store(r.operandText);
  s.codeText = Store(r.codeText);
  StoreOperand(r.operand1, r.step1, r.hasOperand1, r.mode1, s.operands[0]);
  StoreOperand(r.operand2, r.step2, r.hasOperand2, r.mode2, s.operands[1]);
  s.dataCount = r.dataCount;
  s.lineIndex = r.lineIndex;
  s.address = r.address.value;
  s.kind = r.kind;
  s.hasNoCode = r.hasNoCode;
}

void LineStore::Load(std::size_t i, Instruction& r) const {
  const StoredLine& s = lines_.at(i);
  r.label = View(s.label);
  r.comment = View(s.comment);
  r.mnemonic = View(s.mnemonic);
  r.operandText = View(s.operandText);
  r.codeText = View(s.codeText);
  LoadOperand(s.operands[0], r.operand1, r.step1, r.hasOperand1, r.mode1);
  LoadOperand(s.operands[1], r.operand2, r.step2, r.hasOperand2, r.mode2);
  r.dataCount = s.dataCount;
  r.lineIndex = s.lineIndex;
  r.address = Operand(s.address);
  r.kind = s.kind;
  r.hasNoCode = s.hasNoCode;
}

void LineStore::SetCodeText(std::size_t i, std::string_view text) {
  StoredLine& s = lines_.at(i);
  if (View(s.codeText) != text) s.codeText = Store(text);
}

void LineStore::SetOperandText(std::size_t i, std::string_view text) {
  StoredLine& s = lines_.at(i);
  if (View(s.operandText) != text) s.operandText = Store(text);
}

ListingText LineStore::Listing(std::size_t i) const {
  const StoredLine& s = lines_.at(i);
  return ListingText{s.hasNoCode, View(s.codeText), View(s.label), View(s.mnemonic), View(s.operandText),
                     View(s.comment)};
}

void LineStore::Clear() {
  lines_.clear();
  text_.clear();
}

}  // namespace OrnekKVL
