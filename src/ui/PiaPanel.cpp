#include "ui/PiaPanel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

#include <utility>

namespace korvel {

QPixmap SvgPixmap(const QString& resource, QSize size, qreal devicePixelRatio) {
  if (devicePixelRatio < 1) devicePixelRatio = 1;
  QPixmap pixmap(size * devicePixelRatio);
  pixmap.fill(Qt::transparent);
  QSvgRenderer renderer(resource);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter);
  painter.end();
  pixmap.setDevicePixelRatio(devicePixelRatio);
  return pixmap;
}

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

Led::Led(const QPixmap& onPicture, const QPixmap& offPicture, QWidget* parent, int index)
    : QLabel(parent), onPicture(onPicture), offPicture(offPicture) {
  setAttribute(Qt::WA_TranslucentBackground);
  setPixmap(offPicture);
  setFixedSize(offPicture.deviceIndependentSize().toSize());
  move(159 + 23 * index, 22);
}

void Led::SetOn(bool on) {
  if (on == isOn) return;
  isOn = on;
  setPixmap(isOn ? onPicture : offPicture);
  ++pictureChanges_;
}

}  // namespace korvel
