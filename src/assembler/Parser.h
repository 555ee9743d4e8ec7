// The two-pass assembler.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "assembler/Instruction.h"
#include "assembler/LineStore.h"
#include "assembler/Operand.h"
#include "assembler/ParserError.h"
#include "assembler/SymbolTable.h"
#include "assembler/Tokens.h"
#include "machine/Environment.h"

namespace OrnekKVL {

using AddressToLine = std::map<std::uint16_t, std::int32_t>;
using LineToAddress = std::map<std::int32_t, std::uint16_t>;

class Parser {
 public:
  using ParserError = OrnekKVL::ParserError;
  using Instruction = OrnekKVL::Instruction;
  using Tokens = OrnekKVL::Tokens;

  // Fills the symbol table with the 14 reserved register and flag names and
  // the predefined device and memory-area symbols. A Parser serves one
  // assembly: its table keeps the labels the first pass defined.
  Parser();

  // lines: the source, one Windows-1254 string per line.
  std::vector<ParserError> FirstPass(const std::vector<std::string>& lines);
  // Only after a FirstPass without errors. Writes the program into machine,
  // fills the maps and, when no error occurred, replaces listing (Windows-1254).
  std::vector<ParserError> SecondPass(std::vector<std::string>& listing, AddressToLine& addressToLine,
                                      LineToAddress& lineToAddress, MemoryCollection& machine);

  const SymbolTable& Symbols() const { return symbols_; }
  // The records of the lines read, one per line up to the first END; none
  // after a pass that found errors.
  std::size_t RecordCount() const { return records_.Size(); }
  Instruction Record(std::size_t index) const;

  static constexpr std::int32_t kReservedCount = 14;
  static constexpr std::uint16_t kStackTop = 0x7FFF;

 private:
  SymbolTable symbols_;
  LineStore records_;
};

}  // namespace OrnekKVL
