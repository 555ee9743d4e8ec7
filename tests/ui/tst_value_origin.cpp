// "Go to the line that wrote this" in the simulator window: the key and the
// grids' context-menu entry move the listing's selection to the writing
// line of a register, a flag, a memory or a stack cell, or say in the
// status bar where else the value came from.

#include <QAction>
#include <QApplication>
#include <QStatusBar>
#include <QTest>

#include "tst_simulator_support.h"

using simtest::Access;

namespace {

const std::vector<std::string> kProgram = simtest::Source({
    "START\tLDA\tA,5",      // 0
    "\tSTA\tA,$0200",       // 1
    "\tJSR\tSETB",          // 2
    "\tINT",                // 3
    "SETB\tLDA\tB,$11",     // 4
    "\tSTA\tB,$0201",       // 5
    "\tRTS",                // 6
    "TABLE\tDAT\t$33",      // 7
    "\tEND",                // 8
});

constexpr int kAColumn = 0;
constexpr int kBColumn = 1;

// The listing line the selection covers; -1 when nothing is selected.
int SelectedLine(const korvel::SimulatorWindow& window) {
  const QTextCursor cursor = simtest::Listing(window)->textCursor();
  if (!cursor.hasSelection()) return -1;
  return simtest::Listing(window)->document()->findBlock(cursor.selectionStart()).blockNumber();
}

void Focus(korvel::CellGrid* grid, int row, int column) {
  grid->setFocus();
  grid->setCurrentCell(row, column);
}

// The memory grid's row showing address, scrolled there first.
int ShowInMemory(korvel::SimulatorWindow& window, std::uint16_t address) {
  korvel::MemoryPane* pane = simtest::MemoryPaneOf(window);
  pane->SetPosition(address);
  for (int row = 1; row <= pane->Rows(); ++row)
    if (pane->AddressOfRow(row) == address) return row - 1;
  return -1;
}

QAction* GoToOriginEntry(QWidget* grid) {
  for (QAction* action : grid->actions())
    if (action->objectName() == QLatin1String("goToOriginAction")) return action;
  return nullptr;
}

bool Activate(QWidget* window) {
  QApplication::setActiveWindow(window);
  return QTest::qWaitForWindowActive(window);
}

}  // namespace

class TestValueOrigin : public QObject {
  Q_OBJECT

 private slots:
  void keyGoesToTheLineThatWroteARegister();
  void contextMenuEntryOnEveryGrid();
  void saysWhereElseAValueCameFrom();
  void stepBackMovesTheAnswer();
};

void TestValueOrigin::keyGoesToTheLineThatWroteARegister() {
  korvel::SimulatorWindow window;
  QVERIFY(simtest::AssembleAndShow(window, kProgram));
  QVERIFY(Activate(&window));
  for (int i = 0; i < 5; ++i) Access::Step(window);  // through LDA B in the subroutine

  korvel::CellGrid* registers = simtest::RegisterGrid(window);
  Focus(registers, 0, kBColumn);
  QTest::keyClick(registers, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(SelectedLine(window), 4);
  QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Written by line 5."));

  Focus(registers, 0, kAColumn);
  QTest::keyClick(registers, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(SelectedLine(window), 0);
}

void TestValueOrigin::contextMenuEntryOnEveryGrid() {
  korvel::SimulatorWindow window;
  QVERIFY(simtest::AssembleAndShow(window, kProgram));
  for (int i = 0; i < 6; ++i) Access::Step(window);  // through STA B in the subroutine

  for (korvel::CellGrid* grid : {simtest::MemoryGrid(window), simtest::StackGrid(window),
                                 simtest::RegisterGrid(window), simtest::FlagGrid(window)}) {
    QCOMPARE(grid->contextMenuPolicy(), Qt::ActionsContextMenu);
    QVERIFY2(GoToOriginEntry(grid), qPrintable(grid->objectName()));
  }

  // A byte the subroutine stored.
  korvel::CellGrid* memory = simtest::MemoryGrid(window);
  const int row = ShowInMemory(window, 0x0201);
  QVERIFY(row >= 0);
  Focus(memory, row, 1);
  GoToOriginEntry(memory)->trigger();
  QCOMPARE(SelectedLine(window), 5);

  // The return address JSR pushed, in the stack pane's view of YG + 1.
  korvel::MemoryPane* stack = uitest::Part<korvel::MemoryPane>(window, "stackPane");
  korvel::CellGrid* stackGrid = simtest::StackGrid(window);
  int stackRow = -1;
  for (int r = 1; r <= stack->Rows(); ++r)
    if (stack->AddressOfRow(r) == 0x7FFF) stackRow = r - 1;
  QVERIFY(stackRow >= 0);
  Focus(stackGrid, stackRow, 1);
  GoToOriginEntry(stackGrid)->trigger();
  QCOMPARE(SelectedLine(window), 2);
}

void TestValueOrigin::saysWhereElseAValueCameFrom() {
  korvel::SimulatorWindow window;
  QVERIFY(simtest::AssembleAndShow(window, kProgram));
  Access::Step(window);
  korvel::CellGrid* memory = simtest::MemoryGrid(window);
  QAction* entry = GoToOriginEntry(memory);

  // TABLE follows RTS, a one-byte instruction.
  const auto table = static_cast<std::uint16_t>(simtest::AddressOfLine(window, 6) + 1);
  Focus(memory, ShowInMemory(window, table), 1);
  entry->trigger();
  QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Loaded by the program."));

  Focus(memory, ShowInMemory(window, 0x0300), 1);
  entry->trigger();
  QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Never written since the program was loaded."));

  // A flag typed by hand.
  korvel::CellGrid* flags = simtest::FlagGrid(window);
  simtest::TypeInto(flags, 0, 5, QStringLiteral("1"));  // E
  Focus(flags, 0, 5);
  entry->trigger();
  QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Typed by hand."));

  // The address column names no value.
  Focus(memory, 0, 0);
  entry->trigger();
  QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Choose a register, flag, memory or stack cell first."));
}

void TestValueOrigin::stepBackMovesTheAnswer() {
  korvel::SimulatorWindow window;
  QVERIFY(simtest::AssembleAndShow(window, kProgram));
  for (int i = 0; i < 6; ++i) Access::Step(window);
  korvel::CellGrid* memory = simtest::MemoryGrid(window);
  QAction* entry = GoToOriginEntry(memory);
  Focus(memory, ShowInMemory(window, 0x0201), 1);
  entry->trigger();
  QCOMPARE(SelectedLine(window), 5);

  uitest::Action(window, "stepBackAction")->trigger();  // RTS
  uitest::Action(window, "stepBackAction")->trigger();  // the store
  Focus(memory, ShowInMemory(window, 0x0201), 1);
  entry->trigger();
  QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Never written since the program was loaded."));
}

QTEST_MAIN(TestValueOrigin)
#include "tst_value_origin.moc"
