// A limit on the CPU time the calling thread spends from now on. Grading
// measures its own thread's time, so other sources graded in parallel and
// other work on the machine do not count against a program.
#pragma once

#include <chrono>

namespace korvel {

class CpuBudget {
 public:
  // Starts counting on the calling thread. A zero or negative limit never
  // runs out.
  explicit CpuBudget(std::chrono::nanoseconds limit);

  // True once the thread that made the budget has used up the limit; call it
  // on that thread.
  bool Exhausted() const;
  std::chrono::nanoseconds Limit() const { return limit_; }

  // CPU time the calling thread has used so far (wall-clock time where the
  // platform has no per-thread clock).
  static std::chrono::nanoseconds ThreadCpuTime();

 private:
  std::chrono::nanoseconds limit_;
  std::chrono::nanoseconds start_;
};

}  // namespace korvel
