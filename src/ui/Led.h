// One LED of the PIA panel: shows one of two pictures.
#pragma once

#include <QLabel>
#include <QPixmap>

namespace korvel {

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
  // New pictures and place (a zoom of the panel); the state stays.
  void SetPictures(const QPixmap& on, const QPixmap& off, QPoint at);

 private:
  bool isOn = false;
  QPixmap onPicture;
  QPixmap offPicture;
  int pictureChanges_ = 0;
};

}  // namespace korvel
