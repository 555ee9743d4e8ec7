/*
 * Grades the simulator's assembled program against a suite of test cases and lists how each case
 * went. A suite file is read and checked first; then a dialog is made for it and grading starts on
 * a worker thread, which posts each result back to the simulator's thread to become a row.
 * Choosing a row loads that case into the simulator's own machine and runs it there. Both kinds of
 * run go through the simulator's StartThread() and are refused while it is running. Either may
 * outlast the dialog, so the workers hold shared copies of suite and program and only a guarded
 * pointer to the dialog.
 */
#include "ui/TestResultsDialog.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "execution/CaseRunner.h"
#include "execution/SourceGrader.h"
#include "execution/SuiteReader.h"
#include "execution/CoalescedNotifier.h"
#include "execution/ExecutionThread.h"
#include "ui/BoundedFile.h"
#include "ui/ErrorBox.h"
#include "ui/PiaPanel.h"
#include "ui/ScreenFit.h"
#include "ui/SimulatorWindow.h"
#include "ui/Theme.h"
#include "ui/Zoom.h"

namespace korvel {

namespace {
// The order must match the headings in Retranslate(), and the number of columns the 4 given to
// setColumnCount().
enum Column { kCaseColumn, kResultColumn, kStopColumn, kStepsColumn };

// How a case's run ended, in the words of the interface language; the
// grader's own words (those of suite files and reports) are the sources.
struct StopWord {
  // Serves both as the word compared with the grader's and as the key of the translation.
  const char* source;
  const char* comment;
};
// The macro only marks the words for translation and leaves a source and comment pair; StopText()
// translates them when they are shown. Its context must be this class's own, or tr() would not
// find them.
constexpr StopWord kStopWords[] = {
    QT_TRANSLATE_NOOP3("korvel::TestResultsDialog", "int", "how a case's run ended"),
    QT_TRANSLATE_NOOP3("korvel::TestResultsDialog", "breakpoint", "how a case's run ended"),
    QT_TRANSLATE_NOOP3("korvel::TestResultsDialog", "target", "how a case's run ended"),
    QT_TRANSLATE_NOOP3("korvel::TestResultsDialog", "error", "how a case's run ended"),
    QT_TRANSLATE_NOOP3("korvel::TestResultsDialog", "stopped", "how a case's run ended"),
    QT_TRANSLATE_NOOP3("korvel::TestResultsDialog", "limit", "how a case's run ended"),
    QT_TRANSLATE_NOOP3("korvel::TestResultsDialog", "timeout", "how a case's run ended"),
    QT_TRANSLATE_NOOP3("korvel::TestResultsDialog", "none", "how a case's run ended"),
};

}  // namespace

QString TestResultsDialog::StopText(const std::string& stop) {
  for (const StopWord& word : kStopWords)
    if (stop == word.source) return tr(word.source, word.comment);
  // A word missing from the table is shown as it came, untranslated.
  return QString::fromStdString(stop);
}

void TestResultsDialog::CheckWithTests(SimulatorWindow* simulator) {
  if (!simulator || simulator->IsRunning()) return;
  const QString path = QFileDialog::getOpenFileName(simulator, tr("Check with tests"), QString(),
                                                    tr("Test suites (*.toml);;All files (*)"));
  // The path is empty when the user cancels the file dialog.
  if (!path.isEmpty()) OpenSuite(simulator, path);
}

// Returns null when the simulator is missing or busy, or after an error box when the file cannot
// be read or parsed. Otherwise the dialog is shown and its grading started.
TestResultsDialog* TestResultsDialog::OpenSuite(SimulatorWindow* simulator, const QString& path) {
  if (!simulator || simulator->IsRunning()) return nullptr;
  // Refused: anything but a regular file of a suite's size (a pipe would hang).
  BoundedFile file = ReadBoundedFile(path);
  if (!file.ok) {
    ShowErrorBox(simulator, tr("Cannot read %1: %2").arg(path, file.reason));
    return nullptr;
  }
  QByteArray& text = file.bytes;
  // Drops a UTF-8 byte order mark, so that parsing begins at the first real character.
  if (text.startsWith("\xEF\xBB\xBF")) text.remove(0, 3);
  // The view only borrows the bytes of file, which must stay unchanged until Read() returns.
  const korvel::SuiteReader::Result read = korvel::SuiteReader::Read(
      std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
      QFileInfo(path).completeBaseName().toStdString());
  if (read.error) {
    // The reader's messages are English, like the assembler's.
    ShowErrorBox(simulator, QStringLiteral("%1:%2:%3: %4")
                                .arg(QFileInfo(path).fileName())
                                .arg(read.error->line)
                                .arg(read.error->column)
                                .arg(QString::fromStdString(read.error->message)));
    return nullptr;
  }
  // Leaves one results dialog per simulator. Deleting at once, not through close(), also takes the
  // old dialog's event filter off before the new one is made. findChildren() returns a list of its
  // own, so the loop is not disturbed by the deletions.
  for (TestResultsDialog* earlier : simulator->findChildren<TestResultsDialog*>()) delete earlier;
  auto* dialog = new TestResultsDialog(simulator, read.suite, simulator->assembledSource_);
  // Closing destroys the dialog, even in the middle of a run; the posted results therefore check a
  // QPointer before they use it.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->show();
  dialog->Start();
  return dialog;
}

// Builds the program from the source lines once; grading and single-case runs both use that one.
// No case runs until Start().
TestResultsDialog::TestResultsDialog(SimulatorWindow* simulator, korvel::TestSuite suite,
                                     const std::vector<std::string>& sourceLines)
    : QDialog(simulator),
      simulator_(simulator),
      suite_(std::make_shared<const korvel::TestSuite>(std::move(suite))),
      program_(std::make_shared<const korvel::AssembledProgram>(sourceLines)) {
  auto* layout = new QVBoxLayout(this);
  setObjectName(QStringLiteral("testResultsDialog"));
  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("summary"));
  QFont bold = summary_->font();
  bold.setBold(true);
  summary_->setFont(bold);
  layout->addWidget(summary_);
  caseList_ = new QTreeWidget(this);
  caseList_->setObjectName(QStringLiteral("caseList"));
  caseList_->setColumnCount(4);
  caseList_->setRootIsDecorated(true);
  caseList_->setUniformRowHeights(true);
  // Otherwise the Steps column would take the spare width, which is meant for the case names.
  caseList_->header()->setStretchLastSection(false);
  caseList_->header()->setSectionResizeMode(kCaseColumn, QHeaderView::Stretch);
  layout->addWidget(caseList_, 1);
  hint_ = new QLabel(this);
  hint_->setObjectName(QStringLiteral("hint"));
  hint_->setWordWrap(true);
  layout->addWidget(hint_);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  stopButton_ = new QPushButton(this);
  stopButton_->setObjectName(QStringLiteral("stopButton"));
  closeButton_ = new QPushButton(this);
  closeButton_->setObjectName(QStringLiteral("closeButton"));
  buttons->addWidget(stopButton_);
  buttons->addWidget(closeButton_);
  layout->addLayout(buttons);
  // The results follow the program's zoom, as the windows do, within the
  // screen: the list scrolls when the screen is the smaller.
  const int percent = Zoom::Instance().Percent();
  // At 150 percent the wanted size is 840 by 570, before it is fitted to the screen.
  resize(FittingSize(this, QSize(560 * percent / 100, 380 * percent / 100)));
  KeepOnScreen(this);
  ApplyZoom(this, percent);
  connect(&Zoom::Instance(), &Zoom::changed, this, [this](int zoom) { ApplyZoom(this, zoom); });

