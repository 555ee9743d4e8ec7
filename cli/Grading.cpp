#include "Grading.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <utility>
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
// The result of a source whose grading threw.
GradedSource InternalError(const korvel::TestSuite& suite, const std::string& file, std::exception_ptr failure) {
  std::string why = "unknown exception";
  try {
    std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    why = "out of memory";
  } catch (const std::exception& error) {
    why = error.what();
  } catch (...) {
  }
  GradedSource graded;
  graded.file = file;
  graded.result = korvel::SourceGrader::NotAssembled(suite, {korvel::ParserError("internal error: " + why, -1)});
  return graded;
}

}  // namespace

std::vector<SourceEntry> ListSources(const std::vector<std::string>& arguments, std::string& error) {
  std::vector<SourceEntry> sources;
  for (const std::string& argument : arguments) {
    std::error_code failure;
    const fs::file_status status = fs::status(argument, failure);
    if (!fs::exists(status)) {
      error = "no such file or folder: " + argument;
      return {};
    }
    if (!fs::is_directory(status)) {
      sources.push_back({argument, false, false});
      continue;
    }
    // A link in the folder may lead anywhere (another student's work, the
    // teacher's files): it is named in the report and never read.
    std::vector<std::pair<std::string, bool>> found;
    for (fs::directory_iterator entry(argument, failure), end; !failure && entry != end; entry.increment(failure)) {
      if (!IsSourceName(entry->path())) continue;
      std::error_code entryFailure;
      const fs::file_status own = entry->symlink_status(entryFailure);
      if (fs::is_symlink(own))
        found.emplace_back(entry->path().filename().string(), true);
      else if (fs::is_regular_file(own))
        found.emplace_back(entry->path().filename().string(), false);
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
    for (const auto& [name, link] : found) sources.push_back({prefix + name, true, link});
  }
  return sources;
}

GradedSource GradeSourceFile(korvel::SourceGrader& grader, const SourceEntry& entry) {
  GradedSource graded;
  graded.file = entry.path;
  if (entry.symlink) {
    graded.skipped = true;
    return graded;
  }
  // The budget starts before the file is read: reading, decoding and
  // assembling a source all count against its CPU time.
  const korvel::CpuBudget budget(grader.CpuLimit());
  const SourceFile source = ReadSourceFile(entry.path, entry.inFolder ? Links::Refuse : Links::Follow);
  if (source.error.empty()) {
    static const std::atomic<bool> neverStop{false};
    graded.result = grader.Grade(source.lines, budget, neverStop);
  } else {
    graded.readError = source.error;
    // Line -1: the error concerns the whole file.
    graded.result = korvel::SourceGrader::NotAssembled(grader.Suite(), {korvel::ParserError(source.error, -1)});
  }
  return graded;
}

void GradeSources(const korvel::TestSuite& suite, const std::vector<SourceEntry>& files, unsigned jobs,
                  const std::function<void(const GradedSource&)>& report, const SourceGrading& grade) {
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
  bool abandoned = false;  // the report failed: workers leave
  const SourceGrading& gradeOne = grade ? grade : SourceGrading(GradeSourceFile);

  const auto work = [&] {
    std::optional<korvel::SourceGrader> grader;
    for (std::size_t i = nextFile++; i < files.size(); i = nextFile++) {
      {
        std::unique_lock<std::mutex> lock(guard);
        advanced.wait(lock, [&] { return abandoned || i < reported + window; });
        if (abandoned) return;
      }
      GradedSource graded;
      try {
        if (!grader) grader.emplace(suite);
        graded = gradeOne(*grader, files[i]);
      } catch (...) {
        // Memory ran out, or a fault of the grader: this source fails alone,
        // and the next one gets a fresh grader.
        grader.reset();
        graded = InternalError(suite, files[i].path, std::current_exception());
      }
      std::lock_guard<std::mutex> lock(guard);
      waiting.emplace(i, std::move(graded));
      finished.notify_all();
    }
  };

  std::vector<std::thread> threads;
  // However this function is left, the workers are told and joined first,
  // so a failure here is an exception for the caller, never a terminate.
  struct Joiner {
    std::vector<std::thread>& threads;
    std::mutex& guard;
    bool& abandoned;
    std::condition_variable& advanced;
    ~Joiner() {
      {
        std::lock_guard<std::mutex> lock(guard);
        abandoned = true;
      }
      advanced.notify_all();
      for (std::thread& thread : threads) thread.join();
    }
  } joiner{threads, guard, abandoned, advanced};
  threads.reserve(workers);
  for (unsigned w = 0; w < workers; ++w) {
    try {
      threads.emplace_back(work);
    } catch (const std::system_error&) {
      if (threads.empty()) throw;  // not even one thread: nothing can be graded
      break;                       // fewer threads than asked for grade as well
    }
  }

  for (std::size_t i = 0; i < files.size(); ++i) {
    GradedSource graded;
    {
      std::unique_lock<std::mutex> lock(guard);
      finished.wait(lock, [&] { return waiting.count(i) != 0; });
      const auto found = waiting.find(i);
      graded = std::move(found->second);
      waiting.erase(found);
    }
    try {
      report(graded);
    } catch (...) {
      // Reporting this source failed (memory again): it is reported as an
      // internal error instead.
      report(InternalError(suite, graded.file, std::current_exception()));
    }
    {
      std::lock_guard<std::mutex> lock(guard);
      reported = i + 1;
    }
    advanced.notify_all();
  }
}

}  // namespace korvel::cli
