#include "ReportFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvel::cli {

namespace {

std::string Reason(int error) { return std::strerror(error != 0 ? error : EIO); }

// The folder a report lands in ("." for a bare name).
std::string FolderOf(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// Flushes a folder's entries (the rename) to disk; a file system that cannot
// do it for folders is no reason to fail.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

ReportFile::ReportFile(std::string path) : path_(std::move(path)) {}

ReportFile::~ReportFile() {
  if (body_) std::fclose(body_);
  Discard();
}

void ReportFile::Discard() {
  if (out_) std::fclose(out_);
  out_ = nullptr;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

bool ReportFile::Open(std::string& reason) {
  // The new report replaces whatever has its name, so only a regular file
  // (or nothing) may stand there: a device such as /dev/full or a pipe is
  // never swapped for a file.
  struct stat existing {};
  if (::stat(path_.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) {
      reason = Reason(EISDIR);
      return false;
    }
    if (!S_ISREG(existing.st_mode)) {
      reason = "not a regular file";
      return false;
    }
  }
  // mkstemp creates the file with O_CREAT | O_EXCL under a name nobody
  // chose: a file or a link planted beside the report is never opened, and
  // two graders writing the same report do not share a temporary file.
  const std::string name = std::filesystem::path(path_).filename().string();
  std::string pattern = FolderOf(path_) + "/." + name + ".XXXXXX";
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) {
    reason = Reason(errno);
    return false;
  }
  temporary_ = pattern;
  // mkstemp gives 0600; a report is read by others as any new file would be.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  out_ = ::fdopen(fd, "wb");
  if (!out_) {
    reason = Reason(errno);
    ::close(fd);
    Discard();
    return false;
  }
  body_ = std::tmpfile();
  if (!body_) {
    reason = "no temporary file: " + Reason(errno);
    Discard();
    return false;
  }
  return true;
}

void ReportFile::Append(const std::string& text) {
  if (!body_ || bodyFailed_) return;
  if (std::fwrite(text.data(), 1, text.size(), body_) != text.size()) bodyFailed_ = true;
}

bool ReportFile::Commit(const std::string& header, const std::string& footer, std::string& reason) {
  errno = 0;
  if (!out_ || !body_ || bodyFailed_ || std::fflush(body_) != 0 || std::fseek(body_, 0, SEEK_SET) != 0) {
    reason = "temporary file: " + Reason(errno);
    Discard();
    return false;
  }
  bool written = std::fwrite(header.data(), 1, header.size(), out_) == header.size();
  std::vector<char> buffer(1 << 16);
  for (std::size_t got; written && (got = std::fread(buffer.data(), 1, buffer.size(), body_)) > 0;)
    written = std::fwrite(buffer.data(), 1, got, out_) == got;
  written = written && !std::ferror(body_) &&
            std::fwrite(footer.data(), 1, footer.size(), out_) == footer.size();
  // On disk before the rename: a crash or a power cut leaves the old report
  // or the whole new one, never an empty file under the report's name.
  written = written && std::fflush(out_) == 0 && ::fsync(::fileno(out_)) == 0;
  int error = errno;
  const bool closed = std::fclose(out_) == 0;
  if (!closed && written) error = errno;
  out_ = nullptr;
  if (!written || !closed) {
    reason = Reason(error);
    Discard();
    return false;
  }
  if (std::rename(temporary_.c_str(), path_.c_str()) != 0) {
    reason = Reason(errno);
    Discard();
    return false;
  }
  temporary_.clear();
  SyncFolder(FolderOf(path_));
  return true;
}

}  // namespace korvel::cli
