// The assembler's symbol table: the reserved register names, the predefined
// symbols and the program's labels, in insertion order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "assembler/Operand.h"

namespace korvel {

class SymbolTable {
 public:
  struct SymbolTableEntry {
    std::string name;
    Operand value;
  };

  explicit SymbolTable(std::int32_t reservedCount);

  bool Insert(const std::string& name, const Operand& value);
  bool Lookup(const std::string& name, Operand& out, bool includeReserved, bool excludeUser) const;
  bool Exists(const std::string& name, bool includeReserved, bool excludeUser) const;

  // The search of expression terms: program and predefined symbols, never the
  // reserved names (the same as Lookup with false, false), without copying.
  const SymbolTableEntry* FindValue(std::string_view name) const;

  const std::vector<SymbolTableEntry>& Entries() const { return entries_; }
  std::int32_t ReservedCount() const { return reservedCount_; }

 private:
  const SymbolTableEntry* Find(std::string_view name, bool includeReserved, bool excludeUser) const;

  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };

  std::vector<SymbolTableEntry> entries_;  // insertion order
  // name -> index of its first entry; lookups stay linear in nothing.
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> firstIndex_;
  std::int32_t reservedCount_;
};

}  // namespace korvel
