// A program assembled once and loaded many times: every test case starts on
// a machine that holds exactly what the assembler left in a fresh one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/Assembly.h"
#include "machine/MemoryCollection.h"

namespace korvel {

// Bounds on one assembly: the errors kept (the rest are counted) and a check
// that ends it early (a CPU budget that ran out, a stop request).
struct AssemblyLimits {
  std::size_t errorLimit = static_cast<std::size_t>(-1);
  std::function<bool()> cancel;
};

class AssembledProgram {
 public:
  // Assembles lines (Windows-1254) into a machine whose RAM, vector RAM and
  // registers start at zero, as korvel-cli run does. A failure of the
  // assembler itself comes back as an error on the first line.
  // keep: Everything also keeps the listing, the maps and the labels.
  explicit AssembledProgram(const std::vector<std::string_view>& lines,
                            Assembly::Keep keep = Assembly::Keep::MachineOnly, const AssemblyLimits& limits = {});
  explicit AssembledProgram(const std::vector<std::string>& lines, Assembly::Keep keep = Assembly::Keep::MachineOnly,
                            const AssemblyLimits& limits = {});

  bool Assembled() const { return assembly_.Assembled(); }
  const std::vector<ParserError>& Errors() const { return assembly_.errors; }
  std::uint64_t ErrorsNotKept() const { return assembly_.errorsNotKept; }
  bool Cancelled() const { return assembly_.cancelled; }
  const Assembly& Result() const { return assembly_; }

  // Makes machine's memory, PIA and registers those of the fresh program.
  // Only when Assembled().
  void LoadInto(MemoryCollection& machine) const;
  // The same, then everything but the program's bytes from a random start
  // state (RandomStart::Fill).
  void LoadInto(MemoryCollection& machine, std::uint64_t randomSeed) const;

 private:
  std::unique_ptr<MemoryCollection> image_;
  Assembly assembly_;
};

}  // namespace korvel
