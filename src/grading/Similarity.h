// Similarity of submissions on what the assembler sees: the mnemonics of
// both languages as one instruction, no comments, labels by their place,
// numbers by their value, and the starter code taken away. A review aid for
// the teacher, not a verdict.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace korvel {

// One token of a normalised source. Labels keep an id of their own so that a
// fingerprint can number them by their first appearance inside it.
struct SourceToken {
  enum class Kind : std::uint8_t { Instruction, Register, Number, Label, Mark };
  Kind kind = Kind::Mark;
  std::uint32_t value = 0;  // instruction kind, register index, number, label id or character
  std::int32_t line = 0;    // 0-based source line
};

// The tokens of Windows-1254 source lines. Comment lines, comments, blank
// lines and NOPs (which do nothing) leave no token; a line that does not
// assemble still gives what can be read of it.
std::vector<SourceToken> NormaliseSource(const std::vector<std::string_view>& lines);

struct PairScore {
  std::size_t first = 0;   // the sources' indices, first < second
  std::size_t second = 0;
  double score = 0;        // 0 (nothing shared) to 1 (the same program)
  std::size_t shared = 0;  // fingerprints the two have in common
};

// The lines of two sources that their shared fingerprints cover, 0-based and
// ascending, for showing the matching stretches side by side.
struct MatchingLines {
  std::vector<std::int32_t> first;
  std::vector<std::int32_t> second;
};

class SimilarityIndex {
 public:
  // Tokens per fingerprinted stretch (a few instructions), and the window of
  // the winnowing: any match of gram + window - 1 tokens is always seen.
  static constexpr std::size_t kGram = 10;
  static constexpr std::size_t kWindow = 4;

  // The starter code handed out with the exercise: what the submissions
  // share with it counts for nothing. Set it before adding sources.
  void SetBase(const std::vector<std::string_view>& lines);
  // Adds one submission; returns its index.
  std::size_t Add(const std::vector<std::string_view>& lines);
  std::size_t Size() const { return sources_.size(); }

  // Every pair scoring at least minScore (and above 0), best first; equal
  // scores in the sources' order. A pair's score does not depend on the
  // order the sources were added in.
  std::vector<PairScore> RankPairs(double minScore = 0) const;
  MatchingLines Matches(std::size_t first, std::size_t second) const;

 private:
  struct Gram {
    std::uint64_t hash;
    std::int32_t firstLine;
    std::int32_t lastLine;
  };
  struct Source {
    std::vector<Gram> grams;                 // every stretch, in order, base stretches left out
    std::vector<std::uint64_t> fingerprint;  // the winnowed hashes, sorted, unique
    std::vector<std::int32_t> codeLines;     // lines holding a token, ascending
  };

  static std::vector<Gram> GramsOf(const std::vector<SourceToken>& tokens);

  std::vector<std::uint64_t> base_;  // every stretch hash of the starter code, sorted
  std::vector<Source> sources_;
};

}  // namespace korvel
