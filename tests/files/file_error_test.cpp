#include "files/file_error.h"

#include <gtest/gtest.h>

#include "base/utf8_path.h"

namespace hc {
namespace {

// A message stays one readable line whatever the file's name holds.
TEST(FileError, NamesAreShownOnOneLineAndReadable) {
  const struct {
    std::string name, shown;
    bool text = true;  // valid UTF-8: a name Windows can hold
  } cases[] = {
      {"组1.txt", "组1.txt"},
      {"a\nb.txt", "a\\nb.txt"},
      {"tab\there\r.txt", "tab\\there\\r.txt"},
      {"bell\x07.txt", "bell\\x07.txt"},
      {"\xC6.txt", "\\xC6.txt", false},                    // a GBK lead byte in a name on Linux
      {"\xB0\xA1\xC6\xBD.txt", "\\xB0\\xA1ƽ.txt", false},  // 啊平 in GBK: 平 happens to be UTF-8
      {"\xE7\xBB.txt", "\\xE7\\xBB.txt", false},           // a character cut short
      {"c1\xC2\x85.txt", "c1\\xC2\\x85.txt"},
  };
  for (const auto& c : cases) {
#ifdef _WIN32
    if (!c.text) continue;  // names are UTF-16 there
#endif
    EXPECT_EQ(DisplayName(Utf8Path(c.name)), c.shown) << c.shown;
  }
  EXPECT_EQ(std::string(CannotWrite(Utf8Path("a\nb.txt"), ENOSPC).what()),
            "无法写入文件 \"a\\nb.txt\"：磁盘空间不足。");
}

}  // namespace
}  // namespace hc
