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
#include "execution/executionThread.h"
#include "machine/MemoryCollection.h"

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QToolBar;

namespace Korvel {
class SimGrid;
class DIPSwitch;
class LED;
}  // namespace Korvel

class TfrmSimulator : public QMainWindow {
  Q_OBJECT

 public:
  explicit TfrmSimulator(QWidget* parent = nullptr);
  ~TfrmSimulator() override;

  // Assembles source lines (Windows-1254 byte strings) into this window's
  // machine, listing and maps as the editor's Run command does: a new Parser,
  // FirstPass; if it reports errors they are returned; otherwise the listing
  // view is cleared (default look) and SecondPass writes into listingLines,
  // addressToLine, lineToAddress and machine; its errors are returned. Does
  // not show the window. An empty result means success.
  std::vector<korvel::ParserError> Assemble(const std::vector<std::string>& sourceLines);

  bool IsRunning() const { return running; }

  // Starts a run of another kind (a test suite, a test case) on the
  // execution thread as Run does; the caller has disabled the machine
  // controls. Takes the thread; false (and the thread deleted) while a run
  // is going.
  bool StartThread(Korvel::ExecutionThread* started);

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
  void actBirKomutYurutExecute();
  void actCalistirExecute();
  void actImleceKadarCalistirExecute();
  void actDurdurExecute();
  void actDuraksamaNoktasiExecute();
  void actTestlerleDenetleExecute();
  void actIlkDurumExecute();
  void actEditoreDonExecute();
  void actCikisExecute();
  void actYazdirExecute();
  void actHakkindaExecute();
  void Action11Click();
  void btnStackClick();

  // --- PIA panel ------------------------------------------------------------
  void SwitchToggled();
  void UpdateLeds();
  void SetPiaToolTips();

  // Members, in the order of construction.
  korvel::Operand startAddress;
  int editedMemoryCell[2] = {-1, -1};  // column, value row (1-based); -1 none
  int editedStackCell[2] = {-1, -1};
  int editedRegisterColumn = -1;
  int editedFlagColumn = -1;
  std::vector<unsigned> lineStarts;
  QLabel* currentStackArrow = nullptr;
  bool running = false;
  Korvel::ExecutionThread* thread = nullptr;  // valid only while running
  std::vector<korvel::Breakpoint> breakpoints;
  std::vector<int> pageStarts;
  std::array<Korvel::DIPSwitch*, 8> switches{};
  std::array<Korvel::LED*, 8> leds{};
  korvel::MemoryCollection machine;
  korvel::AddressToLine addressToLine;
  korvel::LineToAddress lineToAddress;
  std::vector<std::string> listingLines;  // Windows-1254; shown by the show handling
  std::vector<std::string> assembledSource;  // the lines of the last successful assembly

  // Controls (children of the window; owned by Qt's object tree).
  QWidget* pnlRight = nullptr;
  QWidget* pnlMemory = nullptr;
  QLabel* lblMemory = nullptr;
  QScrollBar* scrlMemory = nullptr;
  Korvel::SimGrid* grdMemory = nullptr;
  QWidget* pnlStack = nullptr;
  QLabel* lblStack = nullptr;
  QScrollBar* scrlStack = nullptr;
  Korvel::SimGrid* grdStack = nullptr;
  QPushButton* btnStack = nullptr;
  QWidget* pnlLeft = nullptr;
  QToolBar* tlbToolBar = nullptr;
  QWidget* pnlBottom = nullptr;
  QWidget* pnlRegisters = nullptr;
  Korvel::SimGrid* grdRegisters = nullptr;
  QWidget* pnlStatusRegister = nullptr;
  Korvel::SimGrid* grdStatusRegister = nullptr;
  QWidget* pnlStackPointer = nullptr;
  std::array<QLabel*, 8> imgStkPointer{};  // index i is imgStkPointer<i>; 7 beside the top row
  QWidget* pnlClient = nullptr;
  QPlainTextEdit* edtSimulator = nullptr;
  QWidget* pnlPIA = nullptr;
  QLabel* imgSwitch = nullptr;
  QLabel* imgLed = nullptr;

  QMenu* mnuFile = nullptr;
  QMenu* mnuText = nullptr;
  QMenu* mnuSimulation = nullptr;

  QAction* actBirKomutYurut = nullptr;
  QAction* actCalistir = nullptr;
  QAction* actImleceKadarCalistir = nullptr;
  QAction* actDurdur = nullptr;
  QAction* actDuraksamaNoktasi = nullptr;
  QAction* actTestlerleDenetle = nullptr;
  QAction* actIlkDurum = nullptr;
  QAction* actEditoreDon = nullptr;
  QAction* actCikis = nullptr;
  QAction* actYazdir = nullptr;
  QAction* actHakkinda = nullptr;
  QAction* Action1 = nullptr;
  QAction* actKopyala = nullptr;
  QAction* actYapistir = nullptr;
  QAction* actTumunuSec = nullptr;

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
  void FormCreate();
  void FormShow();
  void FormClose();

  void StartRun(const korvel::Breakpoint* target);
  void ThreadFinished();
  void HandleThreadEnd(Korvel::ExecutionThread* ended);

  void scrlMemoryChange(int position);
  void scrlStackChange(int position);
  void FollowStackView();  // the machine moved the stack view
  void PlaceStackArrows();

  void grdMemoryOnSetEditText(int row, int column, const QString& text);
  void grdStackOnSetEditText(int row, int column, const QString& text);
  void grdRegistersSetEditText(int row, int column, const QString& text);
  void grdStatusRegisterSetEditText(int row, int column, const QString& text);

  void WriteMemoryRow(Korvel::SimGrid* grid, int row, std::uint16_t address, int skipColumn);
  void WriteByteCells(Korvel::SimGrid* grid, int row, std::uint16_t address);
  std::uint16_t MemoryViewPosition() const;
  std::uint16_t StackViewBase() const;  // address shown in the bottom stack row
  std::uint16_t ReadRegister(korvel::RegisterId id);
  int LineOfAddress(std::uint16_t address) const;
  void SetListingText(const QString& text);
  void SetCharFormatOfLine(int line, bool defaultLook, const QColor& colour, bool moveCaretToStart);
  void ApplyToFocusWidget(int command);
  void UpdateTextActions();

  // The two notifications the machine raises on the executing thread.
  Korvel::CoalescedNotifier ledNotifier_;
  Korvel::CoalescedNotifier stackNotifier_;
  bool followingMachine_ = false;  // the stack scroll bar is being moved to the machine's position
  bool created_ = false;
};
