#include "SimilarCommand.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "Grading.h"
#include "ReportFile.h"
#include "SourceFile.h"
#include "TestReport.h"
#include "assembler/SourceText.h"
#include "grading/Similarity.h"

namespace korvel::cli {

namespace {

constexpr int kExitDone = 0;
constexpr int kExitUnreadable = 1;
constexpr int kExitUsage = 64;
constexpr int kExitCannotWrite = 74;

void Complain(const std::string& message) { std::fprintf(stderr, "korvel-cli: %s\n", message.c_str()); }

// File names as the terminal may show them: no control character can move
// the cursor or forge a line.
std::string Visible(const std::string& text) { return VisibleText(text, false); }

std::string Html(const std::string& text) { return MarkupText(text, true); }

std::string Score(double score) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", score);
  return text;
}

struct Submission {
  std::string path;
  SourceFile source;
};

constexpr const char* kStyle =
    "body{font-family:sans-serif;margin:1em}table{border-collapse:collapse}"
    "td{vertical-align:top;padding:0 .5em}pre{margin:0;font:13px monospace}"
    ".n{color:#555;text-align:right;user-select:none}.m{background:#ffe08a}"
    ".side{width:50%}";

// One source as table rows: number and text of every line, the matched
// ones marked.
std::string SourceColumn(const SourceFile& source, const std::vector<std::int32_t>& matched) {
  std::string html = "<table>";
  std::size_t next = 0;
  for (std::size_t line = 0; line < source.lines.size(); ++line) {
    while (next < matched.size() && matched[next] < static_cast<std::int32_t>(line)) ++next;
    const bool match = next < matched.size() && matched[next] == static_cast<std::int32_t>(line);
    html += match ? "<tr class=\"m\">" : "<tr>";
    html += "<td class=\"n\"><pre>" + std::to_string(line + 1) + "</pre></td><td><pre>" +
            Html(korvel::Cp1254ToUtf8(source.lines[line])) + "</pre></td></tr>\n";
  }
  return html + "</table>";
}

std::string PairPage(const Submission& first, const Submission& second, const korvel::PairScore& pair,
                     const korvel::MatchingLines& lines) {
  const std::string title = Html(first.path) + " &amp; " + Html(second.path);
  return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>" + title +
         "</title><style>" + kStyle + "</style></head><body>\n<h1>" + title + "</h1>\n<p>Score " +
         Score(pair.score) +
         ". Marked lines are stretches both hold, compared as the assembler reads them. A review aid: "
         "look at the programs before drawing a conclusion. <a href=\"index.html\">All pairs</a></p>\n"
         "<table><tr><th class=\"side\">" + Html(first.path) + "</th><th class=\"side\">" + Html(second.path) +
         "</th></tr><tr><td>" + SourceColumn(first.source, lines.first) + "</td><td>" +
         SourceColumn(second.source, lines.second) + "</td></tr></table>\n</body></html>\n";
}

bool WriteWhole(const std::string& path, const std::string& text, std::string& reason) {
  ReportFile file(path);
  if (!file.Open(reason)) return false;
  file.Append(text);
  return file.Commit("", "", reason);
}

bool WriteHtml(const std::string& folder, const std::vector<Submission>& submissions,
               const korvel::SimilarityIndex& index, const std::vector<korvel::PairScore>& pairs, std::size_t top) {
  std::error_code failure;
  std::filesystem::create_directories(folder, failure);
  if (failure || !std::filesystem::is_directory(folder)) {
    Complain("cannot write the folder " + folder + ": " + (failure ? failure.message() : "not a folder"));
    return false;
  }
  std::string list;
  std::string reason;
  for (std::size_t i = 0; i < pairs.size() && i < top; ++i) {
    const korvel::PairScore& pair = pairs[i];
    char name[32];
    std::snprintf(name, sizeof name, "pair-%04zu.html", i + 1);
    const Submission& first = submissions[pair.first];
    const Submission& second = submissions[pair.second];
    const std::string page = PairPage(first, second, pair, index.Matches(pair.first, pair.second));
    if (!WriteWhole(folder + "/" + name, page, reason)) {
      Complain("cannot write " + folder + "/" + name + ": " + reason);
      return false;
    }
    list += "<tr><td>" + Score(pair.score) + "</td><td><a href=\"" + name + "\">" + Html(first.path) + "</a></td><td>" +
            Html(second.path) + "</td></tr>\n";
  }
  const std::string index_page =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Similar submissions</title><style>" +
      std::string(kStyle) +
      "</style></head><body>\n<h1>Similar submissions</h1>\n<p>Pairs ranked by the share of the program they "
      "have in common (0 to 1). A review aid, not a verdict: two good answers to a small exercise can look "
      "alike.</p>\n<table><tr><th>Score</th><th>First</th><th>Second</th></tr>\n" +
      list + "</table>\n</body></html>\n";
  if (!WriteWhole(folder + "/index.html", index_page, reason)) {
    Complain("cannot write " + folder + "/index.html: " + reason);
    return false;
  }
  return true;
}

}  // namespace

