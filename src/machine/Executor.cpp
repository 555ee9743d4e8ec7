// ExecuteInstruction: fetch, decode and execute the instruction at PS.
//
// Every opcode byte gets its own handler, instantiated from the one generic
// implementation below with its class, width and operation fixed at compile
// time; only the postbyte and the operand bytes are decoded at run time. The
// handlers are inlined into one switch inside the run loop, so the registers
// the executor works on (PS, DK, SK, A-D) stay in the processor's registers
// or the loop's own stack frame for a whole batch instead of going through
// the shared atomic register file at every instruction. They go back to the
// register file when the batch ends, also when it ends with an error, and
// whenever another thread asks to look at them (RequestPeek). YG is
// the exception: it is written through at once, because the stack view
// follows it during a run. (The browser build inlines only the common
// instructions; see kCompactRunLoop.)
//
// The fetch pointer p advances over every byte the instruction consumes and
// is written to PS only when the instruction completed, so a bad instruction
// leaves PS on itself.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <utility>

#include "isa/Encoding.h"
#include "machine/AddressMap.h"
#include "machine/Alu.h"

namespace korvel {

using isa::Mode;
using isa::Operation;

namespace {

[[noreturn, gnu::cold, gnu::noinline]] void BadCommand() {
  throw MachineError(kBadCommandMessage);
}

[[gnu::always_inline]] inline void Require(bool condition) {
  if (!condition) [[unlikely]]
    BadCommand();
}


constexpr std::uint16_t Plus(std::uint16_t a, unsigned b) { return static_cast<std::uint16_t>(a + b); }

constexpr std::uint16_t BranchTarget(std::uint16_t from, std::uint8_t offset) {
  return static_cast<std::uint16_t>(from + static_cast<std::int8_t>(offset));
}

// Memory-class operations that take R1 and a loaded source.
constexpr bool IsTwoOperand(Operation op) {
  switch (op) {
    case Operation::LdaMov:
    case Operation::Add:
    case Operation::Adc:
    case Operation::Sub:
    case Operation::Sue:
    case Operation::Cmp:
    case Operation::MulDiv:
    case Operation::And:
    case Operation::Or:
    case Operation::Xor:
    case Operation::Bit: return true;
    default: return false;
  }
}

// Their source is one byte whatever the width.
constexpr bool HasOneByteSource(Operation op) {
  return op == Operation::MulDiv || op == Operation::And || op == Operation::Or ||
         op == Operation::Xor || op == Operation::Bit;
}

// One-operand instructions on a memory byte in the memory-only form.
constexpr bool IsMemoryByteOperation(Operation op) {
  switch (op) {
    case Operation::Clr:
    case Operation::Inc:
    case Operation::Dec:
    case Operation::Com:
    case Operation::Neg:
    case Operation::Lsl:
    case Operation::Lsr:
    case Operation::Asr:
    case Operation::Rol:
    case Operation::Ror: return true;
    default: return false;
  }
}

constexpr alu::ShiftKind ShiftOf(Operation op) {
  switch (op) {
    case Operation::Lsl: return alu::ShiftKind::Lsl;
    case Operation::Lsr: return alu::ShiftKind::Lsr;
    case Operation::Asr: return alu::ShiftKind::Asr;
    case Operation::Rol: return alu::ShiftKind::Rol;
    default: return alu::ShiftKind::Ror;
  }
}

constexpr auto kRelaxed = std::memory_order_relaxed;

// During a batch the executor keeps AB, CD, SK and YG as four native 16-bit
// words in a bank of its own, so a register named by a code at run time is
// one load or store at an offset from a table. The 8-bit registers are the
// halves of AB and CD. DK has a slot number but lives in a variable of its
// own: nearly every instruction changes the flags, and a byte in memory
// would chain each change to the one before through a store and a load. PS
// has no place there.
constexpr int kBankSize = 8;
constexpr int kHighHalf = std::endian::native == std::endian::little ? 1 : 0;
constexpr int kLowHalf = 1 - kHighHalf;
constexpr std::uint8_t kNoBankSlot = 0xFF;
constexpr std::uint8_t kBankOffset[kRegisterCount] = {
    0 + kHighHalf,  // A
    0 + kLowHalf,   // B
    0,              // AB
    2 + kHighHalf,  // C
    2 + kLowHalf,   // D
    2,              // CD
    8,              // DK
    4,              // SK
    6,              // YG
    kNoBankSlot,    // PS
};
static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big);

// A register as the executor addresses it: its offset in the bank. Within
// one width the offsets are distinct (AB and B share one in different
// widths).
struct Slot {
  std::uint8_t at;
  constexpr Slot(RegisterId r) : at(kBankOffset[r]) {}  // NOLINT: implicit on purpose
  constexpr explicit Slot(std::uint8_t offset) : at(offset) {}
  constexpr bool operator==(const Slot&) const = default;
};
constexpr Slot kDkSlot{RegDK};
constexpr bool IsAccumulator(Slot r) { return r == Slot(RegA) || r == Slot(RegB); }

// Slots of the 3-bit register codes, kNoBankSlot for invalid codes.
template <bool Wide>
constexpr auto kCodeSlots = [] {
  std::array<std::uint8_t, 8> slots{};
  for (std::uint8_t code = 0; code < 8; ++code) {
    const int id = isa::RegisterFromCode(code, Wide);
    slots[code] = id == isa::kInvalidRegister ? kNoBankSlot : kBankOffset[id];
  }
  return slots;
}();

// Slots of the register named by a one-register postbyte, kNoBankSlot
// where the postbyte has another form or an invalid code: one look-up
// checks both.
template <bool Wide>
constexpr auto kOneRegisterSlots = [] {
  std::array<std::uint8_t, 256> slots{};
  for (unsigned post = 0; post < 256; ++post) {
    const auto byte = static_cast<std::uint8_t>(post);
    slots[post] = isa::RegisterFormOf(byte) == isa::RegisterForm::OneRegister ? kCodeSlots<Wide>[isa::Low3(byte)]
                                                                               : kNoBankSlot;
  }
  return slots;
}();

}  // namespace

// The handlers are forced inline into the run loop's switch when optimising;
// an unoptimised (debug, sanitizer) build keeps them as functions, which
// compiles far faster and keeps the run loop's frame small.
#if defined(__OPTIMIZE__)
#define KORVEL_INLINE [[gnu::always_inline]] inline
#else
#define KORVEL_INLINE inline
#endif

class InstructionExecutor {
 public:
  // MemoryCollection::ExecuteInstructions; WatchAddresses when stopAt is set.
  // Aligned to a cache line, so the hot loop's layout relative to the cache
  // lines (which decides a good part of its speed) is the same in every
  // program that links it.
  template <bool WatchAddresses>
  [[gnu::aligned(64)]] static MemoryCollection::RunStop RunBatch(MemoryCollection& machine, std::uint64_t maxSteps,
                                            const std::atomic<bool>& stopRequested,
                                            const std::uint64_t* stopAt, std::uint64_t& steps);

 private:
  // Takes the registers from the register file; AB, CD, SK and YG go to
  // bank.
  InstructionExecutor(MemoryCollection& machine, std::uint8_t* bank)
      : m(machine),
        p(machine.programCounter),
        dk(static_cast<std::uint8_t>(machine.Reg(RegDK) | kStatusFixedBits)),
        bank(bank) {
    // Spelled out register by register, here and wherever registers go in
    // a row: a loop over them would keep the address of a table of slots
    // in a register of its own for the whole run loop.
    Word(RegAB) = machine.Reg(RegAB);
    Word(RegCD) = machine.Reg(RegCD);
    Word(RegSK) = machine.Reg(RegSK);
    Word(RegYG) = machine.Reg(RegYG);
  }

