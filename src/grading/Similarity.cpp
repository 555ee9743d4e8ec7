/*
 * Turns assembler source into tokens, hashes each run of consecutive tokens (a stretch) and
 * compares submissions by the hashes they share. The tokeniser feeds the stretch hashing, which
 * serves both the starter code and each added submission. Adding a submission filters out the
 * starter code's hashes as they stand at that moment; sources already stored are not filtered
 * again, so the base has to be set first. Ranking works on a thinned set of hashes per source,
 * while the line display uses every remaining stretch.
 */
#include "grading/Similarity.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <unordered_map>

#include "assembler/Instruction.h"
#include "assembler/InstructionTable.h"
#include "assembler/Mnemonics.h"
#include "assembler/Numbers.h"
#include "assembler/ParserError.h"
#include "assembler/SourceLine.h"

namespace korvel {

namespace {

constexpr unsigned char kDottedCapitalI = 0xDD;  // İ in Windows-1254

// The cast matters for Windows-1254 letters above 0x7F: where char is signed they would otherwise
// be sign-extended and change the upper bits of the hash.
std::uint32_t TextHash(std::string_view text) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

// The instruction a mnemonic names in either language. A lower-case i may
// have become İ on upper-casing where the mnemonic has a plain I.
InstructionKind KindOf(std::string_view mnemonic) {
  Instruction record;
  try {
    LookUpMnemonic(record, mnemonic);
    return record.kind;
  } catch (const ParserError&) {
  }
  // The spelling as written is tried first, so a mnemonic that really contains İ is found before
  // its letters are replaced.
  std::string plain(mnemonic);
  std::replace(plain.begin(), plain.end(), static_cast<char>(kDottedCapitalI), 'I');
  try {
    LookUpMnemonic(record, plain);
    return record.kind;
  } catch (const ParserError&) {
    return InstructionKind::None;
  }
}

// strchr also finds the terminating zero of its list, so a zero byte has to be ruled out
// separately.
bool IsOperator(char c) {
  return std::strchr("<>+-*/&|^()#,", c) != nullptr && c != '\0';
}

// Use one object per source and feed it the lines in order: labels_ lives across lines, so a
// label's definition and its later uses get the same id.
class Tokeniser {
 public:
  explicit Tokeniser(std::vector<SourceToken>& out) : out_(out) {}

  void Line(std::string_view raw, std::int32_t line) {
    line_ = line;
    NormaliseLineInto(normalised_, raw);
    const StatementViews parts = SplitStatementViews(normalised_);
    if (parts.isCommentLine) return;
    if (parts.hasLabel) {
      // The label goes through Term like an operand, and the colon mark then tells a definition
      // from a use; the operand splitter produces no colon mark.
      Term(parts.label);
      Push(SourceToken::Kind::Mark, ':');
    }
    if (!parts.hasMnemonic) return;
    const InstructionKind kind = KindOf(parts.mnemonic);
    // A label in front of NOP has already been pushed and stays.
    if (kind == InstructionKind::NOP) return;
    if (kind == InstructionKind::None) {
      // The top bit marks a hashed word, so the same unknown mnemonic in two sources still gives
      // the same token.
      Push(SourceToken::Kind::Instruction, 0x80000000u | (TextHash(parts.mnemonic) & 0x7FFFFFFFu));
    } else {
      Push(SourceToken::Kind::Instruction, static_cast<std::uint32_t>(kind));
    }
    // With an unknown mnemonic nothing tells whether it takes an operand, so the field is read;
    // for a known one without operands it is ignored.
    if (parts.hasOperandField && (kind == InstructionKind::None || HasOperandField(kind))) Operand(parts.operandField);
  }

 private:
  void Push(SourceToken::Kind kind, std::uint32_t value) { out_.push_back({kind, value, line_}); }

  void Operand(std::string_view field) {
    // The operand ends at the first space or tab; the comment follows.
    std::size_t end = 0;
    while (end < field.size() && !IsFieldDelimiter(field[end])) ++end;
    field = field.substr(0, end);
    std::size_t start = 0;
    // Runs one step past the end so that the last term is flushed too. <SK+n> gives the mark <,
    // the term SK, the mark +, the term n and the mark >.
    for (std::size_t i = 0; i <= field.size(); ++i) {
      if (i < field.size() && !IsOperator(field[i])) continue;
      if (i > start) Term(field.substr(start, i - start));
      // Commas only separate; the other marks say how an operand is read.
      if (i < field.size() && field[i] != ',') Push(SourceToken::Kind::Mark, static_cast<unsigned char>(field[i]));
      start = i + 1;
    }
  }

