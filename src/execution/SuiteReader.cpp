#include "execution/SuiteReader.h"

#include <toml++/toml.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <optional>
#include <string>

namespace korvel {

namespace {

// A mistake in the suite, at the node or key it concerns.
struct SuiteMistake {
  SuiteError error;
};

[[noreturn]] void Fail(const toml::source_region& where, std::string message) {
  SuiteError error;
  error.line = where.begin.line > 0 ? static_cast<int>(where.begin.line) : 1;
  error.column = where.begin.column > 0 ? static_cast<int>(where.begin.column) : 1;
  error.message = std::move(message);
  throw SuiteMistake{std::move(error)};
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::optional<std::uint32_t> ParseHex(std::string_view text, std::size_t maxDigits) {
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (!std::isxdigit(u)) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(std::isdigit(u) ? c - '0' : std::toupper(u) - 'A' + 10);
  }
  return value;
}

const std::string& StringOf(const toml::node& node, std::string_view key, std::string_view what) {
  const auto* text = node.as_string();
  if (!text) Fail(node.source(), Quoted(key) + " must be a string: " + std::string(what));
  return text->get();
}

std::uint32_t HexOf(const toml::node& node, std::string_view key, std::size_t digits) {
  const char* what = digits == 2 ? "1 or 2 hexadecimal digits" : "1 to 4 hexadecimal digits";
  const auto value = ParseHex(StringOf(node, key, what), digits);
  if (!value) Fail(node.source(), Quoted(key) + " must be " + what + ", not " + Quoted(node.as_string()->get()));
  return *value;
}

std::uint64_t CountOf(const toml::node& node, std::string_view key, std::int64_t minimum) {
  const auto* number = node.as_integer();
  const std::string what = "a whole number of at least " + std::to_string(minimum);
  if (!number) Fail(node.source(), Quoted(key) + " must be " + what);
  if (number->get() < minimum) Fail(node.source(), Quoted(key) + " must be " + what + ", not " +
                                                      std::to_string(number->get()));
  return static_cast<std::uint64_t>(number->get());
}

const toml::table& TableOf(const toml::node& node, std::string_view key) {
  const auto* table = node.as_table();
  if (!table) Fail(node.source(), Quoted(key) + " must be a table");
  return *table;
}

const toml::array& ArrayOf(const toml::node& node, std::string_view key, const char* what) {
  const auto* array = node.as_array();
  if (!array) Fail(node.source(), Quoted(key) + " must be an array of " + what);
  return *array;
}

[[noreturn]] void UnknownKey(const toml::key& key, std::string_view where) {
  Fail(key.source(), "unknown key " + Quoted(key.str()) + " in " + std::string(where));
}

std::optional<StopReason> StopOf(std::string_view word) {
  for (const StopReason reason : {StopReason::Int, StopReason::Breakpoint, StopReason::Target,
                                  StopReason::Error, StopReason::Limit}) {
    if (word == StopReasonName(reason)) return reason;
  }
  return std::nullopt;
}

// "E=1 S=0": letters of K T S N Y E, each given once, with 0 or 1.
std::vector<FlagExpectation> FlagsOf(const toml::node& node) {
  const std::string& text = StringOf(node, "flags", "letters with values such as \"E=1 S=0\"");
  std::array<std::optional<bool>, 6> byBit{};
  std::size_t i = 0;
  bool any = false;
  const auto bad = [&](const std::string& why) {
    Fail(node.source(), "'flags' " + why + " (write it as \"E=1 S=0\" with letters K T S N Y E)");
  };
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == ',' || text[i] == '\t') {
      ++i;
      continue;
    }
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
    static constexpr std::string_view kLetters = "EYNSTK";  // index = DK bit
    const auto bit = kLetters.find(letter);
    if (bit == std::string_view::npos) bad("has an unknown flag " + Quoted(std::string(1, text[i])));
    if (i + 2 >= text.size() || text[i + 1] != '=' || (text[i + 2] != '0' && text[i + 2] != '1'))
      bad("needs =0 or =1 after " + std::string(1, letter));
    if (byBit[bit]) bad("names " + std::string(1, letter) + " twice");
    byBit[bit] = text[i + 2] == '1';
    any = true;
    i += 3;
    if (i < text.size() && text[i] != ' ' && text[i] != ',' && text[i] != '\t') bad("has something unexpected");
  }
  if (!any) bad("is empty");
  std::vector<FlagExpectation> flags;
  for (int bit = 5; bit >= 0; --bit)
    if (byBit[static_cast<std::size_t>(bit)]) flags.push_back({bit, *byBit[static_cast<std::size_t>(bit)]});
  return flags;
}

