// The assembler's error record of one source line.
#pragma once

#include <cstdint>
#include <string>

namespace korvel {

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

}  // namespace korvel
