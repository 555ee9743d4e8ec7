/*
 * Cuts a text into views in one forward scan; the constructor then copies those views into strings
 * of its own, so the tokens do not depend on the text staying alive.
 */
#include "assembler/Tokens.h"

#include "assembler/EvaluationError.h"
#include "assembler/Messages.h"
#include "assembler/ParserError.h"

namespace korvel {

void Tokens::SplitViews(std::string_view text, std::uint32_t maxTokens, const char* delimiters,
                        int delimiterCount, std::vector<std::string_view>& out) {
  std::bitset<256> isDelimiter;
  for (int i = 0; i < delimiterCount; ++i) isDelimiter.set(static_cast<unsigned char>(delimiters[i]));
  auto delimiterAt = [&](std::size_t pos) { return isDelimiter.test(static_cast<unsigned char>(text[pos])); };

  const std::size_t first = out.size();
  // Counts from first, since out may already hold other tokens. The + 1 keeps a place for the rest
  // of the text: with maxTokens 3 the loop ends after two tokens, with 1 it never runs.
  auto limitReached = [&] { return maxTokens != 0 && out.size() - first + 1 >= maxTokens; };
  const std::size_t size = text.size();
  std::size_t pos = 0;
  while (pos < size && !limitReached()) {
    while (pos < size && delimiterAt(pos)) ++pos;
    const std::size_t start = pos;
    while (pos < size && !delimiterAt(pos)) ++pos;
    // Delimiters at the end of the text leave pos equal to start, so no empty token is added.
    if (pos != start) out.push_back(text.substr(start, pos - start));
  }
  if (pos < size && limitReached()) {
    while (pos < size && delimiterAt(pos)) ++pos;
    if (pos < size) out.push_back(text.substr(pos));
  }
}

Tokens::Tokens(std::string_view text, std::uint32_t maxTokens, const char* delimiters, int delimiterCount) {
  std::vector<std::string_view> views;
  SplitViews(text, maxTokens, delimiters, delimiterCount, views);
  tokens_.assign(views.begin(), views.end());
}

const std::string& Tokens::Item(std::int32_t index) const {
  if (index < 0 || index >= Count()) throw EvaluationError(msg::kIndexOutOfRange);
  return tokens_[static_cast<std::size_t>(index)];
}

}  // namespace korvel
