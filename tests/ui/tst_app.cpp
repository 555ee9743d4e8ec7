// Start-up, the start window, the wiring between the windows, the
// instruction-set window with its reference pages, and the about box.
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "WindowParts.h"
#include "assembler/SourceText.h"
#include "ui/ErrorBox.h"
#include "ui/AppWindows.h"
#include "ui/InstructionReference.h"
#include "ui/ShellOpen.h"
#include "EditorParts.h"
#include "ui/Startup.h"
#include "ui/AboutBox.h"
#include "ui/EditorWindow.h"
#include "ui/ClickableLabel.h"
#include "ui/StartWindow.h"
#include "ui/InstructionSetWindow.h"
#include "ui/SimulatorWindow.h"

using korvel::Windows;

using korvel::ReferencePage;
using korvel::InstructionKind;
Q_DECLARE_METATYPE(InstructionKind)
Q_DECLARE_METATYPE(ReferencePage)

namespace {

QString ReadText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// Closes the modal dialog that the next call opens.
void CloseNextModal(bool* seen) {
  QTimer::singleShot(0, [seen] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      *seen = true;
      modal->close();
    }
  });
}

}  // namespace

class AppTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir folder;
  QList<QUrl> opened;
  int ends = 0;
  QStringList errorBoxes;

 private slots:
  void initTestCase() {
    QVERIFY(folder.isValid());
    korvel::SetReferenceDirectory(folder.filePath(QStringLiteral("reference")));
    korvel::SetOpenUrlHook([this](const QUrl& url) { opened.append(url); });
    korvel::SetApplicationEndHook([this] { ++ends; });
    korvel::SetErrorBoxHook([this](const QString& message) { errorBoxes.append(message); });
  }

  void init() {
    opened.clear();
    ends = 0;
    errorBoxes.clear();
    korvel::StartApplication({});
  }

  void cleanup() { korvel::DestroyWindows(); }

  void startUpShowsOnlyTheStartWindow() {
    QVERIFY(Windows().start && Windows().editor && Windows().simulator && Windows().about && Windows().instructionSet);
    QVERIFY(Windows().start->isVisible());
    for (QWidget* window : std::initializer_list<QWidget*>{Windows().editor, Windows().simulator, Windows().about,
                                                           Windows().instructionSet})
      QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Korvel"));
    QVERIFY(!qApp->styleSheet().isEmpty());
    QCOMPARE(Windows().start->windowTitle(), korvel::StartWindow::Title());
    QCOMPARE(uitest::Part<QLabel>(*Windows().start, "stateLabel")->text(),
             QStringLiteral("For information about the microprocessor:"));
    QCOMPARE(uitest::Part<korvel::ClickableLabel>(*Windows().start, "englishFlag")->toolTip(),
             QStringLiteral("English"));
    QCOMPARE(uitest::Part<korvel::ClickableLabel>(*Windows().start, "turkishFlag")->toolTip(),
             QStringLiteral("Türkçe"));
    QVERIFY(uitest::Part<QPushButton>(*Windows().start, "startButton")->toolTip().isEmpty());
  }

  void startOpensTheOneEditor() {
    korvel::EditorWindow* editor = Windows().editor;
    QTest::mouseClick(uitest::Part<QPushButton>(*Windows().start, "startButton"), Qt::LeftButton);
    QCOMPARE(uitest::Part<QLabel>(*Windows().start, "stateLabel")->text(), QStringLiteral("Microprocessor opened"));
    QVERIFY(editor->isVisible());
    QVERIFY(Windows().start->isVisible());
    QTest::mouseClick(uitest::Part<QPushButton>(*Windows().start, "startButton"), Qt::LeftButton);
    QCOMPARE(Windows().editor, editor);
    QVERIFY(editor->isVisible());
  }

  void fileOnTheCommandLineIsOpened() {
    korvel::DestroyWindows();
    const QString path = folder.filePath(QStringLiteral("given.kvl"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("START\tNOP\r\n");
    file.close();
    korvel::StartApplication({path});
    QVERIFY(Windows().editor->isVisible());
    QCOMPARE(Windows().editor->Lines(), QStringList({QStringLiteral("START\tNOP")}));
    QCOMPARE(edittest::ShownTitle(*Windows().editor), QStringLiteral("Korvel Editor - given.kvl"));
    QCOMPARE(Windows().editor->FileName(), path);
  }

  void closingTheStartWindowAsksForUnsavedText() {
    edittest::Source(*Windows().editor)->insertPlainText(QStringLiteral("unsaved"));
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    int questions = 0;
    int saveDialogs = 0;
    Windows().editor->SetDialogs({.askSaveQuestion =
                                      [&] {
                                        ++questions;
                                        return answer;
                                      },
                                  .askSaveFileName =
                                      [&](const QString&) {
                                        ++saveDialogs;
                                        return QString();
                                      }});
    QVERIFY(!Windows().start->close());
    QCOMPARE(questions, 1);
    QCOMPARE(ends, 0);
    QVERIFY(Windows().start->isVisible());

    // Yes with no file name and a cancelled save dialog: the text would be
    // lost, so the program stays.
    answer = QMessageBox::Yes;
    QVERIFY(!Windows().start->close());
    QCOMPARE(saveDialogs, 1);
    QCOMPARE(ends, 0);

    answer = QMessageBox::No;
    QVERIFY(Windows().start->close());
    QCOMPARE(ends, 1);
  }

  void otherWindowsCloseWithoutEnding() {
    Windows().editor->show();
    QVERIFY(Windows().editor->close());
    Windows().instructionSet->show();
    QVERIFY(Windows().instructionSet->close());
    Windows().simulator->show();
    QVERIFY(Windows().simulator->close());
    QVERIFY(Windows().editor->isVisible());  // the simulator hands back to the editor
    QVERIFY(Windows().editor->close());
    QCOMPARE(ends, 0);
    QVERIFY(Windows().editor->isHidden());
    QVERIFY(Windows().instructionSet->isHidden());
  }

  void simulatorRequestsReachTheWindows() {
    emit Windows().simulator->editorRequested();
    QVERIFY(Windows().editor->isVisible());
    emit Windows().simulator->instructionSetRequested();
    QVERIFY(Windows().instructionSet->isVisible());

    bool aboutShown = false;
    CloseNextModal(&aboutShown);
    emit Windows().simulator->aboutRequested();
    QVERIFY(aboutShown);

    edittest::Source(*Windows().editor)->insertPlainText(QStringLiteral("x"));
    Windows().editor->SetDialogs({.askSaveQuestion = [] { return QMessageBox::Cancel; }});
    emit Windows().simulator->exitRequested();
    QCOMPARE(ends, 0);
    Windows().editor->SetDialogs({.askSaveQuestion = [] { return QMessageBox::No; }});
    emit Windows().simulator->exitRequested();
    QCOMPARE(ends, 1);
  }

  void editorOpensAboutAndInstructionSet() {
    Windows().editor->show();
    bool aboutShown = false;
    CloseNextModal(&aboutShown);
    uitest::Action(*Windows().editor, "aboutAction")->trigger();
    QVERIFY(aboutShown);
    uitest::Action(*Windows().editor, "instructionSetAction")->trigger();
    QVERIFY(Windows().instructionSet->isVisible());
    // Already visible: brought forward only.
    uitest::Action(*Windows().editor, "instructionSetAction")->trigger();
    QVERIFY(Windows().instructionSet->isVisible());
  }

  // The instruction-set window opens over the middle of the window that
  // asked, from the editor and from the simulator.
  void instructionSetOpensCentredOnTheAskingWindow() {
    struct Case {
      QWidget* window;
      QAction* command;
      QRect geometry;
    };
    const Case cases[] = {
        {.window = Windows().editor, .command = uitest::Action(*Windows().editor, "instructionSetAction"),
         .geometry = QRect(300, 200, 400, 300)},
        {.window = Windows().simulator,
         .command = uitest::Action(*Windows().simulator, "instructionSetAction"),
         .geometry = QRect(100, 150, 560, 400)},
    };
    for (const Case& c : cases) {
      Windows().instructionSet->hide();
      c.window->setWindowState(Qt::WindowNoState);
      c.window->show();
      c.window->setGeometry(c.geometry);
      QVERIFY(QTest::qWaitForWindowExposed(c.window));
      c.command->trigger();
      QVERIFY(Windows().instructionSet->isVisible());
      const QPoint offset = Windows().instructionSet->frameGeometry().center() - c.window->frameGeometry().center();
      QVERIFY2(std::abs(offset.x()) <= 3 && std::abs(offset.y()) <= 3,
               qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
      // Already open: it keeps its place.
      Windows().instructionSet->move(10, 10);
      c.command->trigger();
      QCOMPARE(Windows().instructionSet->pos(), QPoint(10, 10));
      c.window->hide();
    }
  }

  void linksOpenTheirPages() {
    QTest::mouseClick(uitest::Part<korvel::ClickableLabel>(*Windows().start, "websiteLink"), Qt::LeftButton);
    QCOMPARE(opened.size(), 1);
    QVERIFY(opened[0].isLocalFile());
    QVERIFY(opened[0].toLocalFile().endsWith(QLatin1String(korvel::kMachinePageFileName)));
    const QString page = ReadText(opened[0].toLocalFile());
    QVERIFY(page.contains(QStringLiteral("PİA.B")));
    QVERIFY(page.contains(QStringLiteral("instructions-all.html")));
    QVERIFY(QFile::exists(folder.filePath(QStringLiteral("reference/instructions-all.html"))));

    // No book address is set in this build: nothing happens, and "Book" does
    // not look like a link.
    QTest::mouseClick(uitest::Part<korvel::ClickableLabel>(*Windows().start, "bookLink"), Qt::LeftButton);
    QCOMPARE(opened.size(), 1);
    QVERIFY(errorBoxes.isEmpty());
    QVERIFY(korvel::StartWindow::BookAddress().isEmpty());
    uitest::Part<korvel::ClickableLabel>(*Windows().start, "websiteLink")->ensurePolished();
    uitest::Part<korvel::ClickableLabel>(*Windows().start, "bookLink")->ensurePolished();
    QVERIFY(uitest::Part<korvel::ClickableLabel>(*Windows().start, "websiteLink")->font().underline());
    QCOMPARE(uitest::Part<korvel::ClickableLabel>(*Windows().start, "websiteLink")->cursor().shape(),
             Qt::PointingHandCursor);
    QVERIFY(!uitest::Part<korvel::ClickableLabel>(*Windows().start, "bookLink")->font().underline());
    QCOMPARE(uitest::Part<korvel::ClickableLabel>(*Windows().start, "bookLink")->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(uitest::Part<korvel::ClickableLabel>(*Windows().start, "bookLink")->palette().color(QPalette::WindowText),
             uitest::Part<QLabel>(*Windows().start, "languageLabel")->palette().color(QPalette::WindowText));
  }

  void instructionSetButtonsOpenTheirPages() {
    const QWidget& window = *Windows().instructionSet;
    const QList<QPair<const char*, ReferencePage>> buttons = {
        {"instructionListButton", ReferencePage::All},     {"transferButton", ReferencePage::Transfer},
        {"arithmeticButton", ReferencePage::Arithmetic},   {"branchButton", ReferencePage::Branch},
        {"operationButton", ReferencePage::Operation},     {"compareButton", ReferencePage::Compare},
        {"logicButton", ReferencePage::Logic},             {"shiftButton", ReferencePage::Shift}};
    Windows().instructionSet->show();
    for (const auto& [name, page] : buttons) {
      QPushButton* button = uitest::Part<QPushButton>(window, name);
      opened.clear();
      QTest::mouseClick(button, Qt::LeftButton);
      QTest::mouseClick(button, Qt::LeftButton);  // twice asks twice
      QCOMPARE(opened.size(), 2);
      QCOMPARE(opened[0], opened[1]);
      QCOMPARE(opened[0].fileName(), korvel::PageFileName(page));
      QVERIFY(ReadText(opened[0].toLocalFile()).contains(QStringLiteral("<table>")));
    }
    QCOMPARE(uitest::Part<QPushButton>(window, "instructionListButton")->text(), QStringLiteral("Instruction List"));
    QCOMPARE(Windows().instructionSet->windowTitle(), QStringLiteral("Instruction set"));
  }

  // Every machine instruction is on exactly one group page and on the list.
  void everyInstructionHasItsPage() {
    int grouped = 0;
    for (ReferencePage page : korvel::kReferencePages) {
      if (page == ReferencePage::All) continue;
      grouped += static_cast<int>(korvel::KindsOn(page).size());
    }
    QCOMPARE(grouped, korvel::kInstructionKindCount - 5);  // all but the five directives
    QCOMPARE(static_cast<int>(korvel::KindsOn(ReferencePage::All).size()), korvel::kInstructionKindCount);
    const QString all = korvel::PageHtml(ReferencePage::All);
    for (const auto& info : korvel::kInstructionTable)
      for (int form = 0; form < info.FormCount(); ++form) {
        const QString written =
            QString::fromStdString(korvel::Cp1254ToUtf8(info.forms[static_cast<std::size_t>(form)]));
        QVERIFY2(all.contains(written), qPrintable(written));
      }
  }

  void referenceRows_data() {
    QTest::addColumn<InstructionKind>("kind");
    QTest::addColumn<ReferencePage>("page");
    QTest::addColumn<QString>("opcodes");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("turkish");
    QTest::newRow("LDA") << InstructionKind::LDA << ReferencePage::Transfer << "00 20"
                         << "2-4"
                         << "YÜK";
    QTest::newRow("STA") << InstructionKind::STA << ReferencePage::Transfer << "01 21"
                         << "2-5"
                         << "YAZ";
    QTest::newRow("MOV") << InstructionKind::MOV << ReferencePage::Transfer << "40 60"
                         << "2"
                         << "AKT";
    QTest::newRow("PSH") << InstructionKind::PSH << ReferencePage::Transfer << "55"
                         << "2"
                         << "YIĞ";
    QTest::newRow("DIV") << InstructionKind::DIV << ReferencePage::Arithmetic << "27 67"
                         << "2-4"
                         << "BÖL";
    QTest::newRow("COM") << InstructionKind::COM << ReferencePage::Logic << "12 52"
                         << "2-4"
                         << "TÜM";
    QTest::newRow("ROR") << InstructionKind::ROR << ReferencePage::Shift << "1B 5B"
                         << "2-4"
                         << "SAĞD";
    QTest::newRow("BIT") << InstructionKind::BIT << ReferencePage::Compare << "1D 5D"
                         << "2-4"
                         << "SIN";
    QTest::newRow("SET") << InstructionKind::SET << ReferencePage::Operation << "4E 0F 4F"
                         << "2-4"
                         << "KUR";
    QTest::newRow("RTI") << InstructionKind::RTI << ReferencePage::Operation << "C5"
                         << "1"
                         << "DÖNK";
    QTest::newRow("BSC") << InstructionKind::BSC << ReferencePage::Branch << "90 92 93 94"
                         << "2"
                         << "ALTK";
    QTest::newRow("JSR") << InstructionKind::JSR << ReferencePage::Branch << "14"
                         << "4"
                         << "ALTD";
    QTest::newRow("DBNZ") << InstructionKind::DBNZ << ReferencePage::Branch << "C6 C7"
                          << "3-4"
                          << "ADED";
    QTest::newRow("EQU") << InstructionKind::EQU << ReferencePage::All << "-"
                         << "0"
                         << "EŞT";
  }

  void referenceRows() {
    QFETCH(InstructionKind, kind);
    QFETCH(ReferencePage, page);
    QFETCH(QString, opcodes);
    QFETCH(QString, length);
    QFETCH(QString, turkish);
    QCOMPARE(korvel::PageOf(kind), page);
    QCOMPARE(korvel::OpcodesText(kind), opcodes);
    QCOMPARE(korvel::LengthText(kind), length);
    QVERIFY(korvel::PageHtml(page).contains(turkish));
  }

  void aboutBoxTexts() {
    QCOMPARE(Windows().about->windowTitle(), QStringLiteral("About"));
    QCOMPARE(uitest::Part<QLabel>(*Windows().about, "productName")->text(),
             QStringLiteral("Korvel Simulation Package"));
    QVERIFY(uitest::Part<QLabel>(*Windows().about, "comments")
                ->text()
                .startsWith(QStringLiteral("Code begins with START label.")));
    QCOMPARE(uitest::Part<QPushButton>(*Windows().about, "closeButton")->text(), QStringLiteral("Close"));
    QVERIFY(uitest::Part<QPushButton>(*Windows().about, "closeButton")->isDefault());
    bool closed = false;
    QTimer::singleShot(0, [&] {
      QTest::mouseClick(uitest::Part<QPushButton>(*Windows().about, "closeButton"), Qt::LeftButton);
      closed = true;
    });
    QCOMPARE(Windows().about->exec(), int(QDialog::Accepted));
    QVERIFY(closed);
  }
};

QTEST_MAIN(AppTest)
#include "tst_app.moc"
