// korvel-cli: assemble a source file and print its listing, or assemble and
// run it and print the final machine state. Teachers' grading scripts rely on
// the output lines and the exit codes, so both stay exactly as they are.

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "Arguments.h"
#include "Report.h"
#include "SourceFile.h"
#ifndef KORVEL_CLI_WITHOUT_TEST
#include "SimilarCommand.h"
#include "TestCommand.h"
#endif
#include "assembler/Parser.h"
#include "assembler/SourceText.h"
#include "execution/RandomStart.h"
#include "execution/RunLoop.h"
#include "machine/MemoryCollection.h"

namespace {

using namespace korvel::cli;

// Exit codes.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;       // unreadable file, assembly errors, output failure
constexpr int kExitMachineError = 2;  // the program stopped on a bad instruction
constexpr int kExitSoftware = 70;     // a fault of korvel-cli itself
constexpr int kExitUsage = 64;

constexpr const char* kHelpDetails =
    "  asm FILE          print the listing of FILE, or its errors as FILE:LINE: MESSAGE\n"
    "  run FILE          assemble FILE, run it and print the final state\n"
    "  --max-steps N     stop after N instructions (decimal, default 1000000000)\n"
    "  --switches HH     DIP switches on port A's input pins (hexadecimal, default 00)\n"
    "  --break HHHH      stop when PS reaches this address (repeatable)\n"
    "  --until HHHH      run until PS reaches this address\n"
    "  --dump HHHH:N     print N bytes (1 to 65536) from this address on (repeatable)\n"
    "  --history         record what every instruction changed, as the simulator does\n"
    "  --back K          after the run, step back K instructions (records the history)\n"
    "                    and print that state: stop: back, steps: the steps left\n"
    "  --random-start S  start from the random state of seed S (decimal), as a test\n"
    "                    case with randomize does: the seed a test report names\n"
    "  test SUITE.toml SOURCE...\n"
    "                    grade .kvl files (a folder: all .kvl files in it) against a test suite\n"
    "  --json FILE       also write the results as JSON\n"
    "  --junit FILE      also write the results as JUnit XML\n"
    "  --gradescope FILE write Gradescope's results.json (one source only)\n"
    "  --csv FILE        also write a class summary, one CSV row per source\n"
    "  -j N              grade N sources at a time (default: one per core)\n"
    "  --quiet           print only the summary line\n"
    "  --randomize       start every case from random states instead of a zeroed machine\n"
    "  --seed S          draw the random states from S (decimal), so the report repeats;\n"
    "                    without it they come from the clock\n"
    "  similar SOURCE... rank pairs of submissions by the program they share, read as the\n"
    "                    assembler reads it (either language, any labels, comments and bases)\n"
    "  --base FILE       starter code handed out: what the submissions share with it counts for nothing\n"
    "  --csv FILE        write every pair with its score as CSV\n"
    "  --html DIR        write the top pairs side by side as HTML pages, with DIR/index.html\n"
    "  --top N           pairs printed and given a page (default 20)\n"
    "  --min-score X     leave out pairs scoring below X (0 to 1)\n"
    "  --                every argument after it is a file, even one starting with -\n"
    "Exit status: 0 success, 1 unreadable file or assembly errors, 2 machine error,\n"
    "64 bad arguments or --back beyond the history. test: 0 every case passed, 1 a\n"
    "case failed or a source did not assemble, 64 bad arguments or a bad suite,\n"
    "74 a report (or standard output) could not be written. similar: 0 compared, 1 a\n"
    "source could not be read (the rest are compared), 64 bad arguments, 74 a report\n"
    "could not be written.\n";

// Writes text to a stream; false when the stream refused it.
bool Write(std::FILE* stream, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

// Flushes standard output and turns a failed write (a full disk, a closed
// pipe) into a message instead of a silent success.
int FinishOutput(int code, bool written) {
  if (std::fflush(stdout) != 0 || !written || std::ferror(stdout)) {
    std::fprintf(stderr, "korvel-cli: cannot write standard output: %s\n", std::strerror(errno ? errno : EIO));
    return code == kExitOk ? kExitFailure : code;
  }
  return code;
}

// Writes the listing in UTF-8, formatted in chunks of about 64 KB. A chunk of
// plain ASCII is the same in both code pages and goes out as it is.
bool WriteListing(const korvel::Parser& parser) {
  constexpr std::size_t kChunk = 1 << 16;
  std::string buffer;
  buffer.reserve(kChunk + 1024);
  bool written = true;
  for (std::size_t next = 0; next < parser.RecordCount();) {
    buffer.clear();
    next = parser.AppendListing(buffer, next, kChunk);
    written = Write(stdout, korvel::IsAscii(buffer) ? buffer : korvel::Cp1254ToUtf8(buffer)) && written;
  }
  return written;
}

// Errors listed per source; a file of bad lines costs no memory per line.
constexpr std::size_t kErrorsListed = 100;

void PrintErrors(const std::string& file, const std::vector<korvel::ParserError>& errors, std::uint64_t more) {
  std::string text;
  for (const auto& error : errors) {
    text += file + ":" + std::to_string(static_cast<long long>(error.line) + 1) + ": " +
            korvel::Cp1254ToUtf8(error.message) + "\n";
  }
  if (more > 0) text += "korvel-cli: " + file + ": " + std::to_string(more) + " more errors not listed\n";
  Write(stderr, text);
}

// RAM, the vector RAM and the registers start at zero, whatever the memory
// units held when they were made; the ROM keeps its $FF.
void ClearMachine(korvel::MemoryCollection& machine) {
  for (std::uint32_t address = 0x0000; address < 0x8000; address += 2) {
    machine.WriteMemory(0, static_cast<std::uint16_t>(address), 2);
  }
  for (std::uint32_t address = 0xFFF8; address <= 0xFFFF; address += 2) {
    machine.WriteMemory(0, static_cast<std::uint16_t>(address), 2);
  }
  for (const korvel::RegisterId id :
       {korvel::RegAB, korvel::RegCD, korvel::RegDK, korvel::RegSK, korvel::RegYG, korvel::RegPS}) {
    machine.SetRegister(0, id);
  }
}

// --back: the state K instructions before the run stopped. The run's own
// stop (an error included) is then history, so the report says "back".
int StepBackAndReport(korvel::MemoryCollection& machine, korvel::RunResult result, const Options& options) {
  const std::uint64_t depth = machine.HistoryDepth();
  if (options.back > depth) {
    std::fprintf(stderr,
                 "korvel-cli: --back %llu asks for more than the history holds: %llu instruction%s\n",
                 static_cast<unsigned long long>(options.back), static_cast<unsigned long long>(depth),
                 depth == 1 ? "" : "s");
    return kExitUsage;
  }
  // One jump back: each step back replays from the nearest snapshot, so
  // stepping one at a time would replay K times.
  machine.StepBack(options.back);
  result.steps -= options.back;
  return FinishOutput(kExitOk, Write(stdout, FormatRunReport(machine, result, options.dumps, "back")));
}

int Execute(const Options& options) {
  if (options.command == Command::Help) {
    return FinishOutput(kExitOk, Write(stdout, std::string(UsageLine()) + "\n" + kHelpDetails));
  }
  if (options.command == Command::Test) {
#ifdef KORVEL_CLI_WITHOUT_TEST
    std::fprintf(stderr, "korvel-cli: the test command is not part of this build; use the desktop korvel-cli\n");
    return kExitUsage;
#else
    return RunTestCommand(options);
#endif
  }
  if (options.command == Command::Similar) {
#ifdef KORVEL_CLI_WITHOUT_TEST
    std::fprintf(stderr, "korvel-cli: the similar command is not part of this build; use the desktop korvel-cli\n");
    return kExitUsage;
#else
    return RunSimilarCommand(options);
#endif
  }

  const SourceFile source = ReadSourceFile(options.file);
  if (!source.error.empty()) {
    std::fprintf(stderr, "korvel-cli: %s\n", source.error.c_str());
    return kExitFailure;
  }
  for (const std::int32_t line : source.lossyLines) {
    std::fprintf(stderr, "%s:%d: warning: characters Windows-1254 cannot hold were read as '?'\n",
                 options.file.c_str(), line + 1);
  }

  korvel::MemoryCollection machine;
  korvel::Parser parser;
  parser.LimitErrors(kErrorsListed);
  std::vector<korvel::ParserError> errors = parser.FirstPass(source.lines);
  if (errors.empty()) {
    // asm only lists the program, so the machine it is written into need
    // not be cleared first; run clears it below, before the program loads.
    if (options.command == Command::Assemble) {
      errors = parser.SecondPass(machine);
      if (errors.empty()) return FinishOutput(kExitOk, WriteListing(parser));
    } else {
      ClearMachine(machine);
      errors = parser.SecondPass(machine);
      if (errors.empty() && options.randomStart)
        korvel::RandomStart::Fill(machine, *options.randomStart, parser.Loaded());
    }
  }
  if (!errors.empty()) {
    PrintErrors(options.file, errors, parser.ErrorsNotKept());
    return kExitFailure;
  }

  machine.SetPortAInput(options.switches);
  machine.RecordHistory(options.history);
  std::vector<korvel::Breakpoint> breakpoints;
  for (const std::uint16_t address : options.breakpoints) {
    breakpoints.emplace_back(korvel::Operand(address));
  }
  const korvel::Breakpoint target{korvel::Operand(options.until.value_or(0))};
  const std::atomic<bool> neverStop{false};
  const korvel::RunResult result = korvel::RunMachine(
      machine, breakpoints, options.until ? &target : nullptr, neverStop, options.maxSteps);

  if (options.back > 0) return StepBackAndReport(machine, result, options);

  const bool written = Write(stdout, FormatRunReport(machine, result, options.dumps));
  if (result.reason == korvel::StopReason::Error) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", result.errorMessage.c_str());
    return FinishOutput(kExitMachineError, written);
  }
  return FinishOutput(kExitOk, written);
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // A large source builds large vectors and many small strings. Keep freed
  // blocks in the heap for reuse rather than handing them back to the system,
  // which makes the next allocation fault its pages in all over again.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
  mallopt(M_TOP_PAD, 4 << 20);
#endif
  const std::vector<std::string> args(argv + 1, argv + argc);
  const ParseResult parsed = ParseArguments(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "korvel-cli: %s; %s\n", parsed.error.c_str(), UsageLine());
    return kExitUsage;
  }
  try {
    return Execute(parsed.options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "korvel-cli: %s: internal error: %s\n", parsed.options.file.c_str(), error.what());
  } catch (const korvel::ParserError& error) {
    std::fprintf(stderr, "korvel-cli: %s:%d: internal error: %s\n", parsed.options.file.c_str(),
                 static_cast<int>(error.line) + 1, korvel::Cp1254ToUtf8(error.message).c_str());
  }
  return kExitSoftware;
}
