#include "ui/SessionRunner.h"

#include <QTimer>

#include <limits>
#include <utility>

#include "execution/CoalescedNotifier.h"
#include "execution/StepPacer.h"

namespace korvel {

SessionRunner::SessionRunner(QObject* parent) : QObject(parent), tickTimer_(new QTimer(this)) {
  tickTimer_->setInterval(kRunViewIntervalMs);
  connect(tickTimer_, &QTimer::timeout, this, &SessionRunner::onTick);
  // A whole view waits for the run to write its registers out (see onTick).
  session_.Machine().SetPeekHandler([this] {
    PostToThreadOf(this, [this] {
      if (thread_) emit runTick(true);
    });
  });
}

SessionRunner::~SessionRunner() {
  // Never leave a thread running on a session that is about to go away.
  if (thread_) {
    ExecutionThread* running = thread_;
    thread_ = nullptr;
    running->RequestStop();
    if (pacer_) pacer_->Wake();
    running->wait();
    delete running;
  }
  session_.Machine().SetPeekHandler({});
}

std::vector<ParserError> SessionRunner::Assemble(const std::vector<std::string>& lines) {
  if (IsRunning()) return {ParserError("A program is running.", 0)};
  std::vector<ParserError> errors = session_.Assemble(lines);
  if (errors.empty()) emit assembled();
  return errors;
}

void SessionRunner::Step() { Emit(session_.Step()); }
void SessionRunner::StepBack() { Emit(session_.StepBack()); }
void SessionRunner::FirstState() { Emit(session_.FirstState()); }
void SessionRunner::RestartProgram() { Emit(session_.RestartProgram()); }
void SessionRunner::WriteByte(std::uint16_t address, std::uint8_t value) { Emit(session_.WriteByte(address, value)); }
void SessionRunner::WriteRegister(RegisterId id, std::uint16_t value) { Emit(session_.WriteRegister(id, value)); }
void SessionRunner::WriteFlag(FlagBit flag, bool on) { Emit(session_.WriteFlag(flag, on)); }

void SessionRunner::SetSwitches(std::uint8_t pins) {
  const SessionStop stop = session_.SetSwitches(pins);
  // During a run the program's next stop shows what it made of them.
  if (!IsRunning()) Emit(stop);
}

bool SessionRunner::ToggleBreakpoint(int line) {
  if (IsRunning() || !session_.ToggleBreakpoint(line)) return false;
  emit breakpointToggled(line, session_.HasBreakpointOnLine(line));
  return true;
}

bool SessionRunner::StartRun(SessionCommand command, int line) {
  if (IsRunning() || !session_.StartRun(command, line)) return false;
  const RunSpeed speed = session_.Speed();
  // Step over and step out run at full speed whatever the speed box says.
  const bool animated = speed.IsAnimated() && (command == SessionCommand::Run || command == SessionCommand::RunToLine);
  std::shared_ptr<StepPacer> pacer = animated ? std::make_shared<StepPacer>(speed.InstructionsPerSecond()) : nullptr;
  auto* thread = new ExecutionThread([this, pacer](const std::atomic<bool>& stop) {
    for (;;) {
      if (pacer) pacer->StartSlot();
      RunSlice slice =
          session_.ContinueRun(pacer ? 1 : std::numeric_limits<std::uint64_t>::max(), stop);
      if (slice.finished) {
        finalStop_ = std::move(slice.stop);
        RunResult result;
        result.reason = finalStop_.reason;
        result.steps = finalStop_.steps;
        result.errorMessage = finalStop_.error;
        return result;
      }
      if (!pacer) continue;
      // The window shows the instruction; the pacer holds the thread until
      // it has and the instruction's time is over.
      PostToThreadOf(this, [this, pacer, shown = std::move(slice.stop)] {
        if (pacer_ == pacer) Emit(shown);
        pacer->Shown();
      });
      pacer->WaitForNextSlot(stop);
    }
  }, session_.Machine());
  pacer_ = pacer;
  jobIsSessionRun_ = true;
  return StartThread(thread, {});
}

bool SessionRunner::StartJob(ExecutionThread::Job job, std::function<void(const RunResult&)> onEnded) {
  if (IsRunning()) return false;
  jobIsSessionRun_ = false;
  return StartThread(new ExecutionThread(std::move(job)), std::move(onEnded));
}

bool SessionRunner::StartThread(ExecutionThread* thread, std::function<void(const RunResult&)> onEnded) {
  thread_ = thread;
  onJobEnded_ = std::move(onEnded);
  thread->SetOnRunEnded(this, [this, thread] { HandleThreadEnd(thread); });
  ticksToWholeView_ = 0;
  tickTimer_->start();
  emit runStarted();
  thread->start(QThread::NormalPriority);
  return true;
}

void SessionRunner::Stop() {
  if (!thread_) return;
  thread_->RequestStop();
  if (pacer_) pacer_->Wake();
}

void SessionRunner::StopAndWait() {
  if (!thread_) return;
  Stop();
  HandleThreadEnd(thread_);
}

void SessionRunner::HandleThreadEnd(ExecutionThread* ended) {
  if (thread_ != ended || !ended) return;
  thread_ = nullptr;
  ended->wait();
  const RunResult result = ended->Result();
  ended->deleteLater();
  tickTimer_->stop();
  pacer_.reset();
  SessionStop stop;
  if (jobIsSessionRun_) {
    stop = std::move(finalStop_);
    // A run the thread gave up on (an exception) still ends.
    if (session_.Running()) stop = session_.AbandonRun();
  } else {
    if (onJobEnded_) onJobEnded_(result);
    // A job ran the machine out of the session's sight: the views take it
    // as it is, with what it changed.
    stop = session_.Refresh();
    stop.reason = result.reason;
    stop.steps = result.steps;
    stop.error = result.errorMessage;
  }
  onJobEnded_ = nullptr;
  emit runFinished(stop);
  Emit(stop);
}

void SessionRunner::onTick() {
  if (!thread_) return;
  const RunSpeed speed = session_.Speed();
  bool whole = false;
  if (speed.ViewInterval().count() > 0 && --ticksToWholeView_ <= 0) {
    whole = true;
    ticksToWholeView_ = static_cast<int>(speed.ViewInterval().count() / kRunViewIntervalMs);
  }
  // The run keeps its registers to itself: the whole view follows once it
  // has written them out, between two instructions.
  if (whole) session_.Machine().RequestPeek();
  emit runTick(false);
}

}  // namespace korvel
