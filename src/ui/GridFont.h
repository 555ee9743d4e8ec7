// The font of the simulator window's grids.
#pragma once

#include <QFont>

namespace korvel {

inline QFont GridFont() {
  QFont font(QStringLiteral("Microsoft Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(12);
  return font;
}

}  // namespace korvel
