// The one error the machine reports, and its message.
#pragma once

#include <stdexcept>

namespace korvel {

// The one error the machine reports.
class MachineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
inline constexpr const char* kBadCommandMessage = "Simulator error: Bad command in PS.";

}  // namespace korvel
