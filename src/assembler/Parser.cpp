/*
 * Turns source lines into a program image in two passes. The first pass splits each line, defines
 * its label at a running location counter and stores one record per line; an operand that needs a
 * later symbol stays unresolved. The second reloads the records, resolves those operands against
 * the finished symbol table and writes code and data into the machine. Both work on the same
 * symbols and records, so the second pass needs an error-free first pass on the same Parser.
 * Errors or a cancellation in either pass empty the records.
 */
#include "assembler/Parser.h"

#include <algorithm>
#include <exception>

#include "assembler/EvaluationError.h"
#include "assembler/InstructionLength.h"
#include "assembler/InstructionTable.h"
#include "assembler/Listing.h"
#include "assembler/Messages.h"
#include "assembler/Mnemonics.h"
#include "assembler/OperandChecks.h"
#include "assembler/OperandSyntax.h"
#include "assembler/ProgramLabel.h"
#include "assembler/SourceLine.h"

namespace korvel {

namespace {

using K = InstructionKind;

// An EQU label takes the value of its operand, any other label the address of its line. The table
// already holds the register names and predefined symbols, so a label that repeats one of those is
// refused like a second definition.
void DefineLabel(const Instruction& r, SymbolTable& symbols, bool reportDuplicates) {
  const Operand& value = r.kind == K::EQU ? r.operand1 : r.address;
  if (!symbols.Insert(r.label, value) && reportDuplicates) {
    throw ParserError(std::string(msg::kDuplicateLabel).append(r.label));
  }
}

// Sums are cut to 16 bits, so the counter wraps: three bytes reserved at $FFFE put the next line
// at $0001.
Operand NextLocation(const Instruction& r) {
  switch (r.kind) {
    case K::ORG:
      return r.operand1;
    case K::RMB:
    case K::DAT:
      return Operand(static_cast<std::uint16_t>(r.address.value + r.operand1.value));
    default:
      return Operand(static_cast<std::uint16_t>(r.address.value + InstructionLength(r)));
  }
}

// An operand settled in the first pass is left alone. One with a pending step is made of two
// texts, evaluated separately and joined into one word; the rest are evaluated from their own
// text.
void ResolveOne(Operand& op, DeferredStep& step, const SymbolTable& symbols) {
  if (op.resolved) return;
  if (!step.pending) {
    op.Evaluate(symbols);
    return;
  }
  Operand n;
  n.text = step.n;
  n.resolved = false;
  n.Evaluate(symbols);
  Operand m;
  m.text = step.m;
  m.resolved = false;
  m.Evaluate(symbols);
  // n gives the high byte and m the low byte, each cut to 8 bits first: $12 and $34 make $1234,
  // and $1FF as n counts as $FF.
  op.value = static_cast<std::uint16_t>((n.value & 0xFF) * 256 + (m.value & 0xFF));
  op.resolved = true;
  step.pending = false;
}

// All labels are known by now, so a value that still cannot be evaluated is a final error of the
// line. The first failing operand ends the work, so a line reports one error here.
void ResolveOperands(Instruction& r, const SymbolTable& symbols) {
  try {
    if (r.hasOperand1) ResolveOne(r.operand1, r.step1, symbols);
    if (r.hasOperand2) ResolveOne(r.operand2, r.step2, symbols);
  } catch (const EvaluationError& e) {
    throw ParserError(e.message());
  }
}

// Data bytes are part of the program image: they take the loading write like
// instruction bytes, so a table placed in the read-only area is really there.
// Returns the number of bytes written.
std::uint16_t EmitData(Instruction& r, const SymbolTable& symbols, MemoryCollection& machine) {
  const Tokens items(r.operandText, 0, ",", 1);
  std::string text;
  std::uint16_t at = r.address.value;
  for (std::int32_t i = 0; i < items.Count(); ++i) {
    const std::string& item = items.Item(i);
    // The items are joined again with single commas, their own spaces kept; the caller stores this
    // text back into the record for the listing.
    text += item;
    if (i + 1 < items.Count()) text += ',';
    std::uint16_t value;
    try {
      // Evaluated only in this pass, so an item may name a label defined further down.
      value = Operand(RemoveSpaces(item), symbols, true).value;
    } catch (const EvaluationError& e) {
      throw ParserError(e.message());
    }
    // Only the low byte is stored: an item of $1FF writes $FF.
    machine.WriteMemory(value & 0xFF, at, 1, true);
    at = static_cast<std::uint16_t>(at + 1);
  }
  r.operandText = std::move(text);
  return static_cast<std::uint16_t>(items.Count());
}

// Adds count bytes from first on to the loaded runs; consecutive writes
// extend the last run, and a write past $FFFF starts a new one at $0000.
void NoteLoaded(std::vector<isa::AddressRange>& loaded, std::uint16_t first, int count) {
  // Three bytes from $FFFE give the runs $FFFE-$FFFF and $0000-$0000. A count of 0 adds nothing.
  for (int i = 0; i < count; ++i) {
    const auto address = static_cast<std::uint16_t>(first + i);
    if (!loaded.empty() && loaded.back().last != 0xFFFF && loaded.back().last + 1 == address)
      loaded.back().last = address;
    else
      loaded.push_back({address, address});
  }
}

// Runs the steps of the first pass that follow the line's classification.
void ReadStatement(Instruction& r, const StatementViews& fields, SymbolTable& symbols) {
  if (fields.hasLabel) {
    r.label = fields.label;
    if (!IsValidLabel(r.label)) throw ParserError(msg::kBadLabel);
  }
  if (fields.hasMnemonic) LookUpMnemonic(r, fields.mnemonic);
  if (fields.hasOperandField) SplitOperandField(r, fields.operandField, symbols);
  if (!HasValidOperandCount(r)) throw ParserError(msg::kOperandCount);
  if (!CheckOperands(r)) throw ParserError(msg::kBadCombination);
  // Defined last, because an EQU needs its parsed operand and a line rejected by the checks above
  // must leave no label behind.
  if (fields.hasLabel) DefineLabel(r, symbols, true);
}

}  // namespace

void Parser::AddError(std::vector<ParserError>& errors, std::int32_t line, const std::string& message) {
  if (errors.size() < errorLimit_)
    errors.emplace_back(message, line);
  else
    ++errorsNotKept_;
}

bool Parser::CancelledAt(std::size_t line) {
  if (line % 4096 == 0 && cancelCheck_ && cancelCheck_()) cancelled_ = true;
  return cancelled_;
}

Parser::Parser() : symbols_(kReservedCount) {
  for (const char* name : kRegisterNames) symbols_.Insert(name, Operand());
  for (const PredefinedSymbol& symbol : kPredefinedSymbols) symbols_.Insert(symbol.name, Operand(symbol.value));
}

Parser::Instruction Parser::Record(std::size_t index) const {
  Instruction record;
  records_.Load(index, record);
  return record;
}

std::vector<ParserError> Parser::FirstPass(const std::vector<std::string>& lines) {
  return ReadLines(lines);
}

std::vector<ParserError> Parser::FirstPass(const std::vector<std::string_view>& lines) {
  return ReadLines(lines);
}

// A line with an error adds no record and does not move the location counter, but reading goes on
// so that one pass collects the errors of later lines too.
template <class Lines>
std::vector<ParserError> Parser::ReadLines(const Lines& lines) {
  std::vector<ParserError> errors;
  errorsNotKept_ = 0;
  Operand locationCounter;
  std::size_t textBytes = 0;
  for (const auto& line : lines) textBytes += line.size();
  records_.Reserve(lines.size(), textBytes);
  std::string line;  // reused: its capacity carries over from line to line
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (CancelledAt(i)) break;
    const auto lineIndex = static_cast<std::int32_t>(i);
    Instruction r;
    r.lineIndex = lineIndex;
    NormaliseLineInto(line, lines[i]);
    try {
      const StatementViews fields = SplitStatementViews(line);
      if (fields.isCommentLine) {
        if (!line.empty() && line.front() != '*') {
          r.address = locationCounter;  // blanks only: still a statement line
        }
        r.comment = line;
        records_.Add(r);
        continue;
      }
      r.hasNoCode = false;
      // Set before ReadStatement, which may define the line's label from this address.
      r.address = locationCounter;
      ReadStatement(r, fields, symbols_);
      records_.Add(r);
      // The counter moves after the line is stored, so an ORG counts from the next line: met at
      // $0100 with operand $2000, it keeps $0100 itself and the following line gets $2000.
      locationCounter = NextLocation(r);
      // The END line is the last record; the lines after it are not even checked.
      if (IsEnd(r.kind)) break;
    } catch (const ParserError& e) {
      AddError(errors, lineIndex, e.message);
    } catch (const EvaluationError& e) {
      // Operand parsing keeps such failures for the second pass; should one
      // escape, it is still an error of this line and never a crash.
      AddError(errors, lineIndex, e.message());
    }
  }
  // Without errors, record index and source line index are equal, which the second pass relies on
  // for its maps and error lines. After an error they may differ, so the records are dropped.
  if (!errors.empty() || cancelled_) records_.Clear();
  return errors;
}

