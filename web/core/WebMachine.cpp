// The page's machine: a thin embind layer over the same core that the desktop
// windows and korvel-cli use. It lives in the page's Web Worker, which calls
// Run in slices so that Stop and the switches are seen between two slices.
//
// Text crosses the boundary as UTF-8 (JavaScript strings); inside, as on the
// desktop, the assembler sees Windows-1254 lines.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "assembler/Parser.h"
#include "assembler/SourceText.h"
#include "execution/RunLoop.h"
#include "machine/MemoryCollection.h"

namespace {

using emscripten::val;
using korvel::MemoryCollection;
using korvel::RegisterId;

// A copy of bytes as a JavaScript typed array.
template <typename T>
val CopyToJs(const char* arrayType, const std::vector<T>& items) {
  return val::global(arrayType).new_(emscripten::typed_memory_view(items.size(), items.data()));
}

class WebMachine {
 public:
  // Assembles the editor's text into the machine, as the editor's Run does:
  // pass 2 runs only after an error-free pass 1, and the machine keeps
  // everything the program does not overwrite. The result holds `errors`
  // ("LINE\tMESSAGE" lines, LINE 0-based, in the assembler's order), and on
  // success `listing` (the lines joined by line feeds) and `map` (address,
  // line pairs of the instruction lines and the END line).
  val Assemble(const std::string& utf8) {
    std::vector<std::string> lines = korvel::SplitLines(utf8);
    for (std::string& line : lines) line = korvel::Utf8ToCp1254(line);

    val result = val::object();
    std::vector<korvel::ParserError> errors;
    std::vector<std::string> listing;
    korvel::AddressToLine addressToLine;
    korvel::LineToAddress lineToAddress;
    try {
      korvel::Parser parser;
      errors = parser.FirstPass(lines);
      if (errors.empty()) errors = parser.SecondPass(listing, addressToLine, lineToAddress, machine_);
    } catch (const korvel::ParserError& error) {
      result.set("fatal", korvel::Cp1254ToUtf8(error.message));
      return result;
    } catch (const std::exception& error) {
      result.set("fatal", korvel::Cp1254ToUtf8(error.what()));
      return result;
    }

    std::string errorText;
    for (const auto& error : errors) {
      errorText += std::to_string(error.line) + "\t" + korvel::Cp1254ToUtf8(error.message) + "\n";
    }
    result.set("errors", errorText);
    if (!errors.empty()) return result;

    std::string listingText;
    for (std::size_t i = 0; i < listing.size(); ++i) {
      if (i > 0) listingText += '\n';
      listingText += korvel::Cp1254ToUtf8(listing[i]);
    }
    result.set("listing", listingText);
    std::vector<std::int32_t> pairs;
    pairs.reserve(lineToAddress.size() * 2);
    for (const auto& [line, address] : lineToAddress) {
      pairs.push_back(address);
      pairs.push_back(line);
    }
    result.set("map", CopyToJs("Int32Array", pairs));
    return result;
  }

  // One instruction, as the simulator's single step: an INT is executed like
  // any other. Returns the machine's error message, or an empty text.
  std::string Step() {
    try {
      machine_.ExecuteInstruction();
    } catch (const korvel::MachineError& error) {
      return error.what();
    }
    return {};
  }

  // Runs at most maxSteps instructions with the run loop's stop rules;
  // target is an address, or -1 for none. Returns [reason, steps, error],
  // reason being the StopReason's number.
  val Run(double maxSteps, int target) {
    const korvel::Breakpoint targetPoint{korvel::Operand(static_cast<std::uint16_t>(target))};
    const korvel::RunResult result =
        korvel::RunMachine(machine_, breakpoints_, target >= 0 ? &targetPoint : nullptr, neverStop_,
                             static_cast<std::uint64_t>(std::max(1.0, maxSteps)));
    val out = val::array();
    out.call<void>("push", static_cast<int>(result.reason));
    out.call<void>("push", static_cast<double>(result.steps));
    out.call<void>("push", result.errorMessage);
    return out;
  }

  void SetBreakpoint(int address, bool on) {
    const korvel::Breakpoint point{korvel::Operand(static_cast<std::uint16_t>(address))};
    const auto found = std::find(breakpoints_.begin(), breakpoints_.end(), point);
    if (on && found == breakpoints_.end()) breakpoints_.push_back(point);
    if (!on && found != breakpoints_.end()) breakpoints_.erase(found);
  }
  void ClearBreakpoints() { breakpoints_.clear(); }

