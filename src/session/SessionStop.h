// What one command of the session did: how it ended, where the machine
// stands now and which values it changed, with their old values. Every front
// end shows a command through this one value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "execution/RunLoop.h"
#include "isa/Registers.h"

namespace korvel {

enum class SessionCommand : std::uint8_t {
  Assemble,
  Step,
  StepBack,
  StepOver,
  StepOut,
  Run,
  RunToLine,
  FirstState,
  RestartProgram,
  Edit,      // a byte, a register or a flag typed by hand
  Switches,  // the DIP switches
};

// Why a command did nothing at all.
enum class Refusal : std::uint8_t {
  None,
  Running,        // a run owns the machine
  NoProgram,      // nothing has been assembled yet
  NothingToUndo,  // step back: no earlier instruction is held
  NotAnAddress,   // a register or flag that cannot be written by hand
};

struct RegisterChange {
  RegisterId id;
  std::uint16_t before;
  std::uint16_t after;
  bool operator==(const RegisterChange&) const = default;
};

struct FlagChange {
  FlagBit flag;
  bool before;
  bool after;
  bool operator==(const FlagChange&) const = default;
};

struct ByteChange {
  std::uint16_t address;
  std::uint8_t before;
  std::uint8_t after;
  bool operator==(const ByteChange&) const = default;
};

struct SessionStop {
  SessionCommand command = SessionCommand::Step;
  // Runs stop as the run loop says; a command that ran to its end (a step,
  // a step back, an edit) says Done.
  StopReason reason = StopReason::Done;
  Refusal refusal = Refusal::None;
  std::uint64_t steps = 0;  // instructions executed, or undone by a step back
  std::uint16_t ps = 0;
  int line = -1;  // the listing line of PS; -1 when PS is on none
  // What differs from the previous stop. Registers in the order the
  // windows show them (A B C D SK YG PS DK; the pairs AB and CD are their
  // halves), flags K T S N Y E, bytes by rising address.
  std::vector<RegisterChange> registers;
  std::vector<FlagChange> flags;
  std::vector<ByteChange> bytes;
  std::uint8_t leds = 0;  // bit 7 is LED 0
  std::string error;      // the machine's error message (reason Error)
  // A hand edit made the history start again: step back ends here now.
  bool historyRestarted = false;

  bool Refused() const { return refusal != Refusal::None; }
  bool Changed() const { return !registers.empty() || !flags.empty() || !bytes.empty(); }
};

}  // namespace korvel
