// Reads a test suite from its TOML text. Every mistake in a suite (an unknown
// key, a value of the wrong type, bad hexadecimal, a missing switch value)
// is an error that names the line and column where it stands.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "execution/TestSuite.h"

namespace korvel {

struct SuiteError {
  int line = 1;    // 1-based
  int column = 1;  // 1-based
  std::string message;  // UTF-8, without the position
};

class SuiteReader {
 public:
  struct Result {
    TestSuite suite;
    std::optional<SuiteError> error;  // set when the text is not a sound suite
  };

  // text: the suite file's UTF-8 contents. A suite without a name is named
  // after defaultName (usually the file's name).
  static Result Read(std::string_view text, const std::string& defaultName);
};

}  // namespace korvel
