// ExecuteInstruction: fetch, decode and execute the instruction at PS.
//
// The fetch pointer p advances over every byte the instruction consumes and
// is written to PS only when the instruction completed, so a bad instruction
// leaves PS on itself.
#include "machine/AddressMap.h"
#include "machine/Alu.h"
#include "isa/Encoding.h"

namespace OrnekKVL {

using isa::Mode;
using isa::Operation;

namespace {

[[noreturn, gnu::cold, gnu::noinline]] void BadCommand() {
  throw MachineError(kBadCommandMessage);
}

void Require(bool condition) {
  if (!condition) [[unlikely]]
    BadCommand();
}

bool IsAccumulator(RegisterId r) { return r == RegA || r == RegB; }

std::uint16_t BranchTarget(std::uint16_t from, std::uint8_t offset) {
  return static_cast<std::uint16_t>(from + static_cast<std::int8_t>(offset));
}

}  // namespace

class InstructionExecutor {
 public:
  explicit InstructionExecutor(MemoryCollection& machine)
      : m(machine), p(machine.Reg(RegPS)) {}

  std::uint16_t Execute() {
    const std::uint8_t opcode = Next();
    switch (isa::ClassOf(opcode)) {
      case isa::OpClass::Memory: MemoryClass(opcode); break;
      case isa::OpClass::Register: RegisterClass(opcode); break;
      case isa::OpClass::Branch: BranchClass(opcode); break;
      case isa::OpClass::Control: ControlClass(opcode); break;
    }
    return p;
  }

 private:
  enum class Access { Load, Store };

  std::uint8_t Next() { return m.FetchByte(p++); }

  // Registers, with the rules of DK (bits 7-6 read 1) and YG (the stack view
  // follows it).
  std::uint16_t Get(RegisterId r) {
    const std::uint16_t v = m.Reg(r);
    return r == RegDK ? v | kStatusFixedBits : v;
  }
  void Set(std::uint16_t v, RegisterId r) {
    if (r == RegDK || r == RegYG) [[unlikely]]
      m.SetRegister(v, r);
    else
      m.SetReg(v, r);
  }
  bool Flag(int bit) { return (Get(RegDK) >> bit) & 1; }
  void Apply(alu::FlagChange f) {
    const auto dk = static_cast<std::uint8_t>(Get(RegDK));
    m.SetReg(f.ApplyTo(dk) | kStatusFixedBits, RegDK);
  }
  // An instruction's 3-bit register code; invalid codes are bad commands.
  static RegisterId Code(std::uint8_t code, bool wide) {
    const int id = isa::RegisterFromCode(code, wide);
    Require(id != isa::kInvalidRegister);
    return static_cast<RegisterId>(id);
  }

  // Operand access for all eight modes. Operand bytes are read at q and q
  // advances past them. An immediate is loaded from q; storing to one does
  // nothing. Modes 4 and 5 move SK only when updateSK is set.
  void AccessOperand(Mode mode, std::uint16_t& value, std::uint16_t& q, int count, Access access,
                     bool updateSK) {
    if (mode == Mode::Immediate) {
      if (access == Access::Load) {
        value = count == 2 ? m.FetchWord(q) : static_cast<std::uint16_t>((value & 0xFF00) | m.FetchByte(q));
        q = static_cast<std::uint16_t>(q + count);
      }
      return;
    }
    std::uint16_t address = 0;
    bool stepAfter = false;
    std::uint8_t step = 0;
    switch (mode) {
      case Mode::Immediate: break;
      case Mode::Direct:
        address = m.FetchWord(q);
        q = static_cast<std::uint16_t>(q + 2);
        break;
      case Mode::IndirectCD: address = m.Reg(RegCD); break;
      case Mode::Index: address = static_cast<std::uint16_t>(m.Reg(RegSK) + m.FetchByte(q++)); break;
      case Mode::IndexIncrement: {
        const std::uint8_t n = m.FetchByte(q++);
        step = m.FetchByte(q++);
        address = static_cast<std::uint16_t>(m.Reg(RegSK) + n);
        stepAfter = updateSK;
        break;
      }
      case Mode::IndexDecrement: {
        const std::uint8_t n = m.FetchByte(q++);
        const std::uint8_t back = m.FetchByte(q++);
        const auto sk = static_cast<std::uint16_t>(m.Reg(RegSK) - back);
        if (updateSK) m.SetReg(sk, RegSK);
        address = static_cast<std::uint16_t>(sk + n);
        break;
      }
      case Mode::IndexCD:
        address = static_cast<std::uint16_t>(m.Reg(RegCD) + m.Reg(RegSK) + m.FetchByte(q++));
        break;
      case Mode::Stack: address = static_cast<std::uint16_t>(m.Reg(RegYG) + m.FetchByte(q++)); break;
    }
    if (access == Access::Load) {
      value = count == 2 ? m.FetchWord(address)
                         : static_cast<std::uint16_t>((value & 0xFF00) | m.FetchByte(address));
    } else {
      if (count == 2)
        m.StoreWord(value, address);
      else
        m.StoreByte(static_cast<std::uint8_t>(value), address);
      m.NoteWrite(address);
    }
    if (stepAfter) m.SetReg(static_cast<std::uint16_t>(m.Reg(RegSK) + step), RegSK);
  }

