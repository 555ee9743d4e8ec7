// The error list's line numbers follow Enter, Delete and Backspace typed in
// the editor; every key removes the red mark.
#include <QListWidget>
#include <QTextBlock>
#include <QtTest>

#include "EditorParts.h"
#include "assembler/ParserError.h"
#include "ui/EditorWindow.h"

using Lines = QList<int>;
Q_DECLARE_METATYPE(Qt::Key)

class EditorKeyTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<korvel::EditorWindow> editor;

  void Load(const QString& text, const Lines& errorLines) {
    edittest::Source(*editor)->setPlainText(text);
    std::vector<korvel::ParserError> errors;
    for (int line : errorLines) errors.emplace_back("E" + std::to_string(line), line);
    edittest::Errors(*editor)->ShowErrors(errors);
  }

  Lines EntryLines() const {
    Lines lines;
    for (const auto* entry : edittest::Errors(*editor)->Entries()) lines.append(entry->line);
    return lines;
  }

  int Position(int line, int column) const {
    return edittest::Source(*editor)->document()->findBlockByNumber(line).position() + column;
  }

 private slots:
  void init() {
    editor = std::make_unique<korvel::EditorWindow>();
    editor->show();
    edittest::Source(*editor)->setFocus();
  }
  void cleanup() { editor.reset(); }

  void lineNumbersFollowEdits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Lines>("errors");
    QTest::addColumn<int>("startLine");
    QTest::addColumn<int>("startColumn");
    QTest::addColumn<int>("endLine");  // == start: no selection
    QTest::addColumn<int>("endColumn");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Lines>("expected");
    QTest::addColumn<QString>("expectedText");

    // Lines L0..L7; line 4 is empty in the second text.
    const QString text = QStringLiteral("L0\nL1\nL2\nL3x\nL4\nL5\nL6\nL7");
    const QString emptyFour = QStringLiteral("L0\nL1\nL2\nL3\n\nL5\nL6");

    QTest::newRow("enter inside line 3")
        << text << Lines{3, 5} << 3 << 2 << 3 << 2 << Qt::Key_Return << Lines{3, 6}
        << QStringLiteral("L0\nL1\nL2\nL3\nx\nL4\nL5\nL6\nL7");
    QTest::newRow("enter at the start of line 3")
        << text << Lines{3, 5} << 3 << 0 << 3 << 0 << Qt::Key_Return << Lines{4, 6}
        << QStringLiteral("L0\nL1\nL2\n\nL3x\nL4\nL5\nL6\nL7");
    QTest::newRow("enter at the end of line 3")
        << text << Lines{3, 5} << 3 << 3 << 3 << 3 << Qt::Key_Enter << Lines{3, 6}
        << QStringLiteral("L0\nL1\nL2\nL3x\n\nL4\nL5\nL6\nL7");
    QTest::newRow("backspace at the start of line 5")
        << text << Lines{5, 7} << 5 << 0 << 5 << 0 << Qt::Key_Backspace << Lines{6}
        << QStringLiteral("L0\nL1\nL2\nL3x\nL4L5\nL6\nL7");
    QTest::newRow("backspace inside a line")
        << text << Lines{3, 5} << 3 << 2 << 3 << 2 << Qt::Key_Backspace << Lines{3, 5}
        << QStringLiteral("L0\nL1\nL2\nLx\nL4\nL5\nL6\nL7");
    QTest::newRow("delete at the end of line 4")
        << text << Lines{4, 5, 6} << 4 << 2 << 4 << 2 << Qt::Key_Delete << Lines{4, 5}
        << QStringLiteral("L0\nL1\nL2\nL3x\nL4L5\nL6\nL7");
    QTest::newRow("delete on empty line 4") << emptyFour << Lines{4, 5} << 4 << 0 << 4 << 0 << Qt::Key_Delete
                                            << Lines{4} << QStringLiteral("L0\nL1\nL2\nL3\nL5\nL6");
    QTest::newRow("delete lines 2 to 4 whole")
        << text << Lines{1, 2, 3, 4, 5, 6} << 2 << 0 << 5 << 0 << Qt::Key_Delete << Lines{1, 2, 3}
        << QStringLiteral("L0\nL1\nL5\nL6\nL7");
    QTest::newRow("delete from inside 2 to inside 5")
        << text << Lines{2, 3, 4, 5, 6} << 2 << 1 << 5 << 1 << Qt::Key_Delete << Lines{2, 3}
        << QStringLiteral("L0\nL1\nL5\nL6\nL7");
    QTest::newRow("backspace over a selected break")
        << text << Lines{2, 3, 6} << 2 << 1 << 3 << 1 << Qt::Key_Backspace << Lines{2, 5}
        << QStringLiteral("L0\nL1\nL3x\nL4\nL5\nL6\nL7");
    // The walk over the entries stops at the first larger line, so an entry
    // listed after it (the missing-START error, line 0, comes last) stays.
    QTest::newRow("walk stops at a larger line")
        << QStringLiteral("\nL1\nL2\nL3") << Lines{3, 0} << 0 << 0 << 0 << 0 << Qt::Key_Delete << Lines{2, 0}
        << QStringLiteral("L1\nL2\nL3");
    // Deleting the very last character of the text counts as removing a line.
    QTest::newRow("delete the last character") << QStringLiteral("L0\nX") << Lines{0, 1} << 1 << 0 << 1 << 0
                                               << Qt::Key_Delete << Lines{0} << QStringLiteral("L0\n");
    QTest::newRow("an ordinary key") << text << Lines{3, 5} << 3 << 0 << 3 << 0 << Qt::Key_Q << Lines{3, 5}
                                     << QStringLiteral("L0\nL1\nL2\nqL3x\nL4\nL5\nL6\nL7");
  }

  void lineNumbersFollowEdits() {
    QFETCH(QString, text);
    QFETCH(Lines, errors);
    QFETCH(int, startLine);
    QFETCH(int, startColumn);
    QFETCH(int, endLine);
    QFETCH(int, endColumn);
    QFETCH(Qt::Key, key);
    QFETCH(Lines, expected);
    QFETCH(QString, expectedText);

    Load(text, errors);
    QTextCursor cursor(edittest::Source(*editor)->document());
    cursor.setPosition(Position(startLine, startColumn));
    cursor.setPosition(Position(endLine, endColumn), QTextCursor::KeepAnchor);
    edittest::Source(*editor)->setTextCursor(cursor);

    QTest::keyClick(edittest::Source(*editor), key);
    QCOMPARE(EntryLines(), expected);
    QCOMPARE(edittest::Errors(*editor)->count(), expected.size());
    for (int row = 0; row < expected.size(); ++row) {
      const QString text = edittest::Errors(*editor)->item(row)->text();
      QVERIFY2(text.startsWith(QStringLiteral("%1: E").arg(expected[row] + 1)), qPrintable(text));
    }
    QCOMPARE(edittest::Source(*editor)->toPlainText(), expectedText);
  }

  void removedEntriesLeaveTheListInStep() {
    Load(QStringLiteral("A\nB\nC"), {0, 1, 2});
    edittest::Source(*editor)->setTextCursor([&] {
      QTextCursor c(edittest::Source(*editor)->document());
      c.setPosition(Position(1, 0));
      return c;
    }());
    QTest::keyClick(edittest::Source(*editor), Qt::Key_Backspace);
    QCOMPARE(edittest::Errors(*editor)->count(), 2);
    // The shown line numbers follow the lines too.
    QCOMPARE(edittest::Errors(*editor)->item(0)->text(), QStringLiteral("1: E0"));
    QCOMPARE(edittest::Errors(*editor)->item(1)->text(), QStringLiteral("2: E2"));
    QCOMPARE(EntryLines(), Lines({0, 1}));
  }

  void anyKeyRemovesTheMark_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("shift") << int(Qt::Key_Shift) << int(Qt::ShiftModifier);
    QTest::newRow("arrow") << int(Qt::Key_Down) << int(Qt::NoModifier);
    QTest::newRow("letter") << int(Qt::Key_A) << int(Qt::NoModifier);
  }

  void anyKeyRemovesTheMark() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Load(QStringLiteral("L0\nL1\nL2\nL3"), {2});
    edittest::ClickEntry(*editor, 0);
    QCOMPARE(edittest::Highlighter(*editor)->MarkedLine(), 2);
    QVERIFY(edittest::Errors(*editor)->SelectedEntry() != nullptr);

    QTest::keyClick(edittest::Source(*editor), static_cast<Qt::Key>(key),
                    static_cast<Qt::KeyboardModifiers>(modifiers));
    QCOMPARE(edittest::Highlighter(*editor)->MarkedLine(), -1);
    QVERIFY(edittest::Errors(*editor)->SelectedEntry() == nullptr);
    QCOMPARE(EntryLines(), Lines({2}));
  }

  void shiftEnterMakesARealLine() {
    Load(QStringLiteral("L0\nL1"), {1});
    QTextCursor cursor(edittest::Source(*editor)->document());
    cursor.setPosition(Position(0, 0));
    edittest::Source(*editor)->setTextCursor(cursor);
    QTest::keyClick(edittest::Source(*editor), Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(edittest::Source(*editor)->document()->blockCount(), 3);
    QCOMPARE(EntryLines(), Lines({2}));
  }
};

QTEST_MAIN(EditorKeyTest)
#include "tst_editor_keys.moc"
