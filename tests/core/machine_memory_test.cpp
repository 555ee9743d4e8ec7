// The address map, unit borders, loading versus ordinary writes, the register
// file and the stack.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "machine/MemoryCollection.h"

namespace korvel {
namespace {

// Checks a MemoryCollection purely through its public calls, with a fresh machine in each test so
// that no bytes or registers carry over. The two tables, for reads and for writes, go through the
// address map one access at a time and compare what comes back, mostly at places where RAM, ROM,
// the PIA or unassigned space meet. The remaining tests cover the register pairs, the forced
// status bits, and the stack with the view position that follows it.
struct ByteAt {
  std::uint16_t address;
  std::uint8_t value;
};

// Loads marker bytes next to every unit border so a read that wrongly
// reaches into a neighbour shows up.
void LoadBorderMarkers(MemoryCollection& m) {
  // These must be loading writes, because $A000 and $DFFF lie in ROM, which drops ordinary ones.
  // No marker is $00 or $FF, the values that cleared RAM and unassigned addresses give, so a
  // marker in a result cannot be mistaken for background.
  for (ByteAt b : std::vector<ByteAt>{{0x0000, 0xCD},
                                      {0x7FFF, 0xAB},
                                      {0xA000, 0x12},
                                      {0xDFFF, 0x9E},
                                      {0xFFF8, 0x34},
                                      {0xFFFF, 0xEF},
                                      {0x1234, 0x56},
                                      {0x1235, 0x78}})
    m.WriteMemory(b.value, b.address, 1, true);
}

struct ReadCase {
  std::uint16_t address;
  int count;
  std::uint16_t expected;
};

class TwoByteReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TwoByteReads, FollowTheUnitThatAnswersEachByte) {
  MemoryCollection m;
  LoadBorderMarkers(m);
  const ReadCase c = GetParam();
  // Starting from zero makes the high byte of a one-byte read predictable: such a read leaves it
  // alone, hence $00FF for a single unassigned byte.
  std::uint16_t value = 0;
  m.ReadMemory(value, c.address, c.count);
  EXPECT_EQ(value, c.expected) << std::hex << "address " << c.address;
}

// An unassigned first address answers for the whole word: $9FFF gives $FFFF, not $FF12, although
// ROM at $A000 holds the marker $12. When the first byte lies in RAM or ROM, the second comes from
// whatever owns the next address, so $7FFF gives $AB and then $FF, and $FFFF gives $EF and then
// $CD from $0000.
INSTANTIATE_TEST_SUITE_P(
    MemoryMap, TwoByteReads,
    ::testing::Values(ReadCase{0x1234, 2, 0x5678},   // big-endian inside RAM
                      ReadCase{0x7FFF, 2, 0xABFF},   // low byte from unassigned $8000
                      ReadCase{0xFFFF, 2, 0xEFCD},   // wraps to $0000
                      ReadCase{0x807F, 2, 0xFFFF},   // unassigned answers both: PIA not consulted
                      ReadCase{0x9FFF, 2, 0xFFFF},   // ROM at $A000 not consulted
                      ReadCase{0xFFF7, 2, 0xFFFF},   // vector RAM at $FFF8 not consulted
                      ReadCase{0xDFFF, 2, 0x9EFF},   // ROM end, then unassigned $E000
                      ReadCase{0x8085, 2, 0x00FF},   // PIA control register, then $8086
                      ReadCase{0x8086, 1, 0x00FF},   // serial-device symbols: nothing there
                      ReadCase{0x9FFF, 1, 0x00FF},
                      ReadCase{0x5000, 2, 0x0000},   // RAM starts cleared
                      ReadCase{0xFFFA, 2, 0x0000},   // so does vector RAM
                      ReadCase{0xC000, 2, 0xFFFF},   // ROM starts all $FF
                      ReadCase{0x8080, 1, 0x0000}));  // PIA starts cleared

TEST(MemoryRead, OneByteReadReplacesOnlyTheLowByte) {
  MemoryCollection m;
  m.WriteMemory(0x42, 0x0010, 1);
  std::uint16_t value = 0xAB00;
  m.ReadMemory(value, 0x0010, 1);
  EXPECT_EQ(value, 0xAB42);
  value = 0xAB00;
  m.ReadMemory(value, 0x9000, 1);  // unassigned ORs $FF into the low lane only
  EXPECT_EQ(value, 0xABFF);
}

TEST(MemoryRead, CountsAboveTwoAreTreatedAsTwo) {
  MemoryCollection m;
  // The word must land as $BE at $0100 and $EF at $0101; the zero at $0102 shows that the count of
  // 5 stored nothing further.
  m.WriteMemory(0xBEEF, 0x0100, 5);
  EXPECT_EQ(m.ReadWord(0x0100), 0xBEEF);
  EXPECT_EQ(m.ReadByte(0x0102), 0x00);
  std::uint16_t value = 0;
  m.ReadMemory(value, 0x0100, 7);
  EXPECT_EQ(value, 0xBEEF);
}

struct WriteCase {
  const char* what;
  std::uint16_t address;
  int count;
  // Passed on as the last argument of WriteMemory; ROM stores only when it is true, unassigned
  // space in neither case.
  bool loading;
  std::vector<ByteAt> after;  // bytes read back with ReadByte
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WriteCase; without it a case would be printed as raw bytes.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.what; }

class Writes : public ::testing::TestWithParam<WriteCase> {};

TEST_P(Writes, StoreOnlyWhereTheUnitAccepts) {
  MemoryCollection m;
  const WriteCase& c = GetParam();
  // In either width $12 belongs at the address itself; $34 belongs at the next one and exists only
  // for words.
  m.WriteMemory(c.count == 1 ? 0x12 : 0x1234, c.address, c.count, c.loading);
  for (ByteAt b : c.after)
    EXPECT_EQ(m.ReadByte(b.address), b.value) << c.what << std::hex << " at " << b.address;
}

// As with reads, an unassigned first address takes the whole word, so even a loading write at
// $9FFF leaves $A000 at $FF. At $DFFF the word is split instead: ROM keeps $12 and $34 is lost at
// $E000.
INSTANTIATE_TEST_SUITE_P(
    MemoryMap, Writes,
    ::testing::Values(
        WriteCase{"ordinary write into ROM is lost", 0xA000, 1, false, {{0xA000, 0xFF}}},
        WriteCase{"loading write into ROM stores", 0xA000, 1, true, {{0xA000, 0x12}}},
        WriteCase{"ordinary word at $9FFF stores nothing", 0x9FFF, 2, false, {{0xA000, 0xFF}}},
        WriteCase{"loading word at $9FFF stores nothing", 0x9FFF, 2, true, {{0xA000, 0xFF}}},
        WriteCase{"loading word at $DFFF keeps the high byte",
                  0xDFFF, 2, true, {{0xDFFF, 0x12}, {0xE000, 0xFF}}},
        WriteCase{"ordinary word at $DFFE is lost", 0xDFFE, 2, false, {{0xDFFE, 0xFF}, {0xDFFF, 0xFF}}},
        WriteCase{"word at $7FFF loses its low byte", 0x7FFF, 2, false, {{0x7FFF, 0x12}, {0x8000, 0xFF}}},
        WriteCase{"word at $FFFF wraps to $0000", 0xFFFF, 2, false, {{0xFFFF, 0x12}, {0x0000, 0x34}}},
        WriteCase{"word in RAM is big-endian", 0x0200, 2, false, {{0x0200, 0x12}, {0x0201, 0x34}}},
        WriteCase{"unassigned ignores writes", 0x8086, 1, true, {{0x8086, 0xFF}}}));

TEST(Registers, PairsShareTheBytesOfTheirHalves) {
  MemoryCollection m;
  m.SetRegister(0x1234, RegAB);
  EXPECT_EQ(m.GetRegister(RegA), 0x12);
  EXPECT_EQ(m.GetRegister(RegB), 0x34);
  // Only the low half of the pair may change, so $1234 becomes $1256.
  m.SetRegister(0x56, RegB);
  EXPECT_EQ(m.GetRegister(RegAB), 0x1256);
  m.SetRegister(0xABCD, RegCD);
  EXPECT_EQ(m.GetRegister(RegC), 0xAB);
  EXPECT_EQ(m.GetRegister(RegD), 0xCD);
  m.SetRegister(0xFF77, RegD);  // an 8-bit register takes the low byte
  EXPECT_EQ(m.GetRegister(RegCD), 0xAB77);
  EXPECT_EQ(m.GetRegister(RegAB), 0x1256);  // untouched by CD

  std::uint16_t value = 0xAB00;
  m.GetRegister(value, RegB);  // keeps the high byte the value had
  EXPECT_EQ(value, 0xAB56);
}

TEST(Registers, StartAtZeroExceptTheFixedStatusBits) {
  MemoryCollection m;
  for (RegisterId id : {RegA, RegB, RegC, RegD, RegSK, RegYG, RegPS})
    EXPECT_EQ(m.GetRegister(id), 0) << int(id);
  EXPECT_EQ(m.GetRegister(RegDK), 0xC0);
}

TEST(Registers, StatusBitsSevenAndSixAlwaysReadOne) {
  MemoryCollection m;
  m.SetRegister(0x00, RegDK);
  EXPECT_EQ(m.GetRegister(RegDK), 0xC0);
  EXPECT_EQ(m.GetFlag(6), 1);
  EXPECT_EQ(m.GetFlag(7), 1);
  EXPECT_FALSE(m.SetFlag(7, false));  // returns what it was given ...
  EXPECT_EQ(m.GetFlag(7), 1);         // ... but bit 7 stays forced
  EXPECT_TRUE(m.SetFlag(FlagS, true));
  EXPECT_EQ(m.GetRegister(RegDK), 0xC8);
  m.SetFlag(FlagK, true);
  m.SetFlag(FlagS, false);
  // SetFlag takes a bit number. From $C8, setting bit 5 gives $E8 and clearing bit 3 leaves $E0.
  EXPECT_EQ(m.GetRegister(RegDK), 0xE0);
  EXPECT_EQ(m.GetFlag(FlagK), 1);
  EXPECT_EQ(m.GetFlag(FlagS), 0);
}

// YG names the next free byte. A two-byte push puts $34 at YG and $12 just below it, which leaves
// the word big-endian in memory, and lowers YG by two; the pull has to undo exactly that.
TEST(Stack, PushStoresHighByteFirstBelowAndAtYG) {
  MemoryCollection m;
  m.SetRegister(0x7FFF, RegYG);
  m.Push(0x1234, 2);
  EXPECT_EQ(m.ReadByte(0x7FFE), 0x12);
  EXPECT_EQ(m.ReadByte(0x7FFF), 0x34);
  EXPECT_EQ(m.GetRegister(RegYG), 0x7FFD);
  std::uint16_t value = 0;
  m.Pull(value, 2);
  EXPECT_EQ(value, 0x1234);
  EXPECT_EQ(m.GetRegister(RegYG), 0x7FFF);
}

TEST(Stack, WrapsAtTheBottomOfTheAddressSpace) {
  MemoryCollection m;
  m.SetRegister(0x0000, RegYG);
  m.Push(0xA5, 1);
  EXPECT_EQ(m.ReadByte(0x0000), 0xA5);
  // The byte is stored before YG moves down, so it lands at $0000 and YG wraps to $FFFF. The pull
  // must wrap back up to find it.
  EXPECT_EQ(m.GetRegister(RegYG), 0xFFFF);
  std::uint16_t value = 0;
  m.Pull(value, 1);
  EXPECT_EQ(value, 0xA5);
  EXPECT_EQ(m.GetRegister(RegYG), 0x0000);
}

TEST(Stack, ViewPositionFollowsYGAndPushesAreNotNoted) {
  MemoryCollection m;
  int changes = 0;
  m.stackView.onChange = [&] { ++changes; };
  m.SetRegister(0x7FFF, RegYG);
  // The position is $10000 minus YG, kept to 16 bits: $7FFF gives $8001, $7FFE gives $8002, and
  // zero wraps to zero.
  EXPECT_EQ(m.stackView.Get(), 0x8001);
  m.Push(0x12, 1);
  EXPECT_EQ(m.stackView.Get(), 0x8002);
  std::uint16_t value = 0;
  m.Pull(value, 1);
  EXPECT_EQ(m.stackView.Get(), 0x8001);
  m.SetRegister(0x0000, RegYG);
  EXPECT_EQ(m.stackView.Get(), 0x0000);
  // One call for each move of YG: two SetRegister calls, one push and one pull.
  EXPECT_EQ(changes, 4);
  EXPECT_FALSE(m.stackViewChanged.load());
  EXPECT_FALSE(m.memoryViewChanged.load());
}

}  // namespace
}  // namespace korvel
