#pragma once
// Small rules of the window, kept apart from the widgets so they can be
// checked on their own.
#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace hc {

// The title of the program: caption of every message box.
QString ApplicationTitle();
// The caption of the main window.
QString WindowCaption();
// The outer size the window is designed for (a 1024 × 768 screen).
inline constexpr int kDesignedWidth = 725;
inline constexpr int kDesignedHeight = 500;

// The client area the controls are laid out for at scale 1: the designed
// window's client area with a frame of 8 pixels a side and a caption of 31
// (the 725 × 500 window less its frame), widened by the room 生成条数 takes
// for nine digits and the running count for ten.
inline constexpr int kLayoutWidth = 762;
inline constexpr int kLayoutHeight = 461;
// The window's font at scale 1.
inline constexpr int kFontPixels = 13;

// How the layout scales for a client area: positions and sizes across by
// `x` and down by `y`, and the font, kFontPixels times the smaller of the
// two, in whole pixels rounded down, so that text never outgrows its room.
struct LayoutScale {
  double x = 1, y = 1;
  int fontPixels = kFontPixels;
};
LayoutScale ScaleForClientArea(QSize client);

// The window size on a screen of the given pixel size: unless the screen is
// 1024 pixels across, width × screen width div 1024 and height × screen
// height div 768, in 32-bit integers, multiplication first.
QSize ScaledWindowSize(QSize designed, QSize screen);

// The progress bar's position during a run of `count` formulas with
// `accepted` made: accepted div (count div 100), at most 100; 0 (below the
// bar's range of 1 to 100, so it shows empty) while count is below 100.
int RunProgressPosition(uint64_t accepted, uint64_t count);

// The text of an error box: the message with "." appended when its last
// character comes after "." in character order. Full-width punctuation
// (！ ） 。 and the rest of the full-width forms) is judged as its ASCII
// counterpart, so "保存成功！" and "…。" end as they are.
QString ErrorBoxText(const QString& message);

// The families the window font tries in order: 宋体 first, then Chinese
// fonts commonly installed on Linux, so no caption shows boxes.
QStringList ChineseFontFamilies();
// A font of those families, `pixelSize` pixels high (or `pointSize` points).
QFont ChineseFont(int pixelSize);
QFont ChineseFontPoints(int pointSize);

}  // namespace hc
