// Reading a source file from disk into the assembler's Windows-1254 lines.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvel::cli {

struct SourceFile {
  // The whole text in Windows-1254, and one view into it per source line: a
  // large source costs one buffer instead of a string per line.
  std::unique_ptr<const std::string> text;
  std::vector<std::string_view> lines;
  std::vector<std::int32_t> lossyLines;  // 0-based lines where characters became '?'
  std::string error;                // empty on success: "cannot read FILE: reason"
};

// Reads path as UTF-8 (with a byte-order mark, or valid UTF-8 holding bytes of
// 0x80 and above) or else as Windows-1254.
SourceFile ReadSourceFile(const std::string& path);

// The whole file as bytes; on failure false, with the system's reason.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& reason);

}  // namespace korvel::cli
