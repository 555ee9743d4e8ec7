// ExecuteInstruction: fetch, decode and execute the instruction at PS.
//
// Every opcode byte gets its own handler, instantiated from the one generic
// implementation below with its class, width and operation fixed at compile
// time; only the postbyte and the operand bytes are decoded at run time. This
// keeps the per-instruction work small: one indirect call, no decode switch
// on the operation, and no branches on the width.
//
// The fetch pointer p advances over every byte the instruction consumes and
// is written to PS only when the instruction completed, so a bad instruction
// leaves PS on itself.
#include <array>
#include <cstddef>
#include <utility>

#include "isa/Encoding.h"
#include "machine/AddressMap.h"
#include "machine/Alu.h"

namespace OrnekKVL {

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

constexpr bool IsAccumulator(RegisterId r) { return r == RegA || r == RegB; }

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
constexpr int kStatusOffset = kRegisterSlots[RegDK].offset;

}  // namespace

#define KORVEL_INLINE [[gnu::always_inline]] inline

class InstructionExecutor {
 public:
  // Executes the instruction at ps whose opcode byte was read as opcode;
  // returns the new PS.
  static std::uint16_t Run(MemoryCollection& machine, std::uint8_t opcode, std::uint16_t ps);

  // MemoryCollection::ExecuteInstructions; WatchAddresses when stopAt is set.
  template <bool WatchAddresses>
  static MemoryCollection::RunStop RunBatch(MemoryCollection& machine, std::uint64_t maxSteps,
                                            const std::atomic<bool>& stopRequested,
                                            const std::uint64_t* stopAt, std::uint64_t& steps);

 private:
  // The RAM and register-file bytes come as arguments so a run keeps them in
  // registers instead of every handler loading them.
  using Handler = std::uint16_t (*)(MemoryCollection&, std::uint16_t, OrnekKVL::MemoryByte*,
                                    OrnekKVL::MemoryByte*);
  static const std::array<Handler, 256> kHandlers;

  template <std::size_t... Opcodes>
  static constexpr std::array<Handler, 256> MakeHandlers(std::index_sequence<Opcodes...>) {
    return {&Execute<static_cast<std::uint8_t>(Opcodes)>...};
  }

  // p is the address after the opcode byte.
  template <std::uint8_t Opcode>
  static std::uint16_t Execute(MemoryCollection& machine, std::uint16_t p,
                               OrnekKVL::MemoryByte* ram, OrnekKVL::MemoryByte* regs) {
    InstructionExecutor x(machine, p, ram, regs);
    constexpr bool kWide = isa::IsWide(Opcode);
    constexpr auto kOperation = static_cast<Operation>(isa::OperationOf(Opcode));
    constexpr isa::OpClass kClass = isa::ClassOf(Opcode);
    if constexpr (kClass == isa::OpClass::Memory)
      x.MemoryClass<kWide, kOperation>();
    else if constexpr (kClass == isa::OpClass::Register)
      x.RegisterClass<kWide, kOperation>();
    else if constexpr (kClass == isa::OpClass::Branch)
      x.BranchClass<kWide, isa::OperationOf(Opcode)>();
    else
      x.ControlClass<Opcode>();
    return x.p;
  }

  InstructionExecutor(MemoryCollection& machine, std::uint16_t p, OrnekKVL::MemoryByte* ram,
                      OrnekKVL::MemoryByte* regs)
      : m(machine), ram(ram), regs(regs), p(p) {}

  // ---- memory, with a shortcut for plain RAM -------------------------------

  KORVEL_INLINE std::uint8_t ReadByteAt(std::uint16_t a) {
    if (a < 0x8000) [[likely]]
      return ram[a].load(kRelaxed);
    return m.ReadByte(a);
  }
  KORVEL_INLINE std::uint16_t ReadWordAt(std::uint16_t a) {
    if (a < 0x7FFF) [[likely]]
      return static_cast<std::uint16_t>(ram[a].load(kRelaxed) << 8 | ram[a + 1].load(kRelaxed));
    return m.ReadWord(a);
  }
  KORVEL_INLINE void WriteByteAt(std::uint8_t v, std::uint16_t a) {
    if (a < 0x8000) [[likely]]
      ram[a].store(v, kRelaxed);
    else
      m.WriteMemory(v, a, 1, false);
  }
  KORVEL_INLINE void WriteWordAt(std::uint16_t v, std::uint16_t a) {
    if (a < 0x7FFF) [[likely]] {
      ram[a].store(static_cast<std::uint8_t>(v >> 8), kRelaxed);
      ram[a + 1].store(static_cast<std::uint8_t>(v), kRelaxed);
    } else {
      m.WriteMemory(v, a, 2, false);
    }
  }
  KORVEL_INLINE std::uint8_t Next() { return ReadByteAt(p++); }

