#include "assembler/SymbolTable.h"

#include <algorithm>
#include <cstring>

namespace korvel {

SymbolTable::SymbolTable(std::int32_t reservedCount) : reservedCount_(reservedCount) {}

std::uint64_t SymbolTable::Hash(std::string_view name) {
  // Eight bytes at a time, each word mixed in by a multiply.
  constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15u;
  std::uint64_t hash = name.size() * kMix;
  std::size_t i = 0;
  for (; i + 8 <= name.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, name.data() + i, sizeof word);
    hash = (hash ^ word) * kMix;
    hash ^= hash >> 29;
  }
  // The last one to seven bytes, read without a call: two overlapping
  // four-byte loads, or the first, middle and last byte.
  const std::size_t rest = name.size() - i;
  if (rest > 0) {
    const char* tail = name.data() + i;
    std::uint64_t word;
    if (rest >= 4) {
      std::uint32_t first;
      std::uint32_t last;
      std::memcpy(&first, tail, sizeof first);
      std::memcpy(&last, tail + rest - 4, sizeof last);
      word = (static_cast<std::uint64_t>(first) << 32) | last;
    } else {
      word = (static_cast<std::uint64_t>(static_cast<unsigned char>(tail[0])) << 16) |
             (static_cast<std::uint64_t>(static_cast<unsigned char>(tail[rest / 2])) << 8) |
             static_cast<unsigned char>(tail[rest - 1]);
    }
    hash = (hash ^ word) * kMix;
    hash ^= hash >> 29;
  }
  return hash * kMix;
}

std::size_t SymbolTable::ReservedEntries() const {
  return std::min(static_cast<std::size_t>(reservedCount_ < 0 ? 0 : reservedCount_), entries_.size());
}

void SymbolTable::Place(std::size_t index) {
  const std::uint64_t hash = Hash(entries_[index].name);
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = hash >> (64 - slotBits_);
  while (slots_[slot].entryPlusOne != 0) slot = (slot + 1) & mask;
  slots_[slot] = Slot{static_cast<std::uint32_t>(index + 1), static_cast<std::uint32_t>(hash >> 32)};
}

void SymbolTable::Grow() {
  slotBits_ = slotBits_ == 0 ? 6 : slotBits_ + 1;
  slots_.assign(std::size_t{1} << slotBits_, Slot{});
  for (std::size_t index = 0; index < entries_.size(); ++index) Place(index);
}

// Entries are never removed and Insert refuses a name already present, so the
// index of a name is the position of its first (and only) entry: the same
// answer as a scan from the start, without the scan.
const SymbolTable::SymbolTableEntry* SymbolTable::Find(std::string_view name, bool includeReserved,
                                                       bool excludeUser) const {
  const std::size_t reservedCount = ReservedEntries();
  if (excludeUser && reservedCount <= kScannedReserved) {
    // Only the reserved names count: a handful of short names (the register
    // test of every operand), compared directly rather than hashed.
    if (!includeReserved || name.empty() || name.size() > longestReserved_) return nullptr;
    for (std::size_t index = 0; index < reservedCount; ++index) {
      const std::string& entry = entries_[index].name;
      if (entry.size() == name.size() && entry[0] == name[0] && entry == name) return &entries_[index];
    }
    return nullptr;
  }
  if (slots_.empty()) return nullptr;
  const std::uint64_t hash = Hash(name);
  const auto hashHigh = static_cast<std::uint32_t>(hash >> 32);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = hash >> (64 - slotBits_);; slot = (slot + 1) & mask) {
    const Slot& probe = slots_[slot];
    if (probe.entryPlusOne == 0) return nullptr;
    if (probe.hashHigh != hashHigh) continue;
    const std::size_t index = probe.entryPlusOne - 1;
    if (entries_[index].name != name) continue;
    const bool reserved = index < reservedCount;
    const bool counts = reserved ? includeReserved : !excludeUser;
    return counts ? &entries_[index] : nullptr;
  }
}

const SymbolTable::SymbolTableEntry* SymbolTable::FindValue(std::string_view name) const {
  return Find(name, false, false);
}

bool SymbolTable::Insert(std::string_view name, const Operand& value) {
  if (Exists(name, true, false)) return false;
  entries_.push_back(SymbolTableEntry{std::string(name), value});
  if (entries_.size() == ReservedEntries()) longestReserved_ = std::max(longestReserved_, name.size());
  if (2 * entries_.size() > slots_.size())
    Grow();  // places every entry, the new one included
  else
    Place(entries_.size() - 1);
  return true;
}

bool SymbolTable::Lookup(std::string_view name, Operand& out, bool includeReserved,
                         bool excludeUser) const {
  const SymbolTableEntry* entry = Find(name, includeReserved, excludeUser);
  if (entry == nullptr) return false;
  out = entry->value;
  return true;
}

bool SymbolTable::Exists(std::string_view name, bool includeReserved, bool excludeUser) const {
  return Find(name, includeReserved, excludeUser) != nullptr;
}

}  // namespace korvel
