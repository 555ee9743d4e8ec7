#include "ui/CellText.h"

#include <QList>

#include <limits>

#include "assembler/SourceText.h"

namespace korvel {

QString HexText(unsigned value, int digits) {
  return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

namespace {
int HexDigit(QChar ch) {
  const char16_t c = ch.unicode();
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}
bool IsCSpace(QChar ch) {
  const char16_t c = ch.unicode();
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}
}  // namespace

long long ParseHexPrefix(const QString& text) {
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n && IsCSpace(text[i])) ++i;
  bool negative = false;
  if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
    negative = text[i] == QLatin1Char('-');
    ++i;
  }
  // "0x" counts as a prefix only when a digit follows; "0xZ" reads as 0.
  if (i + 2 < n && text[i] == QLatin1Char('0') &&
      (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X')) &&
      HexDigit(text[i + 2]) >= 0)
    i += 2;
  constexpr unsigned long long kMax = std::numeric_limits<long long>::max();
  unsigned long long magnitude = 0;
  bool overflow = false;
  for (; i < n; ++i) {
    const int digit = HexDigit(text[i]);
    if (digit < 0) break;
    if (!overflow) {
      if (magnitude > (kMax + 1 - static_cast<unsigned>(digit)) / 16) overflow = true;
      else magnitude = magnitude * 16 + static_cast<unsigned>(digit);
    }
  }
  if (negative) {
    if (overflow || magnitude > kMax + 1) return std::numeric_limits<long long>::min();
    return static_cast<long long>(0 - magnitude);
  }
  if (overflow || magnitude > kMax) return std::numeric_limits<long long>::max();
  return static_cast<long long>(magnitude);
}

std::uint16_t HexCellValue(const QString& text) {
  return static_cast<std::uint16_t>(static_cast<unsigned long long>(ParseHexPrefix(text)) & 0xFFFF);
}

QString ByteAsText(std::uint8_t byte) {
  const char32_t code = korvel::Cp1254ToUnicode(byte);
  // Control codes, and the five codes the code page leaves unassigned (read
  // as C1 controls), have nothing to show.
  const QChar character(static_cast<char16_t>(code));
  if (!character.isPrint()) return QString(kUnprintableByte);
  return QString(character);
}

std::uint8_t CharCellByte(const QString& text) {
  if (text.isEmpty()) return 0;
  const int byte = korvel::UnicodeToCp1254(text.toUcs4().value(0));
  // A character the code page cannot hold is read as '?', as in source files.
  return static_cast<std::uint8_t>(byte >= 0 ? byte : '?');
}

std::uint16_t ParseBinary(const QString& text) {
  unsigned value = 0;
  const qsizetype n = text.size();
  for (qsizetype k = 1; k <= 17 && k <= n; ++k) {
    const QChar ch = text[n - k];
    if (ch == QLatin1Char('1')) value |= 1u << (k - 1);
    else if (ch != QLatin1Char('0')) throw BinaryNumberError();
  }
  return static_cast<std::uint16_t>(value);
}

}  // namespace korvel
