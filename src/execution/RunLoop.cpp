#include "execution/RunLoop.h"

namespace korvel {

const char* StopReasonName(StopReason reason) {
  switch (reason) {
    case StopReason::Int: return "int";
    case StopReason::Target: return "target";
    case StopReason::Breakpoint: return "breakpoint";
    case StopReason::Error: return "error";
    case StopReason::Stopped: return "stopped";
    case StopReason::Limit: return "limit";
  }
  return "stopped";
}

RunResult RunMachine(MemoryCollection& machine, const std::vector<Breakpoint>& breakpoints,
                     const Breakpoint* target, const std::atomic<bool>& stopRequested,
                     std::uint64_t maxSteps) {
  // The machine runs the loop itself and stops where a bit is set: one bit
  // per address for the target and the breakpoints (they compare by address
  // alone).
  std::vector<std::uint64_t> stopAt;
  if (target != nullptr || !breakpoints.empty()) {
    stopAt.assign(65536 / 64, 0);
    const auto mark = [&](std::uint16_t a) { stopAt[a >> 6] |= std::uint64_t{1} << (a & 63); };
    for (const Breakpoint& breakpoint : breakpoints) mark(breakpoint.address.value);
    if (target) mark(target->address.value);
  }

  RunResult result;
  MemoryCollection::RunStop stop;
  try {
    stop = machine.ExecuteInstructions(maxSteps, stopRequested,
                                       stopAt.empty() ? nullptr : stopAt.data(), result.steps);
  } catch (const MachineError& error) {
    result.reason = StopReason::Error;
    result.errorMessage = error.what();
    return result;
  }
  switch (stop) {
    case MemoryCollection::RunStop::Requested: result.reason = StopReason::Stopped; break;
    case MemoryCollection::RunStop::IntAhead: result.reason = StopReason::Int; break;
    case MemoryCollection::RunStop::Address:
      // The target wins over a breakpoint at the same address.
      result.reason = target && machine.GetRegister(RegPS) == target->address.value
                          ? StopReason::Target
                          : StopReason::Breakpoint;
      break;
    case MemoryCollection::RunStop::Limit: result.reason = StopReason::Limit; break;
  }
  return result;
}

}  // namespace korvel
