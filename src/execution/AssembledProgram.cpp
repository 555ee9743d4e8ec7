#include "execution/AssembledProgram.h"

#include <exception>

#include "assembler/Parser.h"

namespace korvel {

AssembledProgram::AssembledProgram(const std::vector<std::string>& lines)
    : AssembledProgram(std::vector<std::string_view>(lines.begin(), lines.end())) {}

AssembledProgram::AssembledProgram(const std::vector<std::string_view>& lines)
    : image_(std::make_unique<MemoryCollection>()) {
  // A new machine's RAM, vector RAM and registers are zero and its ROM $FF.
  try {
    Parser parser;
    errors_ = parser.FirstPass(lines);
    if (errors_.empty()) {
      std::vector<std::string> listing;
      AddressToLine addressToLine;
      LineToAddress lineToAddress;
      errors_ = parser.SecondPass(listing, addressToLine, lineToAddress, *image_);
    }
  } catch (const ParserError& error) {
    errors_ = {ParserError(error.message, 0)};
  } catch (const std::exception& error) {
    errors_ = {ParserError(error.what(), 0)};
  }
}

void AssembledProgram::LoadInto(MemoryCollection& machine) const { machine.CopyStateFrom(*image_); }

}  // namespace korvel
