#pragma once
// What a screen reader learns of the window's own widgets, beside what Qt
// tells of its own:
// - the result view is a table: its rows, each with its 序号 and formula as
//   cells, the header's two titles, the number of rows. The cells are made
//   when a reader asks for them and let go again (all of them when the rows
//   change, and whenever many have been made), so twenty million rows cost
//   nothing until read;
// - a bar chart of the statistics is a chart, read by its name and its
//   description (ui/bar_chart.h);
// - the main window is a frame.
#include <cstdint>

namespace hc {

// Makes these known to Qt's accessibility. Call once, after the
// QApplication exists.
void InstallAccessibleInterfaces();

// The index of a cell among the result view's accessible children: the two
// header cells (row -1) first, then the rows' cells, row by row.
int ResultCellIndex(int64_t row, int column);

}  // namespace hc
