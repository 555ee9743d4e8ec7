/*
 * Formats graded results as terminal text, JSON, JUnit XML, Gradescope JSON and CSV. The functions
 * only build strings; the caller writes them, joining a start, one piece per source and an end
 * where the format has them. Text lines and XML values pass through VisibleText, while the JSON
 * formats rely on the library's own escaping and CSV on quoting. JUnit has an order to keep:
 * FormatJunitSource adds to the shared totals, so FormatJunitStart must be called after the last
 * source although its text comes first in the file.
 */
#include "TestReport.h"

#include <string_view>

#include <nlohmann/json.hpp>

#include "assembler/SourceText.h"

namespace korvel::cli {

namespace {

// Writes the highest digit first: 0x1B with two digits takes shift 4 for '1', then shift 0 for
// 'B'. Bits above the requested digits are dropped.
void AppendHex(std::string& out, const char* prefix, unsigned value, int digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out += prefix;
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}

// The length of the UTF-8 sequence at text[at] and its code point, or 0 when
// the bytes there are not UTF-8 (overlong forms and surrogates included).
std::size_t DecodeUtf8(std::string_view text, std::size_t at, char32_t& point) {
  // char may be signed; without the cast, bytes from 0x80 up would turn negative and fail the
  // range tests.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned lead = byte(at);
  // C0 and C1 could only start overlong forms, F5 and above would pass U+10FFFF, and 80 to BF are
  // continuation bytes, so none of them may lead.
  std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                     : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
  // A sequence cut off by the end of the text is refused before its missing bytes are read. The
  // caller must pass an at inside the text.
  if (length == 0 || at + length > text.size()) return 0;
  // The shift leaves the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four.
  // For E2 82 AC the point goes from 0x2 to 0x82 to 0x20AC.
  point = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    point = point << 6 | (byte(at + i) & 0x3F);
  }
  // Indexed by length, the smallest point that needs that many bytes. E0 80 80 decodes to 0, below
  // 0x800, and is refused as overlong.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string VisibleText(std::string_view text, bool keepLineBreaks) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    char32_t point = 0;
    const std::size_t length = DecodeUtf8(text, at, point);
    // Only one byte is consumed, so decoding picks up again at the next one: C3 followed by 'A'
    // gives \xC3 and then a plain A.
    if (length == 0) {
      AppendHex(out, "\\x", static_cast<unsigned char>(text[at]), 2);
      ++at;
      continue;
    }
    const bool lineBreak = point == '\n' || point == '\t';
    // Besides the range below 0x20 this covers DEL and U+0080 to U+009F, which some terminals act
    // on as control codes.
    const bool control = point < 0x20 || (point >= 0x7F && point < 0xA0);
    // A carriage return is escaped even when line breaks are kept. Kept line feeds and tabs fail
    // both tests and reach the plain append.
    if (point < 0x20 && !(keepLineBreaks && lineBreak)) {
      AppendHex(out, "\\x", static_cast<unsigned>(point), 2);
    } else if ((control && point >= 0x7F) || point == 0xFFFE || point == 0xFFFF) {
      AppendHex(out, "\\u", static_cast<unsigned>(point), 4);
    } else {
      out.append(text.substr(at, length));
    }
    at += length;
  }
  return out;
}

namespace {

std::string ErrorLine(const GradedSource& graded, const korvel::ParserError& error) {
  const std::string message = korvel::Cp1254ToUtf8(error.message);
  if (error.line < 0) return message;  // about the whole file
  return graded.file + ":" + std::to_string(static_cast<long long>(error.line) + 1) + ": " + message;
}

std::string MismatchText(const korvel::Mismatch& mismatch) {
  return mismatch.what + " expected " + mismatch.expected + ", got " + mismatch.actual;
}

// Limits the text report only; the JSON and JUnit reports list every error the result holds.
constexpr std::size_t kErrorsShown = 3;

// How a student reproduces the run of a randomized case that failed.
std::string RandomStartNote(const std::string& file, std::uint64_t seed) {
  const std::string number = std::to_string(seed);
  return "failed from random start " + number + " (korvel-cli run " + file + " --random-start " + number + ")";
}

// What a student is told of a hidden case that failed.
constexpr const char* kHiddenFailure = "failed (a hidden case)";

}  // namespace

