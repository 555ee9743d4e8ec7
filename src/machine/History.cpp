#include "machine/History.h"

#include <algorithm>
#include <cstring>

#include "machine/MemoryCollection.h"

namespace korvel {

namespace {

// Copies are taken and put back on the thread that executes, the only one
// that writes the machine's bytes, so a plain copy of the atomic bytes (one
// byte each, lock-free) sees every write; it is several times faster than
// a loop of atomic loads, which keeps recording cheap.
static_assert(sizeof(MemoryByte) == 1 && MemoryByte::is_always_lock_free);

void Save(const MemoryByte* from, std::size_t size, std::vector<std::uint8_t>& to) {
  to.resize(size);
  std::memcpy(to.data(), static_cast<const void*>(from), size);
}

void Load(const std::vector<std::uint8_t>& from, MemoryByte* to) {
  std::memcpy(static_cast<void*>(to), from.data(), from.size());
}

}  // namespace

History::History(MemoryCollection& machine) : machine_(machine), snapshots_(kSnapshotCount) { Restart(); }

void History::Restart() {
  executed_ = 0;
  pinChanges_.clear();
  newest_ = 0;
  held_ = 1;
  Take(snapshots_[0]);
}

void History::Take(Snapshot& snapshot) {
  MemoryCollection& m = machine_;
  snapshot.at = executed_;
  Save(m.ramBytes, sizeof m.ramBytes, snapshot.ram);
  Save(m.vectorRam.Bytes(), m.vectorRam.Size(), snapshot.vectorRam);
  Save(m.pia.Bytes(), m.pia.Size(), snapshot.pia);
  Save(m.registerFile.Bytes(), m.registerFile.Size(), snapshot.registers);
  snapshot.programCounter = m.programCounter;
}

void History::Restore(const Snapshot& snapshot) {
  MemoryCollection& m = machine_;
  RestoreInto(snapshot, m);
  m.memoryViewChanged.store(true, std::memory_order_relaxed);
  m.stackViewChanged.store(true, std::memory_order_relaxed);
}

void History::RestoreInto(const Snapshot& snapshot, MemoryCollection& m) {
  Load(snapshot.ram, m.ramBytes);
  Load(snapshot.vectorRam, m.vectorRam.Bytes());
  Load(snapshot.pia, m.pia.Bytes());
  Load(snapshot.registers, m.registerFile.Bytes());
  m.programCounter = snapshot.programCounter;
  m.stackView.Set(static_cast<std::uint16_t>(0 - m.GetRegister(RegYG)));
}

std::uint64_t History::Depth() const { return executed_ - Oldest().at; }

void History::Advance(std::uint64_t steps) {
  executed_ += steps;
  if (steps == 0 || executed_ % kSnapshotInterval != 0) return;
  newest_ = (newest_ + 1) % kSnapshotCount;
  held_ = std::min(held_ + 1, kSnapshotCount);
  Take(snapshots_[newest_]);
  // Pin changes before the oldest copy are in that copy already.
  const std::uint64_t oldest = Oldest().at;
  const auto keep = std::find_if(pinChanges_.begin(), pinChanges_.end(),
                                 [oldest](const auto& change) { return change.first >= oldest; });
  pinChanges_.erase(pinChanges_.begin(), keep);
}

void History::NotePins(std::uint8_t pins) { pinChanges_.emplace_back(executed_, pins); }

void History::RestoreOldestInto(MemoryCollection& scratch) const { RestoreInto(Oldest(), scratch); }

void History::ReplayInto(MemoryCollection& scratch, const std::function<void(std::uint16_t)>& afterEach) const {
  // scratch holds the oldest copy already (RestoreOldestInto).
  const Snapshot& start = Oldest();
  auto change = pinChanges_.begin();
  while (change != pinChanges_.end() && change->first < start.at) ++change;
  for (std::uint64_t at = start.at; at < executed_; ++at) {
    for (; change != pinChanges_.end() && change->first == at; ++change) scratch.pia.SetInputA(change->second);
    const std::uint16_t ps = scratch.GetRegister(RegPS);
    // Every held instruction completed once, so it completes again.
    scratch.ExecuteInstruction();
    afterEach(ps);
  }
}

bool History::StepBack(std::uint64_t count) {
  if (count > Depth()) return false;
  if (count == 0) return true;
  const std::uint64_t target = executed_ - count;

  // The newest copy at or before the target; the ones after it are the
  // future that stepping back discards.
  while (snapshots_[newest_].at > target) {
    newest_ = (newest_ + kSnapshotCount - 1) % kSnapshotCount;
    --held_;
  }
  const Snapshot& start = snapshots_[newest_];
  Restore(start);

  // Execute forward to the target with the pins each instruction saw.
  std::uint64_t at = start.at;
  auto change = std::find_if(pinChanges_.begin(), pinChanges_.end(),
                             [&](const auto& c) { return c.first >= at; });
  while (at < target) {
    while (change != pinChanges_.end() && change->first == at) {
      machine_.pia.SetInputA(change->second);
      ++change;
    }
    const std::uint64_t until =
        change != pinChanges_.end() && change->first < target ? change->first : target;
    machine_.Replay(until - at);
    at = until;
  }
  pinChanges_.erase(std::find_if(pinChanges_.begin(), pinChanges_.end(),
                                 [target](const auto& c) { return c.first >= target; }),
                    pinChanges_.end());
  executed_ = target;
  return true;
}

}  // namespace korvel
