// The session for a Qt window. Commands go to the session at once and come
// back as the stopped() signal; a run goes to an ExecutionThread that drives
// the session in slices at the session's speed, while a display-rate timer
// lets the views read the running machine. Every signal is emitted on the
// thread that made the runner, so the panes connect directly.
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "execution/ExecutionThread.h"
#include "session/Session.h"

class QTimer;

namespace korvel {

class StepPacer;

class SessionRunner : public QObject {
  Q_OBJECT

 public:
  explicit SessionRunner(QObject* parent = nullptr);
  // Stops a run that still goes and waits for it.
  ~SessionRunner() override;

  // For reading, and for the commands that say nothing back (labels,
  // breakpoint lines, the listing). During a run only the machine may be read.
  Session& GetSession() { return session_; }
  const Session& GetSession() const { return session_; }
  bool IsRunning() const { return thread_ != nullptr; }

  // A new program: emits assembled() on success. Errors come back as data.
  std::vector<ParserError> Assemble(const std::vector<std::string>& lines);

  // Each emits stopped() with the stop, refused ones included.
  void Step();
  void StepBack();
  void FirstState();
  void RestartProgram();
  void WriteByte(std::uint16_t address, std::uint8_t value);
  void WriteRegister(RegisterId id, std::uint16_t value);
  void WriteFlag(FlagBit flag, bool on);
  // Also during a run.
  void SetSwitches(std::uint8_t pins);
  // Emits breakpointToggled(); false when the line holds no instruction.
  bool ToggleBreakpoint(int line);
  void SetRunSpeed(RunSpeed speed) { session_.SetRunSpeed(speed); }

  // Run, RunToLine, StepOver or StepOut on the run thread at the session's
  // speed. False (nothing started) while a run goes on.
  bool StartRun(SessionCommand command, int line = -1);
  // Another job on the run thread (a test suite, a test case): the same stop
  // request, the same runStarted() and, when it ends, onEnded with its result
  // before runFinished() and stopped() say where the machine stands.
  bool StartJob(ExecutionThread::Job job, std::function<void(const RunResult&)> onEnded = {});
  // Asks the run to stop; it ends within a few instructions.
  void Stop();
  // Stops a run and waits for its end, which is then handled at once.
  void StopAndWait();

 signals:
  void assembled();
  // After every command, every instruction of an animated run and the end
  // of every run.
  void stopped(const korvel::SessionStop& stop);
  void runStarted();
  // Before the stopped() of the same stop.
  void runFinished(const korvel::SessionStop& stop);
  // During a run, about once a display frame: the LEDs and the stack view
  // follow the machine; with wholeView (a live view, ten times a second)
  // every view shows it.
  void runTick(bool wholeView);
  void breakpointToggled(int line, bool set);

 private:
  bool StartThread(ExecutionThread* thread, std::function<void(const RunResult&)> onEnded);
  void HandleThreadEnd(ExecutionThread* ended);
  void Emit(const SessionStop& stop) { emit stopped(stop); }
  void onTick();

  Session session_;
  ExecutionThread* thread_ = nullptr;  // valid only while running
  std::function<void(const RunResult&)> onJobEnded_;
  SessionStop finalStop_;           // written by the run thread before it ends
  bool jobIsSessionRun_ = false;
  std::shared_ptr<StepPacer> pacer_;  // of the animated run going on, if any
  QTimer* tickTimer_ = nullptr;
  int ticksToWholeView_ = 0;
};

}  // namespace korvel
