// Printing: page breaks in device pixels, copies and collation done by the
// program, tab stops and the right margin, on images and a PDF of known size.

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

#include "ui/Printing.h"

namespace {

// Checks the listing printer by painting numbered lines on images and PDF devices and comparing
// page starts, print order and ink with expected values. The small functions build devices and
// inspect results, and the test class uses them in slots that Qt Test runs, feeding the
// table-driven ones from their _data partners. Page starts link the layout steps: counting pages
// fills the vector, and painting a page reads it, so counting comes first. Where a test reads
// pixels or a PDF file, the painter has to be finished beforehand.
QStringList Lines(int count) {
  QStringList lines;
  for (int i = 0; i < count; ++i) lines << QStringLiteral("%1  LINE").arg(i, 4, 16, QLatin1Char('0'));
  return lines;
}

// A page whose bottom reserve is reached exactly by the third line.
int HeightForThreeLines(const QImage& probe) {
  // Font height depends on the resolution of the device, so the probe must have the same dots per
  // metre as the page that is built from this height.
  const int h = QFontMetrics(korvel::PrintFont(), &probe).height();
  return korvel::kPrintTopMargin + korvel::kPrintBottomReserve + 3 * (h + korvel::kPrintLineSpacing);
}

// A page at the resolution the layout's pixel values are given for, so the
// constants are the page's own pixels.
QImage Page(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  // A new QImage has undefined pixels; without the white fill HasInk could take leftovers for
  // text.
  image.fill(Qt::white);
  // An inch is 0.0254 m, so dividing dots per inch by it gives the dots per metre that QImage
  // stores.
  const int dotsPerMetre = qRound(korvel::kPrintLayoutDpi / 0.0254);
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  return image;
}

// An A4 PDF printer as the print command prepares it.
std::unique_ptr<QPrinter> A4PdfPrinter(const QString& path) {
  // Held by pointer because a QPrinter can be neither copied nor moved; the caller owns it and
  // must keep it alive while a painter uses it.
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(path);
  printer->setPageSize(QPageSize(QPageSize::A4));
  // Comes last, so that it sees the PDF output and the A4 size already chosen.
  korvel::PreparePrinter(*printer);
  return printer;
}

// Counts page objects in the raw bytes of the PDF, or returns -1 if the file can't be opened,
// which no expected count equals. The file must be complete, so the painter writing it has to end
// first.
int PdfPageCount(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  // Latin-1 maps every byte to one character, so binary streams in the file can't break the
  // decoding.
  const QString pdf = QString::fromLatin1(file.readAll());
  // The [^s] keeps out the "/Type /Pages" node of the page tree, which would otherwise add one to
  // the count.
  return static_cast<int>(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

// Looks for a dark pixel with x0 <= x < x1 and y0 <= y < y1. The ranges are clipped to the image,
// and an empty one gives false. Grey 128 and lighter counts as paper, so faint edges of smoothed
// glyphs are ignored.
bool HasInk(const QImage& image, int x0, int x1, int y0, int y1) {
  for (int y = std::max(0, y0); y < std::min(image.height(), y1); ++y)
    for (int x = std::max(0, x0); x < std::min(image.width(), x1); ++x)
      if (qGray(image.pixel(x, y)) < 128) return true;
  return false;
}

}  // namespace

class TestSimulatorPrinting : public QObject {
  Q_OBJECT

 private slots:
  void pageBreaks_data();
  void pageBreaks();
  void copiesAndCollation_data();
  void copiesAndCollation();
  void pdfHasOnePagePerPrintedPage();
  void tabStops_data();
  void tabStops();
  void linesAreCutAtTheRightMargin();
  void marginsHaveTheSameSizeAtAnyResolution();
  void a4PageHoldsWholeListingLines();
  void dialogChoicesAreTakenByTheProgram();
  void dialogOffersOnlyTheDocumentsPages();
};

void TestSimulatorPrinting::pageBreaks_data() {
  QTest::addColumn<int>("lineCount");
  QTest::addColumn<int>("extraHeight");  // added to the three-line page
  // First line of each page, closed by the line count, so n pages give n + 1 entries. An empty
  // listing still has one page, hence {0, 0}.
  QTest::addColumn<QList<int>>("starts");
  QTest::newRow("empty listing: one empty page") << 0 << 0 << QList<int>{0, 0};
  QTest::newRow("one short page") << 2 << 0 << QList<int>{0, 2};
  QTest::newRow("exactly full: no page after the last line") << 3 << 0 << QList<int>{0, 3};
  QTest::newRow("two full pages") << 6 << 0 << QList<int>{0, 3, 6};
  QTest::newRow("third page with one line") << 7 << 0 << QList<int>{0, 3, 6, 7};
  // After three lines one pixel is left above the bottom reserve, so a fourth line still starts on
  // the page: 7 lines split into 4 and 3.
  QTest::newRow("one pixel more: four lines a page") << 7 << 1 << QList<int>{0, 4, 7};
}

void TestSimulatorPrinting::pageBreaks() {
  QFETCH(int, lineCount);
  QFETCH(int, extraHeight);
  QFETCH(QList<int>, starts);
  // This first image only supplies the resolution for measuring the font; the real page replaces
  // it before a painter is opened on it.
  QImage image = Page(800, 100);
  image = Page(800, HeightForThreeLines(image) + extraHeight);
  QPainter painter(&image);
  painter.setFont(korvel::PrintFont());
  std::vector<int> pageStarts;
  const int pages = korvel::CountPages(painter, Lines(lineCount), pageStarts);
  QCOMPARE(QList<int>(pageStarts.begin(), pageStarts.end()), starts);
  QCOMPARE(pages, static_cast<int>(starts.size()) - 1);
}

void TestSimulatorPrinting::copiesAndCollation_data() {
  QTest::addColumn<int>("lineCount");
  QTest::addColumn<int>("copies");
  QTest::addColumn<bool>("collate");
  QTest::addColumn<int>("fromPage");  // 0: from the first
  QTest::addColumn<int>("toPage");    // 0: to the last
  QTest::addColumn<bool>("reverse");
  // Expected pages count from 0, while fromPage and toPage count from 1: pages 2 to 3 are printed
  // as {1, 2}.
  QTest::addColumn<QList<int>>("printed");
  QTest::newRow("collated") << 6 << 3 << true << 0 << 0 << false << QList<int>{0, 1, 0, 1, 0, 1};
  QTest::newRow("not collated") << 6 << 3 << false << 0 << 0 << false << QList<int>{0, 0, 0, 1, 1, 1};
  QTest::newRow("one copy") << 7 << 1 << true << 0 << 0 << false << QList<int>{0, 1, 2};
  QTest::newRow("empty listing, two copies") << 0 << 2 << false << 0 << 0 << false << QList<int>{0, 0};
  QTest::newRow("pages 1 to 1 of three") << 7 << 1 << true << 1 << 1 << false << QList<int>{0};
  QTest::newRow("pages 2 to 3") << 7 << 1 << true << 2 << 3 << false << QList<int>{1, 2};
  QTest::newRow("reverse") << 7 << 1 << true << 0 << 0 << true << QList<int>{2, 1, 0};
  QTest::newRow("range reversed, collated")
      << 9 << 2 << true << 2 << 3 << true << QList<int>{2, 1, 2, 1};
  QTest::newRow("range reversed, not collated")
      << 9 << 2 << false << 2 << 3 << true << QList<int>{2, 2, 1, 1};
  // Four lines fill two pages, so the range 2 to 9 is cut to page 2, index 1.
  QTest::newRow("range beyond the document") << 4 << 1 << true << 2 << 9 << false << QList<int>{1};
}

void TestSimulatorPrinting::copiesAndCollation() {
  QFETCH(int, lineCount);
  QFETCH(int, copies);
  QFETCH(bool, collate);
  QFETCH(int, fromPage);
  QFETCH(int, toPage);
  QFETCH(bool, reverse);
  QFETCH(QList<int>, printed);
  QImage image = Page(800, 100);
  image = Page(800, HeightForThreeLines(image));
  QPainter painter(&image);
  painter.setFont(korvel::PrintFont());
  // The stale 42 would still be in front if the command appended to the vector instead of starting
  // afresh.
  std::vector<int> pageStarts{42};  // emptied by the command
  // An image has no next page, so the callback only counts and the pages are painted over each
  // other; the test looks at the order and the count, not at the pixels.
  int newPages = 0;
  const std::vector<int> order =
      korvel::PrintCopies(painter, Lines(lineCount), pageStarts, copies, collate, [&newPages] { ++newPages; },
                          {fromPage, toPage, reverse});
  QCOMPARE(QList<int>(order.begin(), order.end()), printed);
  QCOMPARE(newPages, static_cast<int>(printed.size()) - 1);  // never a blank page at the end
  QCOMPARE(pageStarts.front(), 0);
}

void TestSimulatorPrinting::pdfHasOnePagePerPrintedPage() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("listing.pdf"));
  {
    // The inner block destroys the painter and then the writer, which completes the file before
    // its pages are counted.
    QPdfWriter writer(path);
    // Set before the painter opens, so that font and layout are measured at 300 dpi from the first
    // page on.
    writer.setResolution(300);
    QPainter painter(&writer);
    painter.setFont(korvel::PrintFont());
    // 300 dpi A4: about 3500 pixels high; 200 lines need a few pages.
    std::vector<int> pageStarts;
    const std::vector<int> order =
        korvel::PrintCopies(painter, Lines(200), pageStarts, 2, true, [&writer] { writer.newPage(); });
    // Three entries mean at least two pages; with a single page the two copies would show nothing
    // about page order or breaks within a copy.
    QVERIFY(pageStarts.size() >= 3);
    QCOMPARE(order.size(), 2 * (pageStarts.size() - 1));
  }
  const int pageObjects = PdfPageCount(path);
  // Two copies of at least two pages. A file that couldn't be read gives -1 and fails here too.
  QVERIFY(pageObjects >= 4);
  QCOMPARE(pageObjects % 2, 0);  // two copies of the same pages, nothing more
}

