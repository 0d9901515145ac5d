/*
 * Parses the names in a folder for group numbers above a given count, then turns the sorted
 * numbers into a shortened list of names inside a notice.
 */
#include "files/leftover_groups.h"

#include <algorithm>
#include <charconv>

#include "base/translation.h"
#include "base/utf8_path.h"
#include "platform/folders.h"

namespace hc {

std::vector<int32_t> LeftoverGroupNumbers(const std::filesystem::path& folder, int32_t groups) {
  static constexpr std::string_view kPrefix = "组", kSuffix = ".txt";
  std::vector<int32_t> numbers;
  for (const std::filesystem::path& file : platform::FileNamesIn(folder)) {
    const std::string name = PathText(file);
    // The <= also drops a bare 组.txt, so digits holds at least one byte and front() is valid.
    if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) || !name.ends_with(kSuffix))
      continue;
    const std::string_view digits(name.data() + kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    if (digits.front() == '0') continue;  // 组04.txt is no name a save writes
    int32_t k = 0;
    const auto [end_of_number, error] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
    // from_chars stops at the first non-digit, so the end check drops 组4a.txt; a number too large
    // for int32_t sets error.
    if (error != std::errc() || end_of_number != digits.data() + digits.size() || k <= groups) continue;
    numbers.push_back(k);
  }
  // Sorted as numbers, 9 comes before 10; sorted as names, 组10.txt would come first.
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

std::string LeftoverGroupNames(const std::vector<int32_t>& numbers, size_t shown) {
  // Full length keeps the total for ShortList: 7 numbers with 5 shown leave two empty strings.
  std::vector<std::string> names(numbers.size());  // only the shown ones are read
  for (size_t i = 0; i < numbers.size() && i < shown; ++i) names[i] = "组" + std::to_string(numbers[i]) + ".txt";
  return ShortList(names, shown);
}

std::string LeftoverGroupsNotice(const std::filesystem::path& folder, int32_t groups) {
  const std::vector<int32_t> leftover = LeftoverGroupNumbers(folder, groups);
  if (leftover.empty()) return {};
  return Fill(Tr("hc::files", "注意：文件夹中还有以前分组保存的 %1，和这次的分组一起使用会有重复的公式。"),
              {LeftoverGroupNames(leftover)});
}

}  // namespace hc
