#include "SourceFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "assembler/SourceText.h"

namespace korvel::cli {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The whole file as bytes; on failure returns false with errno's text.
bool ReadBytes(const std::string& path, std::string& bytes, std::string& reason) {
  errno = 0;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    reason = std::strerror(errno);
    return false;
  }
  char buffer[1 << 16];
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
    bytes.append(buffer, got);
    if (got < sizeof buffer) break;
  }
  // A directory opens fine on some systems and fails only here (EISDIR).
  if (std::ferror(file.get())) {
    reason = std::strerror(errno != 0 ? errno : EIO);
    return false;
  }
  return true;
}

}  // namespace

SourceFile ReadSourceFile(const std::string& path) {
  SourceFile source;
  std::string bytes;
  std::string reason;
  if (!ReadBytes(path, bytes, reason)) {
    source.error = "cannot read " + path + ": " + reason;
    return source;
  }
  const OrnekKVL::SourceEncoding encoding = OrnekKVL::DetectEncoding(bytes);
  if (encoding == OrnekKVL::SourceEncoding::Windows1254) {
    // Already the assembler's code page.
    source.lines = OrnekKVL::SplitLines(bytes);
    return source;
  }
  // Split first so that a character the code page lacks can be reported with
  // its line.
  std::vector<std::string> lines = OrnekKVL::SplitLines(OrnekKVL::DecodeSource(bytes, encoding));
  source.lines.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    bool lossless = true;
    source.lines.push_back(OrnekKVL::Utf8ToCp1254(lines[i], &lossless));
    if (!lossless) source.lossyLines.push_back(static_cast<std::int32_t>(i));
  }
  return source;
}

}  // namespace korvel::cli
