#include "ReportFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace korvel::cli {

ReportFile::ReportFile(std::string path) : path_(std::move(path)) {}

ReportFile::~ReportFile() {
  if (body_) std::fclose(body_);
}

bool ReportFile::Open(std::string& reason) {
  if (std::filesystem::is_directory(path_)) {
    reason = std::strerror(EISDIR);
    return false;
  }
  // Trying the temporary name finds a missing folder or a read-only one now
  // rather than after the grading.
  const std::string temporary = path_ + ".tmp";
  std::FILE* probe = std::fopen(temporary.c_str(), "wb");
  if (!probe) {
    reason = std::strerror(errno);
    return false;
  }
  std::fclose(probe);
  std::remove(temporary.c_str());
  body_ = std::tmpfile();
  if (!body_) {
    reason = std::string("no temporary file: ") + std::strerror(errno);
    return false;
  }
  return true;
}

void ReportFile::Append(const std::string& text) {
  if (!body_ || bodyFailed_) return;
  if (std::fwrite(text.data(), 1, text.size(), body_) != text.size()) bodyFailed_ = true;
}

bool ReportFile::Commit(const std::string& header, const std::string& footer, std::string& reason) {
  if (!body_ || bodyFailed_ || std::fflush(body_) != 0 || std::fseek(body_, 0, SEEK_SET) != 0) {
    reason = std::string("temporary file: ") + std::strerror(errno ? errno : EIO);
    return false;
  }
  const std::string temporary = path_ + ".tmp";
  std::FILE* out = std::fopen(temporary.c_str(), "wb");
  if (!out) {
    reason = std::strerror(errno);
    return false;
  }
  bool written = std::fwrite(header.data(), 1, header.size(), out) == header.size();
  std::vector<char> buffer(1 << 16);
  for (std::size_t got; written && (got = std::fread(buffer.data(), 1, buffer.size(), body_)) > 0;)
    written = std::fwrite(buffer.data(), 1, got, out) == got;
  written = written && !std::ferror(body_) &&
            std::fwrite(footer.data(), 1, footer.size(), out) == footer.size();
  const int writeError = errno;
  if (std::fclose(out) != 0 || !written) {
    reason = std::strerror(written ? errno : (writeError ? writeError : EIO));
    std::remove(temporary.c_str());
    return false;
  }
  if (std::rename(temporary.c_str(), path_.c_str()) != 0) {
    reason = std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace korvel::cli
