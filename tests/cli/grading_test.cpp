// korvel-cli's grading and report files in-process: an exception while one
// source is graded, and report files whose place is disputed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "Grading.h"
#include "ReportFile.h"

namespace korvel::cli {
namespace {

namespace fs = std::filesystem;

// Checks how grading survives exceptions and how a report file reaches its place on disk. The
// grading tests hand GradeSources a suite, a source list, a job count, a report callback and a
// stub grade function, so no assembler code runs and each outcome is chosen by the source's name.
// The expected lists follow the order of the sources, whatever the number of jobs. The ReportFile
// tests work in a folder of their own and go through Open, Append and Commit in that order, then
// compare the folder's whole content with what should be left.
TestSuite TwoCases() {
  TestSuite suite;
  suite.name = "s";
  suite.cases.resize(2);
  suite.cases[0].name = "one";
  suite.cases[1].name = "two";
  return suite;
}

TEST(GradeSourcesTest, AnExceptionFailsItsSourceAloneAndTheRestAreGraded) {
  const TestSuite suite = TwoCases();
  std::vector<SourceEntry> sources;
  for (const char* name : {"a", "b", "c", "d", "e", "f"}) sources.push_back({name, false, false});
  // The three throws differ in kind: an allocation failure, a standard exception with a text, and
  // an int that no handler for std::exception catches. Each must end as a message in the result of
  // its own source.
  const auto grade = [](korvel::SourceGrader& grader, const SourceEntry& entry) {
    if (entry.path == "b") throw std::bad_alloc();
    if (entry.path == "d") throw std::runtime_error("broken");
    if (entry.path == "e") throw 42;
    GradedSource graded;
    graded.file = entry.path;
    graded.result.assembled = true;
    // The size comes from the grader's own suite, so a passing source also shows that GradeSources
    // built the grader from the suite it was given.
    graded.result.cases.resize(grader.Suite().cases.size());
    for (auto& c : graded.result.cases) c.passed = true;
    return graded;
  };
  // One job and three jobs must give the same list, so sources that finish out of order are still
  // reported in order.
  for (const unsigned jobs : {1u, 3u}) {
    std::vector<std::string> reported;
    GradeSources(suite, sources, jobs, [&](const GradedSource& graded) {
      std::string line = graded.file + (graded.result.Passed() ? " passed" : " failed");
      for (const auto& error : graded.result.errors) line += ": " + error.message;
      // The stub throws before it sizes the cases, so "2 cases" in the expected text shows that
      // GradeSources itself fills a failed result with one entry for each case of the suite.
      if (!graded.result.Passed()) line += " " + std::to_string(graded.result.cases.size()) + " cases";
      reported.push_back(line);
    }, grade);
    EXPECT_EQ(reported, (std::vector<std::string>{
                            "a passed", "b failed: internal error: out of memory 2 cases", "c passed",
                            "d failed: internal error: broken 2 cases",
                            "e failed: internal error: unknown exception 2 cases", "f passed"}))
        << jobs << " jobs";
  }
}

TEST(GradeSourcesTest, ASourceWhoseReportThrowsIsReportedAsAnInternalError) {
  const TestSuite suite = TwoCases();
  const std::vector<SourceEntry> sources = {{"a", false, false}, {"b", false, false}, {"c", false, false}};
  const auto grade = [](korvel::SourceGrader&, const SourceEntry& entry) {
    GradedSource graded;
    graded.file = entry.path;
    return graded;
  };
  std::vector<std::string> reported;
  GradeSources(suite, sources, 2, [&](const GradedSource& graded) {
    // Throws only while the result has no errors. The second call for "b" carries the internal
    // error and is recorded, so "b" appears once in the list and "c" still follows it.
    if (graded.file == "b" && graded.result.errors.empty()) throw std::bad_alloc();
    reported.push_back(graded.file + (graded.result.errors.empty() ? "" : ": " + graded.result.errors[0].message));
  }, grade);
  EXPECT_EQ(reported, (std::vector<std::string>{"a", "b: internal error: out of memory", "c"}));
  // A report that fails again ends the grading with the exception, the
  // workers joined (no terminate).
  EXPECT_THROW(GradeSources(suite, sources, 2, [](const GradedSource&) { throw std::runtime_error("disk"); }, grade),
               std::runtime_error);
}

class ReportFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("korvel-report-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An aborted run can leave the folder behind, and its files would upset the comparisons of
    // Names(). Removing a folder that does not exist is no error.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string Read(const fs::path& path) {
    // Binary mode keeps line ends as they are on disk. A file that cannot be opened reads as an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The stream is a temporary, so the file is flushed and closed when the statement ends and can
  // be read at once.
  static void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    // Lists the top level only, in an order the library leaves open, hence the sort. A forgotten
    // temporary file would show up here as an extra name.
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

TEST_F(ReportFileTest, WritesThroughANewFileBesideTheReportNeverAPlantedOne) {
  const fs::path report = dir_ / "r.json";
  Write(dir_ / "victim", "the teacher's notes");
  // The link occupies an obvious temporary name. Writing through it would overwrite "victim",
  // which is compared again at the end.
  fs::create_symlink(dir_ / "victim", dir_ / "r.json.tmp");
  ReportFile file(report.string());
  std::string reason;
  ASSERT_TRUE(file.Open(reason)) << reason;
  EXPECT_EQ(fs::path(file.TemporaryPath()).parent_path(), dir_);
  EXPECT_FALSE(fs::is_symlink(file.TemporaryPath()));
  ReportFile second(report.string());  // another grader, same report
  ASSERT_TRUE(second.Open(reason)) << reason;
  EXPECT_NE(second.TemporaryPath(), file.TemporaryPath());
  file.Append("body");
  second.Append("other");
  ASSERT_TRUE(file.Commit("head ", " foot", reason)) << reason;
  // Commit puts its first text before the appended body and its second text after it: "head " +
  // "body" + " foot".
  EXPECT_EQ(Read(report), "head body foot");
  ASSERT_TRUE(second.Commit("<", ">", reason)) << reason;
  // Both reports were open at once with separate temporary files, so the later commit replaces the
  // whole report and mixes in nothing from the first.
  EXPECT_EQ(Read(report), "<other>");
  EXPECT_EQ(Read(dir_ / "victim"), "the teacher's notes");
  EXPECT_EQ(Names(), (std::vector<std::string>{"r.json", "r.json.tmp", "victim"}));
}

TEST_F(ReportFileTest, AFailedCommitKeepsTheOldReportAndLeavesNoTemporaryFile) {
  const fs::path report = dir_ / "r.xml";
  ReportFile file(report.string());
  std::string reason;
  ASSERT_TRUE(file.Open(reason)) << reason;
  // While grading ran, the report's place became a folder with a file in it.
  fs::create_directories(report);
  // The file inside makes the folder non-empty, so a plain rename or remove cannot put the report
  // in its place.
  Write(report / "kept", "x");
  file.Append("body");
  EXPECT_FALSE(file.Commit("", "", reason));
  EXPECT_FALSE(reason.empty());
  // The object is still alive here, so the failed Commit must have removed the temporary file
  // itself, without waiting for the destructor.
  EXPECT_EQ(Names(), std::vector<std::string>{"r.xml"});
  EXPECT_EQ(Read(report / "kept"), "x");

  // A report never committed (the grading failed) leaves nothing behind.
  std::string temporary;
  {
    ReportFile abandoned((dir_ / "never.json").string());
    ASSERT_TRUE(abandoned.Open(reason)) << reason;
    // The path is copied because the object is gone when the check after the block needs it.
    temporary = abandoned.TemporaryPath();
    EXPECT_TRUE(fs::exists(temporary));
  }
  EXPECT_FALSE(fs::exists(temporary));
}

}  // namespace
}  // namespace korvel::cli
