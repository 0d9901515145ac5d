#include "ui/statistics_dialog.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineSeries>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>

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

// One chart: the observed counts as bars, the even share as a line, the
// chi-square figure under the title. Too many bars: a note instead.
QWidget* Chart(const QString& title, const Distribution& d, const char* name, bool slantedLabels, QWidget* parent) {
  if (d.bars.size() > kMostBarsDrawn || d.bars.empty()) {
    auto* note = new QLabel(title + QStringLiteral("：") +
                                (d.bars.empty() ? QStringLiteral("没有数据")
                                                : QStringLiteral("%1 种，太多，不画图。%2").arg(d.bars.size()).arg(Figure(d))),
                            parent);
    note->setObjectName(QLatin1String(name));
    note->setAlignment(Qt::AlignCenter);
    return note;
  }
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
  chart->setTitle(title + QStringLiteral("（") + Figure(d) + QStringLiteral("）"));
  chart->addSeries(bars);
  chart->addSeries(even);
  auto* x = new QBarCategoryAxis;
  x->append(categories);
  if (slantedLabels) x->setLabelsAngle(-60);
  auto* y = new QValueAxis;
  y->setRange(0, top * 1.08);
  y->setLabelFormat(QStringLiteral("%.0f"));
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  for (QAbstractSeries* series : {static_cast<QAbstractSeries*>(bars), static_cast<QAbstractSeries*>(even)}) {
    series->attachAxis(x);
    series->attachAxis(y);
  }
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->setMargins(QMargins(2, 2, 2, 2));

  auto* view = new QChartView(chart, parent);
  view->setObjectName(QLatin1String(name));
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumSize(380, 260);
  return view;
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
  summary += QStringLiteral("。柱为条数，线为均匀时的条数；卡方超出 1% 界限，说明不像均匀抽出的。");
  auto* heading = new QLabel(summary, this);
  heading->setObjectName(QStringLiteral("statisticsSummary"));
  heading->setWordWrap(true);
  layout->addWidget(heading);

  auto* charts = new QGridLayout;
  charts->addWidget(Chart(QStringLiteral("公式长度（项数）"), s.lengths, kLengthChartName, false, this), 0, 0);
  charts->addWidget(Chart(QStringLiteral("调节数"), s.adjustments, kAdjustmentChartName, false, this), 0, 1);
  charts->addWidget(Chart(QStringLiteral("参与项使用次数"), s.items, kItemChartName, true, this), 1, 0, 1, 2);
  charts->setRowStretch(0, 1);
  charts->setRowStretch(1, 1);
  layout->addLayout(charts, 1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(900, 700);
}

}  // namespace hc
