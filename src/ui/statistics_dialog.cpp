#include "ui/statistics_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#if HC_CHARTS
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QValueAxis>
#else
#include <QHeaderView>
#include <QTableWidget>
#endif

namespace hc {

namespace {

QString Figure(const Distribution& d) {
  if (d.degreesOfFreedom == 0) return QStringLiteral("没有可比较的卡方值");
  return QStringLiteral("卡方 %1，自由度 %2，1% 界限 %3，%4")
      .arg(d.chiSquare, 0, 'f', 1)
      .arg(d.degreesOfFreedom)
      .arg(d.bound, 0, 'f', 1)
      .arg(d.WithinBound() ? QStringLiteral("在界限内") : QStringLiteral("超出界限"));
}

// The bars of one distribution, in `box`.
#if HC_CHARTS
// The observed counts as bars, the even share as a line.
void AddBars(const QString& title, const Distribution& d, QWidget* box, QVBoxLayout* column) {
  auto* set = new QBarSet(QStringLiteral("条数"));
  auto* even = new QLineSeries;
  even->setName(QStringLiteral("均匀时"));
  QStringList categories;
  double top = 0;
  for (size_t i = 0; i < d.bars.size(); ++i) {
    const StatBar& bar = d.bars[i];
    set->append(static_cast<qreal>(bar.observed));
    even->append(static_cast<qreal>(i), bar.expected);
    categories << QString::fromStdString(bar.label);
    top = std::max({top, static_cast<double>(bar.observed), bar.expected});
  }
  auto* bars = new QBarSeries;
  bars->append(set);

  auto* chart = new QChart;
  chart->setTitle(title);
  chart->addSeries(bars);
  chart->addSeries(even);
  auto* x = new QBarCategoryAxis;
  x->append(categories);
  // Long names would not fit side by side.
  bool longLabels = false;
  for (const QString& label : categories) longLabels = longLabels || label.size() > 3;
  if (longLabels) x->setLabelsAngle(-60);
  auto* y = new QValueAxis;
  y->setRange(0, top * 1.05);
  y->applyNiceNumbers();
  y->setLabelFormat(QStringLiteral("%.0f"));
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  for (QAbstractSeries* series : {static_cast<QAbstractSeries*>(bars), static_cast<QAbstractSeries*>(even)}) {
    series->attachAxis(x);
    series->attachAxis(y);
  }
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->setMargins(QMargins(2, 2, 2, 2));

  auto* view = new QChartView(chart, box);
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumSize(380, 200);
  column->addWidget(view, 1);
}
#else
// Built without Qt Charts (a Qt for Windows made without it): the same
// figures as a table, one row a bar.
void AddBars(const QString& title, const Distribution& d, QWidget* box, QVBoxLayout* column) {
  auto* heading = new QLabel(title, box);
  heading->setAlignment(Qt::AlignCenter);
  column->addWidget(heading);
  auto* table = new QTableWidget(static_cast<int>(d.bars.size()), 2, box);
  table->setHorizontalHeaderLabels({QStringLiteral("条数"), QStringLiteral("均匀时")});
  for (size_t i = 0; i < d.bars.size(); ++i) {
    const StatBar& bar = d.bars[i];
    const int row = static_cast<int>(i);
    table->setVerticalHeaderItem(row, new QTableWidgetItem(QString::fromStdString(bar.label)));
    table->setItem(row, 0, new QTableWidgetItem(QString::number(bar.observed)));
    table->setItem(row, 1, new QTableWidgetItem(QString::number(bar.expected, 'f', 1)));
  }
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table->setMinimumSize(380, 120);
  column->addWidget(table, 1);
}
#endif

// One distribution: its bars and the chi-square figure in a line below. Too
// many bars: a note instead.
QWidget* Chart(const QString& title, const Distribution& d, const char* name, QWidget* parent) {
  if (d.bars.size() > kMostBarsDrawn || d.bars.empty()) {
    auto* note = new QLabel(title + QStringLiteral("：") +
                                (d.bars.empty() ? QStringLiteral("没有数据")
                                                : QStringLiteral("%1 种，太多，不画图。%2").arg(d.bars.size()).arg(Figure(d))),
                            parent);
    note->setObjectName(QLatin1String(name));
    note->setAlignment(Qt::AlignCenter);
    return note;
  }
  auto* box = new QWidget(parent);
  box->setObjectName(QLatin1String(name));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  AddBars(title, d, box, column);
  auto* figure = new QLabel(Figure(d), box);
  figure->setAlignment(Qt::AlignCenter);
  column->addWidget(figure);
  return box;
}

}  // namespace

StatisticsDialog::StatisticsDialog(const FormulaStatistics& s, const QString& origin, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("statisticsDialog"));
  setWindowTitle(QStringLiteral("统计"));
  auto* layout = new QVBoxLayout(this);
  QString summary = QStringLiteral("公式 %1 条").arg(s.formulas);
  if (s.notFormulas > 0) summary += QStringLiteral("，不是公式的行 %1 行").arg(s.notFormulas);
  if (!origin.isEmpty()) summary += QStringLiteral("。") + origin;
#if HC_CHARTS
  summary += QStringLiteral("。柱为条数，线为均匀时的条数；卡方超出 1% 界限，说明不像均匀抽出的。");
#else
  summary += QStringLiteral("。表中为条数和均匀时的条数；卡方超出 1% 界限，说明不像均匀抽出的。");
#endif
  auto* heading = new QLabel(summary, this);
  heading->setObjectName(QStringLiteral("statisticsSummary"));
  heading->setWordWrap(true);
  layout->addWidget(heading);

  // One above the other, each the dialog's width: lengths and item names are
  // many, and their labels need the room.
  layout->addWidget(Chart(QStringLiteral("公式长度（项数）"), s.lengths, kLengthChartName, this), 3);
  layout->addWidget(Chart(QStringLiteral("参与项使用次数"), s.items, kItemChartName, this), 4);
  layout->addWidget(Chart(QStringLiteral("调节数"), s.adjustments, kAdjustmentChartName, this), 3);

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(960, 940);
}

}  // namespace hc
