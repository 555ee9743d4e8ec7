// The run loop shared by the ExecutionThread and korvel-cli: executes
// instructions back to back until INT is next, the target or a breakpoint is
// reached, the machine fails, a stop is requested or a step limit is hit.
#pragma once

#include <atomic>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "execution/Breakpoint.h"
#include "machine/MemoryCollection.h"

namespace korvel {

enum class StopReason {
  Int,         // the next instruction is INT; it was not executed
  Target,      // PS reached the run's target
  Breakpoint,  // PS reached a breakpoint
  Error,       // the machine reported an error; PS is on the failing instruction
  Stopped,     // a stop was requested
  Limit,       // the step limit was reached
  Done,        // not a run: the command (a step, a step back, an edit) did what it was asked
};

// The word korvel-cli and the test reports use for a stop: int, target,
// breakpoint, error, stopped or limit (done for the session's other commands).
const char* StopReasonName(StopReason reason);

struct RunResult {
  StopReason reason = StopReason::Stopped;
  std::uint64_t steps = 0;   // instructions that completed
  std::string errorMessage;  // for StopReason::Error
};

// Runs until a stop rule holds. The stop request is seen before the first
// instruction and then between two instructions at least every 1024, or
// after the instruction in progress when the requester also calls the
// machine's InterruptRun; INT ahead, the target, the breakpoints and then the
// step limit are tested after every instruction, in that order. target may
// be null.
RunResult RunMachine(MemoryCollection& machine, const std::vector<Breakpoint>& breakpoints,
                     const Breakpoint* target, const std::atomic<bool>& stopRequested,
                     std::uint64_t maxSteps = std::numeric_limits<std::uint64_t>::max());

// A run made of parts: the part's steps add to the run's, and its stop
// becomes the run's.
void ContinueRun(RunResult& run, const RunResult& part);

// Opcodes that push a return address and go elsewhere (JSR, JSD, BSR, INT),
// and the returns (RTS, RTI).
bool IsCallOpcode(std::uint8_t opcode);
bool IsReturnOpcode(std::uint8_t opcode);

// Step over: when the instruction at PS calls (JSR, JSD that calls, BSR,
// INT), runs until the instruction after it is reached with YG back where it
// was, so recursion inside does not end it early; the stop rules of a run
// hold inside (INT ahead, a breakpoint, an error, a stop request), and a
// breakpoint on the instruction after the call stops a deeper return there.
// Any other instruction is executed as a single step. Reason Target when the
// call returned.
RunResult StepOver(MemoryCollection& machine, const std::vector<Breakpoint>& breakpoints,
                   const std::atomic<bool>& stopRequested);

// Step out: runs until a return (RTS, RTI) leaves YG above where it was,
// that is until the subroutine running now has returned (reason Target),
// with the stop rules of a run.
RunResult StepOut(MemoryCollection& machine, const std::vector<Breakpoint>& breakpoints,
                  const std::atomic<bool>& stopRequested);

}  // namespace korvel
