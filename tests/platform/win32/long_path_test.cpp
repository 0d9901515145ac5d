// The long form of the paths the platform layer hands to Windows.
#include "platform/win32/long_path.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace hc::platform {
namespace {

using Cases = std::vector<std::pair<std::wstring, std::wstring>>;

TEST(LongPath, FullPathsTakeTheLongForm) {
  for (const auto& [full, expected] : Cases{
           {LR"(C:\a\b.txt)", LR"(\\?\C:\a\b.txt)"},
           {LR"(d:\)", LR"(\\?\d:\)"},
           {LR"(\\server\share\组1.txt)", LR"(\\?\UNC\server\share\组1.txt)"},
           {LR"(\\?\C:\a)", LR"(\\?\C:\a)"},  // already long
           {LR"(\\?\UNC\server\share\a)", LR"(\\?\UNC\server\share\a)"},
           {LR"(\\.\NUL)", LR"(\\.\NUL)"},  // devices keep their form
           {LR"(\\.\pipe\out)", LR"(\\.\pipe\out)"},
           {LR"(a\b)", LR"(a\b)"},  // not a full path
           {L"", L""},
       })
    EXPECT_EQ(LongPathForm(full), expected) << full;
}

TEST(LongPath, SystemPathsAreMadeFullFirst) {
  std::wstring current(MAX_PATH * 4, L'\0');
  current.resize(GetCurrentDirectoryW(static_cast<DWORD>(current.size()), current.data()));
  ASSERT_FALSE(current.empty());
  if (current.back() != L'\\') current += L'\\';
  const std::wstring deep(300, L'长');
  for (const auto& [given, expected] : Cases{
           {L"C:/a/b/../c.txt", LR"(\\?\C:\a\c.txt)"},     // "/" and ".." read before the form turns them off
           {LR"(C:\a\.\b.txt. .)", LR"(\\?\C:\a\b.txt)"},  // trailing dots and blanks, as Windows drops them
           {LR"(C:\)" + deep + LR"(\组1.txt)", LR"(\\?\C:\)" + deep + LR"(\组1.txt)"},
           {L"//server/share/a.txt", LR"(\\?\UNC\server\share\a.txt)"},
           {L"公式.txt", LR"(\\?\)" + current + L"公式.txt"},
           {L"sub/公式.txt", LR"(\\?\)" + current + LR"(sub\公式.txt)"},
           {LR"(\\?\C:\a/b)", LR"(\\?\C:\a\b)"},  // the long form given: separators only
       })
    EXPECT_EQ(SystemPath(given), expected) << given;
  // A device name stays the device: writing to NUL opens NUL.
  EXPECT_TRUE(SystemPath(L"NUL").starts_with(LR"(\\.\)")) << SystemPath(L"NUL");
}

}  // namespace
}  // namespace hc::platform
