// Reading aids of the editor and simulator windows: the marks of the values
// a stop changed, the zoom, the themes and their contrast, the symbols panel
// with its watches, wheel scrolling of the memory views and copying cells.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDockWidget>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTest>
#include <QTextLayout>
#include <QWheelEvent>

#include <cmath>
#include <memory>

#include "tst_simulator_support.h"
#include "ui/EditorWindow.h"
#include "ui/Settings.h"
#include "ui/Startup.h"
#include "ui/SourceEdit.h"
#include "ui/SourceHighlighter.h"
#include "ui/SymbolsPanel.h"
#include "ui/Theme.h"
#include "ui/InstructionSetWindow.h"
#include "ui/Zoom.h"
#include "ui/CellText.h"

using korvel::CellGrid;
using korvel::ColourTable;
using korvel::ThemeChoice;

namespace {

constexpr std::uint16_t kStored = 0x0040;

const std::vector<std::string> kProgram = simtest::Source({
    "START\tADD\tA,$80",     // 0: A and N change
    "\tSTA\tA,$0040",        // 1: a byte changes
    "\tPSH\tA",              // 2: YG and a stack byte change
    "\tNOP",                 // 3: only PS changes
    "COUNT\tDAT\t$12,$34",   // 4
    "LIMIT\tEQU\t$8080",     // 5
    "\tEND",                 // 6
});

constexpr int kColumnA = 0;
constexpr int kColumnYg = 5;
constexpr int kColumnPs = 6;
constexpr int kColumnDk = 7;
constexpr int kFlagN = 3;  // K T S N Y E

// The row that shows an address, or -1.
int RowOf(korvel::CellGrid* grid, std::uint16_t address) {
  for (int row = 0; row < grid->rowCount(); ++row)
    if (korvel::HexCellValue(grid->Cell(row, 0)) == address) return row;
  return -1;
}

// COUNT's line has no code: the END line's address follows its two bytes.
std::uint16_t CountAddress(const korvel::SimulatorWindow& window) {
  return static_cast<std::uint16_t>(simtest::AddressOfLine(window, 6) - 2);
}

QList<int> MarkedColumns(korvel::CellGrid* grid, int row) {
  QList<int> columns;
  for (int c = 0; c < grid->columnCount(); ++c)
    if (grid->IsCellChanged(row, c)) columns << c;
  return columns;
}

QString ToolTip(korvel::CellGrid* grid, int row, int column) { return grid->item(row, column)->toolTip(); }

void Wheel(QWidget* target, int delta) {
  const QPointF at(target->width() / 2.0, target->height() / 2.0);
  QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &event);
}

}  // namespace

class TestView : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void stepMarksWhatItChanged();
  void marksFollowScrollingAndClearOnReassembly();
  void typedValuesAreNotTheProgramsChanges();

  void coloursAreLegible_data();
  void coloursAreLegible();
  void darkThemeKeepsMarksLegible();
  void followingALightDesktopKeepsTheFirstColours();
  void editorColoursFollowTheTheme();

  void zoomScalesEveryWindowsTexts();
  void zoomAndThemeAreRemembered();
  void zoomSurvivesAThemeChange();

  void symbolsPanelListsLabelsAndGoesToThem();
  void symbolsPanelOpensNarrowAndKeepsTheUsersWidth();
  void watches_data();
  void watches();

  void wheelScrollsRoundTheAddressSpace_data();
  void wheelScrollsRoundTheAddressSpace();
  void copyGivesTheSelectedCellsAsText();

  void grabForLooking();

 private:
  korvel::SimulatorWindow& window() { return *window_; }
  std::unique_ptr<korvel::SimulatorWindow> window_;
};

void TestView::init() {
  window_ = std::make_unique<korvel::SimulatorWindow>();
  QVERIFY(simtest::AssembleAndShow(*window_, kProgram));
}

void TestView::cleanup() {
  korvel::SetSettingsFile({});
  window_.reset();
  korvel::Zoom::Instance().Reset();
  korvel::Theme::Instance().SetChoice(ThemeChoice::FollowDesktop);
}

// --- Changed values ---------------------------------------------------------

