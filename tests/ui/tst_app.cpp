// Start-up, the start window, the wiring between the windows, the
// instruction-set window with its reference pages, and the about box.
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "assembler/SourceText.h"
#include "ui/ErrorBox.h"
#include "ui/Globals.h"
#include "ui/InstructionReference.h"
#include "ui/ShellOpen.h"
#include "ui/SourceEdit.h"
#include "ui/Startup.h"
#include "ui/formAbout.h"
#include "ui/formEditor.h"
#include "ui/formOpen.h"
#include "ui/formRules.h"
#include "ui/formSimulator.h"

using Korvel::ReferencePage;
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
    Korvel::SetReferenceDirectory(folder.filePath(QStringLiteral("reference")));
    Korvel::SetOpenUrlHook([this](const QUrl& url) { opened.append(url); });
    Korvel::SetApplicationEndHook([this] { ++ends; });
    Korvel::SetErrorBoxHook([this](const QString& message) { errorBoxes.append(message); });
  }

  void init() {
    opened.clear();
    ends = 0;
    errorBoxes.clear();
    Korvel::StartApplication({});
  }

  void cleanup() { Korvel::DestroyWindows(); }

  void startUpShowsOnlyTheStartWindow() {
    QVERIFY(Form2 && frmEditor && frmSimulator && AboutBox && Form1);
    QVERIFY(Form2->isVisible());
    for (QWidget* window : std::initializer_list<QWidget*>{frmEditor, frmSimulator, AboutBox, Form1})
      QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Korvel"));
    QVERIFY(!qApp->styleSheet().isEmpty());
    QCOMPARE(Form2->windowTitle(), TForm2::Title());
    QCOMPARE(Form2->Label3->text(), QStringLiteral("For information about the microprocessor:"));
    QCOMPARE(Form2->Image3->toolTip(), QStringLiteral("English"));
    QCOMPARE(Form2->Image2->toolTip(), QStringLiteral("Türkçe"));
    QVERIFY(Form2->Button1->toolTip().isEmpty());
  }

  void startOpensTheOneEditor() {
    TfrmEditor* editor = frmEditor;
    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    QCOMPARE(Form2->Label3->text(), QStringLiteral("Microprocessor opened"));
    QVERIFY(editor->isVisible());
    QVERIFY(Form2->isVisible());
    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    QCOMPARE(frmEditor, editor);
    QVERIFY(editor->isVisible());
  }

  void fileOnTheCommandLineIsOpened() {
    Korvel::DestroyWindows();
    const QString path = folder.filePath(QStringLiteral("given.kvl"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("START\tNOP\r\n");
    file.close();
    Korvel::StartApplication({path});
    QVERIFY(frmEditor->isVisible());
    QCOMPARE(frmEditor->Lines(), QStringList({QStringLiteral("START\tNOP")}));
    QCOMPARE(frmEditor->windowTitle(), QStringLiteral("Korvel Editor - given.kvl"));
    QCOMPARE(frmEditor->fileName, path);
  }

  void closingTheStartWindowAsksForUnsavedText() {
    frmEditor->edtEditor->insertPlainText(QStringLiteral("unsaved"));
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    int questions = 0;
    frmEditor->askSaveQuestion = [&] {
      ++questions;
      return answer;
    };
    QVERIFY(!Form2->close());
    QCOMPARE(questions, 1);
    QCOMPARE(ends, 0);
    QVERIFY(Form2->isVisible());

    // Yes with no file name and a cancelled save dialog: the text would be
    // lost, so the program stays.
    answer = QMessageBox::Yes;
    int saveDialogs = 0;
    frmEditor->askSaveFileName = [&](const QString&) {
      ++saveDialogs;
      return QString();
    };
    QVERIFY(!Form2->close());
    QCOMPARE(saveDialogs, 1);
    QCOMPARE(ends, 0);

    answer = QMessageBox::No;
    QVERIFY(Form2->close());
    QCOMPARE(ends, 1);
  }

  void otherWindowsCloseWithoutEnding() {
    frmEditor->show();
    QVERIFY(frmEditor->close());
    Form1->show();
    QVERIFY(Form1->close());
    frmSimulator->show();
    QVERIFY(frmSimulator->close());
    QVERIFY(frmEditor->isVisible());  // the simulator hands back to the editor
    QVERIFY(frmEditor->close());
    QCOMPARE(ends, 0);
    QVERIFY(frmEditor->isHidden());
    QVERIFY(Form1->isHidden());
  }

  void simulatorRequestsReachTheWindows() {
    emit frmSimulator->editorRequested();
    QVERIFY(frmEditor->isVisible());
    emit frmSimulator->instructionSetRequested();
    QVERIFY(Form1->isVisible());

    bool aboutShown = false;
    CloseNextModal(&aboutShown);
    emit frmSimulator->aboutRequested();
    QVERIFY(aboutShown);

    frmEditor->edtEditor->insertPlainText(QStringLiteral("x"));
    frmEditor->askSaveQuestion = [] { return QMessageBox::Cancel; };
    emit frmSimulator->exitRequested();
    QCOMPARE(ends, 0);
    frmEditor->askSaveQuestion = [] { return QMessageBox::No; };
    emit frmSimulator->exitRequested();
    QCOMPARE(ends, 1);
  }

  void editorOpensAboutAndInstructionSet() {
    frmEditor->show();
    bool aboutShown = false;
    CloseNextModal(&aboutShown);
    frmEditor->actHakkinda->trigger();
    QVERIFY(aboutShown);
    frmEditor->Action2->trigger();
    QVERIFY(Form1->isVisible());
    frmEditor->Action2->trigger();  // already visible: brought forward only
    QVERIFY(Form1->isVisible());
  }

  // The instruction-set window opens over the middle of the window that
  // asked, from the editor and from the simulator.
  void instructionSetOpensCentredOnTheAskingWindow() {
    struct Case {
      QWidget* window;
      QAction* command;
      QRect geometry;
    };
    const Case cases[] = {{frmEditor, frmEditor->Action2, QRect(300, 200, 400, 300)},
                          {frmSimulator, frmSimulator->Action1, QRect(100, 150, 560, 400)}};
    for (const Case& c : cases) {
      Form1->hide();
      c.window->setWindowState(Qt::WindowNoState);
      c.window->show();
      c.window->setGeometry(c.geometry);
      QVERIFY(QTest::qWaitForWindowExposed(c.window));
      c.command->trigger();
      QVERIFY(Form1->isVisible());
      const QPoint offset = Form1->frameGeometry().center() - c.window->frameGeometry().center();
      QVERIFY2(std::abs(offset.x()) <= 3 && std::abs(offset.y()) <= 3,
               qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
      // Already open: it keeps its place.
      Form1->move(10, 10);
      c.command->trigger();
      QCOMPARE(Form1->pos(), QPoint(10, 10));
      c.window->hide();
    }
  }

  void linksOpenTheirPages() {
    QTest::mouseClick(Form2->Label5, Qt::LeftButton);
    QCOMPARE(opened.size(), 1);
    QVERIFY(opened[0].isLocalFile());
    QVERIFY(opened[0].toLocalFile().endsWith(QLatin1String(Korvel::kMachinePageFileName)));
    const QString page = ReadText(opened[0].toLocalFile());
    QVERIFY(page.contains(QStringLiteral("PİA.B")));
    QVERIFY(page.contains(QStringLiteral("instructions-all.html")));
    QVERIFY(QFile::exists(folder.filePath(QStringLiteral("reference/instructions-all.html"))));

    // No book address is set in this build: nothing happens, and "Book" does
    // not look like a link.
    QTest::mouseClick(Form2->Label6, Qt::LeftButton);
    QCOMPARE(opened.size(), 1);
    QVERIFY(errorBoxes.isEmpty());
    QVERIFY(TForm2::BookAddress().isEmpty());
    Form2->Label5->ensurePolished();
    Form2->Label6->ensurePolished();
    QVERIFY(Form2->Label5->font().underline());
    QCOMPARE(Form2->Label5->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(!Form2->Label6->font().underline());
    QCOMPARE(Form2->Label6->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(Form2->Label6->palette().color(QPalette::WindowText),
             Form2->Label4->palette().color(QPalette::WindowText));
  }

  void instructionSetButtonsOpenTheirPages() {
    const QList<QPair<QPushButton*, ReferencePage>> buttons = {
        {Form1->Button8, ReferencePage::All},        {Form1->Button1, ReferencePage::Transfer},
        {Form1->Button2, ReferencePage::Arithmetic}, {Form1->Button3, ReferencePage::Branch},
        {Form1->Button4, ReferencePage::Operation},  {Form1->Button5, ReferencePage::Compare},
        {Form1->Button6, ReferencePage::Logic},      {Form1->Button7, ReferencePage::Shift}};
    Form1->show();
    for (const auto& [button, page] : buttons) {
      opened.clear();
      QTest::mouseClick(button, Qt::LeftButton);
      QTest::mouseClick(button, Qt::LeftButton);  // twice asks twice
      QCOMPARE(opened.size(), 2);
      QCOMPARE(opened[0], opened[1]);
      QCOMPARE(opened[0].fileName(), Korvel::PageFileName(page));
      QVERIFY(ReadText(opened[0].toLocalFile()).contains(QStringLiteral("<table>")));
    }
    QCOMPARE(Form1->Button8->text(), QStringLiteral("Instruction List"));
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Instruction set"));
  }

  // Every machine instruction is on exactly one group page and on the list.
  void everyInstructionHasItsPage() {
    int grouped = 0;
    for (ReferencePage page : Korvel::kReferencePages) {
      if (page == ReferencePage::All) continue;
      grouped += static_cast<int>(Korvel::KindsOn(page).size());
    }
    QCOMPARE(grouped, korvel::kInstructionKindCount - 5);  // all but the five directives
    QCOMPARE(static_cast<int>(Korvel::KindsOn(ReferencePage::All).size()), korvel::kInstructionKindCount);
    const QString all = Korvel::PageHtml(ReferencePage::All);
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
    QCOMPARE(Korvel::PageOf(kind), page);
    QCOMPARE(Korvel::OpcodesText(kind), opcodes);
    QCOMPARE(Korvel::LengthText(kind), length);
    QVERIFY(Korvel::PageHtml(page).contains(turkish));
  }

  void aboutBoxTexts() {
    QCOMPARE(AboutBox->windowTitle(), QStringLiteral("About"));
    QCOMPARE(AboutBox->ProductName->text(), QStringLiteral("Korvel Simulation Package"));
    QVERIFY(AboutBox->Comments->text().startsWith(QStringLiteral("Code begins with START label.")));
    QCOMPARE(AboutBox->OKButton->text(), QStringLiteral("Close"));
    QVERIFY(AboutBox->OKButton->isDefault());
    bool closed = false;
    QTimer::singleShot(0, [&] {
      QTest::mouseClick(AboutBox->OKButton, Qt::LeftButton);
      closed = true;
    });
    QCOMPARE(AboutBox->exec(), int(QDialog::Accepted));
    QVERIFY(closed);
  }
};

QTEST_MAIN(AppTest)
#include "tst_app.moc"
