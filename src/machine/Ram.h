#pragma once

#include <cstdint>

#include "machine/MemoryUnit.h"

namespace korvel {

// Read-write bytes.
class Ram : public MemoryUnit {
 public:
  explicit Ram(std::uint16_t size) : MemoryUnit(size) {}
  Ram(MemoryByte* storage, std::uint16_t size) : MemoryUnit(storage, size) {}

  int Read(std::uint16_t& value, std::uint16_t offset, int count) override {
    const int n = Span(offset, count);
    for (int i = 0; i < n; ++i)
      value = WithLane(value, count - 1 - i, data[offset + i].load(std::memory_order_relaxed));
    return n;
  }
  int Write(std::uint16_t value, std::uint16_t offset, int count) override {
    return Store(value, offset, count);
  }
  int Load(std::uint16_t value, std::uint16_t offset, int count) override {
    return Store(value, offset, count);
  }

  // Direct byte access for the machine's fast paths; offset must be < size.
  std::uint8_t Peek(std::uint16_t offset) const {
    return data[offset].load(std::memory_order_relaxed);
  }
  void Poke(std::uint16_t offset, std::uint8_t byte) {
    data[offset].store(byte, std::memory_order_relaxed);
  }

 protected:
  // Bytes of an access that fall inside the unit.
  int Span(std::uint16_t offset, int count) const {
    if (offset >= size) return 0;
    const int left = size - offset;
    return count < left ? count : left;
  }
  int Store(std::uint16_t value, std::uint16_t offset, int count) {
    const int n = Span(offset, count);
    for (int i = 0; i < n; ++i)
      data[offset + i].store(Lane(value, count - 1 - i), std::memory_order_relaxed);
    return n;
  }
};

}  // namespace korvel
