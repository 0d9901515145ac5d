#include "files/attribute_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "files/text_codec.h"

namespace hc {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

struct Section {
  std::string name;
  std::vector<std::string> members;
  std::unordered_set<std::string> seen;
};

// Closes the descriptor on every path out.
struct FdCloser {
  int fd;
  ~FdCloser() { close(fd); }
};

std::string Quoted(const std::filesystem::path& file) { return "属性文件 \"" + file.string() + "\""; }

// The file's bytes in `bytes`; or, when it has none to give, why: "" when
// it was read. A device or a pipe is refused rather than read (it may never
// end); a file starting with a UTF-16 byte-order mark gives no bytes.
std::string Load(const std::filesystem::path& file, std::string& bytes) {
  // O_NONBLOCK: opening a pipe that has no writer must not wait for one.
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return Quoted(file) + " 不存在。";
    return "无法打开" + Quoted(file) + "：" + std::strerror(error) + "。";
  }
  FdCloser closer{fd};
  struct stat st;
  if (fstat(fd, &st) != 0) return "无法读取" + Quoted(file) + "：" + std::strerror(errno) + "。";
  if (S_ISDIR(st.st_mode)) return Quoted(file) + " 是一个文件夹，不是文件。";
  if (!S_ISREG(st.st_mode)) return Quoted(file) + " 不是普通文件（是设备或管道），不读取。";
  if (st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      bytes.clear();
      return "无法读取" + Quoted(file) + "：" + std::strerror(error) + "。";
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  if (bytes.rfind("\xFF\xFE", 0) == 0 || bytes.rfind("\xFE\xFF", 0) == 0) {
    bytes.clear();
    return Quoted(file) + " 是 UTF-16 编码，读不出属性；请另存为 GBK（GB18030）或带 BOM 的 UTF-8。";
  }
  return "";
}

// Reads the whole file into its sections, merged by name, in file order.
// `problem` (when given) says why a file gave no bytes.
std::vector<Section> Parse(const std::filesystem::path& file, std::string* problem = nullptr) {
  std::vector<Section> sections;
  std::string bytes;
  std::string why = Load(file, bytes);
  if (problem) *problem = std::move(why);
  const std::string text = DecodeFileText(bytes);

  std::unordered_map<std::string, size_t> byName;
  Section* current = nullptr;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    std::string_view line = Trim(std::string_view(text).substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      line.remove_prefix(1);
      std::string name(Trim(line.substr(0, line.find(']'))));
      auto [it, fresh] = byName.try_emplace(name, sections.size());
      if (fresh) sections.push_back(Section{name, {}, {}});
      current = &sections[it->second];
      continue;
    }
    if (!current) continue;
    std::string key(Trim(line.substr(0, line.find('='))));
    if (current->seen.insert(key).second) current->members.push_back(std::move(key));
  }
  return sections;
}

}  // namespace

std::filesystem::path ExecutableDir() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path(ec);
  return exe.parent_path();
}

std::filesystem::path AttributeFilePath() {
  return ExecutableDir() / "mdata" / std::filesystem::path(u8"属性.ini");
}

size_t AttributeFile::SizeOf(std::string_view name) const {
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return sizes[i];
  return 0;
}

AttributeFile ReadAttributeFile(const std::filesystem::path& file, std::string* problem) {
  AttributeFile result;
  for (Section& s : Parse(file, problem)) {
    result.names.push_back(std::move(s.name));
    result.sizes.push_back(s.members.size());
  }
  return result;
}

std::vector<std::string> ReadAttributeNames(const std::filesystem::path& file) {
  return ReadAttributeFile(file).names;
}

std::vector<std::string> ReadAttributeMembers(const std::filesystem::path& file, std::string_view name) {
  for (Section& s : Parse(file))
    if (s.name == name) return std::move(s.members);
  return {};
}

}  // namespace hc
