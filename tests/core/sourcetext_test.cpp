#include "assembler/SourceText.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

TEST(SourceText, TurkishLettersRoundTripThroughWindows1254) {
  const std::string utf8 = "ÇĞİÖŞÜ çğıöşü €‚ƒ";
  bool lossless = false;
  const std::string cp = Utf8ToCp1254(utf8, &lossless);
  EXPECT_TRUE(lossless);
  EXPECT_EQ(cp, "\xC7\xD0\xDD\xD6\xDE\xDC \xE7\xF0\xFD\xF6\xFE\xFC \x80\x82\x83");
  EXPECT_EQ(Cp1254ToUtf8(cp), utf8);
}

TEST(SourceText, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  bool lossless = false;
  EXPECT_EQ(Utf8ToCp1254(Cp1254ToUtf8(all), &lossless), all);
  EXPECT_TRUE(lossless);
}

TEST(SourceText, CharactersOutsideTheCodePageAreReported) {
  bool lossless = true;
  // Icelandic eth (U+00F0) shares its Latin-1 byte with ğ but is not in the code page.
  EXPECT_EQ(Utf8ToCp1254("a\xC3\xB0" "b\xE2\x86\x92", &lossless), "a?b?");
  EXPECT_FALSE(lossless);
}

TEST(SourceText, EncodingDetection) {
  struct Case {
    std::string bytes;
    SourceEncoding expected;
  };
  const Case cases[] = {
      {"", SourceEncoding::Windows1254},
      {"  LDA A,5\r\n", SourceEncoding::Windows1254},            // plain ASCII
      {"BA\xDELA NOP", SourceEncoding::Windows1254},              // not valid UTF-8
      {"BA\xC5\x9ELA NOP", SourceEncoding::Utf8},                 // Ş in UTF-8
      {"\xEF\xBB\xBF  NOP", SourceEncoding::Utf8WithBom},
  };
  for (const auto& c : cases) EXPECT_EQ(DetectEncoding(c.bytes), c.expected) << c.bytes;
}

TEST(SourceText, DecodeAndEncodeKeepTheFileForm) {
  const std::string bom = "\xEF\xBB\xBFX\r\n";
  EXPECT_EQ(DecodeSource(bom, SourceEncoding::Utf8WithBom), "X\r\n");
  EXPECT_EQ(EncodeSource("X\r\n", SourceEncoding::Utf8WithBom), bom);
  EXPECT_EQ(DecodeSource("\xDE", SourceEncoding::Windows1254), "Ş");
  EXPECT_EQ(EncodeSource("Ş", SourceEncoding::Windows1254), "\xDE");
}

TEST(SourceText, LinesSplitAtEveryBreakStyle) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(SplitLines(""), Lines{});
  EXPECT_EQ(SplitLines("a\r\nb"), (Lines{"a", "b"}));
  EXPECT_EQ(SplitLines("a\r\nb\r\n"), (Lines{"a", "b"}));
  EXPECT_EQ(SplitLines("a\n\nb\rc"), (Lines{"a", "", "b", "c"}));
  EXPECT_EQ(SplitLines("\r\n"), Lines{""});
  EXPECT_EQ(JoinLines({"a", "", "b"}), "a\r\n\r\nb");
}

// Breaks and high bytes are searched eight bytes at a time: put each one at
// every offset around the word edges and check against a byte-by-byte rule.
TEST(SourceText, WordAtATimeScansSeeEveryOffset) {
  using Lines = std::vector<std::string>;
  const auto reference = [](const std::string& text) {
    Lines lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '\r' && text[i] != '\n') {
        line += text[i];
        continue;
      }
      lines.push_back(line);
      line.clear();
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
  };
  for (const std::string breakText : {"\n", "\r", "\r\n", "\n\n"}) {
    for (std::size_t at = 0; at <= 20; ++at) {
      const std::string text = std::string(at, 'x') + breakText + std::string(20 - at, 'y') + breakText + "z";
      EXPECT_EQ(SplitLines(text), reference(text)) << at;
    }
  }
  for (std::size_t at = 0; at < 20; ++at) {
    std::string text(20, 'a');
    EXPECT_TRUE(IsAscii(text));
    text[at] = '\xDE';  // Ş in Windows-1254, not UTF-8
    EXPECT_FALSE(IsAscii(text)) << at;
    EXPECT_EQ(DetectEncoding(text), SourceEncoding::Windows1254) << at;
    text.replace(at, 1, "\xC5\x9E");  // Ş in UTF-8
    EXPECT_EQ(DetectEncoding(text), SourceEncoding::Utf8) << at;
  }
}

}  // namespace
}  // namespace korvel
