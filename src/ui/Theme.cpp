/*
 * Holds four colour tables with the palettes and style sheets that go with them, and switches the
 * whole application between them. A choice comes in through SetChoice or, at start-up,
 * ApplyStored; Apply then replaces the application palette, tells the existing widgets and swaps
 * the style sheet, and changed() goes out last so that listeners find the new colours in place.
 * The first Apply saves the desktop's palette, on which later tests for a dark desktop rest.
 * ColourPairs, PalettePairs and ContrastRatio change nothing: they serve to measure legibility.
 */
#include "ui/Theme.h"

#include <QApplication>
#include <QFile>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "ui/Resources.h"
#include "ui/Settings.h"
#include "ui/Zoom.h"

namespace korvel {

namespace {

// The initialisers must follow the order of ColourTable's fields; a field left out would still
// compile and hold an invalid default QColor. kClassic starts as a copy of this table, so a change
// here also reaches a light desktop that is followed, except in the two reds set there.
const ColourTable kLight{
    .text = QColor(0x00, 0x00, 0x00),
    .background = QColor(0xFF, 0xFF, 0xFF),
    .currentLine = QColor(0x00, 0x00, 0xFF),
    .breakpointLine = QColor(0xC0, 0x00, 0x00),
    .breakpointBand = QColor(0xFF, 0xD0, 0xD0),
    .errorLine = QColor(0xC0, 0x00, 0x00),
    .changedText = QColor(0x6B, 0x1A, 0x00),
    .changedBackground = QColor(0xFF, 0xC1, 0x4D),
    .passed = QColor(0x00, 0x80, 0x00),
    .failed = QColor(0xC0, 0x00, 0x00),
    .comment = QColor(0x5F, 0x7A, 0x61),
    .label = QColor(0x7B, 0x1F, 0xA2),
    .mnemonic = QColor(0x0B, 0x3D, 0x91),
    .directive = QColor(0x00, 0x6D, 0x77),
    .registerName = QColor(0x00, 0x7A, 0x3D),
    .symbol = QColor(0x8A, 0x5A, 0x00),
    .number = QColor(0xB3, 0x4D, 0x00),
    .ledBoard = QColor(0x1F, 0x6B, 0x3F),
    .ledLabel = QColor(0xE8, 0xE8, 0xE0),
    .ledLit = QColor(0xE0, 0x18, 0x0C),
    .ledUnlit = QColor(0x6E, 0x1D, 0x17),
    .switchBlock = QColor(0xC8, 0x32, 0x2A),
    .switchLabel = QColor(0xFF, 0xFF, 0xFF),
    .switchSlot = QColor(0x3A, 0x10, 0x10),
    .switchLever = QColor(0xF4, 0xF4, 0xF0),
    .stackArrow = QColor(0x1A, 0x4F, 0xD0),
};

// The light table with the first reds of the line marks.
const ColourTable kClassic = [] {
  ColourTable table = kLight;
  // Pure red on white gives 1.05 / 0.2626, about 4.0:1, against about 6.5:1 for the C0 red it
  // replaces, so the light table's 4.5:1 is not a rule for this one. The colour of a failed test
  // keeps the darker red.
  table.breakpointLine = QColor(0xFF, 0x00, 0x00);
  table.errorLine = QColor(0xFF, 0x00, 0x00);
  return table;
}();

// DarkPalette takes its text, base and link colours from text, background and currentLine here, so
// changing one of these recolours ordinary widgets as well. The LED and switch colours equal the
// light table's.
const ColourTable kDark{
    .text = QColor(0xE6, 0xE6, 0xE6),
    .background = QColor(0x1E, 0x1E, 0x1E),
    .currentLine = QColor(0x6C, 0xB6, 0xFF),
    .breakpointLine = QColor(0xFF, 0x7B, 0x72),
    .breakpointBand = QColor(0x5C, 0x1F, 0x1F),
    .errorLine = QColor(0xFF, 0x7B, 0x72),
    .changedText = QColor(0x00, 0x00, 0x00),
    .changedBackground = QColor(0xFF, 0xC8, 0x57),
    .passed = QColor(0x7F, 0xD8, 0x8F),
    .failed = QColor(0xFF, 0x7B, 0x72),
    .comment = QColor(0x8F, 0xB0, 0x8F),
    .label = QColor(0xD7, 0xA0, 0xF0),
    .mnemonic = QColor(0x82, 0xAA, 0xFF),
    .directive = QColor(0x5F, 0xD7, 0xD7),
    .registerName = QColor(0x7F, 0xD8, 0x8F),
    .symbol = QColor(0xE5, 0xC0, 0x7B),
    .number = QColor(0xF0, 0xA0, 0x60),
    .ledBoard = QColor(0x1F, 0x6B, 0x3F),
    .ledLabel = QColor(0xE8, 0xE8, 0xE0),
    .ledLit = QColor(0xE0, 0x18, 0x0C),
    .ledUnlit = QColor(0x6E, 0x1D, 0x17),
    .switchBlock = QColor(0xC8, 0x32, 0x2A),
    .switchLabel = QColor(0xFF, 0xFF, 0xFF),
    .switchSlot = QColor(0x3A, 0x10, 0x10),
    .switchLever = QColor(0xF4, 0xF4, 0xF0),
    .stackArrow = QColor(0x6C, 0xB6, 0xFF),
};

// White and bright colours on black. A lit LED is filled, an unlit one only
// ringed, so the two differ by more than colour; a switch's lever is black
// in its white slot.
const ColourTable kHighContrast{
    .text = QColor(0xFF, 0xFF, 0xFF),
    .background = QColor(0x00, 0x00, 0x00),
    .currentLine = QColor(0xFF, 0xFF, 0x00),
    .breakpointLine = QColor(0xFF, 0x8C, 0x8C),
    .breakpointBand = QColor(0x5C, 0x00, 0x00),
    .errorLine = QColor(0xFF, 0x8C, 0x8C),
    .changedText = QColor(0x00, 0x00, 0x00),
    .changedBackground = QColor(0xFF, 0xFF, 0x00),
    .passed = QColor(0x8C, 0xFF, 0x8C),
    .failed = QColor(0xFF, 0x8C, 0x8C),
    .comment = QColor(0xA8, 0xE6, 0xA8),
    .label = QColor(0xF5, 0xB5, 0xFF),
    .mnemonic = QColor(0x9C, 0xCF, 0xFF),
    .directive = QColor(0x5C, 0xF2, 0xF2),
    .registerName = QColor(0xB8, 0xFF, 0x5C),
    .symbol = QColor(0xFF, 0xD7, 0x5C),
    .number = QColor(0xFF, 0xB2, 0x7A),
    .ledBoard = QColor(0x00, 0x00, 0x00),
    .ledLabel = QColor(0xFF, 0xFF, 0xFF),
    .ledLit = QColor(0xFF, 0xFF, 0x00),
    .ledUnlit = QColor(0xFF, 0xFF, 0xFF),
    .switchBlock = QColor(0x00, 0x00, 0x00),
    .switchLabel = QColor(0xFF, 0xFF, 0xFF),
    .switchSlot = QColor(0xFF, 0xFF, 0xFF),
    .switchLever = QColor(0x00, 0x00, 0x00),
    .stackArrow = QColor(0xFF, 0xFF, 0x00),
};

QPalette DarkPalette() {
  QPalette palette;
  const QColor window(0x2B, 0x2B, 0x2B);
  const QColor base = kDark.background;
  const QColor text = kDark.text;
  const QColor disabledText(0x8C, 0x8C, 0x8C);
  palette.setColor(QPalette::Window, window);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::AlternateBase, QColor(0x26, 0x26, 0x26));
  palette.setColor(QPalette::ToolTipBase, QColor(0x33, 0x33, 0x33));
  palette.setColor(QPalette::ToolTipText, text);
  palette.setColor(QPalette::PlaceholderText, disabledText);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::Button, QColor(0x3A, 0x3A, 0x3A));
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::BrightText, QColor(0xFF, 0xFF, 0xFF));
  palette.setColor(QPalette::Light, QColor(0x4A, 0x4A, 0x4A));
  palette.setColor(QPalette::Midlight, QColor(0x40, 0x40, 0x40));
  palette.setColor(QPalette::Mid, QColor(0x30, 0x30, 0x30));
  palette.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
  palette.setColor(QPalette::Shadow, QColor(0x10, 0x10, 0x10));
  palette.setColor(QPalette::Highlight, QColor(0x2F, 0x6F, 0xD0));
  palette.setColor(QPalette::HighlightedText, QColor(0xFF, 0xFF, 0xFF));
  palette.setColor(QPalette::Link, kDark.currentLine);
  // setColor without a group writes the Active, Inactive and Disabled colours alike, so the
  // disabled grey has to come after the general colours or it would be overwritten. Only text
  // changes; a disabled field keeps its normal background.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, disabledText);
  return palette;
}

