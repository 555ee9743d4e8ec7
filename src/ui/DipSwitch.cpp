#include "ui/DipSwitch.h"

#include <QMouseEvent>

#include <utility>

namespace korvel {

DipSwitch::DipSwitch(const QPixmap& onPicture, const QPixmap& offPicture, QWidget* parent,
                     std::function<void()> onToggle, int index)
    : QLabel(parent), onToggle(std::move(onToggle)), onPicture(onPicture), offPicture(offPicture) {
  setAttribute(Qt::WA_TranslucentBackground);
  setPixmap(offPicture);
  setFixedSize(offPicture.deviceIndependentSize().toSize());
  move(22 + 12 * index, 14);
  setCursor(Qt::PointingHandCursor);
}

void DipSwitch::Toggle() {
  isOn = !isOn;
  const QPixmap& picture = isOn ? onPicture : offPicture;
  setPixmap(picture);
  setFixedSize(picture.deviceIndependentSize().toSize());
  if (onToggle) onToggle();
}

void DipSwitch::SetPictures(const QPixmap& on, const QPixmap& off, QPoint at) {
  onPicture = on;
  offPicture = off;
  const QPixmap& picture = isOn ? onPicture : offPicture;
  setPixmap(picture);
  setFixedSize(picture.deviceIndependentSize().toSize());
  move(at);
}

void DipSwitch::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    pressed_ = true;
    swallowRelease_ = false;
  }
}

void DipSwitch::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const bool click = pressed_ && !swallowRelease_ && rect().contains(event->position().toPoint());
  pressed_ = false;
  swallowRelease_ = false;
  if (click) Toggle();
}

void DipSwitch::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // The double-click toggles once more; the release that follows it is not
  // another click.
  Toggle();
  swallowRelease_ = true;
}

}  // namespace korvel
