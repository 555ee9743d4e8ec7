/*
 * Grades the listed sources against one suite and turns the outcome into an exit code. The suite,
 * the source list and the report destinations are checked first, so a mistake there ends the
 * command before any program is graded. GradeSources then hands each result to a callback that
 * prints it, appends its piece to the requested reports and updates the counts. Commit receives
 * each report's opening and closing text at the end, because the JUnit totals are complete only
 * after the last source. A failed write outranks a failed case in the exit code.
 */
#include "TestCommand.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Grading.h"
#include "ReportFile.h"
#include "SourceFile.h"
#include "TestReport.h"
#include "execution/RandomStart.h"
#include "execution/SuiteReader.h"

namespace korvel::cli {

namespace {

constexpr int kExitPassed = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 64;
// A report (or standard output) could not be written: distinct from a failed
// case, so a script never takes a lost report for a graded class.
constexpr int kExitCannotWrite = 74;

// Names and suite texts in a message may hold control characters: shown as
// escapes, never sent to the terminal as they are.
void Complain(const std::string& message) {
  // With keepLineBreaks false a line feed inside the message becomes \x0A, so one complaint stays
  // on one line.
  std::fprintf(stderr, "korvel-cli: %s\n", VisibleText(message, false).c_str());
}

}  // namespace

int RunTestCommand(const Options& options) {
  std::string bytes;
  std::string reason;
  if (!ReadFileBytes(options.file, bytes, reason)) {
    Complain("cannot read " + options.file + ": " + reason);
    return kExitUsage;
  }
  // ReadFileBytes returns the raw bytes, so a UTF-8 byte-order mark is removed here before the
  // suite is parsed.
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  const std::string suiteName = std::filesystem::path(options.file).stem().string();
  const korvel::SuiteReader::Result read = korvel::SuiteReader::Read(bytes, suiteName);
  if (read.error) {
    Complain(options.file + ":" + std::to_string(read.error->line) + ":" + std::to_string(read.error->column) +
             ": " + read.error->message);
    return kExitUsage;
  }
  // A copy, because read is const and the options change the suite. --randomize only switches
  // cases on; without it each case keeps its own setting.
  korvel::TestSuite suite = read.suite;
  if (options.randomize)
    for (korvel::TestCase& testCase : suite.cases) testCase.randomize = true;
  // The seed is optional, so an explicit --seed 0 is used and not mistaken for a missing one.
  suite.seed = options.seed ? *options.seed : korvel::RandomStart::SeedFromClock();

  std::string error;
  const std::vector<SourceEntry> files = ListSources(options.sources, error);
  if (files.empty()) {
    Complain(error);
    return kExitUsage;
  }
  // FormatGradescope produces a complete JSON document per source, so two in one file would not
  // parse. The count is of the files listed, not of the arguments typed.
  if (!options.gradescopeFile.empty() && files.size() != 1) {
    Complain("--gradescope grades one source; " + std::to_string(files.size()) + " were given");
    return kExitUsage;
  }
  // Reports are checked before any grading and then written as it goes.
  std::optional<ReportFile> json;
  std::optional<ReportFile> junit;
  std::optional<ReportFile> gradescope;
  std::optional<ReportFile> csv;
  if (!options.jsonFile.empty()) json.emplace(options.jsonFile);
  if (!options.junitFile.empty()) junit.emplace(options.junitFile);
  if (!options.gradescopeFile.empty()) gradescope.emplace(options.gradescopeFile);
  if (!options.csvFile.empty()) csv.emplace(options.csvFile);
  // Pointers, so Open acts on the reports themselves and not on copies held by the initializer
  // list.
  for (std::optional<ReportFile>* report : {&json, &junit, &gradescope, &csv}) {
    if (*report && !(*report)->Open(reason)) {
      Complain("cannot write " + (*report)->Path() + ": " + reason);
      return kExitCannotWrite;
    }
  }

  // hardware_concurrency may return 0 when the count is unknown; at least one job is needed.
  const unsigned jobs = options.jobs != 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
  std::size_t passed = 0;
  std::size_t failed = 0;
  JunitTotals junitTotals;
  std::vector<std::string> skipped;
  bool written = true;
  // Nothing of a source is kept once it is reported: memory stays flat.
  GradeSources(suite, files, jobs, [&](const GradedSource& source) {
    if (!options.quiet) {
      const std::string text = FormatSourceText(source);
      // fwrite stands before && so that output is still attempted after an earlier failure, while
      // written stays false once it has been false.
      written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && written;
      std::fflush(stdout);
    }
    // A skipped link counts as neither passed nor failed, so it does not change the exit code; of
    // the reports, only the JSON one names it, in its closing list.
    if (source.skipped) {
      skipped.push_back(source.file);
      return;
    }
    // The counts grow after the appends, so their sum is 0 only for the first graded source, which
    // gets no separator.
    if (json) json->Append((passed + failed > 0 ? kJsonSeparator : "") + FormatJsonSource(source));
    if (junit) junit->Append(FormatJunitSource(source, junitTotals));
    if (gradescope) gradescope->Append(FormatGradescope(source));
    if (csv) csv->Append(FormatCsvSource(source));
    (source.result.Passed() ? passed : failed) += 1;
  });
  const std::string totals = FormatTotals(passed, failed);
  written = std::fwrite(totals.data(), 1, totals.size(), stdout) == totals.size() && written;

  bool reportsWritten = true;
  if (json && !json->Commit(FormatJsonStart(suite), FormatJsonEnd(skipped), reason)) {
    Complain("cannot write " + json->Path() + ": " + reason);
    reportsWritten = false;
  }
  if (junit && !junit->Commit(FormatJunitStart(suite, junitTotals), FormatJunitEnd(), reason)) {
    Complain("cannot write " + junit->Path() + ": " + reason);
    reportsWritten = false;
  }
  if (gradescope && !gradescope->Commit("", "", reason)) {
    Complain("cannot write " + gradescope->Path() + ": " + reason);
    reportsWritten = false;
  }
  if (csv && !csv->Commit(FormatCsvHeader(), "", reason)) {
    Complain("cannot write " + csv->Path() + ": " + reason);
    reportsWritten = false;
  }

  // Buffered text may fail only when flushed, so the flush comes before the checks.
  if (std::fflush(stdout) != 0 || !written || std::ferror(stdout)) {
    Complain(std::string("cannot write standard output: ") + std::strerror(errno ? errno : EIO));
    return kExitCannotWrite;
  }
  if (!reportsWritten) return kExitCannotWrite;
  return failed == 0 ? kExitPassed : kExitFailed;
}

}  // namespace korvel::cli
