#include "TestCommand.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Grading.h"
#include "SourceFile.h"
#include "TestReport.h"
#include "execution/SuiteReader.h"

namespace korvel::cli {

namespace {

constexpr int kExitPassed = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 64;

void Complain(const std::string& message) { std::fprintf(stderr, "korvel-cli: %s\n", message.c_str()); }

// Writes text beside path and then renames it over path, so a failed write
// never leaves half a report in place of the previous one.
bool WriteReport(const std::string& path, const std::string& text, std::string& reason) {
  const std::string temporary = path + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) {
    reason = std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  const int writeError = errno;
  if (std::fclose(file) != 0 || !written) {
    reason = std::strerror(written ? errno : writeError);
    std::remove(temporary.c_str());
    return false;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    reason = std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

// A report file that cannot be made is found out before any grading.
bool CanWriteBeside(const std::string& path, std::string& reason) {
  const std::string temporary = path + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) {
    reason = std::strerror(errno);
    return false;
  }
  std::fclose(file);
  std::remove(temporary.c_str());
  if (std::filesystem::is_directory(path)) {
    reason = std::strerror(EISDIR);
    return false;
  }
  return true;
}

}  // namespace

int RunTestCommand(const Options& options) {
  std::string bytes;
  std::string reason;
  if (!ReadFileBytes(options.file, bytes, reason)) {
    Complain("cannot read " + options.file + ": " + reason);
    return kExitUsage;
  }
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  const std::string suiteName = std::filesystem::path(options.file).stem().string();
  const OrnekKVL::SuiteReader::Result read = OrnekKVL::SuiteReader::Read(bytes, suiteName);
  if (read.error) {
    Complain(options.file + ":" + std::to_string(read.error->line) + ":" + std::to_string(read.error->column) +
             ": " + read.error->message);
    return kExitUsage;
  }
  const OrnekKVL::TestSuite& suite = read.suite;

  std::string error;
  const std::vector<std::string> files = ListSources(options.sources, error);
  if (files.empty()) {
    Complain(error);
    return kExitUsage;
  }
  for (const std::string* report : {&options.jsonFile, &options.junitFile}) {
    if (!report->empty() && !CanWriteBeside(*report, reason)) {
      Complain("cannot write " + *report + ": " + reason);
      return kExitUsage;
    }
  }

  const unsigned jobs = options.jobs != 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
  std::vector<GradedSource> graded;
  graded.reserve(files.size());
  bool written = true;
  GradeSources(suite, files, jobs, [&](const GradedSource& source) {
    if (!options.quiet) {
      const std::string text = FormatSourceText(source);
      written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && written;
      std::fflush(stdout);
    }
    graded.push_back(source);
  });
  const std::string totals = FormatTotals(graded);
  written = std::fwrite(totals.data(), 1, totals.size(), stdout) == totals.size() && written;

  bool reportsWritten = true;
  const auto write = [&](const std::string& path, const std::string& text) {
    if (path.empty()) return;
    if (!WriteReport(path, text, reason)) {
      Complain("cannot write " + path + ": " + reason);
      reportsWritten = false;
    }
  };
  write(options.jsonFile, FormatJson(suite, graded));
  write(options.junitFile, FormatJunit(suite, graded));

  if (std::fflush(stdout) != 0 || !written || std::ferror(stdout)) {
    Complain(std::string("cannot write standard output: ") + std::strerror(errno ? errno : EIO));
    return kExitFailed;
  }
  bool allPassed = reportsWritten;
  for (const GradedSource& source : graded) allPassed = allPassed && source.result.Passed();
  return allPassed ? kExitPassed : kExitFailed;
}

}  // namespace korvel::cli