  // Puts the registers back, with ps as PS. (YG is always there already.)
  KORVEL_INLINE void WriteBack(std::uint16_t ps) { StoreRegisters(m, bank, dk, ps); }
  KORVEL_INLINE static void StoreRegisters(MemoryCollection& m, std::uint8_t* bank, std::uint8_t dk,
                                           std::uint16_t ps) {
    m.SetReg(WordRef(bank + Slot(RegAB).at), RegAB);
    m.SetReg(WordRef(bank + Slot(RegCD).at), RegCD);
    m.SetReg(WordRef(bank + Slot(RegSK).at), RegSK);
    m.SetReg(dk, RegDK);
    m.SetReg(ps, RegPS);
  }
  // The registers out, then what other threads asked of the run
  // (InterruptRun, RequestPeek). Static and out of line, so the run loop
  // keeps only a call on its rare path.
  [[gnu::cold, gnu::noinline]] static void ServeRequests(MemoryCollection& m, std::uint8_t* bank, std::uint8_t dk,
                                                         std::uint16_t ps) {
    StoreRegisters(m, bank, dk, ps);
    m.ServeAttention();
  }

  // Executes the instruction whose opcode byte was read at p - 1; p ends on
  // the next instruction.
  KORVEL_INLINE void Dispatch(std::uint8_t opcode);

  // The browser's engine compiles a function above a size limit with a far
  // simpler register allocator, which keeps nearly every value of the run
  // loop on the stack (V8 counts the function's virtual registers, and the
  // run loop with every handler inlined is far above its limit). The
  // browser build therefore keeps its run loop well under the limit: the
  // instructions programs use most, in the addressing modes they use most,
  // are inlined there, and the others run in functions of their own.
  // bench/README.md (web_compare.py) tells how to see the difference.
#if defined(__EMSCRIPTEN__)
  static constexpr bool kCompactRunLoop = true;
#else
  static constexpr bool kCompactRunLoop = false;
#endif
  static constexpr bool IsCommonMemoryOperation(Operation op) {
    return op == Operation::LdaMov || op == Operation::StaExc || op == Operation::Add || op == Operation::Sub ||
           op == Operation::Cmp || op == Operation::And || op == Operation::Or || op == Operation::Inc ||
           op == Operation::Dec || op == Operation::Clr || op == Operation::Jmp || op == Operation::JsrDaa;
  }
  static constexpr bool InRunLoop(std::uint8_t opcode) {
    if (!kCompactRunLoop) return true;
    const auto op = static_cast<Operation>(isa::OperationOf(opcode));
    switch (isa::ClassOf(opcode)) {
      case isa::OpClass::Branch: return true;
      case isa::OpClass::Control:
        return opcode == static_cast<std::uint8_t>(isa::Control::NOP) ||
               opcode == static_cast<std::uint8_t>(isa::Control::RTS) ||
               opcode == static_cast<std::uint8_t>(isa::Control::DBNZRegister) ||
               opcode == static_cast<std::uint8_t>(isa::Control::DBNZMemory);
      case isa::OpClass::Memory: return IsCommonMemoryOperation(op);
      case isa::OpClass::Register:
        return op == Operation::LdaMov || op == Operation::Add || op == Operation::Sub || op == Operation::Cmp ||
               op == Operation::Inc || op == Operation::Dec || op == Operation::Clr || op == Operation::JsdPsh ||
               op == Operation::Pul;
    }
    return true;
  }

  // Whether a memory-class instruction in mode runs where it is: the common
  // operations stay in the run loop in the modes programs use most, and the
  // other operations run apart as a whole already.
  template <Operation Op>
  static constexpr bool StaysHere(Mode mode) {
    return !kCompactRunLoop || !IsCommonMemoryOperation(Op) || mode == Mode::Immediate || mode == Mode::Direct ||
           mode == Mode::Index;
  }

  // Runs (this->*Member)(args...) here, or, when Here is false, in a
  // function of its own. That function works on a copy, so this executor's
  // values stay where they are, and p and DK come back from it. (No
  // instruction changes DK before it fails, so a failure leaves nothing to
  // take back.)
  template <auto Member, bool Here, class... Args>
  KORVEL_INLINE void HereOrApart(Args... args) {
    if constexpr (Here) {
      (this->*Member)(args...);
    } else {
      InstructionExecutor copy(*this);
      RunApart<Member>(copy, args...);
      p = copy.p;
      dk = copy.dk;
    }
  }
  template <auto Member, class... Args>
  [[gnu::noinline]] static void RunApart(InstructionExecutor& x, Args... args) {
    (x.*Member)(args...);
  }

  template <std::uint8_t Opcode>
  KORVEL_INLINE void Execute() {
    HereOrApart<&InstructionExecutor::ExecuteHere<Opcode>, InRunLoop(Opcode)>();
  }

  template <std::uint8_t Opcode>
  KORVEL_INLINE void ExecuteHere() {
    constexpr bool kWide = isa::IsWide(Opcode);
    constexpr auto kOperation = static_cast<Operation>(isa::OperationOf(Opcode));
    constexpr isa::OpClass kClass = isa::ClassOf(Opcode);
    if constexpr (kClass == isa::OpClass::Memory)
      MemoryClass<kWide, kOperation>();
    else if constexpr (kClass == isa::OpClass::Register)
      RegisterClass<kWide, kOperation>();
    else if constexpr (kClass == isa::OpClass::Branch)
      BranchClass<kWide, isa::OperationOf(Opcode)>();
    else
      ControlClass<Opcode>();
  }

  // ---- memory, with a shortcut for plain RAM -------------------------------

  KORVEL_INLINE std::uint8_t ReadByteAt(std::uint16_t a) {
    if (a < 0x8000) [[likely]]
      return m.ramBytes[a].load(kRelaxed);
    return m.ReadByte(a);
  }
  KORVEL_INLINE std::uint16_t ReadWordAt(std::uint16_t a) {
    if (a < 0x7FFF) [[likely]]
      return static_cast<std::uint16_t>(m.ramBytes[a].load(kRelaxed) << 8 | m.ramBytes[a + 1].load(kRelaxed));
    return m.ReadWord(a);
  }
  KORVEL_INLINE void WriteByteAt(std::uint8_t v, std::uint16_t a) {
    if (a < 0x8000) [[likely]]
      m.ramBytes[a].store(v, kRelaxed);
    else
      WriteOutsideRam(v, a, 1);
  }
  KORVEL_INLINE void WriteWordAt(std::uint16_t v, std::uint16_t a) {
    if (a < 0x7FFF) [[likely]] {
      m.ramBytes[a].store(static_cast<std::uint8_t>(v >> 8), kRelaxed);
      m.ramBytes[a + 1].store(static_cast<std::uint8_t>(v), kRelaxed);
    } else {
      WriteOutsideRam(v, a, 2);
    }
  }
  KORVEL_INLINE std::uint8_t Next() { return ReadByteAt(p++); }

  // A conditional transfer of control. The empty statement keeps the
  // compiler from turning it into a conditional move: as a jump of its own
  // the processor predicts it and fetches the next instruction at once,
  // where a conditional move would make every later fetch wait for the
  // flags the condition reads.
  KORVEL_INLINE void BranchTo(std::uint16_t target) {
    p = target;
#if defined(__GNUC__)
    asm volatile("");
#endif
  }
  // A taken relative branch. The offset byte is loaded from the program,
  // and a new PS computed from it waits for that load, which puts the load
  // on the path every later instruction waits on. So the offset of the
  // last taken branch is kept, and when this one has the same offset (a
  // loop's branch back, taken again and again) the new PS is computed from
  // the kept copy: the load is only compared with it, which the processor
  // predicts and checks on the side. (The empty statement hides from the
  // compiler that the two are equal, or it would use the loaded one.)
  KORVEL_INLINE void BranchBy(std::uint8_t offset) {
    if (offset == lastOffset) [[likely]] {
      std::uint8_t known = lastOffset;
#if defined(__GNUC__) && !defined(__EMSCRIPTEN__)
      asm("" : "+r"(known));
#endif
      BranchTo(BranchTarget(p, known));
    } else {
      lastOffset = offset;
      BranchTo(BranchTarget(p, offset));
    }
  }
  KORVEL_INLINE void WriteOutsideRam(std::uint16_t v, std::uint16_t a, int count) {
    m.WriteMemory(v, a, count, false);
  }

