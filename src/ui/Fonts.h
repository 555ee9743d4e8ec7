// Fonts shared by the windows laid out for Tahoma.
#pragma once

#include <QFont>

namespace korvel {

// Tahoma at a pixel size; where the face is missing a condensed one keeps the
// widths of the fixed layouts close.
inline QFont Tahoma(int pixels) {
  QFont font;
  font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"),
                    QStringLiteral("Liberation Sans Narrow")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  return font;
}

}  // namespace korvel
