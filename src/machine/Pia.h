#pragma once

#include <cstdint>
#include <atomic>
#include <functional>
#include <utility>

#include "machine/MemoryUnit.h"

namespace korvel {

// The input/output device: two 8-bit ports with direction registers. Byte
// order of its storage: outputA, inputA, directionA, controlA, outputB,
// inputB, directionB, controlB. One register is handled per call.
class Pia final : public MemoryUnit {
 public:
  explicit Pia(std::function<void()> portBChanged = {});

  int Read(std::uint16_t& value, std::uint16_t offset, int count) override;
  int Write(std::uint16_t value, std::uint16_t offset, int count) override;
  int Load(std::uint16_t value, std::uint16_t offset, int count) override {
    return Write(value, offset, count);
  }

  void SetInputA(std::uint8_t pins) { data[kInputA].store(pins, std::memory_order_relaxed); }
  std::uint8_t InputA() const { return Get(kInputA); }
  // Pins asked for from any thread, taken over by LatchInputA on the
  // executing thread (true when they differ from the present ones).
  void RequestInputA(std::uint8_t pins) { requestedInputA.store(pins, std::memory_order_relaxed); }
  bool LatchInputA() {
    const std::uint8_t pins = requestedInputA.load(std::memory_order_relaxed);
    if (pins == Get(kInputA)) return false;
    Put(kInputA, pins);
    return true;
  }
  void SetPortBChanged(std::function<void()> callback) { portBChanged = std::move(callback); }
  // While the gate is active, port-B writes skip the callback as long as
  // *flag is set. See MemoryCollection::SetPortBChanged.
  void SetPortBGate(const std::atomic<bool>* flag) {
    gate = flag;
    if (gateActive.load(std::memory_order_relaxed)) activeGate.store(flag, std::memory_order_relaxed);
  }
  void SetPortBGateActive(bool active) {
    gateActive.store(active, std::memory_order_relaxed);
    activeGate.store(active ? gate : nullptr, std::memory_order_relaxed);
  }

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

  // The gate is looked at first, through one pointer that is set only
  // while it is active: during a run with a notification on its way, which
  // is nearly every port-B write of a running program, this is two loads.
  void PortBChanged() {
    const std::atomic<bool>* flag = activeGate.load(std::memory_order_relaxed);
    if (flag && flag->load(std::memory_order_relaxed)) return;
    if (portBChanged) portBChanged();
  }

  std::function<void()> portBChanged;  // bound to its receiver
  const std::atomic<bool>* gate = nullptr;
  std::atomic<bool> gateActive{false};
  std::atomic<const std::atomic<bool>*> activeGate{nullptr};  // gate while active
  std::atomic<std::uint8_t> requestedInputA{0};
};

}  // namespace korvel