  // The worker belongs to the simulator once started, so stopping goes through the simulator's own
  // slot.
  connect(stopButton_, &QPushButton::clicked, simulator_, &SimulatorWindow::onStop);
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::close);
  // A double-click may land on a detail row; the climb to the top-level item finds the case it
  // belongs to.
  connect(caseList_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    while (item && item->parent()) item = item->parent();
    if (item) RunCaseInSimulator(caseList_->indexOfTopLevelItem(item));
  });
  // The results belong to the program on show: they go when the simulator
  // is left for the editor.
  simulator_->installEventFilter(this);
  // Enter on a case runs it as a double-click does, for the keyboard alone.
  caseList_->installEventFilter(this);
  Retranslate();
}

TestResultsDialog::~TestResultsDialog() {
  if (simulator_) simulator_->removeEventFilter(this);
}

// Watches two objects: the simulator, whose hiding closes the dialog, and the case list, where
// Enter starts a case.
bool TestResultsDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == simulator_ && event->type() == QEvent::Hide) close();
  if (watched == caseList_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    QTreeWidgetItem* item = caseList_->currentItem();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && item) {
      while (item->parent()) item = item->parent();
      RunCaseInSimulator(caseList_->indexOfTopLevelItem(item));
      // The key is used up here; passed on, it could reach the dialog, where Enter presses the
      // default button.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TestResultsDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QDialog::changeEvent(event);
}

