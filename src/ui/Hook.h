// A replaceable step at the edge of the desktop (an error box, a page handed
// to the browser, the end of the message loop): tests set a function that
// watches or answers in its place. Unset, the caller does the real thing.
#pragma once

#include <functional>
#include <utility>

namespace korvel {

template <class... Args>
class Hook {
 public:
  using Function = std::function<void(Args...)>;

  // An empty function removes the hook.
  void Set(Function function) { function_ = std::move(function); }

  // Calls the hook when one is set; false when none is, so the caller goes on.
  bool Call(Args... args) const {
    if (!function_) return false;
    function_(std::forward<Args>(args)...);
    return true;
  }

 private:
  Function function_;
};

}  // namespace korvel
