#include "execution/RunLoop.h"

#include <algorithm>

namespace OrnekKVL {

RunResult RunMachine(MemoryCollection& machine, const std::vector<Breakpoint>& breakpoints,
                     const Breakpoint* target, const std::atomic<bool>& stopRequested,
                     std::uint64_t maxSteps) {
  RunResult result;
  while (!stopRequested.load(std::memory_order_relaxed)) {
    bool intAhead;
    try {
      intAhead = machine.ExecuteInstruction();
    } catch (const MachineError& error) {
      result.reason = StopReason::Error;
      result.errorMessage = error.what();
      return result;
    }
    ++result.steps;
    if (intAhead) {
      result.reason = StopReason::Int;
      return result;
    }
    const Breakpoint here{Operand(machine.GetRegister(RegPS))};
    if (target && here == *target) {
      result.reason = StopReason::Target;
      return result;
    }
    if (std::find(breakpoints.begin(), breakpoints.end(), here) != breakpoints.end()) {
      result.reason = StopReason::Breakpoint;
      return result;
    }
    if (result.steps >= maxSteps) {
      result.reason = StopReason::Limit;
      return result;
    }
  }
  result.reason = StopReason::Stopped;
  return result;
}

}  // namespace OrnekKVL
