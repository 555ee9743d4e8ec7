// The windows' colours: a light and a dark table, each colour legible on
// its background (a contrast of at least 4.5:1), a high-contrast table for
// those who see less well (at least 7:1), and the choice between them:
// follow the desktop (the default), light, dark or high contrast. Following
// a light desktop keeps the program's first colours, so nothing changes for
// those who never choose.
#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>

#include <vector>

namespace korvel {

enum class ThemeChoice { FollowDesktop = 0, Light = 1, Dark = 2, HighContrast = 3 };

// A colour added here gets its pair in ColourPairs, which the contrast
// tests read.
struct ColourTable {
  QColor text;        // ordinary text
  QColor background;  // behind text: editor, listing, grids
  QColor currentLine;  // the listing line PS stands on
  QColor breakpointLine;
  QColor breakpointBand;  // behind the current line when it carries a breakpoint
  QColor errorLine;  // the editor's marked error line; messages about bad input
  QColor changedText;  // a value the last stop changed
  QColor changedBackground;
  QColor passed;  // a test case's result
  QColor failed;
  // Syntax colours of the editor.
  QColor comment;
  QColor label;
  QColor mnemonic;
  QColor directive;
  QColor registerName;
  QColor symbol;
  QColor number;
  // The simulator's PIA panel: the board of the LEDs with its bit numbers,
  // a lit LED's fill and an unlit LED's ring; the block of the DIP switches
  // with its labels, a switch's slot and its lever. The light and dark
  // tables hold the colours of the panel's pictures.
  QColor ledBoard;
  QColor ledLabel;
  QColor ledLit;
  QColor ledUnlit;
  QColor switchBlock;
  QColor switchLabel;
  QColor switchSlot;
  QColor switchLever;
  QColor stackArrow;  // the stack view's arrow at YG, on the background
};

// One colour drawn on another: a text or a mark on what lies behind it.
struct ColourPair {
  const char* role;
  QColor foreground;
  QColor background;
};

// Every pair of colours the windows draw from a table.
std::vector<ColourPair> ColourPairs(const ColourTable& table);

const ColourTable& ClassicColours();  // a light desktop followed
const ColourTable& LightColours();
const ColourTable& DarkColours();
const ColourTable& HighContrastColours();
// The palette and the style sheet of the high-contrast look. The sheet
// names no colour of its own: it takes every one from the palette.
QPalette HighContrastPalette();
QString HighContrastStyleSheet();
// Every pair of palette colours that widgets draw on one another.
std::vector<ColourPair> PalettePairs(const QPalette& palette);

// The contrast ratio of two colours as the WCAG defines it: 1 to 21.
double ContrastRatio(const QColor& first, const QColor& second);

class Theme : public QObject {
  Q_OBJECT

 public:
  static Theme& Instance();

  ThemeChoice Choice() const { return choice_; }
  // Applies a choice to the whole application and remembers it.
  void SetChoice(ThemeChoice choice);
  // At start-up: the remembered choice; following a light desktop changes
  // nothing.
  void ApplyStored();

  bool IsDark() const;
  const ColourTable& Colours() const;

 signals:
  void changed();

 private:
  Theme() = default;
  void Apply();
  bool DesktopIsDark() const;

  ThemeChoice choice_ = ThemeChoice::FollowDesktop;
  bool touched_ = false;   // the application's palette has been replaced
  QPalette desktopPalette_;  // as it was before that
};

// The colours of the theme in use.
inline const ColourTable& Colours() { return Theme::Instance().Colours(); }

}  // namespace korvel
