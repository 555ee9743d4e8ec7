// The reports of korvel-cli test: the text on standard output, the JSON
// report and the JUnit XML report.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Grading.h"
#include "execution/TestSuite.h"

namespace korvel::cli {

// text (UTF-8, or bytes that are not) with every control character, every
// character XML forbids (U+FFFE, U+FFFF) and every byte that is not UTF-8
// written as a visible escape: \xHH or \uHHHH. keepLineBreaks keeps line
// feeds and tabs.
std::string VisibleText(std::string_view text, bool keepLineBreaks);

// Text for XML or HTML, an attribute (keepLineBreaks false) or an element:
// made visible as VisibleText makes it, the five special characters escaped.
std::string MarkupText(const std::string& raw, bool keepLineBreaks);

// One source's lines of the text report: the summary line, then one
// indented line per mismatch of a failed case, or the first three errors of
// a source that did not assemble. Each line ends in a line break.
std::string FormatSourceText(const GradedSource& graded);

// The last line: "N passed, M failed" (sources that passed every case
// against the rest), with its line break.
std::string FormatTotals(std::size_t passed, std::size_t failed);

// The JSON report {"suite": ..., "sources": [...]}, UTF-8, keys in a fixed
// order, written in pieces: the start, each source's object (joined by
// JsonSeparator), the end.
std::string FormatJsonStart(const korvel::TestSuite& suite);
std::string FormatJsonSource(const GradedSource& graded);
inline constexpr const char* kJsonSeparator = ",\n";
// skipped: the symbolic links found in folders, which were not graded.
std::string FormatJsonEnd(const std::vector<std::string>& skipped);

// JUnit XML in pieces: one <testsuite> per source (one <testcase> per
// case), and the root element, which carries the totals.
struct JunitTotals {
  std::size_t tests = 0;
  std::size_t failures = 0;  // cases that ran and failed
  std::size_t errors = 0;    // cases of sources that did not assemble
};
std::string FormatJunitSource(const GradedSource& graded, JunitTotals& totals);
std::string FormatJunitStart(const korvel::TestSuite& suite, const JunitTotals& totals);
std::string FormatJunitEnd();

// Gradescope's results.json for one source: the total score, per case its
// score, max_score, output (the mismatches) and visibility (a hidden case
// shows its result only once the grades are published, and never its
// expectations), and the assembly errors as the top-level output.
std::string FormatGradescope(const GradedSource& graded);

// A CSV field as RFC 4180 writes it: quoted, its quotes doubled, when it
// holds a comma, a quote or a line break.
std::string CsvField(const std::string& text);

// The class summary: one CSV row per source (RFC 4180), in source order.
std::string FormatCsvHeader();
std::string FormatCsvSource(const GradedSource& graded);

}  // namespace korvel::cli