// File names, case names and the source's own words in an error may hold
// anything: each line is made visible, so none can forge another line or
// send an escape sequence to the teacher's terminal.
std::string FormatSourceText(const GradedSource& graded) {
  const korvel::SourceResult& result = graded.result;
  // The final break is added after the escaping, or it would itself appear as \x0A.
  const auto line = [](const std::string& content) { return VisibleText(content, false) + "\n"; };
  if (graded.skipped) return line(graded.file + ": skipped: a symbolic link, not followed");
  std::string text = line(graded.file + ": " + std::to_string(result.PassedCount()) + "/" +
                          std::to_string(result.cases.size()) + " cases passed, " + std::to_string(result.score) +
                          "/" + std::to_string(result.maxScore) + " points");
  if (!result.assembled) {
    // After the errors, the case lines follow only if the first case has a stop other than
    // kNotRun. Without errors or without cases the text ends here.
    for (std::size_t i = 0; i < result.errors.size() && i < kErrorsShown; ++i)
      text += line("  " + ErrorLine(graded, result.errors[i]));
    // A cut assembly's cases say how they ended.
    if (result.errors.empty() || result.cases.empty() || result.cases[0].stop == korvel::CaseResult::kNotRun)
      return text;
  }
  // The loop variable below hides the parameter graded, so the file name is taken first for
  // RandomStartNote.
  const std::string& file = graded.file;
  for (const korvel::CaseResult& graded : result.cases) {
    // Mismatches carry the expected values, so a hidden case shows only its name and a fixed text;
    // its seed is left out as well.
    if (graded.hidden) {
      if (!graded.passed) text += line("  case \"" + graded.name + "\": " + kHiddenFailure);
      continue;
    }
    for (const korvel::Mismatch& mismatch : graded.mismatches)
      text += line("  case \"" + graded.name + "\": " + MismatchText(mismatch));
    if (!graded.passed && graded.seed)
      text += line("  case \"" + graded.name + "\": " + RandomStartNote(file, *graded.seed));
  }
  return text;
}

std::string FormatTotals(std::size_t passed, std::size_t failed) {
  return std::to_string(passed) + " passed, " + std::to_string(failed) + " failed\n";
}

namespace {
using Json = nlohmann::ordered_json;

// A file name that is not UTF-8 must not stop the report: such bytes
// become U+FFFD.
std::string Dump(const Json& value, int indent) {
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}
}  // namespace

std::string FormatJsonStart(const korvel::TestSuite& suite) {
  // With random starts, the seed they came from: --seed with it gives this report again.
  const std::string seed = suite.Randomizes() ? "  \"seed\": " + std::to_string(suite.seed) + ",\n" : "";
  // Assembled by hand because the sources array is still open here; FormatJsonEnd closes it. The
  // name goes through Dump to be quoted and escaped.
  return "{\n  \"suite\": " + Dump(Json(suite.name), -1) + ",\n" + seed + "  \"sources\": [\n";
}

std::string FormatJsonSource(const GradedSource& graded) {
  const korvel::SourceResult& result = graded.result;
  // Created as an array explicitly: a default Json value is null, and a source without errors
  // would then show null instead of [].
  Json errors = Json::array();
  for (const korvel::ParserError& error : result.errors)
    errors.push_back({{"line", static_cast<long long>(error.line) + 1},
                      {"message", korvel::Cp1254ToUtf8(error.message)}});
  Json cases = Json::array();
  for (const korvel::CaseResult& graded_case : result.cases) {
    // Unlike the text, JUnit and Gradescope output, a hidden case keeps its mismatches here, so
    // whoever passes this report on must look at the "hidden" key.
    Json mismatches = Json::array();
    for (const korvel::Mismatch& mismatch : graded_case.mismatches)
      mismatches.push_back({{"what", mismatch.what}, {"expected", mismatch.expected}, {"actual", mismatch.actual}});
    // ordered_json writes keys in the order they are added, so moving the statements below would
    // change the report's key order.
    Json entry = {{"name", graded_case.name},
                  {"passed", graded_case.passed},
                  {"stop", graded_case.stop},
                  {"steps", graded_case.steps}};
    // Only a hidden case says so: the shape scripts read stays as it was.
    if (graded_case.hidden) entry["hidden"] = true;
    // The seed of a randomized case's failed run, to reproduce it.
    if (!graded_case.passed && graded_case.seed) entry["seed"] = *graded_case.seed;
    entry["mismatches"] = std::move(mismatches);
    cases.push_back(std::move(entry));
  }
  const Json source = {{"file", graded.file},
                       {"assembled", result.assembled},
                       {"errors", std::move(errors)},
                       {"more_errors", result.moreErrors},
                       {"score", result.score},
                       {"max_score", result.maxScore},
                       {"cases", std::move(cases)}};
  // Indented to stand inside the "sources" array.
  std::string text = "    ";
  // Dump writes a line feed inside a string as the two characters \n, so a real one is always
  // layout and indenting after it cannot alter a value.
  for (const char c : Dump(source, 2)) {
    text += c;
    if (c == '\n') text += "    ";
  }
  // No line break at the end: kJsonSeparator or FormatJsonEnd supplies it, which keeps a comma
  // from following the last source.
  return text;
}