void TestSimulatorPrinting::tabStops_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("printed");
  QTest::newRow("leading tab") << "\tX" << "      X";
  QTest::newRow("tab after five") << "abcde\tX" << "abcde X";
  // Stops lie at every sixth column. Text ending exactly on a stop moves on to the next one: from
  // column 6 to 12, six spaces, where five characters need only one.
  QTest::newRow("tab after six") << "abcdef\tX" << "abcdef      X";
  QTest::newRow("two tabs") << "a\tb\tc" << "a     b     c";
  QTest::newRow("no tab") << "plain" << "plain";
}

void TestSimulatorPrinting::tabStops() {
  QFETCH(QString, line);
  QFETCH(QString, printed);
  QCOMPARE(korvel::ExpandTabs(line), printed);
}

void TestSimulatorPrinting::linesAreCutAtTheRightMargin() {
  QImage image = Page(1200, 1000);
  QPainter painter(&image);
  painter.setFont(korvel::PrintFont());
  const QFontMetrics metrics(painter.font(), &image);
  // The first line is far wider than the page and tests the cut; the second tests where text after
  // a leading tab lands.
  const QStringList lines{QString(300, QLatin1Char('M')), QStringLiteral("\tM")};
  std::vector<int> pageStarts;
  QCOMPARE(korvel::CountPages(painter, lines, pageStarts), 1);
  korvel::PrintPage(painter, lines, pageStarts, 0);
  // Drawing is finished before the pixels are read.
  painter.end();
  const int h = metrics.height();
  const int top = korvel::kPrintTopMargin;
  const int right = image.width() - korvel::kPrintRightMargin;
  // The long line: ink up to the margin, none beyond it and none left of 200.
  QVERIFY(HasInk(image, right - 20, right, top, top + h));
  QVERIFY(!HasInk(image, right, image.width(), 0, image.height()));
  QVERIFY(!HasInk(image, 0, korvel::kPrintLeftMargin, 0, image.height()));
  // The tabbed line starts at column 6, one line height and the spacing lower.
  const int second = top + h + korvel::kPrintLineSpacing;
  const int column6 = korvel::kPrintLeftMargin + metrics.horizontalAdvance(QStringLiteral("      "));
  // One pixel short of the column, so that a smoothed glyph edge reaching slightly to the left
  // doesn't count.
  QVERIFY(!HasInk(image, korvel::kPrintLeftMargin, column6 - 1, second, second + h));
  QVERIFY(HasInk(image, column6, column6 + metrics.horizontalAdvance(QLatin1Char('M')) + 1, second, second + h));
}

