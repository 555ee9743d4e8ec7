#include "ui/ErrorLineTracking.h"

#include <algorithm>

namespace korvel {

std::vector<std::int32_t> ErrorLinesAfterEnter(const std::vector<std::int32_t>& errorLines,
                                               std::int32_t caretLine, std::int32_t caretColumn) {
  std::vector<std::int32_t> result = errorLines;
  for (std::int32_t& line : result)
    if (line > caretLine || (line == caretLine && caretColumn == 0)) ++line;
  return result;
}

namespace {

// What the character at a 1-based position of the CR LF text is.
enum class CharKind { Text, CR, LF };

// Walks the 1-based positions of the joined text in ascending order without
// building the text.
class TextWalker {
 public:
  explicit TextWalker(const std::vector<std::int64_t>& lengths) : lengths_(lengths) {}

  CharKind KindAt(std::int64_t position) {
    const std::int64_t offset = position - 1;  // 0-based
    while (line_ < lengths_.size() && offset >= lineStart_ + lengths_[line_] + 2) {
      lineStart_ += lengths_[line_] + 2;
      ++line_;
    }
    if (line_ >= lengths_.size()) return CharKind::Text;  // past the end: never asked
    const std::int64_t column = offset - lineStart_;
    if (column < lengths_[line_]) return CharKind::Text;
    const bool lastLine = line_ + 1 == lengths_.size();
    if (lastLine) return CharKind::Text;  // no break after the last line
    return column == lengths_[line_] ? CharKind::CR : CharKind::LF;
  }

 private:
  const std::vector<std::int64_t>& lengths_;
  std::size_t line_ = 0;
  std::int64_t lineStart_ = 0;
};

}  // namespace

std::vector<std::optional<std::int32_t>> ErrorLinesAfterRemoval(const std::vector<std::int32_t>& errorLines,
                                                                const std::vector<std::int64_t>& lineLengths,
                                                                std::int64_t selectionStart,
                                                                std::int64_t selectionLength,
                                                                RemovalKey key) {
  std::vector<std::optional<std::int32_t>> result(errorLines.begin(), errorLines.end());
  if (errorLines.empty()) return result;

  // The first line whose start lies at or after the selection start.
  std::int32_t i = 0;
  std::int64_t p = 0;
  const auto lineCount = static_cast<std::int64_t>(lineLengths.size());
  while (p < selectionStart && i < lineCount) {
    p += lineLengths[static_cast<std::size_t>(i)] + 2;
    ++i;
  }

  std::int64_t first = selectionStart + 1;
  std::int64_t last = selectionLength > 0 ? selectionStart + selectionLength : first;
  if (key == RemovalKey::Backspace && selectionLength <= 0) first = last = selectionStart;

  std::int64_t n = 0;
  for (std::int64_t length : lineLengths) n += length + 2;
  if (!lineLengths.empty()) n -= 2;

  const CharKind breakKind = key == RemovalKey::Delete ? CharKind::CR : CharKind::LF;
  std::vector<std::int32_t> removed;
  TextWalker walker(lineLengths);
  for (std::int64_t j = first; j > 0 && j <= n && j <= last; ++j) {
    if (walker.KindAt(j) == breakKind || j == n) removed.push_back(i++);
  }
  if (removed.empty()) return result;

  for (std::int32_t r : removed) {
    for (auto& entry : result) {
      if (!entry) continue;
      if (*entry == r) {
        entry.reset();
      } else if (*entry > r) {
        break;
      }
    }
  }
  for (auto& entry : result) {
    if (!entry) continue;
    const auto below =
        std::count_if(removed.begin(), removed.end(), [&](std::int32_t r) { return r < *entry; });
    *entry -= static_cast<std::int32_t>(below);
  }
  return result;
}

}  // namespace korvel