std::string FormatJsonEnd(const std::vector<std::string>& skipped) {
  return "\n  ],\n  \"skipped\": " + Dump(Json(skipped), -1) + "\n}\n";
}

// Text for an XML attribute (keepLineBreaks false) or element: characters
// XML cannot hold, and controls, made visible; the five special characters
// escaped.
std::string MarkupText(const std::string& raw, bool keepLineBreaks) {
  // Controls are replaced first; the escapes this adds hold only a backslash, a letter and hex
  // digits, so the loop below leaves them alone.
  const std::string text = VisibleText(raw, keepLineBreaks);
  std::string out;
  out.reserve(text.size());
  // A single pass, so the ampersand of an inserted &lt; is not escaped again. Bytes of multi-byte
  // UTF-8 characters are all 0x80 or above and never match a case.
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

namespace {

std::string Xml(const std::string& raw, bool keepLineBreaks = false) { return MarkupText(raw, keepLineBreaks); }

}  // namespace

std::string FormatJunitSource(const GradedSource& graded, JunitTotals& totals) {
  const korvel::SourceResult& result = graded.result;
  const std::size_t caseCount = result.cases.size();
  // The two counts exclude each other. Five cases with three passed give 2 failures and 0 errors;
  // if the source did not assemble, 0 failures and 5 errors.
  const std::size_t failed = result.assembled ? caseCount - result.PassedCount() : 0;
  const std::size_t broken = result.assembled ? 0 : caseCount;
  totals.tests += caseCount;
  totals.failures += failed;
  totals.errors += broken;
  std::string body = "  <testsuite name=\"" + Xml(graded.file) + "\" tests=\"" + std::to_string(caseCount) +
                     "\" failures=\"" + std::to_string(failed) + "\" errors=\"" + std::to_string(broken) + "\">\n";
  body += "    <properties>\n      <property name=\"score\" value=\"" + std::to_string(result.score) +
          "\"/>\n      <property name=\"max_score\" value=\"" + std::to_string(result.maxScore) +
          "\"/>\n    </properties>\n";
  for (const korvel::CaseResult& graded_case : result.cases) {
    body += "    <testcase name=\"" + Xml(graded_case.name) + "\" classname=\"" + Xml(graded.file) + "\"";
    if (graded_case.passed) {
      body += "/>\n";
      continue;
    }
    body += ">\n";
    if (!result.assembled) {
      // The errors stand once, in the suite's system-err below.
      body += "      <error message=\"the program does not assemble\" type=\"" + Xml(graded_case.stop) + "\"/>\n";
    } else if (graded_case.hidden) {
      body += "      <failure message=\"" + std::string(kHiddenFailure) + "\" type=\"hidden\"/>\n";
    } else {
      std::string details;
      for (const korvel::Mismatch& mismatch : graded_case.mismatches) details += MismatchText(mismatch) + "\n";
      if (graded_case.seed) details += RandomStartNote(graded.file, *graded_case.seed) + "\n";
      // The attribute carries the first mismatch as a summary, or "failed" when the case recorded
      // none. The full list goes into the element's text, where line breaks survive; XML parsers
      // turn them into spaces in attributes.
      const std::string first = graded_case.mismatches.empty() ? "failed" : MismatchText(graded_case.mismatches[0]);
      body += "      <failure message=\"" + Xml(first) + "\" type=\"" + Xml(graded_case.stop) + "\">" +
              Xml(details, true) + "</failure>\n";
    }
    body += "    </testcase>\n";
  }
  if (!result.errors.empty()) {
    std::string assemblyErrors;
    for (const korvel::ParserError& error : result.errors) assemblyErrors += ErrorLine(graded, error) + "\n";
    // result.errors may be only part of what was found; moreErrors counts the rest.
    if (result.moreErrors > 0) assemblyErrors += std::to_string(result.moreErrors) + " more errors\n";
    body += "    <system-err>" + Xml(assemblyErrors, true) + "</system-err>\n";
  }
  body += "  </testsuite>\n";
  return body;
}

std::string FormatJunitStart(const korvel::TestSuite& suite, const JunitTotals& totals) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"" + Xml(suite.name) + "\" tests=\"" +
         std::to_string(totals.tests) + "\" failures=\"" + std::to_string(totals.failures) + "\" errors=\"" +
         std::to_string(totals.errors) + "\">\n";
}