// Supplies main() with the application object that fonts and the print dialog need. The moc
// include after it is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestSimulatorPrinting)
#include "tst_simulator_printing.moc"

// On A4 the margins are about 13 mm top, 8.5 mm left, 10.6 mm right and
// 15 mm bottom from the paper's edges, lines are single-spaced, and a listing
// line of 88 characters (a full listing line with its comment) prints whole.
void TestSimulatorPrinting::a4PageHoldsWholeListingLines() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("source.pdf"));
  std::unique_ptr<QPrinter> printer = A4PdfPrinter(path);
  const korvel::PrintLayout layout = korvel::PrintLayoutFor(*printer);
  // 25.4 mm to the inch, divided by dots per inch.
  const double mmPerPixel = 25.4 / printer->resolution();
  // Where the canvas lies on the sheet: its origin and far edges.
  const QRectF canvas = printer->pageRect(QPrinter::DevicePixel);
  const QRectF paper = printer->paperRect(QPrinter::DevicePixel);
  const double top = (canvas.top() + layout.top) * mmPerPixel;
  const double left = (canvas.left() + layout.left) * mmPerPixel;
  // Paper width less the canvas offset and the canvas width is the free strip on the right; the
  // layout's own margin comes on top. The bottom is worked out the same way.
  const double right = (paper.width() - canvas.left() - printer->width() + layout.right) * mmPerPixel;
  const double bottom = (paper.height() - canvas.top() - printer->height() + layout.bottomReserve) * mmPerPixel;
  const auto near = [](double mm, double expected) { return std::abs(mm - expected) < 0.3; };
  QVERIFY2(near(top, 12.7) && near(left, 8.5) && near(right, 10.6) && near(bottom, 14.8),
           qPrintable(QStringLiteral("margins %1 %2 %3 %4 mm").arg(top).arg(left).arg(right).arg(bottom)));

  const QFontMetrics metrics(korvel::PrintFont(), printer.get());
  QVERIFY2(layout.lineSpacing < metrics.height() / 4, "single-spaced lines");
  // Padded or cut to exactly 88 characters, so editing the sample text can't change the length
  // under test.
  const QString longest =
      QStringLiteral("0123  00 21 02 50   LDA   B,<TICK       ; counts the ticks of the clock, then loops ...")
          .leftJustified(88, QLatin1Char('.'), true);
  QCOMPARE(longest.size(), 88);
  const int room = printer->width() - layout.left - layout.right;
  QVERIFY2(metrics.horizontalAdvance(longest) <= room,
           qPrintable(QStringLiteral("%1 of %2 pixels").arg(metrics.horizontalAdvance(longest)).arg(room)));

  QStringList source = Lines(203);
  source[0] = longest;
  std::vector<int> pageStarts;
  {
    QPainter painter(printer.get());
    painter.setFont(korvel::PrintFont());
    const std::vector<int> printed =
        korvel::PrintCopies(painter, source, pageStarts, 1, true, [&printer] { printer->newPage(); });
    // Four pages for 203 lines means that at least 51 lines fit on a page, since 50 would reach
    // only 200.
    QVERIFY2(printed.size() <= 4, qPrintable(QString::number(printed.size())));
  }
  // One copy of everything, so the file holds as many pages as the layout counted.
  QCOMPARE(PdfPageCount(path), static_cast<int>(pageStarts.size()) - 1);

  // With KORVEL_GRAB_DIR set, the first page at 200 dpi, for a person to look at.
  if (qEnvironmentVariableIsSet("KORVEL_GRAB_DIR")) {
    // A4 is 210 by 297 mm, which at 200 dpi gives 1654 by 2339 pixels.
    QImage sheet(qRound(210 / 25.4 * 200), qRound(297 / 25.4 * 200), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    sheet.setDotsPerMeterX(qRound(200 / 0.0254));
    sheet.setDotsPerMeterY(qRound(200 / 0.0254));
    QPainter painter(&sheet);
    painter.setFont(korvel::PrintFont());
    std::vector<int> sheetStarts;
    // Page starts are counted anew for this image, as those found for the printer belong to
    // another device.
    korvel::CountPages(painter, source, sheetStarts);
    korvel::PrintPage(painter, source, sheetStarts, 0);
    painter.end();
    sheet.save(qEnvironmentVariable("KORVEL_GRAB_DIR") + QStringLiteral("/printed-a4-page1.png"));
  }
}

