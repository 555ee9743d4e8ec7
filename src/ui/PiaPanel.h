// The PIA panel's two picture controls: a DIP switch that toggles on a click
// and on a double-click, and an LED that shows one of two pictures.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QString>

#include <functional>

namespace korvel {

// A picture from the window's resources, rendered for the screen's pixel
// ratio at the given size in device-independent pixels.
QPixmap SvgPixmap(const QString& resource, QSize size, qreal devicePixelRatio);

class DipSwitch : public QLabel {
  Q_OBJECT

 public:
  // Placed at (22 + 12 * index, 14) in the panel; shows the off picture.
  DipSwitch(const QPixmap& onPicture, const QPixmap& offPicture, QWidget* parent,
            std::function<void()> onToggle, int index);

  bool IsOn() const { return isOn; }
  // Flips the switch, shows its picture and calls the notification.
  void Toggle();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onToggle;
  bool isOn = false;
  QPixmap onPicture;
  QPixmap offPicture;
  bool pressed_ = false;
  bool swallowRelease_ = false;  // the release that ends a double-click
};

class Led : public QLabel {
  Q_OBJECT

 public:
  // Placed at (159 + 23 * index, 22) in the panel; dark.
  Led(const QPixmap& onPicture, const QPixmap& offPicture, QWidget* parent, int index);

  bool IsOn() const { return isOn; }
  // Changes the picture only when the state changes, so a program that
  // rewrites port B in a tight loop repaints nothing that stays the same.
  void SetOn(bool on);
  int PictureChanges() const { return pictureChanges_; }

 private:
  bool isOn = false;
  QPixmap onPicture;
  QPixmap offPicture;
  int pictureChanges_ = 0;
};

}  // namespace korvel
