/*
 * Turns away settings that no run can honour, throwing InputError at the first failure. Plain
 * range checks come first, then the number of distinct formulas, then the memory estimate. That
 * order matters: the later steps cast Count to unsigned and count over the lengths, which the
 * range checks have already bounded.
 */
#include "engine/generation_settings.h"

#include <algorithm>
#include <limits>
#include <string>

#include "base/errors.h"
#include "base/translation.h"
#include "engine/formula_count.h"
#include "engine/run_memory.h"
#include "platform/memory.h"

namespace hc {

// An empty list gives 0, which leaves the text out of the memory estimate.
size_t LongestItemBytes(const std::vector<std::string>& itemNames) {
  size_t longest = 0;
  for (const std::string& name : itemNames) longest = std::max(longest, name.size());
  return longest;
}

void ValidateSettings(const TGenerationSettings& s, size_t itemCount, uint64_t excluded, size_t longestItemBytes) {
  if (s.MinLength < 1) throw InputError(Tr("hc::engine", "公式长设置的最短长度不能小于 1。"));
  if (s.MinLength > s.MaxLength) throw InputError(Tr("hc::engine", "公式长设置的最短长度不能大于最长长度。"));
  // Lengths are drawn below MaxLength + 1, which would overflow int32_t at this value.
  if (s.MaxLength == std::numeric_limits<int32_t>::max())
    throw InputError(
        Fill(Tr("hc::engine", "公式长设置的最长长度不能超过 %1。"), {std::numeric_limits<int32_t>::max() - 1}));
  if (s.Count < 0) throw InputError(Tr("hc::engine", "生成条数不能为负数。"));
  if (s.MaxAdjust < 0) throw InputError(Tr("hc::engine", "最大调节数不能为负数。"));
  if (itemCount > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    throw InputError(Tr("hc::engine", "公式生成参与项过多。"));
  // The last argument caps the counting just above what the checks need. With Count 1000 and 50
  // excluded the cap is 1051, while a refused run has at most 1049 distinct formulas, so the
  // messages show exact numbers.
  const uint64_t distinct =
      CountDistinctFormulas(itemCount, s.MinLength, s.MaxLength, static_cast<uint64_t>(s.Count) + excluded + 1);
  if (excluded == 0 && static_cast<uint64_t>(s.Count) > distinct)
    throw InputError(
        Fill(Tr("hc::engine", "这些参与项在所设公式长度下最多只能组成 %1 条互不重复的公式，生成条数不能超过它。"),
             {distinct}));
  if (excluded > 0 && static_cast<uint64_t>(s.Count) > distinct - excluded)
    throw InputError(Fill(Tr("hc::engine",
                             "这些参与项在所设公式长度下最多只能组成 %1 条互不重复的公式，除去排除文件中的 %2 条，"
                             "只剩 %3 条，生成条数不能超过它。"),
                          {distinct, excluded, distinct - excluded}));
  const double needed = EstimateRunBytes(s, itemCount, longestItemBytes, excluded);
  const uint64_t physical = platform::PhysicalMemoryBytes();
  if (needed > static_cast<double>(physical))
    throw InputError(
        Fill(Tr("hc::engine", "生成 %1 条公式约需 %2 MB 内存，超过本机的 %3 MB，请减少生成条数或最长公式长度。"),
             {s.Count, Megabytes(needed), Megabytes(static_cast<double>(physical))}));
}

}  // namespace hc
