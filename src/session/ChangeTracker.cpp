#include "session/ChangeTracker.h"

#include <algorithm>
#include <utility>

#include "machine/MemoryCollection.h"

namespace korvel {

namespace {

// Only these can change between two stops: the read-only memory is written
// by an assembly alone (which resets the tracker) and unassigned addresses
// always read $FF. Skipping the rest halves the work of a stop.
struct Range {
  std::uint32_t first;
  std::uint32_t last;
};
constexpr Range kChangeable[] = {{0x0000, 0x7FFF}, {0x8080, 0x8085}, {0xFFF8, 0xFFFF}};

}  // namespace

ChangeTracker::ChangeTracker()
    : now_(std::make_unique<Memory>()), before_(std::make_unique<Memory>()), spare_(std::make_unique<Memory>()) {
  now_->fill(0xFF);
  before_->fill(0xFF);
  spare_->fill(0xFF);
}

void ChangeTracker::Read(MemoryCollection& machine, Memory& memory, Registers& registers) {
  for (const Range& range : kChangeable)
    for (std::uint32_t address = range.first; address <= range.last; ++address)
      memory[address] = machine.ReadByte(static_cast<std::uint16_t>(address));
  for (int id = 0; id < kRegisterCount; ++id) registers[id] = machine.GetRegister(static_cast<RegisterId>(id));
}

bool ChangeTracker::SameChangeable(const Memory& first, const Memory& second) {
  for (const Range& range : kChangeable)
    if (!std::equal(first.begin() + range.first, first.begin() + range.last + 1, second.begin() + range.first))
      return false;
  return true;
}

void ChangeTracker::Reset(MemoryCollection& machine) {
  // The whole space once, read-only memory included.
  for (std::uint32_t address = 0; address <= 0xFFFF; ++address)
    (*now_)[address] = machine.ReadByte(static_cast<std::uint16_t>(address));
  for (int id = 0; id < kRegisterCount; ++id) nowRegisters_[id] = machine.GetRegister(static_cast<RegisterId>(id));
  *before_ = *now_;
  *spare_ = *now_;
  beforeRegisters_ = nowRegisters_;
}

bool ChangeTracker::Renew(MemoryCollection& machine) {
  // Only the changeable ranges need reading; the others are equal in all
  // three buffers.
  Registers registers{};
  Read(machine, *spare_, registers);
  if (registers == nowRegisters_ && SameChangeable(*spare_, *now_)) return false;
  std::swap(before_, now_);    // the present state becomes the previous one
  std::swap(now_, spare_);     // the machine's becomes the present one
  beforeRegisters_ = nowRegisters_;
  nowRegisters_ = registers;
  return true;
}

void ChangeTracker::AcceptByte(std::uint16_t address, std::uint8_t byte) { (*now_)[address] = byte; }

void ChangeTracker::AcceptRegisters(MemoryCollection& machine) {
  for (int id = 0; id < kRegisterCount; ++id) nowRegisters_[id] = machine.GetRegister(static_cast<RegisterId>(id));
}

}  // namespace korvel
