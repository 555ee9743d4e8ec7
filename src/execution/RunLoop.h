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
};

// The word korvel-cli and the test reports use for a stop: int, target,
// breakpoint, error, stopped or limit.
const char* StopReasonName(StopReason reason);

struct RunResult {
  StopReason reason = StopReason::Stopped;
  std::uint64_t steps = 0;   // instructions that completed
  std::string errorMessage;  // for StopReason::Error
};

// Runs until a stop rule holds. The stop request is seen before every
// instruction; INT ahead, the target, the breakpoints and then the step limit
// are tested after every instruction, in that order. target may be null.
RunResult RunMachine(MemoryCollection& machine, const std::vector<Breakpoint>& breakpoints,
                     const Breakpoint* target, const std::atomic<bool>& stopRequested,
                     std::uint64_t maxSteps = std::numeric_limits<std::uint64_t>::max());

}  // namespace korvel
