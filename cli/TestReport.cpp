#include "TestReport.h"

#include <nlohmann/json.hpp>

#include "assembler/SourceText.h"

namespace korvel::cli {

namespace {

std::string ErrorLine(const GradedSource& graded, const OrnekKVL::ParserError& error) {
  const std::string message = OrnekKVL::Cp1254ToUtf8(error.message);
  if (error.line < 0) return message;  // about the whole file
  return graded.file + ":" + std::to_string(static_cast<long long>(error.line) + 1) + ": " + message;
}

std::string MismatchText(const OrnekKVL::Mismatch& mismatch) {
  return mismatch.what + " expected " + mismatch.expected + ", got " + mismatch.actual;
}

constexpr std::size_t kErrorsShown = 3;

}  // namespace

std::string FormatSourceText(const GradedSource& graded) {
  const OrnekKVL::SourceResult& result = graded.result;
  std::string text = graded.file + ": " + std::to_string(result.PassedCount()) + "/" +
                     std::to_string(result.cases.size()) + " cases passed, " + std::to_string(result.score) +
                     "/" + std::to_string(result.maxScore) + " points\n";
  if (!result.assembled) {
    for (std::size_t i = 0; i < result.errors.size() && i < kErrorsShown; ++i)
      text += "  " + ErrorLine(graded, result.errors[i]) + "\n";
    return text;
  }
  for (const OrnekKVL::CaseResult& graded : result.cases) {
    for (const OrnekKVL::Mismatch& mismatch : graded.mismatches)
      text += "  case \"" + graded.name + "\": " + MismatchText(mismatch) + "\n";
  }
  return text;
}

std::string FormatTotals(const std::vector<GradedSource>& sources) {
  std::size_t passed = 0;
  for (const GradedSource& graded : sources) passed += graded.result.Passed() ? 1 : 0;
  return std::to_string(passed) + " passed, " + std::to_string(sources.size() - passed) + " failed\n";
}

std::string FormatJson(const OrnekKVL::TestSuite& suite, const std::vector<GradedSource>& sources) {
  using Json = nlohmann::ordered_json;
  Json list = Json::array();
  for (const GradedSource& graded : sources) {
    const OrnekKVL::SourceResult& result = graded.result;
    Json errors = Json::array();
    for (const OrnekKVL::ParserError& error : result.errors)
      errors.push_back({{"line", static_cast<long long>(error.line) + 1},
                        {"message", OrnekKVL::Cp1254ToUtf8(error.message)}});
    Json cases = Json::array();
    for (const OrnekKVL::CaseResult& graded : result.cases) {
      Json mismatches = Json::array();
      for (const OrnekKVL::Mismatch& mismatch : graded.mismatches)
        mismatches.push_back({{"what", mismatch.what}, {"expected", mismatch.expected}, {"actual", mismatch.actual}});
      cases.push_back({{"name", graded.name},
                       {"passed", graded.passed},
                       {"stop", graded.stop},
                       {"steps", graded.steps},
                       {"mismatches", std::move(mismatches)}});
    }
    list.push_back({{"file", graded.file},
                    {"assembled", result.assembled},
                    {"errors", std::move(errors)},
                    {"score", result.score},
                    {"max_score", result.maxScore},
                    {"cases", std::move(cases)}});
  }
  const Json report = {{"suite", suite.name}, {"sources", std::move(list)}};
  // A file name that is not UTF-8 must not stop the report: such bytes
  // become U+FFFD.
  return report.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

namespace {

// Text for an XML attribute or element: the five special characters
// escaped, characters XML cannot hold dropped.
std::string Xml(const std::string& raw) {
  // Bytes that are not UTF-8 (a file name in another encoding) become U+FFFD.
  using Json = nlohmann::json;
  const std::string text =
      Json::parse(Json(raw).dump(-1, ' ', false, Json::error_handler_t::replace)).get<std::string>();
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t' && c != '\r') break;
        out += c;
    }
  }
  return out;
}

}  // namespace

std::string FormatJunit(const OrnekKVL::TestSuite& suite, const std::vector<GradedSource>& sources) {
  std::size_t tests = 0, failures = 0, errors = 0;
  std::string body;
  for (const GradedSource& graded : sources) {
    const OrnekKVL::SourceResult& result = graded.result;
    const std::size_t caseCount = result.cases.size();
    const std::size_t failed = result.assembled ? caseCount - result.PassedCount() : 0;
    const std::size_t broken = result.assembled ? 0 : caseCount;
    tests += caseCount;
    failures += failed;
    errors += broken;
    body += "  <testsuite name=\"" + Xml(graded.file) + "\" tests=\"" + std::to_string(caseCount) +
            "\" failures=\"" + std::to_string(failed) + "\" errors=\"" + std::to_string(broken) + "\">\n";
    body += "    <properties>\n      <property name=\"score\" value=\"" + std::to_string(result.score) +
            "\"/>\n      <property name=\"max_score\" value=\"" + std::to_string(result.maxScore) +
            "\"/>\n    </properties>\n";
    std::string assemblyErrors;
    for (const OrnekKVL::ParserError& error : result.errors) assemblyErrors += ErrorLine(graded, error) + "\n";
    for (const OrnekKVL::CaseResult& graded_case : result.cases) {
      body += "    <testcase name=\"" + Xml(graded_case.name) + "\" classname=\"" + Xml(graded.file) + "\"";
      if (graded_case.passed) {
        body += "/>\n";
        continue;
      }
      body += ">\n";
      if (!result.assembled) {
        body += "      <error message=\"the program does not assemble\">" + Xml(assemblyErrors) + "</error>\n";
      } else {
        std::string details;
        for (const OrnekKVL::Mismatch& mismatch : graded_case.mismatches) details += MismatchText(mismatch) + "\n";
        const std::string first = graded_case.mismatches.empty() ? "failed" : MismatchText(graded_case.mismatches[0]);
        body += "      <failure message=\"" + Xml(first) + "\" type=\"" + Xml(graded_case.stop) + "\">" +
                Xml(details) + "</failure>\n";
      }
      body += "    </testcase>\n";
    }
    body += "  </testsuite>\n";
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"" + Xml(suite.name) + "\" tests=\"" +
         std::to_string(tests) + "\" failures=\"" + std::to_string(failures) + "\" errors=\"" +
         std::to_string(errors) + "\">\n" + body + "</testsuites>\n";
}

}  // namespace korvel::cli
