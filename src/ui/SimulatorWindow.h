// The simulator window: owns the machine, the listing of the last assembly
// and the maps between listing lines and instruction addresses, and runs the
// simulation commands. What it shows lives in its panes: the listing view,
// the PIA panel, the register pane and two memory panes (memory and stack);
// the window keeps the commands, their states and the stack-pointer arrows.
#pragma once

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <optional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assembler/Parser.h"
#include "execution/CoalescedNotifier.h"
#include "execution/ExecutionThread.h"
#include "execution/RunLoop.h"
#include "machine/MemoryCollection.h"
#include "ui/ActionTable.h"
#include "session/ChangeTracker.h"
#include "session/ValueOrigin.h"
#include "ui/ListingView.h"

class QAction;
class QDockWidget;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QTimer;
class QToolBar;

namespace korvel {

class ChangeAnnouncer;
class MemoryPane;
class PiaPanel;
class RegisterPane;
class RunSpeedBox;
class StackArrowColumn;
class StepPacer;
class SymbolsPanel;
class ViewMenu;

class SimulatorWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit SimulatorWindow(QWidget* parent = nullptr);
  ~SimulatorWindow() override;

  // Assembles source lines (Windows-1254 byte strings) into this window's
  // machine, listing and maps as the editor's Run command does: a new Parser,
  // FirstPass; if it reports errors they are returned; otherwise the listing
  // view is cleared (default look) and SecondPass writes the listing, the
  // maps between lines and addresses, and the machine; its errors are
  // returned. Does not show the window. An empty result means success.
  std::vector<korvel::ParserError> Assemble(const std::vector<std::string>& sourceLines);

  bool IsRunning() const { return running_; }

 private slots:
  void onStep();
  void onRun();
  void onRunToCursor();
  void onStop();
  void onToggleBreakpoint();
  void onCheckWithTests();
  void onFirstState();
  void onRestartProgram();
  void onRandomStart();
  void onReturnToEditor();
  void onExit();
  void onPrint();
  void onGoToYg();
  void onStepBack();
  void onStepOver();
  void onStepOut();
  void onGoToOrigin();

 signals:
  void editorRequested();          // the window closed: the editor must be shown
  void aboutRequested();           // "About"
  void instructionSetRequested();  // "Instruction set"
  void exitRequested();            // "Exit": the application must end

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // "Check with tests" runs its suite and its cases on this window's machine
  // and execution thread.
  friend class TestResultsDialog;
  // Tests set up and inspect the machine and the listing maps.
  friend class SimulatorWindowTestAccess;

  // Starts a run of another kind (a test suite, a test case) on the
  // execution thread as Run does; the caller has disabled the machine
  // controls. Takes the thread; false (and the thread deleted) while a run
  // is going.
  bool StartThread(ExecutionThread* started);

  // Restart program, from a zeroed machine or, with a seed, from the random
  // start state a randomized test case's run with that seed starts from.
  void RestartProgram(std::optional<std::uint64_t> randomSeed);

  // Re-reads every user-visible text through tr() (language switch).
  void Retranslate();

  // The listing's current line (PS) in its plain or breakpoint look again.
  void ClearCurrentLine();
  // A line in its plain or breakpoint look.
  void RestoreLineLook(int line);
  void HighlightCurrentLine();
  // Enables the grids, scroll bars and machine commands, or disables them
  // for a run (Stop the other way round).
  void EnableMachineControls(bool enabled);
  // The memory and/or stack pane and the register pane show the machine again.
  void RefreshViews(bool memory, bool stack);
  // Sets the PIA switches to pins (bit 7 on switch 0).
  void SetSwitches(std::uint8_t pins);

  // The machine, the breakpoints and the last assembly.
  korvel::MemoryCollection machine_;
  std::vector<korvel::Breakpoint> breakpoints_;
  korvel::AddressToLine addressToLine_;
  korvel::LineToAddress lineToAddress_;
  std::vector<std::string> listingLines_;     // Windows-1254; shown when the window is shown
  std::vector<std::string> assembledSource_;  // the lines of the last successful assembly

  QMenu* fileMenu_ = nullptr;
  QMenu* textMenu_ = nullptr;
  QMenu* simulationMenu_ = nullptr;

  QAction* stepAction_ = nullptr;
  QAction* runAction_ = nullptr;
  QAction* runToCursorAction_ = nullptr;
  QAction* stopAction_ = nullptr;
  QAction* breakpointAction_ = nullptr;
  QAction* checkWithTestsAction_ = nullptr;
  QAction* firstStateAction_ = nullptr;
  QAction* restartAction_ = nullptr;
  QAction* randomStartAction_ = nullptr;
  QAction* returnToEditorAction_ = nullptr;
  QAction* exitAction_ = nullptr;
  QAction* printAction_ = nullptr;
  QAction* aboutAction_ = nullptr;
  QAction* instructionSetAction_ = nullptr;
  QAction* copyAction_ = nullptr;
  QAction* pasteAction_ = nullptr;
  QAction* selectAllAction_ = nullptr;
  QAction* stepBackAction_ = nullptr;
  QAction* stepOverAction_ = nullptr;
  QAction* stepOutAction_ = nullptr;
  QAction* goToOriginAction_ = nullptr;