std::vector<std::uint8_t> BytesOf(const toml::node& node, std::string_view key) {
  const std::string& text = StringOf(node, key, "hexadecimal bytes such as \"01 02 03\"");
  std::vector<std::uint8_t> bytes;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
    const std::string_view word(text.data() + i, end - i);
    const auto byte = ParseHex(word, 2);
    if (!byte) Fail(node.source(), Quoted(key) + " holds " + Quoted(word) + ", which is not a byte of 1 or 2 hexadecimal digits");
    bytes.push_back(static_cast<std::uint8_t>(*byte));
    i = end;
  }
  if (bytes.empty() || bytes.size() > 65536)
    Fail(node.source(), Quoted(key) + " must hold 1 to 65536 bytes such as \"01 02 03\"");
  return bytes;
}

CaseExpectations ExpectationsOf(const toml::table& table) {
  CaseExpectations expect;
  struct RegisterKey {
    std::string_view key;
    RegisterId id;
    std::size_t digits;
  };
  static constexpr RegisterKey kRegisters[] = {{"A", RegA, 2},   {"B", RegB, 2},   {"C", RegC, 2},
                                               {"D", RegD, 2},   {"SK", RegSK, 4}, {"YG", RegYG, 4},
                                               {"PS", RegPS, 4}, {"DK", RegDK, 2}};
  std::vector<RegisterExpectation> registers(std::size(kRegisters));
  std::vector<bool> given(std::size(kRegisters), false);
  for (auto&& [key, node] : table) {
    const std::string_view name = key.str();
    const auto reg = std::find_if(std::begin(kRegisters), std::end(kRegisters),
                                  [&](const RegisterKey& r) { return r.key == name; });
    if (reg != std::end(kRegisters)) {
      const auto index = static_cast<std::size_t>(reg - std::begin(kRegisters));
      registers[index] = {reg->id, static_cast<std::uint16_t>(HexOf(node, name, reg->digits))};
      given[index] = true;
    } else if (name == "stop") {
      const std::string& word = StringOf(node, name, "int, breakpoint, target, error or limit");
      expect.stop = StopOf(word);
      if (!expect.stop)
        Fail(node.source(), "'stop' must be int, breakpoint, target, error or limit, not " + Quoted(word));
    } else if (name == "flags") {
      expect.flags = FlagsOf(node);
    } else if (name == "leds") {
      const std::string& bits = StringOf(node, name, "8 binary digits, LED 0 first");
      if (bits.size() != 8 || bits.find_first_not_of("01") != std::string::npos)
        Fail(node.source(), "'leds' must be 8 binary digits, LED 0 first, not " + Quoted(bits));
      std::uint8_t value = 0;
      for (const char bit : bits) value = static_cast<std::uint8_t>(value << 1 | (bit == '1'));
      expect.leds = value;
    } else if (name == "memory") {
      for (auto&& [addressKey, bytes] : TableOf(node, name)) {
        const auto address = ParseHex(addressKey.str(), 4);
        if (!address)
          Fail(addressKey.source(), "a 'memory' address must be 1 to 4 hexadecimal digits, not " +
                                        Quoted(addressKey.str()));
        expect.memory.push_back({static_cast<std::uint16_t>(*address), BytesOf(bytes, addressKey.str())});
      }
      std::sort(expect.memory.begin(), expect.memory.end(),
                [](const MemoryExpectation& a, const MemoryExpectation& b) { return a.address < b.address; });
    } else if (name == "port_b") {
      const toml::array& values = ArrayOf(node, name, "bytes such as [\"00\", \"FF\"]");
      if (values.empty()) Fail(node.source(), "'port_b' needs at least one value (the LEDs at the start)");
      std::vector<std::uint8_t> bytes;
      for (const toml::node& value : values) bytes.push_back(static_cast<std::uint8_t>(HexOf(value, "port_b", 2)));
      expect.portB = std::move(bytes);
    } else if (name == "max_steps_used") {
      expect.maxStepsUsed = CountOf(node, name, 1);
    } else {
      UnknownKey(key, "[case.expect]");
    }
  }
  for (std::size_t i = 0; i < registers.size(); ++i)
    if (given[i]) expect.registers.push_back(registers[i]);
  return expect;
}

