// The two-pass assembler.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/Assembly.h"
#include "assembler/Instruction.h"
#include "assembler/LineStore.h"
#include "assembler/Operand.h"
#include "assembler/ParserError.h"
#include "assembler/SortedMap.h"
#include "assembler/SymbolTable.h"
#include "assembler/Tokens.h"
#include "machine/MemoryCollection.h"

namespace korvel {

class Parser {
 public:
  using ParserError = korvel::ParserError;
  using Instruction = korvel::Instruction;
  using Tokens = korvel::Tokens;

  // Fills the symbol table with the 14 reserved register and flag names and
  // the predefined device and memory-area symbols. A Parser serves one
  // assembly: its table keeps the labels the first pass defined.
  Parser();

  // The one way to assemble: both passes over lines (Windows-1254), the
  // second only after an error-free first, writing the program into
  // machine. A failure of the assembler itself comes back as an error on the
  // first line, never as an exception.
  Assembly Assemble(const std::vector<std::string>& lines, MemoryCollection& machine, Assembly::Keep keep);
  Assembly Assemble(const std::vector<std::string_view>& lines, MemoryCollection& machine, Assembly::Keep keep);

  // lines: the source, one Windows-1254 string per line.
  std::vector<ParserError> FirstPass(const std::vector<std::string>& lines);
  // The same for lines held elsewhere (the command-line tool keeps the whole
  // file in one buffer).
  std::vector<ParserError> FirstPass(const std::vector<std::string_view>& lines);
  // Only after a FirstPass without errors. Writes the program into machine,
  // fills the maps and, when no error occurred, replaces listing (Windows-1254).
  std::vector<ParserError> SecondPass(std::vector<std::string>& listing, AddressToLine& addressToLine,
                                      LineToAddress& lineToAddress, MemoryCollection& machine);
  // The same without the listing lines and the address/line maps, for a
  // caller that only writes the listing out (the command-line tool): after
  // it succeeded, AppendListing writes the lines a chunk at a time, so the
  // caller never holds them all.
  std::vector<ParserError> SecondPass(MemoryCollection& machine);
  // Appends the listing lines from record first on to out, each ended by a
  // line feed, and stops after the line that makes out reach untilSize.
  // Returns the record after the last line appended. Writing a long listing
  // in chunks this way costs no call and no string per line.
  std::size_t AppendListing(std::string& out, std::size_t first, std::size_t untilSize) const;

  // Keeps at most limit errors of a pass; the rest are only counted
  // (ErrorsNotKept), so a source of bad lines costs no memory per line.
  void LimitErrors(std::size_t limit) { errorLimit_ = limit; }
  std::uint64_t ErrorsNotKept() const { return errorsNotKept_; }
  // Asked between lines (every few thousand): when it answers true the pass
  // ends at once, with no result but Cancelled().
  void SetCancelCheck(std::function<bool()> check) { cancelCheck_ = std::move(check); }
  bool Cancelled() const { return cancelled_; }

  const SymbolTable& Symbols() const { return symbols_; }
  // The records of the lines read, one per line up to the first END; none
  // after a pass that found errors.
  std::size_t RecordCount() const { return records_.Size(); }
  Instruction Record(std::size_t index) const;
  // The addresses the last second pass wrote program bytes to.
  const std::vector<isa::AddressRange>& Loaded() const { return loaded_; }

  static constexpr std::int32_t kReservedCount = 14;
  static constexpr std::uint16_t kStackTop = 0x7FFF;

 private:
  template <class Lines>
  std::vector<ParserError> ReadLines(const Lines& lines);
  template <class Lines>
  Assembly AssembleLines(const Lines& lines, MemoryCollection& machine, Assembly::Keep keep);
  std::vector<ParserError> GenerateProgram(AddressToLine* addressToLine, LineToAddress* lineToAddress,
                                           MemoryCollection& machine);

  void AddError(std::vector<ParserError>& errors, std::int32_t line, const std::string& message);
  bool CancelledAt(std::size_t line);

  SymbolTable symbols_;
  std::size_t errorLimit_ = static_cast<std::size_t>(-1);
  std::uint64_t errorsNotKept_ = 0;
  std::function<bool()> cancelCheck_;
  bool cancelled_ = false;
  LineStore records_;
  ListingWidths widths_;  // of the last second pass
  std::vector<isa::AddressRange> loaded_;  // of the last second pass
};

}  // namespace korvel
