// The instruction-set window shows every row of the instruction table on the
// row's own page, with the row's opcodes, length and mnemonics, and on no
// other button's page.
#include <QtTest>

#include "assembler/InstructionTable.h"
#include "assembler/SourceText.h"
#include "ui/InstructionReference.h"

using korvel::ReferencePage;

// Each table row yields the HTML of its first cell, which is then searched for in the generated
// pages and marks the place where the rest of that row is read.
class InstructionTableTest : public QObject {
  Q_OBJECT

 private slots:
  void everyRowIsOnItsOwnPage() {
    for (const korvel::InstructionInfo& info : korvel::kInstructionTable) {
      const QString english = QString::fromStdString(korvel::Cp1254ToUtf8(info.English()));
      // Both cell tags are part of the search text, so a mnemonic that merely begins or ends
      // another one does not match.
      const QString row = QStringLiteral("<tr><td class=\"m\">%1</td>").arg(english);
      QCOMPARE(korvel::PageOf(info.kind), info.page);
      QVERIFY2(korvel::PageHtml(ReferencePage::All).contains(row), qPrintable(english));
      for (ReferencePage page : korvel::kReferencePages) {
        // This page holds every row, so the comparison below would fail on it.
        if (page == ReferencePage::All) continue;
        QCOMPARE(korvel::PageHtml(page).contains(row), page == info.page);
      }
      const QString html = korvel::PageHtml(info.page);
      const int at = static_cast<int>(html.indexOf(row));
      // Cut at the row's own end; otherwise a neighbouring row's opcodes or length could satisfy
      // the checks below.
      const QString line = html.mid(at, static_cast<int>(html.indexOf(QStringLiteral("</tr>"), at)) - at);
      QVERIFY2(line.contains(korvel::OpcodesText(info.kind)), qPrintable(english));
      QVERIFY2(line.contains(korvel::LengthText(info.kind)), qPrintable(english));
      for (int i = 1; i < info.FormCount(); ++i)
        QVERIFY2(line.contains(QString::fromStdString(
                     korvel::Cp1254ToUtf8(info.forms[static_cast<std::size_t>(i)]))),
                 qPrintable(english));
    }
  }
};

QTEST_MAIN(InstructionTableTest)
#include "tst_instruction_table.moc"
