/*
 * Steps one application-wide percentage up and down, remembers it, and scales the fonts of a
 * window and its children to it. In, Out and Reset all go through SetPercent, which emits changed
 * on a real change. ApplyZoom scales from a 100% font kept on each widget, so rounding does not
 * build up over repeated zooming.
 */
#include "ui/Zoom.h"

#include <QApplication>
#include <QFont>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "ui/Settings.h"

namespace korvel {

namespace {

// Must stay in ascending order for the binary searches in In and Out.
constexpr int kSteps[] = {50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300};

// Widget properties: a widget's font at 100%, and a window's zoom in force.
constexpr const char* kBaseFont = "korvelBaseFont";
constexpr const char* kAppliedZoom = "korvelZoom";

QFont Scaled(const QFont& font, double factor) {
  QFont scaled = font;
  if (font.pixelSize() > 0)
    scaled.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * factor))));
  else
    scaled.setPointSizeF(std::max(1.0, font.pointSizeF() * factor));
  return scaled;
}

}  // namespace

Zoom::Zoom() : percent_(StoredZoom()) {}

Zoom& Zoom::Instance() {
  static Zoom zoom;
  return zoom;
}

void Zoom::SetPercent(int percent) {
  percent = std::clamp(percent, kMinimum, kMaximum);
  StoreZoom(percent);
  if (percent == percent_) return;
  percent_ = percent;
  emit changed(percent_);
}

void Zoom::In() {
  const auto next = std::upper_bound(std::begin(kSteps), std::end(kSteps), percent_);
  SetPercent(next == std::end(kSteps) ? kMaximum : *next);
}

// lower_bound finds the first step not below the value, so the one before it is smaller: 100 goes
// to 90, and 120, between two steps, to 110. In takes the same values to 110 and 125.
void Zoom::Out() {
  const auto next = std::lower_bound(std::begin(kSteps), std::end(kSteps), percent_);
  SetPercent(next == std::begin(kSteps) ? kMinimum : *std::prev(next));
}

void Zoom::Reset() { SetPercent(100); }

void ApplyZoom(QWidget* window, int percent) {
  const QVariant applied = window->property(kAppliedZoom);
  // A widget first met while the window stands at 150 is measured at its grown size; dividing by
  // this value brings an 18-point font back to 12.
  const int before = applied.isValid() ? applied.toInt() : 100;
  if (!applied.isValid() && percent == 100) return;
  window->setProperty(kAppliedZoom, percent);
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  widgets.prepend(window);
  // Every size at 100% is known before any font changes: a child that
  // inherits its size would otherwise be measured after its parent grew.
  for (QWidget* widget : widgets)
    if (!widget->property(kBaseFont).isValid())
      widget->setProperty(kBaseFont, Scaled(widget->font(), 100.0 / before));
  for (QWidget* widget : widgets)
    widget->setFont(Scaled(widget->property(kBaseFont).value<QFont>(), percent / 100.0));
}

void ReapplyZoom() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    const QVariant applied = window->property(kAppliedZoom);
    if (applied.isValid()) ApplyZoom(window, applied.toInt());
  }
}

}  // namespace korvel
