#include "assembler/SourceText.h"

#include <bit>
#include <cstring>

namespace korvel {

namespace {

// Words of eight bytes, for the searches that go eight bytes at a time.
constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

std::uint64_t LoadWord(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// 0x80-0x9F. The five bytes the code page leaves undefined map to the C1
// control of the same number, so every byte survives a round trip.
constexpr char32_t kHigh80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178,
};

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at text[i]; returns its length, 0 when malformed.
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  std::size_t len;
  char32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + len > text.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

bool IsValidUtf8(std::string_view text, bool& hasHigh) {
  hasHigh = false;
  for (std::size_t i = 0; i < text.size();) {
    // Runs of ASCII, the bulk of any source, are passed eight bytes at a time.
    if (i + 8 <= text.size() && IsAscii(text.substr(i, 8))) {
      i += 8;
      continue;
    }
    char32_t cp;
    const std::size_t len = DecodeUtf8(text, i, cp);
    if (len == 0) return false;
    if (len > 1) hasHigh = true;
    i += len;
  }
  return true;
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";

}  // namespace

bool IsAscii(std::string_view text) {
  std::size_t i = 0;
  std::uint64_t any = 0;
  for (; i + 8 <= text.size(); i += 8) any |= LoadWord(text.data() + i);
  for (; i < text.size(); ++i) any |= static_cast<unsigned char>(text[i]);
  return (any & kHighBits) == 0;
}

char32_t Cp1254ToUnicode(std::uint8_t byte) {
  if (byte < 0x80) return byte;
  if (byte < 0xA0) return kHigh80[byte - 0x80];
  switch (byte) {
    case 0xD0: return 0x011E;  // Ğ
    case 0xDD: return 0x0130;  // İ
    case 0xDE: return 0x015E;  // Ş
    case 0xF0: return 0x011F;  // ğ
    case 0xFD: return 0x0131;  // ı
    case 0xFE: return 0x015F;  // ş
    default: return byte;      // the rest of 0xA0-0xFF is Latin-1
  }
}

int UnicodeToCp1254(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  for (int k = 0; k < 32; ++k)
    if (kHigh80[k] == cp) return 0x80 + k;
  switch (cp) {
    case 0x011E: return 0xD0;
    case 0x0130: return 0xDD;
    case 0x015E: return 0xDE;
    case 0x011F: return 0xF0;
    case 0x0131: return 0xFD;
    case 0x015F: return 0xFE;
    case 0xD0: case 0xDD: case 0xDE: case 0xF0: case 0xFD: case 0xFE: return -1;
    default: break;
  }
  if (cp >= 0xA0 && cp <= 0xFF) return static_cast<int>(cp);
  return -1;
}

std::string Cp1254ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (char c : text) AppendUtf8(out, Cp1254ToUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

std::string Utf8ToCp1254(std::string_view text, bool* lossless) {
  std::string out;
  out.reserve(text.size());
  bool exact = true;
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp;
    std::size_t len = DecodeUtf8(text, i, cp);
    if (len == 0) {
      exact = false;
      out += '?';
      ++i;
      continue;
    }
    const int byte = UnicodeToCp1254(cp);
    if (byte < 0) {
      exact = false;
      out += '?';
    } else {
      out += static_cast<char>(byte);
    }
    i += len;
  }
  if (lossless) *lossless = exact;
  return out;
}

SourceEncoding DetectEncoding(std::string_view bytes) {
  if (bytes.substr(0, kBom.size()) == kBom) return SourceEncoding::Utf8WithBom;
  bool hasHigh = false;
  if (IsValidUtf8(bytes, hasHigh) && hasHigh) return SourceEncoding::Utf8;
  return SourceEncoding::Windows1254;
}

std::string DecodeSource(std::string_view bytes, SourceEncoding encoding) {
  switch (encoding) {
    case SourceEncoding::Windows1254:
      return Cp1254ToUtf8(bytes);
    case SourceEncoding::Utf8WithBom:
      if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
      [[fallthrough]];
    case SourceEncoding::Utf8: {
      // Malformed sequences reach here only behind a byte-order mark; they
      // become U+FFFD rather than pass on.
      std::string out;
      out.reserve(bytes.size());
      for (std::size_t i = 0; i < bytes.size();) {
        char32_t cp;
        const std::size_t len = DecodeUtf8(bytes, i, cp);
        if (len == 0) {
          AppendUtf8(out, 0xFFFD);
          ++i;
        } else {
          out.append(bytes.substr(i, len));
          i += len;
        }
      }
      return out;
    }
  }
  return std::string(bytes);
}

std::string EncodeSource(std::string_view utf8, SourceEncoding encoding, bool* lossless) {
  switch (encoding) {
    case SourceEncoding::Windows1254:
      return Utf8ToCp1254(utf8, lossless);
    case SourceEncoding::Utf8:
      if (lossless) *lossless = true;
      return std::string(utf8);
    case SourceEncoding::Utf8WithBom:
      if (lossless) *lossless = true;
      return std::string(kBom) + std::string(utf8);
  }
  return std::string(utf8);
}

namespace {

// The high bit of each byte of word that equals byte; exact up to the first
// such byte, which is all a search needs.
constexpr std::uint64_t BytesEqual(std::uint64_t word, unsigned char byte) {
  const std::uint64_t x = word ^ (kOnes * byte);
  return (x - kOnes) & ~x & kHighBits;
}

// The first CR or LF from pos on, or text.size(); eight bytes at a time.
std::size_t FindLineBreak(std::string_view text, std::size_t pos) {
  if constexpr (std::endian::native == std::endian::little) {
    for (; pos + 8 <= text.size(); pos += 8) {
      const std::uint64_t word = LoadWord(text.data() + pos);
      const std::uint64_t found = BytesEqual(word, '\n') | BytesEqual(word, '\r');
      if (found != 0) return pos + static_cast<std::size_t>(std::countr_zero(found) / 8);
    }
  }
  while (pos < text.size() && text[pos] != '\n' && text[pos] != '\r') ++pos;
  return pos;
}

// The number of LFs: the line count of most files, to size the vector.
std::size_t CountLineFeeds(std::string_view text) {
  std::size_t count = 0;
  std::size_t pos = 0;
  for (; pos + 8 <= text.size(); pos += 8) {
    const std::uint64_t x = LoadWord(text.data() + pos) ^ (kOnes * '\n');
    // A byte of x is zero exactly where the text has a LF; count those
    // without the borrow of the search trick above.
    const std::uint64_t nonZero = (((x & ~kHighBits) + ~kHighBits) | x) & kHighBits;
    // One in each byte that is a LF, summed by the multiply into the top byte.
    count += static_cast<std::size_t>((((~nonZero & kHighBits) >> 7) * kOnes) >> 56);
  }
  for (; pos < text.size(); ++pos) count += text[pos] == '\n' ? 1 : 0;
  return count;
}

}  // namespace

std::vector<std::string_view> SplitLineViews(std::string_view text) {
  std::vector<std::string_view> lines;
  lines.reserve(CountLineFeeds(text) + 1);
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t stop = FindLineBreak(text, start);
    lines.push_back(text.substr(start, stop - start));
    if (stop == text.size()) break;
    start = stop + (text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

std::vector<std::string> SplitLines(std::string_view text) {
  const std::vector<std::string_view> views = SplitLineViews(text);
  return std::vector<std::string>(views.begin(), views.end());
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) out += "\r\n";
    out += lines[i];
  }
  return out;
}

}  // namespace korvel