void TestView::stepMarksWhatItChanged() {
  CellGrid* registers = simtest::RegisterGrid(window());
  CellGrid* flags = simtest::FlagGrid(window());
  CellGrid* memory = simtest::MemoryGrid(window());
  CellGrid* stack = simtest::StackGrid(window());
  QVERIFY(MarkedColumns(registers, 0).isEmpty());  // a fresh program marks nothing
  simtest::MemoryScrollBar(window())->setValue(kStored);
  const int storedRow = RowOf(memory, kStored);
  QCOMPARE(storedRow, 0);

  uitest::Action(window(), "stepAction")->trigger();  // ADD A,$80
  QCOMPARE(MarkedColumns(registers, 0), (QList<int>{kColumnA, kColumnPs, kColumnDk}));
  QCOMPARE(ToolTip(registers, 0, kColumnA), QStringLiteral("was $00"));
  QCOMPARE(ToolTip(registers, 0, kColumnPs), QStringLiteral("was $0000"));
  QCOMPARE(MarkedColumns(flags, 0), QList<int>{kFlagN});
  QCOMPARE(ToolTip(flags, 0, kFlagN), QStringLiteral("was 0"));
  QVERIFY(MarkedColumns(memory, storedRow).isEmpty());

  uitest::Action(window(), "stepAction")->trigger();  // STA A,$0040: no flag, no A
  QCOMPARE(MarkedColumns(registers, 0), QList<int>{kColumnPs});
  QVERIFY(MarkedColumns(flags, 0).isEmpty());
  QCOMPARE(MarkedColumns(memory, storedRow), (QList<int>{1, 2}));  // content and character
  QCOMPARE(ToolTip(memory, storedRow, 1), QStringLiteral("was $00"));
  QVERIFY(ToolTip(registers, 0, kColumnA).isEmpty());

  uitest::Action(window(), "stepAction")->trigger();  // PSH A: YG and the pushed byte
  QCOMPARE(MarkedColumns(registers, 0), (QList<int>{kColumnYg, kColumnPs}));
  QVERIFY(MarkedColumns(memory, storedRow).isEmpty());
  int pushedRow = -1;
  for (int row = 0; row < stack->rowCount(); ++row)
    if (stack->IsCellChanged(row, 1)) pushedRow = row;
  QVERIFY(pushedRow >= 0);
  QCOMPARE(stack->Cell(pushedRow, 1), QStringLiteral("80"));
  QCOMPARE(ToolTip(stack, pushedRow, 1), QStringLiteral("was $00"));

  uitest::Action(window(), "stepAction")->trigger();  // NOP: the marks of the push are gone
  QCOMPARE(MarkedColumns(registers, 0), QList<int>{kColumnPs});
  for (int row = 0; row < stack->rowCount(); ++row) QVERIFY(MarkedColumns(stack, row).isEmpty());

  const QString psBefore = registers->Cell(0, kColumnPs);
  uitest::Action(window(), "firstStateAction")->trigger();  // First state moves PS alone
  QCOMPARE(MarkedColumns(registers, 0), QList<int>{kColumnPs});
  QCOMPARE(ToolTip(registers, 0, kColumnPs), QStringLiteral("was $") + psBefore);
}

void TestView::marksFollowScrollingAndClearOnReassembly() {
  CellGrid* memory = simtest::MemoryGrid(window());
  uitest::Action(window(), "stepAction")->trigger();
  uitest::Action(window(), "stepAction")->trigger();  // $0040 changed, not shown
  simtest::MemoryScrollBar(window())->setValue(kStored - 3);
  QCOMPARE(MarkedColumns(memory, 3), (QList<int>{1, 2}));
  QVERIFY(MarkedColumns(memory, 2).isEmpty());

  window().close();  // as the editor's Run does
  QVERIFY(simtest::AssembleAndShow(window(), kProgram));
  for (CellGrid* grid : {memory, simtest::RegisterGrid(window()), simtest::FlagGrid(window())})
    for (int row = 0; row < grid->rowCount(); ++row) QVERIFY(MarkedColumns(grid, row).isEmpty());
}

