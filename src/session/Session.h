// The student's session with the machine: the assembled program with its
// listing, maps and labels, the breakpoints, the start address, the
// step-back history and what the last stop changed. Its commands are the
// user's commands; each returns a SessionStop. The windows, the page,
// korvel-cli and the grader all work through it, so a command behaves the
// same everywhere and is written once.
//
// Threads: the commands are called from one thread at a time. A run is
// started with StartRun and then driven by ContinueRun in slices, which may
// happen on another thread (the window's execution thread, the page's
// worker); while it goes on, the owner may read the machine (its bytes and
// registers are atomic), set the switches and ask Running(), nothing more.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assembler/Parser.h"
#include "assembler/ProgramLabel.h"
#include "execution/Breakpoint.h"
#include "execution/RunLoop.h"
#include "machine/MemoryCollection.h"
#include "session/ChangeTracker.h"
#include "session/RunSpeed.h"
#include "session/SessionStop.h"
#include "session/ValueOrigin.h"

namespace korvel {

class AssembledProgram;

// One slice of a run: finished, with the run's stop, or not (the slice's
// instructions ran out), with where the machine stands.
struct RunSlice {
  bool finished = false;
  SessionStop stop;
};

class Session {
 public:
  struct Options {
    // Every instruction can be undone (the windows); off for korvel-cli and
    // the grader, which never step back.
    bool recordHistory = true;
    // Stops say what they changed; off where nobody looks (the grader).
    bool trackChanges = true;
  };

  Session();
  explicit Session(Options options);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // ---- The program --------------------------------------------------------

  // Assembles the editor's lines (Windows-1254) as the editor's Run does:
  // the second pass runs only after an error-free first pass and writes the
  // program over the machine's present state. On success the listing, the
  // maps and the labels are the new program's, PS is its start address, the
  // breakpoints are gone, the history starts here and nothing is marked as
  // changed. On failure everything stays as it was. Errors come back as data.
  std::vector<ParserError> Assemble(const std::vector<std::string>& lines);
  // Adopts a program assembled elsewhere (the grader's, korvel-cli's) and
  // loads it as RestartProgram does. Only an assembled one.
  void LoadProgram(std::shared_ptr<const AssembledProgram> program);
  bool HasProgram() const { return hasProgram_; }
  // The lines of the last successful assembly.
  const std::vector<std::string>& AssembledSource() const { return source_; }
  const std::vector<std::string>& Listing() const { return listing_; }  // Windows-1254
  const AddressToLine& AddressLines() const { return addressToLine_; }
  const LineToAddress& LineAddresses() const { return lineToAddress_; }
  const std::vector<ProgramLabel>& Labels() const { return labels_; }
  std::uint16_t StartAddress() const { return startAddress_; }
  // The listing line of an instruction's address, -1 when none.
  int LineOf(std::uint16_t address) const;
  std::optional<std::uint16_t> AddressOf(int line) const;

  // ---- The machine --------------------------------------------------------

  // For reading (from any thread during a run: bytes and registers are
  // atomic). Changes go through the commands below, which keep their rules.
  MemoryCollection& Machine() { return machine_; }
  std::uint8_t Leds();
  // What the last stop changed, for views that mark values themselves.
  const ChangeTracker& Changes() const { return tracker_; }
  std::uint64_t HistoryDepth() const { return machine_.HistoryDepth(); }
  // Where the value now at location came from, exact after a step back
  // too. Worked out when asked (a replay of the held history, not a cost
  // of running); nothing while a run goes on.
  std::optional<ValueOrigin> OriginOf(ValueLocation location) const;

  // ---- Breakpoints --------------------------------------------------------

  // Sets or removes the breakpoint on a listing line; false (nothing done)
  // when the line holds no instruction.
  bool ToggleBreakpoint(int line);
  bool HasBreakpointOnLine(int line) const;
  std::vector<int> BreakpointLines() const;
  // By address, for callers that have no listing in view (the grader, the
  // command line).
  void SetBreakpointAt(std::uint16_t address, bool on);
  void ClearBreakpoints() { breakpoints_.clear(); }
  const std::vector<Breakpoint>& Breakpoints() const { return breakpoints_; }

  // ---- Commands -----------------------------------------------------------

