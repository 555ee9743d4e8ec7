#include "ui/Printing.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

#include "ui/ErrorBox.h"

namespace korvel {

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

PrintLayout PrintLayoutFor(const QPaintDevice& device) {
  const double x = device.logicalDpiX() / double{kPrintLayoutDpi};
  const double y = device.logicalDpiY() / double{kPrintLayoutDpi};
  PrintLayout layout{qRound(kPrintTopMargin * y), qRound(kPrintLeftMargin * x), qRound(kPrintRightMargin * x),
                     qRound(kPrintBottomReserve * y), qRound(kPrintLineSpacing * y)};
  // A printer whose unprintable border is wider than a margin would lose the
  // text's edge: the margin grows to that border.
  const auto* printer = dynamic_cast<const QPrinter*>(&device);
  if (printer && printer->fullPage()) {
    QPageLayout border = printer->pageLayout();
    border.setMargins(border.minimumMargins());
    const QMargins least = border.marginsPixels(printer->resolution());
    layout.top = std::max(layout.top, least.top());
    layout.left = std::max(layout.left, least.left());
    layout.right = std::max(layout.right, least.right());
    layout.bottomReserve = std::max(layout.bottomReserve, least.bottom());
  }
  return layout;
}

void PreparePrinter(QPrinter& printer) { printer.setFullPage(true); }

PrintJobOptions TakeJobOptions(QPrinter& printer) {
  PrintJobOptions options;
  options.copies = printer.copyCount();
  options.collate = printer.collateCopies();
  if (printer.printRange() == QPrinter::PageRange) {
    options.pages.fromPage = printer.fromPage();
    options.pages.toPage = printer.toPage();
  }
  options.pages.lastPageFirst = printer.pageOrder() == QPrinter::LastPageFirst;
  // The printer must neither repeat, select nor reorder what it is sent.
  printer.setCopyCount(1);
  printer.setPrintRange(QPrinter::AllPages);
  printer.setFromTo(0, 0);
  printer.setPageOrder(QPrinter::FirstPageFirst);
  return options;
}

// Every line is as high as the font: an empty line takes the same room as
// any other, so the page layout does not depend on the characters printed.
int CountPages(const QFont& font, QPaintDevice& device, int lineCount, std::vector<int>& pageStarts) {
  const PrintLayout layout = PrintLayoutFor(device);
  int y = layout.top;
  pageStarts.push_back(0);
  const int bottom = device.height();
  const int h = QFontMetrics(font, &device).height();
  for (int i = 0; i < lineCount; ++i) {
    y += h + layout.lineSpacing;
    if (y + layout.bottomReserve >= bottom) {
      if (i != lineCount - 1) pageStarts.push_back(i + 1);
      y = layout.top;
    }
  }
  pageStarts.push_back(lineCount);
  return static_cast<int>(pageStarts.size()) - 1;
}

int CountPages(QPainter& painter, const QStringList& lines, std::vector<int>& pageStarts) {
  return CountPages(painter.font(), *painter.device(), static_cast<int>(lines.size()), pageStarts);
}

void PrintPage(QPainter& painter, const QStringList& lines, const std::vector<int>& pageStarts,
               int page) {
  const PrintLayout layout = PrintLayoutFor(*painter.device());
  const int right = painter.device()->width();
  const int first = pageStarts.at(page);
  const int last = pageStarts.at(page + 1);
  const QFontMetrics metrics(painter.font(), painter.device());
  const int h = metrics.height();
  const int clipWidth = right - layout.right - layout.left;
  int y = layout.top;
  for (int i = first; i < last; ++i) {
    const QString text = ExpandTabs(lines.at(i));
    if (clipWidth > 0) {
      painter.save();
      painter.setClipRect(QRect(layout.left, y, clipWidth, h));
      painter.drawText(layout.left, y + metrics.ascent(), text);
      painter.restore();
    }
    y += h + layout.lineSpacing;
  }
}

std::vector<int> PrintCopies(QPainter& painter, const QStringList& lines,
                             std::vector<int>& pageStarts, int copies, bool collate,
                             const std::function<void()>& newPage, const PageSelection& selection) {
  pageStarts.clear();
  const int pages = CountPages(painter, lines, pageStarts);
  if (copies < 1) copies = 1;
  // The range is kept within the document, whose page count may have changed
  // with the printer chosen after the range was.
  const int first = std::clamp(selection.fromPage > 0 ? selection.fromPage - 1 : 0, 0, pages - 1);
  const int last = std::clamp(selection.toPage > 0 ? selection.toPage - 1 : pages - 1, first, pages - 1);
  std::vector<int> order;
  for (int page = first; page <= last; ++page) order.push_back(page);
  if (selection.lastPageFirst) std::reverse(order.begin(), order.end());

  std::vector<int> printed;
  auto printOne = [&](int page) {
    if (!printed.empty()) newPage();
    PrintPage(painter, lines, pageStarts, page);
    printed.push_back(page);
  };
  if (collate) {
    for (int copy = 0; copy < copies; ++copy)
      for (const int page : order) printOne(page);
  } else {
    for (const int page : order)
      for (int copy = 0; copy < copies; ++copy) printOne(page);
  }
  return printed;
}

void PrintLinesWithDialog(QWidget* parent, const QStringList& lines, const QString& jobTitle,
                          std::vector<int>& pageStarts) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setCollateCopies(true);
  PreparePrinter(printer);
  std::vector<int> layout;
  const int pages = CountPages(PrintFont(), printer, static_cast<int>(lines.size()), layout);
  QPrintDialog dialog(&printer, parent);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  dialog.setMinMax(1, pages);
  if (dialog.exec() != QDialog::Accepted) return;
  // The program makes the copies and chooses the pages itself.
  const PrintJobOptions options = TakeJobOptions(printer);
  // The dialog may have given the chosen printer's own page layout.
  PreparePrinter(printer);
  printer.setDocName(jobTitle);
  QPainter painter;
  if (!painter.begin(&printer)) {
    ShowErrorBox(parent, QCoreApplication::translate("korvel::Printing",
                                                     "The printer could not be started"));
    return;
  }
  painter.setFont(PrintFont());
  PrintCopies(painter, lines, pageStarts, options.copies, options.collate, [&printer] { printer.newPage(); },
              options.pages);
  painter.end();
}

}  // namespace korvel