void TestView::typedValuesAreNotTheProgramsChanges() {
  CellGrid* memory = simtest::MemoryGrid(window());
  CellGrid* registers = simtest::RegisterGrid(window());
  simtest::MemoryScrollBar(window())->setValue(0x0100);
  simtest::TypeInto(memory, 0, 1, "7");
  simtest::TypeInto(registers, 0, 1, "5");  // B
  uitest::Action(window(), "stepAction")->trigger();
  QVERIFY(MarkedColumns(memory, 0).isEmpty());
  QVERIFY(!registers->IsCellChanged(0, 1));
}

// --- Themes -----------------------------------------------------------------

void TestView::coloursAreLegible_data() {
  QTest::addColumn<QColor>("foreground");
  QTest::addColumn<QColor>("background");
  const std::pair<const char*, const ColourTable*> tables[] = {{"light", &korvel::LightColours()},
                                                               {"dark", &korvel::DarkColours()}};
  for (const auto& [name, table] : tables) {
    const ColourTable& c = *table;
    const std::pair<const char*, QColor> onBackground[] = {
        {"text", c.text},         {"current line", c.currentLine}, {"breakpoint line", c.breakpointLine},
        {"error line", c.errorLine}, {"comment", c.comment},       {"label", c.label},
        {"mnemonic", c.mnemonic}, {"directive", c.directive},      {"register", c.registerName},
        {"symbol", c.symbol},     {"number", c.number},           {"test passed", c.passed},
        {"test failed", c.failed}};
    for (const auto& [role, colour] : onBackground)
      QTest::addRow("%s %s", name, role) << colour << c.background;
    QTest::addRow("%s changed value", name) << c.changedText << c.changedBackground;
    QTest::addRow("%s current line on a breakpoint", name) << c.currentLine << c.breakpointBand;
  }
}

void TestView::coloursAreLegible() {
  QFETCH(QColor, foreground);
  QFETCH(QColor, background);
  const double ratio = korvel::ContrastRatio(foreground, background);
  if (ratio < 4.5) QFAIL(qPrintable(QStringLiteral("contrast %1:1").arg(ratio, 0, 'f', 2)));
}

void TestView::darkThemeKeepsMarksLegible() {
  korvel::Theme::Instance().SetChoice(ThemeChoice::Dark);
  uitest::Action(window(), "stepAction")->trigger();
  CellGrid* registers = simtest::RegisterGrid(window());
  QVERIFY(registers->IsCellChanged(0, kColumnA));
  const ColourTable& dark = korvel::DarkColours();
  QCOMPARE(CellGrid::ChangedBackgroundColour(), dark.changedBackground);
  QCOMPARE(CellGrid::ChangedTextColour(), dark.changedText);
  // The grid itself has gone dark, and a mark stands out from it.
  const QColor base = registers->palette().color(QPalette::Base);

  QVERIFY(base.lightness() < 64);
  QVERIFY(korvel::ContrastRatio(CellGrid::ChangedBackgroundColour(), base) > 3.0);
  QVERIFY(korvel::ContrastRatio(registers->palette().color(QPalette::Text), base) >= 4.5);

  // The listing's marks are redrawn in the dark table's colours.
  const QTextBlock current = simtest::Listing(window())->document()->findBlockByNumber(1);
  QTextCursor cursor(current);
  cursor.setPosition(current.position() + 1);
  QCOMPARE(cursor.charFormat().foreground().color(), dark.currentLine);
  QVERIFY(korvel::ContrastRatio(dark.currentLine, simtest::Listing(window())->palette().color(QPalette::Base)) >=
          4.5);

  korvel::Theme::Instance().SetChoice(ThemeChoice::Light);
  cursor = QTextCursor(current);
  cursor.setPosition(current.position() + 1);
  QCOMPARE(cursor.charFormat().foreground().color(), korvel::LightColours().currentLine);
  QVERIFY(registers->palette().color(QPalette::Base).lightness() > 192);
}