  // The table of the window's commands.
  static std::span<const ActionSpec<SimulatorWindow>> Actions();

  void BuildActions();
  void BuildControls();
  void BuildViewAids();
  void FitPanesToFonts();
  // The memory column's scroll area as wide as the column and its scroll bar.
  void FitMemoryScroll();
  // The minimum size the panes need, within the screen's available area.
  void FitMinimumSize();
  // Both, once the events of the moment are handled.
  void RefitSoon();
  // Every stop of the machine ends here (a step, the end of a run, First
  // state): the views show the machine, the values the stop changed are
  // marked and the listing shows the current line. Cheap enough to run
  // after every instruction of a slow run.
  void ShowStop();
  // The same after the machine ran out of the window's sight (a run, a step
  // back, an instruction of an animated run): the stack view and the LEDs
  // follow it first.
  void ShowStopAfterRun();
  void ShowAssembledProgram();
  void StopAndReturnToEditor();

  void StartRun(const korvel::Breakpoint* target);
  void ThreadFinished();
  void HandleThreadEnd(ExecutionThread* ended);

  void onByteWritten(const MemoryPane* from, std::uint16_t address);
  void onSwitchToggled();
  void UpdateLeds();
  void FollowStackView();  // the machine moved the stack view
  void ShowStackArrow();

  int LineOfAddress(std::uint16_t address) const;
  bool LineHasBreakpoint(int line) const;
  // The current line's look: on a breakpoint or not.
  ListingView::Look CurrentLook(int line) const;
  void MarkBreakpointLine(int line, bool force);
  void ClearBreakpointLine(int line);
  void ApplyToFocusWidget(int command);
  void UpdateTextActions();

  // Names for a screen reader, the line said after a stop, F6 between the
  // panes (SimulatorWindowAccess.cpp).
  void BuildAccessAids();
  void RetranslateAccess();
  // Says what the stop changed, unless a run goes on.
  void AnnounceStop();
  // The machine as it stands is taken as said (a new program).
  void ResetAnnouncements();
  // The panes F6 moves between, in order.
  QList<QWidget*> Panes() const;
  void FocusPane(int step);

  // Stepping back and over, animated runs and live views
  // (SimulatorWindowStepping.cpp).
  void BuildSteppingControls();
  void RetranslateStepping();
  using SteppingRun = korvel::RunResult (*)(korvel::MemoryCollection&, const std::vector<korvel::Breakpoint>&,
                                            const std::atomic<bool>&);
  void StartStepping(SteppingRun run);
  // A run, as the speed box asks: on the execution thread at full speed
  // (with the live view's timer when chosen) or animated.
  void StartRunAtChosenSpeed(const korvel::Breakpoint* target);
  void StartAnimatedRun(const korvel::Breakpoint* target);
  void ShowAnimatedStep();
  void onLiveViewTick();
  void ShowLiveView(const std::array<std::uint16_t, korvel::kRegisterCount>& registers);
  void EndRunViews();
  // The current-line mark during a run, moved to PS.
  void MoveRunMark();
  void MoveRunMark(std::uint16_t ps);
  // The user typed into a grid: the history starts again from here.
  void onEditedByHand(korvel::ValueLocation location);
  // The register, flag, memory or stack cell the focus is on, if any.
  std::optional<korvel::ValueLocation> FocusedLocation() const;
  // Where the values came from, for "Go to the line that wrote this".
  korvel::ValueOrigins origins_;
  std::vector<bool> loadedBytes_;  // the assembled program's own bytes
  void ShowStatus(const QString& message);

  korvel::Operand startAddress_;  // PS when the window was shown: "First state" returns there
  bool running_ = false;
  ExecutionThread* thread_ = nullptr;  // valid only while running
  std::vector<int> pageStarts_;        // of the last print

  QToolBar* toolBar_ = nullptr;
  RunSpeedBox* speedBox_ = nullptr;
  QTimer* liveViewTimer_ = nullptr;       // refreshes the views of a full-speed run
  std::shared_ptr<StepPacer> pacer_;      // of the animated run going on, if any
  int runMarkLine_ = -1;                  // the line marked current during a run
  ListingView* listingView_ = nullptr;
  PiaPanel* piaPanel_ = nullptr;
  RegisterPane* registerPane_ = nullptr;
  MemoryPane* memoryPane_ = nullptr;
  MemoryPane* stackPane_ = nullptr;
  QWidget* memoryColumn_ = nullptr;
  QScrollArea* memoryScroll_ = nullptr;  // holds memoryColumn_
  QPushButton* goToYgButton_ = nullptr;
  StackArrowColumn* stackArrowColumn_ = nullptr;

  // What the last stop changed, the symbols panel and the View menu.
  ChangeTracker changeTracker_;
  SymbolsPanel* symbolsPanel_ = nullptr;
  QDockWidget* symbolsDock_ = nullptr;
  ViewMenu* viewMenu_ = nullptr;

  ChangeAnnouncer* announcer_ = nullptr;
  QAction* nextPaneAction_ = nullptr;
  QAction* previousPaneAction_ = nullptr;

  // The two notifications the machine raises on the executing thread.
  CoalescedNotifier ledNotifier_;
  CoalescedNotifier stackNotifier_;
  bool created_ = false;
  bool refitPending_ = false;
};

}  // namespace korvel