  // ---- registers: the width of a register code is known from the opcode ----

  template <bool Wide>
  KORVEL_INLINE std::uint16_t Get(RegisterId r) {
    const int at = kRegisterSlots[r].offset;
    if constexpr (Wide) {
      return static_cast<std::uint16_t>(regs[at].load(kRelaxed) << 8 | regs[at + 1].load(kRelaxed));
    } else {
      const std::uint8_t v = regs[at].load(kRelaxed);
      return r == RegDK ? v | kStatusFixedBits : v;
    }
  }
  template <bool Wide>
  KORVEL_INLINE void Set(std::uint16_t v, RegisterId r) {
    const int at = kRegisterSlots[r].offset;
    if constexpr (Wide) {
      regs[at].store(static_cast<std::uint8_t>(v >> 8), kRelaxed);
      regs[at + 1].store(static_cast<std::uint8_t>(v), kRelaxed);
      // The stack view follows YG.
      if (r == RegYG) m.stackView.Set(static_cast<std::uint16_t>(0 - v));
    } else {
      regs[at].store(static_cast<std::uint8_t>(r == RegDK ? v | kStatusFixedBits : v), kRelaxed);
    }
  }
  KORVEL_INLINE std::uint8_t Status() {
    return regs[kStatusOffset].load(kRelaxed) | kStatusFixedBits;
  }
  KORVEL_INLINE bool Flag(int bit) { return (Status() >> bit) & 1; }
  // Flags are written after the result, so they win where the result went
  // to DK itself.
  KORVEL_INLINE void Apply(alu::FlagChange f) {
    regs[kStatusOffset].store(f.ApplyTo(Status()) | kStatusFixedBits, kRelaxed);
  }
  template <bool Wide>
  KORVEL_INLINE void Store(RegisterId r, const alu::Result& result) {
    Set<Wide>(result.value, r);
    Apply(result.flags);
  }

