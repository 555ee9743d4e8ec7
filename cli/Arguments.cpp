#include "Arguments.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>

namespace korvel::cli {

namespace {

constexpr std::uint32_t kMaxDumpCount = 65536;

// 1 to maxDigits hexadecimal digits, either case, nothing else.
std::optional<std::uint32_t> ParseHex(const std::string& text, std::size_t maxDigits) {
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    const int digit = std::isdigit(static_cast<unsigned char>(c))
                          ? c - '0'
                          : std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return value;
}

// Decimal digits only (no sign, no spaces), at least 1, at most max.
std::optional<std::uint64_t> ParseCount(const std::string& text, std::uint64_t max) {
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (value > (max - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  if (value == 0) return std::nullopt;
  return value;
}

// A seed: decimal digits, 0 to 2^64-1.
std::optional<std::uint64_t> ParseSeed(const std::string& text) {
  if (!text.empty() && text.find_first_not_of('0') == std::string::npos) return 0;
  return ParseCount(text, std::numeric_limits<std::uint64_t>::max());
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

constexpr std::uint64_t kMaxJobs = 1024;

bool ParseJobs(const std::string& text, Options& options) {
  if (options.jobs != 0) return false;
  const auto jobs = ParseCount(text, kMaxJobs);
  if (!jobs) return false;
  options.jobs = static_cast<unsigned>(*jobs);
  return true;
}

// 0 to 1 as a decimal fraction ("0.5", "1", ".75").
std::optional<double> ParseScore(const std::string& text) {
  if (text.empty() || text.size() > 16 || text.find_first_not_of("0123456789.") != std::string::npos ||
      std::count(text.begin(), text.end(), '.') > 1 || text == ".") {
    return std::nullopt;
  }
  const double value = std::stod(text);
  if (value < 0 || value > 1) return std::nullopt;
  return value;
}

// similar SOURCE... [--base FILE] [--csv FILE] [--html DIR] [--top N] [--min-score X]
ParseResult ParseSimilarArguments(const std::vector<std::string>& args) {
  ParseResult result;
  Options& options = result.options;
  options.command = Command::Similar;
  auto fail = [&result](std::string message) {
    result.error = std::move(message);
    return result;
  };
  bool optionsEnded = false;
  bool topSeen = false;
  bool minSeen = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      options.sources.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg == "--help") {
      options.command = Command::Help;
      return result;
    }
    const bool known = arg == "--base" || arg == "--csv" || arg == "--html" || arg == "--top" || arg == "--min-score";
    if (!known) return fail("unknown option " + Quoted(arg) + " for the similar command");
    if (i + 1 >= args.size()) return fail("option " + arg + " needs a value");
    const std::string& value = args[++i];
    if (arg == "--top") {
      const auto count = ParseCount(value, 1000000);
      if (topSeen || !count) return fail(topSeen ? "--top given twice" : "--top needs a number from 1 to 1000000, not " + Quoted(value));
      topSeen = true;
      options.top = static_cast<std::size_t>(*count);
    } else if (arg == "--min-score") {
      const auto score = ParseScore(value);
      if (minSeen || !score) return fail(minSeen ? "--min-score given twice" : "--min-score needs a number from 0 to 1, not " + Quoted(value));
      minSeen = true;
      options.minScore = *score;
    } else {
      std::string& target = arg == "--base" ? options.baseFile : arg == "--csv" ? options.csvFile : options.htmlFolder;
      if (!target.empty()) return fail(arg + " given twice");
      if (value.empty()) return fail(arg + " needs a file name");
      target = value;
    }
  }
  if (options.sources.empty()) return fail("no SOURCE given (.kvl files or folders)");
  return result;
}

}  // namespace

const char* UsageLine() {
  return "usage: korvel-cli asm FILE | korvel-cli run FILE [--max-steps N] [--switches HH] "
         "[--break HHHH]... [--until HHHH] [--dump HHHH:N]... [--history] [--back K] [--random-start S] | "
         "korvel-cli test SUITE.toml SOURCE... [--json FILE] [--junit FILE] [--gradescope FILE] [--csv FILE] [-j N] "
         "[--quiet] [--randomize] [--seed S] | korvel-cli similar SOURCE... [--base FILE] [--csv FILE] "
         "[--html DIR] [--top N] [--min-score X] | korvel-cli --help";
}

ParseResult ParseArguments(const std::vector<std::string>& args) {
  ParseResult result;
  Options& options = result.options;
  auto fail = [&result](std::string message) {
    result.error = std::move(message);
    return result;
  };

  if (!args.empty() && args[0] == "similar") return ParseSimilarArguments(args);
  // After "--" every argument is a file, "--help" too.
  const auto optionsEnd = std::find(args.begin(), args.end(), "--");
  if (std::find(args.begin(), optionsEnd, "--help") != optionsEnd) {
    options.command = Command::Help;
    return result;
  }
  if (args.empty()) return fail("no command given");
  if (args[0] == "asm") {
    options.command = Command::Assemble;
  } else if (args[0] == "run") {
    options.command = Command::Run;
  } else if (args[0] == "test") {
    options.command = Command::Test;
  } else {
    return fail("unknown command " + Quoted(args[0]));
  }

  std::vector<std::string> files;
  bool maxStepsSeen = false;
  bool switchesSeen = false;
  bool optionsEnded = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg.rfind("-j", 0) == 0 && arg.size() > 2 && arg[2] != '-') {
      // -jN, as make takes it
      if (options.command != Command::Test) return fail("option -j belongs to the test command");
      if (options.jobs != 0) return fail("-j given twice");
      if (!ParseJobs(arg.substr(2), options)) return fail("-j needs a number of threads from 1 to 1024, not " + Quoted(arg.substr(2)));
      continue;
    }
    if (arg == "--quiet") {
      if (options.command != Command::Test) return fail("option --quiet belongs to the test command");
      options.quiet = true;
      continue;
    }
    if (arg == "--randomize") {
      if (options.command != Command::Test) return fail("option --randomize belongs to the test command");
      options.randomize = true;
      continue;
    }
    if (arg == "--history") {
      if (options.command != Command::Run) return fail("option --history belongs to the run command");
      options.history = true;
      continue;
    }
    const bool forTest =
        arg == "--json" || arg == "--junit" || arg == "--gradescope" || arg == "--csv" || arg == "-j" || arg == "--seed";
    const bool known = arg == "--max-steps" || arg == "--switches" || arg == "--break" || arg == "--until" ||
                       arg == "--dump" || arg == "--back" || arg == "--random-start" || forTest;
    if (!known) return fail("unknown option " + Quoted(arg));
    if (forTest && options.command != Command::Test) return fail("option " + arg + " belongs to the test command");
    if (!forTest && options.command != Command::Run) return fail("option " + arg + " belongs to the run command");
    if (i + 1 >= args.size()) return fail("option " + arg + " needs a value");
    const std::string& value = args[++i];

