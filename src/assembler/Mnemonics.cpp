#include "assembler/Mnemonics.h"

#include <array>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "assembler/Messages.h"
#include "assembler/ParserError.h"

namespace korvel {

namespace {

// A line is upper-cased with the Turkish rule (i becomes İ), so "bit" reads
// as BİT while the table spells the English word BIT; "sagı" reads as SAGI
// while the table has SAĞİ. A mnemonic is therefore compared with İ and I
// taken as the same letter, on both sides. Labels and the listing keep the
// line as it was upper-cased.
constexpr char kDottedCapitalI = '\xDD';

// Written forms are unique and short, also with İ read as I (the table test
// checks it). Each is packed into a 64-bit key and kept in a small
// open-addressed table, so a lookup is a multiply, a load or two and a
// compare, not a string hash. Forms longer than eight bytes, which the table
// has none of today, would be searched one by one.
class FormIndex {
 public:
  FormIndex() {
    for (const InstructionInfo& info : kInstructionTable) {
      for (int i = 0; i < info.FormCount(); ++i) Add(info.forms[i], info.kind);
    }
  }

  // InstructionKind::None when no form equals text.
  InstructionKind Find(std::string_view text) const {
    if (text.empty() || text.size() > 8) return FindLong(text);
    const std::uint64_t key = Pack(text);
    for (std::size_t slot = Slot(key);; slot = (slot + 1) % kSlots) {
      const Entry& entry = slots_[slot];
      if (entry.length == 0) return InstructionKind::None;
      if (entry.key == key && entry.length == text.size()) return entry.kind;
    }
  }

 private:
  struct Entry {
    std::uint64_t key = 0;
    std::size_t length = 0;  // 0: a free slot
    InstructionKind kind = InstructionKind::None;
  };
  static constexpr std::size_t kSlots = 512;  // about a third full

  // The text's bytes with every İ made I.
  static std::uint64_t Pack(std::string_view text) {
    std::array<char, 8> bytes{};
    for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = text[i] == kDottedCapitalI ? 'I' : text[i];
    std::uint64_t key = 0;
    std::memcpy(&key, bytes.data(), text.size());
    return key;
  }

  static bool SameForm(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      const char x = a[i] == kDottedCapitalI ? 'I' : a[i];
      const char y = b[i] == kDottedCapitalI ? 'I' : b[i];
      if (x != y) return false;
    }
    return true;
  }
  static std::size_t Slot(std::uint64_t key) { return (key * 0x9E3779B97F4A7C15u) >> 55; }

  // The first of equal forms wins, which is the matching order of the table.
  void Add(std::string_view form, InstructionKind kind) {
    if (Find(form) != InstructionKind::None) return;
    if (form.empty() || form.size() > 8) {
      longForms_.emplace_back(form, kind);
      return;
    }
    const std::uint64_t key = Pack(form);
    std::size_t slot = Slot(key);
    while (slots_[slot].length != 0) slot = (slot + 1) % kSlots;
    slots_[slot] = Entry{key, form.size(), kind};
  }

  InstructionKind FindLong(std::string_view text) const {
    for (const auto& [form, kind] : longForms_) {
      if (SameForm(form, text)) return kind;
    }
    return InstructionKind::None;
  }

  std::array<Entry, kSlots> slots_{};
  std::vector<std::pair<std::string_view, InstructionKind>> longForms_;
};

const FormIndex& Forms() {
  static const FormIndex index;
  return index;
}

}  // namespace

InstructionKind MnemonicKind(std::string_view field) { return Forms().Find(field); }

void LookUpMnemonic(Instruction& record, std::string_view field) {
  record.mnemonic = field;
  const InstructionKind kind = Forms().Find(field);
  if (kind == InstructionKind::None) throw ParserError(std::string(msg::kUndefinedCommand).append(field));
  record.kind = kind;
}

bool HasValidOperandCount(const Instruction& record) {
  if (record.kind == InstructionKind::None) return !record.hasOperand1 && !record.hasOperand2;
  const OperandCount allowed = InfoOf(record.kind).operands;
  // The count is a 16-bit value like every other: 65,536 items count as none.
  if (allowed == OperandCount::List) return static_cast<std::uint16_t>(record.dataCount) != 0;
  const int count = record.hasOperand1 ? (record.hasOperand2 ? 2 : 1) : 0;
  switch (allowed) {
    case OperandCount::None: return count == 0;
    case OperandCount::One: return count == 1;
    case OperandCount::Two: return count == 2;
    case OperandCount::OneOrTwo: return count == 1 || count == 2;
    case OperandCount::List: break;
  }
  return false;
}

}  // namespace korvel
