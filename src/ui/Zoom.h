// One zoom for the texts of the editor and simulator windows, for reading
// at a projector: 50% to 300% in steps, remembered between runs.
#pragma once

#include <QObject>

class QWidget;

namespace korvel {

class Zoom : public QObject {
  Q_OBJECT

 public:
  static constexpr int kMinimum = 50;
  static constexpr int kMaximum = 300;

  static Zoom& Instance();

  int Percent() const { return percent_; }
  // Clamped to the range; remembered; every window follows.
  void SetPercent(int percent);
  void In();     // the next step up
  void Out();    // the next step down
  void Reset();  // 100%

 signals:
  void changed(int percent);

 private:
  Zoom();
  int percent_ = 100;
};

// Sets the font of window and of every widget inside it to its own size at
// 100% times percent. A widget made since the last call (a cell's editor)
// has inherited the zoomed font, which is taken into account. Nothing is
// touched while the window has only ever been at 100%.
void ApplyZoom(QWidget* window, int percent);

// Gives every window the zoom it had again: a new style sheet puts back the
// fonts its widgets had when they were first drawn.
void ReapplyZoom();

}  // namespace korvel
