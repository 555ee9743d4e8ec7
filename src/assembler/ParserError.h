// The assembler's error record and its two kinds of failure.
#pragma once

#include <cstdint>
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
// division by zero. Carries a message only.
class EvaluationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace OrnekKVL
