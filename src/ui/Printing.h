// Printing of text lines (the simulator's listing, the editor's source): a
// fixed monospaced font, fixed margins in device pixels, tab stops every six
// columns, copies and collation done by the program.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QFont;
class QPainter;
class QPaintDevice;
class QWidget;

namespace Korvel {

// Margins and spacing in device pixels of the printer canvas; they do not
// depend on the printer's resolution.
inline constexpr int kPrintTopMargin = 300;
inline constexpr int kPrintLeftMargin = 200;
inline constexpr int kPrintRightMargin = 250;  // from the right edge of the page
inline constexpr int kPrintBottomReserve = 350;
inline constexpr int kPrintLineSpacing = 12;
inline constexpr int kPrintTabWidth = 6;

// "Courier New" 10 points, or the system's fixed-pitch family when that font
// is not installed.
QFont PrintFont();

// Replaces every tab by blanks up to the next column that is a multiple of
// kPrintTabWidth (at least one blank).
QString ExpandTabs(const QString& line);

// Lays the lines out on pages of the painter's device with the painter's font.
// Appends to pageStarts (which the caller has emptied) the first line of every
// page and then lines.size(); returns the number of pages (at least 1).
int CountPages(QPainter& painter, const QStringList& lines, std::vector<int>& pageStarts);

// Draws page `page` (0-based) as laid out by CountPages.
void PrintPage(QPainter& painter, const QStringList& lines, const std::vector<int>& pageStarts,
               int page);

// Prints all pages `copies` times on the painter's device. Collated copies
// print 1, 2, 1, 2, ...; otherwise 1, 1, 2, 2, .... newPage is called between
// any two printed pages, never after the last. Returns the printed page
// indices in order. Empties and fills pageStarts.
std::vector<int> PrintCopies(QPainter& painter, const QStringList& lines,
                             std::vector<int>& pageStarts, int copies, bool collate,
                             const std::function<void()>& newPage);

// The whole print command of a window: print dialog (collation on), copies
// and collation taken from it and done by the program, job title, font.
// Cancelling prints nothing.
void PrintLinesWithDialog(QWidget* parent, const QStringList& lines, const QString& jobTitle,
                          std::vector<int>& pageStarts);

}  // namespace Korvel
