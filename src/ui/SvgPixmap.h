// Pictures of the simulator window drawn from its SVG resources.
#pragma once

#include <QPixmap>
#include <QString>

namespace korvel {

// A picture from the window's resources, rendered for the screen's pixel
// ratio at the given size in device-independent pixels.
QPixmap SvgPixmap(const QString& resource, QSize size, qreal devicePixelRatio);

}  // namespace korvel
