#include "execution/ExecutionThread.h"

#include "execution/CoalescedNotifier.h"

#include <QMetaObject>
#include <QTimer>

#include <chrono>
#include <mutex>
#include <utility>

namespace korvel {

ExecutionThread::ExecutionThread(korvel::MemoryCollection& machine,
                                 const std::vector<korvel::Breakpoint>& breakpoints,
                                 QObject* parent)
    : QThread(parent), machine_(&machine), interrupted_(&machine), breakpoints_(&breakpoints), hasTarget_(false) {}

ExecutionThread::ExecutionThread(const korvel::Breakpoint& target,
                                 const std::vector<korvel::Breakpoint>& breakpoints,
                                 korvel::MemoryCollection& machine, QObject* parent)
    : QThread(parent), machine_(&machine), interrupted_(&machine), breakpoints_(&breakpoints), target_(target),
      hasTarget_(true) {}

ExecutionThread::ExecutionThread(Job job, QObject* parent)
    : QThread(parent), hasTarget_(false), job_(std::move(job)) {}

ExecutionThread::ExecutionThread(Job job, korvel::MemoryCollection& machine, QObject* parent)
    : QThread(parent), interrupted_(&machine), hasTarget_(false), job_(std::move(job)) {}

ExecutionThread::~ExecutionThread() {
  // Whoever deletes a thread that still runs gets a stopped one, never a
  // dangling machine reference. Only the flag: the machine of a thread that
  // has ended may be gone already, and the run loop tests the flag on its
  // own too.
  stopRequested_.store(true, std::memory_order_relaxed);
  wait();
  ended_.load(std::memory_order_acquire);  // orders the run's last accesses before what follows
}

void ExecutionThread::RequestStop() {
  stopRequested_.store(true, std::memory_order_relaxed);
  if (interrupted_) interrupted_->InterruptRun();
}

void ExecutionThread::SetOnRunEnded(QObject* receiver, std::function<void()> handler) {
  onRunEndedReceiver_ = receiver;
  onRunEnded_ = std::move(handler);
}

const korvel::RunResult& ExecutionThread::Result() const {
  ended_.load(std::memory_order_acquire);
  return result_;
}

void ExecutionThread::run() {
  try {
    result_ = job_ ? job_(stopRequested_)
                   : korvel::RunMachine(*machine_, *breakpoints_, hasTarget_ ? &target_ : nullptr,
                                          stopRequested_);
  } catch (...) {
    // Failures other than the machine's own error end the run without a
    // message; the window still gets its end notification.
    result_.reason = korvel::StopReason::Stopped;
  }
  // The thread reads nothing of its own after ended_: an owner that has
  // seen it (the destructor does) may reuse the object's memory at once.
  QObject* const receiver = onRunEndedReceiver_;
  std::function<void()> onRunEnded = onRunEnded_;
  ended_.store(true, std::memory_order_release);
  if (receiver && onRunEnded) PostToThreadOf(receiver, std::move(onRunEnded));
}

}  // namespace korvel