  // ---- registers: the width of a register code is known from the opcode ----

  // A bank word, copied in and out so the bytes need no particular
  // alignment.
  class WordRef {
   public:
    explicit WordRef(std::uint8_t* at) : at(at) {}
    operator std::uint16_t() const {
      std::uint16_t v;
      std::memcpy(&v, at, 2);
      return v;
    }
    WordRef& operator=(std::uint16_t v) {
      std::memcpy(at, &v, 2);
      return *this;
    }

   private:
    std::uint8_t* at;
  };
  KORVEL_INLINE WordRef Word(Slot r) { return WordRef(bank + r.at); }

  // DK is kept with its fixed bits set.
  template <bool Wide>
  KORVEL_INLINE std::uint16_t Get(Slot r) {
    if constexpr (Wide)
      return Word(r);
    else if (r == kDkSlot) [[unlikely]]
      return dk;
    else
      return bank[r.at];
  }
  template <bool Wide>
  KORVEL_INLINE void Set(std::uint16_t v, Slot r) {
    if constexpr (Wide) {
      Word(r) = v;
      if (r == Slot(RegYG)) [[unlikely]]
        SetStackPointer(m, v);
    } else {
      if (r == kDkSlot) [[unlikely]]
        dk = static_cast<std::uint8_t>(v | kStatusFixedBits);
      else
        bank[r.at] = static_cast<std::uint8_t>(v);
    }
  }
  // YG goes to the register file at once, and the stack view follows it.
  // Static, so the executor's address never leaves the run loop.
  [[gnu::noinline]] static void SetStackPointer(MemoryCollection& m, std::uint16_t v) {
    m.SetReg(v, RegYG);
    m.stackView.Set(static_cast<std::uint16_t>(0 - v));
  }

  KORVEL_INLINE std::uint8_t Status() { return dk; }
  KORVEL_INLINE bool Flag(int bit) { return (Status() >> bit) & 1; }
  // Flags are written after the result, so they win where the result went
  // to DK itself.
  // The masks never cover DK's fixed bits.
  KORVEL_INLINE void Apply(alu::FlagChange f) { dk = f.ApplyTo(dk); }
  template <bool Wide>
  KORVEL_INLINE void Store(Slot r, const alu::Result& result) {
    Set<Wide>(result.value, r);
    Apply(result.flags);
  }

  // An instruction's 3-bit register code; invalid codes are bad commands.
  template <bool Wide>
  KORVEL_INLINE static Slot Code(std::uint8_t code) {
    const std::uint8_t at = kCodeSlots<Wide>[code & 7];
    Require(at != kNoBankSlot);
    return Slot(at);
  }
  // The register of a one-register postbyte; another form is a bad command
  // too.
  template <bool Wide>
  KORVEL_INLINE static Slot OneRegisterCode(std::uint8_t post) {
    const std::uint8_t at = kOneRegisterSlots<Wide>[post];
    Require(at != kNoBankSlot);
    return Slot(at);
  }

  // ---- operand access, all eight modes -------------------------------------

  // Where an operand lives. step is what SK gains after an access through
  // <SK+n>+m (0 when SK is not to move).
  struct Place {
    std::uint16_t address;
    std::uint8_t step;
  };

  // Reads the operand bytes at q (q advances past them) and forms the
  // effective address; an immediate's place is q itself, count bytes long.
  // With updateSK, <SK+n>-m moves SK here and <SK+n>+m in FinishAccess. The
  // mode is a template argument, so each handler is specialised for it.
  template <Mode M>
  KORVEL_INLINE Place ResolveOperand(std::uint16_t& q, int count, bool updateSK) {
    if constexpr (M == Mode::Immediate) {
      const Place at{q, 0};
      q = Plus(q, count);
      return at;
    } else if constexpr (M == Mode::Direct) {
      const Place at{ReadWordAt(q), 0};
      q = Plus(q, 2);
      return at;
    } else if constexpr (M == Mode::IndirectCD) {
      return {Get<true>(RegCD), 0};
    } else if constexpr (M == Mode::Index) {
      return {Plus(Get<true>(RegSK), ReadByteAt(q++)), 0};
    } else if constexpr (M == Mode::IndexIncrement) {
      const std::uint8_t n = ReadByteAt(q++);
      const std::uint8_t step = ReadByteAt(q++);
      return {Plus(Get<true>(RegSK), n), updateSK ? step : std::uint8_t{0}};
    } else if constexpr (M == Mode::IndexDecrement) {
      const std::uint8_t n = ReadByteAt(q++);
      const std::uint8_t back = ReadByteAt(q++);
      const auto sk = static_cast<std::uint16_t>(Get<true>(RegSK) - back);
      if (updateSK) Set<true>(sk, RegSK);
      return {Plus(sk, n), 0};
    } else if constexpr (M == Mode::IndexCD) {
      return {Plus(Get<true>(RegCD) + Get<true>(RegSK), ReadByteAt(q++)), 0};
    } else {
      static_assert(M == Mode::Stack);
      return {Plus(Get<true>(RegYG), ReadByteAt(q++)), 0};
    }
  }
  KORVEL_INLINE std::uint16_t Load(Place at, int count) {
    return count == 2 ? ReadWordAt(at.address) : ReadByteAt(at.address);
  }
  // An ordinary write followed by the view note.
  KORVEL_INLINE void Store(Place at, std::uint16_t value, int count) {
    if (count == 2)
      WriteWordAt(value, at.address);
    else
      WriteByteAt(static_cast<std::uint8_t>(value), at.address);
    m.NoteWrite(at.address);
  }
  KORVEL_INLINE void FinishAccess(Place at) {
    if (at.step) Set<true>(Plus(Get<true>(RegSK), at.step), RegSK);
  }

  // A source operand, moving SK as its mode says.
  template <Mode M>
  KORVEL_INLINE std::uint16_t LoadSource(int count) {
    const Place at = ResolveOperand<M>(p, count, true);
    const std::uint16_t value = Load(at, count);
    FinishAccess(at);
    return value;
  }
  // A destination operand; storing to an immediate does nothing.
  template <Mode M>
  KORVEL_INLINE void StoreDestination(std::uint16_t value, int count) {
    if constexpr (M != Mode::Immediate) {
      const Place at = ResolveOperand<M>(p, count, true);
      Store(at, value, count);
      FinishAccess(at);
    }
  }

  // ---- memory class --------------------------------------------------------

  // The postbyte's mode and form bits as one number.
  static constexpr unsigned ModeAndForm(Mode mode, isa::MemoryForm form) {
    return static_cast<unsigned>(isa::MemoryPostbyte(mode, form, 0)) >> 3;
  }

  template <Operation Op, Mode M>
  KORVEL_INLINE void ModifyMemoryByteIn(std::uint8_t bit) {
    HereOrApart<&InstructionExecutor::ModifyMemoryByte<Op, M>, StaysHere<Op>(M)>(bit);
  }
  template <bool Wide, Operation Op, Mode M>
  KORVEL_INLINE void MemoryClassInMode(std::uint8_t post) {
    HereOrApart<&InstructionExecutor::MemoryClassIn<Wide, Op, M>, StaysHere<Op>(M)>(post);
  }

