#include "assembler/SymbolTable.h"

namespace korvel {

SymbolTable::SymbolTable(std::int32_t reservedCount) : reservedCount_(reservedCount) {}

// Entries are never removed and Insert refuses a name already present, so the
// index of a name is the position of its first (and only) entry: the same
// answer as a scan from the start, without the scan.
const SymbolTable::SymbolTableEntry* SymbolTable::Find(std::string_view name, bool includeReserved,
                                                       bool excludeUser) const {
  const auto it = firstIndex_.find(name);
  if (it == firstIndex_.end()) return nullptr;
  const bool reserved = it->second < static_cast<std::size_t>(reservedCount_ < 0 ? 0 : reservedCount_);
  const bool counts = reserved ? includeReserved : !excludeUser;
  return counts ? &entries_[it->second] : nullptr;
}

const SymbolTable::SymbolTableEntry* SymbolTable::FindValue(std::string_view name) const {
  return Find(name, false, false);
}

bool SymbolTable::Insert(const std::string& name, const Operand& value) {
  if (Exists(name, true, false)) return false;
  firstIndex_.emplace(name, entries_.size());
  entries_.push_back(SymbolTableEntry{name, value});
  return true;
}

bool SymbolTable::Lookup(const std::string& name, Operand& out, bool includeReserved,
                         bool excludeUser) const {
  const SymbolTableEntry* entry = Find(name, includeReserved, excludeUser);
  if (entry == nullptr) return false;
  out = entry->value;
  return true;
}

bool SymbolTable::Exists(const std::string& name, bool includeReserved, bool excludeUser) const {
  return Find(name, includeReserved, excludeUser) != nullptr;
}

}  // namespace korvel
