#include "execution/executionThread.h"

#include <QMetaObject>
#include <QTimer>

#include <chrono>
#include <mutex>
#include <utility>

namespace Korvel {

namespace {
std::mutex& HandOver() {
  static std::mutex handOver;
  return handOver;
}
}  // namespace

void PostToThreadOf(QObject* receiver, std::function<void()> call) {
  std::lock_guard<std::mutex> lock(HandOver());
  QMetaObject::invokeMethod(
      receiver,
      [call = std::move(call)] {
        // Waits for the poster to have left the hand-over, then runs.
        { std::lock_guard<std::mutex> received(HandOver()); }
        call();
      },
      Qt::QueuedConnection);
}

ExecutionThread::ExecutionThread(korvel::MemoryCollection& machine,
                                 const std::vector<korvel::Breakpoint>& breakpoints,
                                 QObject* parent)
    : QThread(parent), machine_(&machine), breakpoints_(&breakpoints), hasTarget_(false) {}

ExecutionThread::ExecutionThread(const korvel::Breakpoint& target,
                                 const std::vector<korvel::Breakpoint>& breakpoints,
                                 korvel::MemoryCollection& machine, QObject* parent)
    : QThread(parent), machine_(&machine), breakpoints_(&breakpoints), target_(target),
      hasTarget_(true) {}

ExecutionThread::ExecutionThread(Job job, QObject* parent)
    : QThread(parent), hasTarget_(false), job_(std::move(job)) {}

ExecutionThread::~ExecutionThread() {
  // Whoever deletes a thread that still runs gets a stopped one, never a
  // dangling machine reference.
  Terminate();
  wait();
}

void ExecutionThread::SetOnTerminate(QObject* receiver, std::function<void()> handler) {
  onTerminateReceiver_ = receiver;
  onTerminate_ = std::move(handler);
}

const korvel::RunResult& ExecutionThread::Result() const {
  ended_.load(std::memory_order_acquire);
  return result_;
}

void ExecutionThread::run() {
  try {
    result_ = job_ ? job_(terminated_)
                   : korvel::RunMachine(*machine_, *breakpoints_, hasTarget_ ? &target_ : nullptr,
                                          terminated_);
  } catch (...) {
    // Failures other than the machine's own error end the run without a
    // message; the window still gets its end notification.
    result_.reason = korvel::StopReason::Stopped;
  }
  ended_.store(true, std::memory_order_release);
  if (onTerminateReceiver_ && onTerminate_) PostToThreadOf(onTerminateReceiver_, onTerminate_);
}

CoalescedNotifier::CoalescedNotifier(QObject* receiver, std::function<void()> handler,
                                     int minIntervalMs)
    : receiver_(receiver),
      receiverThread_(QThread::currentThreadId()),
      handler_(std::move(handler)),
      minIntervalMs_(minIntervalMs) {}

void CoalescedNotifier::NotifyNow() {
  if (QThread::currentThreadId() == receiverThread_) {
    handler_();
    return;
  }
  if (pending_.exchange(true, std::memory_order_acq_rel)) return;
  PostToThreadOf(receiver_, [this] {
    const qint64 wait = sinceHandler_.isValid() ? minIntervalMs_ - sinceHandler_.elapsed() : 0;
    if (wait > 0)
      QTimer::singleShot(std::chrono::milliseconds(wait), receiver_, [this] { RunPending(); });
    else
      RunPending();
  });
}

void CoalescedNotifier::RunPending() {
  // Cleared before the handler reads: a change made while it reads posts
  // again, so the last state is never missed.
  pending_.store(false, std::memory_order_release);
  sinceHandler_.start();
  handler_();
}

}  // namespace Korvel
