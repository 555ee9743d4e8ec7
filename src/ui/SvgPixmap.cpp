#include "ui/SvgPixmap.h"

#include <QPainter>
#include <QSvgRenderer>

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

}  // namespace korvel
