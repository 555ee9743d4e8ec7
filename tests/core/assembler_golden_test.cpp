// Assembles every source of tests/golden and compares the listing or the
// error lines with the file beside it (see tests/golden/README.md).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "assembler_helpers.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;
using testing_asm::Assemble;
using testing_asm::Assembly;

// Turns each .kvl source of the golden directory into a test case: its bytes are split into lines,
// assembled on a fresh machine and compared with a sibling file. No encoding is converted, so the
// sources and expected files must already be Windows-1254.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::vector<std::string> GoldenSources() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(KORVEL_TEST_DATA) / "golden")) {
    if (entry.path().extension() == ".kvl") names.push_back(entry.path().stem().string());
  }
  // Directory iteration has no specified order; sorting keeps the case order stable.
  std::sort(names.begin(), names.end());
  return names;
}

class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, MatchesTheExpectedOutput) {
  const fs::path base = fs::path(KORVEL_TEST_DATA) / "golden" / GetParam();
  const fs::path lst = fs::path(base).replace_extension(".lst");
  const fs::path err = fs::path(base).replace_extension(".err");
  // For two bools, unequal means exactly one file exists; both or neither stops the case.
  ASSERT_NE(fs::exists(lst), fs::exists(err)) << "needs exactly one of .lst and .err";

  MemoryCollection machine;
  Assembly a;
  Assemble(a, SplitLines(ReadBytes(fs::path(base).replace_extension(".kvl"))), machine);

  if (fs::exists(err)) {
    EXPECT_EQ(a.ErrorLines(), SplitLines(ReadBytes(err)));
  } else {
    EXPECT_EQ(a.ErrorLines(), std::vector<std::string>{});
    EXPECT_EQ(a.listing, SplitLines(ReadBytes(lst)));
  }
}

// The stem becomes the test name, so it may hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sources, Golden, ::testing::ValuesIn(GoldenSources()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace korvel
