// Grades many source files against one suite on a fixed number of worker
// threads. Each worker owns one grader (two machines), so memory stays flat
// however many sources there are; results come back in the sources' order.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "execution/GradeResult.h"
#include "execution/TestSuite.h"

namespace korvel::cli {

struct GradedSource {
  std::string file;       // the path as it was found
  std::string readError;  // "cannot read FILE: reason" when the file could not be read
  korvel::SourceResult result;
};

// Expands the SOURCE arguments: a file stays as it is; a folder gives its
// .kvl files (the extension in any case, regular files only), sorted by
// name. An argument that does not exist, or a folder without a .kvl file, is
// an error (error is set and the list is empty).
std::vector<std::string> ListSources(const std::vector<std::string>& arguments, std::string& error);

// Grades files with jobs worker threads (at least 1). report is called on
// the calling thread for each source, in the files' order, as soon as that
// source and every one before it are graded.
void GradeSources(const korvel::TestSuite& suite, const std::vector<std::string>& files, unsigned jobs,
                  const std::function<void(const GradedSource&)>& report);

}  // namespace korvel::cli