  std::uint16_t LoadSource(Mode mode, int count) {
    std::uint16_t value = 0;
    AccessOperand(mode, value, p, count, Access::Load, true);
    return value;
  }

  // ---- memory class ------------------------------------------------------

  void MemoryClass(std::uint8_t opcode) {
    const bool wide = isa::IsWide(opcode);
    const auto operation = static_cast<Operation>(isa::OperationOf(opcode));
    const std::uint8_t post = Next();
    const Mode mode = isa::ModeOf(post);
    switch (operation) {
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
      case Operation::Bit: {
        // The destination is read before the source load, which may move SK;
        // the instruction's own restrictions are checked after it.
        const RegisterId r1 = Code(isa::Low3(post), wide);
        const std::uint16_t d = Get(r1);
        const std::uint16_t s = LoadSource(mode, wide && !OneByteSource(operation) ? 2 : 1);
        TwoOperand(operation, wide, r1, d, s);
        return;
      }
      case Operation::StaExc: return Store(wide, post, mode);
      case Operation::Clr:
      case Operation::Inc:
      case Operation::Dec:
      case Operation::Com:
      case Operation::Neg:
      case Operation::Lsl:
      case Operation::Lsr:
      case Operation::Asr:
      case Operation::Rol:
      case Operation::Ror:
        Require(!wide && mode != Mode::Immediate &&
                isa::MemoryFormOf(post) == isa::MemoryForm::MemoryOnly);
        return MemoryByte(operation, mode, 0);
      case Operation::ClrBit:
      case Operation::SetBit:
        Require(!wide && mode != Mode::Immediate &&
                isa::MemoryFormOf(post) == isa::MemoryForm::BitNumber);
        return MemoryByte(operation, mode, isa::Low3(post));
      case Operation::Jmp:
      case Operation::JsrDaa:
        return Jump(wide, post, isa::MemoryForm::MemoryOnly, operation == Operation::JsrDaa);
      case Operation::Jmc:
      case Operation::JsdPsh:
        return Jump(wide, post, isa::MemoryForm::ConditionFlag, operation == Operation::JsdPsh);
      case Operation::Chn:
      case Operation::ClrFlag:
      case Operation::SetFlag:
      case Operation::Pul:
        BadCommand();
    }
  }

  static bool OneByteSource(Operation op) {
    return op == Operation::MulDiv || op == Operation::And || op == Operation::Or ||
           op == Operation::Xor || op == Operation::Bit;
  }

  void Store(bool wide, std::uint8_t post, Mode mode) {
    if (mode == Mode::Immediate) {
      // An immediate byte stored at the direct address that follows it.
      Require(!wide);
      std::uint16_t value = Next();
      AccessOperand(Mode::Direct, value, p, 1, Access::Store, true);
      return;
    }
    const RegisterId r1 = Code(isa::Low3(post), wide);
    std::uint16_t value = Get(r1);
    AccessOperand(mode, value, p, wide ? 2 : 1, Access::Store, true);
  }

