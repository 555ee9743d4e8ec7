// Both assembler passes over a generated source, in-process, for profiling
// the assembler without process start-up or file reading. The source has the
// shape bench/bench_sources.py gives to korvel-cli in compare.sh.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "assembler/Parser.h"
#include "machine/MemoryCollection.h"

namespace {

std::string Label(int block) {
  std::string digits = std::to_string(block);
  return "B" + std::string(5 - std::min<std::size_t>(5, digits.size()), '0') + digits;
}

std::string Hex2(int value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return {kDigits[(value >> 4) & 15], kDigits[value & 15]};
}

std::vector<std::string> Source(int lines) {
  std::vector<std::string> out = {"START\tNOP\tTHE PROGRAM STARTS HERE"};
  const int blocks = lines / 10 - 1;
  for (int b = 1; b <= blocks; ++b) {
    out.push_back(Label(b) + "\tLDA\tA,$" + Hex2(b % 256) + "\tBLOCK " + std::to_string(b));
    out.push_back("\tSTA\tA,<DATA+1>");
    out.push_back("\tADD\tA,<SK+3>");
    out.push_back("\tLDA\tAB," + Label(b + 1));
    out.push_back("\tCMP\tA,B");
    out.push_back("\tBNE\t" + Label(b + 1));
    out.push_back("\tJSR\t" + Label(b + 2));
    out.push_back("\tMOV\tC,A");
    out.push_back("\tINC\t<SK+1>+1");
    out.push_back("\tDBNZ\tD," + Label(b));
  }
  out.push_back(Label(blocks + 1) + "\tNOP");
  out.push_back(Label(blocks + 2) + "\tNOP");
  out.push_back("DATA\tRMB\t16");
  for (int i = 0; i < 4; ++i) out.push_back("\tNOP");
  out.push_back("\tINT");
  out.push_back("\tEND");
  return out;
}

void BM_AssembleBothPasses(benchmark::State& state) {
  const std::vector<std::string> source = Source(static_cast<int>(state.range(0)));
  korvel::MemoryCollection machine;
  for (auto _ : state) {
    korvel::Parser parser;
    std::vector<std::string> listing;
    korvel::AddressToLine addressToLine;
    korvel::LineToAddress lineToAddress;
    if (!parser.FirstPass(source).empty() ||
        !parser.SecondPass(listing, addressToLine, lineToAddress, machine).empty()) {
      state.SkipWithError("the generated source did not assemble");
      break;
    }
    benchmark::DoNotOptimize(listing.data());
  }
  state.counters["lines/s"] =
      benchmark::Counter(static_cast<double>(source.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_AssembleBothPasses)->Arg(30000)->Arg(60000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
