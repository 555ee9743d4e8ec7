// Text at the edges: Windows-1254 (the assembler's code page) and UTF-8, and
// the rules for reading and writing source files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

// True when every byte is below 0x80: such text reads the same in both code
// pages and in UTF-8.
bool IsAscii(std::string_view text);

// Converts Windows-1254 bytes to UTF-8. Every byte has a character, so the
// conversion back is exact.
std::string Cp1254ToUtf8(std::string_view text);

// Converts UTF-8 to Windows-1254. Characters the code page cannot hold (and
// malformed UTF-8) become '?'; *lossless, when given, tells whether any did.
std::string Utf8ToCp1254(std::string_view text, bool* lossless = nullptr);

// Unicode code point of one Windows-1254 byte, and the byte of a code point
// (-1 when the code page has none).
char32_t Cp1254ToUnicode(std::uint8_t byte);
int UnicodeToCp1254(char32_t codePoint);

enum class SourceEncoding {
  Windows1254,
  Utf8,         // valid UTF-8 holding bytes of 0x80 or above
  Utf8WithBom,  // starts with the UTF-8 byte-order mark
};

// A file with a UTF-8 byte-order mark, or one that is valid UTF-8 and holds
// bytes of 0x80 or above, is UTF-8; any other file is Windows-1254.
SourceEncoding DetectEncoding(std::string_view bytes);

// Decodes a whole file to UTF-8 text by the rule above (the mark is dropped).
std::string DecodeSource(std::string_view bytes, SourceEncoding encoding);

// Encodes UTF-8 text for writing in the given encoding; *lossless as above.
std::string EncodeSource(std::string_view utf8, SourceEncoding encoding, bool* lossless = nullptr);

// Splits text at CR LF, LF or CR. A final line break does not start another
// line; an empty text has no lines.
std::vector<std::string> SplitLines(std::string_view text);
// The same lines as views into text.
std::vector<std::string_view> SplitLineViews(std::string_view text);

// Joins lines with CR LF between them, as source files are written.
std::string JoinLines(const std::vector<std::string>& lines);

}  // namespace korvel