Assembly Parser::Assemble(const std::vector<std::string>& lines, MemoryCollection& machine, Assembly::Keep keep) {
  return AssembleLines(lines, machine, keep);
}

Assembly Parser::Assemble(const std::vector<std::string_view>& lines, MemoryCollection& machine,
                          Assembly::Keep keep) {
  return AssembleLines(lines, machine, keep);
}

template <class Lines>
Assembly Parser::AssembleLines(const Lines& lines, MemoryCollection& machine, Assembly::Keep keep) {
  Assembly result;
  try {
    result.errors = FirstPass(lines);
    result.errorsNotKept = errorsNotKept_;
    if (!result.errors.empty() || cancelled_) {
      result.cancelled = cancelled_;
      return result;
    }
    result.secondPassRan = true;
    if (keep == Assembly::Keep::Everything) {
      result.errors = SecondPass(result.listing, result.addressToLine, result.lineToAddress, machine);
      if (result.errors.empty() && !cancelled_) result.labels = LabelsOf(*this);
    } else {
      result.errors = SecondPass(machine);
    }
    result.errorsNotKept = errorsNotKept_;
    result.cancelled = cancelled_;
    result.loaded = loaded_;
  } catch (const ParserError& error) {
    // ParserError needs its own handler because it does not derive from std::exception.
    result.errors = {ParserError(error.message, 0)};
  } catch (const std::exception& error) {
    result.errors = {ParserError(error.what(), 0)};
  }
  // A result with errors carries no partial listing, maps, labels or loaded runs.
  if (!result.errors.empty()) {
    result.listing.clear();
    result.addressToLine = {};
    result.lineToAddress = {};
    result.labels.clear();
    result.loaded.clear();
  }
  return result;
}

