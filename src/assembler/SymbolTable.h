// The assembler's symbol table: the reserved register names, the predefined
// symbols and the program's labels, in insertion order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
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

  bool Insert(std::string_view name, const Operand& value);
  bool Lookup(std::string_view name, Operand& out, bool includeReserved, bool excludeUser) const;
  bool Exists(std::string_view name, bool includeReserved, bool excludeUser) const;

  // The search of expression terms: program and predefined symbols, never the
  // reserved names (the same as Lookup with false, false), without copying.
  const SymbolTableEntry* FindValue(std::string_view name) const;

  const std::vector<SymbolTableEntry>& Entries() const { return entries_; }
  std::int32_t ReservedCount() const { return reservedCount_; }

 private:
  const SymbolTableEntry* Find(std::string_view name, bool includeReserved, bool excludeUser) const;

  // An open-addressed index over entries_: each slot holds an entry's index
  // + 1 (0: free) and the upper half of its name's hash, so a probe rarely
  // needs to look at the entry itself. Every operand of every line is looked
  // up here, so this beats a node-based map by a wide margin.
  struct Slot {
    std::uint32_t entryPlusOne = 0;
    std::uint32_t hashHigh = 0;
  };
  static std::uint64_t Hash(std::string_view name);
  static constexpr std::size_t kScannedReserved = 32;
  // The entries that are reserved names: the first ReservedEntries() of them.
  std::size_t ReservedEntries() const;
  // Puts entry index into a free slot; Grow makes room and places them all.
  void Place(std::size_t index);
  void Grow();

  std::vector<SymbolTableEntry> entries_;  // insertion order
  std::vector<Slot> slots_;                // a power of two, at most half full
  int slotBits_ = 0;
  std::size_t longestReserved_ = 0;  // the longest of the reserved names
  std::int32_t reservedCount_;
};

}  // namespace korvel
