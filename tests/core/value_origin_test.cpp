// Where each value came from: a table of programs, steps and locations
// with the origin the session must name, checked against a plain replay
// that records the writer of every change; and the base cases (a load, a
// hand edit, the first state, step back) one by one.

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <vector>

#include "session/Session.h"

namespace korvel {
namespace {

// Text rather than the raw enum value, so a failed comparison prints both origins in words. A
// value outside the enum falls through to "?".
std::string KindName(OriginKind kind) {
  switch (kind) {
    case OriginKind::Instruction: return "instruction";
    case OriginKind::Loaded: return "loaded";
    case OriginKind::Typed: return "typed";
    case OriginKind::NeverWritten: return "never";
    case OriginKind::BeforeHistory: return "before history";
  }
  return "?";
}

// The line is added only for Instruction origins. Comparing two descriptions therefore ignores the
// line of the other kinds, and the -1 that Kind puts there never matters.
std::string Describe(const ValueOrigin& origin) {
  return KindName(origin.kind) + (origin.kind == OriginKind::Instruction ? " line " + std::to_string(origin.line) : "");
}

// The writer stays 0 because expectations carry only the line; ExpectOrigin checks the actual
// writer by mapping it back through LineOf.
ValueOrigin Line(int line) { return {OriginKind::Instruction, 0, line}; }
ValueOrigin Kind(OriginKind kind) { return {kind, 0, -1}; }

// Compares kind and line; the writer's address is the line's.
void ExpectOrigin(Session& session, ValueLocation location, const ValueOrigin& expected, const std::string& what) {
  // The ASSERT below guards the dereferences, but it returns only from this helper, so the calling
  // test carries on after a missing origin.
  const std::optional<ValueOrigin> origin = session.OriginOf(location);
  ASSERT_TRUE(origin.has_value()) << what;
  EXPECT_EQ(Describe(*origin), Describe(expected)) << what;
  if (origin->kind == OriginKind::Instruction) {
    EXPECT_EQ(session.LineOf(origin->writer), origin->line) << what;
  }
}

// Lines are 0-based listing lines.
const std::vector<std::string> kCalls = {
    "START LDA A,5",       // 0
    " STA A,<$0200>",      // 1
    " JSR SETB",           // 2
    " LDA C,<TABLE>",      // 3
    " INT",                // 4
    "SETB LDA B,$11",      // 5
    " STA B,<$0201>",      // 6
    " RTS",                // 7
    "TABLE DAT $33,$44",   // 8
    " END",                // 9
};

struct Case {
  const char* name;
  int steps;
  int stepsBack;
  ValueLocation location;
  ValueOrigin expected;
};

TEST(ValueOrigin, TableOfProgramStepsAndLocations) {
  const auto kTable = {
      Case{"A from the first load", 1, 0, ValueLocation::Register(RegA), Line(0)},
      Case{"flag S from the load of 5", 1, 0, ValueLocation::Flag(FlagS), Kind(OriginKind::NeverWritten)},
      Case{"flag N never changed", 5, 0, ValueLocation::Flag(FlagN), Kind(OriginKind::NeverWritten)},
      Case{"a byte stored", 2, 0, ValueLocation::Memory(0x0200), Line(1)},
      Case{"a byte a subroutine stored", 7, 0, ValueLocation::Memory(0x0201), Line(6)},
      Case{"B set in the subroutine", 7, 0, ValueLocation::Register(RegB), Line(5)},
      Case{"the pair AB, last its half B", 7, 0, ValueLocation::Register(RegAB), Line(5)},
      Case{"C from a DAT byte", 7, 0, ValueLocation::Register(RegC), Line(3)},
      Case{"the return address JSR pushed", 3, 0, ValueLocation::Memory(0x7FFF), Line(2)},
      Case{"YG moved back by RTS", 6, 0, ValueLocation::Register(RegYG), Line(7)},
      Case{"YG as loaded", 0, 0, ValueLocation::Register(RegYG), Kind(OriginKind::Loaded)},
      Case{"an instruction's byte", 7, 0, ValueLocation::Memory(0x0000), Kind(OriginKind::Loaded)},
      Case{"a byte nothing wrote", 7, 0, ValueLocation::Memory(0x0300), Kind(OriginKind::NeverWritten)},
      Case{"the vector nothing wrote", 7, 0, ValueLocation::Memory(0xFFFA), Kind(OriginKind::NeverWritten)},
      Case{"after step back the store is undone", 7, 5, ValueLocation::Memory(0x0201), Kind(OriginKind::NeverWritten)},
      Case{"after step back B is unwritten", 7, 4, ValueLocation::Register(RegB), Kind(OriginKind::NeverWritten)},
      Case{"after step back the earlier store stays", 7, 5, ValueLocation::Memory(0x0200), Line(1)},
      Case{"after step back PS came from the JSR", 7, 4, ValueLocation::Register(RegPS), Line(2)},
  };
  for (const Case& c : kTable) {
    // A new session per case keeps writers recorded for one row from showing up in the next.
    Session session;
    ASSERT_TRUE(session.Assemble(kCalls).empty());
    for (int i = 0; i < c.steps; ++i) session.Step();
    // Rows with stepsBack 0 skip the call altogether, so the state they check comes from forward
    // steps alone.
    if (c.stepsBack > 0) {
      ASSERT_FALSE(session.StepBack(c.stepsBack).Refused()) << c.name;
    }
    ExpectOrigin(session, c.location, c.expected, c.name);
  }
}

TEST(ValueOrigin, DatBytesAreThePrograms) {
  Session session;
  ASSERT_TRUE(session.Assemble(kCalls).empty());
  // The address is looked up by label, so the test does not depend on how many bytes the
  // instructions before TABLE take. Zero can stand for "not found" because the program's first
  // instruction sits there.
  std::uint16_t table = 0;
  for (const ProgramLabel& label : session.Labels())
    if (label.name == "TABLE") table = label.value;
  ASSERT_NE(table, 0);
  ExpectOrigin(session, ValueLocation::Memory(table), Kind(OriginKind::Loaded), "first DAT byte");
  // Adding to a uint16_t gives an int, hence the cast back to an address. TABLE has two bytes, so
  // table + 1 is the last loaded one and table + 2 must already read as NeverWritten.
  ExpectOrigin(session, ValueLocation::Memory(static_cast<std::uint16_t>(table + 1)), Kind(OriginKind::Loaded),
               "second DAT byte");
  ExpectOrigin(session, ValueLocation::Memory(static_cast<std::uint16_t>(table + 2)), Kind(OriginKind::NeverWritten),
               "after the DAT");
}

TEST(ValueOrigin, HandEditIsTypedUntilAnInstructionWritesAgain) {
  Session session;
  ASSERT_TRUE(session.Assemble(kCalls).empty());
  session.Step();
  session.Step();  // $0200 := 5 by line 1
  // Two steps have run, so this edit has history to discard, and the flag confirms that it did.
  // The checks further down depend on that restart having happened.
  ASSERT_TRUE(session.WriteByte(0x0200, 0x99).historyRestarted);
  ASSERT_FALSE(session.WriteRegister(RegD, 0x12).Refused());
  ASSERT_FALSE(session.WriteFlag(FlagE, true).Refused());
  ExpectOrigin(session, ValueLocation::Memory(0x0200), Kind(OriginKind::Typed), "typed byte");
  ExpectOrigin(session, ValueLocation::Register(RegD), Kind(OriginKind::Typed), "typed D");
  // Only D was typed; the pair CD takes its origin from the half that changed last.
  ExpectOrigin(session, ValueLocation::Register(RegCD), Kind(OriginKind::Typed), "its pair");
  ExpectOrigin(session, ValueLocation::Flag(FlagE), Kind(OriginKind::Typed), "typed flag");
  // What the program wrote before the edit is kept though the history restarted.
  ExpectOrigin(session, ValueLocation::Register(RegA), Line(0), "A from before the edit");
  // A restart caused by an edit must not turn this into BeforeHistory: the session still knows
  // that nothing wrote the byte.
  ExpectOrigin(session, ValueLocation::Memory(0x0300), Kind(OriginKind::NeverWritten), "untouched byte");

  // JSR, LDA B, STA B: $0201 is the program's again, $0200 still typed.
  for (int i = 0; i < 3; ++i) session.Step();
  ExpectOrigin(session, ValueLocation::Memory(0x0201), Line(6), "written after the edit");
  ExpectOrigin(session, ValueLocation::Memory(0x0200), Kind(OriginKind::Typed), "still typed");
  ExpectOrigin(session, ValueLocation::Register(RegA), Line(0), "A still from line 0");
}

TEST(ValueOrigin, FirstStateKeepsWhatTheProgramWrote) {
  Session session;
  ASSERT_TRUE(session.Assemble(kCalls).empty());
  for (int i = 0; i < 7; ++i) session.Step();
  // Unlike stepping back seven times, which would undo the store to $0201, this puts PS back at
  // the start and leaves memory with its writer.
  session.FirstState();
  ExpectOrigin(session, ValueLocation::Memory(0x0201), Line(6), "stored before the first state");
  ExpectOrigin(session, ValueLocation::Register(RegPS), Kind(OriginKind::Loaded), "PS back at the start");
  session.Step();
  ExpectOrigin(session, ValueLocation::Register(RegA), Line(0), "written again");
}

TEST(ValueOrigin, RestartAndReassemblyForgetTheRun) {
  Session session;
  ASSERT_TRUE(session.Assemble(kCalls).empty());
  for (int i = 0; i < 7; ++i) session.Step();
  session.RestartProgram();
  ExpectOrigin(session, ValueLocation::Memory(0x0201), Kind(OriginKind::NeverWritten), "after restart");
  ExpectOrigin(session, ValueLocation::Memory(0x0010), Kind(OriginKind::Loaded), "DAT after restart");
  for (int i = 0; i < 2; ++i) session.Step();
  ASSERT_TRUE(session.Assemble(kCalls).empty());
  // The re-assembly writes over the machine: $0200 still holds 5, but not
  // from this program's run.
  ExpectOrigin(session, ValueLocation::Memory(0x0200), Kind(OriginKind::NeverWritten), "after assembling again");
}

TEST(ValueOrigin, NothingWhileRunning) {
  Session session;
  // A branch to itself has no end of its own, so the run stays open until AbandonRun.
  ASSERT_TRUE(session.Assemble({"START BRA START", " END"}).empty());
  ASSERT_TRUE(session.StartRun(SessionCommand::Run));
  // During a run the answer is an empty optional rather than some origin kind, so callers must
  // test it before use.
  EXPECT_FALSE(session.OriginOf(ValueLocation::Register(RegA)).has_value());
  session.AbandonRun();
  EXPECT_TRUE(session.OriginOf(ValueLocation::Register(RegA)).has_value());
}

// A writer older than the history holds is not guessed at: the answer says
// so, while what the held history wrote is still exact.
TEST(ValueOrigin, OlderThanTheHistorySaysSo) {
  Session session;
  ASSERT_TRUE(session.Assemble({"START LDA A,7", " STA A,<$0200>", "LOOP INC B", " BRA LOOP", " END"}).empty());
  ASSERT_TRUE(session.StartRun(SessionCommand::Run));
  // Nothing sets this flag, so a slice ends on its step budget and not on a stop request.
  const std::atomic<bool> stop{false};
  std::uint64_t ran = 0;
  while (ran < History::kGuaranteedDepth + 2 * History::kSnapshotInterval) {
    const RunSlice slice = session.ContinueRun(History::kSnapshotInterval, stop);
    // The program loops forever, so a finished slice means the run ended for some other reason;
    // failing here also keeps the while loop from spinning.
    ASSERT_FALSE(slice.finished);
    // steps counts from the start of the run, not per slice, so it is assigned and not added.
    ran = slice.stop.steps;
  }
  session.AbandonRun();
  ExpectOrigin(session, ValueLocation::Memory(0x0200), Kind(OriginKind::BeforeHistory), "stored at the start");
  // INC B runs on every second step, so the held history contains a recent change wherever the run
  // was cut off.
  ExpectOrigin(session, ValueLocation::Register(RegB), Line(2), "counted in the loop");
  // The program does not touch $0300, but steps no longer held might have, so NeverWritten would
  // claim too much.
  ExpectOrigin(session, ValueLocation::Memory(0x0300), Kind(OriginKind::BeforeHistory), "maybe never written");
}

// Random straight-line programs of loads, stores and arithmetic over a few
// registers and bytes: after every step, and after stepping back, the
// origin of each watched location is the line of the last instruction that
// changed it, as a plain replay that watches every location records.
TEST(ValueOrigin, RandomProgramsAgreeWithAPlainReplay) {
  // Patterns without a %02X are formatted with the same call; snprintf ignores the surplus
  // argument.
  const std::vector<std::string> kInstructions = {
      "LDA A,$%02X", "LDA B,$%02X", "ADD A,B",     "SUB A,$%02X",   "STA A,<$02%02X>", "STA B,<$02%02X>",
      "INC <$02%02X>", "CLR <$02%02X>", "MOV C,A", "LDA D,<$02%02X>", "PSH A",          "PUL B",
      "COM A",       "LSL B",       "DEC <$02%02X>",
  };
  // The four bytes are exactly those the memory patterns can reach, and YG is watched for the
  // pushes and pulls.
  const std::vector<ValueLocation> kWatched = {
      ValueLocation::Register(RegA),  ValueLocation::Register(RegB),  ValueLocation::Register(RegC),
      ValueLocation::Register(RegD),  ValueLocation::Register(RegYG), ValueLocation::Flag(FlagS),
      ValueLocation::Flag(FlagN),     ValueLocation::Flag(FlagE),     ValueLocation::Memory(0x0200),
      ValueLocation::Memory(0x0201),  ValueLocation::Memory(0x0202),  ValueLocation::Memory(0x0203),
  };
  // The fixed seed, used with % instead of a library distribution, gives the same programs on
  // every platform, so a failure can be repeated by its program number.
  std::mt19937 random(23);
  for (int program = 0; program < 20; ++program) {
    std::vector<std::string> lines;
    const int length = 25;
    int pushed = 0;
    for (int i = 0; i < length; ++i) {
      std::string pattern = kInstructions[random() % kInstructions.size()];
      // A pull with nothing pushed would read above the starting stack, so it becomes a push. The
      // swap must come before the counting: a leading PUL B turns into PSH A and leaves pushed at
      // 1.
      if (pattern == "PUL B" && pushed == 0) pattern = "PSH A";
      if (pattern == "PSH A") ++pushed;
      if (pattern == "PUL B") --pushed;
      // Memory operands are cut to 0..3 to stay on the watched bytes and to make repeated writes
      // to one byte likely: a draw of 6 becomes 2, giving <$0202>. Other operands use the full
      // byte range.
      const unsigned value = pattern.find("<$02") != std::string::npos ? random() % 4 : random() % 256;
      char text[40];
      std::snprintf(text, sizeof text, pattern.c_str(), value);
      // Only the first line carries a label; the rest need the leading space.
      lines.push_back(std::string(i == 0 ? "START " : " ") + text);
    }
    lines.push_back(" INT");
    lines.push_back(" END");

    Session session;
    ASSERT_TRUE(session.Assemble(lines).empty()) << program;
    std::vector<std::uint16_t> last(kWatched.size());
    // Reads the machine directly and not through OriginOf, so the replay shares none of the
    // tracking it is checking.
    auto read = [&session](ValueLocation location) -> std::uint16_t {
      MemoryCollection& m = session.Machine();
      switch (location.kind) {
        case ValueLocation::Kind::Register: return m.GetRegister(static_cast<RegisterId>(location.index));
        case ValueLocation::Kind::Flag: return static_cast<std::uint16_t>(m.GetFlag(location.index));
        case ValueLocation::Kind::Memory: return m.ReadByte(location.index);
      }
      return 0;
    };
    // expected[k][w]: the origin of location w after k steps.
    std::vector<std::vector<ValueOrigin>> expected;
    std::vector<ValueOrigin> now(kWatched.size());
    for (std::size_t w = 0; w < kWatched.size(); ++w) {
      last[w] = read(kWatched[w]);
      // Before the first step only YG has a loaded value among the watched locations, as in the
      // table's "YG as loaded" row.
      now[w] = kWatched[w] == ValueLocation::Register(RegYG) ? Kind(OriginKind::Loaded) : Kind(OriginKind::NeverWritten);
    }
    expected.push_back(now);
    for (int step = 0; step < length; ++step) {
      // The line must be taken before Step, while PS still points at the instruction about to run;
      // afterwards it would name the next one.
      const int line = session.LineOf(session.Machine().GetRegister(RegPS));
      session.Step();
      for (std::size_t w = 0; w < kWatched.size(); ++w) {
        const std::uint16_t value = read(kWatched[w]);
        // Comparing values makes a write that changes nothing keep the older origin: CLR on a byte
        // already holding 0 does not become its writer.
        if (value != last[w]) now[w] = Line(line);
        last[w] = value;
      }
      expected.push_back(now);
      for (std::size_t w = 0; w < kWatched.size(); ++w)
        ExpectOrigin(session, kWatched[w], now[w], "program " + std::to_string(program) + " step " + std::to_string(step));
    }
    // back is the step count to land on, not the distance. Starting from a depth of 25 it visits
    // 24, 17, 10 and 3, going back 1 step and then 7 at a time, because the depth shrinks with
    // each StepBack.
    for (int back = length - 1; back >= 0; back -= 7) {
      session.StepBack(session.HistoryDepth() - static_cast<std::uint64_t>(back));
      for (std::size_t w = 0; w < kWatched.size(); ++w)
        ExpectOrigin(session, kWatched[w], expected[back][w],
                     "program " + std::to_string(program) + " back to " + std::to_string(back));
    }
    // Prints the listing of the first failing program and stops, so later programs do not bury it.
    if (testing::Test::HasFailure()) {
      for (const std::string& l : lines) ADD_FAILURE() << l;
      return;
    }
  }
}

}  // namespace
}  // namespace korvel
