// The one line a screen reader says after the machine stops or is changed
// by hand: where PS stands and what changed, in the interface's language
// ("PS 0105, A 12 to 13, S set").
#pragma once

#include <QCoreApplication>
#include <QString>

#include <cstdint>

#include "session/SessionStop.h"

namespace korvel {

class StopSummary {
  Q_DECLARE_TR_FUNCTIONS(korvel::StopSummary)

 public:
  // previousLeds: the LEDs as the last line left them; the line names the
  // lit ones when they differ.
  static QString Line(const SessionStop& stop, std::uint8_t previousLeds);
  // The changes alone, without PS; empty when nothing changed.
  static QStringList Changes(const SessionStop& stop, std::uint8_t previousLeds);
};

}  // namespace korvel
