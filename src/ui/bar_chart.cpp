#include "ui/bar_chart.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "ui/background_work.h"
#include "ui/focus_frame.h"

namespace hc {

namespace {

// The chart's colours from its palette, so that they hold on a dark one too:
// the bars in the highlight colour, the grid a faint line of the text's
// colour over the background, the even share a red that stands out on both.
QColor BarColour(const QPalette& p) { return p.color(QPalette::Active, QPalette::Highlight); }
QColor GridColour(const QPalette& p) {
  const QColor base = p.color(QPalette::Base), text = p.color(QPalette::Text);
  const auto mix = [](int b, int t) { return b + (t - b) * 15 / 100; };
  return QColor(mix(base.red(), text.red()), mix(base.green(), text.green()), mix(base.blue(), text.blue()));
}
QColor EvenColour(const QPalette& p) {
  return p.color(QPalette::Base).lightness() < 128 ? QColor(255, 110, 110) : QColor(200, 30, 30);
}

// A step of 1, 2 or 5 times a power of ten, giving about `lines` lines up to `top`.
double NiceStep(double top, int lines) {
  // At least 1, since the values are counts, which also keeps log10 away from 0. For a top of 130
  // and 4 lines this is 32.5, the power is 10, and 50 is the first step that is large enough.
  const double rough = std::max(top / std::max(lines, 1), 1.0);
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double factor : {1.0, 2.0, 5.0})
    if (factor * power >= rough) return factor * power;
  // Reached when `rough` is over 5 times the power: 70 gives 100.
  return 10 * power;
}

QString Count(double value) { return Grouped(static_cast<uint64_t>(std::max<long long>(0, std::llround(value)))); }

}  // namespace

QString GroupedDecimal(double value) {
  const long long tenths = std::llround(std::max(value, 0.0) * 10);
  return QStringLiteral("%1.%2").arg(Grouped(static_cast<uint64_t>(tenths / 10))).arg(tenths % 10);
}

QString ChiSquareFigures(const Distribution& d) {
  if (d.degreesOfFreedom == 0) return BarChart::tr("没有可比较的卡方值");
  return (d.WithinBound() ? BarChart::tr("卡方 %1，自由度 %2，1% 界限 %3，在界限内")
                          : BarChart::tr("卡方 %1，自由度 %2，1% 界限 %3，超出界限"))
      .arg(GroupedDecimal(d.chiSquare), Grouped(static_cast<uint64_t>(d.degreesOfFreedom)), GroupedDecimal(d.bound));
}

BarChart::BarChart(const Distribution& d, Direction direction, const QString& barsName, QWidget* parent)
    : QWidget(parent), bars_(d.bars), direction_(direction), barsName_(barsName) {
  const QFontMetrics metrics = fontMetrics();
  for (const StatBar& bar : bars_) {
    largest_ = std::max({largest_, static_cast<double>(bar.observed), bar.expected});
    labelWidth_ = std::max(labelWidth_, metrics.horizontalAdvance(QString::fromStdString(bar.label)));
  }
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // A stop of Tab, where a screen reader reads it; the keys it leaves (the
  // arrows, PageUp, PageDown) go on to the scroll area it is in.
  setFocusPolicy(Qt::StrongFocus);
  // What a screen reader reads of the bars: each one's name and figures.
  QStringList described;
  for (const StatBar& bar : bars_) described << BarText(bar, barsName_);
  setAccessibleDescription(described.join(QStringLiteral("；")));
}

QString BarChart::BarText(const StatBar& bar, const QString& barsName) {
  return tr("%1 %2：%3 条，均匀时 %4 条")
      .arg(barsName, QString::fromStdString(bar.label), Grouped(bar.observed), QString::number(bar.expected, 'f', 1));
}

int BarChart::RowHeight() const { return fontMetrics().height() + 4; }

QSize BarChart::sizeHint() const {
  const QFontMetrics metrics = fontMetrics();
  // Matches Layout, where the rows start at two text lines plus 8: with a font height of 16, ten
  // rows of 20 end at 240 in a height of 244.
  if (direction_ == Direction::Rows)
    return {labelWidth_ + 320, 2 * metrics.height() + 12 + static_cast<int>(bars_.size()) * RowHeight()};
  return {460, 230};
}

QSize BarChart::minimumSizeHint() const {
  if (direction_ == Direction::Rows) return {std::min(labelWidth_, 200) + 160, sizeHint().height()};
  // The legend, the bar labels and the bars' name, and a plot of three lines.
  return {300, 7 * fontMetrics().height()};
}

