#include "ui/statistics_dialog.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/background_work.h"
#include "ui/bar_chart.h"
#include "ui/control_names.h"
#include "ui/dialogs.h"

namespace hc {

namespace {

// The items' chart, one row a name, in a scroll area of its own. Tab from
// the chart leaves it where it is: QScrollArea's own Tab would bring into
// view the widget that last had the focus inside it, which is the chart,
// as tall as all its rows, and so scroll it.
class RowsArea final : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;

 protected:
  bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

// One distribution under its title, its chi-square figures on the line
// below. Too many bars (or none): a note instead of the chart.
QWidget* Chart(const QString& title, const Distribution& d, BarChart::Direction direction, const QString& barsName,
               const char* name, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(QLatin1String(name));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  auto* heading = new QLabel(title, box);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  column->addWidget(heading);
  // One line: a wrapped one would break wherever the width ends, 界|限.
  auto* figures = new QLabel(ChiSquareFigures(d), box);
  column->addWidget(figures);
  if (d.bars.size() > kMostBarsDrawn || d.bars.empty()) {
    auto* note = new QLabel(d.bars.empty() ? StatisticsDialog::tr("没有数据")
                                           : StatisticsDialog::tr("%1 种，太多，不画图。").arg(Grouped(d.bars.size())),
                            box);
    note->setAlignment(Qt::AlignCenter);
    column->addWidget(note, 1);
    return box;
  }
  auto* chart = new BarChart(d, direction, barsName, box);
  chart->setAccessibleName(title + QLatin1Char(' ') + figures->text());  // its bars are its description
  if (direction == BarChart::Direction::Columns) {
    column->addWidget(chart, 1);
    return box;
  }
  // One row a name: as many as fit, the rest by scrolling.
  auto* scroll = new RowsArea(box);
  scroll->setWidget(chart);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFocusPolicy(Qt::NoFocus);  // the chart takes it; the keys it leaves scroll
  scroll->setMinimumWidth(chart->minimumSizeHint().width() + 24);
  column->addWidget(scroll, 1);
  return box;
}

// The charts as large as the room the dialog gives them, or, where that is
// less than they need, as large as they need, scrolling. (QScrollArea's own
// resizing would give them the height their word-wrapped titles prefer,
// scrolling where there is room enough.)
class ChartsArea final : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QScrollArea::resizeEvent(event);
    if (QWidget* charts = widget()) {
      const QSize least = charts->minimumSizeHint();
      charts->resize(std::max(viewport()->width(), least.width()), std::max(viewport()->height(), least.height()));
    }
  }
};

}  // namespace

StatisticsDialog::StatisticsDialog(const FormulaStatistics& s, const QString& origin, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QLatin1String(controls::kStatisticsDialog));
  TakeWindowFont(this, parent);  // before its size is reckoned
  setWindowTitle(tr("统计"));
  auto* layout = new QVBoxLayout(this);
  QString summary = tr("公式 %1 条").arg(Grouped(s.formulas));
  if (s.notFormulas > 0) summary += tr("，不是公式的行 %1 行").arg(Grouped(s.notFormulas));
  if (!origin.isEmpty()) summary += tr("。") + origin;
  // Two lines, each whole (as the charts' figures).
  summary += tr("。") + QLatin1Char('\n') + tr("柱为条数，红线为均匀时的条数；卡方超出 1% 界限，说明不像均匀抽出的。");
  auto* heading = new QLabel(summary, this);
  heading->setObjectName(QLatin1String(controls::kStatisticsSummary));
  layout->addWidget(heading);

  // The items on the left, as tall as the dialog; the lengths and the
  // adjustment numbers one above the other on the right, two characters
  // apart so that the titles never read as one. On a screen too small for
  // them all (a large font on a small screen), they scroll.
  auto* charts = new QWidget;
  auto* columns = new QHBoxLayout(charts);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->setSpacing(2 * fontMetrics().height());
  columns->addWidget(
      Chart(tr("参与项使用次数"), s.items, BarChart::Direction::Rows, tr("参与项"), controls::kItemChart, charts), 2);
  auto* right = new QVBoxLayout;
  right->setSpacing(fontMetrics().height());
  right->addWidget(
      Chart(tr("公式长度"), s.lengths, BarChart::Direction::Columns, tr("项数"), controls::kLengthChart, charts), 1);
  right->addWidget(Chart(tr("调节数"), s.adjustments, BarChart::Direction::Columns, tr("调节数"),
                         controls::kAdjustmentChart, charts),
                   1);
  columns->addLayout(right, 3);
  auto* scroll = new ChartsArea(this);
  scroll->setObjectName(QLatin1String(controls::kStatisticsCharts));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFocusPolicy(Qt::NoFocus);  // Tab stops on the charts, by their names
  scroll->setWidget(charts);
  layout->addWidget(scroll, 1);

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(tr("关闭"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  // 1100 × 680 where there is room (inside a 1366 × 768 screen with its
  // taskbar and this dialog's frame), the charts' own size where that is
  // larger (a large font), never more than the screen holds with the frame.
  QSize size = QSize(1100, 680).expandedTo(charts->minimumSizeHint() + QSize(2, 6) * fontMetrics().height());
  if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
    const QSize room = screen->availableGeometry().size() - QSize(40, 60);
    size = size.boundedTo(room);
  }
  resize(size);
}

}  // namespace hc
