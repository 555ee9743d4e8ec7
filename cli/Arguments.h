// The command line of korvel-cli: what the user asked for, or why the
// arguments make no sense.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvel::cli {

enum class Command {
  Help,      // --help anywhere: print the usage and succeed
  Assemble,  // asm FILE
  Run,       // run FILE [options]
  Test,      // test SUITE SOURCE... [options]
  Similar,   // similar SOURCE... [options]
};

struct DumpRequest {
  std::uint16_t address = 0;
  std::uint32_t count = 1;  // 1 to 65536
};

struct Options {
  Command command = Command::Help;
  std::string file;
  std::uint64_t maxSteps = 1000000000;
  std::uint8_t switches = 0;
  std::vector<std::uint16_t> breakpoints;  // in the order given, no repeats
  std::optional<std::uint16_t> until;
  std::vector<DumpRequest> dumps;  // in the order given
  bool history = false;            // record the history (--history, implied by --back)
  std::uint64_t back = 0;          // instructions to step back after the run (--back)
  // run: start from the random state of this seed, as a randomized test case does.
  std::optional<std::uint64_t> randomStart;

  // test: file is the suite; sources are .kvl files or folders, in the order given.
  std::vector<std::string> sources;
  std::string jsonFile;   // empty: no JSON report
  std::string junitFile;  // empty: no JUnit report
  std::string gradescopeFile;  // empty: no Gradescope results.json (one source only)
  unsigned jobs = 0;      // 0: as many as the machine has cores
  bool randomize = false;            // every case starts from random states
  std::optional<std::uint64_t> seed;  // of the random states; none: from the clock
  bool quiet = false;

  // similar: sources as for test; the starter code, reports and how many
  // pairs to show.
  std::string baseFile;    // empty: no starter code
  std::string csvFile;     // empty: no CSV (test: the class summary; similar: the pairs)
  std::string htmlFolder;  // empty: no HTML pages
  std::size_t top = 20;    // pairs printed and given a page
  double minScore = 0;     // pairs below this score are left out
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the arguments are sound
};

// args excludes the program name.
ParseResult ParseArguments(const std::vector<std::string>& args);

// The one-line usage text (no line break).
const char* UsageLine();

}  // namespace korvel::cli
