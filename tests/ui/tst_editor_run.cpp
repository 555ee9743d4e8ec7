// The editor's Run command, its error list with the line marks, and the
// syntax colours, which come from the assembler's own tables.
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

#include "EditorParts.h"
#include "tst_simulator_support.h"
#include "ui/EditorWindow.h"
#include "ui/ErrorBox.h"
#include "ui/SimulatorWindow.h"

using simtest::Access;
using Role = korvel::SourceHighlighter::Role;
Q_DECLARE_METATYPE(Role)

namespace {

// The format the highlighter gave the character at a position of a line.
QTextCharFormat FormatAt(const QTextBlock& block, int column) {
  QTextCharFormat result;
  for (const QTextLayout::FormatRange& range : block.layout()->formats())
    if (column >= range.start && column < range.start + range.length) result = range.format;
  return result;
}

// The pixels of a list's viewport that differ from its background.
int InkedPixels(korvel::ErrorList& list) {
  const QImage image = list.viewport()->grab().toImage();
  const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
  int inked = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) inked += image.pixel(x, y) != background;
  return inked;
}

}  // namespace

class EditorRunTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<korvel::SimulatorWindow> simulator;
  std::unique_ptr<korvel::EditorWindow> editor;
  QStringList errorBoxes;

  void SetSource(const QString& text) {
    edittest::Source(*editor)->setPlainText(text);
    edittest::Source(*editor)->document()->setModified(false);
  }

  QStringList Messages() const {
    QStringList messages;
    for (int row = 0; row < edittest::Errors(*editor)->count(); ++row)
      messages.append(edittest::Errors(*editor)->item(row)->text());
    return messages;
  }

  QList<int> EntryLines() const {
    QList<int> lines;
    for (const auto* entry : edittest::Errors(*editor)->Entries()) lines.append(entry->line);
    return lines;
  }

  // Red and bold over the whole line.
  bool IsMarked(int line) const {
    const QTextBlock block = edittest::Source(*editor)->document()->findBlockByNumber(line);
    for (int column = 0; column < block.length() - 1; ++column) {
      const QTextCharFormat format = FormatAt(block, column);
      if (format.foreground().color() != QColor(255, 0, 0) || format.fontWeight() != QFont::Bold)
        return false;
    }
    return block.length() > 1;
  }

  int CaretLine() const { return edittest::Source(*editor)->textCursor().blockNumber(); }

 private slots:
  void init() {
    simulator = std::make_unique<korvel::SimulatorWindow>();
    editor = std::make_unique<korvel::EditorWindow>();
    editor->SetSimulator(simulator.get());
    errorBoxes.clear();
    korvel::SetErrorBoxHook([this](const QString& message) { errorBoxes.append(message); });
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
  }

  void cleanup() {
    korvel::SetErrorBoxHook({});
    editor.reset();
    simulator.reset();
  }

  void firstPassErrorsOnly() {
    // Line 4 would also fail in the second pass (no START label): it never runs.
    SetSource(QStringLiteral("* test\n\tXYZ\t5\n\tNOP\n1ST\tNOP\n\tNOP"));
    QTest::keyClick(edittest::Source(*editor), Qt::Key_F9);
    // Each message after its line, counted from 1.
    QCOMPARE(Messages(), QStringList({QStringLiteral("2: Undefined command: XYZ"),
                                      QStringLiteral("4: Not appropriate label.")}));
    QCOMPARE(EntryLines(), QList<int>({1, 3}));
    QVERIFY(editor->isVisible());
    QVERIFY(!simulator->isVisible());
    QVERIFY(edittest::Errors(*editor)->IsShown());
    QVERIFY(uitest::Action(*editor, "errorListAction")->isChecked());
    QVERIFY(errorBoxes.isEmpty());
  }

  void secondPassErrorsInTheirOrder() {
    SetSource(QStringLiteral("BASLA\tLDA\tA,NOWHERE\n\tNOP"));
    uitest::Action(*editor, "runAction")->trigger();
    QCOMPARE(Messages(),
             QStringList({QStringLiteral("1: Unresolved symbol: NOWHERE"),
                          QStringLiteral("1: START label undefined / BAŞLA etiketi tanımlanmamış")}));
    QCOMPARE(EntryLines(), QList<int>({0, 0}));
    QVERIFY(!simulator->isVisible());

    // The missing START entry marks the first line.
    edittest::ClickEntry(*editor, 1);
    QVERIFY(IsMarked(0));
    QCOMPARE(CaretLine(), 0);
  }

  void successHandsOverToTheSimulator() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("prog.kvl"));
    QVERIFY(QFile(path).open(QIODevice::WriteOnly));
    QVERIFY(editor->OpenFile(path));
    SetSource(QStringLiteral("START\tLDA\tA,$12\n\tINT"));
    edittest::Source(*editor)->document()->setModified(true);
    // An earlier failed run left its list; success hides and empties it.
    edittest::Errors(*editor)->ShowErrors({korvel::ParserError("old", 0)});

    uitest::Action(*editor, "runAction")->trigger();
    QVERIFY(!editor->isVisible());
    QVERIFY(simulator->isVisible());
    QVERIFY(!edittest::Errors(*editor)->IsShown());
    QCOMPARE(edittest::Errors(*editor)->count(), 0);
    for (QAction* action : uitest::Actions(*editor, {"newAction", "openAction", "saveAction", "saveAsAction",
                                                     "printAction", "undoAction", "cutAction", "errorListAction"}))
      QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
    QCOMPARE(Access::Machine(*simulator).GetRegister(korvel::RegPS),
             Access::AddressesOfLines(*simulator).at(0));
    // Run leaves the text and its state alone.
    QCOMPARE(editor->Lines(), QStringList({QStringLiteral("START\tLDA\tA,$12"), QStringLiteral("\tINT")}));
    QVERIFY(editor->IsModified());
    QCOMPARE(editor->FileName(), path);
    QCOMPARE(edittest::ShownTitle(*editor), QStringLiteral("Korvel Editor - prog.kvl*"));

    editor->show();  // what the simulator's return does
    QVERIFY(uitest::Action(*editor, "newAction")->isEnabled());
    QVERIFY(uitest::Action(*editor, "errorListAction")->isEnabled());

    // Asked for now, the list says that there are none instead of showing nothing.
    uitest::Action(*editor, "errorListAction")->trigger();
    QVERIFY(edittest::Errors(*editor)->IsShown());
    QTRY_VERIFY(edittest::Errors(*editor)->viewport()->height() > 20);
    QVERIFY(InkedPixels(*edittest::Errors(*editor)) > 20);
  }

  void clicksMarkOneLineAtATime() {
    SetSource(QStringLiteral("\tXYZ\n\tNOP\n\tABC\n\tNOP"));
    uitest::Action(*editor, "runAction")->trigger();
    QCOMPARE(EntryLines(), QList<int>({0, 2}));
    const bool undoBefore = edittest::Source(*editor)->document()->isUndoAvailable();

    edittest::ClickEntry(*editor, 1);
    QVERIFY(IsMarked(2));
    QCOMPARE(CaretLine(), 2);
    QCOMPARE(edittest::Source(*editor)->textCursor().positionInBlock(), 0);
    QVERIFY(edittest::Source(*editor)->hasFocus());

    edittest::ClickEntry(*editor, 0);
    QVERIFY(IsMarked(0));
    QVERIFY(!IsMarked(2));
    QCOMPARE(CaretLine(), 0);

    // Marks are display only.
    QVERIFY(!editor->IsModified());
    QCOMPARE(edittest::Source(*editor)->document()->isUndoAvailable(), undoBefore);
  }

  void rerunReplacesEntriesAndMark() {
    SetSource(QStringLiteral("\tXYZ\n\tNOP"));
    uitest::Action(*editor, "runAction")->trigger();
    edittest::ClickEntry(*editor, 0);
    QVERIFY(IsMarked(0));

    SetSource(QStringLiteral("\tNOP\n\tQQQ"));
    uitest::Action(*editor, "runAction")->trigger();
    QCOMPARE(Messages(), QStringList({QStringLiteral("2: Undefined command: QQQ")}));
    QCOMPARE(edittest::Highlighter(*editor)->MarkedLine(), -1);
    QVERIFY(!IsMarked(0));
    QVERIFY(edittest::Errors(*editor)->SelectedEntry() == nullptr);
  }

  void compilationErrorsCommandTogglesTheList() {
    SetSource(QStringLiteral("\tXYZ"));
    uitest::Action(*editor, "runAction")->trigger();
    edittest::ClickEntry(*editor, 0);
    QVERIFY(IsMarked(0));

    QTest::keyClick(editor.get(), Qt::Key_F9, Qt::ShiftModifier);
    QVERIFY(!edittest::Errors(*editor)->IsShown());
    QVERIFY(!uitest::Action(*editor, "errorListAction")->isChecked());
    QVERIFY(!IsMarked(0));  // hiding unmarks

    QTest::keyClick(editor.get(), Qt::Key_F9, Qt::ShiftModifier);
    QVERIFY(edittest::Errors(*editor)->IsShown());
    QVERIFY(uitest::Action(*editor, "errorListAction")->isChecked());
    QVERIFY(!IsMarked(0));  // and showing does not mark again
    QCOMPARE(edittest::Errors(*editor)->count(), 1);
    QVERIFY(edittest::Source(*editor)->hasFocus());
  }

  void newAndOpenEmptyTheList() {
    SetSource(QStringLiteral("\tXYZ"));
    uitest::Action(*editor, "runAction")->trigger();
    uitest::Action(*editor, "newAction")->trigger();
    QVERIFY(!edittest::Errors(*editor)->IsShown());
    QCOMPARE(edittest::Errors(*editor)->count(), 0);
    QVERIFY(edittest::Errors(*editor)->SelectedEntry() == nullptr);
  }

  void errorBeyondTheTextMarksNothing() {
    SetSource(QStringLiteral("A\nB"));
    edittest::Errors(*editor)->ShowErrors({korvel::ParserError("far", 9)});
    edittest::ClickEntry(*editor, 0);
    QCOMPARE(edittest::Highlighter(*editor)->MarkedLine(), -1);
    QCOMPARE(edittest::Source(*editor)->textCursor().position(), 3);
  }

  void syntaxColours_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");  // -1: no colour

    const QString english = QStringLiteral("LOOP\tLDA\tA,<PİA>+$10\tload it");
    QTest::newRow("label") << english << 0 << int(Role::Label);
    QTest::newRow("mnemonic") << english << 5 << int(Role::Mnemonic);
    QTest::newRow("register") << english << 9 << int(Role::Register);
    QTest::newRow("predefined symbol") << english << 12 << int(Role::Symbol);
    QTest::newRow("hexadecimal number") << english << 18 << int(Role::Number);
    QTest::newRow("comment after a TAB") << english << 22 << int(Role::Comment);

    const QString turkish = QStringLiteral("\tyük\tcd,%101");
    QTest::newRow("Turkish mnemonic in lower case") << turkish << 1 << int(Role::Mnemonic);
    QTest::newRow("register in lower case") << turkish << 5 << int(Role::Register);
    QTest::newRow("binary number") << turkish << 8 << int(Role::Number);
    QTest::newRow("directive") << QStringLiteral("\tORG\t$100") << 1 << int(Role::Directive);
    QTest::newRow("comment line") << QStringLiteral("* whole line") << 3 << int(Role::Comment);
    QTest::newRow("rest of a NOP line") << QStringLiteral("\tnop do nothing") << 6 << int(Role::Comment);
    // Lower-case bit becomes BİT, which the assembler takes as BIT.
    QTest::newRow("English mnemonic with an i") << QStringLiteral("\tbit\ta,1") << 1 << int(Role::Mnemonic);
    QTest::newRow("no such mnemonic") << QStringLiteral("\tbitt\ta,1") << 1 << -1;
    QTest::newRow("plain label reference") << QStringLiteral("\tBRA\tLOOP") << 6 << -1;
  }

  void syntaxColours() {
    QFETCH(QString, line);
    QFETCH(int, column);
    QFETCH(int, role);
    SetSource(line);
    const QTextCharFormat format = FormatAt(edittest::Source(*editor)->document()->firstBlock(), column);
    if (role < 0) {
      QVERIFY(!format.hasProperty(QTextFormat::ForegroundBrush));
    } else {
      const QTextCharFormat expected = korvel::SourceHighlighter::FormatOf(static_cast<Role>(role));
      QCOMPARE(format.foreground().color(), expected.foreground().color());
      QCOMPARE(format.fontWeight(), expected.fontWeight());
    }
  }

  void markCoversTheColours() {
    SetSource(QStringLiteral("LOOP\tLDA\tA,$10\tcomment"));
    edittest::Errors(*editor)->ShowErrors({korvel::ParserError("x", 0)});
    edittest::ClickEntry(*editor, 0);
    QVERIFY(IsMarked(0));
    // Typing on the line removes the mark and the colours come back.
    QTest::keyClick(edittest::Source(*editor), Qt::Key_End);
    QVERIFY(!IsMarked(0));
    QCOMPARE(FormatAt(edittest::Source(*editor)->document()->firstBlock(), 5).foreground().color(),
             korvel::SourceHighlighter::FormatOf(Role::Mnemonic).foreground().color());
  }
};

QTEST_MAIN(EditorRunTest)
#include "tst_editor_run.moc"
