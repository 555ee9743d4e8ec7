// The windows' colours: a light and a dark table, each colour legible on
// its background (a contrast of at least 4.5:1), and the choice between
// them: follow the desktop (the default), light or dark. Following a light
// desktop keeps the program's first colours, so nothing changes for those
// who never choose.
#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>

namespace korvel {

enum class ThemeChoice { FollowDesktop = 0, Light = 1, Dark = 2 };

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
};

const ColourTable& ClassicColours();  // a light desktop followed
const ColourTable& LightColours();
const ColourTable& DarkColours();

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
