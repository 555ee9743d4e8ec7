// The register, status, memory and stack grids: how values are shown and
// read back, keystroke-by-keystroke editing with its follow-ups, restoring a
// cell when it is left, wrap-around scrolling and the port cells.

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <memory>

#include "tst_simulator_support.h"
#include "ui/CellText.h"
#include "ui/Language.h"
#include "ui/PiaPanel.h"

using simtest::Access;
using simtest::Look;
using simtest::Shown;
using simtest::TypeInto;

// The leave-key table below has a column of type Qt::Key. QtTest keeps table values by metatype,
// so the type has to be made known to it at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Qt::Key)

namespace {

const std::vector<std::string> kProgram = simtest::Source({
    "START\tNOP",  // 0: $0000
    "\tNOP",       // 1: $0001
    "\tNOP",       // 2: $0002
    "\tEND",       // 3
});

// These column numbers hold for both the memory grid and the stack grid, which share one layout.
// The register and flag grids have a single row with one column per register or flag, and the
// tests address those by plain numbers.
constexpr int kColumnAddress = 0;
constexpr int kColumnContent = 1;
constexpr int kColumnAscii = 2;

}  // namespace

// QtTest runs a slot once for each row of the table made by the slot of the same name ending in
// _data, with init() before and cleanup() after each row. The typing tests follow one pattern:
// seed the machine, type through the real cell editor, compare machine and cells while the editor
// is open, then leave the cell and compare the text again.
class TestSimulatorGrids : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void hexPrefix_data();
  void hexPrefix();
  void binary_data();
  void binary();
  void byteAsCharacter();

  void contentTypingWritesEachKeystroke_data();
  void contentTypingWritesEachKeystroke();
  void asciiTyping_data();
  void asciiTyping();
  void addressTypingScrollsAndLeavingRestores_data();
  void addressTypingScrollsAndLeavingRestores();
  void stackAddressTypingMovesTheStackView();
  void writeToReadOnlyShowsTheRealByteWhenLeft();
  void memoryScrollWrapsBothWays();
  void stackScrollWrapsAndArrowFollowsYg();
  void windowAcrossFfffUpdatesBothParts();
  void directionRegisterEditRefreshesPortCells();
  void switchesShowInPortACells();
  void registerTyping_data();
  void registerTyping();
  void registerTypingFollowUps();
  void statusTyping_data();
  void statusTyping();
  void valuesAreNeverCutOff();
  void typingAfterAClickEditsThatCell_data();
  void typingAfterAClickEditsThatCell();
  void typingReplacesTheValueHoweverTheCellWasEntered_data();
  void typingReplacesTheValueHoweverTheCellWasEntered();

 private:
  // Owned here and made anew for each test row, so it is still null while a _data slot runs. That
  // is why the tables name a grid by a string instead of holding a pointer to it.
  std::unique_ptr<korvel::SimulatorWindow> window_;
  // The machine belongs to the window, so the reference must not be kept beyond cleanup().
  korvel::MemoryCollection& machine() { return Access::Machine(*window_); }
};

// Assembling and showing a fresh window for each row keeps memory, registers, scroll positions and
// an open editor from carrying over into the next row.
void TestSimulatorGrids::init() {
  window_ = std::make_unique<korvel::SimulatorWindow>();
  QVERIFY(simtest::AssembleAndShow(*window_, kProgram));
}

// This runs after a failed row too. A failing QCOMPARE returns from the test function at once, so
// tidying up at the end of a test would be skipped.
void TestSimulatorGrids::cleanup() { window_.reset(); }

// --- Cell texts -------------------------------------------------------------

void TestSimulatorGrids::hexPrefix_data() {
  // Each text has two expected results: the signed 64-bit number that was read, and the low 16
  // bits of it that a cell takes. For "12345" these are 0x12345 and 0x2345, for "-1" they are -1
  // and 0xFFFF.
  QTest::addColumn<QString>("text");
  QTest::addColumn<qlonglong>("number");
  QTest::addColumn<int>("cell");  // cut to 16 bits
  QTest::newRow("empty") << "" << 0LL << 0;
  QTest::newRow("no digits") << "G" << 0LL << 0;
  QTest::newRow("digits then other") << "1FZ9" << 0x1FLL << 0x1F;
  QTest::newRow("lower case") << "ab" << 0xABLL << 0xAB;
  QTest::newRow("blanks and sign") << "  -1" << -1LL << 0xFFFF;
  QTest::newRow("plus") << "+7f" << 0x7FLL << 0x7F;
  QTest::newRow("0x prefix") << "0x2A" << 0x2ALL << 0x2A;
  QTest::newRow("0x without digit") << "0xZ" << 0LL << 0;
  QTest::newRow("wider than 16 bits") << "12345" << 0x12345LL << 0x2345;
  // Numbers beyond 64 bits stop at the limit instead of wrapping. The largest value is
  // 0x7FFFFFFFFFFFFFFF, whose low 16 bits are FFFF; the smallest is 0x8000000000000000, whose low
  // 16 bits are 0.
  QTest::newRow("too large") << "FFFFFFFFFFFFFFFFFFFF" << std::numeric_limits<qlonglong>::max() << 0xFFFF;
  QTest::newRow("too small") << "-FFFFFFFFFFFFFFFFFFFF" << std::numeric_limits<qlonglong>::min() << 0;
}

void TestSimulatorGrids::hexPrefix() {
  QFETCH(QString, text);
  QFETCH(qlonglong, number);
  QFETCH(int, cell);
  QCOMPARE(korvel::ParseHexPrefix(text), number);
  // The braces give QCOMPARE two operands of type int, and they compile only while every value of
  // the returned type fits into an int.
  QCOMPARE(int{korvel::HexCellValue(text)}, cell);
}

