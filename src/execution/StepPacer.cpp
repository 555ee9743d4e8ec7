#include "execution/StepPacer.h"

#include <algorithm>

namespace korvel {

namespace {
// The waits look at the stop request at least this often, in case a stop
// comes without a Wake.
constexpr auto kStopCheck = std::chrono::milliseconds(20);
}  // namespace

StepPacer::StepPacer(int instructionsPerSecond)
    : slot_(std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::seconds(1)) /
            std::max(1, instructionsPerSecond)),
      slotEnd_(std::chrono::steady_clock::now()) {}

void StepPacer::StartSlot() {
  std::lock_guard lock(mutex_);
  shown_ = false;
  // Slots follow each other, so a slow screen costs no extra time later on;
  // a slot that is already over starts the count afresh.
  slotEnd_ = std::max(slotEnd_ + slot_, std::chrono::steady_clock::now());
}

void StepPacer::WaitForNextSlot(const std::atomic<bool>& stopRequested) {
  std::unique_lock lock(mutex_);
  const auto stopped = [&] { return stopRequested.load(std::memory_order_relaxed); };
  while (!shown_ && !stopped()) changed_.wait_for(lock, kStopCheck);
  while (!stopped() && std::chrono::steady_clock::now() < slotEnd_)
    changed_.wait_until(lock, std::min(slotEnd_, std::chrono::steady_clock::now() + kStopCheck));
}

void StepPacer::Shown() {
  {
    std::lock_guard lock(mutex_);
    shown_ = true;
  }
  changed_.notify_all();
}

void StepPacer::Wake() { changed_.notify_all(); }

}  // namespace korvel