  template <bool Wide, Operation Op>
  KORVEL_INLINE void MemoryClass() {
    const std::uint8_t post = Next();
    constexpr bool kByteOperation = IsMemoryByteOperation(Op) && !Wide;
    constexpr bool kBitOperation = (Op == Operation::ClrBit || Op == Operation::SetBit) && !Wide;
    if constexpr (kByteOperation || kBitOperation) {
      // One jump on mode and form together: the form is part of the check.
      constexpr auto kForm = kByteOperation ? isa::MemoryForm::MemoryOnly : isa::MemoryForm::BitNumber;
      const std::uint8_t bit = kBitOperation ? isa::Low3(post) : 0;
      // Direct addressing is by far the most common, so it is tested on its
      // own before the jump through a table.
      if (post >> 3 == ModeAndForm(Mode::Direct, kForm)) [[likely]]
        return ModifyMemoryByteIn<Op, Mode::Direct>(bit);
      switch (post >> 3) {
        case ModeAndForm(Mode::Direct, kForm): return ModifyMemoryByteIn<Op, Mode::Direct>(bit);
        case ModeAndForm(Mode::IndirectCD, kForm): return ModifyMemoryByteIn<Op, Mode::IndirectCD>(bit);
        case ModeAndForm(Mode::Index, kForm): return ModifyMemoryByteIn<Op, Mode::Index>(bit);
        case ModeAndForm(Mode::IndexIncrement, kForm):
          return ModifyMemoryByteIn<Op, Mode::IndexIncrement>(bit);
        case ModeAndForm(Mode::IndexDecrement, kForm):
          return ModifyMemoryByteIn<Op, Mode::IndexDecrement>(bit);
        case ModeAndForm(Mode::IndexCD, kForm): return ModifyMemoryByteIn<Op, Mode::IndexCD>(bit);
        case ModeAndForm(Mode::Stack, kForm): return ModifyMemoryByteIn<Op, Mode::Stack>(bit);
        default: BadCommand();  // an immediate or another form
      }
    } else {
      // The two most common modes are tested on their own before the jump
      // through a table.
      if (isa::ModeOf(post) == Mode::Direct) [[likely]]
        return MemoryClassInMode<Wide, Op, Mode::Direct>(post);
      if (isa::ModeOf(post) == Mode::Immediate) [[likely]]
        return MemoryClassInMode<Wide, Op, Mode::Immediate>(post);
      switch (isa::ModeOf(post)) {
        case Mode::Immediate: return MemoryClassInMode<Wide, Op, Mode::Immediate>(post);
        case Mode::Direct: return MemoryClassInMode<Wide, Op, Mode::Direct>(post);
        case Mode::IndirectCD: return MemoryClassInMode<Wide, Op, Mode::IndirectCD>(post);
        case Mode::Index: return MemoryClassInMode<Wide, Op, Mode::Index>(post);
        case Mode::IndexIncrement: return MemoryClassInMode<Wide, Op, Mode::IndexIncrement>(post);
        case Mode::IndexDecrement: return MemoryClassInMode<Wide, Op, Mode::IndexDecrement>(post);
        case Mode::IndexCD: return MemoryClassInMode<Wide, Op, Mode::IndexCD>(post);
        case Mode::Stack: return MemoryClassInMode<Wide, Op, Mode::Stack>(post);
      }
    }
  }

  template <bool Wide, Operation Op, Mode M>
  KORVEL_INLINE void MemoryClassIn(std::uint8_t post) {
    if constexpr (IsTwoOperand(Op)) {
      // The destination is read before the source load, which may move SK;
      // the instruction's own restrictions are checked after it.
      const Slot r1 = Code<Wide>(isa::Low3(post));
      const std::uint16_t d = Get<Wide>(r1);
      const std::uint16_t s = LoadSource<M>(Wide && !HasOneByteSource(Op) ? 2 : 1);
      TwoOperand<Wide, Op>(r1, d, s);
    } else if constexpr (Op == Operation::StaExc) {
      StoreRegister<Wide, M>(post);
    } else if constexpr ((IsMemoryByteOperation(Op) || Op == Operation::ClrBit ||
                          Op == Operation::SetBit) && !Wide) {
      // MemoryClass handled these.
    } else if constexpr ((Op == Operation::Jmp || Op == Operation::JsrDaa) && !Wide &&
                         M == Mode::Direct) {
      Jump<isa::MemoryForm::MemoryOnly, Op == Operation::JsrDaa>(post);
    } else if constexpr ((Op == Operation::Jmc || Op == Operation::JsdPsh) && !Wide &&
                         M == Mode::Direct) {
      Jump<isa::MemoryForm::ConditionFlag, Op == Operation::JsdPsh>(post);
    } else {
      BadCommand();
    }
  }

  template <bool Wide, Mode M>
  KORVEL_INLINE void StoreRegister(std::uint8_t post) {
    if constexpr (M == Mode::Immediate) {
      // An immediate byte stored at the direct address that follows it.
      if constexpr (Wide) {
        BadCommand();
      } else {
        const std::uint8_t value = Next();
        StoreDestination<Mode::Direct>(value, 1);
      }
    } else {
      const Slot r1 = Code<Wide>(isa::Low3(post));
      StoreDestination<M>(Get<Wide>(r1), Wide ? 2 : 1);
    }
  }

  // One-operand instructions on a memory byte: the byte is loaded, changed
  // and stored back to the same place, and SK moves once. (Reading the
  // operand bytes once rather than once per access changes nothing a program
  // can see.) CLR only stores.
  template <Operation Op, Mode M>
  KORVEL_INLINE void ModifyMemoryByte(std::uint8_t bit) {
    if constexpr (Op == Operation::Clr) {
      StoreDestination<M>(0, 1);
      Apply(alu::Clear().flags);
    } else {
      const Place at = ResolveOperand<M>(p, 1, true);
      const std::uint16_t d = Load(at, 1);
      alu::Result r{0, {}};
      if constexpr (Op == Operation::ClrBit || Op == Operation::SetBit)
        r.value = BitChange(Op == Operation::SetBit, static_cast<std::uint8_t>(d), bit);
      else
        r = Unary<8, Op>(d);
      Store(at, r.value, 1);
      FinishAccess(at);
      Apply(r.flags);
    }
  }

  KORVEL_INLINE static std::uint8_t BitChange(bool set, std::uint8_t d, std::uint8_t bit) {
    const auto mask = static_cast<std::uint8_t>(1u << bit);
    return static_cast<std::uint8_t>(set ? d | mask : d & ~mask);
  }

  // JMP, JSR (form 01) and JMC, JSD (form 11, taken when flag F is 1).
  template <isa::MemoryForm Form, bool Call>
  KORVEL_INLINE void Jump(std::uint8_t post) {
    Require(isa::ModeOf(post) == Mode::Direct && isa::MemoryFormOf(post) == Form);
    const std::uint16_t target = ReadWordAt(p);
    p = Plus(p, 2);
    if constexpr (Form == isa::MemoryForm::ConditionFlag) {
      if (!Flag(isa::Low3(post))) return;
    }
    if constexpr (Call) Push(p, 2);
    BranchTo(target);
  }

  // ---- arithmetic and logic shared by both classes -------------------------