// A style sheet of the program's resources; empty when missing.
QString ReadStyleSheet(const QString& resource) {
  InitResources();
  QFile file(resource);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The program's style sheet for a light or a dark look.
QString StyleSheet(bool dark) {
  // The blue sheet serves both the light choice and a light desktop that is followed. High
  // contrast does not come through here, as Apply picks its sheet itself.
  return ReadStyleSheet(dark ? QStringLiteral(":/app/style/korvel-dark.qss")
                             : QStringLiteral(":/app/style/korvel-blue.qss"));
}

// Undoes the sRGB gamma of each channel and adds the three up by weight. The weights sum to 1, so
// black gives 0 and white 1. Channel values up to 10 of 255 (0.0392) take the straight-line
// branch; 11 (0.0431) is already on the power curve.
double RelativeLuminance(const QColor& colour) {
  auto channel = [](double value) {
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

}  // namespace

const ColourTable& ClassicColours() { return kClassic; }
const ColourTable& LightColours() { return kLight; }
const ColourTable& DarkColours() { return kDark; }
const ColourTable& HighContrastColours() { return kHighContrast; }

QPalette HighContrastPalette() {
  const QColor black(0x00, 0x00, 0x00);
  const QColor white(0xFF, 0xFF, 0xFF);
  const QColor grey(0xC0, 0xC0, 0xC0);  // disabled and placeholder text, still 7:1 on black
  // The arguments are a button and a window colour, from which Qt derives the other roles; the
  // white button lasts only until the next loop turns it black. The loops must therefore come
  // after this line.
  QPalette palette(white, black);
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button,
                                   QPalette::ToolTipBase, QPalette::Shadow})
    palette.setColor(role, black);
  // The bevel roles go white with the text, so that rules and frames drawn in them show on black;
  // PalettePairs lists Mid as the line-number rule.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText,
                                   QPalette::Light, QPalette::Midlight, QPalette::Mid, QPalette::Dark})
    palette.setColor(role, white);
  palette.setColor(QPalette::PlaceholderText, grey);
  palette.setColor(QPalette::BrightText, QColor(0xFF, 0xFF, 0x00));  // the keyboard focus
  palette.setColor(QPalette::Highlight, QColor(0x00, 0xFF, 0xFF));
  palette.setColor(QPalette::HighlightedText, black);
  palette.setColor(QPalette::Link, QColor(0xFF, 0xFF, 0x00));
  palette.setColor(QPalette::LinkVisited, QColor(0xF5, 0xB5, 0xFF));
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, grey);
  return palette;
}

