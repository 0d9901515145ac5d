#include "files/windows_names.h"

#include <array>

#include "base/errors.h"
#include "base/translation.h"
#include "base/utf8_path.h"
#include "files/file_error.h"

namespace hc {

namespace {

// The devices' names as the message shows them; a name is compared with
// them in any case of its ASCII letters.
constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
constexpr std::array<std::string_view, 2> kPorts = {"COM", "LPT"};
// 1 to 9, and the superscripts ¹ ² ³ (UTF-8).
constexpr std::array<std::string_view, 12> kPortNumbers = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "¹", "²", "³"};

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 'a' + 'A') : a[i];
    if (x != b[i]) return false;
  }
  return true;
}

// The device `base` (a name without its extension and trailing blanks)
// reaches, as the message names it; empty for none.
std::string DeviceNamed(std::string_view base) {
  for (std::string_view device : kDevices)
    if (SameLetters(base, device)) return std::string(device);
  if (base.size() < 4) return {};
  for (std::string_view port : kPorts) {
    if (!SameLetters(base.substr(0, 3), port)) continue;
    for (std::string_view number : kPortNumbers)
      if (base.substr(3) == number) return std::string(port) + std::string(number);
  }
  return {};
}

// What keeps `name` (one name of a path) from naming a file on Windows.
std::optional<std::string> NameProblem(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  if (name.back() == '.' || name.back() == ' ') return Tr("hc::files", "Windows 的文件名和文件夹名不能以点或空格结尾");
  // Windows reads the name up to its first dot, blanks before the dot
  // dropped, as the device's: nul.txt, NUL .txt and nul.tar.gz are NUL.
  std::string_view base = name.substr(0, name.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  const std::string device = DeviceNamed(base);
  if (device.empty()) return std::nullopt;
  return Fill(Tr("hc::files", "%1 是 Windows 的设备名（CON、PRN、AUX、NUL、COM1–COM9、LPT1–LPT9，带不带扩展名都一样）"),
              {device});
}

}  // namespace

std::optional<std::string> WindowsNameProblem(const std::filesystem::path& path, NameOf what) {
  const std::filesystem::path names = path.relative_path();
  for (auto it = names.begin(); it != names.end(); ++it) {
    const std::optional<std::string> problem = NameProblem(PathText(*it));
    if (!problem) continue;
    const bool file = what == NameOf::File && std::next(it) == names.end();
    return Fill(file ? Tr("hc::files", "文件名 \"%1\" 不能用：%2。请换一个名字。")
                     : Tr("hc::files", "文件夹名 \"%1\" 不能用：%2。请换一个名字。"),
                {DisplayName(*it), *problem});
  }
  return std::nullopt;
}

void CheckNameWindowsKeeps(const std::filesystem::path& path, NameOf what) {
  if (!kRefusesWindowsNames) return;
  if (const std::optional<std::string> problem = WindowsNameProblem(path, what)) throw InputError(*problem);
}

}  // namespace hc
