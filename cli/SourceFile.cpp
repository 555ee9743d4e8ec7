#include "SourceFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <algorithm>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "assembler/SourceText.h"

namespace korvel::cli {

namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

std::string TooLarge() { return "larger than " + std::to_string(kMaxFileBytes >> 20) + " MB"; }

}  // namespace

bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& reason, Links links) {
  // O_NONBLOCK: opening a named pipe with no writer returns at once instead
  // of waiting for one; the pipe is then refused below.
  int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
  if (links == Links::Refuse) flags |= O_NOFOLLOW;
  const FileDescriptor file(::open(path.c_str(), flags));
  if (file.Get() < 0) {
    reason = errno == ELOOP && links == Links::Refuse ? "a symbolic link, not followed" : std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) {
    reason = std::strerror(errno);
    return false;
  }
  if (S_ISDIR(info.st_mode)) {
    reason = std::strerror(EISDIR);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    reason = "not a regular file";
    return false;
  }
  if (static_cast<std::uint64_t>(info.st_size) > kMaxFileBytes) {
    reason = TooLarge();
    return false;
  }
  // Read up to one byte past the limit: a file that grew meanwhile is
  // refused as well.
  bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) {
      if (used > kMaxFileBytes) {
        reason = TooLarge();
        return false;
      }
      bytes.resize(std::min<std::size_t>(2 * used + 4096, kMaxFileBytes + 1));
    }
    const ssize_t got = ::read(file.Get(), bytes.data() + used, bytes.size() - used);
    if (got < 0) {
      if (errno == EINTR) continue;
      reason = std::strerror(errno);
      return false;
    }
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  if (used > kMaxFileBytes) {
    reason = TooLarge();
    return false;
  }
  bytes.resize(used);
  return true;
}

SourceFile ReadSourceFile(const std::string& path, Links links) {
  SourceFile source;
  std::string bytes;
  std::string reason;
  if (!ReadFileBytes(path, bytes, reason, links)) {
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
