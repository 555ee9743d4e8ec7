#include "session/Session.h"

#include <algorithm>
#include <array>
#include <exception>

#include "execution/AssembledProgram.h"
#include "isa/MemoryMap.h"
#include "session/StopChanges.h"

namespace korvel {

namespace {

}  // namespace

// What a hand edit can change besides the byte it writes: the registers and
// the PIA, whose data addresses read through their direction registers.
struct Session::EditView {
  std::array<std::uint16_t, kRegisterCount> registers{};
  std::array<std::uint8_t, isa::kPia.Size()> pia{};

  static EditView Of(MemoryCollection& machine) {
    EditView view;
    for (int id = 0; id < kRegisterCount; ++id) view.registers[id] = machine.GetRegister(static_cast<RegisterId>(id));
    for (std::uint32_t i = 0; i < view.pia.size(); ++i)
      view.pia[i] = machine.ReadByte(static_cast<std::uint16_t>(isa::kPia.first + i));
    return view;
  }
};

namespace {

bool Contains(const std::vector<Breakpoint>& breakpoints, std::uint16_t address) {
  return std::find(breakpoints.begin(), breakpoints.end(), Breakpoint(Operand(address))) != breakpoints.end();
}

}  // namespace

Session::Session() : Session(Options{}) {}

Session::Session(Options options) : options_(options) {
  machine_.RecordHistory(options_.recordHistory);
  if (options_.trackChanges) tracker_.Reset(machine_);
}

Session::~Session() = default;

// ---------------------------------------------------------------------------
// The program
// ---------------------------------------------------------------------------

std::vector<ParserError> Session::Assemble(const std::vector<std::string>& lines) {
  if (Running()) return {ParserError("A program is running.", 0)};
  Assembly assembly = Parser().Assemble(lines, machine_, Assembly::Keep::Everything);
  if (!assembly.secondPassRan) return std::move(assembly.errors);

  // The second pass has written into the machine: whatever its outcome, the
  // history and the marks start from the machine as it is now.
  machine_.ClearHistory();
  if (options_.trackChanges) tracker_.Reset(machine_);
  breakpoints_.clear();
  freshProgram_.reset();
  hasProgram_ = assembly.Assembled();
  source_ = hasProgram_ ? lines : std::vector<std::string>{};
  listing_ = std::move(assembly.listing);
  addressToLine_ = std::move(assembly.addressToLine);
  lineToAddress_ = std::move(assembly.lineToAddress);
  labels_ = std::move(assembly.labels);
  if (hasProgram_) startAddress_ = machine_.GetRegister(RegPS);
  // Origins are traced through the history: without one (korvel-cli, the
  // grader) the second assembly is not worth its time.
  loadedBytes_ = hasProgram_ && options_.recordHistory ? LoadedBytes(lines) : std::vector<bool>{};
  origins_.StartProgram(loadedBytes_);
  return std::move(assembly.errors);
}

void Session::LoadProgram(std::shared_ptr<const AssembledProgram> program) {
  if (Running() || !program || !program->Assembled()) return;
  freshProgram_ = std::move(program);
  const Assembly& assembly = freshProgram_->Result();
  hasProgram_ = true;
  source_.clear();
  listing_ = assembly.listing;
  addressToLine_ = assembly.addressToLine;
  lineToAddress_ = assembly.lineToAddress;
  labels_ = assembly.labels;
  breakpoints_.clear();
  // Without the source, the program's bytes are those a cleared machine
  // does not hold (a DAT of zero is not told apart).
  loadedBytes_.clear();
  if (options_.recordHistory) {
    auto cleared = std::make_unique<MemoryCollection>();
    freshProgram_->LoadInto(*cleared);
    loadedBytes_.assign(0x10000, false);
    for (const isa::AddressRange range : {isa::kRam, isa::kRom, isa::kVectorRam})
      for (std::uint32_t a = range.first; a <= range.last; ++a)
        loadedBytes_[a] = cleared->ReadByte(static_cast<std::uint16_t>(a)) != 0;
  }
  LoadFresh();
  machine_.ClearHistory();
  origins_.StartProgram(loadedBytes_);
  if (options_.trackChanges) tracker_.Reset(machine_);
  startAddress_ = machine_.GetRegister(RegPS);
}

std::optional<ValueOrigin> Session::OriginOf(ValueLocation location) const {
  if (Running()) return std::nullopt;
  return origins_.Trace(machine_, location, addressToLine_);
}

int Session::LineOf(std::uint16_t address) const {
  const auto found = addressToLine_.find(address);
  return found == addressToLine_.end() ? -1 : found->second;
}

std::optional<std::uint16_t> Session::AddressOf(int line) const {
  const auto found = lineToAddress_.find(line);
  if (found == lineToAddress_.end()) return std::nullopt;
  return found->second;
}

std::uint8_t Session::Leds() {
  return isa::LitLeds(machine_.ReadByte(isa::kPortBData), machine_.ReadByte(isa::kPortBDirection));
}

// ---------------------------------------------------------------------------
// Breakpoints
// ---------------------------------------------------------------------------

bool Session::ToggleBreakpoint(int line) {
  const std::optional<std::uint16_t> address = AddressOf(line);
  if (!address) return false;
  SetBreakpointAt(*address, !Contains(breakpoints_, *address));
  return true;
}

bool Session::HasBreakpointOnLine(int line) const {
  const std::optional<std::uint16_t> address = AddressOf(line);
  return address && Contains(breakpoints_, *address);
}

std::vector<int> Session::BreakpointLines() const {
  std::vector<int> lines;
  for (const Breakpoint& breakpoint : breakpoints_) {
    const int line = LineOf(breakpoint.address.value);
    if (line >= 0) lines.push_back(line);
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

void Session::SetBreakpointAt(std::uint16_t address, bool on) {
  const Breakpoint point{Operand(address)};
  const auto found = std::find(breakpoints_.begin(), breakpoints_.end(), point);
  if (on && found == breakpoints_.end()) breakpoints_.push_back(point);
  if (!on && found != breakpoints_.end()) breakpoints_.erase(found);
}

// ---------------------------------------------------------------------------
// Stops
// ---------------------------------------------------------------------------

SessionStop Session::Begin(SessionCommand command) {
  SessionStop stop;
  stop.command = command;
  if (Running()) stop.refusal = Refusal::Running;
  return stop;
}

void Session::Finish(SessionStop& stop, bool renewChanges) {
  stop.ps = machine_.GetRegister(RegPS);
  stop.line = LineOf(stop.ps);
  stop.leds = Leds();
  // A stop that changed nothing says so; the marks of the last change stay.
  if (!options_.trackChanges || !renewChanges || !tracker_.Renew(machine_)) return;
  ListChanges(tracker_, stop);
}

// ---------------------------------------------------------------------------
// Commands
// ---------------------------------------------------------------------------

SessionStop Session::Step() {
  SessionStop stop = Begin(SessionCommand::Step);
  if (stop.Refused()) return stop;
  try {
    machine_.ExecuteInstruction();  // an INT is executed like any other instruction
    stop.steps = 1;
  } catch (const std::exception& error) {
    stop.reason = StopReason::Error;
    stop.error = error.what();
  }
  Finish(stop, true);
  return stop;
}

SessionStop Session::StepBack(std::uint64_t count) {
  SessionStop stop = Begin(SessionCommand::StepBack);
  if (stop.Refused()) return stop;
  if (count == 0 || count > machine_.HistoryDepth() || !machine_.StepBack(count)) {
    stop.refusal = Refusal::NothingToUndo;
    Finish(stop, false);
    return stop;
  }
  stop.steps = count;
  Finish(stop, true);
  return stop;
}

SessionStop Session::Refresh() {
  SessionStop stop = Begin(SessionCommand::Run);
  if (stop.Refused()) return stop;
  Finish(stop, true);
  return stop;
}

SessionStop Session::FirstState() {
  SessionStop stop = Begin(SessionCommand::FirstState);
  if (stop.Refused()) return stop;
  FoldOrigins();
  machine_.SetRegister(startAddress_, RegPS);
  origins_.Mark(ValueLocation::Register(RegPS), OriginKind::Loaded);
  machine_.ClearHistory();
  Finish(stop, true);
  return stop;
}

SessionStop Session::RestartProgram() { return Restart(std::nullopt); }

SessionStop Session::RestartProgram(std::uint64_t randomSeed) { return Restart(randomSeed); }

SessionStop Session::Restart(std::optional<std::uint64_t> randomSeed) {
  SessionStop stop = Begin(SessionCommand::RestartProgram);
  if (stop.Refused()) return stop;
  if (!hasProgram_) {
    stop.refusal = Refusal::NoProgram;
    return stop;
  }
  LoadFresh(randomSeed);
  machine_.ClearHistory();
  origins_.StartProgram(loadedBytes_);
  // A fresh program: nothing is marked, as after an assembly.
  if (options_.trackChanges) tracker_.Reset(machine_);
  Finish(stop, false);
  return stop;
}

void Session::LoadFresh(std::optional<std::uint64_t> randomSeed) {
  if (!freshProgram_) freshProgram_ = std::make_shared<const AssembledProgram>(source_);
  if (randomSeed)
    freshProgram_->LoadInto(machine_, *randomSeed);
  else
    freshProgram_->LoadInto(machine_);
  // The switches stay as the user set them.
  machine_.SetPortAInput(switches_.load(std::memory_order_relaxed));
}

// ---------------------------------------------------------------------------
// Hand edits
// ---------------------------------------------------------------------------

SessionStop Session::WriteByte(std::uint16_t address, std::uint8_t value) {
  SessionStop stop = Begin(SessionCommand::Edit);
  if (stop.Refused()) return stop;
  const EditView before = EditView::Of(machine_);
  const std::uint8_t byteBefore = machine_.ReadByte(address);
  // An ordinary write, as a program's: the ROM and unassigned addresses keep their value.
  machine_.WriteMemory(value, address, 1);
  const std::uint8_t byteAfter = machine_.ReadByte(address);
  if (byteAfter != byteBefore && !isa::kPia.Contains(address)) stop.bytes.push_back({address, byteBefore, byteAfter});
  FinishEdit(stop, before, true, ValueLocation::Memory(address));
  return stop;
}

SessionStop Session::WriteRegister(RegisterId id, std::uint16_t value) {
  SessionStop stop = Begin(SessionCommand::Edit);
  if (stop.Refused()) return stop;
  const EditView before = EditView::Of(machine_);
  machine_.SetRegister(value, id);
  FinishEdit(stop, before, true, ValueLocation::Register(id));
  return stop;
}

SessionStop Session::WriteFlag(FlagBit flag, bool on) {
  SessionStop stop = Begin(SessionCommand::Edit);
  if (stop.Refused()) return stop;
  const EditView before = EditView::Of(machine_);
  const std::uint16_t dk = machine_.GetRegister(RegDK);
  machine_.SetRegister(on ? (dk | FlagMask(flag)) : (dk & ~FlagMask(flag)), RegDK);
  FinishEdit(stop, before, true, ValueLocation::Flag(flag));
  return stop;
}

SessionStop Session::SetSwitches(std::uint8_t pins) {
  SessionStop stop;
  stop.command = SessionCommand::Switches;
  switches_.store(pins, std::memory_order_relaxed);
  if (Running()) {
    // The run takes them; its stop will show what the program made of them.
    machine_.SetPortAInput(pins);
    return stop;
  }
  const EditView before = EditView::Of(machine_);
  machine_.SetPortAInput(pins);
  // The history logs the pins with the instruction they reached, so it
  // goes on.
  FinishEdit(stop, before, false);
  return stop;
}

void Session::FinishEdit(SessionStop& stop, const EditView& before, bool restartsHistory,
                         std::optional<ValueLocation> typed) {
  const EditView after = EditView::Of(machine_);
  for (const ShownRegister& shown : kShownRegisters)
    if (before.registers[shown.id] != after.registers[shown.id])
      stop.registers.push_back({shown.id, before.registers[shown.id], after.registers[shown.id]});
  const auto dkBefore = static_cast<std::uint8_t>(before.registers[RegDK]);
  const auto dkAfter = static_cast<std::uint8_t>(after.registers[RegDK]);
  for (const ShownFlag& shown : kShownFlags)
    if ((dkBefore ^ dkAfter) & FlagMask(shown.bit))
      stop.flags.push_back({shown.bit, (dkBefore & FlagMask(shown.bit)) != 0, (dkAfter & FlagMask(shown.bit)) != 0});
  for (std::uint32_t i = 0; i < after.pia.size(); ++i)
    if (before.pia[i] != after.pia[i])
      stop.bytes.push_back({static_cast<std::uint16_t>(isa::kPia.first + i), before.pia[i], after.pia[i]});
  std::sort(stop.bytes.begin(), stop.bytes.end(),
            [](const ByteChange& a, const ByteChange& b) { return a.address < b.address; });

  if (stop.Changed()) {
    if (restartsHistory) {
      FoldOrigins();
      if (typed) origins_.Mark(*typed, OriginKind::Typed);
      stop.historyRestarted = machine_.HistoryDepth() > 0;
      machine_.ClearHistory();
    }
    // The user's values are no change of the program's: the next stop
    // marks only what the program does.
    if (options_.trackChanges) {
      for (const ByteChange& change : stop.bytes) tracker_.AcceptByte(change.address, change.after);
      tracker_.AcceptRegisters(machine_);
    }
  }
  Finish(stop, false);
}

// ---------------------------------------------------------------------------
// Runs
// ---------------------------------------------------------------------------

bool Session::StartRun(SessionCommand command, int line) {
  if (Running()) return false;
  target_.reset();
  switch (command) {
    case SessionCommand::Run: phase_ = RunPhase::Plain; break;
    case SessionCommand::RunToLine:
      phase_ = RunPhase::Plain;
      if (const std::optional<std::uint16_t> address = AddressOf(line)) target_ = Breakpoint(Operand(*address));
      break;
    case SessionCommand::StepOver: phase_ = RunPhase::StepOverFirst; break;
    case SessionCommand::StepOut: phase_ = RunPhase::StepOut; break;
    default: return false;
  }
  runCommand_ = command;
  stackLevel_ = machine_.GetRegister(RegYG);
  run_ = RunResult{};
  running_.store(true, std::memory_order_release);
  return true;
}

bool Session::StartRunUntil(std::uint16_t address) {
  if (!StartRun(SessionCommand::Run)) return false;
  runCommand_ = SessionCommand::RunToLine;
  target_ = Breakpoint(Operand(address));
  return true;
}

RunSlice Session::ContinueRun(std::uint64_t maxSteps, const std::atomic<bool>& stopRequested) {
  RunSlice slice;
  slice.stop.command = runCommand_;
  if (!Running()) {
    slice.finished = true;
    slice.stop.reason = run_.reason;
    return slice;
  }
  const RunResult part = RunPart(maxSteps, stopRequested);
  korvel::ContinueRun(run_, part);
  slice.stop.steps = run_.steps;
  slice.finished = part.reason != StopReason::Limit;
  if (!slice.finished) {
    slice.stop.reason = StopReason::Limit;
    // An animated run shows each instruction with what it changed.
    Finish(slice.stop, speed_.IsAnimated() && phase_ == RunPhase::Plain);
    return slice;
  }
  running_.store(false, std::memory_order_release);
  slice.stop.reason = run_.reason;
  slice.stop.error = run_.errorMessage;
  Finish(slice.stop, true);
  return slice;
}

SessionStop Session::AbandonRun() {
  SessionStop stop;
  stop.command = runCommand_;
  if (!Running()) return stop;
  running_.store(false, std::memory_order_release);
  stop.reason = StopReason::Stopped;
  stop.steps = run_.steps;
  Finish(stop, true);
  return stop;
}

// One part of the run going on, within maxSteps; reason Limit when the
// steps ran out before the run ended.
RunResult Session::RunPart(std::uint64_t maxSteps, const std::atomic<bool>& stopRequested) {
  RunResult done;
  done.reason = StopReason::Limit;
  // The run loop lets one instruction run on a limit of 0; a slice of none
  // runs none.
  if (maxSteps == 0) return done;
  switch (phase_) {
    case RunPhase::Plain:
      return RunMachine(machine_, breakpoints_, target_ ? &*target_ : nullptr, stopRequested, maxSteps);

    case RunPhase::StepOverFirst: {
      const std::uint8_t opcode = machine_.ReadByte(machine_.GetRegister(RegPS));
      done = RunMachine(machine_, {}, nullptr, stopRequested, 1);
      // Not a call, a call whose condition did not hold, or the step ended
      // the run: a single step.
      if (!IsCallOpcode(opcode) || done.reason != StopReason::Limit || machine_.GetRegister(RegYG) == stackLevel_) {
        if (done.reason == StopReason::Limit) done.reason = StopReason::Done;
        return done;
      }
      // The return address is the word the call pushed last.
      const std::uint16_t top = machine_.GetRegister(RegYG);
      target_ = Breakpoint(Operand(machine_.ReadWord(static_cast<std::uint16_t>(top + 1))));
      phase_ = RunPhase::StepOverBack;
      if (maxSteps == 1) return done;
      RunResult rest = RunPart(maxSteps - 1, stopRequested);
      korvel::ContinueRun(done, rest);
      return done;
    }

    case RunPhase::StepOverBack:
      for (;;) {
        const RunResult part = RunMachine(machine_, breakpoints_, &*target_, stopRequested, maxSteps - done.steps);
        korvel::ContinueRun(done, part);
        if (part.reason != StopReason::Target) return done;
        // Back with YG where it was: the call has returned. Otherwise a
        // deeper call returned to the same place (recursion).
        if (machine_.GetRegister(RegYG) == stackLevel_) return done;
        if (Contains(breakpoints_, target_->address.value)) {
          done.reason = StopReason::Breakpoint;
          return done;
        }
        if (done.steps >= maxSteps) {
          done.reason = StopReason::Limit;
          return done;
        }
      }

    case RunPhase::StepOut: return ContinueStepOut(maxSteps, stopRequested);
  }
  return done;
}

// Instruction by instruction until a return (RTS, RTI) leaves YG above where
// it was when the step out began, with the stop rules of a run.
RunResult Session::ContinueStepOut(std::uint64_t maxSteps, const std::atomic<bool>& stopRequested) {
  RunResult done;
  done.reason = StopReason::Limit;
  while (done.steps < maxSteps) {
    const std::uint8_t opcode = machine_.ReadByte(machine_.GetRegister(RegPS));
    const RunResult part = RunMachine(machine_, {}, nullptr, stopRequested, 1);
    korvel::ContinueRun(done, part);
    if (part.reason == StopReason::Error || part.reason == StopReason::Stopped) return done;
    // YG compares as a signed distance, so a stack at the top of memory that
    // wraps still counts as above.
    const auto rise = static_cast<std::int16_t>(machine_.GetRegister(RegYG) - stackLevel_);
    if (IsReturnOpcode(opcode) && rise > 0) {
      done.reason = StopReason::Target;
      return done;
    }
    if (part.reason == StopReason::Int) return done;
    if (Contains(breakpoints_, machine_.GetRegister(RegPS))) {
      done.reason = StopReason::Breakpoint;
      return done;
    }
    done.reason = StopReason::Limit;
  }
  return done;
}

}  // namespace korvel
