// The assembler's second kind of failure, beside ParserError.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace korvel {

// A failure the second pass may still resolve: an undefined symbol, a
// division by zero. Carries a message only. The message names source text,
// which may hold any byte, NUL included; what() would end at the first NUL,
// so the whole text is kept beside it and read through message().
class EvaluationError : public std::runtime_error {
 public:
  explicit EvaluationError(const std::string& message)
      : std::runtime_error(message), message_(std::make_shared<const std::string>(message)) {}
  const std::string& message() const noexcept { return *message_; }

 private:
  std::shared_ptr<const std::string> message_;  // shared, so copying never throws
};

}  // namespace korvel
