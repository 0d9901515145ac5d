#include "files/windows_names.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/utf8_path.h"

namespace hc {
namespace {

constexpr std::string_view kDevices = "（CON、PRN、AUX、NUL、COM1–COM9、LPT1–LPT9，带不带扩展名都一样）";

// Every device name in any case, with an extension or several, blanks
// before the dot; the superscript ports; a dot or a blank at the end. And
// the names next to them that Windows keeps.
TEST(WindowsNames, DevicesAndTrailingDotsOrBlanksAreRefused) {
  struct Case {
    const char* path;
    const char* device;  // "" for a name ending in a dot or a blank, nullptr for a name Windows keeps
  };
  const Case cases[] = {
      {"nul.txt", "NUL"},
      {"NUL", "NUL"},
      {"con.txt", "CON"},
      {"Prn.tar.gz", "PRN"},
      {"aux .txt", "AUX"},
      {"com1.txt", "COM1"},
      {"COM9", "COM9"},
      {"lpt5.txt", "LPT5"},
      {"com¹.txt", "COM¹"},
      {"LPT³", "LPT³"},
      {"a.txt.", ""},
      {"a.txt ", ""},
      {"...", ""},
      {"nul.txt.", ""},
      {"nul1.txt", nullptr},
      {"com0.txt", nullptr},
      {"com10.txt", nullptr},
      {"lpt⁴.txt", nullptr},
      {"connect.txt", nullptr},
      {"a.nul", nullptr},
      {" nul.txt", nullptr},
      {"公式.txt", nullptr},
      {".hengchuan", nullptr},
      {"x/./../y.txt", nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> problem = WindowsNameProblem(Utf8Path(c.path), NameOf::File);
    if (c.device == nullptr) {
      EXPECT_EQ(problem, std::nullopt) << c.path;
      continue;
    }
    const std::string rule = *c.device ? std::string(c.device) + " 是 Windows 的设备名" + std::string(kDevices)
                                       : "Windows 的文件名和文件夹名不能以点或空格结尾";
    EXPECT_EQ(problem, "文件名 \"" + std::string(c.path) + "\" 不能用：" + rule + "。请换一个名字。") << c.path;
  }
}

// Any name of the path counts, a folder's as 文件夹名; the file's own as
// 文件名 only where the path names a file.
TEST(WindowsNames, EveryNameOfThePathCounts) {
  EXPECT_EQ(WindowsNameProblem(Utf8Path("out/AUX/组1.txt"), NameOf::File),
            "文件夹名 \"AUX\" 不能用：AUX 是 Windows 的设备名" + std::string(kDevices) + "。请换一个名字。");
  EXPECT_EQ(WindowsNameProblem(Utf8Path("/tmp/分组/com2"), NameOf::Folder),
            "文件夹名 \"com2\" 不能用：COM2 是 Windows 的设备名" + std::string(kDevices) + "。请换一个名字。");
  EXPECT_EQ(WindowsNameProblem(Utf8Path("/tmp/分组."), NameOf::Folder),
            "文件夹名 \"分组.\" 不能用：Windows 的文件名和文件夹名不能以点或空格结尾。请换一个名字。");
  EXPECT_EQ(WindowsNameProblem(Utf8Path("/tmp/分组/"), NameOf::Folder), std::nullopt);
}

// On Windows the save refuses them; on Linux they are ordinary names.
TEST(WindowsNames, RefusedOnWindowsOnly) {
  if (kRefusesWindowsNames)
    EXPECT_THROW(CheckNameWindowsKeeps(Utf8Path("nul.txt"), NameOf::File), InputError);
  else
    EXPECT_NO_THROW(CheckNameWindowsKeeps(Utf8Path("nul.txt"), NameOf::File));
  EXPECT_NO_THROW(CheckNameWindowsKeeps(Utf8Path("公式.txt"), NameOf::File));
}

}  // namespace
}  // namespace hc
