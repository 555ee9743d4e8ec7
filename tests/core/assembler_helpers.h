// Small helpers shared by the assembler tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "assembler/Parser.h"
#include "assembler/SourceText.h"
#include "machine/MemoryCollection.h"

namespace korvel::testing_asm {

// Test sources are written in UTF-8 for readability; the assembler reads
// Windows-1254.
inline std::string W(std::string_view utf8) { return Utf8ToCp1254(utf8); }

inline std::vector<std::string> SourceLines(std::string_view utf8) {
  std::vector<std::string> lines;
  for (const std::string& line : SplitLines(utf8)) lines.push_back(W(line));
  return lines;
}

struct Assembly {
  Parser parser;
  std::vector<ParserError> firstErrors;
  std::vector<ParserError> secondErrors;
  std::vector<std::string> listing;
  AddressToLine addressToLine;
  LineToAddress lineToAddress;
  bool secondPassRan = false;

  // Errors of whichever pass reported them, as "LINE: MESSAGE" (1-based).
  std::vector<std::string> ErrorLines() const {
    std::vector<std::string> out;
    for (const ParserError& e : firstErrors.empty() ? secondErrors : firstErrors) {
      out.push_back(std::to_string(e.line + 1) + ": " + e.message);
    }
    return out;
  }
};

// Runs the first pass and, when it succeeds, the second, as the Run command
// does.
inline void Assemble(Assembly& a, const std::vector<std::string>& lines, MemoryCollection& machine) {
  a.firstErrors = a.parser.FirstPass(lines);
  if (!a.firstErrors.empty()) return;
  a.secondPassRan = true;
  a.secondErrors = a.parser.SecondPass(a.listing, a.addressToLine, a.lineToAddress, machine);
}

}  // namespace korvel::testing_asm
