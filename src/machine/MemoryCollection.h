// The simulated machine: memory units, the address map, the register file,
// the PIA and the executor of one instruction.
//
// Thread use: one thread executes (the window thread for single steps, the
// execution thread during a run). Every memory byte is an atomic byte and the
// view positions are atomic, so the window may read memory and the DIP
// switches may set port A while a run writes.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "isa/Registers.h"
#include "machine/History.h"
#include "machine/MachineError.h"
#include "machine/Pia.h"
#include "machine/Ram.h"
#include "machine/Rom.h"
#include "machine/UnassignedMemory.h"
#include "machine/ViewPosition.h"

namespace korvel {

class MemoryCollection {
 public:
  // portBChanged is called on the executing thread after every write to the
  // PIA's port B data or direction register.
  explicit MemoryCollection(std::function<void()> portBChanged = {});
  ~MemoryCollection();
  MemoryCollection(const MemoryCollection&) = delete;
  MemoryCollection& operator=(const MemoryCollection&) = delete;

  // Set when an instruction wrote into the bytes the memory view (16) or the
  // stack view (8) shows; cleared by the window after it refreshed.
  std::atomic<bool> memoryViewChanged{false};
  std::atomic<bool> stackViewChanged{false};

  // memoryView: first address the memory view shows. stackView: kept at
  // (0 - YG) mod 65536 by SetRegister(YG), Push and Pull.
  ViewPosition memoryView;
  ViewPosition stackView;

  void SetPortBChanged(std::function<void()> callback);
  // The same with a gate for runs: while ExecuteInstructions runs, a port-B
  // write skips the callback whenever *skipWhileSet is set, that is while a
  // coalesced notification is already on its way, which saves the running
  // thread a call per write. Single steps always call it.
  void SetPortBChanged(std::function<void()> callback, const std::atomic<bool>* skipWhileSet);

  // count is 1 or 2 (larger counts are treated as 2). A 1-byte read replaces
  // only the low byte of value; start from 0.
  void ReadMemory(std::uint16_t& value, std::uint16_t address, int count);
  void WriteMemory(std::uint16_t value, std::uint16_t address, int count, bool loading = false);
  std::uint8_t ReadByte(std::uint16_t address);   // ReadMemory of 1 byte from 0
  std::uint16_t ReadWord(std::uint16_t address);  // ReadMemory of 2 bytes from 0

  void GetRegister(std::uint16_t& value, RegisterId id);
  std::uint16_t GetRegister(RegisterId id);  // from a zero value
  void SetRegister(std::uint16_t value, RegisterId id);
  int GetFlag(int bit);
  bool SetFlag(int bit, bool on);
  void Push(std::uint16_t value, int count);
  void Pull(std::uint16_t& value, int count);

  // Makes this machine's memory, PIA and registers equal to other's (a
  // fresh copy of an assembled program, for instance). The notifications,
  // the view flags and the memory view stay this machine's own; the stack
  // view follows YG. Neither machine may be running.
  void CopyStateFrom(const MemoryCollection& other);

  // Port A's input pins (the DIP switches); safe to call during a run.
  void SetPortAInput(std::uint8_t pins);

  // Executes the instruction at PS. Returns true when the byte at the new PS
  // is INT ($C3). Throws MachineError(kBadCommandMessage) on a bad
  // instruction, leaving PS on it.
  bool ExecuteInstruction();

  // For the run loop: executes instructions back to back with exactly the
  // effects of repeated ExecuteInstruction calls, but keeps PS in a local
  // until it returns, which makes a run several times faster.
  // stopRequested is tested before the first instruction, at least every
  // 1024 instructions, and after the instruction in progress once
  // InterruptRun is called (testing the flag itself before each instruction
  // cost a noticeable share of the run loop). After every completed
  // instruction the run stops, in this order, when INT is next, when the new
  // PS is marked in stopAt (bit a % 64 of word a / 64, 1024 words; may be
  // null), or when maxSteps instructions have completed. steps receives the
  // completed instructions, also when a MachineError is thrown (PS is then on
  // the failing instruction).
  enum class RunStop { Requested, IntAhead, Address, Limit };
  RunStop ExecuteInstructions(std::uint64_t maxSteps, const std::atomic<bool>& stopRequested,
                              const std::uint64_t* stopAt, std::uint64_t& steps);

  // Reaching into a run from another thread. The run loop keeps the
  // registers in a bank of its own and looks at its stop flag only now and
  // then, so without these a stop lands, and the register file shows the
  // run, only every thousand or so instructions: a loop counting in A would
  // seem never to have run. Both take effect after the instruction in
  // progress; a run that is not going takes them at its next instruction.
  //
  // InterruptRun: the run looks at its stop flag at once. Set the flag
  // first, then call this.
  void InterruptRun() { Reach(kAttentionStop); }
  // RequestPeek: the run writes its registers to the register file and then
  // calls the peek handler on the executing thread; after it, the register
  // file shows the machine as it stood between two instructions.
  void RequestPeek() { Reach(kAttentionPeek); }
  // Set while no run goes on.
  void SetPeekHandler(std::function<void()> handler) { peekHandler = std::move(handler); }