  // One-operand instructions on a memory byte: load through a copy of p
  // without moving SK, then store through p, so SK moves once.
  void MemoryByte(Operation operation, Mode mode, std::uint8_t bit) {
    if (operation == Operation::Clr) {
      std::uint16_t zero = 0;
      AccessOperand(mode, zero, p, 1, Access::Store, true);
      Apply(alu::Clear().flags);
      return;
    }
    std::uint16_t d = 0;
    std::uint16_t q = p;
    AccessOperand(mode, d, q, 1, Access::Load, false);
    alu::Result r{0, {}};
    if (operation == Operation::ClrBit || operation == Operation::SetBit)
      r.value = BitChange(operation == Operation::SetBit, static_cast<std::uint8_t>(d), bit);
    else
      r = Unary<8>(operation, d);
    AccessOperand(mode, r.value, p, 1, Access::Store, true);
    Apply(r.flags);
  }

  static std::uint8_t BitChange(bool set, std::uint8_t d, std::uint8_t bit) {
    const auto mask = static_cast<std::uint8_t>(1u << bit);
    return static_cast<std::uint8_t>(set ? d | mask : d & ~mask);
  }

  // JMP, JSR (form 01) and JMC, JSD (form 11, conditional on flag F).
  void Jump(bool wide, std::uint8_t post, isa::MemoryForm form, bool call) {
    Require(!wide && isa::ModeOf(post) == Mode::Direct && isa::MemoryFormOf(post) == form);
    const std::uint16_t target = m.FetchWord(p);
    p = static_cast<std::uint16_t>(p + 2);
    if (form == isa::MemoryForm::ConditionFlag && !Flag(isa::Low3(post))) return;
    if (call) m.Push(p, 2);
    p = target;
  }

  // ---- arithmetic and logic shared by both classes -----------------------

  // R1 := R1 op s for LDA/MOV and the two-operand arithmetic and logic.
  void TwoOperand(Operation operation, bool wide, RegisterId r1, std::uint16_t d, std::uint16_t s) {
    switch (operation) {
      case Operation::LdaMov:
        Set(s, r1);
        return Apply(wide ? alu::SignAndZero<16>(s) : alu::SignAndZero<8>(s));
      case Operation::Add:
        Require(wide ? r1 == RegAB : IsAccumulator(r1));
        return Store(r1, wide ? alu::Add<16>(d, s, 0) : alu::Add<8>(d, s, 0));
      case Operation::Adc:
        Require(!wide && IsAccumulator(r1));
        return Store(r1, alu::Add<8>(d, s, Flag(FlagE)));
      case Operation::Sub:
        Require(wide ? r1 == RegAB : IsAccumulator(r1));
        return Store(r1, wide ? alu::Subtract<16>(d, s, 0, false) : alu::Subtract<8>(d, s, 0, false));
      case Operation::Sue:
        Require(!wide && IsAccumulator(r1));
        return Store(r1, alu::Subtract<8>(d, s, Flag(FlagE), false));
      case Operation::Cmp:
        return Apply(wide ? alu::Subtract<16>(d, s, 0, true).flags
                          : alu::Subtract<8>(d, s, 0, true).flags);
      case Operation::MulDiv:
        if (!wide) {
          Require(r1 == RegA);
          return Store(RegAB, alu::Multiply(static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(s)));
        } else {
          Require(r1 == RegAB);
          const alu::Quotient q = alu::Divide(d, static_cast<std::uint8_t>(s));
          if (!q.byZero) {
            Set(q.quotient, RegAB);
            Set(q.remainder, RegC);
          }
          return Apply(q.flags);
        }
      case Operation::And:
        Require(!wide && IsAccumulator(r1));
        return Store(r1, alu::Signed8(d & s));
      case Operation::Or:
        Require(!wide && IsAccumulator(r1));
        return Store(r1, alu::Signed8(d | s));
      case Operation::Xor:
        Require(!wide && IsAccumulator(r1));
        return Store(r1, alu::Signed8(d ^ s));
      case Operation::Bit:
        Require(!wide);
        return Apply(alu::Signed8(d & s).flags);
      default: BadCommand();
    }
  }

