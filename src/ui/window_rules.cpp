#include "ui/window_rules.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdint>

namespace hc {

QString ApplicationTitle() { return QCoreApplication::translate("hc::MainWindow", "衡川公式生成器"); }

QString WindowCaption() { return QCoreApplication::translate("hc::MainWindow", "衡川随机完全无重复公式快速生成器"); }

QSize ScaledWindowSize(QSize designed, QSize screen) {
  if (screen.width() == 1024) return designed;
  // For 725 × 500 on a 1920 × 1080 screen: 1392000 / 1024 gives 1359 and 540000 / 768 gives 703.
  // The product is formed in 64 bits so it cannot overflow before the division.
  const int32_t width = static_cast<int32_t>(static_cast<int64_t>(designed.width()) * screen.width() / 1024);
  const int32_t height = static_cast<int32_t>(static_cast<int64_t>(designed.height()) * screen.height() / 768);
  return QSize(width, height);
}

LayoutScale ScaleForClientArea(QSize client) {
  LayoutScale scale;
  scale.x = static_cast<double>(client.width()) / kLayoutWidth;
  scale.y = static_cast<double>(client.height()) / kLayoutHeight;
  // At half scale 13 × 0.5 = 6.5 becomes 6; smaller scales stay at 6, which also keeps the pixel
  // size above zero for an empty client area.
  scale.fontPixels = std::max(6, static_cast<int>(kFontPixels * std::min(scale.x, scale.y)));
  return scale;
}

LayoutScale ScaleWithFont(QSize client, int fontPixels) {
  LayoutScale scale = ScaleForClientArea(client);
  if (fontPixels <= scale.fontPixels) return scale;
  // The font is in whole pixels rounded down: the text keeps its room at the
  // scale of a font a pixel larger, as at the client area's own scale.
  const double font = static_cast<double>(fontPixels + 1) / kFontPixels;
  scale.x = std::max(scale.x, font);
  scale.y = std::max(scale.y, font);
  scale.fontPixels = fontPixels;
  return scale;
}

double DisplayTextScale(double devicePixelRatio, double logicalDotsPerInch) {
  return std::max(1.0, devicePixelRatio * logicalDotsPerInch / 96.0);
}

int ScaledFontPixels(QSize client, double textScale) {
  const LayoutScale scale = ScaleForClientArea(client);
  return std::max(scale.fontPixels, static_cast<int>(kFontPixels * std::min(scale.x, scale.y) * textScale));
}

int RunProgressPosition(uint64_t accepted, uint64_t count) {
  // With a count of 250 the step is 2, so 100 accepted gives 50, and 200 or more gives 100;
  // without the cap 250 would give 125.
  const uint64_t step = count / 100;
  return step == 0 ? 0 : static_cast<int>(std::min<uint64_t>(accepted / step, 100));
}

namespace {

// The character a message's last character counts as: full-width forms as
// their ASCII twins, the ideographic full stop as ".".
char32_t JudgedAs(char32_t c) {
  if (c >= 0xFF01 && c <= 0xFF5E) return c - 0xFF01 + 0x21;
  if (c == 0x3002) return U'.';
  return c;
}

}  // namespace

QString ErrorBoxText(const QString& message) {
  if (message.isEmpty()) return message;
  char32_t last = message.back().unicode();
  const qsizetype n = message.size();
  if (n >= 2 && message[n - 1].isLowSurrogate() && message[n - 2].isHighSurrogate())
    last = QChar::surrogateToUcs4(message[n - 2], message[n - 1]);
  // "！" is judged as "!" (0x21), below "." (0x2E), and stays; a letter or Chinese character lies
  // above it and gets the full stop.
  if (JudgedAs(last) > U'.') return message + QLatin1Char('.');
  return message;
}

namespace {

// The marks no line starts with.
const QString kClosing = QStringLiteral("，。、；：！？）」』》〉】”’…");

bool StartsNoLine(const QString& text, qsizetype i) { return i < text.size() && kClosing.contains(text[i]); }

// Whether a line may end after the character at `i` of `text`, `quoted`
// when it is between ASCII double quotes, as a message's file names are: a
// space there is part of the name ("C:\users\张 三\…"), and a line
// ending at it would show the name without it.
bool MayBreakAfter(const QString& text, qsizetype i, bool quoted) {
  if (StartsNoLine(text, i + 1)) return false;  // "吗？”": the marks stay together
  const QChar c = text[i];
  if (c == QLatin1Char(' ')) return !quoted;
  if (c == QLatin1Char('/') || c == QLatin1Char('\\') || kClosing.contains(c)) return true;
  // ASCII punctuation only where a space follows: "1,000" and "x.txt" hold.
  static const QString kAscii = QStringLiteral(",.;:!?)]");
  return kAscii.contains(c) && i + 1 < text.size() && text[i + 1] == QLatin1Char(' ');
}

// Whether a line may end before the character at `i`: an opening bracket or
// quotation mark starts the next line.
bool MayBreakBefore(const QString& text, qsizetype i) {
  static const QString kOpening = QStringLiteral("（「『《〈【“‘");
  return i > 0 && kOpening.contains(text[i]);
}

// One paragraph, wrapped.
QString WrapParagraph(const QString& text, const QFontMetrics& metrics, int width) {
  // The pieces between the places a line may end.
  QStringList pieces;
  qsizetype start = 0;
  bool quoted = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('"')) quoted = !quoted;
    if (MayBreakBefore(text, i) && i > start) {
      pieces << text.mid(start, i - start);
      start = i;
    }
    if (MayBreakAfter(text, i, quoted)) {
      pieces << text.mid(start, i + 1 - start);
      start = i + 1;
    }
  }
  if (start < text.size()) pieces << text.mid(start);
  QStringList lines;
  QString line;
  const auto fits = [&](const QString& candidate) { return metrics.horizontalAdvance(candidate) <= width; };
  for (const QString& piece : pieces) {
    if (fits(line + piece)) {
      line += piece;
      continue;
    }
    if (!line.isEmpty()) {
      lines << line;  // a space it ends with stays: the text is whole without the breaks
      line.clear();
    }
    QString rest = piece;
    // A piece too wide by itself, a character at a time (a pair of
    // surrogates is one).
    while (!fits(rest)) {
      qsizetype n = 0;
      while (n < rest.size()) {
        const qsizetype next = n + (rest[n].isHighSurrogate() && n + 1 < rest.size() ? 2 : 1);
        if (n > 0 && !fits(rest.left(next))) break;
        n = next;
      }
      while (StartsNoLine(rest, n)) ++n;  // a mark stays with the character before it
      lines << rest.left(n);
      rest = rest.mid(n);
    }
    line = rest;
  }
  if (!line.isEmpty() || lines.isEmpty()) lines << line;
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

QString WrapAtPunctuation(const QString& text, const QFontMetrics& metrics, int width) {
  QStringList paragraphs = text.split(QLatin1Char('\n'));
  for (QString& paragraph : paragraphs) paragraph = WrapParagraph(paragraph, metrics, width);
  return paragraphs.join(QLatin1Char('\n'));
}

QStringList ChineseFontFamilies() {
  return {QStringLiteral("SimSun"),
          QStringLiteral("宋体"),
          QStringLiteral("NSimSun"),
          QStringLiteral("WenQuanYi Micro Hei"),
          QStringLiteral("WenQuanYi Zen Hei"),
          QStringLiteral("Noto Sans CJK SC"),
          QStringLiteral("Noto Serif CJK SC"),
          QStringLiteral("AR PL UMing CN"),
          QStringLiteral("Droid Sans Fallback")};
}

QFont ChineseFont(int pixelSize) {
  QFont font;
  font.setFamilies(ChineseFontFamilies());
  font.setPixelSize(pixelSize);
  return font;
}

QFont ChineseFontPoints(int pointSize) {
  QFont font;
  font.setFamilies(ChineseFontFamilies());
  font.setPointSize(pointSize);
  return font;
}

}  // namespace hc
