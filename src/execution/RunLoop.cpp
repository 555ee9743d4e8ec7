#include "execution/RunLoop.h"

#include <algorithm>

#include "isa/Encoding.h"

namespace korvel {

const char* StopReasonName(StopReason reason) {
  switch (reason) {
    case StopReason::Int: return "int";
    case StopReason::Target: return "target";
    case StopReason::Breakpoint: return "breakpoint";
    case StopReason::Error: return "error";
    case StopReason::Stopped: return "stopped";
    case StopReason::Limit: return "limit";
    case StopReason::Done: return "done";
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

void ContinueRun(RunResult& run, const RunResult& part) {
  run.steps += part.steps;
  run.reason = part.reason;
  run.errorMessage = part.errorMessage;
}

namespace {

constexpr auto kRts = static_cast<std::uint8_t>(isa::Control::RTS);
constexpr auto kRti = static_cast<std::uint8_t>(isa::Control::RTI);

}  // namespace

bool IsCallOpcode(std::uint8_t opcode) {
  return opcode == isa::MakeOpcode(isa::OpClass::Memory, false, static_cast<std::uint8_t>(isa::Operation::JsrDaa)) ||
         opcode == isa::MakeOpcode(isa::OpClass::Memory, false, static_cast<std::uint8_t>(isa::Operation::JsdPsh)) ||
         opcode == isa::kBranchBase + static_cast<std::uint8_t>(isa::Branch::BSR) ||
         opcode == static_cast<std::uint8_t>(isa::Control::INT);
}

bool IsReturnOpcode(std::uint8_t opcode) { return opcode == kRts || opcode == kRti; }

namespace {

bool IsBreakpoint(const std::vector<Breakpoint>& breakpoints, std::uint16_t address) {
  return std::find(breakpoints.begin(), breakpoints.end(), Breakpoint(Operand(address))) != breakpoints.end();
}

// One instruction, as a run of one step does it.
RunResult SingleStep(MemoryCollection& machine, const std::atomic<bool>& stopRequested) {
  return RunMachine(machine, {}, nullptr, stopRequested, 1);
}

}  // namespace

RunResult StepOver(MemoryCollection& machine, const std::vector<Breakpoint>& breakpoints,
                   const std::atomic<bool>& stopRequested) {
  const std::uint8_t opcode = machine.ReadByte(machine.GetRegister(RegPS));
  const std::uint16_t stackLevel = machine.GetRegister(RegYG);
  RunResult result = SingleStep(machine, stopRequested);
  // Not a call, a call whose condition did not hold, or the step ended the run.
  if (!IsCallOpcode(opcode) || result.reason != StopReason::Limit || machine.GetRegister(RegYG) == stackLevel)
    return result;

  // The return address is the word the call pushed last.
  const std::uint16_t top = machine.GetRegister(RegYG);
  const Breakpoint back{Operand(machine.ReadWord(static_cast<std::uint16_t>(top + 1)))};
  for (;;) {
    const RunResult part = RunMachine(machine, breakpoints, &back, stopRequested);
    ContinueRun(result, part);
    if (part.reason != StopReason::Target || machine.GetRegister(RegYG) == stackLevel) return result;
    // A deeper call returned to the same place.
    if (IsBreakpoint(breakpoints, back.address.value)) {
      result.reason = StopReason::Breakpoint;
      return result;
    }
  }
}

RunResult StepOut(MemoryCollection& machine, const std::vector<Breakpoint>& breakpoints,
                  const std::atomic<bool>& stopRequested) {
  const std::uint16_t stackLevel = machine.GetRegister(RegYG);
  RunResult result;
  for (;;) {
    const std::uint8_t opcode = machine.ReadByte(machine.GetRegister(RegPS));
    const RunResult part = SingleStep(machine, stopRequested);
    ContinueRun(result, part);
    if (part.reason == StopReason::Error || part.reason == StopReason::Stopped) return result;
    // YG compares as a signed distance, so a stack at the top of memory that
    // wraps still counts as above.
    const auto rise = static_cast<std::int16_t>(machine.GetRegister(RegYG) - stackLevel);
    if (IsReturnOpcode(opcode) && rise > 0) {
      result.reason = StopReason::Target;
      return result;
    }
    if (part.reason == StopReason::Int) return result;
    if (IsBreakpoint(breakpoints, machine.GetRegister(RegPS))) {
      result.reason = StopReason::Breakpoint;
      return result;
    }
  }
}

}  // namespace korvel