void TestView::followingALightDesktopKeepsTheFirstColours() {
  // The tests' desktop is light.
  QCOMPARE(korvel::Theme::Instance().Choice(), ThemeChoice::FollowDesktop);
  QCOMPARE(korvel::Colours().breakpointLine, QColor(255, 0, 0));
  QCOMPARE(korvel::Colours().currentLine, QColor(0, 0, 255));
  korvel::Theme::Instance().SetChoice(ThemeChoice::Light);
  QVERIFY(korvel::Colours().breakpointLine != QColor(255, 0, 0));
}

void TestView::editorColoursFollowTheTheme() {
  korvel::EditorWindow editor;
  uitest::Part<korvel::SourceEdit>(editor, "sourceEdit")->setPlainText(QStringLiteral("\tNOP\n\tBRA\tX"));
  const QTextBlock first = uitest::Part<korvel::SourceEdit>(editor, "sourceEdit")->document()->firstBlock();
  // The colour of the character at a column, as the highlighter formats it.
  auto colourAt = [](const QTextBlock& block, int column) {
    QColor colour;
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
      if (column >= range.start && column < range.start + range.length) colour = range.format.foreground().color();
    return colour;
  };
  editor.findChild<korvel::SourceHighlighter*>()->SetMark(1, QColor(255, 0, 0), true);  // the error list's colour
  QCOMPARE(colourAt(first.next(), 1), QColor(255, 0, 0));
  korvel::Theme::Instance().SetChoice(ThemeChoice::Dark);
  QCOMPARE(colourAt(first, 1), korvel::DarkColours().mnemonic);
  QCOMPARE(colourAt(first.next(), 1), korvel::DarkColours().errorLine);
  korvel::Theme::Instance().SetChoice(ThemeChoice::Light);
  QCOMPARE(colourAt(first, 1), korvel::LightColours().mnemonic);
  QCOMPARE(colourAt(first.next(), 1), korvel::LightColours().errorLine);
}

// --- Zoom -------------------------------------------------------------------

