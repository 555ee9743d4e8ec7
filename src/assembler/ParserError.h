// The assembler's error record and its two kinds of failure.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace OrnekKVL {

// An error of one source line. Raised with line 0; the pass that catches it
// records a copy carrying the line's 0-based index. Deliberately not derived
// from std::exception, so handlers of general failures never catch it.
class ParserError {
 public:
  ParserError() = default;
  explicit ParserError(std::string message, std::int32_t line = 0)
      : line(line), message(std::move(message)) {}
  std::int32_t line = 0;
  std::string message;  // Windows-1254 text
  bool operator==(const ParserError&) const = default;
};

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

}  // namespace OrnekKVL
