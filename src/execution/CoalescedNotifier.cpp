#include "execution/CoalescedNotifier.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

#include <chrono>
#include <mutex>
#include <utility>

namespace korvel {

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

}  // namespace korvel