QString HighContrastStyleSheet() { return ReadStyleSheet(QStringLiteral(":/app/style/korvel-high-contrast.qss")); }

// Each entry is a role, the colour on top and the colour behind it. A fill can itself be what must
// be seen: the changed cell's background is set against the plain one, and the switch's slot
// against its block, before the lever is set against the slot.
std::vector<ColourPair> ColourPairs(const ColourTable& c) {
  return {
      {"text", c.text, c.background},
      {"current line", c.currentLine, c.background},
      {"breakpoint line", c.breakpointLine, c.background},
      {"current line on the breakpoint band", c.currentLine, c.breakpointBand},
      {"error line", c.errorLine, c.background},
      {"changed value", c.changedText, c.changedBackground},
      {"changed cell", c.changedBackground, c.background},
      {"test passed", c.passed, c.background},
      {"test failed", c.failed, c.background},
      {"comment", c.comment, c.background},
      {"label", c.label, c.background},
      {"mnemonic", c.mnemonic, c.background},
      {"directive", c.directive, c.background},
      {"register", c.registerName, c.background},
      {"symbol", c.symbol, c.background},
      {"number", c.number, c.background},
      {"LED bit number", c.ledLabel, c.ledBoard},
      {"lit LED", c.ledLit, c.ledBoard},
      {"unlit LED", c.ledUnlit, c.ledBoard},
      {"switch label", c.switchLabel, c.switchBlock},
      {"switch slot", c.switchSlot, c.switchBlock},
      {"switch lever", c.switchLever, c.switchSlot},
      {"stack arrow", c.stackArrow, c.background},
  };
}

// Reads the Active and Disabled groups only. "frame" and "window text" are the same two colours
// under two names, because an entry stands for something drawn, not for a distinct pair.
std::vector<ColourPair> PalettePairs(const QPalette& p) {
  using P = QPalette;
  const auto active = [&p](P::ColorRole role) { return p.color(P::Active, role); };
  const auto disabled = [&p](P::ColorRole role) { return p.color(P::Disabled, role); };
  return {
      {"window text", active(P::WindowText), active(P::Window)},
      {"text", active(P::Text), active(P::Base)},
      {"text on alternate rows", active(P::Text), active(P::AlternateBase)},
      {"button text", active(P::ButtonText), active(P::Button)},
      {"selected text", active(P::HighlightedText), active(P::Highlight)},
      {"selection", active(P::Highlight), active(P::Base)},
      {"tool tip", active(P::ToolTipText), active(P::ToolTipBase)},
      {"placeholder text", active(P::PlaceholderText), active(P::Base)},
      {"line numbers", active(P::PlaceholderText), active(P::AlternateBase)},
      {"line-number rule", active(P::Mid), active(P::AlternateBase)},
      {"frame", active(P::WindowText), active(P::Window)},
      {"link", active(P::Link), active(P::Window)},
      {"visited link", active(P::LinkVisited), active(P::Window)},
      {"focus frame", active(P::BrightText), active(P::Window)},
      {"focus frame on a button", active(P::BrightText), active(P::Button)},
      {"disabled window text", disabled(P::WindowText), disabled(P::Window)},
      {"disabled text", disabled(P::Text), disabled(P::Base)},
      {"disabled button text", disabled(P::ButtonText), disabled(P::Button)},
  };
}

