// Keeps the editor's error-list line numbers in step with line breaks the user
// types or removes. Pure functions over line lengths, so the rules can be
// checked without a widget.
//
// Positions here count every line break as two characters (CR LF), the way the
// source file stores them; SourceEdit converts from the widget's positions.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace korvel {

// Enter with the caret (selection start) on line caretLine, column
// caretColumn: entries after the line move down, and so do the line's own
// entries when the break goes in before its first character.
std::vector<std::int32_t> ErrorLinesAfterEnter(const std::vector<std::int32_t>& errorLines,
                                               std::int32_t caretLine, std::int32_t caretColumn);

enum class RemovalKey { Delete, Backspace };

// Delete or Backspace with the given selection (start and length in CR LF
// positions; length 0 = no selection) over a text whose lines have the given
// lengths (joined by CR LF, no break after the last line). Returns, for every
// entry in order, its new line, or nothing when the entry is to be removed.
std::vector<std::optional<std::int32_t>> ErrorLinesAfterRemoval(const std::vector<std::int32_t>& errorLines,
                                                                const std::vector<std::int64_t>& lineLengths,
                                                                std::int64_t selectionStart,
                                                                std::int64_t selectionLength, RemovalKey key);

}  // namespace korvel
