#include "assembler/Mnemonics.h"

#include <string_view>
#include <unordered_map>

#include "assembler/Messages.h"
#include "assembler/ParserError.h"

namespace korvel {

namespace {

// Written forms are unique; emplace keeps the first, which is the matching
// order of the table should that ever change.
const std::unordered_map<std::string_view, InstructionKind>& FormIndex() {
  static const auto index = [] {
    std::unordered_map<std::string_view, InstructionKind> map;
    for (const InstructionInfo& info : kInstructionTable) {
      for (int i = 0; i < info.FormCount(); ++i) map.emplace(info.forms[i], info.kind);
    }
    return map;
  }();
  return index;
}

}  // namespace

void LookUpMnemonic(Instruction& record, const std::string& field) {
  record.mnemonic = field;
  const auto& index = FormIndex();
  const auto it = index.find(std::string_view(field));
  if (it == index.end()) throw ParserError(std::string(msg::kUndefinedCommand).append(field));
  record.kind = it->second;
}

bool IsEnd(InstructionKind kind) { return kind == InstructionKind::END; }

bool HasOperandField(InstructionKind kind) {
  return kind == InstructionKind::None || InfoOf(kind).operands != OperandCount::None;
}

bool IsDataList(InstructionKind kind) { return kind == InstructionKind::DAT; }

bool IsRelativeBranch(InstructionKind kind) {
  return kind == InstructionKind::BSC ||
         (kind != InstructionKind::None && InfoOf(kind).group == InstructionGroup::RelativeBranches);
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
