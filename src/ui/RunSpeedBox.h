// The simulator tool bar's choice of how Run shows a run: at full speed with
// the views refreshed at the end only (the default, as before), at full speed
// with the views refreshed about ten times a second, or animated, one
// instruction at a time at 1 to 1,000 instructions per second with every
// instruction shown. The choice is remembered between runs of the program.
#pragma once

#include <QComboBox>

namespace korvel {

class RunSpeedBox : public QComboBox {
  Q_OBJECT

 public:
  // Values of Speed(): animated runs give their instructions per second.
  static constexpr int kFullSpeed = 0;       // no live view
  static constexpr int kFullSpeedLive = -1;  // views refreshed during the run

  explicit RunSpeedBox(QWidget* parent = nullptr);

  int Speed() const;
  bool IsAnimated() const { return Speed() > 0; }
  // Chooses a speed the box offers; others are ignored.
  void SetSpeed(int speed);

  void Retranslate();
};

}  // namespace korvel
