#include "execution/AssembledProgram.h"

#include "assembler/Parser.h"
#include "execution/RandomStart.h"

namespace korvel {

namespace {

template <class Lines>
Assembly AssembleWithin(const Lines& lines, MemoryCollection& machine, Assembly::Keep keep,
                        const AssemblyLimits& limits) {
  Parser parser;
  parser.LimitErrors(limits.errorLimit);
  if (limits.cancel) parser.SetCancelCheck(limits.cancel);
  return parser.Assemble(lines, machine, keep);
}

}  // namespace

AssembledProgram::AssembledProgram(const std::vector<std::string>& lines, Assembly::Keep keep,
                                   const AssemblyLimits& limits)
    : image_(std::make_unique<MemoryCollection>()) {
  // A new machine's RAM, vector RAM and registers are zero and its ROM $FF.
  assembly_ = AssembleWithin(lines, *image_, keep, limits);
}

AssembledProgram::AssembledProgram(const std::vector<std::string_view>& lines, Assembly::Keep keep,
                                   const AssemblyLimits& limits)
    : image_(std::make_unique<MemoryCollection>()) {
  assembly_ = AssembleWithin(lines, *image_, keep, limits);
}

void AssembledProgram::LoadInto(MemoryCollection& machine) const { machine.CopyStateFrom(*image_); }

}  // namespace korvel

namespace korvel {

void AssembledProgram::LoadInto(MemoryCollection& machine, std::uint64_t randomSeed) const {
  machine.CopyStateFrom(*image_);
  RandomStart::Fill(machine, randomSeed, assembly_.loaded);
  // The fill is no instruction: step back must not undo it.
  machine.ClearHistory();
}

}  // namespace korvel