SwitchEvent EventOf(const toml::node& node) {
  const toml::table& table = TableOf(node, "case.events");
  SwitchEvent event;
  bool hasSwitches = false;
  const toml::node* hitsNode = nullptr;
  for (auto&& [key, value] : table) {
    const std::string_view name = key.str();
    if (name == "at_step") {
      event.atStep = CountOf(value, name, 0);
    } else if (name == "at_ps") {
      event.atPs = static_cast<std::uint16_t>(HexOf(value, name, 4));
    } else if (name == "hits") {
      event.hits = static_cast<std::uint32_t>(
          std::min<std::uint64_t>(CountOf(value, name, 1), std::numeric_limits<std::uint32_t>::max()));
      hitsNode = &value;
    } else if (name == "switches") {
      event.switches = static_cast<std::uint8_t>(HexOf(value, name, 2));
      hasSwitches = true;
    } else {
      UnknownKey(key, "[[case.events]]");
    }
  }
  if (event.atStep.has_value() == event.atPs.has_value())
    Fail(table.source(), "an event needs either 'at_step' or 'at_ps' (one of them)");
  if (hitsNode && !event.atPs) Fail(hitsNode->source(), "'hits' belongs to an event with 'at_ps'");
  if (!hasSwitches) Fail(table.source(), "an event needs 'switches' (the new pins)");
  return event;
}

bool BoolOf(const toml::node& node, std::string_view key) {
  const auto* value = node.as_boolean();
  if (!value) Fail(node.source(), Quoted(key) + " must be true or false");
  return value->get();
}

constexpr std::int64_t kMaxRuns = 1000;

std::uint32_t RunsOf(const toml::node& node) {
  const std::uint64_t runs = CountOf(node, "runs", 1);
  if (runs > kMaxRuns) Fail(node.source(), "'runs' must be at most " + std::to_string(kMaxRuns));
  return static_cast<std::uint32_t>(runs);
}

TestCase CaseOf(const toml::node& node, std::size_t index, const TestCase& defaults) {
  const toml::table& table = TableOf(node, "case");
  TestCase testCase = defaults;
  testCase.name = "case " + std::to_string(index + 1);
  for (auto&& [key, value] : table) {
    const std::string_view name = key.str();
    if (name == "name") {
      testCase.name = StringOf(value, name, "the case's name");
    } else if (name == "switches") {
      testCase.switches = static_cast<std::uint8_t>(HexOf(value, name, 2));
    } else if (name == "points") {
      testCase.points = static_cast<std::uint32_t>(
          std::min<std::uint64_t>(CountOf(value, name, 0), std::numeric_limits<std::uint32_t>::max()));
    } else if (name == "hidden") {
      const auto* hidden = value.as_boolean();
      if (!hidden) Fail(value.source(), "'hidden' must be true or false");
      testCase.hidden = hidden->get();
    } else if (name == "randomize") {
      testCase.randomize = BoolOf(value, name);
    } else if (name == "runs") {
      testCase.runs = RunsOf(value);
    } else if (name == "max_steps") {
      testCase.maxSteps = CountOf(value, name, 1);
    } else if (name == "until") {
      testCase.until = static_cast<std::uint16_t>(HexOf(value, name, 4));
    } else if (name == "breaks") {
      for (const toml::node& address : ArrayOf(value, name, "addresses such as [\"0010\"]")) {
        const auto word = static_cast<std::uint16_t>(HexOf(address, "breaks", 4));
        if (std::find(testCase.breaks.begin(), testCase.breaks.end(), word) == testCase.breaks.end())
          testCase.breaks.push_back(word);
      }
    } else if (name == "events") {
      for (const toml::node& event : ArrayOf(value, name, "tables ([[case.events]])"))
        testCase.events.push_back(EventOf(event));
    } else if (name == "expect") {
      testCase.expect = ExpectationsOf(TableOf(value, name));
    } else {
      UnknownKey(key, "[[case]]");
    }
  }
  return testCase;
}

