// Says what changed to a screen reader, once: after a stop of the machine
// (a step, a step back, the end of a run) and after a hand edit, one line
// from what differs since the last line said. The line goes to a status
// label that a reader meets as a notification: its name changes to the line
// and it is reported as shown again (with a Qt that has them, the line is
// also sent as an accessible announcement), so it reaches the reader
// wherever the focus is. Nothing is said while a run goes on: the window
// calls only at its stops.
#pragma once

#include <QLabel>

#include <cstdint>
#include <functional>

#include "session/ChangeTracker.h"

namespace korvel {

class MemoryCollection;

class ChangeAnnouncer : public QObject {
  Q_OBJECT

 public:
  // leds reads the LEDs as the panel shows them (bit 7 LED 0).
  ChangeAnnouncer(MemoryCollection& machine, std::function<std::uint8_t()> leds, QWidget* labelParent);

  // The machine as it stands is taken as said (a new program).
  void Reset();
  // After a stop: what changed since the last line, or that nothing did.
  void AnnounceStop();
  // After a hand edit: what it changed, and nothing when it changed nothing.
  void AnnounceEdit();
  // A line of its own (a note of the window).
  void Announce(const QString& line);

  QString LastLine() const { return label_->accessibleName(); }
  QLabel* Label() const { return label_; }

 signals:
  // A line was said.
  void announced(const QString& line);

 private:
  bool Say(bool evenUnchanged);

  MemoryCollection& machine_;
  std::function<std::uint8_t()> leds_;
  ChangeTracker said_;  // the machine as the last line left it
  std::uint8_t saidLeds_ = 0;
  QLabel* label_;
};

}  // namespace korvel