  // LDA/MOV and the two-operand arithmetic and logic: R1 op s.
  template <bool Wide, Operation Op>
  KORVEL_INLINE void TwoOperand(Slot r1, std::uint16_t d, std::uint16_t s) {
    constexpr int kBits = Wide ? 16 : 8;
    if constexpr (Op == Operation::LdaMov) {
      Set<Wide>(s, r1);
      Apply(alu::SignAndZero<kBits>(s));
    } else if constexpr (Op == Operation::Add || Op == Operation::Sub) {
      Require(Wide ? r1 == Slot(RegAB) : IsAccumulator(r1));
      Store<Wide>(r1, Op == Operation::Add ? alu::Add<kBits>(d, s, 0)
                                           : alu::Subtract<kBits>(d, s, 0, false));
    } else if constexpr (Op == Operation::Adc && !Wide) {
      Require(IsAccumulator(r1));
      Store<false>(r1, alu::Add<8>(d, s, Flag(FlagE)));
    } else if constexpr (Op == Operation::Sue && !Wide) {
      Require(IsAccumulator(r1));
      Store<false>(r1, alu::Subtract<8>(d, s, Flag(FlagE), false));
    } else if constexpr (Op == Operation::Cmp) {
      Apply(alu::Subtract<kBits>(d, s, 0, true).flags);
    } else if constexpr (Op == Operation::MulDiv && !Wide) {
      Require(r1 == Slot(RegA));
      Store<true>(RegAB, alu::Multiply(static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(s)));
    } else if constexpr (Op == Operation::MulDiv && Wide) {
      Require(r1 == Slot(RegAB));
      const alu::Quotient q = alu::Divide(d, static_cast<std::uint8_t>(s));
      if (!q.byZero) {
        Set<true>(q.quotient, RegAB);
        Set<false>(q.remainder, RegC);
      }
      Apply(q.flags);
    } else if constexpr ((Op == Operation::And || Op == Operation::Or || Op == Operation::Xor) &&
                         !Wide) {
      Require(IsAccumulator(r1));
      const unsigned r = Op == Operation::And ? d & s : Op == Operation::Or ? d | s : d ^ s;
      Store<false>(r1, alu::Signed8(r));
    } else if constexpr (Op == Operation::Bit && !Wide) {
      Apply(alu::Signed8(d & s).flags);
    } else {
      BadCommand();
    }
  }

  // One-operand results; Bits is 16 only for INC and DEC of a register.
  template <int Bits, Operation Op>
  KORVEL_INLINE alu::Result Unary(std::uint16_t d) {
    const auto byte = static_cast<std::uint8_t>(d);
    if constexpr (Op == Operation::Clr) return alu::Clear();
    else if constexpr (Op == Operation::Inc) return alu::StepFast<Bits>(d, true);
    else if constexpr (Op == Operation::Dec) return alu::StepFast<Bits>(d, false);
    else if constexpr (Op == Operation::Com) return alu::Signed8(static_cast<std::uint8_t>(~byte));
    else if constexpr (Op == Operation::Neg) return alu::Signed8(~byte + 1u);
    else if constexpr (Op == Operation::Chn) return alu::Signed8((byte & 0x0F) << 4 | byte >> 4);
    else if constexpr (Op == Operation::JsrDaa) return alu::DecimalAdjust(byte, Flag(FlagE), Flag(FlagY));
    else return alu::Shift(ShiftOf(Op), byte, Flag(FlagE));
  }

  // ---- register class ------------------------------------------------------

  template <bool Wide, Operation Op>
  KORVEL_INLINE void RegisterClass() {
    const std::uint8_t post = Next();
    constexpr int kForm = isa::RegisterFormFor(Op);
    if constexpr (kForm == isa::kNoRegisterForm) {
      BadCommand();
    } else {
      // Each operation runs only in the form it is encoded with.
      if constexpr (kForm != static_cast<int>(isa::RegisterForm::OneRegister))
        Require(static_cast<int>(isa::RegisterFormOf(post)) == kForm);
      if constexpr (kForm == static_cast<int>(isa::RegisterForm::TwoRegisters)) {
        const Slot r1 = Code<Wide>(isa::High3(post));
        if constexpr (Op == Operation::MulDiv) {
          // MUL and DIV take an 8-bit source whatever the width.
          const Slot r2 = Code<false>(isa::Low3(post));
          TwoOperand<Wide, Op>(r1, Get<Wide>(r1), Get<false>(r2));
        } else if constexpr (Op == Operation::StaExc) {
          const Slot r2 = Code<Wide>(isa::Low3(post));
          const std::uint16_t first = Get<Wide>(r1);
          Set<Wide>(Get<Wide>(r2), r1);
          Set<Wide>(first, r2);
        } else {
          const Slot r2 = Code<Wide>(isa::Low3(post));
          TwoOperand<Wide, Op>(r1, Get<Wide>(r1), Get<Wide>(r2));
        }
      } else if constexpr (kForm == static_cast<int>(isa::RegisterForm::OneRegister)) {
        OneRegister<Wide, Op>(OneRegisterCode<Wide>(post));
      } else if constexpr (kForm == static_cast<int>(isa::RegisterForm::OneFlag)) {
        const std::uint8_t flag = isa::Low3(post);
        Require(flag <= FlagK);
        Apply(alu::FlagChange{}.Put(static_cast<FlagBit>(flag), Op == Operation::SetFlag));
      } else if constexpr (!Wide) {
        const Slot r1 = Code<false>(isa::Low3(post));
        Set<false>(BitChange(Op == Operation::SetBit, static_cast<std::uint8_t>(Get<false>(r1)),
                             isa::High3(post)),
                   r1);
      } else {
        BadCommand();  // a bit of a 16-bit register
      }
    }
  }

  template <bool Wide, Operation Op>
  KORVEL_INLINE void OneRegister(Slot r1) {
    if constexpr (Op == Operation::Inc || Op == Operation::Dec) {
      Store<Wide>(r1, Unary<Wide ? 16 : 8, Op>(Get<Wide>(r1)));
    } else if constexpr (Wide) {
      BadCommand();
    } else if constexpr (Op == Operation::JsdPsh) {
      Require(IsAccumulator(r1));
      Push(Get<false>(r1), 1);
    } else if constexpr (Op == Operation::Pul) {
      Require(IsAccumulator(r1));
      Store<false>(r1, alu::Signed8(PullByte()));
    } else {
      if constexpr (Op == Operation::JsrDaa) Require(IsAccumulator(r1));
      Store<false>(r1, Unary<8, Op>(Get<false>(r1)));
    }
  }

  // ---- branch and control classes ------------------------------------------

  template <bool Wide, std::uint8_t Condition>
  KORVEL_INLINE void BranchClass() {
    // BSC is 0x10 + a flag code for E, N, S or T; Y (0x11) has none.
    constexpr int kBscFlag = Condition - static_cast<int>(isa::Branch::BSC);
    if constexpr (Wide || Condition > isa::kLastBranchCondition || kBscFlag == FlagY) {
      BadCommand();
    } else {
      const std::uint8_t offset = Next();
      const std::uint8_t dk = Status();
      bool taken = false;
      constexpr bool kCall = Condition >= static_cast<std::uint8_t>(isa::Branch::BSR);
      if constexpr (kBscFlag >= 0) {
        taken = (dk >> kBscFlag) & 1;
      } else {
        const bool e = dk & (1u << FlagE), y = dk & (1u << FlagY), n = dk & (1u << FlagN),
                   s = dk & (1u << FlagS), t = dk & (1u << FlagT);
        switch (static_cast<isa::Branch>(Condition)) {
          case isa::Branch::BRA: taken = true; break;
          case isa::Branch::BEQ: taken = s; break;
          case isa::Branch::BNE: taken = !s; break;
          case isa::Branch::BGT: taken = !s && n == t; break;
          case isa::Branch::BGE: taken = n == t; break;
          case isa::Branch::BLT: taken = n != t; break;
          case isa::Branch::BHI: taken = !e && !s; break;
          case isa::Branch::BHE: taken = !e; break;
          case isa::Branch::BLO: taken = e; break;
          case isa::Branch::DIO: taken = t; break;
          case isa::Branch::BNO: taken = !t; break;
          case isa::Branch::BIC: taken = e; break;
          case isa::Branch::BNC: taken = !e; break;
          case isa::Branch::BIH: taken = y; break;
          case isa::Branch::BNH: taken = !y; break;
          case isa::Branch::BSR: taken = true; break;
          case isa::Branch::BSC: break;
        }
      }
      if (!taken) return;
      // A subroutine branch pushes the address of the next instruction.
      if constexpr (kCall) Push(p, 2);
      BranchBy(offset);
    }
  }