// The order of the tests matters: result_ holds totals only after Finish(), so until then the
// count of cases_ is given, as in "Checking: 3 of 10 cases done". A program that does not assemble
// is reported before either.
QString TestResultsDialog::Summary() const {
  const auto cases = static_cast<qulonglong>(suite_->cases.size());
  if (!program_->Assembled()) return tr("The program does not assemble.");
  if (!finished_) return tr("Checking: %1 of %2 cases done").arg(cases_.size()).arg(cases);
  return tr("%1/%2 cases passed, %3/%4 points")
      .arg(static_cast<qulonglong>(result_.PassedCount()))
      .arg(cases)
      .arg(static_cast<qulonglong>(result_.score))
      .arg(static_cast<qulonglong>(result_.maxScore));
}

void TestResultsDialog::Retranslate() {
  setWindowTitle(tr("Test results: %1").arg(QString::fromStdString(suite_->name)));
  caseList_->setHeaderLabels(
      {tr("Case"), tr("Result"), tr("Stop", "column heading: how the case's run ended"), tr("Steps")});
  hint_->setText(tr("Double-click a case, or press Enter on it, to run it in the simulator with its switches."));
  caseList_->setAccessibleName(tr("Test cases"));
  stopButton_->setText(tr("Stop"));
  closeButton_->setText(tr("Close"));
  summary_->setText(Summary());
  // Item i shows cases_[i], so the existing rows are filled again in the new language without
  // grading anew.
  for (int i = 0; i < caseList_->topLevelItemCount() && i < static_cast<int>(cases_.size()); ++i)
    FillCaseItem(caseList_->topLevelItem(i), cases_[static_cast<std::size_t>(i)]);
}

// Fills a new row and refills an old one after a language change. Detail rows are created only
// when the item has none, so a second call rewrites their texts and does not double them.
void TestResultsDialog::FillCaseItem(QTreeWidgetItem* item, const korvel::CaseResult& graded) {
  const QString name = QString::fromStdString(graded.name);
  // A hidden case counts, but what it expects is the teacher's.
  item->setText(kCaseColumn, graded.hidden ? tr("%1 (hidden case)").arg(name) : name);
  item->setText(kResultColumn, graded.passed ? tr("passed") : tr("failed"));
  item->setForeground(kResultColumn, graded.passed ? Colours().passed : Colours().failed);
  item->setText(kStopColumn, StopText(graded.stop));
  item->setText(kStepsColumn, QString::number(graded.steps));
  // A failed randomized case also names the seed of its failed run.
  const bool showSeed = !graded.passed && graded.seed.has_value();
  if (item->childCount() == 0 && !graded.hidden) {
    // One row per mismatch and one more for the seed: two mismatches and a seed give rows 0 to 2,
    // with the seed in row 2.
    for (std::size_t i = 0; i < graded.mismatches.size() + (showSeed ? 1 : 0); ++i)
      (new QTreeWidgetItem(item))->setFirstColumnSpanned(true);
  }
  for (int i = 0; i < item->childCount(); ++i) {
    const auto at = static_cast<std::size_t>(i);
    QString text;
    if (at < graded.mismatches.size()) {
      const korvel::Mismatch& mismatch = graded.mismatches[at];
      text = tr("%1 expected %2, got %3")
                 .arg(QString::fromStdString(mismatch.what), QString::fromStdString(mismatch.expected),
                      QString::fromStdString(mismatch.actual));
    } else {
      // Reached only for the extra row, which exists only when showSeed is true, so the seed has a
      // value here.
      text = tr("failed from random start %1 (running the case starts from it)").arg(*graded.seed);
    }
    item->child(i)->setText(kCaseColumn, text);
    // The text spans the row: a reader meets it in whichever column it is.
    for (int column = kResultColumn; column <= kStepsColumn; ++column)
      item->child(i)->setData(column, Qt::AccessibleTextRole, text);
  }
  // Failed cases open to show their details; passed ones stay folded.
  item->setExpanded(!graded.passed);
}

// The row number, the place in cases_ and the place in the suite must agree, because
// RunCaseInSimulator() uses one index for all three. Results therefore have to be added in the
// suite's order.
void TestResultsDialog::AddCase(const korvel::CaseResult& graded) {
  // Stored before the summary is written, so that its count includes this case.
  cases_.push_back(graded);
  auto* item = new QTreeWidgetItem(caseList_);
  caseList_->header()->setSectionResizeMode(kCaseColumn, QHeaderView::Stretch);
  FillCaseItem(item, graded);
  summary_->setText(Summary());
}

