// Similarity: disguises a copier uses keep a pair at the top; honest work
// stays low, whatever order the files come in.
#include "grading/Similarity.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "assembler/InstructionTable.h"

namespace {

using Lines = std::vector<std::string>;

Lines Split(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string_view> Views(const Lines& lines) { return {lines.begin(), lines.end()}; }

// The exercise's starter code: the port set-up and the end.
const char* const kStarter = R"(* Exercise 4: count the switches that are on, show the count on the LEDs.
START	LDA	A,$FF	port B: all outputs
	STA	A,<$8084>
	CLR	A
	STA	A,<$8081>	port A: all inputs
	END
)";

// One student's solution, with a second routine (a bit pattern) beside it.
const char* const kOriginal = R"(* Exercise 4 - switches counted on the LEDs
START	LDA	A,$FF	port B: all outputs
	STA	A,<$8084>
	CLR	A
	STA	A,<$8081>	port A: all inputs
AGAIN	LDA	A,<$8080>	read the switches
	CLR	B	B counts the ones
	LDA	D,8	eight bits to look at
SHIFT	LSR	A	lowest bit into E
	BNC	SKIP
	INC	B
SKIP	DBNZ	D,SHIFT
	JSR	SHOW
	JSR	BLINK
	BRA	AGAIN
* SHOW: B on the LEDs
SHOW	MOV	A,B
	STA	A,<$8083>
	LDA	C,$20
WAIT	DEC	C
	BNE	WAIT
	RTS
* BLINK: a walking bit
BLINK	LDA	A,%00000001
	LDA	D,8
STEP	STA	A,<$8083>
	ROL	A
	DBNZ	D,STEP
	RTS
	END
)";

// Another student's own answer to the same exercise: a count that adds the
// low bit instead of branching, on other registers.
const char* const kIndependent = R"(* counting switches
BEGIN	LDA	B,255
	STA	B,<PİA.B+1>
	LDA	B,0
	STA	B,<YÖNLEN.A>
LOOP	LDA	C,<İSKELE.A>
	LDA	A,0
	PSH	A
NEXTBIT	MOV	A,C
	AND	A,1
	MOV	D,A
	PUL	A
	ADD	A,D
	PSH	A
	LSR	C
	MOV	A,C
	CMP	A,0
	BNE	NEXTBIT
	PUL	A
	STA	A,<İSKELE.B>
	JMP	LOOP
	END
)";

// A program that shares only the starter with kOriginal.
const char* const kStarterOnly = R"(* Exercise 4
START	LDA	A,$FF	port B: all outputs
	STA	A,<$8084>
	CLR	A
	STA	A,<$8081>	port A: all inputs
	LDA	SK,$0300
	LDA	D,16
FILL	STA	D,<SK+0>+1
	DBNZ	D,FILL
	LDA	A,<$0305>
	MUL	A,B
	STA	B,<$0310>
	INT
	END
)";

// Splits a line into its label and the rest; the mnemonic is the first field
// of the rest.
struct Fields {
  std::string label, mnemonic, rest;
};
Fields FieldsOf(const std::string& line) {
  Fields fields;
  std::size_t at = 0;
  while (at < line.size() && line[at] != '\t' && line[at] != ' ') fields.label += line[at++];
  while (at < line.size() && (line[at] == '\t' || line[at] == ' ')) ++at;
  while (at < line.size() && line[at] != '\t' && line[at] != ' ') fields.mnemonic += line[at++];
  fields.rest = line.substr(at);
  return fields;
}
bool IsCode(const std::string& line) { return !line.empty() && line[0] != '*' && !FieldsOf(line).mnemonic.empty(); }

Lines RenameLabels(Lines lines) {
  const std::map<std::string, std::string> names = {{"AGAIN", "MAIN"}, {"SHIFT", "L1"},  {"SKIP", "L2"},
                                                    {"SHOW", "DISP"},  {"WAIT", "DLY"}, {"BLINK", "RUNNER"},
                                                    {"STEP", "L3"},    {"START", "BASLA"}};
  for (std::string& line : lines) {
    for (const auto& [from, to] : names) line = std::regex_replace(line, std::regex("\\b" + from + "\\b"), to);
  }
  return lines;
}