  // The term must not be empty, as front() is read at once; Operand ensures this by skipping empty
  // pieces. Numbers, registers and port names are tried before the term counts as a label.
  void Term(std::string_view term) {
    if (StartsNumber(term.front())) {
      try {
        Push(SourceToken::Kind::Number, ReadNumber(term));
      } catch (const ParserError&) {
        // Bit 16 is set, so the value cannot equal that of a number that fits in 16 bits.
        Push(SourceToken::Kind::Number, 0x10000u | TextHash(term));  // unreadable: same text, same token
      }
      return;
    }
    for (std::size_t i = 0; i < kRegisterNames.size(); ++i) {
      if (term == kRegisterNames[i]) {
        Push(SourceToken::Kind::Register, static_cast<std::uint32_t>(i));
        return;
      }
    }
    // The port names of both languages stand for their addresses.
    for (const PredefinedSymbol& symbol : kPredefinedSymbols) {
      if (term == symbol.name) {
        Push(SourceToken::Kind::Number, symbol.value);
        return;
      }
    }
    // The size is taken before the insertion, so new labels get 0, 1, 2 and so on; a known label
    // keeps its id.
    const auto [entry, added] = labels_.try_emplace(std::string(term), static_cast<std::uint32_t>(labels_.size()));
    Push(SourceToken::Kind::Label, entry->second);
  }

  std::vector<SourceToken>& out_;
  std::unordered_map<std::string, std::uint32_t> labels_;
  std::string normalised_;
  std::int32_t line_ = 0;
};

// The result depends on the order of the calls, so the same tokens in another order give another
// hash.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
  hash ^= value + 0x9E3779B97F4A7C15u + (hash << 6) + (hash >> 2);
  hash *= 0xBF58476D1CE4E5B9u;
  return hash ^ (hash >> 31);
}

// A stretch's hash, its labels numbered by their first appearance inside
// it: renaming the labels, or moving a block so that its labels come
// earlier or later in the file, leaves the stretch as it was.
std::uint64_t StretchHash(const SourceToken* tokens, std::size_t count) {
  std::array<std::uint32_t, SimilarityIndex::kGram> seen{};
  std::size_t seenCount = 0;
  std::uint64_t hash = 0x2545F4914F6CDD1Du;
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t value = tokens[i].value;
    if (tokens[i].kind == SourceToken::Kind::Label) {
      // Label ids 7, 3, 7 become 0, 1, 0, just as 2, 9, 2 would. A label not seen before ends the
      // search at seenCount, which is its new number.
      std::size_t local = 0;
      while (local < seenCount && seen[local] != value) ++local;
      if (local == seenCount && seenCount < seen.size()) seen[seenCount++] = value;
      value = static_cast<std::uint32_t>(local);
    }
    // The kind fills the upper half, so register 1 and number 1 hash differently.
    hash = Mix(hash, (static_cast<std::uint64_t>(tokens[i].kind) << 32) | value);
  }
  return hash;
}

}  // namespace

std::vector<SourceToken> NormaliseSource(const std::vector<std::string_view>& lines) {
  std::vector<SourceToken> tokens;
  Tokeniser tokeniser(tokens);
  for (std::size_t i = 0; i < lines.size(); ++i) tokeniser.Line(lines[i], static_cast<std::int32_t>(i));
  return tokens;
}

std::vector<SimilarityIndex::Gram> SimilarityIndex::GramsOf(const std::vector<SourceToken>& tokens) {
  std::vector<Gram> grams;
  if (tokens.empty()) return grams;
  // A program shorter than one stretch is one stretch.
  const std::size_t length = std::min(kGram, tokens.size());
  // 12 tokens give 3 stretches of 10; 4 tokens give a single stretch of 4. As length never exceeds
  // the token count, the subtraction cannot wrap.
  grams.reserve(tokens.size() - length + 1);
  for (std::size_t i = 0; i + length <= tokens.size(); ++i) {
    grams.push_back({StretchHash(&tokens[i], length), tokens[i].line, tokens[i + length - 1].line});
  }
  return grams;
}

// Replaces any earlier base. All stretches are kept, not a winnowed choice, because a submission's
// windows may pick any of them; sorting is what the binary search in Add relies on.
void SimilarityIndex::SetBase(const std::vector<std::string_view>& lines) {
  base_.clear();
  for (const Gram& gram : GramsOf(NormaliseSource(lines))) base_.push_back(gram.hash);
  std::sort(base_.begin(), base_.end());
  base_.erase(std::unique(base_.begin(), base_.end()), base_.end());
}

