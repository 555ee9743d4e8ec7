// What a change tracker holds, written into a stop value: the registers,
// flags and bytes that differ, in the order every front end shows them.
// The session's own stops are written this way, and so are those of views
// that keep a tracker of their own.
#pragma once

#include "session/ChangeTracker.h"
#include "session/SessionStop.h"

namespace korvel {

inline void ListChanges(const ChangeTracker& tracker, SessionStop& stop) {
  for (const ShownRegister& shown : kShownRegisters)
    if (tracker.RegisterChanged(shown.id))
      stop.registers.push_back({shown.id, tracker.OldRegister(shown.id), tracker.NowRegister(shown.id)});
  for (const ShownFlag& shown : kShownFlags)
    if (tracker.FlagChanged(FlagMask(shown.bit)))
      stop.flags.push_back({shown.bit, tracker.OldFlag(FlagMask(shown.bit)), !tracker.OldFlag(FlagMask(shown.bit))});
  tracker.ForEachChangedByte([&stop](std::uint16_t address, std::uint8_t before, std::uint8_t after) {
    stop.bytes.push_back({address, before, after});
  });
}

}  // namespace korvel
