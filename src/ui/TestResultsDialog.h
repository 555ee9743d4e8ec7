// "Check with tests...": runs a test suite on the program the simulator
// window assembled last and lists each case, passed or failed, with what
// differed. The suite runs on the simulator's execution thread, so the
// window's Stop ends it. Double-clicking a case loads the fresh program and
// the case's switches into the simulator and runs the case there to its end,
// so the student sees the state it left.
#pragma once

#include <QDialog>
#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "execution/AssembledProgram.h"
#include "execution/GradeResult.h"
#include "execution/TestSuite.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace korvel {

class SimulatorWindow;

class TestResultsDialog : public QDialog {
  Q_OBJECT

 public:
  // Asks for a suite file and checks the simulator's program with it.
  static void CheckWithTests(SimulatorWindow* simulator);
  // The same without the file dialog. Reports a file that cannot be read or
  // a bad suite in the error box and returns null; otherwise returns the
  // shown dialog (the simulator's child, replacing an earlier one) with the
  // suite running.
  static TestResultsDialog* OpenSuite(SimulatorWindow* simulator, const QString& path);

  ~TestResultsDialog() override;

  // Every case has been graded.
  bool Finished() const { return finished_; }
  QString Summary() const;

 protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TestResultsDialog(SimulatorWindow* simulator, korvel::TestSuite suite,
                    const std::vector<std::string>& sourceLines);

  // Starts the suite on the simulator's execution thread; false when the
  // simulator is busy.
  bool Start();
  // Loads case index's start into the simulator and runs it there.
  bool RunCaseInSimulator(int index);
  void Retranslate();
  void AddCase(const korvel::CaseResult& graded);
  void Finish(const korvel::SourceResult& result);
  void FillCaseItem(QTreeWidgetItem* item, const korvel::CaseResult& graded);
  void ShowSwitches(std::uint8_t pins);
  // A case's stop word (the grader's English) as the interface says it.
  static QString StopText(const std::string& stop);

  SimulatorWindow* simulator_;
  std::shared_ptr<const korvel::TestSuite> suite_;
  std::shared_ptr<const korvel::AssembledProgram> program_;
  std::vector<korvel::CaseResult> cases_;  // as they came in
  korvel::SourceResult result_;
  bool finished_ = false;

  QLabel* summary_ = nullptr;
  QLabel* hint_ = nullptr;
  QTreeWidget* caseList_ = nullptr;
  QPushButton* stopButton_ = nullptr;
  QPushButton* closeButton_ = nullptr;
};

}  // namespace korvel
