#include "cli/console.h"

#include "base/errors.h"
#include "platform/standard_streams.h"

namespace hc::cli {

void StdConsole::Out(std::string_view bytes) {
  if (!platform::Write(platform::Stream::Out, bytes)) throw FileError("无法写入标准输出。");
}

void StdConsole::FlushOut() {
  if (!platform::Flush(platform::Stream::Out)) throw FileError("无法写入标准输出。");
}

void StdConsole::Err(std::string_view text) {
  // Nowhere left to report a failure to write an error.
  (void)platform::Write(platform::Stream::Err, text);
  (void)platform::Flush(platform::Stream::Err);
}

bool StdConsole::ErrIsTerminal() const { return platform::IsTerminal(platform::Stream::Err); }

}  // namespace hc::cli
