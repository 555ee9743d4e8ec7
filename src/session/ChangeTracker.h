// What the last stop of the machine changed: the registers and the memory
// as of the previous stop and as of this one, so the panes can draw every
// value that differs in a colour of its own and say what it was.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "isa/Registers.h"

namespace korvel {

class MemoryCollection;

class ChangeTracker {
 public:
  ChangeTracker();

  // Both states become the machine as it is now: nothing is marked (a new
  // assembly, a window shown).
  void Reset(MemoryCollection& machine);
  // The machine stopped again: this state becomes the previous one and the
  // machine's present state the new one. A stop that changed nothing since
  // the last one (the same stop shown twice, a run stopped before its next
  // instruction) keeps the marks of the last change. True when it renewed.
  bool Renew(MemoryCollection& machine);
  // The user typed a byte or a register: the present state takes it, so the
  // next stop marks only what the program changes.
  void AcceptByte(std::uint16_t address, std::uint8_t byte);
  void AcceptRegisters(MemoryCollection& machine);

  bool ByteChanged(std::uint16_t address) const { return (*now_)[address] != (*before_)[address]; }
  std::uint8_t OldByte(std::uint16_t address) const { return (*before_)[address]; }
  bool RegisterChanged(RegisterId id) const { return nowRegisters_[id] != beforeRegisters_[id]; }
  std::uint16_t OldRegister(RegisterId id) const { return beforeRegisters_[id]; }
  // A flag of DK, by its mask.
  bool FlagChanged(std::uint8_t mask) const { return ((nowRegisters_[RegDK] ^ beforeRegisters_[RegDK]) & mask) != 0; }
  bool OldFlag(std::uint8_t mask) const { return (beforeRegisters_[RegDK] & mask) != 0; }
  std::uint16_t NowRegister(RegisterId id) const { return nowRegisters_[id]; }
  std::uint8_t NowByte(std::uint16_t address) const { return (*now_)[address]; }
  // Every byte that differs, by rising address, as (address, old, new).
  template <class Visit>
  void ForEachChangedByte(Visit visit) const;

 private:
  using Registers = std::array<std::uint16_t, kRegisterCount>;
  using Memory = std::array<std::uint8_t, 0x10000>;

  static void Read(MemoryCollection& machine, Memory& memory, Registers& registers);
  static bool SameChangeable(const Memory& first, const Memory& second);

  // Three whole address spaces, passed round at every stop rather than
  // copied: the spare one takes the machine and becomes the new state.
  std::unique_ptr<Memory> now_;
  std::unique_ptr<Memory> before_;
  std::unique_ptr<Memory> spare_;
  Registers nowRegisters_{};
  Registers beforeRegisters_{};
};

template <class Visit>
void ChangeTracker::ForEachChangedByte(Visit visit) const {
  const Memory& now = *now_;
  const Memory& before = *before_;
  // Eight bytes compared at a time: a stop usually changes a handful.
  for (std::uint32_t at = 0; at < now.size(); at += 8) {
    std::uint64_t a;
    std::uint64_t b;
    std::memcpy(&a, now.data() + at, 8);
    std::memcpy(&b, before.data() + at, 8);
    if (a == b) continue;
    for (std::uint32_t address = at; address < at + 8; ++address)
      if (now[address] != before[address]) visit(static_cast<std::uint16_t>(address), before[address], now[address]);
  }
}

}  // namespace korvel
