#include "execution/CaseRunner.h"

#include <algorithm>

namespace korvel {

namespace {

std::uint8_t LitLeds(MemoryCollection& machine) {
  return static_cast<std::uint8_t>(machine.ReadByte(0x8083) & machine.ReadByte(0x8084));
}

// Lends the machine's port-B notification to a recorder for one run.
class PortBRecorder {
 public:
  PortBRecorder(MemoryCollection& machine, CaseRun& run, std::size_t limit)
      : machine_(machine), run_(run), limit_(limit) {
    run_.portB.push_back(LitLeds(machine_));
    machine_.SetPortBChanged([this] { Record(); });
  }
  ~PortBRecorder() { machine_.SetPortBChanged({}); }
  PortBRecorder(const PortBRecorder&) = delete;
  PortBRecorder& operator=(const PortBRecorder&) = delete;

 private:
  void Record() {
    if (run_.portBCut) return;
    const std::uint8_t lit = LitLeds(machine_);
    if (lit == run_.portB.back()) return;
    if (run_.portB.size() >= limit_)
      run_.portBCut = true;
    else
      run_.portB.push_back(lit);
  }

  MemoryCollection& machine_;
  CaseRun& run_;
  std::size_t limit_;
};

}  // namespace

CaseRun CaseRunner::Run(MemoryCollection& machine, const TestCase& testCase,
                        const std::atomic<bool>& stopRequested, const CpuBudget* budget, bool recordPortB) {
  CaseRun run;
  std::uint64_t& steps = run.result.steps;
  const auto setSwitches = [&](std::uint8_t pins) {
    run.switches = pins;
    machine.SetPortAInput(pins);
  };
  setSwitches(testCase.switches);

  std::optional<PortBRecorder> recorder;
  if (recordPortB && testCase.expect.portB) recorder.emplace(machine, run, testCase.expect.portB->size() + 1);

  std::vector<Breakpoint> breakpoints;
  for (const std::uint16_t address : testCase.breaks) breakpoints.emplace_back(Operand(address));
  const std::size_t caseBreakpoints = breakpoints.size();
  const Breakpoint target{Operand(testCase.until.value_or(0))};

  // The timeline: events[next] is the one waiting; hits counts its arrivals.
  const std::vector<SwitchEvent>& events = testCase.events;
  std::size_t next = 0;
  std::uint32_t hits = 0;
  const auto fire = [&] {
    setSwitches(events[next].switches);
    ++next;
    hits = 0;
  };
  const auto fireDueStepEvents = [&] {
    while (next < events.size() && events[next].atStep && *events[next].atStep <= steps) fire();
  };

  fireDueStepEvents();
  for (;;) {
    if (budget && budget->Exhausted()) {
      run.timedOut = true;
      run.result.reason = StopReason::Stopped;
      return run;
    }
    // A slice ends at the step limit, at the next step event or after
    // kSliceSteps; the run loop's own rules end it anywhere before.
    const SwitchEvent* waiting = next < events.size() ? &events[next] : nullptr;
    std::uint64_t slice = std::min(testCase.maxSteps - steps, kSliceSteps);
    if (waiting && waiting->atStep) slice = std::min(slice, *waiting->atStep - steps);
    breakpoints.resize(caseBreakpoints);
    if (waiting && waiting->atPs) breakpoints.emplace_back(Operand(*waiting->atPs));

    const RunResult part = RunMachine(machine, breakpoints, testCase.until ? &target : nullptr,
                                      stopRequested, slice);
    steps += part.steps;
    run.result.reason = part.reason;
    run.result.errorMessage = part.errorMessage;

    const std::uint16_t ps = machine.GetRegister(RegPS);
    const bool arrived = part.reason == StopReason::Int || part.reason == StopReason::Target ||
                         part.reason == StopReason::Breakpoint;
    if (waiting && waiting->atPs && arrived && ps == *waiting->atPs && ++hits >= waiting->hits) fire();
    fireDueStepEvents();

    switch (part.reason) {
      case StopReason::Int:
      case StopReason::Target:
      case StopReason::Error:
      case StopReason::Stopped:
      case StopReason::Done:
        return run;
      case StopReason::Breakpoint:
        // A stop at the timeline's address alone is not a breakpoint of the case.
        if (std::find(testCase.breaks.begin(), testCase.breaks.end(), ps) != testCase.breaks.end()) return run;
        // It fell on the last step allowed: the run ends there, as a run
        // without the timeline's address would, at the limit.
        if (steps >= testCase.maxSteps) {
          run.result.reason = StopReason::Limit;
          return run;
        }
        break;
      case StopReason::Limit:
        if (steps >= testCase.maxSteps) return run;
        break;
    }
  }
}

}  // namespace korvel