  template <std::uint8_t Opcode>
  KORVEL_INLINE void ControlClass() {
    if constexpr (Opcode > isa::kLastControl) {
      BadCommand();
    } else if constexpr (Opcode == static_cast<std::uint8_t>(isa::Control::EIN)) {
      Apply(alu::FlagChange{}.Put(FlagK, false));
    } else if constexpr (Opcode == static_cast<std::uint8_t>(isa::Control::DIN)) {
      Apply(alu::FlagChange{}.Put(FlagK, true));
    } else if constexpr (Opcode == static_cast<std::uint8_t>(isa::Control::NOP)) {
    } else if constexpr (Opcode == static_cast<std::uint8_t>(isa::Control::INT)) {
      Interrupt();
    } else if constexpr (Opcode == static_cast<std::uint8_t>(isa::Control::RTS)) {
      p = PullWord();
    } else if constexpr (Opcode == static_cast<std::uint8_t>(isa::Control::RTI)) {
      ReturnFromInterrupt();
    } else if constexpr (Opcode == static_cast<std::uint8_t>(isa::Control::DBNZRegister)) {
      const std::uint8_t post = Next();
      const Slot r1 = OneRegisterCode<false>(post);
      // Counted in 16 bits, so 0 becomes $FF and loops; only 1 ends.
      const auto v = static_cast<std::uint16_t>(Get<false>(r1) - 1);
      Set<false>(static_cast<std::uint8_t>(v), r1);
      const std::uint8_t offset = Next();
      if (v != 0) BranchBy(offset);
    } else {  // DBNZ with a memory byte
      const std::uint8_t offset = Next();
      const Place at = ResolveOperand<Mode::Direct>(p, 1, true);
      const auto v = static_cast<std::uint16_t>(Load(at, 1) - 1);
      Store(at, static_cast<std::uint8_t>(v), 1);
      if (v != 0) BranchBy(offset);
    }
  }

  // YG addresses the next free byte: a push stores at and below it, then
  // lowers it. Pushes and pulls are ordinary accesses that do not note a
  // write; the stack view follows YG instead.
  KORVEL_INLINE void Push(std::uint16_t value, int count) {
    const std::uint16_t top = Word(RegYG);
    if (count == 2)
      WriteWordAt(value, static_cast<std::uint16_t>(top - 1));
    else
      WriteByteAt(static_cast<std::uint8_t>(value), top);
    Set<true>(static_cast<std::uint16_t>(top - count), RegYG);
  }
  KORVEL_INLINE std::uint16_t PullWord() {
    const std::uint16_t top = Word(RegYG);
    const std::uint16_t value = ReadWordAt(Plus(top, 1));
    Set<true>(Plus(top, 2), RegYG);
    return value;
  }
  KORVEL_INLINE std::uint8_t PullByte() {
    const std::uint16_t top = Word(RegYG);
    const std::uint8_t value = ReadByteAt(Plus(top, 1));
    Set<true>(Plus(top, 1), RegYG);
    return value;
  }

  // Saves A, B, C, D, DK, SK and the return address, then jumps through the
  // vector at $FFFA. K is neither tested nor changed.
  KORVEL_INLINE void Interrupt() {
    for (RegisterId r : {RegA, RegB, RegC, RegD, RegDK}) Push(Get<false>(r), 1);
    Push(Get<true>(RegSK), 2);
    Push(p, 2);
    p = ReadWordAt(isa::kIntVectorAddress);
  }

  KORVEL_INLINE void ReturnFromInterrupt() {
    p = PullWord();
    Set<true>(PullWord(), RegSK);
    for (RegisterId r : {RegDK, RegD, RegC, RegB, RegA}) Set<false>(PullByte(), r);
  }

  MemoryCollection& m;
  std::uint16_t p;                   // the fetch address
  std::uint8_t dk;                   // DK, with its fixed bits set
  std::uint8_t lastOffset = 0;       // of the last taken relative branch
  // The batch's own copies of AB, CD, SK and YG. The bank is an array of
  // the run loop, not a member: register codes index it at run time, which
  // would keep every member of the executor in memory.
  std::uint8_t* const bank;
};