  // An instruction's 3-bit register code; invalid codes are bad commands.
  template <bool Wide>
  KORVEL_INLINE static RegisterId Code(std::uint8_t code) {
    const int id = isa::RegisterFromCode(code, Wide);
    Require(id != isa::kInvalidRegister);
    return static_cast<RegisterId>(id);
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
  // With updateSK, <SK+n>-m moves SK here and <SK+n>+m in FinishAccess.
  KORVEL_INLINE Place ResolveOperand(Mode mode, std::uint16_t& q, int count, bool updateSK) {
    switch (mode) {
      case Mode::Immediate: {
        const Place at{q, 0};
        q = Plus(q, count);
        return at;
      }
      case Mode::Direct: {
        const Place at{ReadWordAt(q), 0};
        q = Plus(q, 2);
        return at;
      }
      case Mode::IndirectCD: return {Get<true>(RegCD), 0};
      case Mode::Index: return {Plus(Get<true>(RegSK), ReadByteAt(q++)), 0};
      case Mode::IndexIncrement: {
        const std::uint8_t n = ReadByteAt(q++);
        const std::uint8_t step = ReadByteAt(q++);
        return {Plus(Get<true>(RegSK), n), updateSK ? step : std::uint8_t{0}};
      }
      case Mode::IndexDecrement: {
        const std::uint8_t n = ReadByteAt(q++);
        const std::uint8_t back = ReadByteAt(q++);
        const auto sk = static_cast<std::uint16_t>(Get<true>(RegSK) - back);
        if (updateSK) Set<true>(sk, RegSK);
        return {Plus(sk, n), 0};
      }
      case Mode::IndexCD:
        return {Plus(Get<true>(RegCD) + Get<true>(RegSK), ReadByteAt(q++)), 0};
      case Mode::Stack: return {Plus(Get<true>(RegYG), ReadByteAt(q++)), 0};
    }
    return {0, 0};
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
  KORVEL_INLINE std::uint16_t LoadSource(Mode mode, int count) {
    const Place at = ResolveOperand(mode, p, count, true);
    const std::uint16_t value = Load(at, count);
    FinishAccess(at);
    return value;
  }
  // A destination operand; storing to an immediate does nothing.
  KORVEL_INLINE void StoreDestination(Mode mode, std::uint16_t value, int count) {
    if (mode == Mode::Immediate) return;
    const Place at = ResolveOperand(mode, p, count, true);
    Store(at, value, count);
    FinishAccess(at);
  }

  // ---- memory class --------------------------------------------------------

  template <bool Wide, Operation Op>
  KORVEL_INLINE void MemoryClass() {
    const std::uint8_t post = Next();
    const Mode mode = isa::ModeOf(post);
    if constexpr (IsTwoOperand(Op)) {
      // The destination is read before the source load, which may move SK;
      // the instruction's own restrictions are checked after it.
      const RegisterId r1 = Code<Wide>(isa::Low3(post));
      const std::uint16_t d = Get<Wide>(r1);
      const std::uint16_t s = LoadSource(mode, Wide && !HasOneByteSource(Op) ? 2 : 1);
      TwoOperand<Wide, Op>(r1, d, s);
    } else if constexpr (Op == Operation::StaExc) {
      StoreRegister<Wide>(post, mode);
    } else if constexpr (IsMemoryByteOperation(Op) && !Wide) {
      Require(mode != Mode::Immediate && isa::MemoryFormOf(post) == isa::MemoryForm::MemoryOnly);
      ModifyMemoryByte<Op>(mode, 0);
    } else if constexpr ((Op == Operation::ClrBit || Op == Operation::SetBit) && !Wide) {
      Require(mode != Mode::Immediate && isa::MemoryFormOf(post) == isa::MemoryForm::BitNumber);
      ModifyMemoryByte<Op>(mode, isa::Low3(post));
    } else if constexpr ((Op == Operation::Jmp || Op == Operation::JsrDaa) && !Wide) {
      Jump<isa::MemoryForm::MemoryOnly, Op == Operation::JsrDaa>(post);
    } else if constexpr ((Op == Operation::Jmc || Op == Operation::JsdPsh) && !Wide) {
      Jump<isa::MemoryForm::ConditionFlag, Op == Operation::JsdPsh>(post);
    } else {
      BadCommand();
    }
  }

  template <bool Wide>
  KORVEL_INLINE void StoreRegister(std::uint8_t post, Mode mode) {
    if (mode == Mode::Immediate) {
      // An immediate byte stored at the direct address that follows it.
      if constexpr (Wide) BadCommand();
      const std::uint8_t value = Next();
      StoreDestination(Mode::Direct, value, 1);
      return;
    }
    const RegisterId r1 = Code<Wide>(isa::Low3(post));
    StoreDestination(mode, Get<Wide>(r1), Wide ? 2 : 1);
  }

  // One-operand instructions on a memory byte: the byte is loaded, changed
  // and stored back to the same place, and SK moves once. (Reading the
  // operand bytes once rather than once per access changes nothing a program
  // can see.) CLR only stores.
  template <Operation Op>
  KORVEL_INLINE void ModifyMemoryByte(Mode mode, std::uint8_t bit) {
    if constexpr (Op == Operation::Clr) {
      StoreDestination(mode, 0, 1);
      Apply(alu::Clear().flags);
    } else {
      const Place at = ResolveOperand(mode, p, 1, true);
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
    if constexpr (Call) m.Push(p, 2);
    p = target;
  }

  // ---- arithmetic and logic shared by both classes -------------------------

  // LDA/MOV and the two-operand arithmetic and logic: R1 op s.
  template <bool Wide, Operation Op>
  KORVEL_INLINE void TwoOperand(RegisterId r1, std::uint16_t d, std::uint16_t s) {
    constexpr int kBits = Wide ? 16 : 8;
    if constexpr (Op == Operation::LdaMov) {
      Set<Wide>(s, r1);
      Apply(alu::SignAndZero<kBits>(s));
    } else if constexpr (Op == Operation::Add || Op == Operation::Sub) {
      Require(Wide ? r1 == RegAB : IsAccumulator(r1));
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
      Require(r1 == RegA);
      Store<true>(RegAB, alu::Multiply(static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(s)));
    } else if constexpr (Op == Operation::MulDiv && Wide) {
      Require(r1 == RegAB);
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
      Require(static_cast<int>(isa::RegisterFormOf(post)) == kForm);
      if constexpr (kForm == static_cast<int>(isa::RegisterForm::TwoRegisters)) {
        const RegisterId r1 = Code<Wide>(isa::High3(post));
        if constexpr (Op == Operation::MulDiv) {
          // MUL and DIV take an 8-bit source whatever the width.
          const RegisterId r2 = Code<false>(isa::Low3(post));
          TwoOperand<Wide, Op>(r1, Get<Wide>(r1), Get<false>(r2));
        } else if constexpr (Op == Operation::StaExc) {
          const RegisterId r2 = Code<Wide>(isa::Low3(post));
          const std::uint16_t first = Get<Wide>(r1);
          Set<Wide>(Get<Wide>(r2), r1);
          Set<Wide>(first, r2);
        } else {
          const RegisterId r2 = Code<Wide>(isa::Low3(post));
          TwoOperand<Wide, Op>(r1, Get<Wide>(r1), Get<Wide>(r2));
        }
      } else if constexpr (kForm == static_cast<int>(isa::RegisterForm::OneRegister)) {
        OneRegister<Wide, Op>(Code<Wide>(isa::Low3(post)));
      } else if constexpr (kForm == static_cast<int>(isa::RegisterForm::OneFlag)) {
        const std::uint8_t flag = isa::Low3(post);
        Require(flag <= FlagK);
        Apply(alu::FlagChange{}.Put(static_cast<FlagBit>(flag), Op == Operation::SetFlag));
      } else if constexpr (!Wide) {
        const RegisterId r1 = Code<false>(isa::Low3(post));
        Set<false>(BitChange(Op == Operation::SetBit, static_cast<std::uint8_t>(Get<false>(r1)),
                             isa::High3(post)),
                   r1);
      } else {
        BadCommand();  // a bit of a 16-bit register
      }
    }
  }

  template <bool Wide, Operation Op>
  KORVEL_INLINE void OneRegister(RegisterId r1) {
    if constexpr (Op == Operation::Inc || Op == Operation::Dec) {
      Store<Wide>(r1, Unary<Wide ? 16 : 8, Op>(Get<Wide>(r1)));
    } else if constexpr (Wide) {
      BadCommand();
    } else if constexpr (Op == Operation::JsdPsh) {
      Require(IsAccumulator(r1));
      m.Push(Get<false>(r1), 1);
    } else if constexpr (Op == Operation::Pul) {
      Require(IsAccumulator(r1));
      std::uint16_t value = 0;
      m.Pull(value, 1);
      Store<false>(r1, alu::Signed8(value));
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
      if constexpr (kCall) m.Push(p, 2);
      p = BranchTarget(p, offset);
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
      Require(isa::RegisterFormOf(post) == isa::RegisterForm::OneRegister);
      const RegisterId r1 = Code<false>(isa::Low3(post));
      // Counted in 16 bits, so 0 becomes $FF and loops; only 1 ends.
      const auto v = static_cast<std::uint16_t>(Get<false>(r1) - 1);
      Set<false>(static_cast<std::uint8_t>(v), r1);
      const std::uint8_t offset = Next();
      if (v != 0) p = BranchTarget(p, offset);
    } else {  // DBNZ with a memory byte
      const std::uint8_t offset = Next();
      const Place at = ResolveOperand(Mode::Direct, p, 1, true);
      const auto v = static_cast<std::uint16_t>(Load(at, 1) - 1);
      Store(at, static_cast<std::uint8_t>(v), 1);
      if (v != 0) p = BranchTarget(p, offset);
    }
  }

  std::uint16_t PullWord() {
    std::uint16_t value = 0;
    m.Pull(value, 2);
    return value;
  }
  std::uint8_t PullByte() {
    std::uint16_t value = 0;
    m.Pull(value, 1);
    return static_cast<std::uint8_t>(value);
  }

  // Saves A, B, C, D, DK, SK and the return address, then jumps through the
  // vector at $FFFA. K is neither tested nor changed.
  void Interrupt() {
    for (RegisterId r : {RegA, RegB, RegC, RegD, RegDK}) m.Push(Get<false>(r), 1);
    m.Push(Get<true>(RegSK), 2);
    m.Push(p, 2);
    p = ReadWordAt(isa::kIntVectorAddress);
  }

  void ReturnFromInterrupt() {
    p = PullWord();
    Set<true>(PullWord(), RegSK);
    for (RegisterId r : {RegDK, RegD, RegC, RegB, RegA}) Set<false>(PullByte(), r);
  }

  MemoryCollection& m;
  OrnekKVL::MemoryByte* const ram;   // the bytes of $0000-$7FFF
  OrnekKVL::MemoryByte* const regs;  // the register file
  std::uint16_t p;
};

#undef KORVEL_INLINE

constexpr std::array<InstructionExecutor::Handler, 256> InstructionExecutor::kHandlers =
    MakeHandlers(std::make_index_sequence<256>{});

namespace {
constexpr auto kInt = static_cast<std::uint8_t>(isa::Control::INT);
}  // namespace

inline std::uint16_t InstructionExecutor::Run(MemoryCollection& machine, std::uint8_t opcode,
                                              std::uint16_t ps) {
  return kHandlers[opcode](machine, Plus(ps, 1), machine.ram.Bytes(), machine.registerFile.Bytes());
}

// PS stays in a local for the whole run and goes to the register file once at
// the end; a step limit of 0 still lets one instruction run, as a loop that
// tests the limit after each instruction does.
template <bool WatchAddresses>
MemoryCollection::RunStop InstructionExecutor::RunBatch(MemoryCollection& machine,
                                                        std::uint64_t maxSteps,
                                                        const std::atomic<bool>& stopRequested,
                                                        const std::uint64_t* stopAt,
                                                        std::uint64_t& steps) {
  using RunStop = MemoryCollection::RunStop;
  const std::uint64_t limit = maxSteps == 0 ? 1 : maxSteps;
  std::uint64_t left = limit;
  std::uint16_t current = machine.programCounter;
  OrnekKVL::MemoryByte* const ram = machine.ram.Bytes();
  OrnekKVL::MemoryByte* const regs = machine.registerFile.Bytes();
  std::uint8_t opcode = machine.FetchByte(current);
  RunStop stop = RunStop::Requested;
  try {
    while (!stopRequested.load(std::memory_order_relaxed)) {
      current = kHandlers[opcode](machine, Plus(current, 1), ram, regs);  // unchanged if it throws
      --left;
      // The byte that tells whether INT is next is the next opcode.
      opcode = current < 0x8000 ? ram[current].load(std::memory_order_relaxed)
                                : machine.FetchByte(current);
      if (opcode == kInt) {
        stop = RunStop::IntAhead;
        break;
      }
      if constexpr (WatchAddresses) {
        if ((stopAt[current >> 6] >> (current & 63)) & 1) {
          stop = RunStop::Address;
          break;
        }
      }
      if (left == 0) {
        stop = RunStop::Limit;
        break;
      }
    }
  } catch (const MachineError&) {
    // current still addresses the failing instruction.
    machine.SetReg(current, RegPS);
    steps = limit - left;
    throw;
  }
  machine.SetReg(current, RegPS);
  steps = limit - left;
  return stop;
}

bool MemoryCollection::ExecuteInstruction() {
  const std::uint16_t next =
      InstructionExecutor::Run(*this, FetchByte(programCounter), programCounter);
  SetReg(next, RegPS);
  return FetchByte(next) == kInt;
}

MemoryCollection::RunStop MemoryCollection::ExecuteInstructions(
    std::uint64_t maxSteps, const std::atomic<bool>& stopRequested, const std::uint64_t* stopAt,
    std::uint64_t& steps) {
  return stopAt ? InstructionExecutor::RunBatch<true>(*this, maxSteps, stopRequested, stopAt, steps)
                : InstructionExecutor::RunBatch<false>(*this, maxSteps, stopRequested, stopAt, steps);
}

}  // namespace OrnekKVL
