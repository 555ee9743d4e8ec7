// Where a value came from: the instruction that last wrote a register, a
// flag or a memory byte, or that the program loaded it, the user typed it
// or nothing wrote it since the program was loaded.
//
// Nothing is recorded while the program runs. The answer is worked out when
// asked, by replaying the step-back history on a copy of the machine and
// watching the one location; what the history no longer holds comes from a
// small base record kept at the points where the history starts again (a
// load, a hand edit, the first state).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "assembler/Assembly.h"
#include "isa/Registers.h"

namespace korvel {

class MemoryCollection;

// A register, a flag or a memory byte, as a view names its cell.
struct ValueLocation {
  enum class Kind : std::uint8_t { Register, Flag, Memory };
  Kind kind = Kind::Memory;
  std::uint16_t index = 0;  // RegisterId, FlagBit or address

  static constexpr ValueLocation Register(RegisterId id) { return {Kind::Register, id}; }
  static constexpr ValueLocation Flag(FlagBit flag) { return {Kind::Flag, flag}; }
  static constexpr ValueLocation Memory(std::uint16_t address) { return {Kind::Memory, address}; }
  bool operator==(const ValueLocation&) const = default;
};

enum class OriginKind : std::uint8_t {
  Instruction,    // an instruction of the program wrote it: see writer and line
  Loaded,         // the program's own bytes (code, DAT) or the loader's PS and YG
  Typed,          // a hand edit
  NeverWritten,   // nothing since the program was loaded
  BeforeHistory,  // possibly an instruction older than the history holds
};

struct ValueOrigin {
  OriginKind kind = OriginKind::NeverWritten;
  std::uint16_t writer = 0;  // the writing instruction's address (Instruction)
  int line = -1;             // its listing line; -1 when no line holds it
  bool operator==(const ValueOrigin&) const = default;
};

class ValueOrigins {
 public:
  ValueOrigins();

  // A program was loaded: loaded[address] says which bytes are its own
  // (an empty vector: none). PS and YG are the loader's, all else is
  // unwritten.
  void StartProgram(const std::vector<bool>& loaded);

  // Before the machine's history starts again without a new program (a
  // hand edit, the first state): takes into the base record what the held
  // history wrote, so nothing is forgotten when it goes.
  void Fold(MemoryCollection& machine);
  // After Fold: a location the user or a command set.
  void Mark(ValueLocation location, OriginKind kind);

  // Where the value at location in machine came from; lines from
  // addressToLine. machine must not be running.
  ValueOrigin Trace(const MemoryCollection& machine, ValueLocation location, const AddressToLine& addressToLine) const;

 private:
  struct Entry {
    OriginKind kind = OriginKind::NeverWritten;
    std::uint16_t writer = 0;
  };
  Entry& EntryOf(ValueLocation location);
  const Entry& EntryOf(ValueLocation location) const;

  std::vector<Entry> memory_;
  std::array<Entry, kRegisterCount> registers_{};
  std::array<Entry, 6> flags_{};
};

// Which bytes the program in lines (Windows-1254) loads: assembled twice,
// over memory of zeros and of ones, a byte that comes out the same in both
// is the program's. Empty when it does not assemble.
std::vector<bool> LoadedBytes(const std::vector<std::string>& lines);

}  // namespace korvel