void TestResultsDialog::Finish(const korvel::SourceResult& result) {
  result_ = result;
  // Set before Summary() is called below, which then gives the totals and no longer the progress.
  finished_ = true;
  // A program that does not assemble runs no case: list them all as failed.
  if (!result.assembled)
    for (const korvel::CaseResult& graded : result.cases) AddCase(graded);
  // Fitted once, when the rows are in, and not after every case.
  for (int column : {kResultColumn, kStopColumn, kStepsColumn}) caseList_->resizeColumnToContents(column);
  summary_->setText(Summary());
  stopButton_->setEnabled(false);
}

// Clears the earlier results and grades the whole suite on a worker thread. Returns false without
// clearing anything when the simulator is already running.
bool TestResultsDialog::Start() {
  if (simulator_->IsRunning()) return false;
  finished_ = false;
  cases_.clear();
  caseList_->clear();
  summary_->setText(Summary());
  // The worker captures these shared pointers by value, so suite and program live on if the dialog
  // is closed during the run.
  const auto suite = suite_;
  const auto program = program_;
  // Results travel to the simulator's thread, which outlives the run (it
  // waits for its thread), and reach this dialog only if it still exists.
  QPointer<TestResultsDialog> self(this);
  SimulatorWindow* simulator = simulator_;
  // This body runs on the worker thread and must not touch widgets. It hands each result over by
  // value, since the posted call runs later, and self is tested only there, on the thread where
  // the dialog is destroyed.
  auto* thread = new ExecutionThread([suite, program, self, simulator](const std::atomic<bool>& stopRequested) {
    korvel::SourceGrader grader(*suite);
    const korvel::SourceResult result = grader.Grade(
        *program, stopRequested, [&](const korvel::CaseResult& graded) {
          PostToThreadOf(simulator, [self, graded] { if (self) self->AddCase(graded); });
        });
    PostToThreadOf(simulator, [self, result] { if (self) self->Finish(result); });
    // The simulator's machine was not touched: nothing to report.
    korvel::RunResult ended;
    ended.reason = korvel::StopReason::Stopped;
    return ended;
  });
  simulator_->ClearCurrentLine();
  simulator_->EnableMachineControls(false);
  stopButton_->setEnabled(true);
  return simulator_->StartThread(thread);
}

// Called with the case's own switches before a run and with the pins left at its end.
void TestResultsDialog::ShowSwitches(std::uint8_t pins) {
  simulator_->SetSwitches(pins);
}

// Loads the case with this number into the simulator's machine and runs it there. Returns false,
// with the machine untouched, for a number outside the suite, a busy simulator or a program that
// does not assemble.
bool TestResultsDialog::RunCaseInSimulator(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= suite_->cases.size()) return false;
  if (simulator_->IsRunning() || !program_->Assembled()) return false;
  const korvel::TestCase& testCase = suite_->cases[static_cast<std::size_t>(index)];
  simulator_->ClearCurrentLine();
  // A randomized case runs from the start state of the run reported.
  const std::size_t at = static_cast<std::size_t>(index);
  // The size is checked first because cases_ holds only the cases graded so far and may be shorter
  // than the suite.
  if (at < cases_.size() && cases_[at].seed)
    program_->LoadInto(simulator_->machine_, *cases_[at].seed);
  else
    program_->LoadInto(simulator_->machine_);
  simulator_->origins_.StartProgram(simulator_->loadedBytes_);
  ShowSwitches(testCase.switches);
  // Every view shows the fresh program once the run has ended.
  simulator_->machine_.memoryViewChanged = true;
  simulator_->machine_.stackViewChanged = true;

  const auto suite = suite_;
  korvel::MemoryCollection* machine = &simulator_->machine_;
  QPointer<TestResultsDialog> self(this);
  SimulatorWindow* simulator = simulator_;
  // Unlike grading, this run works on the simulator's own machine, so that is handed to the thread
  // as well. Case and suite are captured by value; the testCase reference and the dialog's members
  // may be gone before the run ends.
  auto* thread = new ExecutionThread([suite, index, machine, self, simulator](const std::atomic<bool>& stopRequested) {
    const korvel::CaseRun run = korvel::CaseRunner::Run(
        *machine, suite->cases[static_cast<std::size_t>(index)], stopRequested, nullptr, false);
    // The switches show the pins the timeline left.
    const std::uint8_t pins = run.switches;
    // The switches are widgets, so the change is posted to the simulator's thread, and dropped if
    // the dialog has been closed by then.
    PostToThreadOf(simulator, [self, pins] { if (self) self->ShowSwitches(pins); });
    return run.result;
  }, *machine);
  simulator_->EnableMachineControls(false);
  return simulator_->StartThread(thread);
}

}  // namespace korvel
