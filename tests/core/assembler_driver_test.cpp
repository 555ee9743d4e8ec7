// What the two passes leave in the machine, the maps and the listing.
#include <gtest/gtest.h>

#include "assembler/Listing.h"
#include "assembler_helpers.h"

namespace korvel {
namespace {

using testing_asm::Assemble;
using testing_asm::Assembly;
using testing_asm::SourceLines;

// Fills RAM and ROM around the test addresses with a marker so a stray or a
// missing write shows.
void Mark(MemoryCollection& m, std::uint16_t from, int count) {
  for (int i = 0; i < count; ++i) m.WriteMemory(0xEE, static_cast<std::uint16_t>(from + i), 1, true);
}

TEST(AssemblyDriver, AnEmptySourceOnlyLacksTheStartLabel) {
  MemoryCollection m;
  m.SetRegister(0x1234, RegYG);
  Assembly a;
  Assemble(a, {}, m);
  EXPECT_TRUE(a.firstErrors.empty());
  ASSERT_EQ(a.secondErrors.size(), 1u);
  EXPECT_EQ(a.secondErrors[0].line, 0);
  EXPECT_EQ(a.secondErrors[0].message, testing_asm::W("START label undefined / BAŞLA etiketi tanımlanmamış"));
  EXPECT_EQ(m.GetRegister(RegYG), 0x7FFF);
}

// In the first source BAŞLA labels address 0 and START equals $1000, so a PS of 0x1000 shows which
// of the two was used.
TEST(AssemblyDriver, StartMayBeAnEquateAndWinsOverBasla) {
  MemoryCollection m;
  Assembly a;
  Assemble(a, SourceLines("BAŞLA\tNOP\nSTART\tEQU\t$1000\n"), m);
  ASSERT_TRUE(a.secondErrors.empty());
  EXPECT_EQ(m.GetRegister(RegPS), 0x1000);
  EXPECT_EQ(m.GetRegister(RegYG), 0x7FFF);

  // Without START the label başla counts, in lower case too. It follows a one-byte NOP, so PS
  // becomes 0x0001.
  MemoryCollection m2;
  Assembly b;
  Assemble(b, SourceLines("\tNOP\nbaşla\tNOP\n"), m2);
  ASSERT_TRUE(b.secondErrors.empty());
  EXPECT_EQ(m2.GetRegister(RegPS), 0x0001);
}

TEST(AssemblyDriver, CodeAndDataReachTheReadOnlyArea) {
  MemoryCollection m;
  Assembly a;
  Assemble(a, SourceLines("START\tNOP\n\tORG\tSALTOKU\n\tLDA\tA,TABLE\nTABLE\tDAT\t1,2,$103\n\tRMB\t2\n\tDAT\t-1\n"), m);
  ASSERT_TRUE(a.secondErrors.empty());
  // The LDA takes three bytes, so TABLE is 0xA003 and the 8-bit load keeps its low byte 03. $103
  // is likewise cut to 03. Of the three closing FF bytes, the first two are the reserved ones as a
  // new machine holds them, and only the last was written, by DAT -1.
  const std::uint8_t expected[] = {0x00, 0x00, 0x03, 0x01, 0x02, 0x03, 0xFF, 0xFF, 0xFF};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(m.ReadByte(static_cast<std::uint16_t>(0xA000 + i)), expected[i]) << i;
  // Neither data nor reserved lines enter the maps.
  EXPECT_EQ(a.lineToAddress, (LineToAddress{{0, 0x0000}, {2, 0xA000}}));
}

// The marker 0xEE must survive in addresses 0 to 9. The 7 lands at 10, so RMB moves the location
// counter without writing, and 11 shows that DAT wrote just one byte.
TEST(AssemblyDriver, ReservedBytesAreLeftAlone) {
  MemoryCollection m;
  Mark(m, 0, 16);
  Assembly a;
  Assemble(a, SourceLines("START\tRMB\t10\n\tDAT\t7\n"), m);
  ASSERT_TRUE(a.secondErrors.empty());
  for (int i = 0; i < 10; ++i) EXPECT_EQ(m.ReadByte(static_cast<std::uint16_t>(i)), 0xEE) << i;
  EXPECT_EQ(m.ReadByte(10), 7);
  EXPECT_EQ(m.ReadByte(11), 0xEE);
}

TEST(AssemblyDriver, MapsKeepTheFirstLineOfAnAddressAndIncludeEnd) {
  MemoryCollection m;
  Assembly a;
  Assemble(a, SourceLines("* maps\nSTART\tNOP\n\tORG\t0\nAGAIN\tNOP\n\tEND\n"), m);
  ASSERT_TRUE(a.secondErrors.empty());
  EXPECT_EQ(a.addressToLine, (AddressToLine{{0x0000, 1}, {0x0001, 4}}));
  EXPECT_EQ(a.lineToAddress, (LineToAddress{{1, 0x0000}, {3, 0x0000}, {4, 0x0001}}));
  EXPECT_EQ(a.listing.size(), 5u);
}

// The LDA is three bytes long and starts at 0xFFFE, so its bytes go to 0xFFFE, 0xFFFF and 0x0000.
// The NOP then follows at 0x0001.
TEST(AssemblyDriver, TheLocationCounterWrapsSilently) {
  MemoryCollection m;
  Assembly a;
  Assemble(a, SourceLines("\tORG\t$FFFE\nSTART\tLDA\tA,1\n\tNOP\n"), m);
  ASSERT_TRUE(a.secondErrors.empty());
  EXPECT_EQ(a.lineToAddress.at(2), 0x0001);
  EXPECT_EQ(m.ReadByte(0x0000), 0x01);  // the instruction's last byte wrapped too
  EXPECT_EQ(m.ReadByte(0x0001), 0xC2);
}

// Both errors come from the first pass, which reads on after a failure and so reports them
// together. Any first-pass error keeps the second pass from running.
TEST(AssemblyDriver, ABadLineDefinesNothingAndTheRestIsStillRead) {
  MemoryCollection m;
  Assembly a;
  Assemble(a, SourceLines("START\tNOP\nBAD\tLDA\tA,$G\nLATER\tNOP\n\tLDA\tA,B\n"), m);
  // ErrorLines() counts lines from 1, while the line field of an error counts from 0.
  ASSERT_EQ(a.ErrorLines(), (std::vector<std::string>{
                                "2: Unresolved hexadecimal number: $G",
                                "4: Command cannot be used with the given addressing method."}));
  EXPECT_FALSE(a.secondPassRan);
  EXPECT_TRUE(a.parser.RecordCount() == 0);
  Operand later;
  ASSERT_TRUE(a.parser.Symbols().Lookup("LATER", later, false, false));
  EXPECT_EQ(later.value, 1);  // the bad line took no room
  EXPECT_FALSE(a.parser.Symbols().Exists("BAD", true, false));
}

TEST(AssemblyDriver, ASecondPassFailureKeepsTheOldListing) {
  MemoryCollection m;
  Assembly a;
  // Filled beforehand so that a failing second pass can be seen to leave the old text in place.
  a.listing = {"old listing"};
  Assemble(a, SourceLines("START\tLDA\tA,7\n\tJMP\tNOWHERE\n\tLDA\tB,8\n"), m);
  ASSERT_EQ(a.ErrorLines(), std::vector<std::string>{"2: Unresolved symbol: NOWHERE"});
  EXPECT_EQ(a.listing, std::vector<std::string>{"old listing"});
  EXPECT_EQ(m.ReadByte(0x0002), 0x07);  // lines before and after the failure were written
  // The unresolved JMP still takes its four bytes, 3 to 6. The last LDA therefore occupies 7 to 9
  // and its operand 8 is found at 9.
  EXPECT_EQ(m.ReadByte(0x0009), 0x08);
  EXPECT_EQ(m.GetRegister(RegYG), 0x7FFF);
  EXPECT_TRUE(a.parser.RecordCount() == 0);
}

TEST(AssemblyDriver, LineNumbersBeyondSixteenBitsStayExact) {
  std::vector<std::string> lines{"START\tNOP"};
  // Index 39998 is the line before the last and is reported as 39999, above 32767, the largest
  // signed 16-bit number.
  for (int i = 1; i < 40000; ++i) lines.push_back(i == 39998 ? "\tLDA\tA,NOWHERE" : "\tNOP");
  MemoryCollection m;
  Assembly a;
  Assemble(a, lines, m);
  ASSERT_EQ(a.ErrorLines(), std::vector<std::string>{"39999: Unresolved symbol: NOWHERE"});
  // With a one-byte NOP back in this place every line takes one byte, so line number and address
  // are equal and the last line sits at 39999.
  lines[39998] = "LAST\tNOP";
  Assembly b;
  Assemble(b, lines, m);
  ASSERT_TRUE(b.secondErrors.empty());
  EXPECT_EQ(b.listing.size(), 40000u);
  EXPECT_EQ(b.lineToAddress.at(39999), 39999);
  EXPECT_EQ(b.addressToLine.at(39999), 39999);
}

// Source text may hold any byte; a message naming it carries all of it.
TEST(AssemblyDriver, MessagesKeepNulBytesOfTheOffendingText) {
  using namespace std::string_literals;
  struct Case {
    std::string line;
    std::string message;
  };
  // The s suffix keeps the full length, where a plain literal would end at the NUL. "\0" and "5"
  // are separate literals because "\05" would be read as one octal escape.
  const Case cases[] = {
      {"\tLDA\tA,\0" "5"s, "Unresolved symbol: \0" "5"s},
      {"\tLDA\tA,X\0Y"s, "Unresolved symbol: X\0Y"s},
      {"\tDAT\t1,\0" "7"s, "Unresolved symbol: \0" "7"s},
      {"\tJMP\tA\0B"s, "Unresolved symbol: A\0B"s},
  };
  for (const Case& c : cases) {
    MemoryCollection m;
    Assembly a;
    Assemble(a, {"START\tNOP", c.line}, m);
    // The cases do not say which pass finds the error, so the first pass is asked first and the
    // second only if that one had none.
    const std::vector<ParserError>& errors = a.firstErrors.empty() ? a.secondErrors : a.firstErrors;
    ASSERT_EQ(errors.size(), 1u) << c.line;
    EXPECT_EQ(errors[0].line, 1);
    // The size is printed because a NUL is easily missed in the shown text.
    EXPECT_EQ(errors[0].message, c.message) << "message of size " << errors[0].message.size();
  }
}

// The item count of DAT is a 16-bit value, as every other count and address.
TEST(AssemblyDriver, DataItemCountsAreReducedToSixteenBits) {
  struct Case {
    int items;
    bool accepted;
  };
  // 65536 and 131072 reduce to 0 and are refused like a DAT without items. 65537 reduces to 1 and
  // is accepted, and 65535 is the largest count that stays as it is.
  const Case cases[] = {{1, true}, {65535, true}, {65536, false}, {65537, true}, {131072, false}};
  for (const Case& c : cases) {
    std::string items = "7";
    // The first item is already there, so the loop starts at 1 and adds one comma per further
    // item.
    for (int i = 1; i < c.items; ++i) items += ",7";
    MemoryCollection m;
    Assembly a;
    Assemble(a, {"START\tNOP", "\tDAT\t" + items}, m);
    if (c.accepted) {
      EXPECT_TRUE(a.firstErrors.empty()) << c.items;
    } else {
      EXPECT_EQ(a.ErrorLines(), std::vector<std::string>{"2: Operand numbers less or more than expected."})
          << c.items;
    }
  }
}

// The code column keeps its two-space gap even at width 0, which is why the last expected line
// starts with two blanks. The mnemonic is followed by three blanks, and a comment adds a gap of
// two more, giving five before DONE.
TEST(ListingLineTest, ColumnsOfWidthZeroAreLeftOut) {
  Instruction r;
  r.hasNoCode = false;
  r.mnemonic = "NOP";
  r.codeText = "0000  C2";
  EXPECT_EQ(ListingLine(r, ListingWidths{8, 0, 0}), "0000  C2  NOP   ");
  r.comment = "DONE";
  EXPECT_EQ(ListingLine(r, ListingWidths{8, 0, 0}), "0000  C2  NOP     DONE");
  Instruction comment;
  comment.comment = "* X";
  EXPECT_EQ(ListingLine(comment, ListingWidths{0, 0, 0}), "  * X");
}

}  // namespace
}  // namespace korvel