BarChart::Frame BarChart::Layout() const {
  const QFontMetrics metrics = fontMetrics();
  const int line = metrics.height();
  Frame f;
  if (direction_ == Direction::Rows) {
    // Names on the left, the counts along the top, each bar's count after it.
    const int left = std::min(labelWidth_, width() / 2) + 8;
    const int right = metrics.horizontalAdvance(Count(largest_)) + 8;
    f.plot =
        QRect(left, 2 * line + 8, std::max(width() - left - right, 10), static_cast<int>(bars_.size()) * RowHeight());
    // As many lines along the top as their counts have room for, two
    // characters apart.
    const int label = metrics.horizontalAdvance(Count(largest_ * 2)) + 2 * line;
    f.step = NiceStep(largest_, std::max(f.plot.width() / label, 1));
  } else {
    // The legend and the count axis's name above, the bar labels and the
    // bars' name below.
    const int plotHeight = std::max(height() - 3 * line - 14, 10);
    f.step = NiceStep(largest_ * 1.05, std::max(plotHeight / (2 * line), 2));
    f.top = std::max(std::ceil(largest_ * 1.05 / f.step) * f.step, f.step);
    const int left = metrics.horizontalAdvance(Count(f.top)) + 10;
    f.plot = QRect(left, line + 8, std::max(width() - left - 10, 10), plotHeight);
    return f;
  }
  f.top = std::max(std::ceil(largest_ / f.step) * f.step, f.step);
  return f;
}

void BarChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().base());
  const Frame f = Layout();
  if (direction_ == Direction::Rows)
    PaintRows(p, f);
  else
    PaintColumns(p, f);
  PaintLegend(p);
  if (hasFocus()) PaintFocusFrame(p, rect(), palette());
}

// A blue box "条数" and a red line "均匀时" in the top right corner.
void BarChart::PaintLegend(QPainter& p) const {
  const QFontMetrics metrics = fontMetrics();
  const int line = metrics.height();
  const QString observed = tr("条数");
  const QString even = tr("均匀时");
  int x = width() - metrics.horizontalAdvance(observed) - metrics.horizontalAdvance(even) - 2 * line - 24;
  const int y = 4;
  p.fillRect(QRect(x, y + line / 4, line / 2 + 2, line / 2 + 2), BarColour(palette()));
  x += line / 2 + 6;
  p.setPen(palette().color(QPalette::Text));
  p.drawText(QRect(x, y, metrics.horizontalAdvance(observed), line), Qt::AlignVCenter, observed);
  x += metrics.horizontalAdvance(observed) + 10;
  p.setPen(QPen(EvenColour(palette()), 2));
  p.drawLine(x, y + line / 2, x + line, y + line / 2);
  x += line + 4;
  p.setPen(palette().color(QPalette::Text));
  p.drawText(QRect(x, y, metrics.horizontalAdvance(even), line), Qt::AlignVCenter, even);
}

void BarChart::PaintColumns(QPainter& p, const Frame& f) const {
  const QFontMetrics metrics = fontMetrics();
  const int line = metrics.height();
  const QRect& plot = f.plot;
  const QColor text = palette().color(QPalette::Text);
  auto yOf = [&](double value) { return plot.bottom() - static_cast<int>(std::lround(value / f.top * plot.height())); };

  // The count axis: lines and their counts, its name above.
  for (double value = 0; value <= f.top + f.step / 2; value += f.step) {
    const int y = yOf(value);
    p.setPen(GridColour(palette()));
    p.drawLine(plot.left(), y, plot.right(), y);
    p.setPen(text);
    p.drawText(QRect(0, y - line / 2, plot.left() - 6, line), Qt::AlignRight | Qt::AlignVCenter, Count(value));
  }
  p.drawText(QRect(2, 2, plot.left() + 80, line), Qt::AlignLeft | Qt::AlignVCenter, tr("条数"));

  // The bars, each with its even share across it.
  const double slot = static_cast<double>(plot.width()) / static_cast<double>(std::max<size_t>(bars_.size(), 1));
  const int barWidth = std::max(1, static_cast<int>(slot * 0.7));
  // Every n-th label, so that they do not run into each other.
  const int every = std::max(1, static_cast<int>(std::ceil((labelWidth_ + 8) / std::max(slot, 1.0))));
  for (size_t i = 0; i < bars_.size(); ++i) {
    const StatBar& bar = bars_[i];
    const int centre = plot.left() + static_cast<int>((static_cast<double>(i) + 0.5) * slot);
    const int top = yOf(static_cast<double>(bar.observed));
    p.fillRect(QRect(centre - barWidth / 2, top, barWidth, plot.bottom() - top + 1), BarColour(palette()));
    const int even = yOf(bar.expected);
    const int half = std::max(2, static_cast<int>(slot * 0.45));
    p.setPen(QPen(EvenColour(palette()), 2));
    p.drawLine(centre - half, even, centre + half, even);
    if (i % static_cast<size_t>(every) == 0) {
      p.setPen(text);
      p.drawText(QRect(centre - labelWidth_ / 2 - 4, plot.bottom() + 3, labelWidth_ + 8, line), Qt::AlignCenter,
                 QString::fromStdString(bar.label));
    }
  }
  p.setPen(text);
  p.drawLine(plot.bottomLeft(), plot.bottomRight());
  p.drawLine(plot.bottomLeft(), plot.topLeft());
  p.drawText(QRect(plot.left(), plot.bottom() + line + 5, plot.width(), line), Qt::AlignRight | Qt::AlignVCenter,
             barsName_);
}