std::vector<ParserError> Parser::SecondPass(std::vector<std::string>& listing, AddressToLine& addressToLine,
                                            LineToAddress& lineToAddress, MemoryCollection& machine) {
  std::vector<ParserError> errors = GenerateProgram(&addressToLine, &lineToAddress, machine);
  // The column widths are known only after every record has been generated, so the lines are
  // formatted in a second loop. They are built aside, and the caller's listing is replaced only on
  // success.
  if (errors.empty()) {
    std::vector<std::string> lines;
    lines.reserve(records_.Size());
    std::string codeText;
    for (std::size_t i = 0; i < records_.Size(); ++i) {
      lines.push_back(ListingLine(records_.Listing(i, codeText), widths_));
    }
    listing = std::move(lines);
  }
  return errors;
}

// If out already holds untilSize characters, nothing is appended and first comes back, so a caller
// looping over chunks has to empty out or raise untilSize each time.
std::size_t Parser::AppendListing(std::string& out, std::size_t first, std::size_t untilSize) const {
  // out grows in large steps and the lines are written straight into it.
  std::string codeText;
  std::size_t used = out.size();
  std::size_t i = first;
  while (i < records_.Size() && used < untilSize) {
    const ListingText line = records_.Listing(i, codeText);
    const std::size_t size = ListingLineSize(line, widths_) + 1;
    // The size covers this line, the chunk plus 4096 spare for the line that overruns it, or a
    // doubling, whichever is largest. Beyond used, out holds only filler, which the last resize
    // cuts off.
    if (out.size() < used + size) out.resize(std::max({used + size, untilSize + 4096, 2 * out.size()}));
    *WriteListingLine(out.data() + used, line, widths_) = '\n';
    used += size;
    ++i;
  }
  out.resize(used);
  return i;
}