std::string FormatJunitEnd() { return "</testsuites>\n"; }

}  // namespace korvel::cli

namespace korvel::cli {

std::string FormatGradescope(const GradedSource& graded) {
  const korvel::SourceResult& result = graded.result;
  std::string output;
  // A read error takes precedence, so an unreadable file is not also reported as failing to
  // assemble.
  if (!graded.readError.empty()) {
    output = graded.readError + "\n";
  } else if (!result.assembled) {
    output = "The program does not assemble:\n";
    for (const korvel::ParserError& error : result.errors) output += ErrorLine(graded, error) + "\n";
  }
  Json tests = Json::array();
  for (const korvel::CaseResult& graded_case : result.cases) {
    std::string text;
    // The order decides what a student sees: a hidden case of a program that did not assemble says
    // "not run", and only a visible case that ran gets its stop and mismatches.
    if (graded_case.passed) {
      text = "passed";
    } else if (!result.assembled) {
      text = "not run: the program does not assemble";
    } else if (graded_case.hidden) {
      text = kHiddenFailure;
    } else {
      text = "stop: " + graded_case.stop + "\n";
      for (const korvel::Mismatch& mismatch : graded_case.mismatches) text += MismatchText(mismatch) + "\n";
      if (graded_case.seed) text += RandomStartNote(graded.file, *graded_case.seed) + "\n";
    }
    // Points are all or nothing: a failed 10-point case gives score 0 with max_score 10.
    tests.push_back({{"name", graded_case.name},
                     {"score", graded_case.passed ? graded_case.points : 0},
                     {"max_score", graded_case.points},
                     {"output", text},
                     {"visibility", graded_case.hidden ? "after_published" : "visible"}});
  }
  Json report = {{"score", result.score}, {"output", output}, {"tests", std::move(tests)}};
  return Dump(report, 2) + "\n";
}

std::string CsvField(const std::string& text) {
  // A field without special characters is returned unquoted. Otherwise a,"b" becomes "a,""b""".
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (const char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// The columns must stay in the order in which FormatCsvSource writes its values.
std::string FormatCsvHeader() { return "file,points,max_points,cases_passed,cases_failed,first_failed_stop\r\n"; }

std::string FormatCsvSource(const GradedSource& graded) {
  const korvel::SourceResult& result = graded.result;
  std::string firstStop;
  // Stops at the first failed case in suite order; if every case passed, firstStop stays empty and
  // so does the last column.
  for (const korvel::CaseResult& graded_case : result.cases) {
    if (!graded_case.passed) {
      firstStop = graded_case.stop;
      break;
    }
  }
  // These override the case's stop, and the later one wins: "skipped" over "unreadable".
  if (!graded.readError.empty()) firstStop = "unreadable";
  if (graded.skipped) firstStop = "skipped";
  const std::size_t passed = result.PassedCount();
  return CsvField(graded.file) + "," + std::to_string(result.score) + "," + std::to_string(result.maxScore) + "," +
         std::to_string(passed) + "," + std::to_string(result.cases.size() - passed) + "," + CsvField(firstStop) +
         "\r\n";
}

}  // namespace korvel::cli
