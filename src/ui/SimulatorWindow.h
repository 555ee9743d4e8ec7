// The simulator window: owns the machine, the listing of the last assembly and
// the maps between listing lines and instruction addresses; shows the listing
// with the current line and the breakpoints, the register, status, memory and
// stack grids, the stack-pointer arrows and the PIA panel; runs the simulation
// commands and prints the listing.
#pragma once

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "assembler/Parser.h"
#include "execution/RunLoop.h"
#include "execution/ExecutionThread.h"
#include "machine/Environment.h"

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QToolBar;

namespace korvel {
class CellGrid;
class DipSwitch;
class Led;

class SimulatorWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit SimulatorWindow(QWidget* parent = nullptr);
  ~SimulatorWindow() override;

  // Assembles source lines (Windows-1254 byte strings) into this window's
  // machine, listing and maps as the editor's Run command does: a new Parser,
  // FirstPass; if it reports errors they are returned; otherwise the listing
  // view is cleared (default look) and SecondPass writes into listingLines,
  // addressToLine, lineToAddress and machine; its errors are returned. Does
  // not show the window. An empty result means success.
  std::vector<OrnekKVL::ParserError> Assemble(const std::vector<std::string>& sourceLines);

  bool IsRunning() const { return running; }

  // Starts a run of another kind (a test suite, a test case) on the
  // execution thread as Run does; the caller has disabled the machine
  // controls. Takes the thread; false (and the thread deleted) while a run
  // is going.
  bool StartThread(korvel::ExecutionThread* started);

  // Re-reads every user-visible text through tr() (language switch).
  void Retranslate();

  // --- Listing view -------------------------------------------------------
  // 0-based listing line that holds the caret of the listing view.
  int CaretLine() const;
  void SelectListingLine(int line);
  void HighlightCurrentLine();
  void ClearCurrentLine();
  void MarkBreakpointLine(int line, bool force);
  void ClearBreakpointLine(int line);

  // --- Grids ----------------------------------------------------------------
  void UpdateMemoryViews(bool memory, bool stack);
  void UpdateRegisterViews();
  void UpdateStatusViews(bool dkCell, bool flags);
  void UpdateAddressCells(std::uint16_t address, bool memory, bool stack);
  void RestoreEditedCells(bool memory, bool stack, bool registers, bool flags);

  // --- Commands -------------------------------------------------------------
  void EnableMachineControls(bool enabled);
  void onStep();
  void onRun();
  void onRunToCursor();
  void onStop();
  void onToggleBreakpoint();
  void onCheckWithTests();
  void onFirstState();
  void onReturnToEditor();
  void onExit();
  void onPrint();
  void onAbout();
  void onInstructionSet();
  void onGoToYg();

  // --- PIA panel ------------------------------------------------------------
  void SwitchToggled();
  void UpdateLeds();
  void SetPiaToolTips();

  // Members, in the order of construction.
  OrnekKVL::Operand startAddress;
  int editedMemoryCell[2] = {-1, -1};  // column, value row (1-based); -1 none
  int editedStackCell[2] = {-1, -1};
  int editedRegisterColumn = -1;
  int editedFlagColumn = -1;
  std::vector<unsigned> lineStarts;
  QLabel* currentStackArrow = nullptr;
  bool running = false;
  korvel::ExecutionThread* thread = nullptr;  // valid only while running
  std::vector<OrnekKVL::Breakpoint> breakpoints;
  std::vector<int> pageStarts;
  std::array<korvel::DipSwitch*, 8> switches{};
  std::array<korvel::Led*, 8> leds{};
  OrnekKVL::MemoryCollection machine;
  OrnekKVL::AddressToLine addressToLine;
  OrnekKVL::LineToAddress lineToAddress;
  std::vector<std::string> listingLines;  // Windows-1254; shown by the show handling
  std::vector<std::string> assembledSource;  // the lines of the last successful assembly

