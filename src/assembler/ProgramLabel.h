// The labels a program defines, as the symbols panel and the page list them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvel {

class Parser;

struct ProgramLabel {
  std::string name;  // Windows-1254, as the assembler holds it
  std::uint16_t value = 0;
  int line = 0;  // the listing line that defines it
  bool operator==(const ProgramLabel&) const = default;
};

// The labels a successful assembly defined, in the order of their lines.
std::vector<ProgramLabel> LabelsOf(const Parser& parser);

}  // namespace korvel
