/*
 * Measures a copy's text before it is made, so that one too large can be refused. CopiedBytes adds
 * up the rows' sizes in 64 bits; CopyRefusal turns such a total into a message, or an empty string
 * within the limit. They share no state.
 */
#include "ui/copy_limit.h"

#include <QCoreApplication>
#include <algorithm>
#include <string>
#include <vector>

#include "ui/background_work.h"

namespace hc {

namespace {

// Rows counted between two looks at `progress`.
constexpr size_t kRowsBetweenLooks = 4096;

// The minus sign counts too: -12 starts at 2 and gives 3. Widening before negating keeps the
// lowest int32_t from overflowing.
uint64_t Digits(int32_t n) {
  uint64_t digits = n < 0 ? 2 : 1;
  for (int64_t v = n < 0 ? -int64_t{n} : n; v >= 10; v /= 10) ++digits;
  return digits;
}

QString Megabytes(uint64_t bytes) { return Grouped((bytes + (1 << 19)) >> 20); }

}  // namespace

std::optional<uint64_t> CopiedBytes(const FormulaTable& table, size_t first, size_t count, Progress* progress) {
  // Clamping first keeps the subtraction below from wrapping, and a huge count from overflowing
  // the end.
  first = std::min(first, table.size());
  const size_t end = first + std::min(count, table.size() - first);
  std::vector<uint64_t> nameBytes;
  for (const std::string& name : table.ItemNames()) nameBytes.push_back(name.size() + 1);  // each with its "+"
  std::vector<int32_t> indices;
  std::string line;
  uint64_t bytes = 0;
  for (size_t row = first; row < end; ++row) {
    if (table.IsGenerated()) {
      table.Rows().Indices(row, indices);
      for (int32_t index : indices) bytes += nameBytes[static_cast<size_t>(index)];
      bytes += Digits(table.Rows().adjust[row]);
    } else {
      line.clear();
      table.AppendLine(row, line);
      bytes += line.size();
    }
    bytes += kCopiedLineBreak.size();  // ASCII: a byte each
    // True at the first row too, so a cancelled count stops early even in a short selection.
    if (progress && (row - first) % kRowsBetweenLooks == 0) {
      progress->SetDone(row - first);
      if (progress->Cancelled()) return std::nullopt;
    }
  }
  return bytes;
}

QString CopyRefusal(uint64_t rows, uint64_t bytes) {
  if (bytes <= kMostCopiedBytes) return QString();
  return QCoreApplication::translate(
             "hc::MainWindow",
             "选中的 %1 条公式有 %2 MB 文字，复制最多 %3 MB，没有复制。这么多公式请用“保存”存成文件。")
      .arg(Grouped(rows), Megabytes(bytes), Megabytes(kMostCopiedBytes));
}

}  // namespace hc