void TestView::zoomScalesEveryWindowsTexts() {
  korvel::EditorWindow editor;
  korvel::InstructionSetWindow instructionSet;
  auto* listButton = uitest::Part<QPushButton>(instructionSet, "instructionListButton");
  const QSize setSize = instructionSet.size();
  const QRect buttonPlace = listButton->geometry();
  const int buttonPixels = listButton->font().pixelSize();
  CellGrid* memory = simtest::MemoryGrid(window());
  const int gridPixels = memory->font().pixelSize();
  const int gridWidth = memory->width();
  const int rowHeight = memory->rowHeight(0);
  const qreal listingPoints = simtest::Listing(window())->font().pointSizeF();
  const int editorPixels = uitest::Part<korvel::SourceEdit>(editor, "sourceEdit")->font().pixelSize();
  const int errorListPixels = uitest::Part<QListWidget>(editor, "errorList")->font().pixelSize();
  QCOMPARE(simtest::MemoryLabel(window())->maximumHeight(), 20);  // as laid out before any zoom
  const QSize ledSize = simtest::LedAt(window(), 7)->size();
  const QPoint ledPlace = simtest::LedAt(window(), 7)->pos();

  // Ctrl++ in one window zooms both.
  auto* zoomIn = uitest::Part<QAction>(window(), "zoomInAction");
  QVERIFY(zoomIn->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Plus)));
  const qreal headingPoints = simtest::MemoryLabel(window())->font().pointSizeF();
  korvel::Zoom::Instance().SetPercent(200);
  QCOMPARE(simtest::MemoryLabel(window())->font().pointSizeF(), 2 * headingPoints);
  QCOMPARE(memory->font().pixelSize(), 2 * gridPixels);
  QVERIFY(memory->width() > gridWidth * 3 / 2);
  QVERIFY(memory->rowHeight(0) > rowHeight);
  QCOMPARE(simtest::Listing(window())->font().pointSizeF(), 2 * listingPoints);
  QCOMPARE(simtest::RegisterGrid(window())->font().pixelSize(), 2 * gridPixels);
  QCOMPARE(simtest::LedAt(window(), 7)->size(), 2 * ledSize);  // the LEDs for the back row too
  QCOMPARE(simtest::LedAt(window(), 7)->pos(), 2 * ledPlace);
  QCOMPARE(uitest::Part<korvel::SourceEdit>(editor, "sourceEdit")->font().pixelSize(), 2 * editorPixels);
  QCOMPARE(uitest::Part<QListWidget>(editor, "errorList")->font().pixelSize(), 2 * errorListPixels);
  // The instruction-set window is drawn to fixed places: they grow with its texts.
  QCOMPARE(instructionSet.size(), 2 * setSize);
  QCOMPARE(listButton->geometry(), QRect(2 * buttonPlace.topLeft(), 2 * buttonPlace.size()));
  QCOMPARE(listButton->font().pixelSize(), 2 * buttonPixels);

  // A cell's editor opened now takes the zoom, and no font grows twice.
  zoomIn->trigger();
  QCOMPARE(korvel::Zoom::Instance().Percent(), 250);
  uitest::Part<QAction>(editor, "zoomOutAction")->trigger();
  QCOMPARE(memory->font().pixelSize(), 2 * gridPixels);
  uitest::Part<QAction>(window(), "actualSizeAction")->trigger();
  QCOMPARE(memory->font().pixelSize(), gridPixels);
  QCOMPARE(memory->width(), gridWidth);
  QCOMPARE(simtest::MemoryLabel(window())->maximumHeight(), 20);
  QCOMPARE(simtest::LedAt(window(), 7)->size(), ledSize);
  QCOMPARE(uitest::Part<korvel::SourceEdit>(editor, "sourceEdit")->font().pixelSize(), editorPixels);
  QCOMPARE(instructionSet.size(), setSize);
  QCOMPARE(listButton->geometry(), buttonPlace);

  // The keys, in the window that has them.
  QApplication::setActiveWindow(&window());
  QVERIFY(QTest::qWaitForWindowActive(&window()));
  QTest::keyClick(simtest::Listing(window()), Qt::Key_Equal, Qt::ControlModifier);
  QCOMPARE(korvel::Zoom::Instance().Percent(), 110);
  QTest::keyClick(simtest::Listing(window()), Qt::Key_0, Qt::ControlModifier);
  QCOMPARE(korvel::Zoom::Instance().Percent(), 100);
  QTest::keyClick(simtest::Listing(window()), Qt::Key_Minus, Qt::ControlModifier);
  QCOMPARE(korvel::Zoom::Instance().Percent(), 90);

  korvel::Zoom::Instance().SetPercent(1000);
  QCOMPARE(korvel::Zoom::Instance().Percent(), korvel::Zoom::kMaximum);
  for (int i = 0; i < 20; ++i) korvel::Zoom::Instance().Out();
  QCOMPARE(korvel::Zoom::Instance().Percent(), korvel::Zoom::kMinimum);
}

void TestView::zoomAndThemeAreRemembered() {
  QTemporaryDir folder;
  korvel::SetSettingsFile(folder.filePath(QStringLiteral("korvel.ini")));
  QCOMPARE(korvel::StoredZoom(), 100);
  QCOMPARE(korvel::StoredTheme(), 0);
  korvel::Zoom::Instance().In();
  korvel::Theme::Instance().SetChoice(ThemeChoice::Dark);
  QCOMPARE(korvel::StoredZoom(), 110);
  QCOMPARE(korvel::StoredTheme(), int(ThemeChoice::Dark));
  // The symbols panel shown stays shown for the next run.
  auto* dock = uitest::Part<QDockWidget>(window(), "symbolsDock");
  korvel::KeepWindowState(&window());
  dock->show();
  window().hide();  // stores
  dock->hide();
  korvel::KeepWindowState(&window());  // restores
  QVERIFY(!dock->isHidden());
  korvel::SetSettingsFile({});
}

