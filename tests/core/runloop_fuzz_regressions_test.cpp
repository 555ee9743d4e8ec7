// Replays the inputs kept under tests/fuzz-regressions/ through the same
// functions the fuzz targets call: each once crashed, hung or broke an
// invariant, or is a seed that reaches a corner worth keeping.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../fuzz/FuzzTargets.h"

namespace {

// Feeds each stored input file to the fuzz function for its kind and expects that function to
// return true. Inputs lists the regular files directly inside one folder, in no fixed order, and
// Contents reads a file whole; the tests differ only in folder and function. KORVEL_TEST_DATA has
// to be defined by the build as the path of the test data.
std::vector<std::filesystem::path> Inputs(const char* kind) {
  std::vector<std::filesystem::path> files;
  const std::filesystem::path dir = std::filesystem::path(KORVEL_TEST_DATA) / "fuzz-regressions" / kind;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  return files;
}

std::string Contents(const std::filesystem::path& path) {
  // Binary mode keeps line ends and control bytes as stored, since an input may depend on exact
  // bytes.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FuzzRegressions, AssemblerInputs) {
  const auto inputs = Inputs("assembler");
  // With an empty folder the loop would check nothing and the test would still pass.
  ASSERT_FALSE(inputs.empty());
  for (const auto& path : inputs) {
    SCOPED_TRACE(path.filename().string());
    const std::string bytes = Contents(path);
    EXPECT_TRUE(korvel::fuzz::AssembleAndRun(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  }
}

TEST(FuzzRegressions, MachineImages) {
  const auto inputs = Inputs("machine");
  ASSERT_FALSE(inputs.empty());
  for (const auto& path : inputs) {
    // Names the file in any failure reported inside this round.
    SCOPED_TRACE(path.filename().string());
    const std::string bytes = Contents(path);
    EXPECT_TRUE(korvel::fuzz::RunImage(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  }
}

TEST(FuzzRegressions, SuiteFiles) {
  const auto inputs = Inputs("suite");
  ASSERT_FALSE(inputs.empty());
  for (const auto& path : inputs) {
    SCOPED_TRACE(path.filename().string());
    const std::string bytes = Contents(path);
    EXPECT_TRUE(korvel::fuzz::ReadSuite(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  }
}

}  // namespace
