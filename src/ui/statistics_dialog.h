#pragma once
// The statistics of the formulas on show, with charts: the length histogram,
// the use of each item and the adjustment numbers as bars, each with its even
// share marked and its chi-square figure and 1 % bound in its title. The item
// bars lie one row each beside their names, scrolling when many; the dialog
// takes the font of its parent's window and fits the screen it opens on
// (1100 × 680 where there is room), the charts scrolling where they need
// more.
#include <QDialog>

#include "engine/formula_stats.h"

namespace hc {

// More bars than this are not drawn (the chart says so instead).
inline constexpr size_t kMostBarsDrawn = 300;

class StatisticsDialog : public QDialog {
  Q_OBJECT

 public:
  // `origin` says where the formulas came from ("当前公式由均匀随机源生成").
  StatisticsDialog(const FormulaStatistics& statistics, const QString& origin, QWidget* parent = nullptr);
};

}  // namespace hc
