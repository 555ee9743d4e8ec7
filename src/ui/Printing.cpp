#include "ui/Printing.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "ui/ErrorBox.h"

namespace Korvel {

QFont PrintFont() {
  QFont font(QStringLiteral("Courier New"));
  font.setPointSize(10);
  font.setStyleHint(QFont::TypeWriter);
  if (!QFontInfo(font).fixedPitch()) {
    font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
  }
  return font;
}

QString ExpandTabs(const QString& line) {
  QString out;
  out.reserve(line.size());
  for (const QChar ch : line) {
    if (ch == QLatin1Char('\t')) {
      do {
        out += QLatin1Char(' ');
      } while (out.size() % kPrintTabWidth != 0);
    } else {
      out += ch;
    }
  }
  return out;
}

namespace {
// Every line is as high as the font: an empty line takes the same room as
// any other, so the page layout does not depend on the characters printed.
int LineHeight(QPainter& painter) { return QFontMetrics(painter.font(), painter.device()).height(); }
}  // namespace

int CountPages(QPainter& painter, const QStringList& lines, std::vector<int>& pageStarts) {
  const int count = static_cast<int>(lines.size());
  int y = kPrintTopMargin;
  pageStarts.push_back(0);
  const int bottom = painter.device()->height();
  const int h = LineHeight(painter);
  for (int i = 0; i < count; ++i) {
    y += h + kPrintLineSpacing;
    if (y + kPrintBottomReserve >= bottom) {
      if (i != count - 1) pageStarts.push_back(i + 1);
      y = kPrintTopMargin;
    }
  }
  pageStarts.push_back(count);
  return static_cast<int>(pageStarts.size()) - 1;
}

void PrintPage(QPainter& painter, const QStringList& lines, const std::vector<int>& pageStarts,
               int page) {
  const int right = painter.device()->width();
  const int first = pageStarts.at(page);
  const int last = pageStarts.at(page + 1);
  const QFontMetrics metrics(painter.font(), painter.device());
  const int h = metrics.height();
  const int clipWidth = right - kPrintRightMargin - kPrintLeftMargin;
  int y = kPrintTopMargin;
  for (int i = first; i < last; ++i) {
    const QString text = ExpandTabs(lines.at(i));
    if (clipWidth > 0) {
      painter.save();
      painter.setClipRect(QRect(kPrintLeftMargin, y, clipWidth, h));
      painter.drawText(kPrintLeftMargin, y + metrics.ascent(), text);
      painter.restore();
    }
    y += h + kPrintLineSpacing;
  }
}

std::vector<int> PrintCopies(QPainter& painter, const QStringList& lines,
                             std::vector<int>& pageStarts, int copies, bool collate,
                             const std::function<void()>& newPage) {
  pageStarts.clear();
  const int pages = CountPages(painter, lines, pageStarts);
  if (copies < 1) copies = 1;
  std::vector<int> printed;
  auto printOne = [&](int page) {
    if (!printed.empty()) newPage();
    PrintPage(painter, lines, pageStarts, page);
    printed.push_back(page);
  };
  if (collate) {
    for (int copy = 0; copy < copies; ++copy)
      for (int page = 0; page < pages; ++page) printOne(page);
  } else {
    for (int page = 0; page < pages; ++page)
      for (int copy = 0; copy < copies; ++copy) printOne(page);
  }
  return printed;
}

void PrintLinesWithDialog(QWidget* parent, const QStringList& lines, const QString& jobTitle,
                          std::vector<int>& pageStarts) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setCollateCopies(true);
  QPrintDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return;
  // The program makes the copies itself, so the printer prints each page once.
  const int copies = printer.copyCount();
  const bool collate = printer.collateCopies();
  printer.setCopyCount(1);
  printer.setDocName(jobTitle);
  QPainter painter;
  if (!painter.begin(&printer)) {
    ShowErrorBox(parent, QCoreApplication::translate("Korvel::Printing",
                                                     "The printer could not be started"));
    return;
  }
  painter.setFont(PrintFont());
  PrintCopies(painter, lines, pageStarts, copies, collate, [&printer] { printer.newPage(); });
  painter.end();
}

}  // namespace Korvel