double ContrastRatio(const QColor& first, const QColor& second) {
  const double a = RelativeLuminance(first);
  const double b = RelativeLuminance(second);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Theme& Theme::Instance() {
  static Theme theme;
  return theme;
}

// Takes the desktop for dark when its window background is darker than the text on it. Once Apply
// has replaced the palette, QGuiApplication::palette() returns the theme's own colours, so the
// saved copy must answer; otherwise going from Dark back to FollowDesktop on a light desktop would
// stay dark.
bool Theme::DesktopIsDark() const {
  const QPalette palette = touched_ ? desktopPalette_ : QGuiApplication::palette();
  return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

bool Theme::IsDark() const {
  switch (choice_) {
    case ThemeChoice::Light:
      return false;
    case ThemeChoice::Dark:
    case ThemeChoice::HighContrast:
      return true;
    case ThemeChoice::FollowDesktop:
      return DesktopIsDark();
  }
  // Reached only with a choice_ outside the four enumerators; it then counts as light, in step
  // with the classic table that Colours() falls back to.
  return false;
}

const ColourTable& Theme::Colours() const {
  switch (choice_) {
    case ThemeChoice::Light:
      return kLight;
    case ThemeChoice::Dark:
      return kDark;
    case ThemeChoice::HighContrast:
      return kHighContrast;
    case ThemeChoice::FollowDesktop:
      // A light desktop that is followed gets the classic table; kLight needs the explicit choice.
      return DesktopIsDark() ? kDark : kClassic;
  }
  return kClassic;
}

void Theme::ApplyStored() {
  const auto stored = static_cast<ThemeChoice>(StoredTheme());
  // Following a light desktop is how the program always looked: nothing to
  // do. A dark desktop needs the dark style sheet under its palette.
  if (stored == ThemeChoice::FollowDesktop && choice_ == stored && !DesktopIsDark()) return;
  // From here on changed() goes out even when the stored choice equals the current one, since a
  // dark desktop that is followed still brings a new palette.
  choice_ = stored;
  Apply();
  emit changed();
}

void Theme::SetChoice(ThemeChoice choice) {
  // Stored before the comparison, so picking the theme already in use still writes it to the
  // settings.
  StoreTheme(static_cast<int>(choice));
  if (choice == choice_) return;
  choice_ = choice;
  Apply();
  emit changed();
}

void Theme::Apply() {
  // Must come before the first setPalette, after which the desktop's colours could no longer be
  // read. touched_ is not cleared again, so the copy stays the palette found at the first call,
  // and a later FollowDesktop puts back exactly that one.
  if (!touched_) {
    desktopPalette_ = QGuiApplication::palette();
    touched_ = true;
  }
  const bool dark = IsDark();
  const bool highContrast = choice_ == ThemeChoice::HighContrast;
  if (choice_ == ThemeChoice::FollowDesktop)
    QApplication::setPalette(desktopPalette_);
  else if (highContrast)
    QApplication::setPalette(HighContrastPalette());
  else
    QApplication::setPalette(dark ? DarkPalette() : QApplication::style()->standardPalette());
  // Before the event loop runs Qt passes a new palette to no widget; the
  // windows made at start-up must take it all the same.
  for (QWidget* widget : QApplication::allWidgets()) {
    // Sent rather than posted, so the widgets have handled it before changed() goes out, and the
    // event can live on the stack.
    QEvent change(QEvent::ApplicationPaletteChange);
    QApplication::sendEvent(widget, &change);
  }
  // Only a program that uses its own style sheet gets the other one; a
  // bare application (the tests) keeps none.
  if (!qApp->styleSheet().isEmpty()) {
    qApp->setStyleSheet(highContrast ? HighContrastStyleSheet() : StyleSheet(dark));
    // A new sheet makes widgets polish themselves again, which can disturb the fonts the zoom has
    // set, so this has to follow setStyleSheet.
    ReapplyZoom();
  }
}

}  // namespace korvel
