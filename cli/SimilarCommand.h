// korvel-cli similar: ranks pairs of submissions by how much of the same
// program they hold, for the teacher to look at side by side.
#pragma once

#include "Arguments.h"

namespace korvel::cli {

// Exit status: 0 compared, 1 a source could not be read (the rest are
// compared), 64 bad arguments or no source, 74 a report could not be written.
int RunSimilarCommand(const Options& options);

}  // namespace korvel::cli