Lines ChangeComments(const Lines& lines) {
  Lines out;
  for (const std::string& line : lines) {
    if (line.empty() || line[0] == '*') continue;
    if (!IsCode(line)) {
      out.push_back(line);
      continue;
    }
    const Fields fields = FieldsOf(line);
    std::string operand = fields.rest;
    while (!operand.empty() && (operand[0] == '\t' || operand[0] == ' ')) operand.erase(0, 1);
    operand = operand.substr(0, operand.find_first_of("\t "));
    out.push_back(fields.label + "\t" + fields.mnemonic + "\t" + operand + "\tmy own words here");
    out.push_back("");
  }
  return out;
}

// Every mnemonic in its last (Turkish) written form.
Lines ToTurkish(Lines lines) {
  for (std::string& line : lines) {
    if (!IsCode(line)) continue;
    const Fields fields = FieldsOf(line);
    for (const korvel::InstructionInfo& info : korvel::kInstructionTable) {
      if (fields.mnemonic != info.forms[0]) continue;
      const char* turkish = info.forms[0];
      for (const char* form : info.forms)
        if (form != nullptr) turkish = form;
      line = fields.label + "\t" + turkish + fields.rest;
    }
  }
  return lines;
}

Lines HexToDecimal(Lines lines) {
  for (std::string& line : lines) {
    std::smatch match;
    while (std::regex_search(line, match, std::regex("\\$([0-9A-F]+)"))) {
      line.replace(match.position(), match.length(), std::to_string(std::stoi(match[1].str(), nullptr, 16)));
    }
  }
  return lines;
}

Lines InsertNops(const Lines& lines) {
  Lines out;
  int code = 0;
  for (const std::string& line : lines) {
    out.push_back(line);
    if (IsCode(line) && FieldsOf(line).mnemonic != "END" && ++code % 3 == 0) out.push_back("\tNOP");
  }
  return out;
}

// The two subroutines change places.
Lines ReorderBlocks(const Lines& lines) {
  Lines head, show, blink, end;
  Lines* part = &head;
  for (const std::string& line : lines) {
    if (line.rfind("* SHOW", 0) == 0) part = &show;
    if (line.rfind("* BLINK", 0) == 0) part = &blink;
    if (line == "\tEND") part = &end;
    part->push_back(line);
  }
  Lines out = head;
  out.insert(out.end(), blink.begin(), blink.end());
  out.insert(out.end(), show.begin(), show.end());
  out.insert(out.end(), end.begin(), end.end());
  return out;
}

// The assembler reads Windows-1254; the texts above are UTF-8.
Lines To1254(Lines lines) {
  const std::map<std::string, std::string> letters = {{"İ", "\xDD"}, {"Ö", "\xD6"}, {"Ş", "\xDE"}, {"Ü", "\xDC"},
                                                      {"Ç", "\xC7"}, {"Ğ", "\xD0"}, {"ı", "\xFD"}};
  for (std::string& line : lines) {
    for (const auto& [utf8, cp1254] : letters) {
      for (std::size_t at; (at = line.find(utf8)) != std::string::npos;) line.replace(at, utf8.size(), cp1254);
    }
  }
  return lines;
}

struct Submission {
  std::string name;
  Lines lines;
};

std::map<std::pair<std::string, std::string>, double> Scores(const std::vector<Submission>& submissions,
                                                             bool withStarter) {
  korvel::SimilarityIndex index;
  const Lines starter = To1254(Split(kStarter));
  if (withStarter) index.SetBase(Views(starter));
  for (const Submission& submission : submissions) index.Add(Views(submission.lines));
  std::map<std::pair<std::string, std::string>, double> scores;
  for (const korvel::PairScore& pair : index.RankPairs()) {
    std::string a = submissions[pair.first].name, b = submissions[pair.second].name;
    if (b < a) std::swap(a, b);
    scores[{a, b}] = pair.score;
  }
  return scores;
}

double ScoreOf(const std::map<std::pair<std::string, std::string>, double>& scores, std::string a, std::string b) {
  if (b < a) std::swap(a, b);
  const auto found = scores.find({a, b});
  return found == scores.end() ? 0.0 : found->second;
}

