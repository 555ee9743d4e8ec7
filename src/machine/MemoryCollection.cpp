// MemoryCollection: the address map, two-byte accesses split across units,
// the register file and the stack.
#include "machine/MemoryCollection.h"

#include "machine/AddressMap.h"

namespace korvel {

namespace {
int ClampCount(int count) { return count > 2 ? 2 : count; }
}  // namespace

MemoryCollection::MemoryCollection(std::function<void()> portBChanged)
    : pia(std::move(portBChanged)) {}

MemoryCollection::~MemoryCollection() = default;

void MemoryCollection::SetPortBChanged(std::function<void()> callback) {
  pia.SetPortBChanged(std::move(callback));
  pia.SetPortBGate(nullptr);
}

void MemoryCollection::SetPortBChanged(std::function<void()> callback,
                                       const std::atomic<bool>* skipWhileSet) {
  pia.SetPortBChanged(std::move(callback));
  pia.SetPortBGate(skipWhileSet);
}

// An access that runs past a unit's end goes on at the next address for the
// bytes left, which are the lower lanes of the value.
void MemoryCollection::ReadMemory(std::uint16_t& value, std::uint16_t address, int count) {
  count = ClampCount(count);
  while (count > 0) {
    const int handled = ReadUnit(value, address, count);
    if (handled <= 0) break;
    count -= handled;
    address = static_cast<std::uint16_t>(address + handled);
  }
}

void MemoryCollection::WriteMemory(std::uint16_t value, std::uint16_t address, int count,
                                   bool loading) {
  count = ClampCount(count);
  while (count > 0) {
    const int handled = WriteUnit(value, address, count, loading);
    if (handled <= 0) break;
    count -= handled;
    address = static_cast<std::uint16_t>(address + handled);
  }
}

std::uint8_t MemoryCollection::ReadByte(std::uint16_t address) { return FetchByte(address); }

std::uint16_t MemoryCollection::ReadWord(std::uint16_t address) { return FetchWord(address); }

void MemoryCollection::GetRegister(std::uint16_t& value, RegisterId id) {
  // An 8-bit register replaces only the low byte of the value.
  const std::uint16_t keep = kRegisterSlots[id].width == 1 ? value & 0xFF00 : 0;
  value = static_cast<std::uint16_t>(keep | Reg(id));
  if (id == RegDK) value |= kStatusFixedBits;
}

std::uint16_t MemoryCollection::GetRegister(RegisterId id) {
  const std::uint16_t value = Reg(id);
  return id == RegDK ? value | kStatusFixedBits : value;
}

void MemoryCollection::SetRegister(std::uint16_t value, RegisterId id) {
  if (id == RegDK) value |= kStatusFixedBits;
  SetReg(value, id);
  if (id == RegYG) stackView.Set(static_cast<std::uint16_t>(0 - value));
}

int MemoryCollection::GetFlag(int bit) {
  return (GetRegister(RegDK) >> (bit & 7)) & 1;
}

bool MemoryCollection::SetFlag(int bit, bool on) {
  const auto mask = static_cast<std::uint16_t>(1u << (bit & 7));
  const std::uint16_t dk = GetRegister(RegDK);
  SetRegister(on ? dk | mask : dk & ~mask, RegDK);
  return on;
}

// YG addresses the next free byte: a push stores at and below it, then
// lowers it.
void MemoryCollection::Push(std::uint16_t value, int count) {
  count = ClampCount(count);
  const std::uint16_t top = Reg(RegYG);
  WriteMemory(value, static_cast<std::uint16_t>(top - count + 1), count, false);
  SetRegister(static_cast<std::uint16_t>(top - count), RegYG);
}

void MemoryCollection::Pull(std::uint16_t& value, int count) {
  count = ClampCount(count);
  const std::uint16_t top = Reg(RegYG);
  ReadMemory(value, static_cast<std::uint16_t>(top + 1), count);
  SetRegister(static_cast<std::uint16_t>(top + count), RegYG);
}

void MemoryCollection::CopyStateFrom(const MemoryCollection& other) {
  pia.CopyBytesFrom(other.pia);
  rom.CopyBytesFrom(other.rom);
  registerFile.CopyBytesFrom(other.registerFile);
  ram.CopyBytesFrom(other.ram);
  vectorRam.CopyBytesFrom(other.vectorRam);
  pia.RequestInputA(pia.InputA());
  programCounter = other.programCounter;
  stackView.Set(static_cast<std::uint16_t>(0 - Reg(RegYG)));
  ClearHistory();
}

void MemoryCollection::RecordHistory(bool on) {
  if (!on)
    history.reset();
  else if (!history)
    history = std::make_unique<History>(*this);
}

void MemoryCollection::LatchPortAInput() {
  if (history && pia.LatchInputA()) history->NotePins(pia.InputA());
}

void MemoryCollection::ServeAttention() {
  // The way back to the fast path first (see Reach): a request that comes
  // after the exchange below lowers it again and is served at the next
  // instruction. The exchange also orders a stop flag set before
  // InterruptRun before the run's test of it.
  fastFetchEnd.store(kRamEnd, std::memory_order_seq_cst);
  const std::uint8_t asked = attention.exchange(0, std::memory_order_seq_cst);
  if ((asked & kAttentionPeek) && peekHandler) peekHandler();
}

void MemoryCollection::SetPortAInput(std::uint8_t pins) {
  pia.RequestInputA(pins);
  if (!history) {
    pia.SetInputA(pins);
    return;
  }
  std::lock_guard lock(inputMutex);
  if (!executingRecorded) LatchPortAInput();
}

}  // namespace korvel
