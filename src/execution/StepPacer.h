// The pace of an animated run: the execution thread executes one
// instruction, hands it to the window to be shown, waits until the window has
// shown it, and waits out the rest of the instruction's time slot. A stop
// request ends every wait at once.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace korvel {

class StepPacer {
 public:
  explicit StepPacer(int instructionsPerSecond);

  // Execution thread: before handing an instruction to the window.
  void StartSlot();
  // Execution thread: returns once the window has called Shown (or a stop
  // was requested) and the instruction's slot is over.
  void WaitForNextSlot(const std::atomic<bool>& stopRequested);
  // Window thread: the instruction is on the screen.
  void Shown();
  // Wakes the waits (after a stop request).
  void Wake();

 private:
  std::chrono::steady_clock::duration slot_;
  std::chrono::steady_clock::time_point slotEnd_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool shown_ = false;
};

}  // namespace korvel
