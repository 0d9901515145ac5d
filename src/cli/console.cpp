#include "cli/console.h"

#include "base/errors.h"
#include "base/translation.h"
#include "platform/code_page.h"
#include "platform/standard_streams.h"

namespace hc::cli {

namespace {

// What a reader of text in code page `codePage` reads: the program's Chinese
// text fits in GBK and, once translated, in Big5, in no other code page.
FileEncoding RedirectedEncoding(unsigned codePage) {
  if (codePage == platform::kGbkCodePage || codePage == platform::kGb18030CodePage) return FileEncoding::Gb18030;
  if (codePage == platform::kBig5CodePage) return FileEncoding::Big5;
  return FileEncoding::Utf8;
}

void WriteOut(std::string_view bytes) {
  if (!platform::Write(platform::Stream::Out, bytes)) throw FileError(Tr("hc::cli", "无法写入标准输出。"));
}

}  // namespace

std::string StdConsole::ForStream(bool terminal, std::string_view text) const {
  if (terminal) return std::string(text);
  const FileEncoding encoding = encoding_.value_or(RedirectedEncoding(platform::RedirectedCodePage()));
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
  return EncodeShownText(lines, encoding);
}

void StdConsole::Out(std::string_view text) { WriteOut(ForStream(platform::IsTerminal(platform::Stream::Out), text)); }

void StdConsole::OutBytes(std::string_view bytes) { WriteOut(bytes); }

void StdConsole::FlushOut() {
  if (!platform::Flush(platform::Stream::Out)) throw FileError(Tr("hc::cli", "无法写入标准输出。"));
}

void StdConsole::Err(std::string_view text) {
  // Nowhere left to report a failure to write an error.
  (void)platform::Write(platform::Stream::Err, ForStream(ErrIsTerminal(), text));
  (void)platform::Flush(platform::Stream::Err);
}

bool StdConsole::ErrIsTerminal() const { return platform::IsTerminal(platform::Stream::Err); }

unsigned StdConsole::AnsiCodePage() const { return platform::AnsiCodePage(); }

}  // namespace hc::cli