  // The result first, then its flags (which win where R1 is DK).
  void Store(RegisterId r, const alu::Result& result) {
    Set(result.value, r);
    Apply(result.flags);
  }

  // One-operand results; Bits is 16 only for INC and DEC of a register.
  template <int Bits>
  alu::Result Unary(Operation operation, std::uint16_t d) {
    const auto byte = static_cast<std::uint8_t>(d);
    switch (operation) {
      case Operation::Clr: return alu::Clear();
      case Operation::Inc: return alu::Step<Bits>(d, true);
      case Operation::Dec: return alu::Step<Bits>(d, false);
      case Operation::Com: return alu::Signed8(~byte);
      case Operation::Neg: return alu::Signed8(~byte + 1u);
      case Operation::Chn: return alu::Signed8((byte & 0x0F) << 4 | byte >> 4);
      case Operation::JsrDaa: return alu::DecimalAdjust(byte, Flag(FlagE), Flag(FlagY));
      case Operation::Lsl: return alu::Shift(alu::ShiftKind::Lsl, byte, Flag(FlagE));
      case Operation::Lsr: return alu::Shift(alu::ShiftKind::Lsr, byte, Flag(FlagE));
      case Operation::Asr: return alu::Shift(alu::ShiftKind::Asr, byte, Flag(FlagE));
      case Operation::Rol: return alu::Shift(alu::ShiftKind::Rol, byte, Flag(FlagE));
      case Operation::Ror: return alu::Shift(alu::ShiftKind::Ror, byte, Flag(FlagE));
      default: BadCommand();
    }
  }

  // ---- register class ----------------------------------------------------

  void RegisterClass(std::uint8_t opcode) {
    const bool wide = isa::IsWide(opcode);
    const auto operation = static_cast<Operation>(isa::OperationOf(opcode));
    const std::uint8_t post = Next();
    const isa::RegisterForm form = isa::RegisterFormOf(post);
    Require(isa::RegisterFormFor(operation) == static_cast<int>(form));
    switch (form) {
      case isa::RegisterForm::TwoRegisters: {
        const RegisterId r1 = Code(isa::High3(post), wide);
        // MUL and DIV take an 8-bit source whatever the width.
        const RegisterId r2 = Code(isa::Low3(post), wide && operation != Operation::MulDiv);
        if (operation == Operation::StaExc) {
          const std::uint16_t first = Get(r1);
          Set(Get(r2), r1);
          Set(first, r2);
          return;
        }
        return TwoOperand(operation, wide, r1, Get(r1), Get(r2));
      }
      case isa::RegisterForm::OneRegister: return OneRegister(operation, wide, Code(isa::Low3(post), wide));
      case isa::RegisterForm::OneFlag: {
        const std::uint8_t flag = isa::Low3(post);
        Require(flag <= FlagK);
        m.SetFlag(flag, operation == Operation::SetFlag);
        return;
      }
      case isa::RegisterForm::BitOfRegister: {
        Require(!wide);
        const RegisterId r1 = Code(isa::Low3(post), false);
        Set(BitChange(operation == Operation::SetBit, static_cast<std::uint8_t>(Get(r1)), isa::High3(post)), r1);
        return;
      }
    }
  }

  void OneRegister(Operation operation, bool wide, RegisterId r1) {
    switch (operation) {
      case Operation::Inc:
      case Operation::Dec:
        return Store(r1, wide ? Unary<16>(operation, Get(r1)) : Unary<8>(operation, Get(r1)));
      case Operation::JsdPsh:
        Require(!wide && IsAccumulator(r1));
        m.Push(Get(r1), 1);
        return;
      case Operation::Pul: {
        Require(!wide && IsAccumulator(r1));
        std::uint16_t value = 0;
        m.Pull(value, 1);
        return Store(r1, alu::Signed8(value));
      }
      case Operation::JsrDaa:
        Require(!wide && IsAccumulator(r1));
        return Store(r1, Unary<8>(operation, Get(r1)));
      default:
        Require(!wide);
        return Store(r1, Unary<8>(operation, Get(r1)));
    }
  }

