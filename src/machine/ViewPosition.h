#pragma once

#include <atomic>
#include <functional>

namespace korvel {

// A readable and settable integer position shared with a view (the memory
// view's first address, the stack view's position). onChange runs on the
// thread that moved the position, only when the value really changed.
class ViewPosition {
 public:
  int Get() const { return position_.load(std::memory_order_relaxed); }
  void Set(int position) {
    if (position_.exchange(position, std::memory_order_relaxed) != position && onChange) onChange();
  }
  std::function<void()> onChange;

 private:
  std::atomic<int> position_{0};
};

}  // namespace korvel