void TestSimulatorGrids::binary_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("value");  // -1: fails
  QTest::newRow("empty") << "" << 0;
  QTest::newRow("one") << "1" << 1;
  QTest::newRow("last character is bit 0") << "10" << 2;
  QTest::newRow("sixteen bits") << "1000000000000001" << 0x8001;
  // The text is read from its right end, so the leading 1 of seventeen characters would be bit 16,
  // which a 16-bit result has no place for. What remains is bit 0.
  QTest::newRow("seventeenth character drops out") << "10000000000000001" << 1;
  // The x is the eighteenth character from the right. It would be an error if it were read, so the
  // result of 1 shows that reading stops before it.
  QTest::newRow("beyond seventeen is not read") << "x10000000000000001" << 1;
  QTest::newRow("digit 2") << "2" << -1;
  QTest::newRow("blank") << "1 " << -1;
}

void TestSimulatorGrids::binary() {
  QFETCH(QString, text);
  QFETCH(int, value);
  // No 16-bit result is negative, so -1 can mark the rows that must fail.
  if (value < 0) {
    // The macro checks the type of the exception but gives no access to it, so the text is parsed
    // a second time to compare the message. If nothing were thrown, this line would already have
    // ended the test, so the try block cannot pass unnoticed.
    QVERIFY_THROWS_EXCEPTION(korvel::BinaryNumberError, korvel::ParseBinary(text));
    try {
      korvel::ParseBinary(text);
    } catch (const korvel::BinaryNumberError& error) {
      QCOMPARE(QString::fromLatin1(error.what()), QStringLiteral("Unresolved binary number."));
    }
  } else {
    QCOMPARE(int{korvel::ParseBinary(text)}, value);
  }
}

// Each byte shows as its Windows-1254 character; what cannot be shown is a
// centred dot. Every shown character types back as the same byte.
void TestSimulatorGrids::byteAsCharacter() {
  const QString dot(korvel::kUnprintableByte);
  // The list covers plain ASCII, Turkish letters that differ from Latin-1, the euro sign, control
  // characters, and byte values to which Windows-1254 assigns no character.
  const struct {
    int byte;
    QString shown;
  } cases[] = {
      {0x41, QStringLiteral("A")}, {0x20, QStringLiteral(" ")}, {0xE7, QStringLiteral("ç")},
      {0xDD, QStringLiteral("İ")}, {0xFD, QStringLiteral("ı")},  {0xF0, QStringLiteral("ğ")},
      {0xDE, QStringLiteral("Ş")}, {0xFE, QStringLiteral("ş")},  {0x80, QStringLiteral("€")},
      {0xC1, QStringLiteral("Á")}, {0xB7, QStringLiteral("·")},  {0x00, dot},
      {0x0A, dot},                 {0x1F, dot},                  {0x7F, dot},
      {0x81, dot},                 {0x8D, dot},                  {0x9E, dot},
  };
  for (const auto& c : cases) QCOMPARE(korvel::ByteAsText(static_cast<std::uint8_t>(c.byte)), c.shown);
  // The counter is an int because an 8-bit one would wrap from 255 to 0 and the loop would not
  // end.
  for (int byte = 0; byte < 256; ++byte) {
    const QString shown = korvel::ByteAsText(static_cast<std::uint8_t>(byte));
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].isPrint(), qPrintable(QString::number(byte, 16)));
    // Many bytes share the dot, so it cannot lead back to one of them and is left out of the round
    // trip.
    if (shown != dot) QCOMPARE(int{korvel::CharCellByte(shown)}, byte);
  }
  // An emptied character cell counts as byte 0, which asciiTyping relies on when it deletes the
  // text.
  QCOMPARE(int{korvel::CharCellByte(QString())}, 0);
  // The second argument is the number of digits, filled up with leading zeros: 0x1F in four digits
  // is 001F.
  QCOMPARE(korvel::HexText(0xAB, 2), QStringLiteral("AB"));
  QCOMPARE(korvel::HexText(0x1F, 4), QStringLiteral("001F"));
}

// --- Memory grid --------------------------------------------------------------

void TestSimulatorGrids::contentTypingWritesEachKeystroke_data() {
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QList<int>>("bytes");  // the byte after each keystroke
  QTest::newRow("1F") << "1F" << QList<int>{0x01, 0x1F};
  // The text grows to 1FF while the byte keeps the low eight bits of each reading: 0x1, 0x1F, then
  // 0x1FF cut to 0xFF.
  QTest::newRow("1FF keeps the low byte") << "1FF" << QList<int>{0x01, 0x1F, 0xFF};
  QTest::newRow("not a number") << "G" << QList<int>{0x00};
  QTest::newRow("leading number") << "4x" << QList<int>{0x04, 0x04};
  // A minus sign alone has no digits and reads as 0. With the 2 it becomes -2, whose low byte is
  // 0xFE.
  QTest::newRow("negative") << "-2" << QList<int>{0x00, 0xFE};
}

void TestSimulatorGrids::contentTypingWritesEachKeystroke() {
  QFETCH(QString, keys);
  QFETCH(QList<int>, bytes);
  korvel::SimulatorWindow& w = *window_;
  // The starting value differs from every expected first byte, so the row "G" proves that a 0 was
  // really written and not that the cell was left alone.
  machine().WriteMemory(0x55, 0x0004, 1);
  // With the view starting at 0, row 4 shows address $0004.
  simtest::MemoryScrollBar(w)->setValue(0);
  // The keys go in one at a time so that the machine can be compared after each. A further
  // TypeInto on the cell being edited adds to its text: after the third key of "1FF" the editor
  // holds all three characters.
  for (int i = 0; i < keys.size(); ++i) {
    TypeInto(simtest::MemoryGrid(w), 4, kColumnContent, keys.mid(i, 1));
    QCOMPARE(int{machine().ReadByte(0x0004)}, bytes[i]);
    QCOMPARE(simtest::MemoryGrid(w)->Cell(4, kColumnAscii), korvel::ByteAsText(static_cast<std::uint8_t>(bytes[i])));
  }
  QCOMPARE(Shown(simtest::MemoryGrid(w), 4, kColumnContent), keys);  // typed text stays while editing
  // Leaving the cell replaces the typed text by the byte in two digits: "1FF" turns into FF, "G"
  // into 00 and "-2" into FE.
  simtest::PressKey(simtest::MemoryGrid(w), Qt::Key_Return);
  QCOMPARE(Shown(simtest::MemoryGrid(w), 4, kColumnContent), korvel::HexText(bytes.last(), 2));
}

