#pragma once
// Group files an earlier group save left in a folder: a save in 3 groups
// into a folder that held 组1 … 组5 replaces 组1 … 组3 and leaves 组4 and
// 组5, whose formulas repeat those of the new groups.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace hc {

// The numbers above `groups` of the files 组<number>.txt in `folder`, in
// ascending order; none when the folder cannot be listed.
std::vector<int32_t> LeftoverGroupNumbers(const std::filesystem::path& folder, int32_t groups);

// "组4.txt、组5.txt" (at most `shown` names, then "等 n 个"), UTF-8.
std::string LeftoverGroupNames(const std::vector<int32_t>& numbers, size_t shown = 5);

// What the window and hengchuan-cli say after saving `groups` groups into
// `folder` where such files remain: "注意：文件夹中还有以前分组保存的
// 组4.txt、组5.txt，和这次的分组一起使用会有重复的公式。" (UTF-8); empty when
// none remain.
std::string LeftoverGroupsNotice(const std::filesystem::path& folder, int32_t groups);

}  // namespace hc
