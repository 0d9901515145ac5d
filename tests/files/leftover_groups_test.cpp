#include "files/leftover_groups.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/utf8_path.h"
#include "support/temp_dir.h"

namespace hc {
namespace {

// Only the names a group save writes count, and only above the new groups.
TEST(LeftoverGroups, NamesTheHigherNumberedGroupFiles) {
  test::TempDir dir;
  for (const char* name :
       {"组1.txt", "组3.txt", "组4.txt", "组12.txt", "组04.txt", "组x.txt", "组5.txt.bak", "组.txt", "其他7.txt"})
    test::WriteBytes(dir.path() / Utf8Path(name), "f\r\n");
  std::filesystem::create_directory(dir.path() / Utf8Path("组9.txt"));  // a folder, not a file
  EXPECT_EQ(LeftoverGroupNumbers(dir.path(), 3), (std::vector<int32_t>{4, 12}));
  EXPECT_TRUE(LeftoverGroupNumbers(dir.path(), 12).empty());
  EXPECT_TRUE(LeftoverGroupNumbers(dir.path() / "missing", 1).empty());

  EXPECT_EQ(LeftoverGroupNames({4, 12}), "组4.txt、组12.txt");
  EXPECT_EQ(LeftoverGroupNames({4, 5, 6}, 2), "组4.txt、组5.txt 等 3 个");

  EXPECT_EQ(LeftoverGroupsNotice(dir.path(), 3),
            "注意：文件夹中还有以前分组保存的 组4.txt、组12.txt，和这次的分组一起使用会有重复的公式。");
  EXPECT_EQ(LeftoverGroupsNotice(dir.path(), 12), "");
}

}  // namespace
}  // namespace hc
