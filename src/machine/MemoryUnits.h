// The memory units the 64 KB address space is built from. Each answers for a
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

namespace OrnekKVL {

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

// Read-write bytes.
class RAM : public MemoryUnit {
 public:
  explicit RAM(std::uint16_t size) : MemoryUnit(size) {}
  RAM(MemoryByte* storage, std::uint16_t size) : MemoryUnit(storage, size) {}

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
  MemoryByte* Bytes() { return data; }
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

// Read-only to programs: ordinary writes are lost, loading writes (the
// assembler placing code) store.
class ROM final : public RAM {
 public:
  explicit ROM(std::uint16_t size);
  int Write(std::uint16_t, std::uint16_t offset, int count) override { return Span(offset, count); }
};

// The input/output device: two 8-bit ports with direction registers. Byte
// order of its storage: outputA, inputA, directionA, controlA, outputB,
// inputB, directionB, controlB. One register is handled per call.
class PIA final : public MemoryUnit {
 public:
  explicit PIA(std::function<void()> portBChanged = {});

  int Read(std::uint16_t& value, std::uint16_t offset, int count) override;
  int Write(std::uint16_t value, std::uint16_t offset, int count) override;
  int Load(std::uint16_t value, std::uint16_t offset, int count) override {
    return Write(value, offset, count);
  }

  void SetInputA(std::uint8_t pins) { data[kInputA].store(pins, std::memory_order_relaxed); }
  void SetPortBChanged(std::function<void()> callback) { portBChanged = std::move(callback); }
  // While gateOpen is false, port-B writes skip the callback as long as
  // *gate is set. See MemoryCollection::SetPortBChanged.
  void SetPortBGate(const std::atomic<bool>* flag) { gate = flag; }
  void SetPortBGateActive(bool active) { gateActive.store(active, std::memory_order_relaxed); }

  // Register offsets as the address map passes them (0x8080 + offset).
  static constexpr int kRegisterCount = 6;

 private:
  enum Byte : std::uint8_t {
    kOutputA = 0,
    kInputA = 1,
    kDirectionA = 2,
    kControlA = 3,
    kOutputB = 4,
    kInputB = 5,
    kDirectionB = 6,
    kControlB = 7,
  };
  std::uint8_t Get(Byte b) const { return data[b].load(std::memory_order_relaxed); }
  void Put(Byte b, std::uint8_t v) { data[b].store(v, std::memory_order_relaxed); }
  // A port reads its latch on output lines and its pins on input lines.
  std::uint8_t PortValue(Byte output, Byte input, Byte direction) const {
    const std::uint8_t dir = Get(direction);
    return static_cast<std::uint8_t>((Get(output) & dir) | (Get(input) & ~dir));
  }

  void PortBChanged() {
    if (!portBChanged) return;
    if (gate && gateActive.load(std::memory_order_relaxed) && gate->load(std::memory_order_relaxed)) return;
    portBChanged();
  }

  std::function<void()> portBChanged;  // bound to its receiver
  const std::atomic<bool>* gate = nullptr;
  std::atomic<bool> gateActive{false};
};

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

}  // namespace OrnekKVL
