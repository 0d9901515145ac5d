#include "files/file_error.h"

#include <cerrno>
#include <cstring>

#include "base/text_codec.h"
#include "base/translation.h"
#include "base/utf8_path.h"

namespace hc {

std::string SystemReason(int error) {
  switch (error) {
    case ENOENT:
      return Tr("hc::files", "文件或文件夹不存在");
    case EACCES:
    case EPERM:
      return Tr("hc::files", "没有权限");
    case ENOSPC:
      return Tr("hc::files", "磁盘空间不足");
#ifdef EDQUOT
    case EDQUOT:
      return Tr("hc::files", "超出磁盘配额");
#endif
    case EROFS:
      return Tr("hc::files", "磁盘或文件系统只读");
    case EISDIR:
      return Tr("hc::files", "这是一个文件夹");
    case ENOTDIR:
      return Tr("hc::files", "路径中有一段不是文件夹");
    case ENAMETOOLONG:
      return Tr("hc::files", "文件名太长");
    case EEXIST:
      return Tr("hc::files", "已有同名的文件");
    case EFBIG:
      return Tr("hc::files", "文件太大");
    case EIO:
      return Tr("hc::files", "读写出错（输入/输出错误）");
    case EMFILE:
    case ENFILE:
      return Tr("hc::files", "打开的文件太多");
#ifdef ELOOP
    case ELOOP:
      return Tr("hc::files", "符号链接层数太多");
#endif
    case ENOMEM:
      return Tr("hc::files", "内存不足");
    // On Windows a file another program holds open, or a part of it that
    // another program locked (platform/system_error.h); on Linux a file in
    // use by the system, and a program's file while it runs.
    case EBUSY:
      return Tr("hc::files", "文件正被另一个程序使用，关闭它后再试");
    case ETXTBSY:
      return Tr("hc::files", "文件正被另一个程序锁定，关闭它后再试");
    case ENOSYS:
#if defined(EOPNOTSUPP) && EOPNOTSUPP != ENOSYS
    case EOPNOTSUPP:
#endif
      return Tr("hc::files", "文件系统不支持这一操作");
    default:
      return std::strerror(error);
  }
}

// One line, readable whatever the name holds: line ends, tabs and other
// control characters, and bytes that are not UTF-8 (a name made on a system
// with another encoding), shown as \n, \r, \t and \xC6. With the system's
// own separators: on Windows "C:/组/x.txt" (as typed, or as Qt gives it) and
// the group file joined to it read "C:\组\组1.txt", as Explorer shows them.
std::string DisplayName(const std::filesystem::path& file) {
  const std::string text = PathText(std::filesystem::path(file).make_preferred());
  std::string shown;
  shown.reserve(text.size());
  static constexpr char kHex[] = "0123456789ABCDEF";
  const auto escape = [&](unsigned char byte) {
    shown += "\\x";
    shown += kHex[byte >> 4];
    shown += kHex[byte & 15];
  };
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n' || c == '\r' || c == '\t') {
      shown += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
      ++i;
      continue;
    }
    if (c < 0x20 || c == 0x7F) {
      escape(c);
      ++i;
      continue;
    }
    const size_t n = c < 0x80                 ? 1
                     : c >= 0xC2 && c <= 0xDF ? 2
                     : c >= 0xE0 && c <= 0xEF ? 3
                     : c >= 0xF0 && c <= 0xF4 ? 4
                                              : 0;
    const std::string_view sequence = std::string_view(text).substr(i, n);
    // C1 control characters (U+0080 … U+009F) move a terminal's cursor too.
    const bool control = n == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
    if (n == 0 || sequence.size() < n || !IsValidUtf8(sequence) || control) {
      escape(c);
      if (control) escape(static_cast<unsigned char>(text[i + 1])), ++i;
      ++i;
      continue;
    }
    shown += sequence;
    i += n;
  }
  return shown;
}

// Each a whole sentence: the reason closes with "。" (the error box adds nothing).
FileError CannotOpen(const std::filesystem::path& file, int error) {
  return FileError(Fill(Tr("hc::files", "无法打开文件 \"%1\"：%2。"), {DisplayName(file), SystemReason(error)}));
}

FileError CannotRead(const std::filesystem::path& file, int error) { return CannotRead(file, SystemReason(error)); }

FileError CannotRead(const std::filesystem::path& file, std::string_view reason) {
  return FileError(Fill(Tr("hc::files", "无法读取文件 \"%1\"：%2。"), {DisplayName(file), reason}));
}

FileError CannotWrite(const std::filesystem::path& file, int error) { return CannotWrite(file, SystemReason(error)); }

FileError CannotWrite(const std::filesystem::path& file, std::string_view reason) {
  return FileError(Fill(Tr("hc::files", "无法写入文件 \"%1\"：%2。"), {DisplayName(file), reason}));
}

FileError CannotCreateFolder(const std::filesystem::path& folder, int error) {
  return FileError(Fill(Tr("hc::files", "无法创建文件夹 \"%1\"：%2。"), {DisplayName(folder), SystemReason(error)}));
}

std::string NothingChanged() { return Tr("hc::files", "没有改动任何文件。"); }

std::string GroupedDigits(std::string_view digits) {
  std::string text;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

}  // namespace hc
