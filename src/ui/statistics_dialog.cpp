#include "ui/statistics_dialog.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/bar_chart.h"
#include "ui/control_names.h"

namespace hc {

namespace {

// One distribution under its title. Too many bars (or none): the title and
// a note instead.
QWidget* Chart(const QString& title, const Distribution& d, BarChart::Direction direction, const QString& barsName,
               const char* name, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(QLatin1String(name));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  auto* heading = new QLabel(ChartTitle(title, d), box);
  heading->setWordWrap(true);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  column->addWidget(heading);
  if (d.bars.size() > kMostBarsDrawn || d.bars.empty()) {
    auto* note = new QLabel(
        d.bars.empty() ? QStringLiteral("没有数据") : QStringLiteral("%1 种，太多，不画图。").arg(d.bars.size()), box);
    note->setAlignment(Qt::AlignCenter);
    column->addWidget(note, 1);
    return box;
  }
  auto* chart = new BarChart(d, direction, barsName, box);
  chart->setAccessibleName(heading->text());  // its bars are its description
  if (direction == BarChart::Direction::Columns) {
    column->addWidget(chart, 1);
    return box;
  }
  // One row a name: as many as fit, the rest by scrolling.
  auto* scroll = new QScrollArea(box);
  scroll->setWidget(chart);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setMinimumWidth(chart->minimumSizeHint().width() + 24);
  column->addWidget(scroll, 1);
  return box;
}

}  // namespace

StatisticsDialog::StatisticsDialog(const FormulaStatistics& s, const QString& origin, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QLatin1String(controls::kStatisticsDialog));
  setWindowTitle(QStringLiteral("统计"));
  auto* layout = new QVBoxLayout(this);
  QString summary = QStringLiteral("公式 %1 条").arg(s.formulas);
  if (s.notFormulas > 0) summary += QStringLiteral("，不是公式的行 %1 行").arg(s.notFormulas);
  if (!origin.isEmpty()) summary += QStringLiteral("。") + origin;
  summary += QStringLiteral("。柱为条数，红线为均匀时的条数；卡方超出 1% 界限，说明不像均匀抽出的。");
  auto* heading = new QLabel(summary, this);
  heading->setObjectName(QLatin1String(controls::kStatisticsSummary));
  heading->setWordWrap(true);
  layout->addWidget(heading);

  // The items on the left, as tall as the dialog; the lengths and the
  // adjustment numbers one above the other on the right.
  auto* charts = new QHBoxLayout;
  charts->addWidget(Chart(QStringLiteral("参与项使用次数"), s.items, BarChart::Direction::Rows,
                          QStringLiteral("参与项"), controls::kItemChart, this),
                    2);
  auto* right = new QVBoxLayout;
  right->addWidget(Chart(QStringLiteral("公式长度"), s.lengths, BarChart::Direction::Columns, QStringLiteral("项数"),
                         controls::kLengthChart, this),
                   1);
  right->addWidget(Chart(QStringLiteral("调节数"), s.adjustments, BarChart::Direction::Columns,
                         QStringLiteral("调节数"), controls::kAdjustmentChart, this),
                   1);
  charts->addLayout(right, 3);
  layout->addLayout(charts, 1);

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  // 1100 × 680 where there is room (inside a 1366 × 768 screen with its
  // taskbar and this dialog's frame), smaller on a smaller screen.
  QSize size(1100, 680);
  if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableGeometry().size() - QSize(40, 60));
  resize(size.expandedTo(minimumSizeHint()));
}

}  // namespace hc
