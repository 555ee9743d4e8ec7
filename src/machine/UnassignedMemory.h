#pragma once

#include <cstdint>

#include "machine/MemoryUnit.h"

namespace korvel {

// Every address no other unit covers: reads 0xFF, ignores writes.
class UnassignedMemory final : public MemoryUnit {
 public:
  UnassignedMemory() : MemoryUnit(0) {}
  int Read(std::uint16_t& value, std::uint16_t, int count) override {
    value |= count >= 2 ? 0xFFFF : 0x00FF;
    return count;
  }
  int Write(std::uint16_t, std::uint16_t, int count) override { return count; }
  int Load(std::uint16_t, std::uint16_t, int count) override { return count; }
};

}  // namespace korvel
