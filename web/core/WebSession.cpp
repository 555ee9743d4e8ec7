// The page's session: an embind wrapper of the same Session the desktop
// windows use. It lives in the page's Web Worker, which drives runs in
// slices so that Stop and the switches are seen between two slices.
//
// Text crosses the boundary as UTF-8 (JavaScript strings); inside, as on the
// desktop, the assembler sees Windows-1254 lines. Enumerations, the register
// and flag tables and the machine's addresses are exported from here, so the
// page copies no number from C++.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "assembler/SourceText.h"
#include "isa/MemoryMap.h"
#include "session/Session.h"

namespace {

using emscripten::val;
using korvel::RegisterId;
using korvel::Session;
using korvel::SessionStop;

// A copy of items as a JavaScript typed array.
template <typename T>
val CopyToJs(const char* arrayType, const std::vector<T>& items) {
  return val::global(arrayType).new_(emscripten::typed_memory_view(items.size(), items.data()));
}

std::vector<std::string> EditorLines(const std::string& utf8) {
  std::vector<std::string> lines = korvel::SplitLines(utf8);
  for (std::string& line : lines) line = korvel::Utf8ToCp1254(line);
  return lines;
}

// A stop as the page reads it: the enumerations as embind's enum values,
// the changes as arrays of { what, before, after }.
val ToJs(const SessionStop& stop) {
  val out = val::object();
  out.set("command", stop.command);
  out.set("reason", stop.reason);
  out.set("refusal", stop.refusal);
  out.set("steps", static_cast<double>(stop.steps));
  out.set("ps", stop.ps);
  out.set("line", stop.line);
  out.set("leds", stop.leds);
  out.set("error", stop.error);
  out.set("historyRestarted", stop.historyRestarted);
  val registers = val::array();
  for (const korvel::RegisterChange& change : stop.registers) {
    val item = val::object();
    item.set("id", change.id);
    item.set("before", change.before);
    item.set("after", change.after);
    registers.call<void>("push", item);
  }
  out.set("registers", registers);
  val flags = val::array();
  for (const korvel::FlagChange& change : stop.flags) {
    val item = val::object();
    item.set("flag", change.flag);
    item.set("before", change.before);
    item.set("after", change.after);
    flags.call<void>("push", item);
  }
  out.set("flags", flags);
  // Bytes as three parallel typed arrays: a run may change thousands.
  std::vector<std::uint16_t> addresses;
  std::vector<std::uint8_t> before;
  std::vector<std::uint8_t> after;
  for (const korvel::ByteChange& change : stop.bytes) {
    addresses.push_back(change.address);
    before.push_back(change.before);
    after.push_back(change.after);
  }
  val bytes = val::object();
  bytes.set("address", CopyToJs("Uint16Array", addresses));
  bytes.set("before", CopyToJs("Uint8Array", before));
  bytes.set("after", CopyToJs("Uint8Array", after));
  out.set("bytes", bytes);
  return out;
}

class WebSession {
 public:
  // { errors: [{ line, message }], and on success listing: [lines],
  // map: Int32Array of (address, line) pairs, labels: [{ name, value, line }] }.
  val Assemble(const std::string& utf8) {
    const std::vector<korvel::ParserError> errors = session_.Assemble(EditorLines(utf8));
    val result = val::object();
    val errorList = val::array();
    for (const korvel::ParserError& error : errors) {
      val item = val::object();
      item.set("line", error.line);
      item.set("message", korvel::Cp1254ToUtf8(error.message));
      errorList.call<void>("push", item);
    }
    result.set("errors", errorList);
    if (!errors.empty()) return result;

    val listing = val::array();
    for (const std::string& line : session_.Listing()) listing.call<void>("push", korvel::Cp1254ToUtf8(line));
    result.set("listing", listing);
    std::vector<std::int32_t> pairs;
    pairs.reserve(session_.LineAddresses().size() * 2);
    for (const auto& [line, address] : session_.LineAddresses()) {
      pairs.push_back(address);
      pairs.push_back(line);
    }
    result.set("map", CopyToJs("Int32Array", pairs));
    val labels = val::array();
    for (const korvel::ProgramLabel& label : session_.Labels()) {
      val item = val::object();
      item.set("name", korvel::Cp1254ToUtf8(label.name));
      item.set("value", label.value);
      item.set("line", label.line);
      labels.call<void>("push", item);
    }
    result.set("labels", labels);
    result.set("start", session_.StartAddress());
    return result;
  }

