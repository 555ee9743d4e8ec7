// The background thread of Run and Run until cursor.
#pragma once

#include <QObject>
#include <QThread>

#include <atomic>
#include <functional>
#include <vector>

#include "execution/RunLoop.h"
#include "machine/MemoryCollection.h"

namespace korvel {

// Executes instructions on the window's machine until INT is next, a
// breakpoint or the target is reached, the machine fails or a stop is
// requested (RunMachine). It does no user-interface work. The end
// notification (SetOnRunEnded) is delivered on the receiver's thread after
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
  // A job that runs on machine: a stop reaches its run loop at once.
  ExecutionThread(Job job, korvel::MemoryCollection& machine, QObject* parent = nullptr);
  ~ExecutionThread() override;

  // Requests the stop; the run ends after the instruction in progress (a
  // job on no machine: within its run loop's next thousand instructions).
  void RequestStop();
  bool StopRequested() const { return stopRequested_.load(std::memory_order_relaxed); }

  // Before start(): handler runs on receiver's thread once the run has
  // ended (dropped if the receiver is gone by then).
  void SetOnRunEnded(QObject* receiver, std::function<void()> handler);

  bool HasTarget() const { return hasTarget_; }
  const korvel::Breakpoint& Target() const { return target_; }

  // Why and after how many instructions the run ended; valid in the end
  // notification and after wait().
  const korvel::RunResult& Result() const;

 protected:
  void run() override;  // the thread body

 private:
  korvel::MemoryCollection* machine_ = nullptr;  // null for a job
  korvel::MemoryCollection* interrupted_ = nullptr;  // what RequestStop reaches into
  const std::vector<korvel::Breakpoint>* breakpoints_ = nullptr;
  korvel::Breakpoint target_;
  bool hasTarget_;
  Job job_;  // empty for Run and Run until cursor
  std::atomic<bool> stopRequested_{false};
  korvel::RunResult result_;
  std::atomic<bool> ended_{false};  // result_ is written
  QObject* onRunEndedReceiver_ = nullptr;
  std::function<void()> onRunEnded_;
};

}  // namespace korvel
