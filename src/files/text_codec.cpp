#include "files/text_codec.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>
#include <string>

#include "base/errors.h"

namespace hc {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// U+FFFD, the replacement character, in UTF-8 and in GB18030.
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";
constexpr std::string_view kReplacementGb18030 = "\x84\x31\xA4\x37";

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts all of `in`, appending to `out`. Each byte that does not
  // convert gives `replacement` (U+FFFD in the target encoding).
  void Run(std::string_view in, std::string& out, std::string_view replacement) {
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buffer[16384];
    while (srcLeft > 0) {
      char* dst = buffer;
      size_t dstLeft = sizeof buffer;
      size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buffer, static_cast<size_t>(dst - buffer));
      if (r != static_cast<size_t>(-1)) continue;
      if (errno == E2BIG) continue;
      // EILSEQ: a byte that starts no character here; EINVAL: a character
      // cut off by the end of the text.
      out.append(replacement);
      ++src;
      --srcLeft;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
  }

 private:
  iconv_t cd_;
};

bool IsAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

}  // namespace

FileEncoding ParseEncodingName(std::string_view name) {
  std::string lower;
  for (char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lower == "gb18030" || lower == "gbk") return FileEncoding::Gb18030;
  if (lower == "utf-8" || lower == "utf8") return FileEncoding::Utf8;
  throw InputError("不支持的编码：" + std::string(name) + "（可用 gb18030 或 utf-8）。");
}

std::string DecodeFileText(std::string_view bytes) {
  if (auto zero = bytes.find('\0'); zero != std::string_view::npos) bytes = bytes.substr(0, zero);
  bool utf8 = bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom;
  if (utf8) bytes.remove_prefix(kUtf8Bom.size());
  if (IsAscii(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() * 3 / 2);
  // UTF-8 is passed through the converter too, so that bad sequences become
  // U+FFFD just as they do in GB18030 files.
  Converter("UTF-8", utf8 ? "UTF-8" : "GB18030").Run(bytes, out, kReplacementUtf8);
  return out;
}

std::string EncodeFileText(std::string_view utf8, FileEncoding encoding) {
  if (encoding == FileEncoding::Utf8 || IsAscii(utf8)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  Converter("GB18030", "UTF-8").Run(utf8, out, kReplacementGb18030);
  return out;
}

}  // namespace hc
