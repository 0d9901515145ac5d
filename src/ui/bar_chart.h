#pragma once
// A bar chart drawn with QPainter, for the statistics dialog: the observed
// counts as bars, the even share of each as a red mark across its bar, the
// counts labelled on their axis and each bar labelled with its name, in the
// colours of its palette (light or dark). Columns
// for few short labels (lengths, adjustment numbers); rows for item names,
// one row each at the font's height, to be shown in a scroll area when many.
#include <QString>
#include <QWidget>
#include <vector>

#include "engine/formula_stats.h"

namespace hc {

// The chart's title with its chi-square figure and 1 % bound:
// "调节数　卡方 10.2，自由度 12，1% 界限 26.2，在界限内".
QString ChartTitle(const QString& title, const Distribution& d);

class BarChart : public QWidget {
  Q_OBJECT

 public:
  enum class Direction { Columns, Rows };

  // `barsName` names what the columns stand for under their axis ("项数");
  // rows need none, their names say it.
  BarChart(const Distribution& d, Direction direction, const QString& barsName, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // The height of one row in the Rows direction.
  int RowHeight() const;
  // The bar at a point of the widget, -1 for none (its figures show as a tool tip).
  int BarAt(QPoint point) const;
  // One bar's figures as its tooltip and a screen reader give them
  // ("项数 10：1,024 条，均匀时 1,000.0 条"); the chart's accessible
  // description lists every bar so.
  static QString BarText(const StatBar& bar, const QString& barsName);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  struct Frame {
    QRect plot;       // where the bars go
    double top = 1;   // the count at the far end of the value axis
    double step = 1;  // between two value lines
  };
  Frame Layout() const;
  void PaintColumns(QPainter& p, const Frame& f) const;
  void PaintRows(QPainter& p, const Frame& f) const;
  void PaintLegend(QPainter& p) const;

  std::vector<StatBar> bars_;
  Direction direction_;
  QString barsName_;
  double largest_ = 0;  // the largest count or even share
  int labelWidth_ = 0;  // the widest bar label
};

}  // namespace hc
