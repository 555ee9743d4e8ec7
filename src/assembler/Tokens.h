// Splits a text at delimiter characters, optionally into at most maxTokens
// pieces of which the last keeps the rest of the text.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

class Tokens {
 public:
  // maxTokens 0 means no limit. Runs of delimiters separate like one; tokens
  // are never empty. With a limit the last token holds the rest of the text,
  // inner and trailing delimiters included.
  Tokens(std::string_view text, std::uint32_t maxTokens, const char* delimiters, int delimiterCount);
  Tokens(const Tokens&) = delete;
  Tokens& operator=(const Tokens&) = delete;

  std::int32_t Count() const { return static_cast<std::int32_t>(tokens_.size()); }
  // Throws EvaluationError("Index out of range.") for a bad index.
  const std::string& Item(std::int32_t index) const;

  // The same split as views into text, for callers that copy only what they
  // keep. Appends to out.
  static void SplitViews(std::string_view text, std::uint32_t maxTokens, const char* delimiters,
                         int delimiterCount, std::vector<std::string_view>& out);

 private:
  std::vector<std::string> tokens_;
};

}  // namespace korvel