  // Controls (children of the window; owned by Qt's object tree).
  QWidget* memoryColumn = nullptr;
  QWidget* memoryPanel = nullptr;
  QLabel* memoryLabel = nullptr;
  QScrollBar* memoryScrollBar = nullptr;
  korvel::CellGrid* memoryGrid = nullptr;
  QWidget* stackPanel = nullptr;
  QLabel* stackLabel = nullptr;
  QScrollBar* stackScrollBar = nullptr;
  korvel::CellGrid* stackGrid = nullptr;
  QPushButton* goToYgButton = nullptr;
  QWidget* leftArea = nullptr;
  QToolBar* toolBar = nullptr;
  QWidget* registerArea = nullptr;
  QWidget* registerPanel = nullptr;
  korvel::CellGrid* registerGrid = nullptr;
  QWidget* flagPanel = nullptr;
  korvel::CellGrid* flagGrid = nullptr;
  QWidget* stackArrowColumn = nullptr;
  std::array<QLabel*, 8> stackArrows{};  // index i is stackArrows<i>; 7 beside the top row
  QWidget* listingArea = nullptr;
  QPlainTextEdit* listingView = nullptr;
  QWidget* piaPanel = nullptr;
  QLabel* switchBlockPicture = nullptr;
  QLabel* ledRowPicture = nullptr;

  QMenu* fileMenu = nullptr;
  QMenu* textMenu = nullptr;
  QMenu* simulationMenu = nullptr;

  QAction* stepAction = nullptr;
  QAction* runAction = nullptr;
  QAction* runToCursorAction = nullptr;
  QAction* stopAction = nullptr;
  QAction* breakpointAction = nullptr;
  QAction* checkWithTestsAction = nullptr;
  QAction* firstStateAction = nullptr;
  QAction* returnToEditorAction = nullptr;
  QAction* exitAction = nullptr;
  QAction* printAction = nullptr;
  QAction* aboutAction = nullptr;
  QAction* instructionSetAction = nullptr;
  QAction* copyAction = nullptr;
  QAction* pasteAction = nullptr;
  QAction* selectAllAction = nullptr;

 signals:
  void editorRequested();          // the close handling: the editor must be shown
  void aboutRequested();           // "About"
  void instructionSetRequested();  // "Instruction set"
  void exitRequested();            // "Exit": the application must end

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildActions();
  void CreatePiaControls();
  void ShowAssembledProgram();
  void StopAndReturnToEditor();

  void StartRun(const OrnekKVL::Breakpoint* target);
  void ThreadFinished();
  void HandleThreadEnd(korvel::ExecutionThread* ended);

  void onMemoryScrolled(int position);
  void onStackScrolled(int position);
  void FollowStackView();  // the machine moved the stack view
  void PlaceStackArrows();

  void onMemoryCellEdited(int row, int column, const QString& text);
  void onStackCellEdited(int row, int column, const QString& text);
  void onRegisterCellEdited(int row, int column, const QString& text);
  void onFlagCellEdited(int row, int column, const QString& text);

  void WriteMemoryRow(korvel::CellGrid* grid, int row, std::uint16_t address, int skipColumn);
  void WriteByteCells(korvel::CellGrid* grid, int row, std::uint16_t address);
  std::uint16_t MemoryViewPosition() const;
  std::uint16_t StackViewBase() const;  // address shown in the bottom stack row
  std::uint16_t ReadRegister(OrnekKVL::RegisterId id);
  int LineOfAddress(std::uint16_t address) const;
  void SetListingText(const QString& text);
  void SetCharFormatOfLine(int line, bool defaultLook, const QColor& colour, bool moveCaretToStart);
  void ApplyToFocusWidget(int command);
  void UpdateTextActions();

  // The two notifications the machine raises on the executing thread.
  korvel::CoalescedNotifier ledNotifier_;
  korvel::CoalescedNotifier stackNotifier_;
  bool followingMachine_ = false;  // the stack scroll bar is being moved to the machine's position
  bool created_ = false;
};

}  // namespace korvel
