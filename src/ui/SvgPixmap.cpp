/*
 * Draws an SVG into a transparent pixmap sized for the screen's pixel ratio, either as stored or
 * after colour codes have been swapped in the SVG text itself.
 */
#include "ui/SvgPixmap.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace korvel {

namespace {

QPixmap Render(QSvgRenderer& renderer, QSize size, qreal devicePixelRatio) {
  if (devicePixelRatio < 1) devicePixelRatio = 1;
  QPixmap pixmap(size * devicePixelRatio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter);
  painter.end();
  // At ratio 2 a 100 by 50 picture has 200 by 100 pixels; this makes it count as 100 by 50 again.
  pixmap.setDevicePixelRatio(devicePixelRatio);
  return pixmap;
}

}  // namespace

QPixmap SvgPixmap(const QString& resource, QSize size, qreal devicePixelRatio) {
  QSvgRenderer renderer(resource);
  return Render(renderer, size, devicePixelRatio);
}

QPixmap SvgPixmap(const QString& resource, QSize size, qreal devicePixelRatio, const Recolouring& recolouring) {
  if (recolouring.empty()) return SvgPixmap(resource, size, devicePixelRatio);
  QFile file(resource);
  if (!file.open(QIODevice::ReadOnly)) return SvgPixmap(resource, size, devicePixelRatio);
  QString text = QString::fromUtf8(file.readAll());
  // The pairs work on the same text in order, so a later pair also replaces a colour an earlier
  // one put in.
  for (const auto& [written, drawn] : recolouring)
    text.replace(QLatin1String(written), drawn.name(), Qt::CaseInsensitive);
  QSvgRenderer renderer(text.toUtf8());
  return Render(renderer, size, devicePixelRatio);
}

}  // namespace korvel
