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

// The largest source or suite read; anything longer is refused unread.
inline constexpr std::uint64_t kMaxFileBytes = std::uint64_t{16} << 20;

// How a path is opened. A file found in a folder (not named by the user) is
// never read through a symbolic link.
enum class Links { Follow, Refuse };

// Reads path as UTF-8 (with a byte-order mark, or valid UTF-8 holding bytes of
// 0x80 and above) or else as Windows-1254.
SourceFile ReadSourceFile(const std::string& path, Links links = Links::Follow);

// The whole file as bytes; on failure false, with the reason. Only a regular
// file of at most kMaxFileBytes is read: a pipe, a device or a folder is
// refused without waiting for it.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& reason, Links links = Links::Follow);

}  // namespace korvel::cli
