// Pictures of the simulator window drawn from its SVG resources.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

#include <utility>
#include <vector>

namespace korvel {

// A picture from the window's resources, rendered for the screen's pixel
// ratio at the given size in device-independent pixels.
QPixmap SvgPixmap(const QString& resource, QSize size, qreal devicePixelRatio);

// The same picture with some of its colours replaced: each pair names a
// colour as the picture writes it ("#1f6b3f") and the colour drawn instead.
using Recolouring = std::vector<std::pair<const char*, QColor>>;
QPixmap SvgPixmap(const QString& resource, QSize size, qreal devicePixelRatio, const Recolouring& recolouring);

}  // namespace korvel
