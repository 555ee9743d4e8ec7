// A program assembled once and loaded many times: every test case starts on
// a machine that holds exactly what the assembler left in a fresh one.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/ParserError.h"
#include "machine/MemoryCollection.h"

namespace korvel {

class AssembledProgram {
 public:
  // Assembles lines (Windows-1254) into a machine whose RAM, vector RAM and
  // registers start at zero, as korvel-cli run does. A failure of the
  // assembler itself comes back as an error on the first line.
  explicit AssembledProgram(const std::vector<std::string_view>& lines);
  explicit AssembledProgram(const std::vector<std::string>& lines);

  bool Assembled() const { return errors_.empty(); }
  const std::vector<ParserError>& Errors() const { return errors_; }

  // Makes machine's memory, PIA and registers those of the fresh program.
  // Only when Assembled().
  void LoadInto(MemoryCollection& machine) const;

 private:
  std::unique_ptr<MemoryCollection> image_;
  std::vector<ParserError> errors_;
};

}  // namespace korvel
