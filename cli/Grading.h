// Grades many source files against one suite on a fixed number of worker
// threads. Each worker owns one grader (two machines), so memory stays flat
// however many sources there are; results come back in the sources' order.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "execution/GradeResult.h"
#include "execution/SourceGrader.h"
#include "execution/TestSuite.h"

namespace korvel::cli {

// A source to grade, as the SOURCE arguments named it.
struct SourceEntry {
  std::string path;
  bool inFolder = false;  // found in a folder: never read through a link
  bool symlink = false;   // a symbolic link found in a folder: reported, not graded
};

struct GradedSource {
  std::string file;       // the path as it was found
  std::string readError;  // "cannot read FILE: reason" when the file could not be read
  bool skipped = false;   // a symbolic link in a folder, not graded
  korvel::SourceResult result;
};

// Expands the SOURCE arguments: a file stays as it is; a folder gives its
// .kvl files (the extension in any case), sorted by name, with the symbolic
// links among them marked to be skipped. An argument that does not exist,
// or a folder without a .kvl file, is an error (error is set and the list is
// empty).
std::vector<SourceEntry> ListSources(const std::vector<std::string>& arguments, std::string& error);

// Reads and grades one source with grader; a file that cannot be read is a
// failed source, a link in a folder a skipped one.
GradedSource GradeSourceFile(korvel::SourceGrader& grader, const SourceEntry& entry);

// How one source is graded; GradeSourceFile unless a test says otherwise.
using SourceGrading = std::function<GradedSource(korvel::SourceGrader&, const SourceEntry&)>;

// Grades the sources with jobs worker threads (at least 1). report is called
// on the calling thread for each source, in the given order, as soon as that
// source and every one before it are graded. An exception while grading one
// source (memory ran out, say) fails that source alone, as an internal
// error; the others are graded as usual.
void GradeSources(const korvel::TestSuite& suite, const std::vector<SourceEntry>& sources, unsigned jobs,
                  const std::function<void(const GradedSource&)>& report, const SourceGrading& grade = {});

}  // namespace korvel::cli
