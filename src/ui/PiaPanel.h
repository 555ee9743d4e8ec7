// The PIA panel under the listing: eight DIP switches on port A's input
// pins ($8080) and eight LEDs on port B ($8083), switch and LED 0 on bit 7.
#pragma once

#include <QWidget>

#include <array>
#include <cstdint>

class QLabel;

namespace korvel {

class DipSwitch;
class Led;

class PiaPanel : public QWidget {
  Q_OBJECT

 public:
  explicit PiaPanel(QWidget* parent = nullptr);

  // Tool tips naming each switch and LED by bit and port; %1 is the bit.
  void SetToolTips(const QString& switchTip, const QString& ledTip);
  // What a screen reader is told: each switch's and LED's name (%1 the
  // bit), the words for a lit and a dark LED, and the names of the two
  // pictures behind them.
  void SetAccessibleNames(const QString& switchName, const QString& ledName, const QString& lit,
                          const QString& dark, const QString& switches, const QString& leds);
  // The keyboard focus to the switch Tab reaches (the one last moved to).
  void FocusSwitches();
  bool SwitchesHaveFocus() const;
  // The pins the switches set, bit 7 from switch 0.
  std::uint8_t SwitchPins() const;
  // Flips the switches that differ from pins, each flip announced.
  void SetSwitchPins(std::uint8_t pins);
  // Lights the LEDs of the set bits, LED 0 from bit 7.
  void ShowLeds(std::uint8_t lit);
  // Draws the panel that many times its size (the windows' zoom).
  void SetScale(double scale);

 signals:
  void switchToggled();

 private:
  // The pictures at the scale, in the theme's colours.
  void RenderPictures();
  // Tab reaches one switch of the row, the arrows move along it.
  void MoveSwitchFocus(int step);

  std::array<DipSwitch*, 8> switches_{};
  std::array<Led*, 8> leds_{};
  QLabel* switchBlock_ = nullptr;
  QLabel* ledRow_ = nullptr;
  double scale_ = 1.0;
  int tabSwitch_ = 0;  // the switch Tab reaches
};

}  // namespace korvel