// The first character outside the ASCII range that stands outside a string
// and a comment, where TOML allows none. The TOML library is never handed
// such text: on a bare key with such a letter (naşme = "x") some versions
// reach code they assume unreachable.
std::optional<SuiteError> NonAsciiOutsideStrings(std::string_view text) {
  enum class State { Plain, Comment, Basic, Literal, MultiBasic, MultiLiteral };
  State state = State::Plain;
  int line = 1;
  int column = 1;  // in characters
  std::size_t i = 0;
  const auto advance = [&](std::size_t count) {
    for (; count > 0 && i < text.size(); --count, ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      if (c == '\n') {
        ++line;
        column = 1;
      } else if ((c & 0xC0) != 0x80) {
        ++column;
      }
    }
  };
  const auto at = [&](std::string_view what) { return text.substr(i, what.size()) == what; };
  if (at("\xEF\xBB\xBF")) i = 3;  // a byte-order mark
  while (i < text.size()) {
    const char c = text[i];
    switch (state) {
      case State::Plain:
        if (static_cast<unsigned char>(c) >= 0x80) {
          std::size_t length = 1;
          while (length < 4 && i + length < text.size() &&
                 (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
            ++length;
          return SuiteError{line, column,
                            "'" + std::string(text.substr(i, length)) +
                                "' may stand only inside a string or a comment; quote a key that holds it, "
                                "as in \"ad\xC4\xB1\" = \"x\""};
        }
        if (c == '#') {
          state = State::Comment;
        } else if (at("\"\"\"")) {
          state = State::MultiBasic;
          advance(2);
        } else if (at("'''")) {
          state = State::MultiLiteral;
          advance(2);
        } else if (c == '"') {
          state = State::Basic;
        } else if (c == '\'') {
          state = State::Literal;
        }
        advance(1);
        break;
      case State::Comment:
        if (c == '\n') state = State::Plain;
        advance(1);
        break;
      case State::Basic:
      case State::Literal:
        // A one-line string ends at its quote, or (unclosed) at the line's end.
        if (c == '\n' || c == (state == State::Basic ? '"' : '\'')) {
          state = State::Plain;
        } else if (c == '\\' && state == State::Basic && i + 1 < text.size() && text[i + 1] != '\n') {
          advance(1);  // the escaped character
        }
        advance(1);
        break;
      case State::MultiBasic:
      case State::MultiLiteral: {
        const char quote = state == State::MultiBasic ? '"' : '\'';
        if (c == '\\' && state == State::MultiBasic) {
          advance(2);
        } else if (at(std::string(3, quote))) {
          // Up to two more quotes belong to the string: """a""""" is a"".
          advance(3);
          for (int extra = 0; extra < 2 && i < text.size() && text[i] == quote; ++extra) advance(1);
          state = State::Plain;
        } else {
          advance(1);
        }
        break;
      }
    }
  }
  return std::nullopt;
}

}  // namespace

SuiteReader::Result SuiteReader::Read(std::string_view text, const std::string& defaultName) {
  Result result;
  TestSuite& suite = result.suite;
  suite.name = defaultName;
  if (std::optional<SuiteError> error = NonAsciiOutsideStrings(text)) {
    result.error = std::move(error);
    return result;
  }
  try {
    const toml::table root = toml::parse(text);
    // max_steps first: every case takes it over unless it sets its own.
    if (const toml::node* steps = root.get("max_steps")) suite.maxSteps = CountOf(*steps, "max_steps", 1);
    // So are randomize and runs.
    TestCase defaults;
    defaults.maxSteps = suite.maxSteps;
    if (const toml::node* randomize = root.get("randomize")) defaults.randomize = BoolOf(*randomize, "randomize");
    if (const toml::node* runs = root.get("runs")) defaults.runs = RunsOf(*runs);
    const toml::node* cases = nullptr;
    for (auto&& [key, node] : root) {
      const std::string_view name = key.str();
      if (name == "name") {
        suite.name = StringOf(node, name, "the suite's name");
      } else if (name == "case") {
        cases = &node;
      } else if (name != "max_steps" && name != "randomize" && name != "runs") {
        UnknownKey(key, "the suite");
      }
    }
    if (!cases) Fail(toml::source_region{}, "the suite has no cases (add a [[case]] table)");
    const toml::array& list = ArrayOf(*cases, "case", "tables ([[case]])");
    if (list.empty()) Fail(cases->source(), "the suite has no cases (add a [[case]] table)");
    for (std::size_t i = 0; i < list.size(); ++i) suite.cases.push_back(CaseOf(list[i], i, defaults));
  } catch (const toml::parse_error& error) {
    const toml::source_position where = error.source().begin;
    result.error = SuiteError{where.line > 0 ? static_cast<int>(where.line) : 1,
                              where.column > 0 ? static_cast<int>(where.column) : 1,
                              std::string(error.description())};
  } catch (const SuiteMistake& mistake) {
    result.error = mistake.error;
  }
  if (result.error) result.suite = TestSuite{};
  return result;
}

}  // namespace korvel
