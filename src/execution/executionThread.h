// The background thread of Run and Run until cursor, and the coalescing of
// the notifications the machine raises while it runs.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QThread>

#include <atomic>
#include <functional>
#include <vector>

#include "execution/RunLoop.h"
#include "machine/MemoryCollection.h"

namespace Korvel {

// Executes instructions on the window's machine until INT is next, a
// breakpoint or the target is reached, the machine fails or a stop is
// requested (RunMachine). It does no user-interface work. The end
// notification (SetOnTerminate) is delivered on the receiver's thread after
// the run has ended; there the window reads Result(), shows a machine error
// and then deletes the thread object.
class ExecutionThread : public QThread {
  Q_OBJECT

 public:
  // Run: no target.
  ExecutionThread(korvel::MemoryCollection& machine,
                  const std::vector<korvel::Breakpoint>& breakpoints, QObject* parent = nullptr);
  // Run until cursor: stops when PS reaches target (tested before the breakpoints).
  ExecutionThread(const korvel::Breakpoint& target,
                  const std::vector<korvel::Breakpoint>& breakpoints,
                  korvel::MemoryCollection& machine, QObject* parent = nullptr);
  // Runs job instead of the plain run loop (a test suite, a test case): the
  // same stop request, end notification and result hand-over. job receives
  // the stop request and returns how the run ended.
  using Job = std::function<korvel::RunResult(const std::atomic<bool>& stopRequested)>;
  explicit ExecutionThread(Job job, QObject* parent = nullptr);
  ~ExecutionThread() override;

  // Requests the stop; the run ends after the instruction in progress.
  void Terminate() { terminated_.store(true, std::memory_order_relaxed); }
  bool Terminated() const { return terminated_.load(std::memory_order_relaxed); }

  // Before start(): handler runs on receiver's thread once the run has
  // ended (dropped if the receiver is gone by then).
  void SetOnTerminate(QObject* receiver, std::function<void()> handler);

  bool HasTarget() const { return hasTarget_; }
  const korvel::Breakpoint& Target() const { return target_; }

  // Why and after how many instructions the run ended; valid in the end
  // notification and after wait().
  const korvel::RunResult& Result() const;

 protected:
  void run() override;  // the thread body

 private:
  korvel::MemoryCollection* machine_ = nullptr;  // null for a job
  const std::vector<korvel::Breakpoint>* breakpoints_ = nullptr;
  korvel::Breakpoint target_;
  bool hasTarget_;
  Job job_;  // empty for Run and Run until cursor
  std::atomic<bool> terminated_{false};
  korvel::RunResult result_;
  std::atomic<bool> ended_{false};  // result_ is written
  QObject* onTerminateReceiver_ = nullptr;
  std::function<void()> onTerminate_;
};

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

}  // namespace Korvel
