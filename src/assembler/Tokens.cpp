#include "assembler/Tokens.h"

#include "assembler/Messages.h"
#include "assembler/ParserError.h"

namespace OrnekKVL {

Tokens::Tokens(std::string_view text, std::uint32_t maxTokens, const char* delimiters,
               int delimiterCount) {
  const std::string_view delims(delimiters, delimiterCount > 0 ? delimiterCount : 0);
  auto isDelimiter = [&](char c) { return delims.find(c) != std::string_view::npos; };
  const std::size_t size = text.size();
  std::size_t pos = 0;
  auto limitReached = [&] {
    return maxTokens != 0 && tokens_.size() + 1 >= maxTokens;
  };
  while (pos < size && !limitReached()) {
    while (pos < size && isDelimiter(text[pos])) ++pos;
    const std::size_t start = pos;
    while (pos < size && !isDelimiter(text[pos])) ++pos;
    if (pos != start) tokens_.emplace_back(text.substr(start, pos - start));
  }
  if (pos < size && limitReached()) {
    while (pos < size && isDelimiter(text[pos])) ++pos;
    if (pos < size) tokens_.emplace_back(text.substr(pos));
  }
}

const std::string& Tokens::Item(std::int32_t index) const {
  if (index < 0 || index >= Count()) throw EvaluationError(msg::kIndexOutOfRange);
  return tokens_[static_cast<std::size_t>(index)];
}

}  // namespace OrnekKVL
