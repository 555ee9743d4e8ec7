// What one assembly produced besides the machine's bytes: its errors, and on
// request the listing, the maps between lines and addresses and the labels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assembler/ParserError.h"
#include "assembler/ProgramLabel.h"
#include "assembler/SortedMap.h"
#include "isa/MemoryMap.h"

namespace korvel {

// Code addresses to their listing lines and back; find, at, count and
// iteration in key order, as with a std::map.
using AddressToLine = SortedMap<std::uint16_t, std::int32_t>;
using LineToAddress = SortedMap<std::int32_t, std::uint16_t>;

struct Assembly {
  // What the caller keeps of a successful assembly.
  enum class Keep : std::uint8_t {
    MachineOnly,  // korvel-cli run, the grader: only the machine's bytes
    Everything,   // the windows and the page: listing, maps and labels too
  };

  std::vector<ParserError> errors;    // none: the program is in the machine
  std::vector<std::string> listing;   // Windows-1254, one per source line
  AddressToLine addressToLine;
  LineToAddress lineToAddress;
  std::vector<ProgramLabel> labels;
  // Every address the program's bytes were written to, as ascending runs
  // in the order written: what a random start state must leave alone.
  std::vector<isa::AddressRange> loaded;
  bool secondPassRan = false;  // the machine was written, whatever the errors
  std::uint64_t errorsNotKept = 0;  // errors beyond the parser's limit, counted only
  bool cancelled = false;           // the cancel check ended the assembly

  bool Assembled() const { return errors.empty() && !cancelled; }
};

}  // namespace korvel