void TestSimulatorGrids::asciiTyping_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("byte");
  QTest::newRow("letter") << "A" << 0x41;
  QTest::newRow("Turkish letter") << "ç" << 0xE7;
  QTest::newRow("Turkish letter outside Latin-1") << "ş" << 0xFE;
  QTest::newRow("euro sign") << "€" << 0x80;
  // A character the code page lacks is stored as 0x3F, the question mark, and not refused.
  QTest::newRow("not in the code page") << "Ж" << 0x3F;
  QTest::newRow("first character counts") << "xy" << 0x78;
}

void TestSimulatorGrids::asciiTyping() {
  QFETCH(QString, typed);
  QFETCH(int, byte);
  korvel::SimulatorWindow& w = *window_;
  // The view starts at $0100, so row 2 is $0102.
  simtest::MemoryScrollBar(w)->setValue(0x0100);
  TypeInto(simtest::MemoryGrid(w), 2, kColumnAscii, typed);
  QCOMPARE(int{machine().ReadByte(0x0102)}, byte);
  QCOMPARE(simtest::MemoryGrid(w)->Cell(2, kColumnContent), korvel::HexText(static_cast<unsigned>(byte), 2));
  // Deleting the text writes 0.
  simtest::MemoryGrid(w)->ActiveEditor()->selectAll();
  // The whole text is selected, so one Backspace empties the editor. The write has to happen at
  // that moment, with the editor still open.
  QTest::keyClick(simtest::MemoryGrid(w)->ActiveEditor(), Qt::Key_Backspace);
  QCOMPARE(int{machine().ReadByte(0x0102)}, 0);
  // Once the cell is left, the character typed shows as typed.
  TypeInto(simtest::MemoryGrid(w), 2, kColumnAscii, typed.left(1));
  simtest::PressKey(simtest::MemoryGrid(w), Qt::Key_Return);
  QCOMPARE(int{machine().ReadByte(0x0102)}, byte);
  // Once the editor is closed the cell shows what the byte stands for. The Cyrillic letter was
  // stored as 0x3F and so comes back as a question mark, while "ş" comes back as itself from 0xFE.
  QCOMPARE(Shown(simtest::MemoryGrid(w), 2, kColumnAscii), byte == 0x3F ? QStringLiteral("?") : typed.left(1));
}

void TestSimulatorGrids::addressTypingScrollsAndLeavingRestores_data() {
  // Each way of leaving has to end the edit in the same manner. Qt::Key_unknown is free to mean
  // the mouse because no row sends it as a key.
  QTest::addColumn<Qt::Key>("leaveKey");  // Key_unknown: select another cell with the mouse
  QTest::newRow("Enter") << Qt::Key_Return;
  QTest::newRow("Down") << Qt::Key_Down;
  QTest::newRow("Up") << Qt::Key_Up;
  QTest::newRow("Page Down") << Qt::Key_PageDown;
  QTest::newRow("Page Up") << Qt::Key_PageUp;
  QTest::newRow("Tab") << Qt::Key_Tab;
  QTest::newRow("Escape") << Qt::Key_Escape;
  QTest::newRow("other cell") << Qt::Key_unknown;
}

void TestSimulatorGrids::addressTypingScrollsAndLeavingRestores() {
  QFETCH(Qt::Key, leaveKey);
  korvel::SimulatorWindow& w = *window_;
  // The marker byte shows that the contents moved along with the addresses: it must turn up in the
  // row where the address was typed.
  machine().WriteMemory(0x99, 0x0080, 1);
  TypeInto(simtest::MemoryGrid(w), 2, kColumnAddress, QStringLiteral("80"));
  // Row 3 shows $0080: the view starts at $007E; the typed text stays.
  QCOMPARE(simtest::MemoryScrollBar(w)->value(), 0x007E);
  // The position is held by the scroll bar and by the machine's memoryView, and the rows are drawn
  // to match. All of these have to agree after an address is typed.
  QCOMPARE(Access::Machine(w).memoryView.Get(), 0x007E);
  QCOMPARE(simtest::MemoryGrid(w)->Cell(0, kColumnAddress), QStringLiteral("007E"));
  QCOMPARE(simtest::MemoryGrid(w)->Cell(2, kColumnContent), QStringLiteral("99"));
  QCOMPARE(Shown(simtest::MemoryGrid(w), 2, kColumnAddress), QStringLiteral("80"));
  // A refresh leaves the edited cell alone.
  Access::RefreshViews(w, true, true);
  QCOMPARE(Shown(simtest::MemoryGrid(w), 2, kColumnAddress), QStringLiteral("80"));

  if (leaveKey == Qt::Key_unknown) {
    // The click goes to another row and column than the edited cell, so it takes the selection
    // away from it.
    const QRect cell = simtest::MemoryGrid(w)->visualRect(simtest::MemoryGrid(w)->model()->index(7, 1));
    QTest::mouseClick(simtest::MemoryGrid(w)->viewport(), Qt::LeftButton, {}, cell.center());
  } else {
    simtest::PressKey(simtest::MemoryGrid(w), leaveKey);
  }
  // The text is now the row's address in four digits. It is still $0080, so Up, Down and the page
  // keys left the cell without scrolling the view under it.
  QCOMPARE(Shown(simtest::MemoryGrid(w), 2, kColumnAddress), QStringLiteral("0080"));
  // A refresh passes over the cell marked as edited. If the mark outlived the edit, that cell
  // would stop following the machine.
  QCOMPARE(simtest::MemoryPaneOf(w)->HasEditedCell(), false);
}