  // Step back. While the history records, the instructions executed (by
  // single steps and runs alike) can be undone, the most recent first, as far
  // back as the history holds (at least a million). Changes through
  // WriteMemory or SetRegister are not instructions: a caller that changes
  // the machine by hand clears the history, as CopyStateFrom does.
  //
  // While recording, pins set by SetPortAInput during a run reach the
  // program at the start of its next batch of instructions (at most
  // History::kSnapshotInterval apart), so a replay sees them where the run
  // did; set while nothing runs, they count at once.
  void RecordHistory(bool on);
  std::uint64_t HistoryDepth() const { return history ? history->Depth() : 0; }
  bool StepBack(std::uint64_t count = 1) { return history && history->StepBack(count); }
  void ClearHistory() {
    if (history) history->Restart();
  }
  // Looking back (see History): null while not recording.
  const History* RecordedHistory() const { return history.get(); }

 private:
  friend class InstructionExecutor;
  friend class History;

  // The address map's units; the first test that holds decides.
  enum class UnitId : std::uint8_t { Ram, Rom, Pia, VectorRam, Unassigned };
  struct UnitOffset {
    UnitId unit;
    std::uint16_t offset;
  };
  static inline UnitOffset Decode(std::uint16_t address);
  // Runs with the history: in batches that end where it copies the machine.
  RunStop ExecuteRecorded(std::uint64_t maxSteps, const std::atomic<bool>& stopRequested,
                          const std::uint64_t* stopAt, std::uint64_t& steps);
  // Executes exactly steps instructions (through INT), recording nothing.
  void Replay(std::uint64_t steps);
  // Takes the requested port-A pins and notes a change in the history.
  // Called with inputMutex held.
  void LatchPortAInput();
  // One unit's part of an access; returns the bytes it handled.
  inline int ReadUnit(std::uint16_t& value, std::uint16_t address, int count);
  inline int WriteUnit(std::uint16_t value, std::uint16_t address, int count, bool loading);
  // ReadMemory from a zero value, with a shortcut for plain RAM.
  inline std::uint8_t FetchByte(std::uint16_t address);
  inline std::uint16_t FetchWord(std::uint16_t address);
  inline std::uint16_t Reg(RegisterId id);
  inline void SetReg(std::uint16_t value, RegisterId id);
  // Sets the view flags when address lies in what the memory or stack view
  // shows; called after every instruction write to a memory operand.
  inline void NoteWrite(std::uint16_t address);

  // What InterruptRun and RequestPeek ask of the run loop. The loop fetches
  // an opcode below fastFetchEnd straight from RAM and any other through
  // the slow path, where it serves what was asked; a request lowers
  // fastFetchEnd to 0, so the loop's test of every fetch is also its test
  // for requests and no instruction pays for a test of its own.
  static constexpr std::uint8_t kAttentionStop = 1;
  static constexpr std::uint8_t kAttentionPeek = 2;
  static constexpr std::uint16_t kRamEnd = 0x8000;
  std::atomic<std::uint8_t> attention{0};
  std::atomic<std::uint16_t> fastFetchEnd{kRamEnd};
  std::function<void()> peekHandler;
  void Reach(std::uint8_t what) {
    // The request first, then the way to it; ServeAttention reopens the way
    // before it takes the requests. In one total order (seq_cst) either
    // the serving sees this request or the way stays lowered for the next
    // instruction: a request is never left waiting.
    attention.fetch_or(what, std::memory_order_seq_cst);
    fastFetchEnd.store(0, std::memory_order_seq_cst);
  }
  // Takes what was asked, with the registers in the register file: calls
  // the peek handler when asked (a stop is the run's own flag to test).
  [[gnu::cold, gnu::noinline]] void ServeAttention();

  // A plain copy of PS for the thread that executes, kept equal to the
  // register file's PS by every write of PS. Reading it spares the executor
  // re-assembling PS from two atomic bytes at every instruction.
  std::uint16_t programCounter = 0;

  // The bytes of $0000-$7FFF live inside the machine rather than behind a
  // pointer, so the executor reaches them at a fixed offset from the machine.
  MemoryByte ramBytes[0x8000] = {};

  // Built in this order, released in reverse.
  Pia pia;
  Rom rom{0x4000};
  Ram registerFile{kRegisterFileSize};  // not in the address map
  Ram ram{ramBytes, 0x8000};
  Ram vectorRam{8};  // holds the INT vector word at $FFFA
  UnassignedMemory unassigned;

  std::unique_ptr<History> history;  // null while not recording
  // Guard the pins and the history's count between the executing thread and
  // a thread that sets the pins: while a recorded run executes, only the run
  // takes new pins.
  std::mutex inputMutex;
  bool executingRecorded = false;
};

}  // namespace korvel
