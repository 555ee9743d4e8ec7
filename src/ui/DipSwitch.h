// One switch of the PIA panel: toggles on a click and on a double-click, and
// with Space once the keyboard focus is on it. A screen reader meets it as a
// check box named by its bit and port, checked while the switch is on.
#pragma once

#include <QLabel>
#include <QPixmap>

#include <functional>

namespace korvel {

class DipSwitch : public QLabel {
  Q_OBJECT

 public:
  // Placed at (22 + 12 * index, 14) in the panel; shows the off picture.
  DipSwitch(const QPixmap& onPicture, const QPixmap& offPicture, QWidget* parent,
            std::function<void()> onToggle, int index);

  bool IsOn() const { return isOn; }
  // Flips the switch, shows its picture and calls the notification.
  void Toggle();
  // New pictures and place (a zoom of the panel); the position stays.
  void SetPictures(const QPixmap& on, const QPixmap& off, QPoint at);

 signals:
  // Left or Right pressed on the switch: the panel moves the focus along.
  void neighbourWanted(int step);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<void()> onToggle;
  bool isOn = false;
  QPixmap onPicture;
  QPixmap offPicture;
  bool pressed_ = false;
  bool swallowRelease_ = false;  // the release that ends a double-click
};

}  // namespace korvel
