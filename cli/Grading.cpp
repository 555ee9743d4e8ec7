#include "Grading.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

#include "SourceFile.h"
#include "execution/SourceGrader.h"

namespace korvel::cli {

namespace fs = std::filesystem;

namespace {
// .kvl in any case: files copied from other systems often come as .KVL.
bool IsSourceName(const fs::path& path) {
  std::string extension = path.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".kvl";
}
}  // namespace

std::vector<std::string> ListSources(const std::vector<std::string>& arguments, std::string& error) {
  std::vector<std::string> files;
  for (const std::string& argument : arguments) {
    std::error_code failure;
    const fs::file_status status = fs::status(argument, failure);
    if (!fs::exists(status)) {
      error = "no such file or folder: " + argument;
      return {};
    }
    if (!fs::is_directory(status)) {
      files.push_back(argument);
      continue;
    }
    std::vector<std::string> found;
    for (fs::directory_iterator entry(argument, failure), end; !failure && entry != end; entry.increment(failure)) {
      std::error_code entryFailure;
      if (IsSourceName(entry->path()) && entry->is_regular_file(entryFailure))
        found.push_back(entry->path().filename().string());
    }
    if (failure) {
      error = "cannot read the folder " + argument + ": " + failure.message();
      return {};
    }
    if (found.empty()) {
      error = "no .kvl files in " + argument;
      return {};
    }
    std::sort(found.begin(), found.end());
    const std::string prefix = argument.back() == '/' ? argument : argument + "/";
    for (const std::string& name : found) files.push_back(prefix + name);
  }
  return files;
}

void GradeSources(const korvel::TestSuite& suite, const std::vector<std::string>& files, unsigned jobs,
                  const std::function<void(const GradedSource&)>& report) {
  const unsigned workers = std::max(1u, std::min<unsigned>(jobs, static_cast<unsigned>(files.size())));
  // Results wait here until every source before them is reported. Workers
  // run at most this far ahead of the report, so a slow source (one that
  // runs into its time limit) does not let finished results pile up.
  const std::size_t window = 8 * static_cast<std::size_t>(workers) + 16;
  std::map<std::size_t, GradedSource> waiting;
  std::size_t reported = 0;
  std::mutex guard;
  std::condition_variable finished;  // a result arrived
  std::condition_variable advanced;  // the report moved on
  std::atomic<std::size_t> nextFile{0};
  const std::atomic<bool> neverStop{false};

  const auto work = [&] {
    korvel::SourceGrader grader(suite);
    for (std::size_t i = nextFile++; i < files.size(); i = nextFile++) {
      {
        std::unique_lock<std::mutex> lock(guard);
        advanced.wait(lock, [&] { return i < reported + window; });
      }
      GradedSource graded;
      graded.file = files[i];
      const SourceFile source = ReadSourceFile(files[i]);
      if (source.error.empty()) {
        graded.result = grader.Grade(source.lines, neverStop);
      } else {
        graded.readError = source.error;
        // Line -1: the error concerns the whole file.
        graded.result = korvel::SourceGrader::NotAssembled(suite, {korvel::ParserError(source.error, -1)});
      }
      std::lock_guard<std::mutex> lock(guard);
      waiting.emplace(i, std::move(graded));
      finished.notify_all();
    }
  };

  std::vector<std::thread> threads;
  threads.reserve(workers);
  for (unsigned w = 0; w < workers; ++w) threads.emplace_back(work);

  for (std::size_t i = 0; i < files.size(); ++i) {
    GradedSource graded;
    {
      std::unique_lock<std::mutex> lock(guard);
      finished.wait(lock, [&] { return waiting.count(i) != 0; });
      const auto found = waiting.find(i);
      graded = std::move(found->second);
      waiting.erase(found);
    }
    report(graded);
    {
      std::lock_guard<std::mutex> lock(guard);
      reported = i + 1;
    }
    advanced.notify_all();
  }
  for (std::thread& thread : threads) thread.join();
}

}  // namespace korvel::cli
