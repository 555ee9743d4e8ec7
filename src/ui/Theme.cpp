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
};

// The light table with the first reds of the line marks.
const ColourTable kClassic = [] {
  ColourTable table = kLight;
  table.breakpointLine = QColor(0xFF, 0x00, 0x00);
  table.errorLine = QColor(0xFF, 0x00, 0x00);
  return table;
}();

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
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, disabledText);
  return palette;
}

// The program's style sheet for a light or a dark look; empty when missing.
QString StyleSheet(bool dark) {
  InitResources();
  QFile file(dark ? QStringLiteral(":/app/style/korvel-dark.qss") : QStringLiteral(":/app/style/korvel-blue.qss"));
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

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

double ContrastRatio(const QColor& first, const QColor& second) {
  const double a = RelativeLuminance(first);
  const double b = RelativeLuminance(second);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Theme& Theme::Instance() {
  static Theme theme;
  return theme;
}

bool Theme::DesktopIsDark() const {
  const QPalette palette = touched_ ? desktopPalette_ : QGuiApplication::palette();
  return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

bool Theme::IsDark() const {
  switch (choice_) {
    case ThemeChoice::Light:
      return false;
    case ThemeChoice::Dark:
      return true;
    case ThemeChoice::FollowDesktop:
      return DesktopIsDark();
  }
  return false;
}

const ColourTable& Theme::Colours() const {
  switch (choice_) {
    case ThemeChoice::Light:
      return kLight;
    case ThemeChoice::Dark:
      return kDark;
    case ThemeChoice::FollowDesktop:
      return DesktopIsDark() ? kDark : kClassic;
  }
  return kClassic;
}

void Theme::ApplyStored() {
  const auto stored = static_cast<ThemeChoice>(StoredTheme());
  // Following a light desktop is how the program always looked: nothing to
  // do. A dark desktop needs the dark style sheet under its palette.
  if (stored == ThemeChoice::FollowDesktop && choice_ == stored && !DesktopIsDark()) return;
  choice_ = stored;
  Apply();
  emit changed();
}

void Theme::SetChoice(ThemeChoice choice) {
  StoreTheme(static_cast<int>(choice));
  if (choice == choice_) return;
  choice_ = choice;
  Apply();
  emit changed();
}

void Theme::Apply() {
  if (!touched_) {
    desktopPalette_ = QGuiApplication::palette();
    touched_ = true;
  }
  const bool dark = IsDark();
  if (choice_ == ThemeChoice::FollowDesktop)
    QApplication::setPalette(desktopPalette_);
  else
    QApplication::setPalette(dark ? DarkPalette() : QApplication::style()->standardPalette());
  // Before the event loop runs Qt passes a new palette to no widget; the
  // windows made at start-up must take it all the same.
  for (QWidget* widget : QApplication::allWidgets()) {
    QEvent change(QEvent::ApplicationPaletteChange);
    QApplication::sendEvent(widget, &change);
  }
  // Only a program that uses its own style sheet gets the other one; a
  // bare application (the tests) keeps none.
  if (!qApp->styleSheet().isEmpty()) {
    qApp->setStyleSheet(StyleSheet(dark));
    ReapplyZoom();
  }
}

}  // namespace korvel