// The stack grid runs upwards: row 7 at the bottom has the lowest address and each row above it is
// one higher. An address typed into row 7 becomes the bottom one, so row 0 shows $1234 + 7 =
// $123B.
void TestSimulatorGrids::stackAddressTypingMovesTheStackView() {
  korvel::SimulatorWindow& w = *window_;
  machine().WriteMemory(0x3C, 0x1234, 1);
  TypeInto(simtest::StackGrid(w), 7, kColumnAddress, QStringLiteral("1234"));
  QCOMPARE(simtest::StackGrid(w)->Cell(0, kColumnAddress), QStringLiteral("123B"));
  QCOMPARE(simtest::StackGrid(w)->Cell(7, kColumnContent), QStringLiteral("3C"));
  // The stack view is stored as the negated bottom address in 16 bits, so that scrolling down
  // leads to lower addresses. For $1234 the value is 0x10000 - 0x1234 = 0xEDCC.
  QCOMPARE(Access::Machine(w).stackView.Get(), int{static_cast<std::uint16_t>(0 - 0x1234)});
  QVERIFY(simtest::CurrentStackArrow(w) == nullptr);  // YG is not among the rows
  QTest::mouseClick(simtest::GoToYgButton(w), Qt::LeftButton);
  // YG is $7FFF in a newly assembled window, and the button brings it to the bottom row, where
  // arrow 0 stands.
  QCOMPARE(simtest::StackGrid(w)->Cell(7, kColumnAddress), QStringLiteral("7FFF"));
  QCOMPARE(simtest::CurrentStackArrow(w), simtest::StackArrow(w, 0));
  QVERIFY(simtest::StackArrow(w, 0)->isVisible());
}

// A write to $A000 does not change what is read there. While the cell is edited the typed 12 stays
// on view, and leaving the cell must bring back the byte the machine really returns, in the
// content and in the character column.
void TestSimulatorGrids::writeToReadOnlyShowsTheRealByteWhenLeft() {
  korvel::SimulatorWindow& w = *window_;
  simtest::MemoryScrollBar(w)->setValue(0xA000);
  TypeInto(simtest::MemoryGrid(w), 0, kColumnContent, QStringLiteral("12"));
  QCOMPARE(int{machine().ReadByte(0xA000)}, 0xFF);
  QCOMPARE(Shown(simtest::MemoryGrid(w), 0, kColumnContent), QStringLiteral("12"));
  simtest::PressKey(simtest::MemoryGrid(w), Qt::Key_Down);
  QCOMPARE(Shown(simtest::MemoryGrid(w), 0, kColumnContent), QStringLiteral("FF"));
  QCOMPARE(simtest::MemoryGrid(w)->Cell(0, kColumnAscii), QStringLiteral("ÿ"));
}

void TestSimulatorGrids::memoryScrollWrapsBothWays() {
  korvel::SimulatorWindow& w = *window_;
  simtest::MemoryScrollBar(w)->setValue(0);
  // The step goes through triggerAction, as an arrow button's does, because wrapping belongs to
  // the step: a plain setValue is held within the bar's range.
  simtest::MemoryScrollBar(w)->triggerAction(QAbstractSlider::SliderSingleStepSub);
  QCOMPARE(simtest::MemoryScrollBar(w)->value(), 0xFFFF);
  QCOMPARE(simtest::MemoryGrid(w)->Cell(0, kColumnAddress), QStringLiteral("FFFF"));
  QCOMPARE(simtest::MemoryGrid(w)->Cell(1, kColumnAddress), QStringLiteral("0000"));
  simtest::MemoryScrollBar(w)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  QCOMPARE(simtest::MemoryScrollBar(w)->value(), 0);
  QCOMPARE(simtest::MemoryGrid(w)->Cell(0, kColumnAddress), QStringLiteral("0000"));
  simtest::MemoryScrollBar(w)->triggerAction(QAbstractSlider::SliderPageStepAdd);
  // A page step moves by $10 addresses, from $0000 to $0010.
  QCOMPARE(simtest::MemoryGrid(w)->Cell(0, kColumnAddress), QStringLiteral("0010"));
}

void TestSimulatorGrids::stackScrollWrapsAndArrowFollowsYg() {
  korvel::SimulatorWindow& w = *window_;
  // The scroll value is the negated bottom address. A step up from 0 gives 0xFFFF, which is
  // address $0001; two steps down from there give 1, which is $FFFF at the bottom and, seven rows
  // higher, $0006 at the top.
  simtest::StackScrollBar(w)->setValue(0);
  QCOMPARE(simtest::StackGrid(w)->Cell(7, kColumnAddress), QStringLiteral("0000"));
  simtest::StackScrollBar(w)->triggerAction(QAbstractSlider::SliderSingleStepSub);  // up: higher addresses
  QCOMPARE(simtest::StackScrollBar(w)->value(), 0xFFFF);
  QCOMPARE(simtest::StackGrid(w)->Cell(7, kColumnAddress), QStringLiteral("0001"));
  simtest::StackScrollBar(w)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  simtest::StackScrollBar(w)->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // down: lower addresses
  QCOMPARE(simtest::StackGrid(w)->Cell(7, kColumnAddress), QStringLiteral("FFFF"));
  QCOMPARE(simtest::StackGrid(w)->Cell(0, kColumnAddress), QStringLiteral("0006"));

  // YG three rows above the bottom: the arrow beside that row, alone.
  machine().SetRegister(0x7FF0, korvel::RegYG);  // the view follows: YG at the bottom
  QCOMPARE(simtest::CurrentStackArrow(w), simtest::StackArrow(w, 0));
  // Three steps down put $7FED at the bottom, so YG at $7FF0 is three rows above it. Arrows count
  // from the bottom and grid rows from the top, which makes arrow 3 the neighbour of row 7 - 3 =
  // 4.
  simtest::StackScrollBar(w)->setValue(simtest::StackScrollBar(w)->value() + 3);
  QCOMPARE(simtest::CurrentStackArrow(w), simtest::StackArrow(w, 3));
  int visible = 0;
  for (QLabel* arrow : simtest::StackArrows(w)) visible += arrow->isVisible() ? 1 : 0;
  QCOMPARE(visible, 1);
  // The arrow stands level with its row.
  const QRect row = simtest::StackGrid(w)->visualRect(simtest::StackGrid(w)->model()->index(4, 0));
  // The row is measured in the grid's viewport and the arrow in its own label, so both are mapped
  // to the window before they are compared. Two pixels are allowed for rounding.
  const int rowCentre = simtest::StackGrid(w)->viewport()->mapTo(&w, row.center()).y();
  const int arrowCentre = simtest::StackArrow(w, 3)->mapTo(&w, simtest::StackArrow(w, 3)->rect().center()).y();
  QVERIFY(std::abs(rowCentre - arrowCentre) <= 2);
}

