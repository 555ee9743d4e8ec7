// How a run is shown: at full speed (the views follow at the end only, or
// ten times a second as a live view) or animated, one instruction at a time
// at a chosen rate. The front ends drive every run the same way from it:
// slices of StepsPerSlice() instructions, a pause of SlotLength() after each
// animated one, the views read every ViewInterval().
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>

namespace korvel {

class RunSpeed {
 public:
  enum class Kind : std::uint8_t { FullSpeed, LiveView, Animated };

  static constexpr int kSlowestAnimated = 1;
  static constexpr int kFastestAnimated = 1000;
  // The live view's refresh: often enough to watch a loop count, rarely
  // enough to cost the run nothing noticeable.
  static constexpr std::chrono::milliseconds kLiveViewInterval{100};

  static constexpr RunSpeed FullSpeed() { return RunSpeed(Kind::FullSpeed, 0); }
  static constexpr RunSpeed LiveView() { return RunSpeed(Kind::LiveView, 0); }
  // perSecond is kept within 1 to 1000.
  static constexpr RunSpeed Animated(int perSecond) {
    return RunSpeed(Kind::Animated, std::clamp(perSecond, kSlowestAnimated, kFastestAnimated));
  }

  constexpr Kind GetKind() const { return kind_; }
  constexpr bool IsAnimated() const { return kind_ == Kind::Animated; }
  constexpr int InstructionsPerSecond() const { return perSecond_; }

  // Instructions one slice of a run may execute: one when animated, so that
  // each is shown; otherwise as many as the driver allows.
  constexpr std::uint64_t StepsPerSlice() const {
    return IsAnimated() ? 1 : std::numeric_limits<std::uint64_t>::max();
  }
  // The time one animated instruction takes on the screen; zero otherwise.
  constexpr std::chrono::nanoseconds SlotLength() const {
    return IsAnimated() ? std::chrono::nanoseconds(std::chrono::seconds(1)) / perSecond_ : std::chrono::nanoseconds(0);
  }
  // How often the views show the running machine whole; zero: only when
  // the run ends (the LEDs and the stack view follow at display rate
  // whatever the speed).
  constexpr std::chrono::milliseconds ViewInterval() const {
    return kind_ == Kind::LiveView ? kLiveViewInterval : std::chrono::milliseconds(0);
  }

  constexpr bool operator==(const RunSpeed&) const = default;

 private:
  constexpr RunSpeed(Kind kind, int perSecond) : kind_(kind), perSecond_(perSecond) {}

  Kind kind_;
  int perSecond_;
};

}  // namespace korvel
