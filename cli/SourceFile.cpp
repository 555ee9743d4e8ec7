#include "SourceFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <sys/stat.h>

#include "assembler/SourceText.h"

namespace korvel::cli {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& reason) {
  errno = 0;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    reason = std::strerror(errno);
    return false;
  }
  // A regular file is read in one go into a buffer of its size; anything
  // else (a pipe, a device) in pieces until it ends.
  struct stat info {};
  std::size_t chunk = 1 << 16;
  if (fstat(fileno(file.get()), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    chunk = static_cast<std::size_t>(info.st_size) + 1;  // + 1 sees the end at once
  }
  std::size_t used = 0;
  for (;;) {
    bytes.resize(used + chunk);
    const std::size_t got = std::fread(bytes.data() + used, 1, chunk, file.get());
    used += got;
    if (got < chunk) break;
  }
  bytes.resize(used);
  // A directory opens fine and fails only here (EISDIR).
  if (std::ferror(file.get())) {
    reason = std::strerror(errno != 0 ? errno : EIO);
    return false;
  }
  return true;
}

SourceFile ReadSourceFile(const std::string& path) {
  SourceFile source;
  std::string bytes;
  std::string reason;
  if (!ReadFileBytes(path, bytes, reason)) {
    source.error = "cannot read " + path + ": " + reason;
    return source;
  }
  const korvel::SourceEncoding encoding = korvel::DetectEncoding(bytes);
  if (encoding == korvel::SourceEncoding::Windows1254) {
    // Already the assembler's code page.
    auto text = std::make_unique<const std::string>(std::move(bytes));
    source.lines = korvel::SplitLineViews(*text);
    source.text = std::move(text);
    return source;
  }
  // Split first so that a character the code page lacks can be reported with
  // its line; the converted lines are kept one after another.
  const std::string decoded = korvel::DecodeSource(bytes, encoding);
  const std::vector<std::string_view> lines = korvel::SplitLineViews(decoded);
  auto text = std::make_unique<std::string>();
  std::vector<std::size_t> ends;
  ends.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    bool lossless = true;
    *text += korvel::Utf8ToCp1254(lines[i], &lossless);
    ends.push_back(text->size());
    if (!lossless) source.lossyLines.push_back(static_cast<std::int32_t>(i));
  }
  source.lines.reserve(lines.size());
  std::size_t start = 0;
  for (const std::size_t end : ends) {
    source.lines.push_back(std::string_view(*text).substr(start, end - start));
    start = end;
  }
  source.text = std::move(text);
  return source;
}

}  // namespace korvel::cli