    if (arg == "--json" || arg == "--junit" || arg == "--gradescope" || arg == "--csv") {
      std::string& target = arg == "--json"    ? options.jsonFile
                            : arg == "--junit" ? options.junitFile
                            : arg == "--csv"   ? options.csvFile
                                               : options.gradescopeFile;
      if (!target.empty()) return fail(arg + " given twice");
      if (value.empty()) return fail(arg + " needs a file name");
      target = value;
    } else if (arg == "-j") {
      if (options.jobs != 0) return fail("-j given twice");
      if (!ParseJobs(value, options)) return fail("-j needs a number of threads from 1 to 1024, not " + Quoted(value));
    } else if (arg == "--seed" || arg == "--random-start") {
      std::optional<std::uint64_t>& target = arg == "--seed" ? options.seed : options.randomStart;
      if (target) return fail(arg + " given twice");
      target = ParseSeed(value);
      if (!target) return fail(arg + " needs a decimal number from 0 to 18446744073709551615, not " + Quoted(value));
    } else if (arg == "--max-steps") {
      if (maxStepsSeen) return fail("--max-steps given twice");
      maxStepsSeen = true;
      const auto steps = ParseCount(value, std::numeric_limits<std::uint64_t>::max());
      if (!steps) return fail("--max-steps needs a decimal number of at least 1, not " + Quoted(value));
      options.maxSteps = *steps;
    } else if (arg == "--back") {
      if (options.back != 0) return fail("--back given twice");
      const auto count = ParseCount(value, std::numeric_limits<std::uint64_t>::max());
      if (!count) return fail("--back needs a decimal number of at least 1, not " + Quoted(value));
      options.back = *count;
      options.history = true;
    } else if (arg == "--switches") {
      if (switchesSeen) return fail("--switches given twice");
      switchesSeen = true;
      const auto pins = ParseHex(value, 2);
      if (!pins) return fail("--switches needs 1 or 2 hexadecimal digits, not " + Quoted(value));
      options.switches = static_cast<std::uint8_t>(*pins);
    } else if (arg == "--break" || arg == "--until") {
      const auto address = ParseHex(value, 4);
      if (!address) return fail(arg + " needs an address of 1 to 4 hexadecimal digits, not " + Quoted(value));
      const auto word = static_cast<std::uint16_t>(*address);
      if (arg == "--until") {
        if (options.until) return fail("--until given twice");
        options.until = word;
      } else if (std::find(options.breakpoints.begin(), options.breakpoints.end(), word) ==
                 options.breakpoints.end()) {
        options.breakpoints.push_back(word);
      }
    } else {  // --dump
      const auto colon = value.find(':');
      const auto address =
          colon == std::string::npos ? std::nullopt : ParseHex(value.substr(0, colon), 4);
      const auto count =
          colon == std::string::npos ? std::nullopt : ParseCount(value.substr(colon + 1), kMaxDumpCount);
      if (!address || !count) {
        return fail("--dump needs HHHH:N (a hexadecimal address, a byte count from 1 to 65536), not " +
                    Quoted(value));
      }
      options.dumps.push_back({static_cast<std::uint16_t>(*address), static_cast<std::uint32_t>(*count)});
    }
  }

  if (options.command == Command::Test) {
    if (files.empty()) return fail("no SUITE.toml given");
    if (files.size() < 2) return fail("no SOURCE given (a .kvl file or a folder)");
    options.file = files[0];
    options.sources.assign(files.begin() + 1, files.end());
    return result;
  }
  if (files.empty()) return fail("no FILE given");
  if (files.size() > 1) return fail("more than one FILE given (" + Quoted(files[0]) + ", " + Quoted(files[1]) + ")");
  options.file = files[0];
  return result;
}

}  // namespace korvel::cli
