#include "execution/RunLoop.h"

#include <algorithm>

namespace OrnekKVL {

RunResult RunMachine(MemoryCollection& machine, const std::vector<Breakpoint>& breakpoints,
                     const Breakpoint* target, const std::atomic<bool>& stopRequested,
                     std::uint64_t maxSteps) {
  // Breakpoints compare by address alone, so the loop compares plain
  // addresses, and reads PS only when something can stop there.
  std::vector<std::uint16_t> stops;
  stops.reserve(breakpoints.size());
  for (const Breakpoint& breakpoint : breakpoints) stops.push_back(breakpoint.address.value);
  const bool watchPs = target != nullptr || !stops.empty();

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
    if (watchPs) {
      const std::uint16_t here = machine.GetRegister(RegPS);
      if (target && here == target->address.value) {
        result.reason = StopReason::Target;
        return result;
      }
      if (std::find(stops.begin(), stops.end(), here) != stops.end()) {
        result.reason = StopReason::Breakpoint;
        return result;
      }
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