// One case per opcode byte. A switch rather than a table of handler
// functions: the handlers inline into the run loop, which keeps the batch's
// registers out of memory.
KORVEL_INLINE void InstructionExecutor::Dispatch(std::uint8_t opcode) {
  switch (opcode) {
    case 0x00: return Execute<0x00>(); case 0x01: return Execute<0x01>(); case 0x02: return Execute<0x02>(); case 0x03: return Execute<0x03>();
    case 0x04: return Execute<0x04>(); case 0x05: return Execute<0x05>(); case 0x06: return Execute<0x06>(); case 0x07: return Execute<0x07>();
    case 0x08: return Execute<0x08>(); case 0x09: return Execute<0x09>(); case 0x0A: return Execute<0x0A>(); case 0x0B: return Execute<0x0B>();
    case 0x0C: return Execute<0x0C>(); case 0x0D: return Execute<0x0D>(); case 0x0E: return Execute<0x0E>(); case 0x0F: return Execute<0x0F>();
    case 0x10: return Execute<0x10>(); case 0x11: return Execute<0x11>(); case 0x12: return Execute<0x12>(); case 0x13: return Execute<0x13>();
    case 0x14: return Execute<0x14>(); case 0x15: return Execute<0x15>(); case 0x16: return Execute<0x16>(); case 0x17: return Execute<0x17>();
    case 0x18: return Execute<0x18>(); case 0x19: return Execute<0x19>(); case 0x1A: return Execute<0x1A>(); case 0x1B: return Execute<0x1B>();
    case 0x1C: return Execute<0x1C>(); case 0x1D: return Execute<0x1D>(); case 0x1E: return Execute<0x1E>(); case 0x1F: return Execute<0x1F>();
    case 0x20: return Execute<0x20>(); case 0x21: return Execute<0x21>(); case 0x22: return Execute<0x22>(); case 0x23: return Execute<0x23>();
    case 0x24: return Execute<0x24>(); case 0x25: return Execute<0x25>(); case 0x26: return Execute<0x26>(); case 0x27: return Execute<0x27>();
    case 0x28: return Execute<0x28>(); case 0x29: return Execute<0x29>(); case 0x2A: return Execute<0x2A>(); case 0x2B: return Execute<0x2B>();
    case 0x2C: return Execute<0x2C>(); case 0x2D: return Execute<0x2D>(); case 0x2E: return Execute<0x2E>(); case 0x2F: return Execute<0x2F>();
    case 0x30: return Execute<0x30>(); case 0x31: return Execute<0x31>(); case 0x32: return Execute<0x32>(); case 0x33: return Execute<0x33>();
    case 0x34: return Execute<0x34>(); case 0x35: return Execute<0x35>(); case 0x36: return Execute<0x36>(); case 0x37: return Execute<0x37>();
    case 0x38: return Execute<0x38>(); case 0x39: return Execute<0x39>(); case 0x3A: return Execute<0x3A>(); case 0x3B: return Execute<0x3B>();
    case 0x3C: return Execute<0x3C>(); case 0x3D: return Execute<0x3D>(); case 0x3E: return Execute<0x3E>(); case 0x3F: return Execute<0x3F>();
    case 0x40: return Execute<0x40>(); case 0x41: return Execute<0x41>(); case 0x42: return Execute<0x42>(); case 0x43: return Execute<0x43>();
    case 0x44: return Execute<0x44>(); case 0x45: return Execute<0x45>(); case 0x46: return Execute<0x46>(); case 0x47: return Execute<0x47>();
    case 0x48: return Execute<0x48>(); case 0x49: return Execute<0x49>(); case 0x4A: return Execute<0x4A>(); case 0x4B: return Execute<0x4B>();
    case 0x4C: return Execute<0x4C>(); case 0x4D: return Execute<0x4D>(); case 0x4E: return Execute<0x4E>(); case 0x4F: return Execute<0x4F>();
    case 0x50: return Execute<0x50>(); case 0x51: return Execute<0x51>(); case 0x52: return Execute<0x52>(); case 0x53: return Execute<0x53>();
    case 0x54: return Execute<0x54>(); case 0x55: return Execute<0x55>(); case 0x56: return Execute<0x56>(); case 0x57: return Execute<0x57>();
    case 0x58: return Execute<0x58>(); case 0x59: return Execute<0x59>(); case 0x5A: return Execute<0x5A>(); case 0x5B: return Execute<0x5B>();
    case 0x5C: return Execute<0x5C>(); case 0x5D: return Execute<0x5D>(); case 0x5E: return Execute<0x5E>(); case 0x5F: return Execute<0x5F>();
    case 0x60: return Execute<0x60>(); case 0x61: return Execute<0x61>(); case 0x62: return Execute<0x62>(); case 0x63: return Execute<0x63>();
    case 0x64: return Execute<0x64>(); case 0x65: return Execute<0x65>(); case 0x66: return Execute<0x66>(); case 0x67: return Execute<0x67>();
    case 0x68: return Execute<0x68>(); case 0x69: return Execute<0x69>(); case 0x6A: return Execute<0x6A>(); case 0x6B: return Execute<0x6B>();
    case 0x6C: return Execute<0x6C>(); case 0x6D: return Execute<0x6D>(); case 0x6E: return Execute<0x6E>(); case 0x6F: return Execute<0x6F>();
    case 0x70: return Execute<0x70>(); case 0x71: return Execute<0x71>(); case 0x72: return Execute<0x72>(); case 0x73: return Execute<0x73>();
    case 0x74: return Execute<0x74>(); case 0x75: return Execute<0x75>(); case 0x76: return Execute<0x76>(); case 0x77: return Execute<0x77>();
    case 0x78: return Execute<0x78>(); case 0x79: return Execute<0x79>(); case 0x7A: return Execute<0x7A>(); case 0x7B: return Execute<0x7B>();
    case 0x7C: return Execute<0x7C>(); case 0x7D: return Execute<0x7D>(); case 0x7E: return Execute<0x7E>(); case 0x7F: return Execute<0x7F>();
    case 0x80: return Execute<0x80>(); case 0x81: return Execute<0x81>(); case 0x82: return Execute<0x82>(); case 0x83: return Execute<0x83>();
    case 0x84: return Execute<0x84>(); case 0x85: return Execute<0x85>(); case 0x86: return Execute<0x86>(); case 0x87: return Execute<0x87>();
    case 0x88: return Execute<0x88>(); case 0x89: return Execute<0x89>(); case 0x8A: return Execute<0x8A>(); case 0x8B: return Execute<0x8B>();
    case 0x8C: return Execute<0x8C>(); case 0x8D: return Execute<0x8D>(); case 0x8E: return Execute<0x8E>(); case 0x8F: return Execute<0x8F>();
    case 0x90: return Execute<0x90>(); case 0x91: return Execute<0x91>(); case 0x92: return Execute<0x92>(); case 0x93: return Execute<0x93>();
    case 0x94: return Execute<0x94>(); case 0x95: return Execute<0x95>(); case 0x96: return Execute<0x96>(); case 0x97: return Execute<0x97>();
    case 0x98: return Execute<0x98>(); case 0x99: return Execute<0x99>(); case 0x9A: return Execute<0x9A>(); case 0x9B: return Execute<0x9B>();
    case 0x9C: return Execute<0x9C>(); case 0x9D: return Execute<0x9D>(); case 0x9E: return Execute<0x9E>(); case 0x9F: return Execute<0x9F>();
    case 0xA0: return Execute<0xA0>(); case 0xA1: return Execute<0xA1>(); case 0xA2: return Execute<0xA2>(); case 0xA3: return Execute<0xA3>();
    case 0xA4: return Execute<0xA4>(); case 0xA5: return Execute<0xA5>(); case 0xA6: return Execute<0xA6>(); case 0xA7: return Execute<0xA7>();
    case 0xA8: return Execute<0xA8>(); case 0xA9: return Execute<0xA9>(); case 0xAA: return Execute<0xAA>(); case 0xAB: return Execute<0xAB>();
    case 0xAC: return Execute<0xAC>(); case 0xAD: return Execute<0xAD>(); case 0xAE: return Execute<0xAE>(); case 0xAF: return Execute<0xAF>();
    case 0xB0: return Execute<0xB0>(); case 0xB1: return Execute<0xB1>(); case 0xB2: return Execute<0xB2>(); case 0xB3: return Execute<0xB3>();
    case 0xB4: return Execute<0xB4>(); case 0xB5: return Execute<0xB5>(); case 0xB6: return Execute<0xB6>(); case 0xB7: return Execute<0xB7>();
    case 0xB8: return Execute<0xB8>(); case 0xB9: return Execute<0xB9>(); case 0xBA: return Execute<0xBA>(); case 0xBB: return Execute<0xBB>();
    case 0xBC: return Execute<0xBC>(); case 0xBD: return Execute<0xBD>(); case 0xBE: return Execute<0xBE>(); case 0xBF: return Execute<0xBF>();
    case 0xC0: return Execute<0xC0>(); case 0xC1: return Execute<0xC1>(); case 0xC2: return Execute<0xC2>(); case 0xC3: return Execute<0xC3>();
    case 0xC4: return Execute<0xC4>(); case 0xC5: return Execute<0xC5>(); case 0xC6: return Execute<0xC6>(); case 0xC7: return Execute<0xC7>();
    case 0xC8: return Execute<0xC8>(); case 0xC9: return Execute<0xC9>(); case 0xCA: return Execute<0xCA>(); case 0xCB: return Execute<0xCB>();
    case 0xCC: return Execute<0xCC>(); case 0xCD: return Execute<0xCD>(); case 0xCE: return Execute<0xCE>(); case 0xCF: return Execute<0xCF>();
    case 0xD0: return Execute<0xD0>(); case 0xD1: return Execute<0xD1>(); case 0xD2: return Execute<0xD2>(); case 0xD3: return Execute<0xD3>();
    case 0xD4: return Execute<0xD4>(); case 0xD5: return Execute<0xD5>(); case 0xD6: return Execute<0xD6>(); case 0xD7: return Execute<0xD7>();
    case 0xD8: return Execute<0xD8>(); case 0xD9: return Execute<0xD9>(); case 0xDA: return Execute<0xDA>(); case 0xDB: return Execute<0xDB>();
    case 0xDC: return Execute<0xDC>(); case 0xDD: return Execute<0xDD>(); case 0xDE: return Execute<0xDE>(); case 0xDF: return Execute<0xDF>();
    case 0xE0: return Execute<0xE0>(); case 0xE1: return Execute<0xE1>(); case 0xE2: return Execute<0xE2>(); case 0xE3: return Execute<0xE3>();
    case 0xE4: return Execute<0xE4>(); case 0xE5: return Execute<0xE5>(); case 0xE6: return Execute<0xE6>(); case 0xE7: return Execute<0xE7>();
    case 0xE8: return Execute<0xE8>(); case 0xE9: return Execute<0xE9>(); case 0xEA: return Execute<0xEA>(); case 0xEB: return Execute<0xEB>();
    case 0xEC: return Execute<0xEC>(); case 0xED: return Execute<0xED>(); case 0xEE: return Execute<0xEE>(); case 0xEF: return Execute<0xEF>();
    case 0xF0: return Execute<0xF0>(); case 0xF1: return Execute<0xF1>(); case 0xF2: return Execute<0xF2>(); case 0xF3: return Execute<0xF3>();
    case 0xF4: return Execute<0xF4>(); case 0xF5: return Execute<0xF5>(); case 0xF6: return Execute<0xF6>(); case 0xF7: return Execute<0xF7>();
    case 0xF8: return Execute<0xF8>(); case 0xF9: return Execute<0xF9>(); case 0xFA: return Execute<0xFA>(); case 0xFB: return Execute<0xFB>();
    case 0xFC: return Execute<0xFC>(); case 0xFD: return Execute<0xFD>(); case 0xFE: return Execute<0xFE>(); case 0xFF: return Execute<0xFF>();
  }
}

