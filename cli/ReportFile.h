// A report file written while grading goes on: its body grows piece by
// piece in an unnamed temporary file, so memory stays flat however many
// sources there are; the header, which may need totals known only at the
// end, comes first when the file is put in place. The file replaces the
// old one only when it is complete: it is written to a temporary file
// created beside it (exclusively, under a fresh name, so no file or link
// already there is ever opened), flushed to disk, then renamed.
#pragma once

#include <cstdio>
#include <string>

namespace korvel::cli {

class ReportFile {
 public:
  explicit ReportFile(std::string path);
  ~ReportFile();  // removes the temporary file unless Commit succeeded
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;

  // Creates the temporary file beside the report, before any grading, so a
  // report that cannot be written is known at once; false with the reason.
  bool Open(std::string& reason);
  void Append(const std::string& text);
  // Writes header, body and footer to the report's place; false with the
  // reason when that fails (the old file, if any, is then left as it was).
  bool Commit(const std::string& header, const std::string& footer, std::string& reason);

  const std::string& Path() const { return path_; }
  // The temporary file's name (empty before Open and after Commit).
  const std::string& TemporaryPath() const { return temporary_; }

 private:
  void Discard();

  std::string path_;
  std::string temporary_;
  std::FILE* out_ = nullptr;   // the temporary file beside the report
  std::FILE* body_ = nullptr;  // the body, until Commit
  bool bodyFailed_ = false;
};

}  // namespace korvel::cli
