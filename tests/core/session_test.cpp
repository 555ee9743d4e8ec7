// The session's commands, from the table in tests/session/cases.json: each
// case assembles a program, gives some commands, then one more whose stop
// value must match. The page's wrapper runs the same table under Node
// (web/tests/session.test.mjs), so both front ends' core agrees.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "session/Session.h"

namespace korvel {
namespace {

using nlohmann::json;

json ReadJson(const std::string& name) {
  std::ifstream in(std::string(KORVEL_TEST_DATA) + "/session/" + name);
  return json::parse(in);
}

std::string Hex(unsigned value, int digits) {
  char text[8];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

unsigned ParseHex(const json& text) { return static_cast<unsigned>(std::stoul(text.get<std::string>(), nullptr, 16)); }

const ShownRegister& Shown(RegisterId id) {
  for (const ShownRegister& shown : kShownRegisters)
    if (shown.id == id) return shown;
  throw std::out_of_range("register not shown");
}

RegisterId RegisterNamed(const std::string& name) {
  for (const ShownRegister& shown : kShownRegisters)
    if (name == shown.name) return shown.id;
  throw std::out_of_range("no register " + name);
}

const char* NameOf(FlagBit flag) {
  for (const ShownFlag& shown : kShownFlags)
    if (shown.bit == flag) return shown.name;
  return "?";
}

FlagBit FlagNamed(const std::string& name) {
  for (const ShownFlag& shown : kShownFlags)
    if (name == shown.name) return shown.bit;
  throw std::out_of_range("no flag " + name);
}

const char* RefusalName(Refusal refusal) {
  switch (refusal) {
    case Refusal::None: return "none";
    case Refusal::Running: return "running";
    case Refusal::NoProgram: return "noProgram";
    case Refusal::NothingToUndo: return "nothingToUndo";
    case Refusal::NotAnAddress: return "notAnAddress";
  }
  return "?";
}

// A stop as the table writes it.
json ToJson(const SessionStop& stop) {
  json registers = json::object();
  for (const RegisterChange& change : stop.registers) {
    const ShownRegister& shown = Shown(change.id);
    registers[shown.name] = {Hex(change.before, shown.digits), Hex(change.after, shown.digits)};
  }
  json flags = json::object();
  for (const FlagChange& change : stop.flags) flags[NameOf(change.flag)] = {change.before ? 1 : 0, change.after ? 1 : 0};
  json bytes = json::object();
  for (const ByteChange& change : stop.bytes) bytes[Hex(change.address, 4)] = {Hex(change.before, 2), Hex(change.after, 2)};
  return {{"reason", StopReasonName(stop.reason)},
          {"refusal", RefusalName(stop.refusal)},
          {"steps", stop.steps},
          {"line", stop.line},
          {"ps", Hex(stop.ps, 4)},
          {"registers", registers},
          {"flags", flags},
          {"bytes", bytes},
          {"leds", Hex(stop.leds, 2)},
          {"historyRestarted", stop.historyRestarted},
          {"error", stop.error}};
}

// Runs a run command to its end in slices of sliceSteps, as the front ends do.
SessionStop FinishRun(Session& session, std::uint64_t sliceSteps) {
  const std::atomic<bool> never{false};
  for (;;) {
    RunSlice slice = session.ContinueRun(sliceSteps, never);
    if (slice.finished) return slice.stop;
  }
}

SessionStop Give(Session& session, const json& command) {
  const std::string what = command.at("do");
  const std::uint64_t slice = command.value("slice", std::uint64_t{1} << 20);
  if (what == "step") return session.Step();
  if (what == "stepBack") return session.StepBack(command.value("count", 1));
  if (what == "firstState") return session.FirstState();
  if (what == "restart") return session.RestartProgram();
  if (what == "writeByte")
    return session.WriteByte(static_cast<std::uint16_t>(ParseHex(command.at("address"))),
                             static_cast<std::uint8_t>(ParseHex(command.at("value"))));
  if (what == "writeRegister")
    return session.WriteRegister(RegisterNamed(command.at("register")),
                                 static_cast<std::uint16_t>(ParseHex(command.at("value"))));
  if (what == "writeFlag") return session.WriteFlag(FlagNamed(command.at("flag")), command.at("on"));
  if (what == "switches") return session.SetSwitches(static_cast<std::uint8_t>(ParseHex(command.at("value"))));
  if (what == "toggleBreakpoint") {
    SessionStop stop;
    stop.refusal = session.ToggleBreakpoint(command.at("line")) ? Refusal::None : Refusal::NotAnAddress;
    return stop;
  }
  if (what == "speed") {
    const int animated = command.value("animated", 0);
    session.SetRunSpeed(animated > 0 ? RunSpeed::Animated(animated) : RunSpeed::FullSpeed());
    return {};
  }
  SessionCommand run = SessionCommand::Run;
  if (what == "runToLine") run = SessionCommand::RunToLine;
  else if (what == "stepOver") run = SessionCommand::StepOver;
  else if (what == "stepOut") run = SessionCommand::StepOut;
  else if (what != "run") ADD_FAILURE() << "unknown command " << what;
  if (!session.StartRun(run, command.value("line", -1))) {
    SessionStop refused;
    refused.refusal = Refusal::Running;
    return refused;
  }
  if (command.contains("slices")) {
    // Only these slices: the run is left going, and the last slice's stop returned.
    SessionStop last;
    const std::atomic<bool> never{false};
    for (int i = 0; i < command.at("slices").get<int>(); ++i) last = session.ContinueRun(slice, never).stop;
    return last;
  }
  return FinishRun(session, slice);
}

class SessionTable : public ::testing::TestWithParam<json> {};

TEST_P(SessionTable, StopMatches) {
  const json& testCase = GetParam();
  const json programs = ReadJson("programs.json");
  std::vector<std::string> lines;
  for (const auto& line : programs.at(testCase.at("program").get<std::string>())) lines.push_back(line);

  Session session;
  const std::vector<ParserError> errors = session.Assemble(lines);
  ASSERT_TRUE(errors.empty()) << errors.front().message;
  for (const json& command : testCase.value("before", json::array())) Give(session, command);
  const json actual = ToJson(Give(session, testCase.at("command")));
  for (const auto& [key, expected] : testCase.at("expect").items())
    EXPECT_EQ(actual.at(key), expected) << key << " of " << actual.dump();
}

std::vector<json> Cases() {
  std::vector<json> cases;
  for (const json& each : ReadJson("cases.json")) cases.push_back(each);
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Commands, SessionTable, ::testing::ValuesIn(Cases()), [](const auto& info) {
  std::string name = info.param.at("name");
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

}  // namespace
}  // namespace korvel
