#include "files/formula_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>

#include "base/errors.h"

namespace hc {

namespace {

constexpr size_t kChunk = 1 << 20;

// The system's reason, closing the sentence of the message.
std::string Reason(int error) { return std::string(std::strerror(error)) + "。"; }

[[noreturn]] void WriteFailed(const std::filesystem::path& file, int error) {
  throw FileError("无法写入文件 \"" + DisplayName(file) + "\"：" + Reason(error));
}

// A file written beside its target and renamed over it once complete, so the
// target is replaced whole or not at all.
class ReplacingWriter {
 public:
  explicit ReplacingWriter(const std::filesystem::path& target) : target_(target) {
    std::filesystem::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    temp_ = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    fd_ = mkstemp(temp_.data());
    if (fd_ < 0) WriteFailed(target_, errno);
    struct stat old;
    mode_t mode;
    if (stat(target.c_str(), &old) == 0) {
      mode = old.st_mode & 07777;
    } else {
      mode_t mask = umask(0);
      umask(mask);
      mode = 0666 & ~mask;
    }
    fchmod(fd_, mode);
  }
  ~ReplacingWriter() {
    if (fd_ >= 0) close(fd_);
    if (!committed_) unlink(temp_.c_str());
  }
  ReplacingWriter(const ReplacingWriter&) = delete;
  ReplacingWriter& operator=(const ReplacingWriter&) = delete;

  void Write(std::string_view data) {
    while (!data.empty()) {
      ssize_t n = ::write(fd_, data.data(), data.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        WriteFailed(target_, errno);
      }
      data.remove_prefix(static_cast<size_t>(n));
    }
  }

  void Commit() {
    int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) WriteFailed(target_, errno);
    if (rename(temp_.c_str(), target_.c_str()) != 0) WriteFailed(target_, errno);
    committed_ = true;
  }

 private:
  std::filesystem::path target_;
  std::string temp_;
  int fd_ = -1;
  bool committed_ = false;
};

}  // namespace

std::string DisplayName(const std::filesystem::path& file) { return file.string(); }

std::string SaveFileName(std::string name) {
  std::string lower = name;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (lower.find(".txt") == std::string::npos) name += ".txt";
  return name;
}

std::vector<std::string> SplitFormulaLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(pos));
      break;
    }
    lines.emplace_back(text.substr(pos, end - pos));
    pos = end + 1;
    if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
  }
  return lines;
}

std::vector<std::string> ReadFormulaFile(const std::filesystem::path& file) {
  int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw FileError("无法打开文件 \"" + DisplayName(file) + "\"：" + Reason(errno));
  std::string bytes;
  struct stat st;
  if (fstat(fd, &st) == 0 && st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      int error = errno;
      close(fd);
      throw FileError("无法读取文件 \"" + DisplayName(file) + "\"：" + Reason(error));
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return SplitFormulaLines(DecodeFileText(bytes));
}

void RenderFormulaText(const FormulaTable& table, FileEncoding encoding, size_t first, size_t count,
                       const std::function<void(std::string_view)>& sink) {
  first = std::min(first, table.size());
  const size_t end = first + std::min(count, table.size() - first);
  std::string buffer;
  buffer.reserve(kChunk + 4096);
  if (table.IsGenerated()) {
    // Item names are encoded once; "+" and digits are the same bytes in every
    // encoding written here.
    std::vector<std::string> names;
    names.reserve(table.ItemNames().size());
    for (const std::string& name : table.ItemNames()) names.push_back(EncodeFileText(name, encoding));
    for (size_t i = first; i < end; ++i) {
      table.AppendRendered(i, names, buffer);
      buffer += "\r\n";
      if (buffer.size() >= kChunk) {
        sink(buffer);
        buffer.clear();
      }
    }
    if (!buffer.empty()) sink(buffer);
  } else {
    for (size_t i = first; i < end; ++i) {
      table.AppendLine(i, buffer);
      buffer += "\r\n";
      if (buffer.size() >= kChunk) {
        sink(EncodeFileText(buffer, encoding));
        buffer.clear();
      }
    }
    if (!buffer.empty()) sink(EncodeFileText(buffer, encoding));
  }
}

void WriteFormulaFile(const std::filesystem::path& file, const FormulaTable& table, FileEncoding encoding,
                      size_t first, size_t count) {
  ReplacingWriter out(file);
  RenderFormulaText(table, encoding, first, count, [&](std::string_view bytes) { out.Write(bytes); });
  out.Commit();
}

}  // namespace hc