void BarChart::PaintRows(QPainter& p, const Frame& f) const {
  const QFontMetrics metrics = fontMetrics();
  const int line = metrics.height();
  const QRect& plot = f.plot;
  const QColor text = palette().color(QPalette::Text);
  auto xOf = [&](double value) { return plot.left() + static_cast<int>(std::lround(value / f.top * plot.width())); };

  // The count axis along the top: lines down through the rows.
  for (double value = 0; value <= f.top + f.step / 2; value += f.step) {
    const int x = xOf(value);
    p.setPen(GridColour(palette()));
    p.drawLine(x, plot.top(), x, plot.bottom());
    p.setPen(text);
    const int w = metrics.horizontalAdvance(Count(value)) + 8;
    p.drawText(QRect(x - w / 2, plot.top() - line - 4, w, line), Qt::AlignCenter, Count(value));
  }
  // Its name before the first count, clear of it.
  const int zero = metrics.horizontalAdvance(Count(0)) / 2 + 4 + line / 2;
  p.drawText(QRect(2, plot.top() - line - 4, std::max(plot.left() - zero, 0), line), Qt::AlignRight | Qt::AlignVCenter,
             tr("条数"));

  const int row = RowHeight();
  for (size_t i = 0; i < bars_.size(); ++i) {
    const StatBar& bar = bars_[i];
    const int y = plot.top() + static_cast<int>(i) * row;
    const QRect label(0, y, plot.left() - 6, row);
    p.setPen(text);
    p.drawText(label, Qt::AlignRight | Qt::AlignVCenter,
               metrics.elidedText(QString::fromStdString(bar.label), Qt::ElideMiddle, label.width()));
    const int end = xOf(static_cast<double>(bar.observed));
    p.fillRect(QRect(plot.left(), y + 2, end - plot.left(), row - 4), BarColour(palette()));
    const int even = xOf(bar.expected);
    // The count after the bar and after the even share's line, never under it.
    const int countLeft = std::max(end, even + 1) + 4;
    p.drawText(QRect(countLeft, y, width() - countLeft, row), Qt::AlignLeft | Qt::AlignVCenter, Grouped(bar.observed));
    p.setPen(QPen(EvenColour(palette()), 2));
    p.drawLine(even, y + 1, even, y + row - 1);
  }
  p.setPen(text);
  p.drawLine(plot.topLeft(), plot.bottomLeft());
}

int BarChart::BarAt(QPoint point) const {
  const Frame f = Layout();
  // Must come before the division by the number of bars below.
  if (bars_.empty()) return -1;
  if (direction_ == Direction::Rows) {
    if (point.y() < f.plot.top() || point.y() > f.plot.bottom()) return -1;
    // Rows are hit across the full width, so the name and the figure give the tip as well as the
    // bar.
    const int i = (point.y() - f.plot.top()) / RowHeight();
    return i < static_cast<int>(bars_.size()) ? i : -1;
  }
  if (point.x() < f.plot.left() || point.x() > f.plot.right()) return -1;
  // The same slot width as in PaintColumns. The whole slot counts as the bar, so a short column is
  // easy to hit: 60 pixels into slots of 25 is bar 2.
  const double slot = static_cast<double>(f.plot.width()) / static_cast<double>(bars_.size());
  const int i = static_cast<int>((point.x() - f.plot.left()) / slot);
  // Guards the index against rounding at the right edge.
  return i < static_cast<int>(bars_.size()) ? i : -1;
}

bool BarChart::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int i = BarAt(help->pos());
    if (i < 0) {
      QToolTip::hideText();
    } else {
      const StatBar& bar = bars_[static_cast<size_t>(i)];
      QToolTip::showText(help->globalPos(), BarText(bar, barsName_), this);
    }
    return true;
  }
  return QWidget::event(event);
}

}  // namespace hc