void TestSimulatorGrids::windowAcrossFfffUpdatesBothParts() {
  korvel::SimulatorWindow& w = *window_;
  simtest::MemoryScrollBar(w)->setValue(0xFFF8);
  QCOMPARE(simtest::MemoryGrid(w)->Cell(7, kColumnAddress), QStringLiteral("FFFF"));
  QCOMPARE(simtest::MemoryGrid(w)->Cell(8, kColumnAddress), QStringLiteral("0000"));
  QCOMPARE(simtest::MemoryGrid(w)->Cell(15, kColumnAddress), QStringLiteral("0007"));
  // Edits in the stack grid reach the memory grid's cells on both sides.
  for (std::uint16_t address : {std::uint16_t{0xFFFE}, std::uint16_t{0x0003}}) {
    // The scroll value is 2 for $FFFE and 0xFFFD for $0003.
    simtest::StackScrollBar(w)->setValue(static_cast<std::uint16_t>(0 - address));  // address in the bottom row
    TypeInto(simtest::StackGrid(w), 7, kColumnContent, QStringLiteral("A7"));
    // The next round types into this same cell, and text typed into an editor that is still open
    // would be added to the A7.
    simtest::PressKey(simtest::StackGrid(w), Qt::Key_Return);
    QCOMPARE(int{machine().ReadByte(address)}, 0xA7);
    // The row is the distance from $FFF8 in 16 bits: 6 for $FFFE and 11 for $0003. The cast is
    // needed because the subtraction is done in int, where the second distance would be negative.
    QCOMPARE(simtest::MemoryGrid(w)->Cell(static_cast<std::uint16_t>(address - 0xFFF8), kColumnContent),
             QStringLiteral("A7"));
  }
}

void TestSimulatorGrids::directionRegisterEditRefreshesPortCells() {
  korvel::SimulatorWindow& w = *window_;
  // The input pins are set before the views are placed, so $8080 first reads as the switches' side
  // of the port.
  machine().SetPortAInput(0xA5);
  simtest::MemoryScrollBar(w)->setValue(0x807F);                                // row 1 = $8080
  simtest::StackScrollBar(w)->setValue(static_cast<std::uint16_t>(0 - 0x807E));  // row 6 = $8080
  QCOMPARE(simtest::MemoryGrid(w)->Cell(1, kColumnContent), QStringLiteral("A5"));
  QCOMPARE(simtest::StackGrid(w)->Cell(5, kColumnAddress), QStringLiteral("8080"));
  QCOMPARE(simtest::StackGrid(w)->Cell(5, kColumnContent), QStringLiteral("A5"));
  // All lines of port A become outputs: $8080 shows the (empty) latch.
  TypeInto(simtest::MemoryGrid(w), 2, kColumnContent, QStringLiteral("FF"));
  QCOMPARE(int{machine().ReadByte(0x8081)}, 0xFF);
  // The edit was made in $8081, yet the cell of $8080 has to change as well, because the direction
  // decides whether it reads the pins or the latch. Both grids must follow, not just the one typed
  // into.
  QCOMPARE(simtest::MemoryGrid(w)->Cell(1, kColumnContent), QStringLiteral("00"));
  QCOMPARE(simtest::StackGrid(w)->Cell(5, kColumnContent), QStringLiteral("00"));
  QCOMPARE(simtest::StackGrid(w)->Cell(4, kColumnContent), QStringLiteral("FF"));  // $8081 itself
}

void TestSimulatorGrids::switchesShowInPortACells() {
  korvel::SimulatorWindow& w = *window_;
  simtest::MemoryScrollBar(w)->setValue(0x8080);
  // Switch 0 is the leftmost one and drives bit 7, hence 80. Switch 7 drives bit 0, which makes
  // 81.
  QTest::mouseClick(simtest::Switch(w, 0), Qt::LeftButton);
  QCOMPARE(simtest::MemoryGrid(w)->Cell(0, kColumnContent), QStringLiteral("80"));
  QTest::mouseClick(simtest::Switch(w, 7), Qt::LeftButton);
  QCOMPARE(simtest::MemoryGrid(w)->Cell(0, kColumnContent), QStringLiteral("81"));
  // Outputs: the switches have no visible effect.
  machine().WriteMemory(0xFF, 0x8081, 1);
  QTest::mouseClick(simtest::Switch(w, 1), Qt::LeftButton);
  QCOMPARE(simtest::MemoryGrid(w)->Cell(0, kColumnContent), QStringLiteral("00"));
  // The pins changed all the same.
  machine().WriteMemory(0x00, 0x8081, 1);
  // Switch 1, clicked while the lines were outputs, set bit 6. With the lines as inputs again the
  // port reads 0x80 + 0x01 + 0x40 = 0xC1.
  QCOMPARE(int{machine().ReadByte(0x8080)}, 0xC1);
}

// --- Register and status grids -------------------------------------------------

void TestSimulatorGrids::registerTyping_data() {
  QTest::addColumn<int>("column");
  QTest::addColumn<QString>("typed");
  // The register travels as an int, since RegisterId is not declared as a metatype here, and is
  // cast back when it is read.
  QTest::addColumn<int>("registerId");
  QTest::addColumn<int>("value");
  QTest::addColumn<QString>("afterLeaving");
  QTest::newRow("A takes the low byte") << 0 << "1FF" << int{korvel::RegA} << 0xFF << "FF";
  QTest::newRow("D") << 3 << "3c" << int{korvel::RegD} << 0x3C << "3C";
  QTest::newRow("SK") << 4 << "beef" << int{korvel::RegSK} << 0xBEEF << "BEEF";
  // Typing 00 gives C0: the two top bits of DK stay set whatever is written.
  QTest::newRow("DK keeps bits 7 and 6") << 7 << "00" << int{korvel::RegDK} << 0xC0 << "C0";
  QTest::newRow("not a number") << 4 << "xyz" << int{korvel::RegSK} << 0 << "0000";
}

