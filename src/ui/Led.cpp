#include "ui/Led.h"

namespace korvel {

Led::Led(const QPixmap& onPicture, const QPixmap& offPicture, QWidget* parent, int index)
    : QLabel(parent), onPicture(onPicture), offPicture(offPicture) {
  setAttribute(Qt::WA_TranslucentBackground);
  setPixmap(offPicture);
  setFixedSize(offPicture.deviceIndependentSize().toSize());
  move(159 + 23 * index, 22);
}

void Led::SetPictures(const QPixmap& on, const QPixmap& off, QPoint at) {
  onPicture = on;
  offPicture = off;
  setPixmap(isOn ? onPicture : offPicture);
  setFixedSize(offPicture.deviceIndependentSize().toSize());
  move(at);
}

void Led::SetOn(bool on) {
  if (on == isOn) return;
  isOn = on;
  setPixmap(isOn ? onPicture : offPicture);
  ++pictureChanges_;
}

}  // namespace korvel
