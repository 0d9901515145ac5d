// A folder deeper than Windows' 260 characters: the platform layer hands the
// system every path in its long form ("\\?\C:\…"), so saving, group saving
// and importing there work whatever the system's long-path setting. (Wine
// does not enforce the limit: the forms themselves are checked in
// tests/platform/long_path_test.cpp.)
#include <gtest/gtest.h>

#include "base/utf8_path.h"
#include "files/group_save.h"
#include "files/leftover_groups.h"
#include "files/read_formula_file.h"
#include "files/write_formula_file.h"
#include "platform/folders.h"
#include "support/formula_texts.h"
#include "support/temp_dir.h"

namespace hc {
namespace {

TEST(LongPaths, SaveGroupSaveAndImportInAFolder300CharactersDeep) {
  test::TempDir dir;
  std::filesystem::path deep = dir.path();
  while (deep.u16string().size() < 300) deep /= Utf8Path("很长的文件夹名-0123456789");
  const std::filesystem::path groups = deep / Utf8Path("分组");
  platform::CreateFolders(groups);  // with every folder above it
  platform::CreateFolders(groups);  // there already: nothing to do

  const std::vector<std::string> lines{"平一生肖+平二地支+3", "平三生肖+1", "特码波色+平四五行+0"};
  const FormulaTable table(lines);
  const std::filesystem::path file = deep / Utf8Path("公式.txt");
  for (int pass = 0; pass < 2; ++pass) {  // made, then replaced
    ASSERT_TRUE(WriteFormulaFile(file, table, FileEncoding::Gb18030));
    EXPECT_EQ(test::Texts(ReadFormulaFile(file)), lines);
  }

  ASSERT_TRUE(SaveFormulaGroups(groups, table, 3, FileEncoding::Utf8));
  ASSERT_TRUE(SaveFormulaGroups(groups, table, 2, FileEncoding::Utf8));
  EXPECT_EQ(test::Texts(ReadFormulaFile(GroupFilePath(groups, 2))), std::vector<std::string>{lines[2]});
  EXPECT_EQ(LeftoverGroupNumbers(groups, 2), std::vector<int32_t>{3});
}

}  // namespace
}  // namespace hc
