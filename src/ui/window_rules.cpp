#include "ui/window_rules.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdint>

namespace hc {

QString ApplicationTitle() { return QCoreApplication::translate("hc::MainWindow", "衡川公式生成器"); }

QString WindowCaption() { return QCoreApplication::translate("hc::MainWindow", "衡川随机完全无重复公式快速生成器"); }

QSize ScaledWindowSize(QSize designed, QSize screen) {
  if (screen.width() == 1024) return designed;
  const int32_t width = static_cast<int32_t>(static_cast<int64_t>(designed.width()) * screen.width() / 1024);
  const int32_t height = static_cast<int32_t>(static_cast<int64_t>(designed.height()) * screen.height() / 768);
  return QSize(width, height);
}

LayoutScale ScaleForClientArea(QSize client) {
  LayoutScale scale;
  scale.x = static_cast<double>(client.width()) / kLayoutWidth;
  scale.y = static_cast<double>(client.height()) / kLayoutHeight;
  scale.fontPixels = std::max(6, static_cast<int>(kFontPixels * std::min(scale.x, scale.y)));
  return scale;
}

int RunProgressPosition(uint64_t accepted, uint64_t count) {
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
  if (JudgedAs(last) > U'.') return message + QLatin1Char('.');
  return message;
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