  int GetRegister(int id) { return machine_.GetRegister(static_cast<RegisterId>(id)); }
  void SetRegister(int id, int value) {
    machine_.SetRegister(static_cast<std::uint16_t>(value), static_cast<RegisterId>(id));
  }
  int ReadByte(int address) { return machine_.ReadByte(static_cast<std::uint16_t>(address)); }
  // The ordinary write, as a program's: ROM and unassigned addresses keep their value.
  void WriteByte(int address, int value) {
    machine_.WriteMemory(static_cast<std::uint16_t>(value & 0xFF), static_cast<std::uint16_t>(address), 1);
  }
  // count bytes from address on, wrapping at $FFFF.
  val ReadBytes(int address, int count) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max(0, count)));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      bytes[i] = machine_.ReadByte(static_cast<std::uint16_t>(address + static_cast<int>(i)));
    }
    return CopyToJs("Uint8Array", bytes);
  }
  void SetSwitches(int pins) { machine_.SetPortAInput(static_cast<std::uint8_t>(pins)); }
  // What port B drives: its data as read, masked by its direction register.
  int Leds() { return machine_.ReadByte(0x8083) & machine_.ReadByte(0x8084); }
  // The stack view's position, which the machine keeps at -YG.
  int StackView() const { return machine_.stackView.Get(); }
  void SetStackView(int position) { machine_.stackView.Set(position & 0xFFFF); }

 private:
  MemoryCollection machine_;
  std::vector<korvel::Breakpoint> breakpoints_;
  const std::atomic<bool> neverStop_{false};  // the worker stops between slices
};

// A file's bytes as the desktop editor reads them: { text, encoding }, the
// text being the file's lines joined by line feeds (so a final line break
// adds no empty line), encoding 0 Windows-1254, 1 UTF-8, 2 UTF-8 with a
// byte-order mark.
val DecodeFile(const std::string& bytes) {
  const korvel::SourceEncoding encoding = korvel::DetectEncoding(bytes);
  const std::vector<std::string> lines = korvel::SplitLines(korvel::DecodeSource(bytes, encoding));
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  val result = val::object();
  result.set("text", text);
  result.set("encoding", static_cast<int>(encoding));
  return result;
}

// The editor's text as a file in the given encoding: { bytes, lossless }.
val EncodeFile(const std::string& utf8, int encoding) {
  bool lossless = true;
  const std::string bytes =
      korvel::EncodeSource(utf8, static_cast<korvel::SourceEncoding>(encoding), &lossless);
  val result = val::object();
  result.set("bytes", CopyToJs("Uint8Array", std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
  result.set("lossless", lossless);
  return result;
}

// Runs a small loop on a machine of its own, in many short slices with and
// without a breakpoint. The browser's engine first runs WebAssembly with
// quickly made code and compiles a function with its optimising compiler
// only once it has found it hot, in the background, for later calls: the
// worker calls this when it starts, so the user's first run is already fast.
void WarmUp() {
  // LDA A,<$0200> / ADD A,$01 / STA A,<$0200> / LDA B,<SK+0> / ADD AB,CD /
  // CMP B,$10 / DBNZ C,$0100 / BRA $0100, from $0100.
  static constexpr std::uint8_t kLoop[] = {0x00, 0x20, 0x02, 0x00, 0x03, 0x00, 0x01, 0x01, 0x20, 0x02, 0x00, 0x00,
                                           0x61, 0x00, 0x63, 0x02, 0x1C, 0x01, 0x10, 0xC6, 0x42, 0xEA, 0x80, 0xE8};
  MemoryCollection scratch;
  for (std::size_t i = 0; i < sizeof kLoop; ++i)
    scratch.WriteMemory(kLoop[i], static_cast<std::uint16_t>(0x0100 + i), 1, true);
  scratch.SetRegister(0x0100, korvel::RegPS);
  scratch.SetRegister(0x0300, korvel::RegSK);
  const std::atomic<bool> never{false};
  const std::vector<korvel::Breakpoint> none;
  const std::vector<korvel::Breakpoint> unreached{korvel::Breakpoint(korvel::Operand(0x4000))};
  for (int slice = 0; slice < 400; ++slice)
    korvel::RunMachine(scratch, slice % 2 ? unreached : none, nullptr, never, 5000);
}

}  // namespace

EMSCRIPTEN_BINDINGS(korvel_core) {
  emscripten::class_<WebMachine>("WebMachine")
      .constructor<>()
      .function("assemble", &WebMachine::Assemble)
      .function("step", &WebMachine::Step)
      .function("run", &WebMachine::Run)
      .function("setBreakpoint", &WebMachine::SetBreakpoint)
      .function("clearBreakpoints", &WebMachine::ClearBreakpoints)
      .function("getRegister", &WebMachine::GetRegister)
      .function("setRegister", &WebMachine::SetRegister)
      .function("readByte", &WebMachine::ReadByte)
      .function("writeByte", &WebMachine::WriteByte)
      .function("readBytes", &WebMachine::ReadBytes)
      .function("setSwitches", &WebMachine::SetSwitches)
      .function("leds", &WebMachine::Leds)
      .function("stackView", &WebMachine::StackView)
      .function("setStackView", &WebMachine::SetStackView);
  emscripten::function("decodeFile", &DecodeFile);
  emscripten::function("warmUp", &WarmUp);
  emscripten::function("encodeFile", &EncodeFile);
}
