// The size of a copy, counted without making its text, and the refusal above
// the most a copy hands on.
#include <gtest/gtest.h>

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/formula_table.h"
#include "ui/copy_limit.h"

namespace hc {
namespace {

#ifdef _WIN32
constexpr uint64_t kLineBreak = 2;
#else
constexpr uint64_t kLineBreak = 1;
#endif

uint64_t TextBytes(const FormulaTable& table, size_t first, size_t count) {
  uint64_t bytes = 0;
  for (size_t i = first; i < first + count; ++i) bytes += table.Line(i).size() + kLineBreak;
  return bytes;
}

TEST(CopyLimit, CountsTheTextOfGeneratedAndImportedRows) {
  GeneratedRows rows;
  rows.itemNames = {"平一红", "特码蓝", "x"};
  const int32_t a[] = {0, 0, 2}, b[] = {1}, c[] = {0, 1, 2};
  rows.Append(a, 3, 11);
  rows.Append(b, 1, 0);
  rows.Append(c, 3, 7);
  const FormulaTable generated(std::move(rows));
  const FormulaTable imported(std::vector<std::string>{"平一红+3", "", "abc", "特码蓝+平二+10"});
  for (const FormulaTable* table : {&generated, &imported}) {
    EXPECT_EQ(CopiedBytes(*table, 0, table->size(), nullptr), TextBytes(*table, 0, table->size()));
    EXPECT_EQ(CopiedBytes(*table, 1, 2, nullptr), TextBytes(*table, 1, 2));
  }
}

// 150 rows of thirty items of a 1 MB name: 4.4 GB of text, past 2³², counted
// whole (no 32-bit count wraps) from a table of a few kilobytes, and refused
// with a word that points to 保存; a copy within the limit goes.
TEST(CopyLimit, ACopyPast4GiBIsCountedWholeAndRefused) {
  GeneratedRows rows;
  rows.itemNames = {std::string(1 << 20, 'x'), "y"};
  const std::vector<int32_t> thirty(30, 0);
  for (int i = 0; i < 150; ++i) rows.Append(thirty.data(), thirty.size(), i % 12);
  const FormulaTable table(std::move(rows));
  // Each row's thirty names with their "+", its adjustment number (24 of
  // them 10 or 11) and its line break.
  const uint64_t expected = 150 * (30 * ((uint64_t{1} << 20) + 1) + kLineBreak) + 150 + 24;
  ASSERT_EQ(CopiedBytes(table, 0, 150, nullptr), expected);
  ASSERT_GT(expected, uint64_t{1} << 32);

  const QString refusal = CopyRefusal(150, expected);
  EXPECT_EQ(refusal, QStringLiteral("选中的 150 条公式有 4,500 MB 文字，复制最多 1,500 MB，没有复制。"
                                    "这么多公式请用“保存”存成文件。"));
  EXPECT_TRUE(CopyRefusal(30, kMostCopiedBytes).isEmpty());
  EXPECT_FALSE(CopyRefusal(30, kMostCopiedBytes + 1).isEmpty());
}

}  // namespace
}  // namespace hc