void TestSimulatorGrids::registerTyping() {
  QFETCH(int, column);
  QFETCH(QString, typed);
  QFETCH(int, registerId);
  QFETCH(int, value);
  QFETCH(QString, afterLeaving);
  korvel::SimulatorWindow& w = *window_;
  // Both starting values differ from what is typed. SK must not be 0, or "xyz" reading as 0 would
  // look the same as no write at all.
  machine().SetRegister(0x1357, korvel::RegSK);
  machine().SetRegister(0xFF, korvel::RegDK);
  // The registers were set behind the grid, so the cells are brought up to date before typing
  // starts.
  Access::RefreshViews(w, false, false);
  TypeInto(simtest::RegisterGrid(w), 0, column, typed);
  QCOMPARE(int{machine().GetRegister(static_cast<korvel::RegisterId>(registerId))}, value);
  QCOMPARE(Shown(simtest::RegisterGrid(w), 0, column), typed);
  simtest::PressKey(simtest::RegisterGrid(w), Qt::Key_Return);
  QCOMPARE(Shown(simtest::RegisterGrid(w), 0, column), afterLeaving);
}

void TestSimulatorGrids::registerTypingFollowUps() {
  korvel::SimulatorWindow& w = *window_;
  // YG: the stack view brings YG to the bottom row.
  TypeInto(simtest::RegisterGrid(w), 0, 5, QStringLiteral("7FF0"));
  QCOMPARE(simtest::StackGrid(w)->Cell(7, kColumnAddress), QStringLiteral("7FF0"));
  QCOMPARE(simtest::CurrentStackArrow(w), simtest::StackArrow(w, 0));
  // The edit is ended before the next register is typed, so each follow-up is looked at with a
  // single cell being edited.
  simtest::PressKey(simtest::RegisterGrid(w), Qt::Key_Return);

  // PS: the blue line moves.
  TypeInto(simtest::RegisterGrid(w), 0, 6, QStringLiteral("2"));
  QCOMPARE(simtest::LineLook(w, 0), Look::Default);
  QCOMPARE(simtest::LineLook(w, 2), Look::Blue);
  simtest::PressKey(simtest::RegisterGrid(w), Qt::Key_Return);
  QCOMPARE(simtest::RegisterGrid(w)->Cell(0, 6), QStringLiteral("0002"));

  // DK: the six flags follow at once.
  TypeInto(simtest::RegisterGrid(w), 0, 7, QStringLiteral("E5"));
  QStringList flags;
  for (int c = 0; c < 6; ++c) flags << simtest::FlagGrid(w)->Cell(0, c);
  // The flags are the low six bits of DK with bit 5 in column 0: 0xE5 is 1110 0101, which leaves 1
  // 0 0 1 0 1.
  QCOMPARE(flags, (QStringList{"1", "0", "0", "1", "0", "1"}));

  // A value equal to the register changes nothing and leaves no mark.
  simtest::PressKey(simtest::RegisterGrid(w), Qt::Key_Return);
  TypeInto(simtest::RegisterGrid(w), 0, 1, QStringLiteral("0"));
  QCOMPARE(simtest::RegisterPaneOf(w)->HasEditedRegister(), false);
}

void TestSimulatorGrids::statusTyping_data() {
  // Column c holds bit 5 - c of DK. Column 2 is bit 3, so 0xC0 becomes 0xC8; column 0 is bit 5 and
  // gives 0xE0; column 5 is bit 0 and gives 0xC1.
  QTest::addColumn<int>("column");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("dk");
  QTest::addColumn<QString>("shown");  // the cell right after the keystroke
  QTest::newRow("S on") << 2 << "1" << 0xC8 << "1";
  QTest::newRow("K on") << 0 << "1" << 0xE0 << "1";
  // A flag takes the last character of the text. The cell still shows 01 while it is edited, and a
  // plain 1 once it is left.
  QTest::newRow("last character counts") << 5 << "01" << 0xC1 << "01";
  QTest::newRow("same value") << 2 << "0" << 0xC0 << "0";
  // Other characters than 0 and 1 are turned away at once: the cell is back to the flag's digit
  // with the editor not yet left.
  QTest::newRow("digit 2 writes nothing") << 2 << "2" << 0xC0 << "0";
  QTest::newRow("letter writes nothing") << 4 << "y" << 0xC0 << "0";
}

void TestSimulatorGrids::statusTyping() {
  QFETCH(int, column);
  QFETCH(QString, typed);
  QFETCH(int, dk);
  QFETCH(QString, shown);
  korvel::SimulatorWindow& w = *window_;
  // DK reads 0xC0 after this, as its two top bits cannot be cleared, so all six flags start at 0.
  machine().SetRegister(0x00, korvel::RegDK);
  Access::RefreshViews(w, false, false);
  TypeInto(simtest::FlagGrid(w), 0, column, typed);
  QCOMPARE(int{machine().GetRegister(korvel::RegDK)}, dk);
  // The register grid has to follow an edit in the flag grid, just as the flags follow an edit of
  // DK in registerTypingFollowUps.
  QCOMPARE(simtest::RegisterGrid(w)->Cell(0, 7), korvel::HexText(static_cast<unsigned>(dk), 2));
  QCOMPARE(Shown(simtest::FlagGrid(w), 0, column), shown);
  simtest::PressKey(simtest::FlagGrid(w), Qt::Key_Tab);
  // The expected digit is taken from the DK value with the same rule, bit 5 - column: for 0xC8 and
  // column 2 it is bit 3, a 1.
  QCOMPARE(simtest::FlagGrid(w)->Cell(0, column), (dk >> (5 - column)) & 1 ? QStringLiteral("1") : QStringLiteral("0"));
}

// The main made here needs just the class declaration, so test functions may be defined further
// down in the file.
QTEST_MAIN(TestSimulatorGrids)
#include "tst_simulator_grids.moc"

// --- Typing at any speed ----------------------------------------------------

