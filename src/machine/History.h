// Stepping back through what the machine executed. Instead of logging every
// write (which would slow every instruction), the history keeps a copy of the
// machine every kSnapshotInterval instructions and, to go back, restores the
// last copy before the target and executes forward again to it. The machine
// is deterministic except for port A's input pins (the DIP switches), so the
// history also keeps every change of those pins with the instruction it
// applied to; while recording, the executor takes new pins only between
// batches of instructions, never inside one, so that replaying gives exactly
// the same reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace korvel {

class MemoryCollection;

class History {
 public:
  static constexpr std::uint64_t kSnapshotInterval = 16384;
  // Enough copies to go back at least a million instructions: about 2 MB.
  static constexpr std::uint64_t kGuaranteedDepth = 1'000'000;
  static constexpr std::size_t kSnapshotCount = kGuaranteedDepth / kSnapshotInterval + 2;

  // Starts with the machine as it is now.
  explicit History(MemoryCollection& machine);

  // Forgets everything; the machine's present state is where stepping back
  // ends.
  void Restart();

  // Instructions that can be undone.
  std::uint64_t Depth() const;

  // Puts the machine back count instructions. False (nothing changed) when
  // count exceeds Depth().
  bool StepBack(std::uint64_t count);

  // Whether the oldest instruction held is the first since the last
  // Restart: false once a long run has pushed the start out.
  bool ReachesStart() const { return Oldest().at == 0; }

  // For looking back without touching the machine: makes scratch the
  // machine as it was before the oldest instruction held, and
  // ReplayInto then executes every held instruction on scratch one at a
  // time, with the pins each one saw, calling afterEach with the PS the
  // instruction started at. scratch ends equal to the machine.
  void RestoreOldestInto(MemoryCollection& scratch) const;
  void ReplayInto(MemoryCollection& scratch, const std::function<void(std::uint16_t)>& afterEach) const;

  // ---- recording, for MemoryCollection ------------------------------------

  // How many instructions the next batch may run so that no copy is missed.
  std::uint64_t StepsToNextSnapshot() const { return kSnapshotInterval - executed_ % kSnapshotInterval; }
  // A batch completed steps instructions.
  void Advance(std::uint64_t steps);
  // Port A's input pins changed before the next instruction.
  void NotePins(std::uint8_t pins);

 private:
  struct Snapshot {
    std::uint64_t at = 0;  // instructions executed when it was taken
    std::vector<std::uint8_t> ram, vectorRam, pia, registers;
    std::uint16_t programCounter = 0;
  };

  void Take(Snapshot& snapshot);
  void Restore(const Snapshot& snapshot);
  static void RestoreInto(const Snapshot& snapshot, MemoryCollection& m);
  const Snapshot& Oldest() const { return snapshots_[(newest_ + kSnapshotCount + 1 - held_) % kSnapshotCount]; }

  MemoryCollection& machine_;
  std::vector<Snapshot> snapshots_;  // a ring of kSnapshotCount
  std::size_t newest_ = 0;
  std::size_t held_ = 0;
  std::uint64_t executed_ = 0;  // instructions since the start
  // (instruction, pins): the pins from that instruction on, oldest first.
  std::vector<std::pair<std::uint64_t, std::uint8_t>> pinChanges_;
};

}  // namespace korvel
