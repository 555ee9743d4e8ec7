/*
 * Works out where the present value of a register, flag or byte came from. A table of base origins
 * describes the state at which the held history begins. Trace replays that history in a scratch
 * machine to find the last change to one value, and falls back on the table when there was none.
 * Fold stores what such a replay finds in the table itself, so it has to run while the old history
 * is still held. LoadedBytes yields a map of program bytes in the form StartProgram takes to fill
 * the table afresh.
 */
#include "session/ValueOrigin.h"

#include <memory>
#include <vector>

#include "assembler/Parser.h"
#include "isa/MemoryMap.h"
#include "machine/MemoryCollection.h"

namespace korvel {

namespace {

constexpr std::size_t kFlagCount = 6;

// Widens all three kinds to 16 bits, a flag to 0 or 1, so that one comparison in Fold and Trace
// detects a change in any of them.
std::uint16_t ValueAt(MemoryCollection& machine, ValueLocation location) {
  switch (location.kind) {
    case ValueLocation::Kind::Register: return machine.GetRegister(static_cast<RegisterId>(location.index));
    case ValueLocation::Kind::Flag: return static_cast<std::uint16_t>(machine.GetFlag(location.index));
    case ValueLocation::Kind::Memory: return machine.ReadByte(location.index);
  }
  return 0;
}

// The bytes an instruction can write: RAM, the PIA and the vector RAM.
template <class Visit>
void ForEachWritableAddress(Visit visit) {
  // The counter has 32 bits because a 16-bit one would wrap from 0xFFFF to 0 and loop for ever on
  // a range that ends there.
  for (const isa::AddressRange range : {isa::kRam, isa::kPia, isa::kVectorRam})
    for (std::uint32_t a = range.first; a <= range.last; ++a) visit(static_cast<std::uint16_t>(a));
}

}  // namespace

ValueOrigins::ValueOrigins() : memory_(0x10000) { StartProgram({}); }

void ValueOrigins::StartProgram(const std::vector<bool>& loaded) {
  // The map may be shorter than memory: addresses past its end count as NeverWritten, so an empty
  // map marks no byte as Loaded.
  for (std::size_t a = 0; a < memory_.size(); ++a)
    memory_[a] = {a < loaded.size() && loaded[a] ? OriginKind::Loaded : OriginKind::NeverWritten, 0};
  registers_.fill({});
  flags_.fill({});
  registers_[RegPS] = {OriginKind::Loaded, 0};
  registers_[RegYG] = {OriginKind::Loaded, 0};
}

ValueOrigins::Entry& ValueOrigins::EntryOf(ValueLocation location) {
  switch (location.kind) {
    case ValueLocation::Kind::Register: return registers_[location.index % kRegisterCount];
    case ValueLocation::Kind::Flag: return flags_[location.index % kFlagCount];
    case ValueLocation::Kind::Memory: return memory_[location.index];
  }
  return memory_[0];
}

const ValueOrigins::Entry& ValueOrigins::EntryOf(ValueLocation location) const {
  return const_cast<ValueOrigins*>(this)->EntryOf(location);
}

// Changes only the base table. Trace still prefers a change it finds in the held history, and Fold
// may overwrite the mark, so a mark has to be made after folding.
void ValueOrigins::Mark(ValueLocation location, OriginKind kind) {
  EntryOf(location) = {kind, 0};
  // A register pair is written with its halves and a half with its pair;
  // DK holds the flags.
  auto also = [this, kind](ValueLocation other) { EntryOf(other) = {kind, 0}; };
  if (location.kind == ValueLocation::Kind::Register) {
    switch (static_cast<RegisterId>(location.index)) {
      case RegA:
      case RegB: also(ValueLocation::Register(RegAB)); break;
      case RegC:
      case RegD: also(ValueLocation::Register(RegCD)); break;
      case RegAB: also(ValueLocation::Register(RegA)), also(ValueLocation::Register(RegB)); break;
      case RegCD: also(ValueLocation::Register(RegC)), also(ValueLocation::Register(RegD)); break;
      // Marking DK marks all six flags, while marking a single flag marks DK and leaves the other
      // five alone.
      case RegDK:
        for (std::size_t bit = 0; bit < kFlagCount; ++bit) also(ValueLocation::Flag(static_cast<FlagBit>(bit)));
        break;
      case RegSK:
      case RegYG:
      case RegPS: break;
    }
  } else if (location.kind == ValueLocation::Kind::Flag) {
    also(ValueLocation::Register(RegDK));
  }
}

void ValueOrigins::Fold(MemoryCollection& machine) {
  const History* history = machine.RecordedHistory();
  if (!history) return;
  auto scratch = std::make_unique<MemoryCollection>();

  // Watch every register and flag, and the bytes the held history changed.
  struct Watched {
    ValueLocation location;
    std::uint16_t value = 0;
    bool written = false;
    std::uint16_t writer = 0;
  };
  std::vector<Watched> watched;
  for (int id = 0; id < kRegisterCount; ++id) watched.push_back({ValueLocation::Register(static_cast<RegisterId>(id))});
  for (std::size_t bit = 0; bit < kFlagCount; ++bit) watched.push_back({ValueLocation::Flag(static_cast<FlagBit>(bit))});
  history->RestoreOldestInto(*scratch);
  ForEachWritableAddress([&](std::uint16_t a) {
    if (scratch->ReadByte(a) != machine.ReadByte(a)) watched.push_back({ValueLocation::Memory(a)});
  });

  // The starting values have to be read before the replay moves scratch on from the oldest state.
  for (Watched& w : watched) w.value = ValueAt(*scratch, w.location);
  history->ReplayInto(*scratch, [&](std::uint16_t ps) {
    for (Watched& w : watched) {
      const std::uint16_t value = ValueAt(*scratch, w.location);
      // The last real change wins. If A holds 5 and the instruction at 0x0100 makes it 7, that is
      // the writer; one at 0x0103 storing 7 again changes nothing, so 0x0100 stays.
      if (value != w.value) w = {w.location, value, true, ps};
    }
  });

  const bool reachesStart = history->ReachesStart();
  if (!reachesStart) {
    // What the held history did not change may have been written by an
    // instruction it no longer holds.
    for (Entry& entry : memory_) entry = {OriginKind::BeforeHistory, 0};
    registers_.fill({OriginKind::BeforeHistory, 0});
    flags_.fill({OriginKind::BeforeHistory, 0});
  }
  // Has to follow the reset above, which would otherwise wipe these writers.
  for (const Watched& w : watched)
    if (w.written) EntryOf(w.location) = {OriginKind::Instruction, w.writer};
}

ValueOrigin ValueOrigins::Trace(const MemoryCollection& machine, ValueLocation location,
                                const AddressToLine& addressToLine) const {
  auto withLine = [&addressToLine](OriginKind kind, std::uint16_t writer) {
    ValueOrigin origin{kind, writer, -1};
    if (kind == OriginKind::Instruction) {
      const auto found = addressToLine.find(writer);
      if (found != addressToLine.end()) origin.line = found->second;
    }
    return origin;
  };
  const Entry& base = EntryOf(location);
  const History* history = machine.RecordedHistory();
  if (!history) return withLine(base.kind, base.writer);

  auto scratch = std::make_unique<MemoryCollection>();
  history->RestoreOldestInto(*scratch);
  std::uint16_t value = ValueAt(*scratch, location);
  bool written = false;
  std::uint16_t writer = 0;
  history->ReplayInto(*scratch, [&](std::uint16_t ps) {
    const std::uint16_t now = ValueAt(*scratch, location);
    if (now == value) return;
    value = now;
    written = true;
    writer = ps;
  });
  if (written) return withLine(OriginKind::Instruction, writer);
  // Even a Loaded base entry is passed over here, since an instruction no longer held may have
  // replaced the value.
  if (!history->ReachesStart()) return {OriginKind::BeforeHistory, 0, -1};
  return withLine(base.kind, base.writer);
}

std::vector<bool> LoadedBytes(const std::vector<std::string>& lines) {
  auto zeros = std::make_unique<MemoryCollection>();
  auto ones = std::make_unique<MemoryCollection>();
  for (const isa::AddressRange range : {isa::kRam, isa::kRom, isa::kVectorRam})
    for (std::uint32_t a = range.first; a <= range.last; ++a) ones->WriteMemory(0xFF, static_cast<std::uint16_t>(a), 1, true);
  // Lines that do not assemble give an empty map.
  if (!Parser().Assemble(lines, *zeros, Assembly::Keep::MachineOnly).Assembled()) return {};
  Parser().Assemble(lines, *ones, Assembly::Keep::MachineOnly);
  std::vector<bool> loaded(0x10000, false);
  for (const isa::AddressRange range : {isa::kRam, isa::kRom, isa::kVectorRam})
    for (std::uint32_t a = range.first; a <= range.last; ++a) {
      const auto address = static_cast<std::uint16_t>(a);
      // The same lines were assembled over 0x00 and over 0xFF. A program byte of 0x12 reads 0x12
      // in both and counts as loaded, as does one of 0x00; an untouched byte reads 0x00 and 0xFF
      // and does not.
      loaded[a] = zeros->ReadByte(address) == ones->ReadByte(address);
    }
  return loaded;
}

}  // namespace korvel