int RunSimilarCommand(const Options& options) {
  std::string error;
  const std::vector<SourceEntry> files = ListSources(options.sources, error);
  if (files.empty()) {
    Complain(error);
    return kExitUsage;
  }
  korvel::SimilarityIndex index;
  if (!options.baseFile.empty()) {
    const SourceFile base = ReadSourceFile(options.baseFile);
    if (!base.error.empty()) {
      Complain(base.error);
      return kExitUsage;
    }
    index.SetBase(base.lines);
  }
  bool unreadable = false;
  std::vector<Submission> submissions;
  for (const SourceEntry& entry : files) {
    const std::string& path = entry.path;
    if (entry.symlink) {
      Complain(Visible(path) + ": skipped: a symbolic link, not followed");
      continue;
    }
    SourceFile source = ReadSourceFile(path, entry.inFolder ? Links::Refuse : Links::Follow);
    if (!source.error.empty()) {
      Complain(Visible(source.error) + " (left out of the comparison)");
      unreadable = true;
      continue;
    }
    index.Add(source.lines);
    submissions.push_back({path, std::move(source)});
  }
  const std::vector<korvel::PairScore> pairs = index.RankPairs(options.minScore);

  std::string text = "similar: " + std::to_string(submissions.size()) + " sources, " +
                     std::to_string(pairs.size()) + " pair" + (pairs.size() == 1 ? "" : "s") +
                     " with something in common" + (options.baseFile.empty() ? "" : ", starter code taken away") +
                     "\n";
  for (std::size_t i = 0; i < pairs.size() && i < options.top; ++i) {
    text += Score(pairs[i].score) + "  " + Visible(submissions[pairs[i].first].path) + "  " +
            Visible(submissions[pairs[i].second].path) + "\n";
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();

  bool reportsWritten = true;
  if (!options.csvFile.empty()) {
    std::string csv = "first,second,score,shared\r\n";
    for (const korvel::PairScore& pair : pairs) {
      csv += CsvField(submissions[pair.first].path) + "," + CsvField(submissions[pair.second].path) + "," +
             Score(pair.score) + "," + std::to_string(pair.shared) + "\r\n";
    }
    std::string reason;
    if (!WriteWhole(options.csvFile, csv, reason)) {
      Complain("cannot write " + options.csvFile + ": " + reason);
      reportsWritten = false;
    }
  }
  if (!options.htmlFolder.empty() && !WriteHtml(options.htmlFolder, submissions, index, pairs, options.top)) {
    reportsWritten = false;
  }

  if (std::fflush(stdout) != 0 || !written || std::ferror(stdout)) {
    Complain(std::string("cannot write standard output: ") + std::strerror(errno ? errno : EIO));
    return kExitCannotWrite;
  }
  if (!reportsWritten) return kExitCannotWrite;
  return unreadable ? kExitUnreadable : kExitDone;
}

}  // namespace korvel::cli