void TestSimulatorGrids::typingAfterAClickEditsThatCell_data() {
  QTest::addColumn<QString>("grid");
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("column");
  QTest::addColumn<bool>("clickTwice");
  QTest::newRow("memory content, clicked twice") << "memory" << 6 << kColumnContent << true;
  QTest::newRow("memory content, clicked once") << "memory" << 6 << kColumnContent << false;
  QTest::newRow("stack content, clicked twice") << "stack" << 7 << kColumnContent << true;
  QTest::newRow("register A, clicked twice") << "registers" << 0 << 0 << true;
  QTest::newRow("register SK, clicked once") << "registers" << 0 << 4 << false;
}

// Clicking a cell (and clicking it again) and typing at once edits that very
// cell: no key starts a search that moves to another row.
void TestSimulatorGrids::typingAfterAClickEditsThatCell() {
  QFETCH(QString, grid);
  QFETCH(int, row);
  QFETCH(int, column);
  QFETCH(bool, clickTwice);
  korvel::SimulatorWindow& w = *window_;
  // Keys are sent to the application's focus widget, and there is none until the window is active.
  w.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w));
  simtest::MemoryScrollBar(w)->setValue(0);
  korvel::CellGrid* target = grid == "memory"  ? simtest::MemoryGrid(w)
                             : grid == "stack" ? simtest::StackGrid(w)
                                               : simtest::RegisterGrid(w);
  // Rows whose text starts with "4" are what a keyboard search would find.
  for (std::uint16_t a = 0; a < 0x20; ++a) machine().WriteMemory(0x40 + a, a, 1);
  Access::RefreshViews(w, true, true);
  // The bottom row 7 shows the negated scroll value and each row above it one address more. With a
  // scroll value of 0x8001, row 7 is $7FFF. The address is worked out before typing, and only the
  // stack rows use it.
  const std::uint16_t stackAddress = static_cast<std::uint16_t>(8 - simtest::StackScrollBar(w)->value() - (row + 1));

  const QPoint centre = target->visualRect(target->model()->index(row, column)).center();
  QTest::mouseClick(target->viewport(), Qt::LeftButton, {}, centre);
  if (clickTwice) QTest::mouseClick(target->viewport(), Qt::LeftButton, {}, centre);
  // No wait lies between click and keys. The focus widget is asked for anew with each key, because
  // the first may reach the grid and the second the editor opened by the first.
  for (const char* key : {"4", "2"})
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString::fromLatin1(key),
                        Qt::NoModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

  if (grid == "memory") {
    // Row 6 held 0x46, so 0x42 can only come from the typing. The loop after it makes sure that no
    // other seeded byte was touched.
    QCOMPARE(int{machine().ReadByte(static_cast<std::uint16_t>(row))}, 0x42);
    for (std::uint16_t a = 0; a < 0x20; ++a)
      if (a != row) QCOMPARE(int{machine().ReadByte(a)}, 0x40 + a);
  } else if (grid == "stack") {
    QCOMPARE(int{machine().ReadByte(stackAddress)}, 0x42);
  } else {
    const korvel::RegisterId id = column == 0 ? korvel::RegA : korvel::RegSK;
    QCOMPARE(int{machine().GetRegister(id)}, 0x42);
  }
  // Neither the keys nor Enter may have moved the selection to another cell.
  QCOMPARE(target->currentRow(), row);
  QCOMPARE(target->currentColumn(), column);
}

namespace {

// The ways a user enters a cell before typing into it.
enum class Entry { Selected, TypingAtOnce, ClickedAgain, ClickedInTheEditor, DoubleClicked, DoubleClickedSelected, F2 };

}  // namespace

// Needed for the Entry column of the next table, and placed outside the unnamed namespace because
// the macro has to stand at global scope.
Q_DECLARE_METATYPE(Entry)

void TestSimulatorGrids::typingReplacesTheValueHoweverTheCellWasEntered_data() {
  QTest::addColumn<QString>("grid");
  QTest::addColumn<Entry>("entry");
  const std::pair<const char*, Entry> entries[] = {
      {"selected", Entry::Selected},
      {"typing at once", Entry::TypingAtOnce},
      {"clicked again", Entry::ClickedAgain},
      {"clicked in the open editor", Entry::ClickedInTheEditor},
      {"double-clicked", Entry::DoubleClicked},
      {"selected, then double-clicked", Entry::DoubleClickedSelected},
      {"F2", Entry::F2},
  };
  // Each of the four cells is combined with each of the seven ways in, which makes 28 rows, named
  // like "memory, F2".
  for (const char* grid : {"memory", "stack", "PS", "flag S"})
    for (const auto& [name, entry] : entries) QTest::addRow("%s, %s", grid, name) << QString::fromLatin1(grid) << entry;
}