namespace {
constexpr auto kInt = static_cast<std::uint8_t>(isa::Control::INT);
}  // namespace

// A step limit of 0 still lets one instruction run, as a loop that tests the
// limit after each instruction does.
template <bool WatchAddresses>
MemoryCollection::RunStop InstructionExecutor::RunBatch(MemoryCollection& machine,
                                                        std::uint64_t maxSteps,
                                                        const std::atomic<bool>& stopRequested,
                                                        const std::uint64_t* stopAt,
                                                        std::uint64_t& steps) {
  using RunStop = MemoryCollection::RunStop;
  static constexpr std::uint64_t kStopInterval = 1024;
  const std::uint64_t limit = maxSteps == 0 ? 1 : maxSteps;
  // The steps left are counted in stretches: one count and one test per
  // instruction, and the limit and the stop flag are looked at only when a
  // stretch runs out or when another thread reaches into the run.
  std::uint64_t left = limit;  // beyond the current stretch
  std::uint64_t stretch = 0;   // left in the current stretch
  alignas(8) std::uint8_t bank[kBankSize];
  InstructionExecutor x(machine, bank);
  std::uint16_t current = x.p;  // the instruction being executed
  std::uint8_t opcode = machine.FetchByte(current);
  RunStop stop = RunStop::Requested;
  try {
    // A request made before the run stops it before its first instruction.
    if (!stopRequested.load(std::memory_order_relaxed)) {
      stretch = std::min(left, kStopInterval);
      left -= stretch;
      for (;;) {
        x.p = Plus(current, 1);
        x.Dispatch(opcode);  // leaves current as it was if it throws
        current = x.p;
        // The byte that tells whether INT is next is the next opcode. It
        // comes straight from RAM below fastFetchEnd, which another thread
        // lowers to 0 to reach the run: the test the fetch makes anyway is
        // also the test for requests, one load and no branch more than
        // before (bench/README.md).
        if (current < machine.fastFetchEnd.load(kRelaxed)) [[likely]] {
          opcode = machine.ramBytes[current].load(kRelaxed);
        } else {
          if (current < 0x8000 || machine.attention.load(kRelaxed) != 0) [[unlikely]] {
            ServeRequests(machine, bank, x.dk, current);
            // Ends the stretch with this instruction, so a stop request is
            // looked at below after INT ahead and the addresses.
            left += stretch - 1;
            stretch = 1;
          }
          opcode = machine.FetchByte(current);
        }
        if (opcode == kInt) [[unlikely]] {
          --stretch;
          stop = RunStop::IntAhead;
          break;
        }
        if constexpr (WatchAddresses) {
          if ((stopAt[current >> 6] >> (current & 63)) & 1) [[unlikely]] {
            --stretch;
            stop = RunStop::Address;
            break;
          }
        }
        if (--stretch == 0) [[unlikely]] {
          if (left == 0) {
            stop = RunStop::Limit;
            break;
          }
          // A stop request is looked at between stretches, a few
          // microseconds apart, or at once after InterruptRun, rather than
          // before each instruction.
          if (stopRequested.load(std::memory_order_relaxed)) break;
          stretch = std::min(left, kStopInterval);
          left -= stretch;
        }
      }
    }
  } catch (const MachineError&) {
    // current still addresses the failing instruction; what it changed
    // before failing stays changed.
    x.WriteBack(current);
    steps = limit - left - stretch;
    throw;
  }
  x.WriteBack(current);
  steps = limit - left - stretch;
  return stop;
}

namespace {

// Runs up to maxSteps instructions in batches, each at most nextBatch(left)
// long; afterBatch(done) follows each batch, also one that failed. A batch
// ends exactly as a step limit does, so the batches together do what one
// run of maxSteps does.
template <class NextBatch, class AfterBatch>
MemoryCollection::RunStop RunInBatches(MemoryCollection& machine, std::uint64_t maxSteps,
                                       const std::atomic<bool>& stopRequested, const std::uint64_t* stopAt,
                                       std::uint64_t& steps, NextBatch nextBatch, AfterBatch afterBatch) {
  using RunStop = MemoryCollection::RunStop;
  std::uint64_t left = maxSteps == 0 ? 1 : maxSteps;
  steps = 0;
  for (;;) {
    const std::uint64_t batch = nextBatch(left);
    std::uint64_t done = 0;
    RunStop stop;
    try {
      stop = stopAt ? InstructionExecutor::RunBatch<true>(machine, batch, stopRequested, stopAt, done)
                    : InstructionExecutor::RunBatch<false>(machine, batch, stopRequested, stopAt, done);
    } catch (const MachineError&) {
      afterBatch(done);
      steps += done;
      throw;
    }
    afterBatch(done);
    steps += done;
    left -= done;
    if (stop != RunStop::Limit || left == 0) return stop;
  }
}

}  // namespace

bool MemoryCollection::ExecuteInstruction() {
  const std::atomic<bool> never{false};
  std::uint64_t steps = 0;
  if (history) return ExecuteRecorded(1, never, nullptr, steps) == RunStop::IntAhead;
  return InstructionExecutor::RunBatch<false>(*this, 1, never, nullptr, steps) ==
         RunStop::IntAhead;
}

MemoryCollection::RunStop MemoryCollection::ExecuteInstructions(
    std::uint64_t maxSteps, const std::atomic<bool>& stopRequested, const std::uint64_t* stopAt,
    std::uint64_t& steps) {
  // The port-B gate holds for this run only, whichever way it ends.
  struct GateDuringRun {
    Pia& pia;
    explicit GateDuringRun(Pia& pia) : pia(pia) { pia.SetPortBGateActive(true); }
    ~GateDuringRun() { pia.SetPortBGateActive(false); }
  } gate(pia);
  if (history) return ExecuteRecorded(maxSteps, stopRequested, stopAt, steps);
#ifdef __EMSCRIPTEN__
  // A browser's engine replaces a WebAssembly function's quickly compiled
  // code with optimised code only between calls, never inside a running
  // call, so a long run goes through the run loop in slices: from the second
  // slice on it runs optimised.
  static constexpr std::uint64_t kSlice = std::uint64_t{1} << 16;
  return RunInBatches(
      *this, maxSteps, stopRequested, stopAt, steps, [](std::uint64_t left) { return std::min(left, kSlice); },
      [](std::uint64_t) {});
#else
  return stopAt ? InstructionExecutor::RunBatch<true>(*this, maxSteps, stopRequested, stopAt, steps)
                : InstructionExecutor::RunBatch<false>(*this, maxSteps, stopRequested, stopAt, steps);
#endif
}

MemoryCollection::RunStop MemoryCollection::ExecuteRecorded(std::uint64_t maxSteps,
                                                            const std::atomic<bool>& stopRequested,
                                                            const std::uint64_t* stopAt, std::uint64_t& steps) {
  struct Executing {
    MemoryCollection& m;
    explicit Executing(MemoryCollection& m) : m(m) {
      std::lock_guard lock(m.inputMutex);
      m.executingRecorded = true;
    }
    ~Executing() {
      std::lock_guard lock(m.inputMutex);
      m.executingRecorded = false;
    }
  } executing(*this);
  // Each batch takes the pins asked for meanwhile and ends where the history
  // copies the machine.
  return RunInBatches(
      *this, maxSteps, stopRequested, stopAt, steps,
      [this](std::uint64_t left) {
        {
          std::lock_guard lock(inputMutex);
          LatchPortAInput();
        }
        return std::min(left, history->StepsToNextSnapshot());
      },
      [this](std::uint64_t done) { history->Advance(done); });
}

void MemoryCollection::Replay(std::uint64_t steps) {
  const std::atomic<bool> never{false};
  while (steps > 0) {
    std::uint64_t done = 0;
    InstructionExecutor::RunBatch<false>(*this, steps, never, nullptr, done);
    steps -= done;
  }
}

#undef KORVEL_INLINE

}  // namespace korvel