  val Step() { return ToJs(session_.Step()); }
  val StepBack(double count) { return ToJs(session_.StepBack(static_cast<std::uint64_t>(count))); }
  val FirstState() { return ToJs(session_.FirstState()); }
  val RestartProgram() { return ToJs(session_.RestartProgram()); }
  val WriteByte(int address, int value) {
    return ToJs(session_.WriteByte(static_cast<std::uint16_t>(address), static_cast<std::uint8_t>(value)));
  }
  val WriteRegister(RegisterId id, int value) { return ToJs(session_.WriteRegister(id, static_cast<std::uint16_t>(value))); }
  val WriteFlag(korvel::FlagBit flag, bool on) { return ToJs(session_.WriteFlag(flag, on)); }
  val SetSwitches(int pins) { return ToJs(session_.SetSwitches(static_cast<std::uint8_t>(pins))); }

  bool ToggleBreakpoint(int line) { return session_.ToggleBreakpoint(line); }
  val BreakpointLines() {
    val lines = val::array();
    for (const int line : session_.BreakpointLines()) lines.call<void>("push", line);
    return lines;
  }
  void SetBreakpointAt(int address, bool on) { session_.SetBreakpointAt(static_cast<std::uint16_t>(address), on); }

  // kind: 0 full speed, 1 live view, 2 animated at perSecond.
  void SetRunSpeed(korvel::RunSpeed::Kind kind, int perSecond) {
    switch (kind) {
      case korvel::RunSpeed::Kind::FullSpeed: session_.SetRunSpeed(korvel::RunSpeed::FullSpeed()); break;
      case korvel::RunSpeed::Kind::LiveView: session_.SetRunSpeed(korvel::RunSpeed::LiveView()); break;
      case korvel::RunSpeed::Kind::Animated: session_.SetRunSpeed(korvel::RunSpeed::Animated(perSecond)); break;
    }
  }
  // How a run at the session's speed is driven: { steps per slice (0: as
  // many as fit the worker's time slice), milliseconds per animated
  // instruction, milliseconds between live views (0: none) }.
  val RunPlan() const {
    const korvel::RunSpeed speed = session_.Speed();
    val plan = val::object();
    plan.set("stepsPerSlice", speed.IsAnimated() ? 1 : 0);
    plan.set("slotMs", static_cast<double>(speed.SlotLength().count()) / 1e6);
    plan.set("viewMs", static_cast<double>(speed.ViewInterval().count()));
    return plan;
  }

  bool StartRun(korvel::SessionCommand command, int line) { return session_.StartRun(command, line); }
  // { finished, stop }.
  val ContinueRun(double maxSteps) {
    const korvel::RunSlice slice = session_.ContinueRun(static_cast<std::uint64_t>(maxSteps), neverStop_);
    val out = val::object();
    out.set("finished", slice.finished);
    out.set("stop", ToJs(slice.stop));
    return out;
  }
  val AbandonRun() { return ToJs(session_.AbandonRun()); }
  bool Running() const { return session_.Running(); }

  int ReadRegister(RegisterId id) { return session_.Machine().GetRegister(id); }
  int ReadByte(int address) { return session_.Machine().ReadByte(static_cast<std::uint16_t>(address)); }
  // count bytes from address on, wrapping at $FFFF.
  val ReadBytes(int address, int count) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max(0, count)));
    for (std::size_t i = 0; i < bytes.size(); ++i)
      bytes[i] = session_.Machine().ReadByte(static_cast<std::uint16_t>(address + static_cast<int>(i)));
    return CopyToJs("Uint8Array", bytes);
  }
  int Leds() { return session_.Leds(); }
  int Switches() const { return session_.Switches(); }
  double HistoryDepth() const { return static_cast<double>(session_.HistoryDepth()); }
  int StartAddress() const { return session_.StartAddress(); }

 private:
  Session session_;
  const std::atomic<bool> neverStop_{false};  // the worker stops between slices
};

