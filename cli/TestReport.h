// The reports of korvel-cli test: the text on standard output, the JSON
// report and the JUnit XML report.
#pragma once

#include <string>
#include <vector>

#include "Grading.h"
#include "execution/TestSuite.h"

namespace korvel::cli {

// One source's lines of the text report: the summary line, then one
// indented line per mismatch of a failed case, or the first three errors of
// a source that did not assemble. Each line ends in a line break.
std::string FormatSourceText(const GradedSource& graded);

// The last line: "N passed, M failed" (sources that passed every case
// against the rest), with its line break.
std::string FormatTotals(const std::vector<GradedSource>& sources);

// {"suite": ..., "sources": [...]} with a fixed key order, UTF-8, and a
// final line break.
std::string FormatJson(const OrnekKVL::TestSuite& suite, const std::vector<GradedSource>& sources);

// JUnit XML: one <testsuite> per source, one <testcase> per case.
std::string FormatJunit(const OrnekKVL::TestSuite& suite, const std::vector<GradedSource>& sources);

}  // namespace korvel::cli
