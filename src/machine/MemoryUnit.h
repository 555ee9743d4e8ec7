// The base of the memory units the 64 KB address space is built from (Ram,
// Rom, Pia, UnassignedMemory). Each answers for a
// range of addresses; MemoryCollection decodes an address to a unit and an
// offset inside it.
//
// An access carries a 16-bit value and a byte count (1 or 2). Byte i of the
// access (i = 0 at the lowest address) is lane count-1-i of the value, so the
// first byte is the most significant (big-endian). A unit returns how many
// bytes it handled; fewer than asked means the access ran past its end and
// the caller continues at the next address.
//
// Every byte is an atomic byte used with relaxed order: the window may read
// memory while the execution thread writes it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace korvel {

using MemoryByte = std::atomic<std::uint8_t>;

class MemoryUnit {
 public:
  explicit MemoryUnit(std::uint16_t size)
      : owned(size ? new MemoryByte[size]() : nullptr), data(owned.get()), size(size) {}
  // A unit over storage its owner keeps (zeroed, at least size bytes).
  MemoryUnit(MemoryByte* storage, std::uint16_t size) : data(storage), size(size) {}
  virtual ~MemoryUnit() = default;
  MemoryUnit(const MemoryUnit&) = delete;
  MemoryUnit& operator=(const MemoryUnit&) = delete;

  virtual int Read(std::uint16_t& value, std::uint16_t offset, int count) = 0;
  virtual int Write(std::uint16_t value, std::uint16_t offset, int count) = 0;
  virtual int Load(std::uint16_t value, std::uint16_t offset, int count) = 0;

  std::uint16_t Size() const { return size; }
  // The unit's bytes, for copies of the whole machine.
  MemoryByte* Bytes() { return data; }

  // Takes over every byte of another unit of the same kind and size (a copy
  // of a machine's state); a unit of another size is left as it is.
  void CopyBytesFrom(const MemoryUnit& other) {
    if (other.size != size) return;
    for (std::uint32_t i = 0; i < size; ++i)
      data[i].store(other.data[i].load(std::memory_order_relaxed), std::memory_order_relaxed);
  }

 protected:
  static std::uint8_t Lane(std::uint16_t value, int lane) {
    return static_cast<std::uint8_t>(value >> (8 * lane));
  }
  static std::uint16_t WithLane(std::uint16_t value, int lane, std::uint8_t byte) {
    const int shift = 8 * lane;
    return static_cast<std::uint16_t>((value & ~(0xFF << shift)) | (byte << shift));
  }

  std::unique_ptr<MemoryByte[]> owned;  // null when the owner keeps the storage
  MemoryByte* data;                      // zeroed at construction
  std::uint16_t size;
};

}  // namespace korvel