  // ---- branch and control classes ----------------------------------------

  void BranchClass(std::uint8_t opcode) {
    Require(!isa::IsWide(opcode));
    const std::uint8_t condition = isa::OperationOf(opcode);
    Require(condition <= isa::kLastBranchCondition);
    const std::uint8_t offset = Next();
    const auto dk = static_cast<std::uint8_t>(Get(RegDK));
    const bool e = dk & (1u << FlagE), y = dk & (1u << FlagY), n = dk & (1u << FlagN),
               s = dk & (1u << FlagS), t = dk & (1u << FlagT);
    bool taken = false;
    bool call = false;
    switch (static_cast<isa::Branch>(condition)) {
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
      case isa::Branch::BSR: taken = call = true; break;
      case isa::Branch::BSC:
      default: {
        // BSC: 0x10 + flag code, for E, N, S and T only.
        const int flag = condition - static_cast<int>(isa::Branch::BSC);
        Require(flag != FlagY);
        taken = (dk >> flag) & 1;
        call = true;
        break;
      }
    }
    if (!taken) return;
    if (call) m.Push(p, 2);
    p = BranchTarget(p, offset);
  }

  void ControlClass(std::uint8_t opcode) {
    Require(opcode <= isa::kLastControl);
    switch (static_cast<isa::Control>(opcode)) {
      case isa::Control::EIN: m.SetFlag(FlagK, false); return;
      case isa::Control::DIN: m.SetFlag(FlagK, true); return;
      case isa::Control::NOP: return;
      case isa::Control::INT: return Interrupt();
      case isa::Control::RTS: p = PullWord(); return;
      case isa::Control::RTI: return ReturnFromInterrupt();
      case isa::Control::DBNZRegister: {
        const std::uint8_t post = Next();
        Require(isa::RegisterFormOf(post) == isa::RegisterForm::OneRegister);
        const RegisterId r1 = Code(isa::Low3(post), false);
        // Counted in 16 bits, so 0 becomes $FF and loops; only 1 ends.
        const auto v = static_cast<std::uint16_t>(Get(r1) - 1);
        Set(static_cast<std::uint8_t>(v), r1);
        const std::uint8_t offset = Next();
        if (v != 0) p = BranchTarget(p, offset);
        return;
      }
      case isa::Control::DBNZMemory: {
        const std::uint8_t offset = Next();
        std::uint16_t byte = 0;
        std::uint16_t q = p;
        AccessOperand(Mode::Direct, byte, q, 1, Access::Load, false);
        const auto v = static_cast<std::uint16_t>(byte - 1);
        std::uint16_t low = static_cast<std::uint8_t>(v);
        AccessOperand(Mode::Direct, low, p, 1, Access::Store, true);
        if (v != 0) p = BranchTarget(p, offset);
        return;
      }
    }
    BadCommand();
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
    for (RegisterId r : {RegA, RegB, RegC, RegD, RegDK}) m.Push(Get(r), 1);
    m.Push(Get(RegSK), 2);
    m.Push(p, 2);
    p = m.FetchWord(isa::kIntVectorAddress);
  }

  void ReturnFromInterrupt() {
    p = PullWord();
    Set(PullWord(), RegSK);
    for (RegisterId r : {RegDK, RegD, RegC, RegB, RegA}) Set(PullByte(), r);
  }

  MemoryCollection& m;
  std::uint16_t p;
};

bool MemoryCollection::ExecuteInstruction() {
  const std::uint16_t next = InstructionExecutor(*this).Execute();
  SetReg(next, RegPS);
  return FetchByte(next) == static_cast<std::uint8_t>(isa::Control::INT);
}

}  // namespace OrnekKVL