  // One instruction; an INT ahead is executed like any other.
  SessionStop Step();
  // Undoes count instructions; refused (nothing changes) when the history
  // holds fewer.
  SessionStop StepBack(std::uint64_t count = 1);
  // No command: the stop of the machine as it stands, with what changed
  // since the last stop (after a job that drove the machine through other
  // means, such as a test case).
  SessionStop Refresh();
  // PS back to the start address; nothing else changes.
  SessionStop FirstState();
  // The machine cleared as the grader clears it (RAM, vector RAM and
  // registers zero, a fresh PIA with the switches kept) and the program
  // loaded again; the breakpoints stay.
  SessionStop RestartProgram();
  // The same from a random start state: RAM, the vector RAM, A B C D SK and
  // the flags E Y N S T drawn from seed around the program's bytes, exactly
  // as the grader starts a randomized case's run with that seed.
  SessionStop RestartProgram(std::uint64_t randomSeed);

  // Hand edits. A value that really changes restarts the history (step back
  // cannot replay a change no instruction made) and is not marked as the
  // program's change. A port's direction register changes what its data
  // address reads: the stop says so too.
  SessionStop WriteByte(std::uint16_t address, std::uint8_t value);
  SessionStop WriteRegister(RegisterId id, std::uint16_t value);
  SessionStop WriteFlag(FlagBit flag, bool on);
  // Port A's input pins. Also during a run, from the owner's thread: the
  // running program sees them within its next instructions.
  SessionStop SetSwitches(std::uint8_t pins);
  std::uint8_t Switches() const { return switches_.load(std::memory_order_relaxed); }

  // ---- Runs ---------------------------------------------------------------

  void SetRunSpeed(RunSpeed speed) { speed_ = speed; }
  RunSpeed Speed() const { return speed_; }

  // Starts Run, RunToLine (line: the caret's; a line without an instruction
  // runs as Run), StepOver or StepOut. False when a run is going or the
  // command is not one of these.
  bool StartRun(SessionCommand command, int line = -1);
  // Run until PS reaches address (korvel-cli's --until, a test case's until).
  bool StartRunUntil(std::uint16_t address);
  // Runs at most maxSteps instructions of the run started last. A slice of
  // an animated run, and the last slice, say what they changed.
  RunSlice ContinueRun(std::uint64_t maxSteps, const std::atomic<bool>& stopRequested);
  // Ends a run that will not be continued (its driver gave up): the stop of
  // a run stopped on request.
  SessionStop AbandonRun();
  bool Running() const { return running_.load(std::memory_order_acquire); }

 private:
  enum class RunPhase : std::uint8_t {
    Plain,          // runs with the breakpoints and the target, if any
    StepOverFirst,  // step over: the first instruction, a call or not
    StepOverBack,   // step over: waiting for the call to return
    StepOut,        // step out: instruction by instruction until a return rises
  };

  SessionStop Begin(SessionCommand command);
  // Completes a stop: PS, its line, the LEDs and, when tracked, what
  // changed since the previous stop.
  void Finish(SessionStop& stop, bool renewChanges);
  // Completes the stop of a hand edit from the values before it: what it
  // changed, accepted as the user's and not the program's.
  struct EditView;
  void FinishEdit(SessionStop& stop, const EditView& before, bool restartsHistory,
                  std::optional<ValueLocation> typed = std::nullopt);
  SessionStop Restart(std::optional<std::uint64_t> randomSeed);
  void LoadFresh(std::optional<std::uint64_t> randomSeed = std::nullopt);
  // The history is about to start again with the program still there.
  void FoldOrigins() { origins_.Fold(machine_); }
  RunResult RunPart(std::uint64_t maxSteps, const std::atomic<bool>& stopRequested);
  RunResult ContinueStepOut(std::uint64_t maxSteps, const std::atomic<bool>& stopRequested);

  Options options_;
  MemoryCollection machine_;
  ChangeTracker tracker_;

  bool hasProgram_ = false;
  std::vector<std::string> source_;
  std::vector<std::string> listing_;
  AddressToLine addressToLine_;
  LineToAddress lineToAddress_;
  std::vector<ProgramLabel> labels_;
  std::uint16_t startAddress_ = 0;
  // The program in a cleared machine, made when Restart first needs it.
  std::shared_ptr<const AssembledProgram> freshProgram_;
  std::vector<bool> loadedBytes_;  // the program's own bytes
  ValueOrigins origins_;

  std::vector<Breakpoint> breakpoints_;
  std::atomic<std::uint8_t> switches_{0};
  RunSpeed speed_ = RunSpeed::FullSpeed();

  // The run going on.
  std::atomic<bool> running_{false};
  SessionCommand runCommand_ = SessionCommand::Run;
  RunPhase phase_ = RunPhase::Plain;
  std::optional<Breakpoint> target_;
  std::uint16_t stackLevel_ = 0;  // YG when a step over or out began
  RunResult run_;                 // the run's steps and stop so far
};

}  // namespace korvel
