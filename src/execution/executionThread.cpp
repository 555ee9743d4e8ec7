#include "execution/executionThread.h"

#include <QMetaObject>

#include <utility>

namespace Korvel {

ExecutionThread::ExecutionThread(OrnekKVL::MemoryCollection& machine,
                                 const std::vector<OrnekKVL::Breakpoint>& breakpoints,
                                 QObject* parent)
    : QThread(parent), machine_(machine), breakpoints_(breakpoints), hasTarget_(false) {}

ExecutionThread::ExecutionThread(const OrnekKVL::Breakpoint& target,
                                 const std::vector<OrnekKVL::Breakpoint>& breakpoints,
                                 OrnekKVL::MemoryCollection& machine, QObject* parent)
    : QThread(parent), machine_(machine), breakpoints_(breakpoints), target_(target),
      hasTarget_(true) {}

ExecutionThread::~ExecutionThread() {
  // Whoever deletes a thread that still runs gets a stopped one, never a
  // dangling machine reference.
  Terminate();
  wait();
}

void ExecutionThread::run() {
  try {
    result_ = OrnekKVL::RunMachine(machine_, breakpoints_, hasTarget_ ? &target_ : nullptr,
                                   terminated_);
  } catch (...) {
    // Failures other than the machine's own error end the run without a
    // message; the window still gets its end notification.
    result_.reason = OrnekKVL::StopReason::Stopped;
  }
}

CoalescedNotifier::CoalescedNotifier(QObject* receiver, std::function<void()> handler)
    : receiver_(receiver), handler_(std::move(handler)) {}

void CoalescedNotifier::Notify() {
  if (QThread::currentThread() == receiver_->thread()) {
    handler_();
    return;
  }
  if (pending_.exchange(true, std::memory_order_acq_rel)) return;  // one call is on its way
  QMetaObject::invokeMethod(
      receiver_,
      [this] {
        pending_.store(false, std::memory_order_release);
        handler_();
      },
      Qt::QueuedConnection);
}

}  // namespace Korvel
