// Inline definitions of MemoryCollection's private memory and register
// helpers, shared by the memory code and the executor so the hot path of an
// instruction inlines. Not for use outside src/machine.
//
// The units are members held by value, so calling them by name binds
// statically: no virtual dispatch on the path, with the class tree intact.
#pragma once

#include "machine/MemoryCollection.h"

namespace korvel {

inline MemoryCollection::UnitOffset MemoryCollection::Decode(std::uint16_t a) {
  if (a < 0x8000) return {UnitId::Ram, a};
  if (a >= 0xA000 && a < 0xE000) return {UnitId::Rom, static_cast<std::uint16_t>(a - 0xA000)};
  if (a >= 0x8080 && a < 0x8086) return {UnitId::Pia, static_cast<std::uint16_t>(a - 0x8080)};
  if (a >= 0xFFF8) return {UnitId::VectorRam, static_cast<std::uint16_t>(a - 0xFFF8)};
  return {UnitId::Unassigned, 0};
}

inline int MemoryCollection::ReadUnit(std::uint16_t& value, std::uint16_t address, int count) {
  const UnitOffset at = Decode(address);
  switch (at.unit) {
    case UnitId::Ram: return ram.Read(value, at.offset, count);
    case UnitId::Rom: return rom.Read(value, at.offset, count);
    case UnitId::Pia: return pia.Read(value, at.offset, count);
    case UnitId::VectorRam: return vectorRam.Read(value, at.offset, count);
    case UnitId::Unassigned: return unassigned.Read(value, at.offset, count);
  }
  return count;
}

inline int MemoryCollection::WriteUnit(std::uint16_t value, std::uint16_t address, int count,
                                       bool loading) {
  const UnitOffset at = Decode(address);
  switch (at.unit) {
    case UnitId::Ram:
      return loading ? ram.Load(value, at.offset, count) : ram.Write(value, at.offset, count);
    case UnitId::Rom:
      return loading ? rom.Load(value, at.offset, count) : rom.Write(value, at.offset, count);
    case UnitId::Pia:
      return loading ? pia.Load(value, at.offset, count) : pia.Write(value, at.offset, count);
    case UnitId::VectorRam:
      return loading ? vectorRam.Load(value, at.offset, count)
                     : vectorRam.Write(value, at.offset, count);
    case UnitId::Unassigned:
      return loading ? unassigned.Load(value, at.offset, count)
                     : unassigned.Write(value, at.offset, count);
  }
  return count;
}

inline std::uint8_t MemoryCollection::FetchByte(std::uint16_t address) {
  if (address < 0x8000) return ram.Peek(address);
  std::uint16_t value = 0;
  ReadUnit(value, address, 1);
  return static_cast<std::uint8_t>(value);
}

inline std::uint16_t MemoryCollection::FetchWord(std::uint16_t address) {
  if (address < 0x7FFF)
    return static_cast<std::uint16_t>(ram.Peek(address) << 8 | ram.Peek(address + 1));
  std::uint16_t value = 0;
  ReadMemory(value, address, 2);
  return value;
}

// Register file access without the DK and YG side rules; callers that touch
// DK or YG go through GetRegister / SetRegister.
inline std::uint16_t MemoryCollection::Reg(RegisterId id) {
  const RegisterSlot slot = kRegisterSlots[id];
  if (slot.width == 1) return registerFile.Peek(slot.offset);
  return static_cast<std::uint16_t>(registerFile.Peek(slot.offset) << 8 |
                                    registerFile.Peek(slot.offset + 1));
}

inline void MemoryCollection::SetReg(std::uint16_t value, RegisterId id) {
  if (id == RegPS) programCounter = value;
  const RegisterSlot slot = kRegisterSlots[id];
  if (slot.width == 1) {
    registerFile.Poke(slot.offset, static_cast<std::uint8_t>(value));
  } else {
    registerFile.Poke(slot.offset, static_cast<std::uint8_t>(value >> 8));
    registerFile.Poke(slot.offset + 1, static_cast<std::uint8_t>(value));
  }
}

inline void MemoryCollection::NoteWrite(std::uint16_t address) {
  const auto memoryFirst = static_cast<std::uint16_t>(memoryView.Get());
  if (static_cast<std::uint16_t>(address - memoryFirst) <= 15 &&
      !memoryViewChanged.load(std::memory_order_relaxed))
    memoryViewChanged.store(true, std::memory_order_relaxed);
  // The stack view's position is (0 - YG), so this is the current YG.
  const auto stackTop = static_cast<std::uint16_t>(0 - stackView.Get());
  if (static_cast<std::uint16_t>(address - stackTop) <= 7 &&
      !stackViewChanged.load(std::memory_order_relaxed))
    stackViewChanged.store(true, std::memory_order_relaxed);
}

}  // namespace korvel
