// One LED of the PIA panel: shows one of two pictures. A screen reader
// meets it as a picture whose name says its bit, its port and whether it is
// lit, with a value of 1 while lit; a change of state is a value change.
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
  // What a reader is told: the LED's own name and the words for its states.
  void SetNames(const QString& name, const QString& lit, const QString& dark);

 private:
  void Rename();

  bool isOn = false;
  QPixmap onPicture;
  QPixmap offPicture;
  int pictureChanges_ = 0;
  QString name_;
  QString litWord_;
  QString darkWord_;
};

}  // namespace korvel
