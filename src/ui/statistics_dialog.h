#pragma once
// The statistics of the formulas on show, with charts: the length histogram,
// the use of each item and the adjustment numbers as bars, each beside its
// even share (a line), with its chi-square figure and 1 % bound. Built
// without Qt Charts (HC_CHARTS 0), the same figures stand in tables.
#include <QDialog>

#include "engine/formula_stats.h"

namespace hc {

// Object names of the three charts (or tables), for tests.
inline constexpr char kLengthChartName[] = "lengthChart";
inline constexpr char kItemChartName[] = "itemChart";
inline constexpr char kAdjustmentChartName[] = "adjustmentChart";

// More bars than this are not drawn (the chart says so instead).
inline constexpr size_t kMostBarsDrawn = 300;

class StatisticsDialog : public QDialog {
  Q_OBJECT

 public:
  // `origin` says where the formulas came from ("当前公式由均匀随机源生成").
  StatisticsDialog(const FormulaStatistics& statistics, const QString& origin, QWidget* parent = nullptr);
};

}  // namespace hc
