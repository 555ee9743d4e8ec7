#include "ui/StopSummary.h"

#include <QStringList>

#include "isa/MemoryMap.h"
#include "isa/Registers.h"

namespace korvel {

namespace {

// A line a reader says at every step stays short: past this many bytes
// (a restart, a long run) the rest are counted.
constexpr int kBytesNamed = 6;

QString Hex(unsigned value, int digits) {
  return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

const ShownRegister* Shown(RegisterId id) {
  for (const ShownRegister& shown : kShownRegisters)
    if (shown.id == id) return &shown;
  return nullptr;
}

const char* FlagName(FlagBit bit) {
  for (const ShownFlag& shown : kShownFlags)
    if (shown.bit == bit) return shown.name;
  return "?";
}

}  // namespace

QStringList StopSummary::Changes(const SessionStop& stop, std::uint8_t previousLeds) {
  QStringList parts;
  for (const RegisterChange& change : stop.registers) {
    // PS opens the line; DK is said flag by flag.
    if (change.id == RegPS || (change.id == RegDK && !stop.flags.empty())) continue;
    const ShownRegister* shown = Shown(change.id);
    if (!shown) continue;
    const unsigned mask = shown->digits == 2 ? 0xFFu : 0xFFFFu;
    parts << tr("%1 %2 to %3")
                 .arg(QLatin1String(shown->name), Hex(change.before & mask, shown->digits),
                      Hex(change.after & mask, shown->digits));
  }
  for (const FlagChange& change : stop.flags)
    parts << (change.after ? tr("%1 set") : tr("%1 cleared")).arg(QLatin1String(FlagName(change.flag)));

  const bool ledsChanged = stop.leds != previousLeds;
  int named = 0;
  int more = 0;
  for (const ByteChange& change : stop.bytes) {
    // The switches speak for themselves, and the LEDs are said as LEDs.
    if (change.address == isa::kPortAData || (change.address == isa::kPortBData && ledsChanged)) continue;
    if (named == kBytesNamed) {
      ++more;
      continue;
    }
    ++named;
    parts << tr("memory %1: %2 to %3").arg(Hex(change.address, 4), Hex(change.before, 2), Hex(change.after, 2));
  }
  if (more > 0) parts << tr("%n more bytes", nullptr, more);

  if (ledsChanged) {
    QStringList lit;
    for (int bit = 7; bit >= 0; --bit)
      if (stop.leds & (1u << bit)) lit << QString::number(bit);
    parts << (lit.isEmpty() ? tr("no LED lit") : tr("LEDs lit: %1").arg(lit.join(QStringLiteral(", "))));
  }
  return parts;
}

QString StopSummary::Line(const SessionStop& stop, std::uint8_t previousLeds) {
  QStringList parts{QStringLiteral("PS ") + Hex(stop.ps, 4)};
  const QStringList changes = Changes(stop, previousLeds);
  if (changes.isEmpty())
    parts << tr("nothing changed");
  else
    parts << changes;
  return parts.join(QStringLiteral(", "));
}

}  // namespace korvel
