// The coalescing of the notifications the machine raises while it runs, and
// the hand-over of a call to another thread it is built on.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QThread>

#include <atomic>
#include <functional>

namespace korvel {

// Queues call to run on receiver's thread. The hand-over is guarded by a
// standard mutex, so that what the calling thread did before is ordered
// before the call for every tool that checks threads, not only for Qt's own
// event queue.
void PostToThreadOf(QObject* receiver, std::function<void()> call);

// How often at most the views follow a running program (about one display
// frame): more would cost the running thread time and show nothing more.
inline constexpr int kRunViewIntervalMs = 15;

// Turns a notification that may fire millions of times a second on another
// thread into at most one queued call on the receiver's thread. Notify sets a
// pending flag and posts a call only when the flag goes from clear to set;
// on the receiver's thread the flag is cleared and then the handler runs and
// reads the current state, no sooner than minIntervalMs after its previous
// run (until then the flag stays set and nothing more is posted). On the
// receiver's own thread Notify runs the handler at once. The event queue
// therefore never holds more than one call. Construct it on the receiver's
// thread.
class CoalescedNotifier {
 public:
  CoalescedNotifier(QObject* receiver, std::function<void()> handler, int minIntervalMs = 0);
  CoalescedNotifier(const CoalescedNotifier&) = delete;
  CoalescedNotifier& operator=(const CoalescedNotifier&) = delete;

  // Inline, because it runs at every port-B write of a running program:
  // while a call is on its way (nearly always, in a tight loop) the running
  // thread only reads the flag, with no write to shared memory and nothing
  // posted.
  void Notify() {
    if (pending_.load(std::memory_order_relaxed) && QThread::currentThreadId() != receiverThread_) return;
    NotifyNow();
  }
  bool Pending() const { return pending_.load(std::memory_order_acquire); }
  // Set while a call is on its way; the machine's port-B gate reads it.
  const std::atomic<bool>* PendingFlag() const { return &pending_; }

 private:
  void NotifyNow();

  QObject* receiver_;
  Qt::HANDLE receiverThread_;
  std::function<void()> handler_;
  int minIntervalMs_;
  QElapsedTimer sinceHandler_;  // receiver's thread only
  std::atomic<bool> pending_{false};

  void RunPending();  // receiver's thread
};

}  // namespace korvel