std::vector<ParserError> Parser::SecondPass(MemoryCollection& machine) {
  return GenerateProgram(nullptr, nullptr, machine);
}

std::vector<ParserError> Parser::GenerateProgram(AddressToLine* addressToLine, LineToAddress* lineToAddress,
                                                 MemoryCollection& machine) {
  // The maps are filled only when both are given.
  const bool maps = addressToLine != nullptr && lineToAddress != nullptr;
  if (maps) {
    addressToLine->clear();
    lineToAddress->clear();
    addressToLine->Reserve(records_.Size());
    lineToAddress->Reserve(records_.Size());
  }
  std::vector<ParserError> errors;
  errorsNotKept_ = 0;
  loaded_.clear();
  ListingWidths widths;
  Instruction r;  // reused: its strings keep their capacity from line to line
  for (std::size_t i = 0; i < records_.Size(); ++i) {
    if (CancelledAt(i)) break;
    const auto index = static_cast<std::int32_t>(i);
    records_.LoadForCode(i, r);
    try {
      if (IsDataList(r.kind)) {
        NoteLoaded(loaded_, r.address.value, EmitData(r, symbols_, machine));
        records_.SetOperandText(i, r.operandText);
      } else {
        ResolveOperands(r, symbols_);
      }
      GeneratedCode code;
      const bool coded = GenerateCode(r, machine, &code);
      if (coded) NoteLoaded(loaded_, r.address.value, code.length);
      if (coded && maps) {
        // An address already present keeps its earlier line (Finish).
        addressToLine->Append(r.address.value, index);
        lineToAddress->Append(index, r.address.value);
      }
      std::int32_t labelWidth = 0;
      std::int32_t operandWidth = 0;
      records_.TextWidths(i, labelWidth, operandWidth);
      RaiseWidths(widths, CodeTextWidth(code.length), labelWidth, operandWidth);
      records_.SetCode(i, code.bytes.data(), code.length);
    } catch (const ParserError& e) {
      AddError(errors, index, e.message);
    } catch (const EvaluationError& e) {
      AddError(errors, index, e.message());
    }
  }
  if (maps) {
    // Sorts the appended pairs, which lookups by binary search depend on.
    addressToLine->Finish();
    lineToAddress->Finish();
  }
  widths_ = widths;

  Operand start;
  // START wins when both names are defined. Any symbol of that name will do, an EQU as well as a
  // code label. Having neither is an error put on the first line.
  if (symbols_.Lookup("START", start, false, false) ||
      symbols_.Lookup("BA\xDE" "LA", start, false, false)) {
    machine.SetRegister(start.value, RegPS);
  } else {
    AddError(errors, 0, msg::kNoStartLabel);
  }
  machine.SetRegister(kStackTop, RegYG);

  // After success the records stay, since AppendListing and Record read them.
  if (!errors.empty() || cancelled_) records_.Clear();
  return errors;
}

}  // namespace korvel