// The program's style sheet puts back the fonts the widgets it styles had
// when first drawn: the listing, the editor and the menu bar among them.
void TestView::zoomSurvivesAThemeChange() {
  QVERIFY(korvel::ApplyStyle());
  korvel::EditorWindow editor;
  editor.show();
  QVERIFY(QTest::qWaitForWindowExposed(&editor));
  auto* source = uitest::Part<korvel::SourceEdit>(editor, "sourceEdit");
  QWidget* const zoomed[] = {simtest::Listing(window()), window().menuBar(), simtest::MemoryGrid(window()), source,
                             editor.menuBar()};
  std::vector<QFont> before;
  for (QWidget* widget : zoomed) before.push_back(widget->font());
  auto scaled = [](const QFont& font, double factor) {
    return font.pixelSize() > 0 ? QString::number(std::lround(font.pixelSize() * factor)) + QStringLiteral("px")
                                : QString::number(font.pointSizeF() * factor) + QStringLiteral("pt");
  };
  auto size = [](const QFont& font) {
    return font.pixelSize() > 0 ? QString::number(font.pixelSize()) + QStringLiteral("px")
                                : QString::number(font.pointSizeF()) + QStringLiteral("pt");
  };
  korvel::Zoom::Instance().SetPercent(150);
  for (const ThemeChoice choice : {ThemeChoice::Dark, ThemeChoice::Light, ThemeChoice::FollowDesktop}) {
    korvel::Theme::Instance().SetChoice(choice);
    QCoreApplication::processEvents();
    for (std::size_t i = 0; i < std::size(zoomed); ++i)
      QCOMPARE(size(zoomed[i]->font()), scaled(before[i], 1.5));
  }
  qApp->setStyleSheet(QString());
}

// --- Symbols ----------------------------------------------------------------

