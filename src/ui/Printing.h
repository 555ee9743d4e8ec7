// Printing of text lines (the simulator's listing, the editor's source): a
// fixed monospaced font, fixed margins, tab stops every six columns; copies,
// collation, the page range and the page order done by the program.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QFont;
class QPainter;
class QPaintDevice;
class QPrinter;
class QWidget;

namespace korvel {

// Margins and spacing in pixels at 600 dpi, the resolution of the printers
// these values were chosen for: about 12.7 mm top, 8.5 mm left, 10.6 mm right,
// 14.8 mm bottom and 0.5 mm between lines, which leaves room for 90 columns
// of 10-point text on A4. PrintLayoutFor scales them to the device, so they
// have the same size on paper at any printer resolution.
inline constexpr int kPrintLayoutDpi = 600;
inline constexpr int kPrintTopMargin = 300;
inline constexpr int kPrintLeftMargin = 200;
inline constexpr int kPrintRightMargin = 250;  // from the right edge of the page
inline constexpr int kPrintBottomReserve = 350;
inline constexpr int kPrintLineSpacing = 12;
inline constexpr int kPrintTabWidth = 6;

// "Courier New" 10 points, or the system's fixed-pitch family when that font
// is not installed.
QFont PrintFont();

// The margins and the line spacing in a device's own pixels. On a printer
// that paints the whole sheet (PreparePrinter) the margins are measured from
// the paper's edges and never reach into what the printer cannot print.
struct PrintLayout {
  int top;
  int left;
  int right;  // from the right edge of the page
  int bottomReserve;
  int lineSpacing;
};
PrintLayout PrintLayoutFor(const QPaintDevice& device);

// Lets the printer's canvas cover the whole sheet, so the margins above are
// the only ones: the printer's own default margins would add to them.
void PreparePrinter(QPrinter& printer);

// Which pages to print: a range of 1-based page numbers (0 for "from the
// first" or "to the last") and the order.
struct PageSelection {
  int fromPage = 0;
  int toPage = 0;
  bool lastPageFirst = false;
};

// What the print dialog asked for. Reading it leaves the printer printing
// every page once, first page first, since the program does the rest.
struct PrintJobOptions {
  int copies = 1;
  bool collate = true;
  PageSelection pages;
};
PrintJobOptions TakeJobOptions(QPrinter& printer);

// Replaces every tab by blanks up to the next column that is a multiple of
// kPrintTabWidth (at least one blank).
QString ExpandTabs(const QString& line);

// Lays the lines out on pages of the painter's device with the painter's font.
// Appends to pageStarts (which the caller has emptied) the first line of every
// page and then lines.size(); returns the number of pages (at least 1).
int CountPages(QPainter& painter, const QStringList& lines, std::vector<int>& pageStarts);
// The same for a device and font without painting on it (before a job starts).
int CountPages(const QFont& font, QPaintDevice& device, int lineCount, std::vector<int>& pageStarts);

// Draws page `page` (0-based) as laid out by CountPages.
void PrintPage(QPainter& painter, const QStringList& lines, const std::vector<int>& pageStarts,
               int page);

// Prints the selected pages (all by default, in their order) `copies` times
// on the painter's device. Collated copies print 1, 2, 1, 2, ...; otherwise
// 1, 1, 2, 2, .... newPage is called between any two printed pages, never
// after the last. Returns the printed page indices in order. Empties and
// fills pageStarts.
std::vector<int> PrintCopies(QPainter& painter, const QStringList& lines,
                             std::vector<int>& pageStarts, int copies, bool collate,
                             const std::function<void()>& newPage, const PageSelection& selection = {});

// The whole print command of a window: print dialog (collation on, page range
// limited to the document's pages), then copies, collation, page range and
// order as the dialog asked, job title, font. Cancelling prints nothing.
void PrintLinesWithDialog(QWidget* parent, const QStringList& lines, const QString& jobTitle,
                          std::vector<int>& pageStarts);

}  // namespace korvel