// The registers and flags in the order every front end shows them.
val ShownRegisters() {
  val list = val::array();
  for (const korvel::ShownRegister& shown : korvel::kShownRegisters) {
    val item = val::object();
    item.set("id", shown.id);
    item.set("name", std::string(shown.name));
    item.set("digits", shown.digits);
    list.call<void>("push", item);
  }
  return list;
}

// The memory map's ranges: { ram, pia, rom, vectorRam: { first, last } }.
val MemoryMap() {
  const auto range = [](korvel::isa::AddressRange r) {
    val item = val::object();
    item.set("first", r.first);
    item.set("last", r.last);
    return item;
  };
  val map = val::object();
  map.set("ram", range(korvel::isa::kRam));
  map.set("pia", range(korvel::isa::kPia));
  map.set("rom", range(korvel::isa::kRom));
  map.set("vectorRam", range(korvel::isa::kVectorRam));
  return map;
}

val ShownFlags() {
  val list = val::array();
  for (const korvel::ShownFlag& shown : korvel::kShownFlags) {
    val item = val::object();
    item.set("bit", shown.bit);
    item.set("name", std::string(shown.name));
    item.set("mask", korvel::FlagMask(shown.bit));
    list.call<void>("push", item);
  }
  return list;
}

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
  const std::string bytes = korvel::EncodeSource(utf8, static_cast<korvel::SourceEncoding>(encoding), &lossless);
  val result = val::object();
  result.set("bytes", CopyToJs("Uint8Array", std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
  result.set("lossless", lossless);
  return result;
}

// Runs a small loop on a session of its own, in many short slices with and
// without a breakpoint. The browser's engine first runs WebAssembly with
// quickly made code and compiles a function with its optimising compiler
// only once it has found it hot, in the background, for later calls: the
// worker calls this when it starts, so the user's first run is already fast.
void WarmUp() {
  Session scratch(Session::Options{.recordHistory = false, .trackChanges = false});
  scratch.Assemble({" ORG $0100", "START LDA A,<$0200>", " ADD A,$01", " STA A,<$0200>", " LDA B,<SK+0>",
                    " ADD AB,CD", " CMP B,$10", " DBNZ C,START", " BRA START", " END"});
  scratch.WriteRegister(korvel::RegSK, 0x0300);
  const std::atomic<bool> never{false};
  for (int slice = 0; slice < 400; ++slice) {
    scratch.SetBreakpointAt(0x4000, slice % 2 != 0);
    scratch.StartRun(korvel::SessionCommand::Run);
    scratch.ContinueRun(5000, never);
    scratch.AbandonRun();
  }
}

}  // namespace

