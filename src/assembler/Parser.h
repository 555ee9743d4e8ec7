// The two-pass assembler.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "assembler/Operand.h"
#include "assembler/ParserError.h"
#include "machine/Environment.h"

namespace OrnekKVL {

using AddressToLine = std::map<std::uint16_t, std::int32_t>;
using LineToAddress = std::map<std::int32_t, std::uint16_t>;

class Parser {
 public:
  using ParserError = OrnekKVL::ParserError;

  Parser();

  // lines: the source, one Windows-1254 string per line.
  std::vector<ParserError> FirstPass(const std::vector<std::string>& lines);
  // Only after a FirstPass without errors. Writes the program into machine,
  // fills the maps and, when no error occurred, replaces listing (Windows-1254).
  std::vector<ParserError> SecondPass(std::vector<std::string>& listing, AddressToLine& addressToLine,
                                      LineToAddress& lineToAddress, MemoryCollection& machine);
};

}  // namespace OrnekKVL
