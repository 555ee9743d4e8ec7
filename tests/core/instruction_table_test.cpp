// Walks the whole instruction table against the assembler and the machine:
// every kind is tried with every operand from a catalogue of register, flag,
// value and memory operands. Each combination the assembler accepts must start
// with an opcode of its own row and of no other row, take the length the
// assembler counted, the encoder wrote and the row allows, and run on the
// machine as an instruction of exactly that length. Every opcode and both
// length bounds of a row must be reached by some combination, so the table
// cannot promise a form the assembler never writes.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "assembler/Encoder.h"
#include "assembler/InstructionLength.h"
#include "assembler/InstructionTable.h"
#include "assembler_helpers.h"

namespace korvel {
namespace {

using testing_asm::Assemble;
using testing_asm::Assembly;

// NEXT labels the line after the instruction, so branches, jumps and calls to
// it end where a straight instruction ends.
const std::vector<std::string> kOperandCatalogue = {
    "A", "B", "C", "D", "AB", "CD", "SK", "YG", "DK",                         // registers
    "E", "Y", "N", "S", "T",                                                   // flags
    "$12", "$1234", "3", "NEXT",                                               // values
    "<NEXT>", "<CD>", "<SK+2>", "<SK+2>+1", "<SK+2>-1", "<CD+SK+2>", "<YG+2>",  // memory
};

std::vector<std::string> OperandFieldsFor(OperandCount count) {
  std::vector<std::string> fields;
  const bool one = count == OperandCount::One || count == OperandCount::OneOrTwo;
  const bool two = count == OperandCount::Two || count == OperandCount::OneOrTwo;
  if (count == OperandCount::None) fields.emplace_back();
  if (one) fields = kOperandCatalogue;
  if (two)
    for (const std::string& first : kOperandCatalogue)
      for (const std::string& second : kOperandCatalogue) fields.push_back(first + "," + second);
  return fields;
}

// Kinds that leave through the stack or the interrupt vector end elsewhere;
// the others end after their own bytes when their target is NEXT.
bool EndsAfterItself(const InstructionInfo& info, const std::string& field) {
  if (info.kind == InstructionKind::INT || info.kind == InstructionKind::RTS ||
      info.kind == InstructionKind::RTI)
    return false;
  switch (info.group) {
    case InstructionGroup::RelativeBranches:
    case InstructionGroup::AbsoluteJumps:
    case InstructionGroup::DecrementBranch: {
      const std::size_t comma = field.rfind(',');
      const std::string target = comma == std::string::npos ? field : field.substr(comma + 1);
      return target == "NEXT" || target == "<NEXT>";
    }
    default:
      return true;
  }
}

int RowsHolding(std::uint8_t opcode) {
  int rows = 0;
  for (const InstructionInfo& info : kInstructionTable) rows += info.opcodes.Contains(opcode) ? 1 : 0;
  return rows;
}

// Registers and memory that make every accepted form run: no division by
// zero, memory operands inside the read-write memory.
void PrepareMachine(MemoryCollection& machine) {
  machine.SetRegister(0, RegPS);
  machine.SetRegister(0xC0, RegDK);
  machine.SetRegister(0x7FFF, RegYG);
  machine.SetRegister(0x0040, RegSK);
  machine.SetRegister(0x0102, RegAB);
  machine.SetRegister(0x0060, RegCD);
  for (std::uint16_t address = 0x10; address < 0x100; ++address) machine.WriteMemory(0x11, address, 1, true);
}

TEST(InstructionTable, EveryRowAgreesWithAssemblerEncoderAndMachine) {
  for (const InstructionInfo& info : kInstructionTable) {
    if (info.IsDirective()) {
      EXPECT_TRUE(info.opcodes.empty()) << info.English();
      EXPECT_EQ(info.maxLength, 0) << info.English();
      continue;
    }
    std::set<std::uint8_t> opcodesSeen;
    std::set<int> lengthsSeen;
    MemoryCollection machine;
    for (const std::string& field : OperandFieldsFor(info.operands)) {
      const std::string line = std::string("  ") + info.English() + " " + field;
      Assembly a;
      PrepareMachine(machine);
      Assemble(a, {"START", line, "NEXT NOP"}, machine);
      if (!a.firstErrors.empty() || !a.secondErrors.empty()) continue;
      const Instruction record = a.parser.Record(1);
      ASSERT_EQ(record.kind, info.kind) << line;

      CodeBuffer code;
      const int length = EncodeInstruction(record, code);
      EXPECT_EQ(InstructionLength(record), length) << line;
      EXPECT_GE(length, info.minLength) << line;
      EXPECT_LE(length, info.maxLength) << line;
      EXPECT_TRUE(info.opcodes.Contains(code[0])) << line << ": opcode " << int(code[0]);
      EXPECT_EQ(RowsHolding(code[0]), 1) << line << ": opcode " << int(code[0]);
      opcodesSeen.insert(code[0]);
      lengthsSeen.insert(length);

      PrepareMachine(machine);
      try {
        machine.ExecuteInstruction();
      } catch (const MachineError& e) {
        ADD_FAILURE() << line << ": the machine refused it: " << e.what();
        continue;
      }
      if (EndsAfterItself(info, field)) {
        EXPECT_EQ(machine.GetRegister(RegPS), length) << line << ": the machine read another length";
      }
    }
    for (std::uint8_t opcode : info.opcodes)
      EXPECT_TRUE(opcodesSeen.count(opcode)) << info.English() << ": no form writes opcode " << int(opcode);
    EXPECT_TRUE(lengthsSeen.count(info.minLength)) << info.English() << ": shortest form never written";
    EXPECT_TRUE(lengthsSeen.count(info.maxLength)) << info.English() << ": longest form never written";
  }
}

// The glossary's list of mnemonics is the table's, row for row; when a row
// changes, the failure prints the lines to paste.
TEST(InstructionTable, GlossaryListsEveryMnemonic) {
  std::ifstream file(std::string(KORVEL_SOURCE_DIR) + "/docs/GLOSSARY.md");
  ASSERT_TRUE(file) << "docs/GLOSSARY.md is missing";
  std::stringstream glossary;
  glossary << file.rdbuf();
  std::string expected;
  bool allFound = true;
  for (const InstructionInfo& info : kInstructionTable) {
    std::string turkish;
    for (int i = 1; i < info.FormCount(); ++i)
      turkish += (i > 1 ? ", " : "") + Cp1254ToUtf8(info.forms[static_cast<std::size_t>(i)]);
    const std::string row =
        std::string("| ") + info.English() + " | " + turkish + " | " + info.description + " |";
    expected += row + "\n";
    allFound &= glossary.str().find(row + "\n") != std::string::npos;
  }
  EXPECT_TRUE(allFound) << "docs/GLOSSARY.md should list the mnemonics as:\n" << expected;
}

}  // namespace
}  // namespace korvel