void TestView::symbolsPanelListsLabelsAndGoesToThem() {
  auto* dock = uitest::Part<QDockWidget>(window(), "symbolsDock");
  QVERIFY(dock->isHidden());  // closed until asked for
  QAction* toggle = uitest::Part<QAction>(window(), "symbolsAction");
  QVERIFY(uitest::Part<QMenu>(window(), "viewMenu")->actions().contains(toggle));
  toggle->trigger();
  QVERIFY(dock->isVisible());

  auto* labels = uitest::Part<QTableWidget>(window(), "labelTable");
  QCOMPARE(labels->rowCount(), 3);
  const char* const names[] = {"START", "COUNT", "LIMIT"};
  for (int row = 0; row < 3; ++row) QCOMPARE(labels->item(row, 0)->text(), QLatin1String(names[row]));
  QCOMPARE(labels->item(2, 1)->text(), QStringLiteral("8080"));
  const std::uint16_t count = CountAddress(window());
  QCOMPARE(labels->item(1, 1)->text(), korvel::HexText(count, 4));
  QCOMPARE(labels->item(1, 2)->text(), QStringLiteral("12"));
  QCOMPARE(labels->item(1, 3)->text(), QStringLiteral("1234"));

  // Live with the views: the byte at START changes when typed into.
  simtest::TypeInto(simtest::MemoryGrid(window()), 0, 1, "AB");
  QCOMPARE(labels->item(0, 2)->text(), QStringLiteral("AB"));

  const QRect cell = labels->visualItemRect(labels->item(1, 0));
  // A view takes a double click only after a press on the same cell.
  QTest::mousePress(labels->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  QTest::mouseDClick(labels->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  QCOMPARE(simtest::Listing(window())->CaretLine(), 4);
  QCOMPARE(simtest::MemoryScrollBar(window())->value(), int{count});
  QCOMPARE(simtest::MemoryGrid(window())->Cell(0, 1), QStringLiteral("12"));
}

// The panel opens at no more than a quarter of the window, so the listing
// and the tool bar keep their room, and then at the width the user gave it,
// in this run and the next.
void TestView::symbolsPanelOpensNarrowAndKeepsTheUsersWidth() {
  QTemporaryDir folder;
  korvel::SetSettingsFile(folder.filePath(QStringLiteral("korvel.ini")));
  auto openAt = [](korvel::SimulatorWindow& window, int width) {
    window.setWindowState(Qt::WindowNoState);
    window.resize(width, 900);
    QCoreApplication::processEvents();
    auto* dock = uitest::Part<QDockWidget>(window, "symbolsDock");
    dock->show();
    QCoreApplication::processEvents();
    return dock;
  };
  // A word watch makes the panel's tables as wide as they get.
  QVERIFY(uitest::Part<korvel::SymbolsPanel>(window(), "symbolsPanel")->AddWatch(QStringLiteral("COUNT"), true));
  QDockWidget* dock = openAt(window(), 1200);
  QVERIFY2(dock->width() <= 1200 / 4, qPrintable(QString::number(dock->width())));
  QVERIFY(dock->width() >= uitest::Part<korvel::SymbolsPanel>(window(), "symbolsPanel")->minimumSizeHint().width());
  QVERIFY(uitest::Part<QWidget>(window(), "runSpeedBox")->isVisible());
  QVERIFY(!uitest::Part<QWidget>(window(), "qt_toolbar_ext_button")->isVisible());

  window().resizeDocks({dock}, {520}, Qt::Horizontal);  // as the user drags its edge
  QCoreApplication::processEvents();
  const int chosen = dock->width();
  QVERIFY(chosen > 1200 / 4);
  dock->hide();
  window().resize(1500, 900);
  dock->show();
  QCoreApplication::processEvents();
  QCOMPARE(dock->width(), chosen);

  // Closed with the program while the panel shows: kept for the next run.
  window().resizeDocks({dock}, {480}, Qt::Horizontal);
  QCoreApplication::processEvents();
  const int last = dock->width();
  QVERIFY(last != chosen);
  window_.reset();
  korvel::SimulatorWindow next;
  QVERIFY(simtest::AssembleAndShow(next, kProgram));
  QCOMPARE(openAt(next, 1600)->width(), last);
}

void TestView::watches_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("word");
  QTest::addColumn<QStringList>("row");  // empty: refused
  QTest::newRow("label as a word") << "count" << true
                                   << QStringList{"", "Word", "1234", "4660", "00010010 00110100"};
  QTest::newRow("address with $") << "$8080" << false << QStringList{"8080", "Byte", "00", "0", "00000000"};
  QTest::newRow("address without $") << "41" << false << QStringList{"0041", "Byte", "00", "0", "00000000"};
  QTest::newRow("equated label") << "LIMIT" << false << QStringList{"LIMIT (8080)", "Byte", "00", "0", "00000000"};
  QTest::newRow("neither") << "NOWHERE" << false << QStringList{};
  QTest::newRow("too wide") << "$12345" << false << QStringList{};
  QTest::newRow("empty") << "  " << false << QStringList{};
}

void TestView::watches() {
  QFETCH(QString, typed);
  QFETCH(bool, word);
  QFETCH(QStringList, row);
  uitest::Part<QDockWidget>(window(), "symbolsDock")->show();
  auto* panel = uitest::Part<korvel::SymbolsPanel>(window(), "symbolsPanel");
  auto* table = uitest::Part<QTableWidget>(window(), "watchTable");
  auto* edit = uitest::Part<QLineEdit>(window(), "watchEdit");
  uitest::Part<QComboBox>(window(), "watchWidthBox")->setCurrentIndex(word ? 1 : 0);
  edit->setText(typed);
  QTest::mouseClick(uitest::Part<QPushButton>(window(), "addWatchButton"), Qt::LeftButton);
  if (row.isEmpty()) {
    QCOMPARE(table->rowCount(), 0);
    QVERIFY(!panel->Message().isEmpty());
    QVERIFY(uitest::Part<QLabel>(window(), "watchMessage")->isVisible());
    QCOMPARE(edit->text(), typed);  // kept for correcting
    if (!typed.trimmed().isEmpty()) QVERIFY(panel->Message().contains(typed));
    return;
  }
  QVERIFY(panel->Message().isEmpty());
  QVERIFY(edit->text().isEmpty());
  QCOMPARE(table->rowCount(), 1);
  if (row[0].isEmpty()) row[0] = QStringLiteral("COUNT (%1)").arg(korvel::HexText(CountAddress(window()), 4));
  for (int c = 0; c < row.size(); ++c) QCOMPARE(table->item(0, c)->text(), row[c]);
  table->selectRow(0);
  QTest::mouseClick(uitest::Part<QPushButton>(window(), "removeWatchButton"), Qt::LeftButton);
  QCOMPARE(table->rowCount(), 0);
}

// --- Wheel and copy ---------------------------------------------------------

void TestView::wheelScrollsRoundTheAddressSpace_data() {
  QTest::addColumn<QString>("grid");
  QTest::addColumn<int>("delta");
  QTest::addColumn<int>("firstRowAddress");
  const int lines = QApplication::wheelScrollLines();
  // The memory view starts at $0000, the stack view with $7FFF at the bottom.
  QTest::newRow("memory up past $0000") << "memoryGrid" << 120 << 0x10000 - lines;
  QTest::newRow("memory down") << "memoryGrid" << -240 << 2 * lines;
  QTest::newRow("half notches add up") << "memoryGrid" << -60 << 0;
  QTest::newRow("stack up") << "stackGrid" << 120 << 0x7FFF + 7 + lines;
  QTest::newRow("stack down") << "stackGrid" << -120 << 0x7FFF + 7 - lines;
}

void TestView::wheelScrollsRoundTheAddressSpace() {
  QFETCH(QString, grid);
  QFETCH(int, delta);
  QFETCH(int, firstRowAddress);
  auto* cells = uitest::Part<CellGrid>(window(), grid);
  Wheel(cells->viewport(), delta);
  QCOMPARE(korvel::HexCellValue(cells->Cell(0, 0)), std::uint16_t(firstRowAddress));
  if (delta == -60) {
    Wheel(cells->viewport(), -60);
    QCOMPARE(korvel::HexCellValue(cells->Cell(0, 0)), std::uint16_t(QApplication::wheelScrollLines()));
  }
}

void TestView::copyGivesTheSelectedCellsAsText() {
  CellGrid* memory = simtest::MemoryGrid(window());
  memory->setFocus();
  memory->setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 1), true);
  QVERIFY(uitest::Action(window(), "copyAction")->isEnabled());
  QTest::keySequence(memory, QKeySequence::Copy);
  const QString row1 = QStringLiteral("0001\t") + memory->Cell(1, 1);
  const QString row2 = QStringLiteral("0002\t") + memory->Cell(2, 1);
  QCOMPARE(QGuiApplication::clipboard()->text(), row1 + QLatin1Char('\n') + row2);
  // Copy from the menu does the same.
  QGuiApplication::clipboard()->clear();
  uitest::Action(window(), "copyAction")->trigger();
  QCOMPARE(QGuiApplication::clipboard()->text(), row1 + QLatin1Char('\n') + row2);
}