// The margins are lengths on paper: a page of three times the resolution
// has the same layout, with three times the pixels.
void TestSimulatorPrinting::marginsHaveTheSameSizeAtAnyResolution() {
  QImage normal = Page(800, 1100);
  QImage fine = Page(2400, 3300);
  // Multiplies the rounded value of the normal page rather than rounding again, so the ratio is
  // exactly three and the margins can be compared for equality.
  fine.setDotsPerMeterX(normal.dotsPerMeterX() * 3);
  fine.setDotsPerMeterY(normal.dotsPerMeterY() * 3);
  const korvel::PrintLayout layout = korvel::PrintLayoutFor(fine);
  QCOMPARE(layout.top, 3 * korvel::kPrintTopMargin);
  QCOMPARE(layout.left, 3 * korvel::kPrintLeftMargin);
  QCOMPARE(layout.right, 3 * korvel::kPrintRightMargin);
  QCOMPARE(layout.bottomReserve, 3 * korvel::kPrintBottomReserve);
  QCOMPARE(layout.lineSpacing, 3 * korvel::kPrintLineSpacing);

  std::vector<int> normalStarts;
  std::vector<int> fineStarts;
  // This overload needs only a font, a device and a line count, so pages can be counted before any
  // painter exists. Both images are the same size on paper and must break at the same lines.
  QCOMPARE(korvel::CountPages(korvel::PrintFont(), fine, 120, fineStarts),
           korvel::CountPages(korvel::PrintFont(), normal, 120, normalStarts));
  QCOMPARE(fineStarts, normalStarts);

  QPainter painter(&fine);
  painter.setFont(korvel::PrintFont());
  korvel::PrintPage(painter, Lines(120), fineStarts, 0);
  painter.end();
  QVERIFY(!HasInk(fine, 0, layout.left, 0, fine.height()));
  QVERIFY(!HasInk(fine, 0, fine.width(), 0, layout.top));
  // The first line begins at the corner of the margins, so its first characters fall in this
  // square; without it, a blank page would pass the two checks above.
  QVERIFY(HasInk(fine, layout.left, layout.left + 60, layout.top, layout.top + 60));
}