EMSCRIPTEN_BINDINGS(korvel_core) {
  using emscripten::enum_;
  enum_<korvel::StopReason>("StopReason")
      .value("Int", korvel::StopReason::Int)
      .value("Target", korvel::StopReason::Target)
      .value("Breakpoint", korvel::StopReason::Breakpoint)
      .value("Error", korvel::StopReason::Error)
      .value("Stopped", korvel::StopReason::Stopped)
      .value("Limit", korvel::StopReason::Limit)
      .value("Done", korvel::StopReason::Done);
  enum_<korvel::SessionCommand>("SessionCommand")
      .value("Assemble", korvel::SessionCommand::Assemble)
      .value("Step", korvel::SessionCommand::Step)
      .value("StepBack", korvel::SessionCommand::StepBack)
      .value("StepOver", korvel::SessionCommand::StepOver)
      .value("StepOut", korvel::SessionCommand::StepOut)
      .value("Run", korvel::SessionCommand::Run)
      .value("RunToLine", korvel::SessionCommand::RunToLine)
      .value("FirstState", korvel::SessionCommand::FirstState)
      .value("RestartProgram", korvel::SessionCommand::RestartProgram)
      .value("Edit", korvel::SessionCommand::Edit)
      .value("Switches", korvel::SessionCommand::Switches);
  enum_<korvel::Refusal>("Refusal")
      .value("None", korvel::Refusal::None)
      .value("Running", korvel::Refusal::Running)
      .value("NoProgram", korvel::Refusal::NoProgram)
      .value("NothingToUndo", korvel::Refusal::NothingToUndo)
      .value("NotAnAddress", korvel::Refusal::NotAnAddress);
  enum_<korvel::RegisterId>("RegisterId")
      .value("A", korvel::RegA)
      .value("B", korvel::RegB)
      .value("AB", korvel::RegAB)
      .value("C", korvel::RegC)
      .value("D", korvel::RegD)
      .value("CD", korvel::RegCD)
      .value("DK", korvel::RegDK)
      .value("SK", korvel::RegSK)
      .value("YG", korvel::RegYG)
      .value("PS", korvel::RegPS);
  enum_<korvel::FlagBit>("FlagBit")
      .value("E", korvel::FlagE)
      .value("Y", korvel::FlagY)
      .value("N", korvel::FlagN)
      .value("S", korvel::FlagS)
      .value("T", korvel::FlagT)
      .value("K", korvel::FlagK);
  enum_<korvel::RunSpeed::Kind>("RunSpeedKind")
      .value("FullSpeed", korvel::RunSpeed::Kind::FullSpeed)
      .value("LiveView", korvel::RunSpeed::Kind::LiveView)
      .value("Animated", korvel::RunSpeed::Kind::Animated);

  emscripten::constant("kPortAData", korvel::isa::kPortAData);
  emscripten::constant("kPortADirection", korvel::isa::kPortADirection);
  emscripten::constant("kPortBData", korvel::isa::kPortBData);
  emscripten::constant("kPortBDirection", korvel::isa::kPortBDirection);
  emscripten::constant("kIntVectorAddress", korvel::isa::kIntVectorAddress);
  emscripten::constant("kInitialStackPointer", korvel::isa::kInitialStackPointer);
  emscripten::constant("kSlowestAnimated", korvel::RunSpeed::kSlowestAnimated);
  emscripten::constant("kFastestAnimated", korvel::RunSpeed::kFastestAnimated);

  emscripten::class_<WebSession>("WebSession")
      .constructor<>()
      .function("assemble", &WebSession::Assemble)
      .function("step", &WebSession::Step)
      .function("stepBack", &WebSession::StepBack)
      .function("firstState", &WebSession::FirstState)
      .function("restartProgram", &WebSession::RestartProgram)
      .function("writeByte", &WebSession::WriteByte)
      .function("writeRegister", &WebSession::WriteRegister)
      .function("writeFlag", &WebSession::WriteFlag)
      .function("setSwitches", &WebSession::SetSwitches)
      .function("toggleBreakpoint", &WebSession::ToggleBreakpoint)
      .function("breakpointLines", &WebSession::BreakpointLines)
      .function("setBreakpointAt", &WebSession::SetBreakpointAt)
      .function("setRunSpeed", &WebSession::SetRunSpeed)
      .function("runPlan", &WebSession::RunPlan)
      .function("startRun", &WebSession::StartRun)
      .function("continueRun", &WebSession::ContinueRun)
      .function("abandonRun", &WebSession::AbandonRun)
      .function("running", &WebSession::Running)
      .function("readRegister", &WebSession::ReadRegister)
      .function("readByte", &WebSession::ReadByte)
      .function("readBytes", &WebSession::ReadBytes)
      .function("leds", &WebSession::Leds)
      .function("switches", &WebSession::Switches)
      .function("historyDepth", &WebSession::HistoryDepth)
      .function("startAddress", &WebSession::StartAddress);
  emscripten::function("shownRegisters", &ShownRegisters);
  emscripten::function("shownFlags", &ShownFlags);
  emscripten::function("memoryMap", &MemoryMap);
  emscripten::function("decodeFile", &DecodeFile);
  emscripten::function("encodeFile", &EncodeFile);
  emscripten::function("warmUp", &WarmUp);
}