// --- Looking at it ----------------------------------------------------------

// With KORVEL_GRAB_DIR set, saves the window after a step that changed a
// register, a flag and a memory cell, zoomed in twice, in both themes.
void TestView::grabForLooking() {
  const QString folder = qEnvironmentVariable("KORVEL_GRAB_DIR");
  if (folder.isEmpty()) QSKIP("KORVEL_GRAB_DIR not set");
  window().close();
  QVERIFY(simtest::AssembleAndShow(window(), simtest::Source({
                                                 "START\tLDA\tA,$7F",
                                                 "\tADD\tA,$01",
                                                 "\tSTA\tA,$0040",
                                                 "\tINC\t<$0040>",  // memory, PS, DK and its T flag
                                                 "\tEND",
                                             })));
  window().setWindowState(Qt::WindowNoState);
  window().resize(1100, 800);
  uitest::Part<QDockWidget>(window(), "symbolsDock")->show();
  korvel::Zoom::Instance().In();
  korvel::Zoom::Instance().In();
  simtest::MemoryScrollBar(window())->setValue(kStored - 2);
  for (int step = 0; step < 4; ++step) uitest::Action(window(), "stepAction")->trigger();
  for (const auto& [choice, name] : {std::pair{ThemeChoice::Light, "light"}, std::pair{ThemeChoice::Dark, "dark"}}) {
    korvel::Theme::Instance().SetChoice(choice);
    QCoreApplication::processEvents();
    QVERIFY(window().grab().save(QStringLiteral("%1/simulator-%2.png").arg(folder, QLatin1String(name))));
  }
  korvel::InstructionSetWindow instructionSet;
  instructionSet.show();
  QVERIFY(QTest::qWaitForWindowExposed(&instructionSet));
  QVERIFY(instructionSet.grab().save(QStringLiteral("%1/instruction-set.png").arg(folder)));
}

QTEST_MAIN(TestView)
#include "tst_view.moc"