// Copies, collation, the page range and the order are the program's to do:
// the printer is left to print every page once, in order.
void TestSimulatorPrinting::dialogChoicesAreTakenByTheProgram() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setCopyCount(3);
  printer.setCollateCopies(false);
  printer.setPrintRange(QPrinter::PageRange);
  printer.setFromTo(2, 3);
  printer.setPageOrder(QPrinter::LastPageFirst);
  // Reads the choices and also resets the printer. If they stayed set there, copies or reversal
  // could be applied a second time by the printer.
  const korvel::PrintJobOptions options = korvel::TakeJobOptions(printer);
  QCOMPARE(options.copies, 3);
  QVERIFY(!options.collate);
  QCOMPARE(options.pages.fromPage, 2);
  QCOMPARE(options.pages.toPage, 3);
  QVERIFY(options.pages.lastPageFirst);
  QCOMPARE(printer.copyCount(), 1);
  QCOMPARE(printer.printRange(), QPrinter::AllPages);
  QCOMPARE(printer.pageOrder(), QPrinter::FirstPageFirst);

  printer.setPrintRange(QPrinter::AllPages);
  // The second call finds the printer as the first one left it, apart from the range. Without a
  // range both ends are 0, meaning first to last, and the reversed order is gone.
  const korvel::PrintJobOptions all = korvel::TakeJobOptions(printer);
  QCOMPARE(all.pages.fromPage, 0);
  QCOMPARE(all.pages.toPage, 0);
  QVERIFY(!all.pages.lastPageFirst);
}

void TestSimulatorPrinting::dialogOffersOnlyTheDocumentsPages() {
  // Values no correct dialog reports; they remain if the callback finds no print dialog, and the
  // checks then fail.
  int minPage = -1;
  int maxPage = -1;
  bool rangeOffered = false;
  // Queued before the call below, which blocks in the modal dialog; the dialog's own event loop
  // then runs the callback. It captures locals by reference, which works because they live until
  // that call has returned.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    minPage = dialog->minPage();
    maxPage = dialog->maxPage();
    rangeOffered = dialog->testOption(QAbstractPrintDialog::PrintPageRange);
    // Closes the dialog without printing, so that the blocked call returns and the test can go on.
    dialog->reject();
  });
  std::vector<int> pageStarts;
  korvel::PrintLinesWithDialog(nullptr, Lines(300), QStringLiteral("listing"), pageStarts);
  QCOMPARE(minPage, 1);
  // The upper limit has to be a page count, not the line count: 300 lines need more than one page
  // but far fewer than 300.
  QVERIFY2(maxPage > 1 && maxPage < 300, qPrintable(QString::number(maxPage)));
  QVERIFY(rangeOffered);
}