TEST(Similarity, DisguisedCopiesStayAtTheTop) {
  const Lines original = To1254(Split(kOriginal));
  const std::vector<std::pair<const char*, std::function<Lines(const Lines&)>>> disguises = {
      {"labels renamed", RenameLabels},
      {"comments changed", ChangeComments},
      {"mnemonics in Turkish", ToTurkish},
      {"hex to decimal", HexToDecimal},
      {"NOPs inserted", InsertNops},
      {"blocks reordered", ReorderBlocks},
      {"all of them", [](const Lines& lines) {
         return InsertNops(ReorderBlocks(HexToDecimal(ToTurkish(ChangeComments(RenameLabels(lines))))));
       }},
  };
  for (const auto& [what, disguise] : disguises) {
    SCOPED_TRACE(what);
    const std::vector<Submission> submissions = {{"original", original},
                                                 {"copy", disguise(original)},
                                                 {"independent", To1254(Split(kIndependent))},
                                                 {"starter only", To1254(Split(kStarterOnly))}};
    const auto scores = Scores(submissions, true);
    const double copy = ScoreOf(scores, "original", "copy");
    EXPECT_GE(copy, 0.6);
    for (const auto& [pair, score] : scores) {
      if (pair != std::make_pair(std::string("copy"), std::string("original"))) EXPECT_LT(score, copy);
    }
  }
}

TEST(Similarity, HonestWorkStaysLow) {
  const std::vector<Submission> submissions = {{"original", To1254(Split(kOriginal))},
                                               {"independent", To1254(Split(kIndependent))},
                                               {"starter only", To1254(Split(kStarterOnly))}};
  const auto scores = Scores(submissions, true);
  EXPECT_LT(ScoreOf(scores, "original", "independent"), 0.2);
  EXPECT_LT(ScoreOf(scores, "original", "starter only"), 0.2);
  // Without the starter taken away the shared set-up is what they have in
  // common.
  EXPECT_GT(ScoreOf(Scores(submissions, false), "original", "starter only"), 0.0);
}

TEST(Similarity, ScoresDoNotDependOnTheOrderOfTheFiles) {
  std::vector<Submission> submissions = {{"original", To1254(Split(kOriginal))},
                                         {"copy", InsertNops(ToTurkish(To1254(Split(kOriginal))))},
                                         {"independent", To1254(Split(kIndependent))},
                                         {"starter only", To1254(Split(kStarterOnly))},
                                         {"reordered", ReorderBlocks(To1254(Split(kOriginal)))}};
  const auto forwards = Scores(submissions, true);
  std::reverse(submissions.begin(), submissions.end());
  const auto backwards = Scores(submissions, true);
  ASSERT_EQ(forwards.size(), backwards.size());
  for (const auto& [pair, score] : forwards) EXPECT_DOUBLE_EQ(score, ScoreOf(backwards, pair.first, pair.second));
}

TEST(Similarity, MatchingLinesCoverTheSharedStretch) {
  korvel::SimilarityIndex index;
  const Lines original = To1254(Split(kOriginal));
  const Lines copy = ChangeComments(original);
  index.Add(Views(original));
  index.Add(Views(copy));
  const korvel::MatchingLines lines = index.Matches(0, 1);
  ASSERT_FALSE(lines.first.empty());
  ASSERT_FALSE(lines.second.empty());
  // The comment line at the top is in neither; every code line of the
  // original is matched.
  EXPECT_NE(lines.first.front(), 0);
  int codeLines = 0;
  for (const std::string& line : original) codeLines += IsCode(line) ? 1 : 0;
  EXPECT_EQ(static_cast<int>(lines.first.size()), codeLines);
}

TEST(Similarity, EmptyAndShortSourcesScoreNothingOrEverything) {
  korvel::SimilarityIndex index;
  const Lines empty = {"* nothing but a comment", ""};
  const Lines tiny = {"\tINC\tA", "\tEND"};
  index.Add(Views(empty));
  index.Add(Views(empty));
  index.Add(Views(tiny));
  index.Add(Views(tiny));
  const std::vector<korvel::PairScore> pairs = index.RankPairs();
  ASSERT_EQ(pairs.size(), 1u);  // two empty sources share nothing
  EXPECT_EQ(pairs[0].first, 2u);
  EXPECT_EQ(pairs[0].second, 3u);
  EXPECT_DOUBLE_EQ(pairs[0].score, 1.0);
}

}  // namespace
