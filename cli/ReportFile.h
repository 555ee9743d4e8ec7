// A report file written while grading goes on: its body grows piece by
// piece in an unnamed temporary file, so memory stays flat however many
// sources there are; the header, which may need totals known only at the
// end, comes first when the file is put in place. The file replaces the
// old one only when it is complete (written beside it, then renamed).
#pragma once

#include <cstdio>
#include <string>

namespace korvel::cli {

class ReportFile {
 public:
  explicit ReportFile(std::string path);
  ~ReportFile();
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;

  // Makes sure the report can be written at all, before any grading; false
  // with the system's reason otherwise.
  bool Open(std::string& reason);
  void Append(const std::string& text);
  // Writes header, body and footer to the report's place; false with the
  // reason when that fails (the old file, if any, is then left as it was).
  bool Commit(const std::string& header, const std::string& footer, std::string& reason);

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::FILE* body_ = nullptr;
  bool bodyFailed_ = false;
};

}  // namespace korvel::cli
