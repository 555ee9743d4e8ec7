// korvel-cli test SUITE.toml SOURCE...: grades programs against a test suite.
#pragma once

#include "Arguments.h"

namespace korvel::cli {

// Exit status: 0 every case of every source passed, 1 a case failed or a
// source did not assemble (or a report could not be written), 64 bad
// arguments or a bad suite.
int RunTestCommand(const Options& options);

}  // namespace korvel::cli