// Each cell holds a value whose digits differ from the typed ones, so text
// typed anywhere but over the whole value gives another number: 24 typed
// over 42 is never 4224 or 2442, 1 over the flag's 0 never 10.
void TestSimulatorGrids::typingReplacesTheValueHoweverTheCellWasEntered() {
  QFETCH(QString, grid);
  QFETCH(Entry, entry);
  korvel::SimulatorWindow& w = *window_;
  w.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w));
  simtest::MemoryScrollBar(w)->setValue(0);
  const int row = grid == "memory" ? 3 : grid == "stack" ? 7 : 0;
  const std::uint16_t stackAddress = static_cast<std::uint16_t>(8 - simtest::StackScrollBar(w)->value() - (row + 1));
  // All possible targets are seeded in every row, whichever grid it tests. DK set to 0 makes flag
  // S a 0, the counterpart of the 42 in the other cells.
  machine().WriteMemory(0x42, 0x0003, 1);
  machine().WriteMemory(0x42, stackAddress, 1);
  machine().SetRegister(0x0042, korvel::RegPS);
  machine().SetRegister(0x00, korvel::RegDK);
  Access::RefreshViews(w, true, true);

  korvel::CellGrid* target = grid == "memory"  ? simtest::MemoryGrid(w)
                             : grid == "stack" ? simtest::StackGrid(w)
                             : grid == "PS"    ? simtest::RegisterGrid(w)
                                               : simtest::FlagGrid(w);
  const int column = grid == "PS" ? 6 : grid == "flag S" ? 2 : kColumnContent;
  const QString typed = grid == "flag S" ? QStringLiteral("1") : QStringLiteral("24");

  // Clicks reach the window as the window system's do: to whatever widget
  // lies under the mouse, double clicks made from their timing. The point
  // lies left of the cell's middle, inside the text of an open editor.
  const QRect cell = target->visualRect(target->model()->index(row, column));
  // The point is given in window coordinates because the clicks go to the window and not to the
  // grid. A quarter of the width from the left lies within the digits, where a click could put the
  // caret between them.
  const QPoint point = target->viewport()->mapTo(&w, QPoint(cell.left() + cell.width() / 4, cell.center().y()));
  // A click sent straight to the viewport would reach the grid even with an editor lying over the
  // cell. Sent to the QWindow, it lands in that editor.
  QWindow* window = w.windowHandle();
  const auto click = [&] { QTest::mouseClick(window, Qt::LeftButton, {}, point); };
  switch (entry) {
    // No mouse is involved: the cell is made current by code, and the first key has to open the
    // editor.
    case Entry::Selected:
      target->setFocus();
      target->setCurrentCell(row, column);
      break;
    case Entry::TypingAtOnce:
      click();
      break;
    case Entry::ClickedAgain:
      click();
      click();
      break;
    // Two clicks open the editor, which is checked, and the third falls into its text. Such a
    // click normally drops the selection and sets the caret, so typing over the whole value is not
    // a matter of course here.
    case Entry::ClickedInTheEditor:
      click();
      click();
      QVERIFY(target->ActiveEditor());
      click();
      break;
    case Entry::DoubleClicked:
      QTest::mouseDClick(window, Qt::LeftButton, {}, point);
      QVERIFY(target->ActiveEditor());
      break;
    case Entry::DoubleClickedSelected:  // the first click opens the editor, the second lands in it
      click();
      QTest::mouseDClick(window, Qt::LeftButton, {}, point);
      QVERIFY(target->ActiveEditor());
      break;
    // F2 opens the editor from the keyboard, with the value already in it.
    case Entry::F2:
      click();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
      QVERIFY(target->ActiveEditor());
      break;
  }
  for (const QChar key : typed)
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(key), Qt::NoModifier);
  // This is checked before Enter: digits left over from the old value would show here as 2442 or
  // 4224.
  QCOMPARE(Shown(target, row, column), typed);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

  if (grid == "memory") {
    QCOMPARE(int{machine().ReadByte(0x0003)}, 0x24);
  } else if (grid == "stack") {
    QCOMPARE(int{machine().ReadByte(stackAddress)}, 0x24);
  } else if (grid == "PS") {
    QCOMPARE(int{machine().GetRegister(korvel::RegPS)}, 0x0024);
  } else {
    // Flag S is bit 3, so DK goes from 0xC0 to 0xC8.
    QCOMPARE(int{machine().GetRegister(korvel::RegDK)}, 0xC8);
  }
}

// --- Column widths ----------------------------------------------------------

// Values whose digits are wide in the grid's font, in both languages, are
// shown whole: the view elides a text that does not fit between its margins.
void TestSimulatorGrids::valuesAreNeverCutOff() {
  korvel::SimulatorWindow& w = *window_;
  // In Windows-1254 the byte 0xDD is the letter "İ", so these rows try the content and the
  // character column together. The view is later set to start at $DDD0 to show them.
  for (std::uint16_t a = 0xDDD0; a <= 0xDDDF; ++a) machine().WriteMemory(0xDD, a, 1, true);
  machine().WriteMemory(0xD0, 0xDDD1, 1, true);  // "Ğ"
  machine().WriteMemory(0x57, 0xDDD2, 1, true);  // "W"
  machine().SetRegister(0xDD, korvel::RegA);
  machine().SetRegister(0xBDBD, korvel::RegSK);
  machine().SetRegister(0x000D, korvel::RegPS);
  // Headings change with the language, so all widths are measured in each. English comes last,
  // which leaves a passing run in the default language.
  for (const int locale : {korvel::kLocaleTurkish, korvel::kLocaleEnglish}) {
    QVERIFY(korvel::SwitchLanguage(locale));
    // This puts the wide digits of $D0DD into the YG cell and, through GoToYg, into the address
    // column of the stack grid.
    machine().SetRegister(0xD0DD, korvel::RegYG);
    Access::GoToYg(w);
    simtest::MemoryScrollBar(w)->setValue(0xDDD0);
    Access::RefreshViews(w, false, false);
    for (korvel::CellGrid* grid :
         {simtest::MemoryGrid(w), simtest::StackGrid(w), simtest::RegisterGrid(w), simtest::FlagGrid(w)}) {
      const QFontMetrics metrics(grid->font());
      // Qt's item views leave this margin on both sides of a cell's text, so the room for the text
      // is the cell's width less twice the margin.
      const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
      for (int row = 0; row < grid->rowCount(); ++row) {
        for (int column = 0; column < grid->columnCount(); ++column) {
          const QString text = grid->Cell(row, column);
          const int room = grid->visualRect(grid->model()->index(row, column)).width() - 2 * margin;
          // elidedText returns the text unchanged when it fits and a shortened one with an
          // ellipsis when it does not, which is the same decision the view makes when it draws the
          // cell.
          QVERIFY2(metrics.elidedText(text, Qt::ElideRight, room) == text,
                   qPrintable(QStringLiteral("%1 in row %2, column %3 of %4 pixels")
                                  .arg(text).arg(row).arg(column).arg(room)));
        }
      }
      const QFontMetrics headingMetrics(grid->horizontalHeader()->font());
      for (int column = 0; column < grid->columnCount(); ++column) {
        const QString heading = grid->horizontalHeaderItem(column)->text();
        // The heading is measured in the header's own font, which may differ from that of the
        // cells.
        QVERIFY2(headingMetrics.horizontalAdvance(heading) < grid->columnWidth(column), qPrintable(heading));
      }
    }
  }
}
