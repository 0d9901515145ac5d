#include "cli/console.h"

#include "base/errors.h"
#include "platform/standard_streams.h"

namespace hc::cli {

namespace {

constexpr unsigned kGbkCodePage = 936, kGb18030CodePage = 54936;

void WriteOut(std::string_view bytes) {
  if (!platform::Write(platform::Stream::Out, bytes)) throw FileError("无法写入标准输出。");
}

}  // namespace

std::string StdConsole::ForStream(bool terminal, std::string_view text) const {
  if (terminal) return std::string(text);
  const unsigned codePage = platform::RedirectedCodePage();
  const FileEncoding encoding = encoding_.value_or(
      codePage == kGbkCodePage || codePage == kGb18030CodePage ? FileEncoding::Gb18030 : FileEncoding::Utf8);
  const std::string_view lineEnd = platform::RedirectedLineEnd();
  if (encoding == FileEncoding::Utf8 && lineEnd == "\n") return std::string(text);  // as it is
  std::string lines;
  lines.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n')
      lines += lineEnd;
    else
      lines += c;
  }
  return EncodeFileText(lines, encoding);
}

void StdConsole::Out(std::string_view text) { WriteOut(ForStream(platform::IsTerminal(platform::Stream::Out), text)); }

void StdConsole::OutBytes(std::string_view bytes) { WriteOut(bytes); }

void StdConsole::FlushOut() {
  if (!platform::Flush(platform::Stream::Out)) throw FileError("无法写入标准输出。");
}

void StdConsole::Err(std::string_view text) {
  // Nowhere left to report a failure to write an error.
  (void)platform::Write(platform::Stream::Err, ForStream(ErrIsTerminal(), text));
  (void)platform::Flush(platform::Stream::Err);
}

bool StdConsole::ErrIsTerminal() const { return platform::IsTerminal(platform::Stream::Err); }

}  // namespace hc::cli
