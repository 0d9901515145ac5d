#pragma once
// Small rules of the window, kept apart from the widgets so they can be
// checked on their own.
#include <QFont>
#include <QFontMetrics>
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
// The same with a font of `fontPixels` where that is larger: positions and
// sizes then scale at least as a font a pixel larger would
// ((fontPixels + 1) / kFontPixels), so
// that every text keeps its room, and the layout needs more than the client
// area's own scale gives it (the window wraps the settings band for it).
LayoutScale ScaleWithFont(QSize client, int fontPixels);

// How much larger the display scaling asks text to be than at 100 %: the
// device pixel ratio (Windows' 125 %, 150 %, 175 %; QT_SCALE_FACTOR) times
// the logical dots per inch over 96 (QT_FONT_DPI, Xft.dpi), at least 1.
// The window's size follows the screen in device-independent pixels, which
// such a scaling makes fewer, so its text would otherwise stay the same on
// the screen while the frame and the system's own text grow.
double DisplayTextScale(double devicePixelRatio, double logicalDotsPerInch);
// The font the layout's text takes at that scaling for a client area:
// ScaleForClientArea's, `textScale` times larger, in whole pixels.
int ScaledFontPixels(QSize client, double textScale);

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

// `text` with line breaks where a line would grow wider than `width` in
// `metrics`: after a punctuation mark (full-width, or ASCII before a space),
// at a space (not one between ASCII double quotes, where the messages put a
// file's name: a line ending at it would hide it), after a path's
// separator, so that a line never ends inside a
// run of characters (Chinese has no spaces between words: a break between
// any two characters may split one, 它|们) or a number (1,000). A run with
// none of these places that is wider than `width` alone breaks where it must.
// The text's own line breaks stay.
QString WrapAtPunctuation(const QString& text, const QFontMetrics& metrics, int width);

// The families the window font tries in order: 宋体 first, then Chinese
// fonts commonly installed on Linux, so no caption shows boxes.
QStringList ChineseFontFamilies();
// A font of those families, `pixelSize` pixels high (or `pointSize` points).
QFont ChineseFont(int pixelSize);
QFont ChineseFontPoints(int pointSize);

}  // namespace hc