std::size_t SimilarityIndex::Add(const std::vector<std::string_view>& lines) {
  const std::vector<SourceToken> tokens = NormaliseSource(lines);
  const std::vector<Gram> grams = GramsOf(tokens);
  const auto inBase = [this](std::uint64_t hash) { return std::binary_search(base_.begin(), base_.end(), hash); };
  Source source;
  for (const SourceToken& token : tokens) {
    // Tokens come in line order, so comparing with the last entry is enough to keep the list
    // ascending and free of duplicates.
    if (source.codeLines.empty() || source.codeLines.back() != token.line) source.codeLines.push_back(token.line);
  }
  // Winnowing: the smallest hash of every window of stretches (the rightmost
  // of equal ones), each chosen position kept once.
  const std::size_t window = std::min(kWindow, grams.size());
  // No valid position, so the first window's choice counts as new.
  std::size_t chosen = grams.size();
  for (std::size_t start = 0; window > 0 && start + window <= grams.size(); ++start) {
    std::size_t smallest = start;
    for (std::size_t i = start + 1; i < start + window; ++i) {
      if (grams[i].hash <= grams[smallest].hash) smallest = i;
    }
    // The chosen position never moves back from one window to the next, so comparing it with the
    // previous choice finds every repeat.
    if (smallest != chosen) {
      chosen = smallest;
      if (!inBase(grams[smallest].hash)) source.fingerprint.push_back(grams[smallest].hash);
    }
  }
  // A stretch repeated within one program counts once, which keeps the score at 1 or below.
  std::sort(source.fingerprint.begin(), source.fingerprint.end());
  source.fingerprint.erase(std::unique(source.fingerprint.begin(), source.fingerprint.end()),
                           source.fingerprint.end());
  for (const Gram& gram : grams) {
    if (!inBase(gram.hash)) source.grams.push_back(gram);
  }
  sources_.push_back(std::move(source));
  return sources_.size() - 1;
}

std::vector<PairScore> SimilarityIndex::RankPairs(double minScore) const {
  // Which sources hold each fingerprint, so that only pairs sharing one are
  // ever looked at.
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> holders;
  for (std::size_t i = 0; i < sources_.size(); ++i) {
    for (const std::uint64_t hash : sources_[i].fingerprint) holders[hash].push_back(static_cast<std::uint32_t>(i));
  }
  std::vector<PairScore> pairs;
  // Counters for the current i, indexed by partner. Only the touched entries are reset afterwards,
  // so the work follows the number of partners, not of sources.
  std::vector<std::uint32_t> shared(sources_.size(), 0);
  std::vector<std::uint32_t> touched;
  for (std::size_t i = 0; i < sources_.size(); ++i) {
    for (const std::uint64_t hash : sources_[i].fingerprint) {
      const std::vector<std::uint32_t>& list = holders.find(hash)->second;
      // Holders were added in index order: those after i are at the end.
      for (auto j = std::upper_bound(list.begin(), list.end(), static_cast<std::uint32_t>(i)); j != list.end(); ++j) {
        if (shared[*j]++ == 0) touched.push_back(*j);
      }
    }
    for (const std::uint32_t j : touched) {
      const double total = static_cast<double>(sources_[i].fingerprint.size() + sources_[j].fingerprint.size());
      // Twice the shared hashes over the sum of both sizes: sizes 10 and 6 with 4 shared give 8 /
      // 16 = 0.5. The total is above zero, since both hold at least the shared hash.
      const double score = 2.0 * shared[j] / total;
      if (score >= minScore) pairs.push_back({i, j, score, shared[j]});
      shared[j] = 0;
    }
    touched.clear();
  }
  std::sort(pairs.begin(), pairs.end(), [](const PairScore& a, const PairScore& b) {
    if (a.score != b.score) return a.score > b.score;
    return a.first != b.first ? a.first < b.first : a.second < b.second;
  });
  return pairs;
}

// Both indices must be below Size(); they are not checked. All non-base stretches are compared, so
// lines can match that the fingerprints passed over.
MatchingLines SimilarityIndex::Matches(std::size_t first, std::size_t second) const {
  const auto hashesOf = [this](std::size_t index) {
    std::vector<std::uint64_t> hashes;
    for (const Gram& gram : sources_[index].grams) hashes.push_back(gram.hash);
    std::sort(hashes.begin(), hashes.end());
    return hashes;
  };
  const auto linesOf = [this](std::size_t index, const std::vector<std::uint64_t>& other) {
    // The code lines a shared stretch spans; comment lines between them stay unmarked.
    const std::vector<std::int32_t>& code = sources_[index].codeLines;
    std::vector<std::int32_t> lines;
    for (const Gram& gram : sources_[index].grams) {
      if (!std::binary_search(other.begin(), other.end(), gram.hash)) continue;
      for (auto line = std::lower_bound(code.begin(), code.end(), gram.firstLine);
           line != code.end() && *line <= gram.lastLine; ++line) {
        lines.push_back(*line);
      }
    }
    // Neighbouring stretches overlap and add the same line many times.
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
  };
  return {linesOf(first, hashesOf(second)), linesOf(second, hashesOf(first))};
}

}  // namespace korvel
